// Reading the installation configuration: the built-in file and its replacement, every value,
// host and cipher-material checks, bad files, and that no secret reaches the log.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/InstallationConfig.h"
#include "core/MessageHandler.h"
#include "core/ServiceConstants.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <functional>

using velmora::test::LogCapture;
using ConfigValue = std::function<QString(const InstallationConfig &)>;
Q_DECLARE_METATYPE(ConfigValue)

namespace {

// A complete configuration with a distinct value for every key.
const char kFullConfiguration[] =
    "; every key once\n"
    "[hosts]\n"
    "serviceHostUrl = http://127.0.0.1:18080\n"
    "shopWebSiteUrl = http://127.0.0.1:18081\n"
    "shopApiHost = 127.0.0.1:18082\n"
    "pickerApiHost = 127.0.0.1:18083\n"
    "organizationDomain = velmora-test.localhost\n"
    "analyticsEndpoint = http://127.0.0.1:18085/collect\n"
    "googleAccountsHost = 127.0.0.1:18086\n"
    "googleOAuthTokenHost = 127.0.0.1:18087\n"
    "googleApiHost = 127.0.0.1:18088\n"
    "flickrApiHost = 127.0.0.1:18089\n"
    "flickrWebHost = 127.0.0.1:18090\n"
    "flickrCallbackHost = callback.velmora-test.invalid\n"
    "flickrStaticImageDomain = static.velmora-test.invalid\n"
    "facebookGraphHost = 127.0.0.1:18091\n"
    "facebookWebHost = 127.0.0.1:18092\n"
    "facebookMobileLoginHost = 127.0.0.1:18093\n"
    "instagramOAuthHost = 127.0.0.1:18095\n"
    "instagramGraphHost = 127.0.0.1:18096\n"
    "instagramRedirectUri = http://127.0.0.1:18081/instagram\n"
    "\n"
    "[credentials]\n"
    "facebookAppId = 111111111111111\n"
    "flickrApiKey = 22222222222222222222222222222222\n"
    "flickrApiSecret = 3333333333333333\n"
    "googleClientId = 444444444444-abcdefghijklmnopqrstuvwxyz012345\n"
    "googleClientSecret = test-client-secret_55555\n"
    "googlePhotosScope = https://scopes.velmora-test.invalid/auth/photospicker.mediaitems.readonly\n"
    "instagramAppId = 666666666666666\n"
    "instagramAppSecret = 77777777777777777777777777777777\n"
    "crashReportDsn = http://88888888888888888888888888888888@127.0.0.1:18084/42\n"
    "shopApiKeyId = 99999999-9999-4999-8999-999999999999\n"
    "shopSigningSecret = aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n"
    "analyticsTrackingId = UA-1234-5\n"
    "\n"
    "[encryption]\n"
    "cipherMaterialA = 0123456789abcdef0123456789abcdef\n"
    "cipherMaterialB = fedcba9876543210fedcba9876543210\n"
    "cipherMaterialAPrefix = 0123456789abcdef\n"
    "\n"
    "[network]\n"
    "googleReplyPort = 18094\n";

const char kValidA[] = "0123456789abcdef0123456789abcdef";
const char kValidB[] = "fedcba9876543210fedcba9876543210";

// Marker secrets: none of them may ever appear in log output.
const QStringList kSecretMarkers = {
    "markerfacebook4711",
    "markerflickrkey4711",
    "markerflickrsecret4711",
    "markergoogleid4711",
    "markergooglesecret4711",
    "markerinstagram4711",
    "markerinstasecret4711",
    "markerdsnkey4711",
    "markeruser4711",
    "markerpassword4711",
    "markermalformed4711",
    "markerunknown4711",
    "c0ffee00c0ffee00c0ffee00c0ffee00",
    "badbad00badbad00badbad00badbad00",
    "MARKERUPPERA4711",
    "markershortb4711",
    "markerprefix4711",
    "markershopsecret4711",
};

QByteArray markerConfiguration(bool validCipherMaterials)
{
    QByteArray text = "[hosts]\n"
                      "serviceHostUrl = http://127.0.0.1:18080\n"
                      "shopWebSiteUrl = http://markeruser4711:markerpassword4711@shop.invalid\n"
                      "shopApiHost = 127.0.0.1:18082\n"
                      "pickerApiHost = 127.0.0.1:18083\n"
                      "[credentials]\n"
                      "facebookAppId = markerfacebook4711\n"
                      "flickrApiKey = markerflickrkey4711\n"
                      "flickrApiSecret = markerflickrsecret4711\n"
                      "googleClientId = markergoogleid4711\n"
                      "googleClientSecret = markergooglesecret4711\n"
                      "instagramAppId = markerinstagram4711\n"
                      "instagramAppSecret = markerinstasecret4711\n"
                      "crashReportDsn = http://markerdsnkey4711@127.0.0.1:18084/1\n"
                      "markermalformed4711\n"
                      "unknownKey = markerunknown4711\n"
                      "shopSigningSecret = markershopsecret4711\n"
                      "[encryption]\n";
    if (validCipherMaterials)
        text += "cipherMaterialA = c0ffee00c0ffee00c0ffee00c0ffee00\n"
                "cipherMaterialB = badbad00badbad00badbad00badbad00\n"
                "cipherMaterialAPrefix = c0ffee00c0ffee00\n";
    else
        text += "cipherMaterialA = MARKERUPPERA4711\n"
                "cipherMaterialB = markershortb4711\n"
                "cipherMaterialAPrefix = markerprefix4711\n";
    return text;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(bytes);
    return path;
}

// Reads and uses every value, as the program's users of the configuration do.
QStringList useEveryValue(const InstallationConfig &config)
{
    return {config.serviceHostUrl(),
            config.shopWebSiteUrl(),
            config.shopApiHost(),
            config.pickerApiHost(),
            config.organizationDomain(),
            config.crashReportDsn(),
            config.facebookAppId(),
            config.flickrApiKey(),
            config.flickrApiSecret(),
            config.googleClientId(),
            config.googleClientSecret(),
            config.instagramAppId(),
            config.instagramAppSecret(),
            config.shopApiKeyId(),
            config.shopSigningSecret(),
            config.analyticsEndpoint(),
            config.analyticsTrackingId(),
            config.googleAccountsHost(),
            config.googleOAuthTokenHost(),
            config.googleApiHost(),
            config.googlePhotosScope(),
            config.flickrApiHost(),
            config.flickrWebHost(),
            config.flickrCallbackHost(),
            config.flickrStaticImageDomain(),
            config.facebookGraphHost(),
            config.facebookWebHost(),
            config.facebookMobileLoginHost(),
            config.instagramOAuthHost(),
            config.instagramGraphHost(),
            config.instagramRedirectUri(),
            QString::fromLatin1(config.cipherMaterialA()),
            QString::fromLatin1(config.cipherMaterialB()),
            QString::fromLatin1(config.cipherMaterialAPrefix())};
}

QString markerIn(const QString &text)
{
    for (const QString &marker : kSecretMarkers)
        if (text.contains(marker, Qt::CaseInsensitive))
            return marker;
    return QString();
}

} // namespace

class TestInstallationConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void builtInFileLoads();
    void environmentReplacesBuiltInFile();
    void everyValueIsRead_data();
    void everyValueIsRead();
    void sourceHoldsNoDevelopmentValue();

    void unreadableFiles_data();
    void unreadableFiles();
    void malformedLinesAndUnknownKeys();
    void hosts_data();
    void hosts();
    void trailingSlashNeverDoublesInAddresses();

    void cipherMaterials_data();
    void cipherMaterials();
    void transferTimeout_data();
    void transferTimeout();
    void googleReplyPort_data();
    void googleReplyPort();

    void noSecretInLog_data();
    void noSecretInLog();
    void noSecretOnStandardError();
    void markerChild(); // runs only inside the child process

private:
    QString m_root;
};

void TestInstallationConfig::initTestCase()
{
    m_root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    QVERIFY(!m_root.isEmpty());
}

void TestInstallationConfig::builtInFileLoads()
{
    const InstallationConfig config = InstallationConfig::fromFile(InstallationConfig::builtInFilePath());
    QVERIFY(config.isLoaded());
    for (const QString &value : useEveryValue(config))
        QVERIFY(!value.isEmpty());
    QVERIFY(config.hasCipherMaterials());

    // development values reach nothing outside the machine
    for (const QString &address : {config.serviceHostUrl(), config.shopWebSiteUrl(), config.crashReportDsn(),
                                   config.analyticsEndpoint(), config.instagramRedirectUri()})
        QVERIFY2(isLoopbackHost(QUrl(address).host()), qPrintable(address));
    for (const QString &host :
         {config.shopApiHost(), config.pickerApiHost(), config.googleAccountsHost(),
          config.googleOAuthTokenHost(), config.googleApiHost(), config.flickrApiHost(),
          config.flickrWebHost(), config.facebookGraphHost(), config.facebookWebHost(),
          config.facebookMobileLoginHost(), config.instagramOAuthHost(), config.instagramGraphHost()})
        QVERIFY2(isLoopbackHost(QUrl("https://" + host).host()), qPrintable(host));
    // names that never resolve: the sign-in's callback marker and the static photo domain
    for (const QString &host : {config.flickrCallbackHost(), config.flickrStaticImageDomain()})
        QVERIFY2(host.endsWith(".invalid"), qPrintable(host));
    QCOMPARE(config.googleReplyPort(), InstallationConfig::DefaultGoogleReplyPort);

    // without the variable the process uses the built-in file
    if (qEnvironmentVariableIsEmpty("VELMORA_INSTALLATION_CONFIG")) {
        QCOMPARE(InstallationConfig::load().sourcePath(), InstallationConfig::builtInFilePath());
        QCOMPARE(InstallationConfig::instance().serviceHostUrl(), config.serviceHostUrl());
    }
}

