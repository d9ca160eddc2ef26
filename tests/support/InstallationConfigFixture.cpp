#include "InstallationConfigFixture.h"

#include "core/InstallationConfig.h"

#include <QFile>

namespace velmora::test {

bool useInstallationConfig(const QByteArray &contents)
{
    const QString path = qEnvironmentVariable("VELMORA_TEST_ROOT") + QStringLiteral("/installation.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;
    file.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
    return true;
}

bool useServiceHost(const QString &baseUrl, int transferTimeoutMs)
{
    return useInstallationConfig("[hosts]\nserviceHostUrl = " + baseUrl.toUtf8() +
                                 "\n[network]\ntransferTimeoutMs = " + QByteArray::number(transferTimeoutMs) +
                                 "\n");
}

} // namespace velmora::test
