// The application's fixed values, the addresses joined from the installation configuration,
// the folders the path functions create and the screen resolution correction.
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/InstallationConfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <functional>

using AddressFunction = std::function<QString()>;
// Test tables store their cells through Qt's metatype system. With these declarations a callable
// and an optional that may be empty can travel from addColumn to QFETCH.
Q_DECLARE_METATYPE(AddressFunction)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Compares the stored bytes because QCOMPARE accepts doubles that are merely very close. Here a
// difference in the last bit counts, and 0.0 and -0.0 are unequal.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Writes an installation configuration file and makes the process use it.
void useConfiguration(const QString &filePath, const QByteArray &hostsSection)
{
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The section header is added here, so callers pass only the "key = value" lines, each with
    // its own line end.
    file.write("[hosts]\n" + hostsSection);
    file.close();
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(filePath));
    // Comes last: by now the file is closed, so its buffered text is on disk, and the variable
    // names the new path.
    InstallationConfig::reloadForTesting();
}

// Lists files and folders at any depth, hidden ones included, so that even a dot file counts as a
// trace. The order is unspecified and a root that doesn't exist gives an empty list as well.
QStringList entriesBelow(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

} // namespace

// The tests share one process, and with it the environment, the loaded configuration and the
// folder "data" below the test root. A test that changes the configuration therefore puts the
// usual one back, and a test that looks at created folders deletes "data" first instead of relying
// on what ran before it.
class TestApplicationConstants : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void fixedValues_data();
    void fixedValues();
    void cosmeticPen();
    void switchOverrides();

    void addresses_data();
    void addresses();
    void shopApiScheme_data();
    void shopApiScheme();

    void localPaths();
    void remoteProductUpdateDirectoryTouchesNoDisk();
    void localProductUpdateDirectoryIsCreated();
    void holidayListPathCreatesItsFolder();

    void resolutionCorrection_data();
    void resolutionCorrection();
    void offscreenScreenGivesThe96Row();

private:
    // Has no trailing separator; the paths built from it add their own "/".
    QString m_root;
    // The configuration that is in force between tests; shopApiScheme() rewrites it after each of
    // its rows.
    QString m_configPath;
};

void TestApplicationConstants::initTestCase()
{
    m_root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    // With an empty root the later removeRecursively() calls would aim at "/data". A failure in
    // initTestCase() makes QtTest skip the test functions, so none of them gets that far.
    QVERIFY(!m_root.isEmpty());
    qputenv("VELMORA_RESOURCES_DIR", QFile::encodeName(m_root + "/program"));
    m_configPath = m_root + "/installation-test.ini";
    // The two hosts differ in their port, 18080 and 18082, so an address joined from the wrong one
    // fails its comparison.
    useConfiguration(m_configPath, "serviceHostUrl = http://127.0.0.1:18080\n"
                                   "shopApiHost = 127.0.0.1:18082\n");
}

