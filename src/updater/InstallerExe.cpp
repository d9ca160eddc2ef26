// Starting the setup program.
#include "updater/InstallerExe.h"

#include <QDebug>
#include <QFile>
#include <QProcess>

QStringList InstallerExe::arguments()
{
    return {QStringLiteral("/LOG"), QStringLiteral("/SILENT"), QStringLiteral("/NOCANCEL")};
}

void InstallerExe::install()
{
#ifndef Q_OS_WIN
    QFile::setPermissions(setupPath(), QFile::permissions(setupPath()) | QFileDevice::ExeOwner);
#endif
    const bool started = QProcess::startDetached(setupPath(), arguments(), QString());
    if (!started)
        qWarning().noquote() << "InstallerExe::install - the setup program could not be started:"
                             << setupPath();
    emit finished(this, !started);
}
