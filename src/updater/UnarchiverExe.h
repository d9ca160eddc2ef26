// The unarchiver of a setup program: there is nothing to unpack.
#pragma once

#include "updater/Unarchiver.h"

class UnarchiverExe : public Unarchiver
{
    Q_OBJECT

public:
    explicit UnarchiverExe(const QString &filePath) : Unarchiver(filePath) {}

    // Emits `finished` (this, false) at once, inside the call; the file stays as it is.
    void unarchive() override;
};
