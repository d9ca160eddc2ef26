// The installer of a setup program: starts it as a detached process with the switches "/LOG",
// "/SILENT" and "/NOCANCEL", program and arguments apart (no shell, no quoting), so that a path
// with spaces stays one program. On systems other than Windows the file is first made executable
// by its owner.
#pragma once

#include "updater/Installer.h"

class InstallerExe : public Installer
{
    Q_OBJECT

public:
    explicit InstallerExe(const QString &setupPath) : Installer(setupPath) {}

    // Emits `finished` (this, true) when the program did not start, else (this, false).
    void install() override;

    // The switches, in order.
    static QStringList arguments();
};
