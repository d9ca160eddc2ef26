#include "InstallationConfigFixture.h"

#include "core/InstallationConfig.h"

#include <QDir>
#include <QFile>

namespace velmora::test {

QString useInstallationConfig(const QByteArray &overrides)
{
    QFile builtIn(InstallationConfig::builtInFilePath());
    if (!builtIn.open(QIODevice::ReadOnly))
        return QString();
    const QString path = QDir::temp().filePath(QStringLiteral("installation.ini"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    config.write(builtIn.readAll() + "\n" + overrides + "\n");
    config.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
    return path;
}

} // namespace velmora::test