void TestInstallationConfig::environmentReplacesBuiltInFile()
{
    const QString path =
        writeFile(m_root + "/replacement.ini", "[hosts]\nserviceHostUrl = http://127.0.0.1:18099\n");
    QVERIFY(!path.isEmpty());
    const QByteArray previous = qgetenv("VELMORA_INSTALLATION_CONFIG");
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    const InstallationConfig config = InstallationConfig::load();
    qputenv("VELMORA_INSTALLATION_CONFIG", previous);

    QCOMPARE(config.sourcePath(), path);
    QCOMPARE(config.serviceHostUrl(), QString("http://127.0.0.1:18099"));
    // it replaces the built-in file as a whole: nothing is taken over from it
    QCOMPARE(config.shopApiHost(), QString());
    QCOMPARE(config.facebookAppId(), QString());
    QVERIFY(!config.hasCipherMaterials());
}

void TestInstallationConfig::everyValueIsRead_data()
{
    QTest::addColumn<ConfigValue>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("serviceHostUrl") << ConfigValue(&InstallationConfig::serviceHostUrl)
                                    << "http://127.0.0.1:18080";
    QTest::newRow("shopWebSiteUrl") << ConfigValue(&InstallationConfig::shopWebSiteUrl)
                                    << "http://127.0.0.1:18081";
    QTest::newRow("shopApiHost") << ConfigValue(&InstallationConfig::shopApiHost) << "127.0.0.1:18082";
    QTest::newRow("pickerApiHost") << ConfigValue(&InstallationConfig::pickerApiHost) << "127.0.0.1:18083";
    QTest::newRow("organizationDomain")
        << ConfigValue(&InstallationConfig::organizationDomain) << "velmora-test.localhost";
    QTest::newRow("facebookAppId") << ConfigValue(&InstallationConfig::facebookAppId) << "111111111111111";
    QTest::newRow("flickrApiKey") << ConfigValue(&InstallationConfig::flickrApiKey)
                                  << "22222222222222222222222222222222";
    QTest::newRow("flickrApiSecret") << ConfigValue(&InstallationConfig::flickrApiSecret)
                                     << "3333333333333333";
    QTest::newRow("googleClientId") << ConfigValue(&InstallationConfig::googleClientId)
                                    << "444444444444-abcdefghijklmnopqrstuvwxyz012345";
    QTest::newRow("googleClientSecret")
        << ConfigValue(&InstallationConfig::googleClientSecret) << "test-client-secret_55555";
    QTest::newRow("instagramAppId") << ConfigValue(&InstallationConfig::instagramAppId) << "666666666666666";
    QTest::newRow("instagramAppSecret")
        << ConfigValue(&InstallationConfig::instagramAppSecret) << "77777777777777777777777777777777";
    QTest::newRow("shopApiKeyId") << ConfigValue(&InstallationConfig::shopApiKeyId)
                                  << "99999999-9999-4999-8999-999999999999";
    QTest::newRow("shopSigningSecret")
        << ConfigValue(&InstallationConfig::shopSigningSecret) << "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    QTest::newRow("analyticsEndpoint")
        << ConfigValue(&InstallationConfig::analyticsEndpoint) << "http://127.0.0.1:18085/collect";
    QTest::newRow("analyticsTrackingId")
        << ConfigValue(&InstallationConfig::analyticsTrackingId) << "UA-1234-5";
    QTest::newRow("googleAccountsHost")
        << ConfigValue(&InstallationConfig::googleAccountsHost) << "127.0.0.1:18086";
    QTest::newRow("googleOAuthTokenHost")
        << ConfigValue(&InstallationConfig::googleOAuthTokenHost) << "127.0.0.1:18087";
    QTest::newRow("googleApiHost") << ConfigValue(&InstallationConfig::googleApiHost) << "127.0.0.1:18088";
    QTest::newRow("googlePhotosScope")
        << ConfigValue(&InstallationConfig::googlePhotosScope)
        << "https://scopes.velmora-test.invalid/auth/photospicker.mediaitems.readonly";
    QTest::newRow("googleReplyPort") << ConfigValue([](const InstallationConfig &c) {
        return QString::number(c.googleReplyPort());
    }) << "18094";
    QTest::newRow("flickrApiHost") << ConfigValue(&InstallationConfig::flickrApiHost) << "127.0.0.1:18089";
    QTest::newRow("flickrWebHost") << ConfigValue(&InstallationConfig::flickrWebHost) << "127.0.0.1:18090";
    QTest::newRow("flickrCallbackHost")
        << ConfigValue(&InstallationConfig::flickrCallbackHost) << "callback.velmora-test.invalid";
    QTest::newRow("flickrStaticImageDomain")
        << ConfigValue(&InstallationConfig::flickrStaticImageDomain) << "static.velmora-test.invalid";
    QTest::newRow("facebookGraphHost")
        << ConfigValue(&InstallationConfig::facebookGraphHost) << "127.0.0.1:18091";
    QTest::newRow("facebookWebHost") << ConfigValue(&InstallationConfig::facebookWebHost)
                                     << "127.0.0.1:18092";
    QTest::newRow("facebookMobileLoginHost")
        << ConfigValue(&InstallationConfig::facebookMobileLoginHost) << "127.0.0.1:18093";
    QTest::newRow("instagramOAuthHost")
        << ConfigValue(&InstallationConfig::instagramOAuthHost) << "127.0.0.1:18095";
    QTest::newRow("instagramGraphHost")
        << ConfigValue(&InstallationConfig::instagramGraphHost) << "127.0.0.1:18096";
    QTest::newRow("instagramRedirectUri")
        << ConfigValue(&InstallationConfig::instagramRedirectUri) << "http://127.0.0.1:18081/instagram";
    QTest::newRow("crashReportDsn") << ConfigValue(&InstallationConfig::crashReportDsn)
                                    << "http://88888888888888888888888888888888@127.0.0.1:18084/42";
    QTest::newRow("cipherMaterialA") << ConfigValue([](const InstallationConfig &c) {
        return QString::fromLatin1(c.cipherMaterialA());
    }) << kValidA;
    QTest::newRow("cipherMaterialB") << ConfigValue([](const InstallationConfig &c) {
        return QString::fromLatin1(c.cipherMaterialB());
    }) << kValidB;
    QTest::newRow("cipherMaterialAPrefix") << ConfigValue([](const InstallationConfig &c) {
        return QString::fromLatin1(c.cipherMaterialAPrefix());
    }) << "0123456789abcdef";
}

