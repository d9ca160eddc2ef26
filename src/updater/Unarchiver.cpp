// Choice of the unarchiver by the kind of download.
#include "updater/Unarchiver.h"

#include "updater/UnarchiverExe.h"

#include <QFileInfo>

Unarchiver *Unarchiver::create(const QString &filePath)
{
    if (QFileInfo(filePath).suffix().toLower() == QLatin1String("exe"))
        return new UnarchiverExe(filePath);
    return nullptr;
}