void TestApplicationConstants::fixedValues_data()
{
    // QVariant columns let one table hold numbers, strings, colours and a rectangle, while each
    // cell still remembers its own type.
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");

    // The literal's type becomes part of the expectation: -99 is stored as an int and 300.0 as a
    // double. Writing 300 for a function that returns a double would fail the type check in
    // fixedValues().
    auto row = [](const char *name, const QVariant &actual, const QVariant &expected) {
        QTest::newRow(name) << actual << expected;
    };
    // exit codes
    row("restartExitCode", restartExitCode(), -123456789);
    row("restartWithOpenGLExitCode", restartWithOpenGLExitCode(), -99);
    row("restartWithOpenGLESExitCode", restartWithOpenGLESExitCode(), -98);
    row("restartWithSoftwareOpenGLExitCode", restartWithSoftwareOpenGLExitCode(), -97);
    // build switches
    row("brandEdition", brandEdition(), 0);
    row("isGooglePhotosEnabled", isGooglePhotosEnabled(), true);
    row("isThemePackDesignerBuild", isThemePackDesignerBuild(), false);
    row("themePackDesignerMode", themePackDesignerMode(), false);
    row("isEncryptionEnabled", isEncryptionEnabled(), false);
    row("isImageEnhancementEnabled", isImageEnhancementEnabled(), false);
    row("isDummyImagesEnabled", isDummyImagesEnabled(), false);
    row("encryptedFilePrefix is empty in this build", encryptedFilePrefix(), QString(""));
    // files and suffixes
    row("projectFileExtension", projectFileExtension(), QString("velmora"));
    // Whether the dot belongs to the value is pinned as well: "themepack" and "opu" come without
    // it, ".vmo", ".png" and ".cart" with it. Code that joins file names depends on this
    // difference.
    row("themePackSuffix", themePackSuffix(), QString("themepack"));
    row("orderFileSuffix", orderFileSuffix(), QString(".vmo"));
    row("contentFileSuffix", contentFileSuffix(), QString("_content"));
    row("coverFileSuffix", coverFileSuffix(), QString("_cover"));
    row("imageSuffix", imageSuffix(), QString(".png"));
    row("cartFileSuffix", cartFileSuffix(), QString(".cart"));
    row("productUpdateFileName", productUpdateFileName(), QString("productupdate.xml"));
    row("productUpdateDataSuffix", productUpdateDataSuffix(), QString("opu"));
    row("layoutThemePackFileName", layoutThemePackFileName(), QString("LayoutThemePack.themepack"));
    row("masterThemePackFileName", masterThemePackFileName(), QString("MasterThemePack.themepack"));
    row("effectPresetsPath", effectPresetsPath(), QString(":/effectpresets/effectpresets.xml"));
    // geometry
    row("barcodeRect", barcodeRect(), QRectF(7, 4, 30, 11));
    row("minimumItemWidth", minimumItemWidth(), 10.0);
    row("minimumItemHeight", minimumItemHeight(), 10.0);
    row("snapThreshold", snapThreshold(), 2.5);
    row("handleRadius", handleRadius(), 4.5);
    row("rotationHandleDistance", rotationHandleDistance(), 20.0);
    row("defaultEmbossingMaxChars", defaultEmbossingMaxChars(), 40);
    row("previewResolution", previewResolution(), 72.0);
    row("printResolution", printResolution(), 300.0);
    row("resourceResolution", resourceResolution(), 300.0);
    row("sideBarWidth", sideBarWidth(), 310);
    row("firstSaveHintInterval", firstSaveHintInterval(), 300000);
    // colours
    row("accentColor", accentColor(), QColor("#FF6014"));
    row("bleedColor", bleedColor(), QColor(77, 77, 77, 127));
    row("rotationLabelColor", rotationLabelColor(), QColor("#4C4C4C"));
    row("rotationLabelTextColor", rotationLabelTextColor(), QColor(Qt::white));
    row("rotationLabelFontSize", rotationLabelFontSize(), 14.0);
    row("textEditorTextColor", textEditorTextColor(), QColor(146, 146, 146, 255));
    // identity
    row("productName", productName(), QString("Velmora"));
    row("clientName", clientName(), QString("orvane"));
    row("defaultCurrency", defaultCurrency(), QString("CHF"));
}

void TestApplicationConstants::fixedValues()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    // the type matters too: an integer is not a double
    QCOMPARE(actual.metaType(), expected.metaType());
    QCOMPARE(actual, expected);
}

void TestApplicationConstants::cosmeticPen()
{
    // The "::" is needed because this test function has the same name and would otherwise hide the
    // free function.
    const QPen pen = ::cosmeticPen();
    QCOMPARE(pen.color(), QColor(Qt::darkGray));
    QCOMPARE(pen.widthF(), 1.0);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
    // Needs its own check because a QPen of width 1 isn't cosmetic by default. The flag keeps the
    // line's width constant when the painter is scaled.
    QVERIFY(pen.isCosmetic());
    QCOMPARE(pen.brush().style(), Qt::SolidPattern);
}

void TestApplicationConstants::switchOverrides()
{
    // The two switches always get opposite values, so a setter that changed the other switch would
    // be noticed. The second round swaps them, which shows that an override can force a switch off
    // as well as on.
    for (const bool on : {true, false}) {
        setThemePackDesignerModeForTesting(on);
        setImageEnhancementEnabledForTesting(!on);
        QCOMPARE(themePackDesignerMode(), on);
        QCOMPARE(isImageEnhancementEnabled(), !on);
    }
    // std::nullopt removes the override instead of setting a value. Both are cleared so that later
    // tests see the build's own settings again.
    setThemePackDesignerModeForTesting(std::nullopt);
    setImageEnhancementEnabledForTesting(std::nullopt);
    QCOMPARE(themePackDesignerMode(), isThemePackDesignerBuild());
    QVERIFY(!isImageEnhancementEnabled());
}