void TestInstallationConfig::everyValueIsRead()
{
    QFETCH(ConfigValue, value);
    QFETCH(QString, expected);
    const QString path = writeFile(m_root + "/full.ini", kFullConfiguration);
    LogCapture log;
    const InstallationConfig config = InstallationConfig::fromFile(path);
    QVERIFY(config.isLoaded());
    QCOMPARE(value(config), expected);
    QCOMPARE(log.texts(), QStringList()); // a complete, well-formed file loads silently
}

// The development values live in the built-in file only, never in the program's sources.
void TestInstallationConfig::sourceHoldsNoDevelopmentValue()
{
    QFile shipped(InstallationConfig::builtInFilePath());
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QStringList values;
    const QRegularExpression assignment(R"(^\s*[A-Za-z]\w*\s*=\s*(\S.*?)\s*$)");
    for (const QString &line : QString::fromUtf8(shipped.readAll()).split('\n')) {
        const QRegularExpressionMatch m = assignment.match(line);
        if (m.hasMatch())
            values << m.captured(1);
    }
    QVERIFY(values.size() >= 15);

    const QString sourceDir = qEnvironmentVariable("VELMORA_SOURCE_DIR") + "/src";
    QVERIFY(QFileInfo(sourceDir).isDir());
    int filesRead = 0;
    QDirIterator it(sourceDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        ++filesRead;
        for (const QString &value : values)
            QVERIFY2(!text.contains(value), qPrintable(file.fileName() + " holds " + value));
    }
    QVERIFY(filesRead > 5);
}

