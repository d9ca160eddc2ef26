// Finding the setup program in the download folder.
#include "updater/Installer.h"

#include "updater/InstallerExe.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

Installer *Installer::create(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.exe")}, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        qDebug().noquote() << entry.absoluteFilePath();
        if (entry.suffix() == QLatin1String("exe"))
            return new InstallerExe(entry.absoluteFilePath());
    }
    return nullptr;
}