void TestApplicationConstants::addresses_data()
{
    // Holds the function and not its result, so that the address is built while its own row runs.
    QTest::addColumn<AddressFunction>("function");
    QTest::addColumn<QString>("expected");

    // Both prefixes end with "/", so the rows append bare file names. The service host itself is
    // expected without one.
    const QString updates = "http://127.0.0.1:18080/updates/";
    const QString designs = "http://127.0.0.1:18080/theme_server/orvane-designs/";
    QTest::newRow("serviceHostUrl") << AddressFunction(serviceHostUrl) << "http://127.0.0.1:18080";
    QTest::newRow("update base") << AddressFunction(updateServerBaseUrl) << updates;
    QTest::newRow("appcastUrl") << AddressFunction(appcastUrl) << updates + "appcast_win.xml";
    QTest::newRow("externalLinksUrl") << AddressFunction(externalLinksUrl) << updates + "externallinks.xml";
    QTest::newRow("priceUpdateUrl") << AddressFunction(priceUpdateUrl) << updates + "priceupdate.xml";
    // The lambda turns the returned address object into the QString that AddressFunction promises;
    // functions that already return a QString are passed directly.
    QTest::newRow("holidayListUrl") << AddressFunction([] { return holidayListUrl().toString(); })
                                    << updates + "holidays.xml";
    QTest::newRow("maintenanceUrl") << AddressFunction([] { return maintenanceUrl().toString(); })
                                    << updates + "maintenance-presta.xml";
    QTest::newRow("webViewConfigUrl")
        << AddressFunction(webViewConfigUrl) << updates + "webview_config/webview_config.json";
    QTest::newRow("remote productUpdateDirectory")
        << AddressFunction([] { return productUpdateDirectory(true); }) << updates + "productupdate_2_0/";
    QTest::newRow("designServerUrl") << AddressFunction(designServerUrl) << designs;
    QTest::newRow("designListUrl") << AddressFunction(designListUrl) << designs + "designs.json";
    QTest::newRow("shopApiBaseUrl of the loopback stand-in")
        << AddressFunction(shopApiBaseUrl) << "http://127.0.0.1:18082/shopapi/orvane/";
}

void TestApplicationConstants::addresses()
{
    QFETCH(AddressFunction, function);
    QFETCH(QString, expected);
    QCOMPARE(function(), expected);
}

void TestApplicationConstants::shopApiScheme_data()
{
    // Raw bytes, since the value is pasted into the configuration file as it stands.
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QString>("expected");

    // A host under the reserved ".invalid" domain never resolves: it is only parsed here.
    QTest::newRow("real host keeps https")
        << QByteArray("shop.invalid") << "https://shop.invalid/shopapi/orvane/";
    // A port alone doesn't switch to http, and it is carried over into the address.
    QTest::newRow("real host with port keeps https")
        << QByteArray("shop.invalid:8443") << "https://shop.invalid:8443/shopapi/orvane/";
    QTest::newRow("localhost with port")
        << QByteArray("localhost:18082") << "http://localhost:18082/shopapi/orvane/";
    // The address contains colons itself, so the port is what follows the closing bracket; cutting
    // at the first colon would break the host.
    QTest::newRow("IPv6 loopback") << QByteArray("[::1]:18082") << "http://[::1]:18082/shopapi/orvane/";
    QTest::newRow("anywhere in 127/8") << QByteArray("127.3.2.1:9") << "http://127.3.2.1:9/shopapi/orvane/";
    QTest::newRow("a name that only starts like loopback")
        << QByteArray("127.0.0.1.shop.invalid") << "https://127.0.0.1.shop.invalid/shopapi/orvane/";
}

void TestApplicationConstants::shopApiScheme()
{
    QFETCH(QByteArray, host);
    QFETCH(QString, expected);
    const QString path = m_root + "/installation-shop.ini";
    useConfiguration(path, "shopApiHost = " + host + "\n");
    const QString actual = shopApiBaseUrl();
    // The usual configuration returns before the comparison, because a failing QCOMPARE leaves the
    // function at once and the following tests would then run with this row's host.
    useConfiguration(m_configPath,
                     "serviceHostUrl = http://127.0.0.1:18080\nshopApiHost = 127.0.0.1:18082\n");
    QCOMPARE(actual, expected);
}

void TestApplicationConstants::localPaths()
{
    // The layout pack lies in the data root's folder, the master pack among the program's
    // resources.
    QCOMPARE(layoutThemePackPath(), themePacksDirectory() + "LayoutThemePack.themepack");
    QCOMPARE(masterThemePackPath(), builtInThemePacksDirectory() + "MasterThemePack.themepack");
    // The comparison before this one would still hold if both functions moved together; the
    // spelled-out path ties them to VELMORA_RESOURCES_DIR.
    QCOMPARE(masterThemePackPath(), m_root + "/program/Resources/themepacks/MasterThemePack.themepack");
}