void TestInstallationConfig::unreadableFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "/missing/installation.ini";
    QTest::newRow("a folder") << QString("FOLDER");
    QTest::newRow("a device") << "/dev/zero";
    QTest::newRow("below a regular file") << QString("UNDERFILE");
    QTest::newRow("empty name") << QString();
}

void TestInstallationConfig::unreadableFiles()
{
    QFETCH(QString, path);
    if (path == "FOLDER")
        path = m_root;
    if (path == "UNDERFILE")
        path = writeFile(m_root + "/plain", "x") + "/installation.ini";

    LogCapture log;
    const InstallationConfig config = InstallationConfig::fromFile(path);
    QVERIFY(!config.isLoaded());
    for (const QString &value : useEveryValue(config))
        QCOMPARE(value, QString());
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.lines().first().type, QtWarningMsg);
    QVERIFY(log.contains("can not read the installation configuration"));
}

void TestInstallationConfig::malformedLinesAndUnknownKeys()
{
    const QByteArray text = "\xEF\xBB\xBF[hosts]\r\n"
                            "serviceHostUrl = http://127.0.0.1:18080\r\n"
                            "this line has no equals sign\n"
                            "= no key\n"
                            "[unclosed section\n"
                            "   # a comment\n"
                            "shopApiHost=\"127.0.0.1:18082\"\n"
                            "nonsenseKey = ignored\n"
                            "[credentials]\n"
                            "serviceHostUrl = http://127.0.0.1:1\n" // known name, wrong section
                            "facebookAppId = 123 = 456\n";
    const QString path = writeFile(m_root + "/malformed.ini", text);
    LogCapture log;
    const InstallationConfig config = InstallationConfig::fromFile(path);
    QVERIFY(config.isLoaded());
    QCOMPARE(config.serviceHostUrl(), QString("http://127.0.0.1:18080"));
    QCOMPARE(config.shopApiHost(), QString("127.0.0.1:18082"));
    QCOMPARE(config.facebookAppId(), QString("123 = 456"));

    QVERIFY(log.contains("line 3 is malformed"));
    QVERIFY(log.contains("line 4 is malformed"));
    QVERIFY(log.contains("line 5 is malformed"));
    QVERIFY(log.contains("unknown key hosts/nonsenseKey"));
    QVERIFY(log.contains("unknown key credentials/serviceHostUrl"));
    // a malformed line is reported by number, never by content
    QVERIFY(!log.contains("equals sign"));
    QVERIFY(!log.contains("ignored\""));
}

void TestInstallationConfig::hosts_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QString>("expected");

    // Hosts under the reserved ".invalid" domain never resolve; they are only parsed here.
    QTest::newRow("https on any host")
        << QByteArray("serviceHostUrl") << QByteArray("https://updates.invalid") << "https://updates.invalid";
    QTest::newRow("http on 127.0.0.1")
        << QByteArray("serviceHostUrl") << QByteArray("http://127.0.0.1:18080") << "http://127.0.0.1:18080";
    QTest::newRow("http anywhere in 127/8")
        << QByteArray("shopWebSiteUrl") << QByteArray("http://127.8.9.10") << "http://127.8.9.10";
    QTest::newRow("http on localhost")
        << QByteArray("shopWebSiteUrl") << QByteArray("http://LocalHost:1") << "http://LocalHost:1";
    QTest::newRow("http on ::1") << QByteArray("serviceHostUrl") << QByteArray("http://[::1]:18080")
                                 << "http://[::1]:18080";
    QTest::newRow("trailing slash trimmed")
        << QByteArray("serviceHostUrl") << QByteArray("http://127.0.0.1:18080/") << "http://127.0.0.1:18080";
    QTest::newRow("several trailing slashes")
        << QByteArray("serviceHostUrl") << QByteArray("https://updates.invalid///")
        << "https://updates.invalid";
    QTest::newRow("http on another host refused")
        << QByteArray("serviceHostUrl") << QByteArray("http://updates.invalid") << QString();
    QTest::newRow("http on a look-alike refused")
        << QByteArray("serviceHostUrl") << QByteArray("http://127.0.0.1.updates.invalid") << QString();
    QTest::newRow("other scheme refused")
        << QByteArray("shopWebSiteUrl") << QByteArray("ftp://127.0.0.1") << QString();
    QTest::newRow("address without scheme refused")
        << QByteArray("serviceHostUrl") << QByteArray("127.0.0.1:18080") << QString();
    QTest::newRow("analytics endpoint over http on another host refused")
        << QByteArray("analyticsEndpoint") << QByteArray("http://collect.invalid/collect") << QString();
    QTest::newRow("analytics endpoint over https")
        << QByteArray("analyticsEndpoint") << QByteArray("https://collect.invalid/collect")
        << "https://collect.invalid/collect";
    QTest::newRow("DSN over http on another host refused")
        << QByteArray("crashReportDsn") << QByteArray("http://key@ingest.invalid/1") << QString();
    QTest::newRow("bare host") << QByteArray("shopApiHost") << QByteArray("shop.invalid") << "shop.invalid";
    QTest::newRow("bare host, slash trimmed")
        << QByteArray("pickerApiHost") << QByteArray("127.0.0.1:18083/") << "127.0.0.1:18083";
    QTest::newRow("bare host with a scheme refused")
        << QByteArray("shopApiHost") << QByteArray("http://127.0.0.1:18082") << QString();
    QTest::newRow("bare host with a path refused")
        << QByteArray("pickerApiHost") << QByteArray("picker.invalid/v1") << QString();
    QTest::newRow("bare host with user info refused")
        << QByteArray("shopApiHost") << QByteArray("user:password@shop.invalid") << QString();
}

