/*
 * Builds a configuration file from the built-in one plus a test's overrides, then makes the
 * process load it. The three helpers only compose INI text for useInstallationConfig and turn its
 * empty path into false. Each call starts again from the built-in file, so overrides of an earlier
 * call do not add up.
 */
#include "InstallationConfigFixture.h"

#include "StandInHttpServer.h"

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
    // The line break keeps the first override off the built-in file's last line, should that end
    // without one.
    const QByteArray contents = builtIn.readAll() + "\n" + overrides + "\n";
    // A short write counts as a failure too, before the environment or the loaded configuration is
    // touched.
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate) || config.write(contents) != contents.size())
        return QString();
    // Closing flushes the text to disk, and the variable is set before the reload, which would
    // otherwise read the old settings.
    config.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
    return path;
}

bool useServiceHost(const QString &baseUrl, int transferTimeoutMs)
{
    return !useInstallationConfig(
                "[hosts]\nserviceHostUrl = " + baseUrl.toUtf8() +
                "\n[network]\ntransferTimeoutMs = " + QByteArray::number(transferTimeoutMs) + "\n")
                .isEmpty();
}

bool useSignInHosts(const QByteArray &standInLines, int transferTimeoutMs)
{
    const quint16 replyPort = unusedLoopbackPort();
    // standInLines must end with a line break, since "[network]" follows it directly.
    return replyPort != 0 &&
           !useInstallationConfig(standInLines +
                                  "[network]\ntransferTimeoutMs = " + QByteArray::number(transferTimeoutMs) +
                                  "\ngoogleReplyPort = " + QByteArray::number(replyPort) + "\n")
                .isEmpty();
}

bool useShopHosts(const QString &shopApiHost, const QString &serviceHostUrl, const QString &keyId,
                  const QString &secret, int transferTimeoutMs)
{
    return !useInstallationConfig(QStringLiteral("[hosts]\nshopApiHost = %1\nserviceHostUrl = %2\n"
                                                 "[credentials]\nshopApiKeyId = %3\nshopSigningSecret = %4\n"
                                                 "[network]\ntransferTimeoutMs = %5")
                                      .arg(shopApiHost, serviceHostUrl, keyId, secret)
                                      .arg(transferTimeoutMs)
                                      .toUtf8())
                .isEmpty();
}

} // namespace velmora::test
