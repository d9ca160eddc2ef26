// Where each application folder lies, whether it ends with a separator and whether it is created.
#include "TestMain.h"

#include "core/ApplicationFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>

using FolderFunction = std::function<QString()>;
// Lets a table column carry the function itself, so that each row calls it only after init() has
// cleared the folders.
Q_DECLARE_METATYPE(FolderFunction)

class TestApplicationFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void folders_data();
    void folders();
    void productPictureFolders();

private:
    QString m_data;      // the data root's "Velmora/Velmora"
    QString m_resources; // the test's "Resources" folder
};

void TestApplicationFolders::initTestCase()
{
    const QString root = qEnvironmentVariable("VELMORA_TEST_ROOT");
    QVERIFY(!root.isEmpty());
    qputenv("VELMORA_RESOURCES_DIR", (root + "/program").toUtf8());
    // Ends without a separator, while m_resources ends with one. That is why the table's relative
    // parts start with "/" for data folders and without it for resources.
    m_data = root + "/data/Velmora/Velmora";
    m_resources = root + "/program/Resources/";
}

// QtTest calls this before each test function and, in a table-driven test, before each row. A
// folder made by one row therefore can't satisfy the "created" check of the next.
void TestApplicationFolders::init()
{
    // every case starts from a fresh data root and an empty program folder
    QDir(qEnvironmentVariable("VELMORA_TEST_ROOT") + "/data").removeRecursively();
    // With the program folder gone too, a resource folder exists afterwards only if the function
    // under test made it.
    QDir(qEnvironmentVariable("VELMORA_TEST_ROOT") + "/program").removeRecursively();
}

void TestApplicationFolders::folders_data()
{
    QTest::addColumn<FolderFunction>("function");
    QTest::addColumn<QString>("relative"); // below "Velmora/Velmora" or "Resources/"
    QTest::addColumn<bool>("underResources");
    QTest::addColumn<bool>("trailing");
    QTest::addColumn<bool>("created");

    // Asking for the data folder only names it; the rows after it name subfolders that are created
    // on request.
    QTest::newRow("appData") << FolderFunction(appDataDirectory) << "" << false << false << false;
    QTest::newRow("clipboard") << FolderFunction(clipboardDirectory) << "/applicationclipboard" << false << false << true;
    QTest::newRow("cart") << FolderFunction(cartDirectory) << "/cart" << false << false << true;
    QTest::newRow("externalAppImage") << FolderFunction(externalAppImageDirectory) << "/externalappimage" << false
                                      << false << true;
    QTest::newRow("logs") << FolderFunction(logsDirectory) << "/logs" << false << false << true;
    QTest::newRow("pdf keeps its space") << FolderFunction(pdfDirectory) << "/Orvane PDFs" << false << false << true;
    QTest::newRow("themePacks") << FolderFunction(themePacksDirectory) << "/themepacks/" << false << true << true;

    // Among the resource folders, only this one and the dictionaries are expected to be created;
    // the others are just named.
    QTest::newRow("resources") << FolderFunction(resourcesDirectory) << "" << true << true << true;
    QTest::newRow("dictionaries") << FolderFunction(dictionariesDirectory) << "dictionaries/" << true << true << true;
    QTest::newRow("cascades") << FolderFunction(cascadesDirectory) << "cascaders/" << true << true << false;
    QTest::newRow("license") << FolderFunction(licenseDirectory) << "license/" << true << true << false;
    QTest::newRow("builtInThemePacks") << FolderFunction(builtInThemePacksDirectory) << "themepacks/" << true << true
                                       << false;
    QTest::newRow("webViews") << FolderFunction(webViewsDirectory) << "webviews/" << true << true << false;
    QTest::newRow("startPage") << FolderFunction(startPageDirectory) << "webview_start/" << true << true << false;
    // The lambda supplies the argument, since FolderFunction takes none.
    QTest::newRow("productImages") << FolderFunction([] { return productImagesDirectory("Books"); })
                                   << "webview_start/assets/product_images/Books/" << true << true << false;
    // Only the second argument changes: "Books" keeps its capital, "PhotoBook" becomes
    // "photobook".
    QTest::newRow("productImagePath lower-cases the product")
        << FolderFunction([] { return productImagePath("Books", "PhotoBook"); })
        << "webview_start/assets/product_images/Books/photobook/" << true << true << false;
}

void TestApplicationFolders::folders()
{
    QFETCH(FolderFunction, function);
    QFETCH(QString, relative);
    QFETCH(bool, underResources);
    QFETCH(bool, trailing);
    QFETCH(bool, created);

    // Called once and before the checks, because the call itself may create the folder they look
    // for.
    const QString path = function();
    QCOMPARE(path, (underResources ? m_resources : m_data) + relative);
    QCOMPARE(path.endsWith('/'), trailing);
    // Works in both directions: a folder that appears although the row says false fails just like
    // a missing one.
    QCOMPARE(QFileInfo(path).isDir(), created);
    // Applies to the "appData" row alone, the one data folder that isn't created.
    if (!created && !underResources)
        QVERIFY(!QFileInfo::exists(m_data));
}

void TestApplicationFolders::productPictureFolders()
{
    // A fresh account: the cart creates the data folder with it.
    QVERIFY(!QFileInfo::exists(m_data));
    // Called for its side effect; the returned path isn't needed.
    cartDirectory();
    QVERIFY(QFileInfo(m_data + "/cart").isDir());

    // first() requires a list that isn't empty, so the platform has to report at least one desktop
    // location.
    const QString standard = QStandardPaths::standardLocations(QStandardPaths::DesktopLocation).first();
    QCOMPARE(desktopDirectory(), standard);
    QCOMPARE(documentsDirectory(), QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).first());
    QCOMPARE(picturesDirectory(), QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).first());
    // Makes sure that the desktop lies inside the test root, and not in the account of whoever
    // runs the tests.
    QVERIFY(desktopDirectory().startsWith(qEnvironmentVariable("VELMORA_TEST_ROOT")));
}

VELMORA_TEST_MAIN(TestApplicationFolders)
#include "tst_applicationfolders.moc"