void TestInstallationConfig::hosts()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, given);
    QFETCH(QString, expected);
    const QByteArray section = key == "crashReportDsn" ? "credentials" : "hosts";
    const QString path = writeFile(m_root + "/hosts.ini", "[" + section + "]\n" + key + " = " + given + "\n");

    LogCapture log;
    const InstallationConfig config = InstallationConfig::fromFile(path);
    const QMap<QByteArray, QString> values = {
        {"serviceHostUrl", config.serviceHostUrl()}, {"shopWebSiteUrl", config.shopWebSiteUrl()},
        {"shopApiHost", config.shopApiHost()},       {"pickerApiHost", config.pickerApiHost()},
        {"crashReportDsn", config.crashReportDsn()}, {"analyticsEndpoint", config.analyticsEndpoint()}};
    QCOMPARE(values.value(key), expected);
    QCOMPARE(log.countContaining(key + " refused"), expected.isEmpty() ? 1 : 0);
    if (expected.isEmpty())
        QVERIFY(!log.contains("password"));
}

void TestInstallationConfig::trailingSlashNeverDoublesInAddresses()
{
    const QString path =
        writeFile(m_root + "/slash.ini", "[hosts]\nserviceHostUrl = http://127.0.0.1:18080/\n"
                                         "shopApiHost = 127.0.0.1:18082/\n");
    const QByteArray previous = qgetenv("VELMORA_INSTALLATION_CONFIG");
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
    const QStringList addresses = {appcastUrl(),
                                   externalLinksUrl(),
                                   priceUpdateUrl(),
                                   webViewConfigUrl(),
                                   designListUrl(),
                                   productUpdateDirectory(true),
                                   shopApiBaseUrl(),
                                   holidayListUrl().toString(),
                                   maintenanceUrl().toString()};
    qputenv("VELMORA_INSTALLATION_CONFIG", previous);
    InstallationConfig::reloadForTesting();

    for (const QString &address : addresses) {
        QVERIFY2(address.startsWith("http://127.0.0.1:1808"), qPrintable(address));
        QVERIFY2(!address.mid(int(strlen("http://"))).contains("//"), qPrintable(address));
    }
}

void TestInstallationConfig::cipherMaterials_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QByteArray>("prefix"); // "-" leaves the key out
    QTest::addColumn<bool>("accepted");

    const QByteArray a = kValidA;
    const QByteArray b = kValidB;
    QTest::newRow("prefix derived") << a << b << QByteArray("-") << true;
    QTest::newRow("prefix given") << a << b << QByteArray("0123456789abcdef") << true;
    QTest::newRow("prefix given empty") << a << b << QByteArray("") << true;
    QTest::newRow("A upper case") << a.toUpper() << b << QByteArray("-") << false;
    QTest::newRow("B upper case") << a << b.toUpper() << QByteArray("-") << false;
    QTest::newRow("A with 31 digits") << a.left(31) << b << QByteArray("-") << false;
    QTest::newRow("B with 33 digits") << a << b + "0" << QByteArray("-") << false;
    QTest::newRow("A not hexadecimal")
        << QByteArray("0123456789abcdef0123456789abcdeg") << b << QByteArray("-") << false;
    QTest::newRow("prefix not A's start") << a << b << QByteArray("123456789abcdef0") << false;
    QTest::newRow("prefix upper case") << a << b << QByteArray("0123456789ABCDEF") << false;
    QTest::newRow("prefix too long") << a << b << QByteArray("0123456789abcdef0") << false;
    QTest::newRow("A missing") << QByteArray() << b << QByteArray("-") << false;
    QTest::newRow("both missing") << QByteArray() << QByteArray() << QByteArray("-") << false;
}