void TestApplicationConstants::remoteProductUpdateDirectoryTouchesNoDisk()
{
    const QString dataRoot = m_root + "/data";
    QDir(dataRoot).removeRecursively();
    // The root is made anew and empty, so anything found in it afterwards was put there by the
    // call.
    QVERIFY(QDir().mkpath(dataRoot));
    const QString remote = productUpdateDirectory(true);
    QVERIFY(remote.startsWith("http://127.0.0.1:18080/"));
    QCOMPARE(entriesBelow(dataRoot), QStringList());
}

void TestApplicationConstants::localProductUpdateDirectoryIsCreated()
{
    // Without this a folder left by an earlier test could pass for one the call created.
    QDir(m_root + "/data").removeRecursively();
    const QString local = productUpdateDirectory(false);
    QCOMPARE(local, m_root + "/data/Velmora/Velmora/productupdate_2_0/");
    QVERIFY(QFileInfo(local).isDir());
}

void TestApplicationConstants::holidayListPathCreatesItsFolder()
{
    QDir(m_root + "/data").removeRecursively();
    const QString path = holidayListPath();
    QCOMPARE(path, m_root + "/data/Velmora/Velmora/holidays/holidaylist.xml");
    QVERIFY(QFileInfo(m_root + "/data/Velmora/Velmora/holidays").isDir());
    QVERIFY(!QFileInfo::exists(path)); // only the folder: the file is the downloader's
}

void TestApplicationConstants::resolutionCorrection_data()
{
    // An empty optional stands for having no screen to ask.
    QTest::addColumn<std::optional<double>>("dpi");
    QTest::addColumn<double>("millimetersPerPixel");
    QTest::addColumn<double>("pixelsPerMillimeter");

    // A 96 dpi pixel measures 25.4 / 96 = 0.264583 mm, and the correction multiplies it by 0.985,
    // giving 0.260615. The 120 row uses 0.975: 0.211667 becomes 0.206375.
    QTest::newRow("96") << std::optional<double>(96) << 0.2606145833333333 << 3.8370838162996126;
    QTest::newRow("120") << std::optional<double>(120) << 0.20637499999999998 << 4.845548152634767;
    // The factor is above one here: 25.4 / 144 = 0.176389 becomes 0.194169, about 1.1008 times as
    // much.
    QTest::newRow("144 makes it larger")
        << std::optional<double>(144) << 0.19416888888888886 << 5.150155649148508;
    QTest::newRow("110 is uncorrected") << std::optional<double>(110) << 25.4 / 110 << 1 / (25.4 / 110);
    // Only the choice of the factor treats 96.7 as 96. The division still uses the exact value:
    // 25.4 / 96.7 * 0.985 is about 0.258728, not the 0.260615 of the 96 row.
    QTest::newRow("96.7 is corrected like 96")
        << std::optional<double>(96.7) << 25.4 / 96.7 * 0.985 << 1 / (25.4 / 96.7 * 0.985);
    // This is 25.4 / 96 without the 0.985, so having no screen differs from having a 96 dpi
    // screen.
    QTest::newRow("no screen") << std::optional<double>() << 0.26458333333333334 << 1 / 0.26458333333333334;
}

void TestApplicationConstants::resolutionCorrection()
{
    QFETCH(std::optional<double>, dpi);
    QFETCH(double, millimetersPerPixel);
    QFETCH(double, pixelsPerMillimeter);
    const double actual = millimetersPerPixelForDpi(dpi);
    // Seventeen significant digits tell any two doubles apart, so the message shows even a
    // difference in the last bit.
    QVERIFY2(sameBits(actual, millimetersPerPixel), qPrintable(QString::number(actual, 'g', 17)));
    // Checks the reciprocal of the result; pixelsPerMillimeter() itself is called in the next
    // test.
    QVERIFY2(sameBits(1.0 / actual, pixelsPerMillimeter), qPrintable(QString::number(1.0 / actual, 'g', 17)));
}

void TestApplicationConstants::offscreenScreenGivesThe96Row()
{
    // The values below hold only for this resolution, so a test screen that reports another one is
    // caught here first.
    QCOMPARE(logicalDpi(), 96.0);
    QVERIFY(sameBits(::millimetersPerPixel(), 0.2606145833333333));
    QVERIFY(sameBits(::pixelsPerMillimeter(), 3.8370838162996126));
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated .moc file has to be included
// after it.
VELMORA_TEST_MAIN(TestApplicationConstants)
#include "tst_applicationconstants.moc"