void TestInstallationConfig::cipherMaterials()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QByteArray, prefix);
    QFETCH(bool, accepted);

    QByteArray text = "[encryption]\n";
    if (!a.isEmpty())
        text += "cipherMaterialA = " + a + "\n";
    if (!b.isEmpty())
        text += "cipherMaterialB = " + b + "\n";
    if (prefix != "-")
        text += "cipherMaterialAPrefix = " + prefix + "\n";
    const QString path = writeFile(m_root + "/cipher.ini", text);

    LogCapture log;
    const InstallationConfig config = InstallationConfig::fromFile(path);
    QCOMPARE(config.hasCipherMaterials(), accepted);
    if (accepted) {
        QCOMPARE(config.cipherMaterialA(), a);
        QCOMPARE(config.cipherMaterialB(), b);
        QCOMPARE(config.cipherMaterialAPrefix(), a.left(16));
        QCOMPARE(log.lines().size(), 0);
        return;
    }
    // no built-in fallback, and none of the three is kept
    QCOMPARE(config.cipherMaterialA(), QByteArray());
    QCOMPARE(config.cipherMaterialB(), QByteArray());
    QCOMPARE(config.cipherMaterialAPrefix(), QByteArray());
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.lines().first().type, QtWarningMsg);
    QVERIFY(log.contains("cipher materials refused"));
    const QString line = log.lines().first().text;
    for (const QByteArray &value : {a, b, prefix, a.left(16), b.left(16)})
        if (value.size() > 1)
            QVERIFY2(!line.contains(QString::fromLatin1(value), Qt::CaseInsensitive), qPrintable(line));
}

void TestInstallationConfig::transferTimeout_data()
{
    QTest::addColumn<QByteArray>("given"); // "-" leaves the key out
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warned");

    const int byDefault = InstallationConfig::DefaultTransferTimeoutMs;
    QTest::newRow("not given") << QByteArray("-") << byDefault << false;
    QTest::newRow("given") << QByteArray("2500") << 2500 << false;
    QTest::newRow("smallest") << QByteArray("1") << 1 << false;
    QTest::newRow("largest") << QByteArray("600000") << 600000 << false;
    QTest::newRow("empty") << QByteArray("") << byDefault << false;
    QTest::newRow("zero would never end") << QByteArray("0") << byDefault << true;
    QTest::newRow("negative") << QByteArray("-5") << byDefault << true;
    QTest::newRow("above ten minutes") << QByteArray("600001") << byDefault << true;
    QTest::newRow("beyond int") << QByteArray("99999999999") << byDefault << true;
    QTest::newRow("not a number") << QByteArray("15s") << byDefault << true;
}

void TestInstallationConfig::transferTimeout()
{
    QFETCH(QByteArray, given);
    QFETCH(int, expected);
    QFETCH(bool, warned);

    QByteArray text = "[hosts]\nserviceHostUrl = http://127.0.0.1:18080\n";
    if (given != "-")
        text += "[network]\ntransferTimeoutMs = " + given + "\n";
    const QString path = writeFile(m_root + "/timeout.ini", text);
    LogCapture log;
    const InstallationConfig config = InstallationConfig::fromFile(path);
    QCOMPARE(config.transferTimeoutMs(), expected);
    QCOMPARE(log.countContaining("transferTimeoutMs is not a number"), warned ? 1 : 0);
}

void TestInstallationConfig::googleReplyPort_data()
{
    QTest::addColumn<QByteArray>("given"); // "-" leaves the key out
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warned");

    const int byDefault = InstallationConfig::DefaultGoogleReplyPort;
    QTest::newRow("not given") << QByteArray("-") << byDefault << false;
    QTest::newRow("given") << QByteArray("18095") << 18095 << false;
    QTest::newRow("largest") << QByteArray("65535") << 65535 << false;
    QTest::newRow("zero") << QByteArray("0") << byDefault << true;
    QTest::newRow("beyond 16 bits") << QByteArray("65536") << byDefault << true;
    QTest::newRow("not a number") << QByteArray("http") << byDefault << true;
}

void TestInstallationConfig::googleReplyPort()
{
    QFETCH(QByteArray, given);
    QFETCH(int, expected);
    QFETCH(bool, warned);

    QByteArray text = "[hosts]\nserviceHostUrl = http://127.0.0.1:18080\n";
    if (given != "-")
        text += "[network]\ngoogleReplyPort = " + given + "\n";
    const QString path = writeFile(m_root + "/port.ini", text);
    LogCapture log;
    const InstallationConfig config = InstallationConfig::fromFile(path);
    QCOMPARE(int(config.googleReplyPort()), expected);
    QCOMPARE(log.countContaining("googleReplyPort is not a port number"), warned ? 1 : 0);
}

void TestInstallationConfig::noSecretInLog_data()
{
    QTest::addColumn<bool>("validCipherMaterials");
    QTest::newRow("materials accepted") << true;
    QTest::newRow("materials refused") << false;
}

void TestInstallationConfig::noSecretInLog()
{
    QFETCH(bool, validCipherMaterials);
    const QString path = writeFile(m_root + "/markers.ini", markerConfiguration(validCipherMaterials));
    LogCapture log;
    const InstallationConfig config = InstallationConfig::fromFile(path);
    const QStringList used = useEveryValue(config);
    QVERIFY(used.contains("markergooglesecret4711")); // the markers were really loaded
    QCOMPARE(config.hasCipherMaterials(), validCipherMaterials);
    QVERIFY(log.lines().size() >= 3); // the malformed line, the unknown key, the refused address
    for (const QString &line : log.texts())
        QVERIFY2(markerIn(line).isEmpty(), qPrintable(line));
}

// The whole process, with debug output on, once with the default message handler and once with
// the application's: nothing it writes to standard output, standard error or the day's log file
// holds a secret.
void TestInstallationConfig::noSecretOnStandardError()
{
    for (bool applicationHandler : {false, true}) {
        for (bool valid : {false, true}) {
            QDir(logsDirectory()).removeRecursively();
            const QString path = writeFile(m_root + "/markers-child.ini", markerConfiguration(valid));
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("VELMORA_INSTALLATION_CONFIG", path);
            environment.insert("VELMORA_MARKER_CHILD", applicationHandler ? "application" : "default");
            environment.insert("QT_LOGGING_RULES", "*.debug=true");
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {"markerChild"});
            QVERIFY(child.waitForFinished(60000));
            const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
            const QString err = QString::fromLocal8Bit(child.readAllStandardError());
            QCOMPARE(child.exitCode(), 0);
            QVERIFY2(err.contains("marker child done"), qPrintable(err));
            QVERIFY2((out + err).contains("line 15 is malformed"), qPrintable(out + err));
            QCOMPARE((out + err).contains("cipher materials refused"), !valid);
            QVERIFY2(markerIn(out).isEmpty(), qPrintable(out));
            QVERIFY2(markerIn(err).isEmpty(), qPrintable(err));

            QString logged;
            for (const QFileInfo &day : QDir(logsDirectory()).entryInfoList({"*.txt"}, QDir::Files)) {
                QFile file(day.filePath());
                QVERIFY(file.open(QIODevice::ReadOnly));
                logged += QString::fromUtf8(file.readAll());
            }
            if (applicationHandler) {
                QVERIFY2(logged.contains("line 15 is malformed"), qPrintable(logged));
                QCOMPARE(logged.contains("cipher materials refused"), !valid);
            }
            QVERIFY2(markerIn(logged).isEmpty(), qPrintable(logged));
        }
    }
}

void TestInstallationConfig::markerChild()
{
    if (qEnvironmentVariableIsEmpty("VELMORA_MARKER_CHILD"))
        QSKIP("runs only inside the child process");
    if (qEnvironmentVariable("VELMORA_MARKER_CHILD") == QLatin1String("application")) {
        // the application's handler writes the day's log file and standard error
        qInstallMessageHandler(&messageHandler);
        setMessageHandlerActive(true);
    } else {
        // the default handler writes to standard error
        qInstallMessageHandler(nullptr);
    }
    const InstallationConfig &config = InstallationConfig::instance();
    const QStringList used = useEveryValue(config);
    QVERIFY(used.contains("markerinstasecret4711"));
    const QStringList addresses = {appcastUrl(),
                                   shopApiBaseUrl(),
                                   pickerSessionsUrl().toString(),
                                   pickerMediaItemsUrl().toString(),
                                   facebookAppId(),
                                   googleClientSecret()};
    qDebug() << "marker child used" << addresses.size() << "addresses";
    std::fprintf(stderr, "marker child done\n");
}

VELMORA_TEST_MAIN(TestInstallationConfig)
#include "tst_installationconfig.moc"
