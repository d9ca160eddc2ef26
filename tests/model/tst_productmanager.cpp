// The product manager: the update flow against loopback stand-ins (answers, refusals, stalls),
// update files and price records over the built-in files, damaged files, look-ups, groups and
// marketing types, the web-view configuration and the editor page factory.
#include "LogCapture.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "core/InstallationConfig.h"
#include "core/Storable.h"
#include "model/MarketingProductType.h"
#include "model/PriceUpdate.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "util/LocalisationUtilities.h"
#include "util/ProductUpdater.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

using velmora::test::LogCapture;
using velmora::test::StalledTcpServer;
using velmora::test::StandInHttpServer;

namespace {

// Written by useServer as the transfer timeout. The waits below use ten times this value, 6000 ms,
// so a request that has to run into its 600 ms timeout still finishes well within them.
constexpr int kTimeoutMs = 600;
const char kControlPath[] = "/updates/productupdate_2_0/productupdate.xml";
const char kPricePath[] = "/updates/priceupdate.xml";
const char kWebviewPath[] = "/updates/webview_config/webview_config.json";

// Filled by brace initialisation in declaration order, with trailing fields left at their
// defaults. Nearly all fields are strings, so a new field placed in the middle would shift the
// values of existing rows without a compile error; add new ones at the end.
struct ProductRow
{
    QString id;
    QString group = QStringLiteral("premium");
    QString type = QStringLiteral("book");
    QString marketing = QStringLiteral("books");
    QString sort = QStringLiteral("1001");
    QString title = QStringLiteral("Title");
    QString themePackKey = QStringLiteral("KEY");
    bool disabled = false;
};

// The six-argument arg() fills %1 to %6, then each further arg() takes the lowest marker left: the
// flag goes to %7 and the key to %8, so those two calls can't be swapped. Values are inserted
// unescaped and must not contain XML special characters. The one title serves all three languages,
// and the fixed price of 21.90 EUR is what later price checks rely on.
QByteArray productXml(const ProductRow &row)
{
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8"?><product id="%1" productgroup="%2" type="%3" )"
               R"(marketingType="%4" sort="%5"><title><de>%6</de><en>%6</en><fr>%6</fr></title>)"
               R"(<price><baseprice>29.90@CHF;21.90@EUR</baseprice><taxValue>2.24@CHF;3.50@EUR</taxValue>)"
               R"(</price><productDisabled>%7</productDisabled><themePackKey>%8</themePackKey><attributes/>)"
               R"(<sheets><sheet type="page"><dimensions><width>211</width><height>156</height></dimensions>)"
               R"(<page><default>16</default><min>16</min><max>100</max><step>2</step></page></sheet>)"
               R"(</sheets></product>)")
        .arg(row.id, row.group, row.type, row.marketing, row.sort, row.title)
        .arg(row.disabled ? 1 : 0)
        .arg(row.themePackKey)
        .toUtf8();
}

// Builds the product from the same XML that the file tests use. The parse result is not checked,
// so the row has to give well-formed XML. The callers pass the raw pointer straight to
// adoptProductsForTesting.
Product *makeProduct(const ProductRow &row)
{
    QDomDocument document;
    Storable::parseDocument(productXml(row), &document);
    return new Product(document.documentElement(), row.id);
}

// WriteOnly truncates, so a second data row can write the same file again. The file is closed when
// the helper returns, so the data is on disk before the manager reads it. A failed check here
// marks the test as failed but leaves only this helper, not the calling test.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// Points the installation configuration at the given server. It has to run before a request is
// started, and the file and the environment variable have to be in place before the reload reads
// them. cleanup() does not undo it, so each test that uses the network calls it for itself.
void useServer(const QString &baseUrl)
{
    // VELMORA_TEST_ROOT must be set before the tests run: an unset variable gives an empty text,
    // and the file would then go to the root of the file system.
    const QString path = qEnvironmentVariable("VELMORA_TEST_ROOT") + "/installation.ini";
    writeFile(path, "[hosts]\nserviceHostUrl = " + baseUrl.toUtf8() +
                        "\n[network]\ntransferTimeoutMs = " + QByteArray::number(kTimeoutMs) + "\n");
    qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(path));
    InstallationConfig::reloadForTesting();
}

// An update with files and price records of the test's choice; it asks the server as the real
// one does.
class FakeUpdater : public ProductUpdater
{
public:
    using ProductUpdater::ProductUpdater;
    // Keyed by the full file name with its extension, such as "1001_Premium_Panorama.xml", while
    // the prices below are keyed by product id.
    QHash<QString, QByteArray> files;
    QHash<QString, PriceUpdate> prices;

    // A name without an entry gives an empty array, which tells the manager that the update has
    // nothing for this file and the built-in one stays in use.
    QByteArray fileData(const QString &fileName) const override { return files.value(fileName); }
    // An id without an entry gives a default-constructed record; the product then keeps the base
    // price from its XML.
    PriceUpdate priceUpdate(const QString &productId) const override { return prices.value(productId); }
};

} // namespace

// All tests work on the one ProductManager instance and share one server and one temporary folder.
// They stay independent because cleanup() resets the manager after each of them and because the
// file tests use subfolders of their own.
class TestProductManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The tests compare titles with their English text, so the language must not depend on the
        // machine the tests run on.
        LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
        QVERIFY(m_server.start());
        // These two answers stay registered for the whole run; the web-view answer is set by the
        // tests that need it.
        m_server.setResponse(kControlPath, 200, "<productupdate/>");
        m_server.setResponse(kPricePath, 200, "<priceupdate/>");
        // If the temporary folder could not be created its path would be empty, and the tests
        // would create their subfolders at the root of the file system.
        QVERIFY(m_catalogue.isValid());
    }

    // Runs after each test and each data row, also after a failed one. The folder, updater factory
    // and widget factory are static settings that outlive the test that made them: without the
    // reset, updateOverShippedCatalogue would still load the small folder set by the test before
    // it.
    void cleanup()
    {
        ProductManager::instance()->resetForTesting();
        ProductManager::setCatalogueFolderForTesting(QString());
        ProductManager::setUpdaterFactoryForTesting(nullptr);
        ProductManager::setProjectWidgetFactory(nullptr);
    }

    void updateFlow_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("both answer") << "answer";
        QTest::newRow("both not found") << "404";
        QTest::newRow("closed port") << "closed";
        QTest::newRow("stalled server") << "stall";
        QTest::newRow("oversized control file") << "oversized";
    }

    // The catalogue is there only after both replies, and the signal comes exactly once.
    void updateFlow()
    {
        QFETCH(QString, mode);
        // Declared outside the branches because the servers have to keep running while the event
        // loop handles the requests further down. Only the one the mode needs is started.
        StandInHttpServer notFound;
        StalledTcpServer stalled;
        StandInHttpServer oversized;
        if (mode == "oversized") {
            QVERIFY(oversized.start());
            // One byte above the limit, the smallest size that must be refused. The price file of
            // this server is normal, so the control file alone causes the warning checked below.
            oversized.setResponse(kControlPath, 200,
                                  QByteArray(ProductUpdater::MaximumControlFileBytes + 1, ' '));
            oversized.setResponse(kPricePath, 200, "<priceupdate/>");
            useServer(oversized.baseUrl());
        } else if (mode == "answer") {
            useServer(m_server.baseUrl());
        } else if (mode == "404") {
            // No answers are registered on this server, so both requests end as not found.
            QVERIFY(notFound.start());
            useServer(notFound.baseUrl());
        } else if (mode == "closed") {
            useServer(QStringLiteral("http://127.0.0.1:%1").arg(velmora::test::unusedLoopbackPort()));
        } else {
            // Reached by elimination: a new data row without a branch of its own would also run
            // against the stalled server, but without the timing checks at the end, which test for
            // "stall".
            QVERIFY(stalled.start());
            useServer(QStringLiteral("http://127.0.0.1:%1").arg(stalled.serverPort()));
        }
        // Confirms that the reload took up the new file. With a longer timeout in force the
        // stalled row would fail further down, where the cause is harder to see.
        QCOMPARE(InstallationConfig::instance().transferTimeoutMs(), kTimeoutMs);

        LogCapture log;
        ProductManager *manager = ProductManager::instance();
        // The spy is connected before the start so that no emission can be missed.
        QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
        // The server and its counters are shared by the whole run, so the check below compares
        // against the count taken here instead of expecting 1.
        const int controlHits = m_server.hits(kControlPath);
        QElapsedTimer timer;
        timer.start();
        manager->startProductUpdate();
        // No event loop has run since the start, so no reply can have been handled yet. The
        // catalogue has to be empty here in all modes, including those where the requests fail.
        QVERIFY(manager->products().isEmpty());
        QVERIFY(manager->productGroups().isEmpty());
        QVERIFY(manager->marketingTypes().isEmpty());
        QCOMPARE(manager->product(QStringLiteral("Panorama")), nullptr);

        // wait() counts emissions that come after it is called, so this also fails if the signal
        // was already sent from within startProductUpdate().
        QVERIFY(finished.wait(10 * kTimeoutMs));
        // Keeps the event loop running a little longer. A second signal, for example one for each
        // of the two replies, would arrive in this time and make the count 2.
        QTest::qWait(300);
        QCOMPARE(finished.count(), 1);
        // Panorama comes from the built-in files, so it has to be there even if the server gave
        // nothing usable.
        QVERIFY(manager->product(QStringLiteral("Panorama")));
        QVERIFY(!manager->marketingTypes().isEmpty());
        if (mode == "answer")
            QCOMPARE(m_server.hits(kControlPath), controlHits + 1);
        // Compares two truth values, so the warning must appear in the oversized row and must be
        // absent in all others.
        QCOMPARE(log.contains("is too large and is not read", QtWarningMsg), mode == "oversized");
        if (mode == "stall") {
            // One connection for the control file and one for the price file: both are requested
            // even though neither is answered.
            QCOMPARE(stalled.connectionCount(), 2);
            // The signal may come only after the timeout has run out. The 100 ms taken off,
            // leaving 500, allow for timer inaccuracy.
            QVERIFY(timer.elapsed() >= kTimeoutMs - 100);
        }
    }

    // An update file replaces its built-in file only; a valid price record replaces the base
    // price; names that are not built in and records of unknown ids are ignored.
    void updateOverridesBuiltInFiles()
    {
        useServer(m_server.baseUrl());
        const QString folder = m_catalogue.path() + "/overrides";
        QVERIFY(QDir().mkpath(folder));
        writeFile(
            folder + "/1001_Premium_Panorama.xml",
            productXml({"Panorama", "premium", "book", "books", "1001", "Built-in Panorama", "PAN", false}));
        // Flat gets a price record but no update file, and Panorama an update file but no price
        // record, so the two kinds of override are checked apart from each other.
        writeFile(folder + "/2001_Flatbook_Flat.xml",
                  productXml({"Flat", "flatbook", "flatbook", "books", "2001", "Flat", "PAN", false}));
        writeFile(folder + "/3001_Realphoto_Empty.xml", QByteArray());
        ProductManager::setCatalogueFolderForTesting(folder);

        // The updater is created by the manager through this factory, so it has to be set before
        // startProductUpdate().
        ProductManager::setUpdaterFactoryForTesting([](QObject *owner) {
            auto *updater = new FakeUpdater(owner);
            updater->files.insert("1001_Premium_Panorama.xml",
                                  productXml({"Panorama", "premium", "book", "books", "1001",
                                              "Updated Panorama", "PAN", false}));
            // The folder has no file of this name, so the product must not appear although its XML
            // is valid.
            updater->files.insert("9999_New_Product.xml", productXml({"NewProduct", "premium", "book",
                                                                      "books", "9999", "New", "NEW", false}));
            // A price text lists amount@currency pairs separated by semicolons; this one is read
            // back below as 35.0 for CHF and 25.0 for EUR.
            updater->prices.insert("Flat", PriceUpdate("Flat", "35.00@CHF;25.00@EUR", QString(), {}, {}));
            updater->prices.insert("Unknown", PriceUpdate("Unknown", "1.00@CHF;1.00@EUR", QString(), {}, {}));
            return updater;
        });
        LogCapture log;
        ProductManager *manager = ProductManager::instance();
        QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
        manager->startProductUpdate();
        QVERIFY(finished.wait(10 * kTimeoutMs));

        // Three files in the folder less the empty one leave two; NewProduct from the update would
        // have made it three.
        QCOMPARE(manager->products().size(), 2);
        QCOMPARE(manager->product("Panorama")->title(), QString("Updated Panorama"));
        QCOMPARE(manager->product("Flat")->title(), QString("Flat"));
        QCOMPARE(manager->product("Flat")->basePrice().amounts().value("CHF"), 35.0);
        QCOMPARE(manager->product("Flat")->basePrice().amounts().value("EUR"), 25.0);
        // Without a price record the price of the XML stands: 21.90@EUR from productXml.
        QCOMPARE(manager->product("Panorama")->basePrice().amounts().value("EUR"), 21.9);
        QCOMPARE(manager->product("NewProduct"), nullptr);
        QVERIFY(log.contains("can not load product 3001_Realphoto_Empty.xml"));
    }

    // The same over the shipped catalogue: only the named product changes.
    void updateOverShippedCatalogue()
    {
        useServer(m_server.baseUrl());
        QFile shipped(":/products/1001_Premium_Panorama.xml");
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray updated = shipped.readAll();
        // If the shipped title ever changes, replace() would find nothing and leave the file as it
        // was. This check reports that here and not as a wrong title after the update.
        QVERIFY(updated.contains("<en>Photobook Premium Panorama</en>"));
        updated.replace("<en>Photobook Premium Panorama</en>", "<en>Panorama from the update</en>");
        ProductManager::setUpdaterFactoryForTesting([updated](QObject *owner) {
            auto *updater = new FakeUpdater(owner);
            updater->files.insert("1001_Premium_Panorama.xml", updated);
            updater->prices.insert("Panorama",
                                   PriceUpdate("Panorama", "31.00@CHF;23.00@EUR", QString(), {}, {}));
            return updater;
        });
        ProductManager *manager = ProductManager::instance();
        QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
        manager->startProductUpdate();
        QVERIFY(finished.wait(10 * kTimeoutMs));

        // The expected number is taken from the resource folder, so adding a product needs no
        // change here, but a shipped file that fails to load makes the counts differ.
        QCOMPARE(manager->products().size(), QDir(":/products").entryList({"*.xml"}, QDir::Files).size());
        QCOMPARE(manager->product("Panorama")->title(), QString("Panorama from the update"));
        QCOMPARE(manager->product("Panorama")->basePrice().amounts().value("EUR"), 23.0);
        // A neighbour without an override must keep both its shipped title and its shipped price.
        QCOMPARE(manager->product("Premium_A4_Portrait")->title(), QString("Photobook Premium A4 portrait"));
        QCOMPARE(manager->product("Premium_A4_Portrait")->basePrice().amounts().value("EUR"), 29.9);
    }

    void damagedUpdateFileFallsBack_data()
    {
        QTest::addColumn<QByteArray>("updateData");
        QTest::addColumn<QString>("message");
        // The rows fail at different stages. The first is not well-formed, so the message gives a
        // position; the second parses, but its root element is "products", and the message names
        // that element.
        QTest::newRow("not XML") << QByteArray("<product id=\"Panorama\"><title>") << "at line";
        QTest::newRow("rooted products")
            << QByteArray("<products><product id=\"Panorama\"/></products>") << "\"products\"";
    }

    // A damaged update file must not take a built-in product away.
    void damagedUpdateFileFallsBack()
    {
        QFETCH(QByteArray, updateData);
        QFETCH(QString, message);
        useServer(m_server.baseUrl());
        // Both data rows use this folder. mkpath() also succeeds if the folder exists, and
        // writeFile replaces the file from the row before.
        const QString folder = m_catalogue.path() + "/fallback";
        QVERIFY(QDir().mkpath(folder));
        writeFile(
            folder + "/1001_Premium_Panorama.xml",
            productXml({"Panorama", "premium", "book", "books", "1001", "Built-in Panorama", "PAN", false}));
        ProductManager::setCatalogueFolderForTesting(folder);
        ProductManager::setUpdaterFactoryForTesting([updateData](QObject *owner) {
            auto *updater = new FakeUpdater(owner);
            updater->files.insert("1001_Premium_Panorama.xml", updateData);
            return updater;
        });
        LogCapture log;
        ProductManager *manager = ProductManager::instance();
        QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
        manager->startProductUpdate();
        QVERIFY(finished.wait(10 * kTimeoutMs));

        QVERIFY(manager->product("Panorama"));
        // The title shows which source was used: the built-in file has to be read after the update
        // data was rejected.
        QCOMPARE(manager->product("Panorama")->title(), QString("Built-in Panorama"));
        // The words "from the product update file" set this message apart from the one for a
        // damaged built-in file.
        QVERIFY(log.contains(
            "error creating product from the product update file 1001_Premium_Panorama.xml :", QtWarningMsg));
        QVERIFY(log.contains(message));
    }

    // Damaged built-in files are logged and skipped; the rest load.
    void damagedBuiltInFilesAreSkipped()
    {
        const QString folder = m_catalogue.path() + "/damaged";
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + "/1001_Premium_Good.xml",
                  productXml({"Good", "premium", "book", "books", "1001"}));
        // The line break puts the unclosed title on the second line, which is the position the log
        // check below expects.
        writeFile(folder + "/1002_Premium_Broken.xml", "<product id=\"Broken\">\n  <title>");
        writeFile(folder + "/1003_Premium_List.xml", "<products><product id=\"List\"/></products>");
        writeFile(folder + "/1004_Premium_Empty.xml", QByteArray());
        // Holds valid product XML, so its extension is the one thing that keeps it out of the
        // catalogue.
        writeFile(folder + "/notes.txt", productXml({"Text", "premium", "book", "books", "1005"}));
        ProductManager::setCatalogueFolderForTesting(folder);

        LogCapture log;
        ProductManager *manager = ProductManager::instance();
        // Loads the folder directly, with no update and no server, so the result can be checked as
        // soon as the call returns.
        manager->loadProducts();
        QCOMPARE(manager->products().size(), 1);
        QCOMPARE(manager->products().constFirst()->productId(), QString("Good"));

        // Kept in a local variable because the iterator found next points into this list.
        const QStringList lines = log.texts();
        const auto broken = std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) {
            return line.startsWith("error creating product 1002_Premium_Broken.xml : ");
        });
        QVERIFY2(broken != lines.cend(), qPrintable(lines.join('\n')));
        // The line is fixed by the test file, while the column depends on where the parser gives
        // up, so any number is accepted there.
        QVERIFY(QRegularExpression(" at line 2 column \\d+$").match(*broken).hasMatch());
        QVERIFY(log.contains("error creating product 1003_Premium_List.xml : ", QtWarningMsg));
        // An empty file has a message of its own and is not reported as an XML error.
        QVERIFY(log.contains("can not load product 1004_Premium_Empty.xml"));
    }

    void lookups()
    {
        ProductManager *manager = ProductManager::instance();
        // Adopts products without reading files. BookB comes before Panorama although its sort
        // number is higher, 1002 against 1001, so the theme pack checks can tell the order of
        // sorting from the order of adoption.
        manager->adoptProductsForTesting({
            makeProduct({"BookB", "premium", "book", "books", "1002", "B", "PAN"}),
            makeProduct({"Panorama", "premium", "book", "books", "1001", "A", "PAN"}),
            makeProduct({"Flat", "flatbook", "flatbook", "books", "2001", "F", "PAN"}),
            makeProduct({"Lonely", "flatbook", "flatbook", "books", "2002", "L", "ZZZ"}),
            makeProduct({"RealPhotoPlus", "realphotoplus", "realphotoplus", "books", "3003", "R", "PAN"}),
            makeProduct({"Cal", "calendar", "calendar", "calendars", "5001", "C", "PAN"}),
        });

        // Ids are found regardless of case, and the product keeps its own spelling.
        QCOMPARE(manager->product("PANORAMA")->productId(), QString("Panorama"));
        QCOMPARE(manager->product("panorama")->productId(), QString("Panorama"));
        LogCapture log;
        QCOMPARE(manager->product("nope"), nullptr);
        QVERIFY(log.contains("no Product found for id : nope"));

        Product *const book = manager->product("Panorama");
        // Flat shares the key PAN with two books. The answer is Panorama with sort 1001, not
        // BookB, which was adopted first.
        QCOMPARE(manager->themePackBaseProduct(manager->product("Flat")), book);
        QCOMPARE(manager->themePackBaseProduct(manager->product("RealPhotoPlus")), book);
        // No other product has the key ZZZ, so the product is its own base. The calendar in the
        // next check is its own base as well, although its key PAN matches the books.
        QCOMPARE(manager->themePackBaseProduct(manager->product("Lonely")), manager->product("Lonely"));
        QCOMPARE(manager->themePackBaseProduct(manager->product("Cal")), manager->product("Cal"));
        QCOMPARE(manager->themePackBaseProduct(nullptr), nullptr);

        QVERIFY(manager->hasThemePackKey("PAN"));
        QVERIFY(manager->hasThemePackKey("ZZZ"));
        // Unlike product ids, theme pack keys are matched with case and as a whole: neither "pan"
        // nor the beginning "PA" counts as a match.
        QVERIFY(!manager->hasThemePackKey("pan"));
        QVERIFY(!manager->hasThemePackKey("PA"));
        QVERIFY(!manager->hasThemePackKey(QString()));
    }

    void groupsAndMarketingTypes()
    {
        ProductManager *manager = ProductManager::instance();
        // Adopted out of order on purpose. The calendar group mixes two marketing types, the
        // posters are all disabled, and of the canvases the first by sort number is disabled and
        // the second is not.
        manager->adoptProductsForTesting({
            makeProduct({"P2", "premium", "book", "books", "1003"}),
            makeProduct({"K2", "calendar", "calendar", "books", "5002"}),
            makeProduct({"X1", "poster", "poster", "wallpictures", "9001", "X", "K", true}),
            makeProduct({"P1", "premium", "book", "books", "1001"}),
            makeProduct({"C1", "canvas", "canvas", "wallpictures", "6001", "C", "K", true}),
            makeProduct({"F1", "flatbook", "flatbook", "books", "2001"}),
            makeProduct({"X2", "poster", "poster", "wallpictures", "9002", "X", "K", true}),
            makeProduct({"C2", "canvas", "canvas", "wallpictures", "6002"}),
            makeProduct({"K1", "calendar", "calendar", "calendars", "5001"}),
        });
        manager->buildGroups();

        // Generic because it is used for lists of groups as well as lists of marketing types; both
        // have name().
        auto names = [](const auto &list) {
            QStringList result;
            for (const auto *entry : list)
                result.append(entry->name());
            return result;
        };
        auto ids = [](const QList<Product *> &products) {
            QStringList result;
            for (const Product *product : products)
                result.append(product->productId());
            return result;
        };
        const QList<ProductGroup *> groups = manager->productGroups();
        // Groups follow neither the order of adoption nor the sort numbers: calendar comes last
        // although its 5001 is below the 6001 of canvas. The disabled poster group is still listed
        // here.
        QCOMPARE(names(groups), QStringList({"premium", "flatbook", "canvas", "poster", "calendar"}));
        // Within a group the sort number decides: P1 with 1001 comes before P2 with 1003, although
        // P2 was adopted first.
        QCOMPARE(ids(groups.at(0)->products()), QStringList({"P1", "P2"}));
        QCOMPARE(ids(groups.at(2)->products()), QStringList({"C1", "C2"}));
        QCOMPARE(ids(groups.at(3)->products()), QStringList({"X1", "X2"}));
        // The link has to hold in both directions: a product listed by a group must point back to
        // that same group object.
        for (ProductGroup *group : groups) {
            for (const Product *product : group->products())
                QCOMPARE(product->productGroup(), group);
        }

        const QList<MarketingProductType *> types = manager->marketingTypes();
        QCOMPARE(names(types), QStringList({"books", "calendars", "wallpictures"}));
        QCOMPARE(names(types.at(0)->productGroups()), QStringList({"premium", "flatbook"}));
        QCOMPARE(names(types.at(1)->productGroups()), QStringList({"calendar"}));
        // Poster is missing because all its products are disabled. Canvas stays, since one enabled
        // product, C2, is enough.
        QCOMPARE(names(types.at(2)->productGroups()), QStringList({"canvas"}));

        QCOMPARE(groups.at(0)->marketingType(), QString("books"));
        QCOMPARE(groups.at(2)->marketingType(), QString("wallpictures"));
        QCOMPARE(groups.at(3)->marketingType(), QString());
        // K1 with sort 5001 gives the group its type, not K2 with 5002, which was adopted first
        // and says "books". This is also why calendar is not listed under "books" above.
        QCOMPARE(groups.at(4)->marketingType(), QString("calendars"));
    }

    void webviewConfig_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Expected for the tile "books": the seven texts, then the five flags; every other tile
        // keeps the defaults.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("flags");
        // In both sorting columns -1 means that the configuration gives no usable order for the
        // tile.
        QTest::addColumn<int>("booksSorting");
        QTest::addColumn<int>("calendarsSorting");

        // The order has to match textsOf in the test: background, header, description and price
        // colour, price size, discount text, image address.
        const QStringList defaults{"#ffffff", "#FF6014", "#333333", "#333333", "14px", "", ""};
        // The order has to match flagsOf, where the price flag comes before the description flag,
        // the other way round than with the colours.
        const QList<bool> off{false, false, false, false, false};
        QStringList sized = defaults;
        // Index 4 is the price size. The JSON number 16 is returned as the text "16", with no unit
        // added.
        sized[4] = "16";
        QTest::newRow("bold header, numeric size")
            << 200 << QByteArray(R"({"books": {"headerTextBold": true, "priceTextSize": 16}})") << sized
            << QList<bool>{true, false, false, false, false} << -1 << -1;
        // Zero is a real position and must not be taken for a missing entry, which gives -1 as for
        // "books" here.
        QTest::newRow("sorting") << 200 << QByteArray(R"({"marketingTypeSorting": {"calendars": 0}})")
                                 << defaults << off << -1 << 0;
        // An entry that is present but not a number counts as 0, not as -1, and does not disturb
        // the valid entry beside it.
        QTest::newRow("sorting not a number")
            << 200 << QByteArray(R"({"marketingTypeSorting": {"books": "x", "calendars": 3}})") << defaults
            << off << 0 << 3;
        // The seven values all differ, so a getter that reads the wrong key shows up.
        QStringList styled{
            "#000000", "#111111", "#222222", "#444444", "12px", "-10%", "https://img.invalid/a.png"};
        // Flags may come as texts: "true" and "1" switch on, while "false", an empty text and null
        // leave the flag off. In the column order that gives null, "true", "1", "false" and empty,
        // so false, true, true, false, false.
        QTest::newRow("texts and flag texts")
            << 200
            << QByteArray(
                   R"({"books": {"backgroundColor": "#000000", "headerTextColor": "#111111",)"
                   R"( "descTextColor": "#222222", "priceTextColor": "#444444", "priceTextSize": "12px",)"
                   R"( "discountText": "-10%", "imageUrl": "https://img.invalid/a.png",)"
                   R"( "priceTextBold": "true", "descTextBold": "1", "showNewIndicator": "false",)"
                   R"( "showNewIndicatorPulsing": "", "headerTextBold": null}})")
            << styled << QList<bool>{false, true, true, false, false} << -1 << -1;
        QTest::newRow("empty texts keep defaults")
            << 200 << QByteArray(R"({"books": {"backgroundColor": "", "priceTextSize": ""}})") << defaults
            << off << -1 << -1;
        // In this row and in the array, not found and size rows the body asks for a bold header,
        // so a false flag in the result shows that nothing of it was taken over.
        QTest::newRow("not parsable")
            << 200 << QByteArray(R"({"books": {"headerTextBold": true)") << defaults << off << -1 << -1;
        QTest::newRow("JSON array") << 200 << QByteArray(R"([{"books": {"headerTextBold": true}}])")
                                    << defaults << off << -1 << -1;
        QTest::newRow("JSON number") << 200 << QByteArray("42") << defaults << off << -1 << -1;
        // Values of the wrong kind count as missing: the tile keeps its defaults and the sorting
        // stays at -1.
        QTest::newRow("tile is a number")
            << 200 << QByteArray(R"({"books": 5, "marketingTypeSorting": 7})") << defaults << off << -1 << -1;
        QTest::newRow("not found") << 404 << QByteArray(R"({"books": {"headerTextBold": true}})") << defaults
                                   << off << -1 << -1;
        // Spaces after the object are still valid JSON, so the size alone can be the reason for
        // refusing it: 1,048,576 bytes and 16 more, plus the object itself.
        QTest::newRow("over 1 MiB") << 200
                                    << QByteArray(R"({"books": {"headerTextBold": true}})") +
                                           QByteArray(1024 * 1024 + 16, ' ')
                                    << defaults << off << -1 << -1;
    }

    void webviewConfig()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, flags);
        QFETCH(int, booksSorting);
        QFETCH(int, calendarsSorting);

        useServer(m_server.baseUrl());
        m_server.setResponse(kWebviewPath, {status, body, "application/json"});
        ProductManager *manager = ProductManager::instance();
        QSignalSpy loaded(manager, &ProductManager::productWebviewConfigLoaded);
        manager->loadWebviewConfig();
        // The signal is awaited in all rows, also those with an unusable answer: a failed load has
        // to be announced just like a good one.
        QVERIFY(loaded.wait(10 * kTimeoutMs));
        // Gives a second signal time to arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(loaded.count(), 1);

        auto textsOf = [manager](const QString &tile) {
            return QStringList{manager->backgroundColor(tile), manager->headerTextColor(tile),
                               manager->descTextColor(tile),   manager->priceTextColor(tile),
                               manager->priceTextSize(tile),   manager->discountText(tile),
                               manager->imageUrl(tile)};
        };
        auto flagsOf = [manager](const QString &tile) {
            return QList<bool>{manager->headerTextBold(tile), manager->priceTextBold(tile),
                               manager->descTextBold(tile), manager->showNewIndicator(tile),
                               manager->showNewIndicatorPulsing(tile)};
        };
        QCOMPARE(textsOf("books"), texts);
        QCOMPARE(flagsOf("books"), flags);
        // No row configures the texts or flags of this tile, so values set for "books" must not
        // show up here.
        QCOMPARE(textsOf("calendars"),
                 QStringList({"#ffffff", "#FF6014", "#333333", "#333333", "14px", "", ""}));
        QCOMPARE(flagsOf("calendars"), QList<bool>({false, false, false, false, false}));
        QCOMPARE(manager->marketingTypeSorting("books"), booksSorting);
        QCOMPARE(manager->marketingTypeSorting("calendars"), calendarsSorting);
        QCOMPARE(manager->marketingTypeSorting("photos"), -1);
    }

    // A configuration that cannot be read leaves the one read before.
    void unreadableConfigKeepsTheLastOne()
    {
        useServer(m_server.baseUrl());
        ProductManager *manager = ProductManager::instance();
        QSignalSpy loaded(manager, &ProductManager::productWebviewConfigLoaded);
        // The flag is off by default, so finding it on at the end can only come from this first
        // answer.
        m_server.setResponse(kWebviewPath, 200, R"({"books": {"headerTextBold": true}})");
        manager->loadWebviewConfig();
        QVERIFY(loaded.wait(10 * kTimeoutMs));
        m_server.setResponse(kWebviewPath, 200, "{");
        manager->loadWebviewConfig();
        // wait() needs a new emission, so the signal of the first load cannot satisfy it. Both
        // loads are counted by the same spy, which is why 2 is expected below.
        QVERIFY(loaded.wait(10 * kTimeoutMs));
        QCOMPARE(loaded.count(), 2);
        QVERIFY(manager->headerTextBold("books"));
    }

    void stalledConfigStillAnnounces()
    {
        StalledTcpServer stalled;
        QVERIFY(stalled.start());
        useServer(QStringLiteral("http://127.0.0.1:%1").arg(stalled.serverPort()));
        ProductManager *manager = ProductManager::instance();
        QSignalSpy loaded(manager, &ProductManager::productWebviewConfigLoaded);
        manager->loadWebviewConfig();
        // The server never answers, so the signal depends on the transfer timeout of 600 ms ending
        // the request.
        QVERIFY(loaded.wait(10 * kTimeoutMs));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(manager->priceTextSize("books"), QString("14px"));
    }

    void projectWidgetFactory()
    {
        ProductManager *manager = ProductManager::instance();
        {
            // The block ends the log capture before a factory is set. No project is needed for
            // this check, because there is no factory to pass it to.
            LogCapture log;
            QCOMPARE(manager->createProjectWidget(nullptr), nullptr);
            QVERIFY(log.contains("no editor page is registered", QtWarningMsg));
        }
        ProductManager::setProjectWidgetFactory([](Project *) { return new QWidget; });
        // The test owns the page. The check for a missing parent below goes with this: a parent
        // would delete the widget as well.
        std::unique_ptr<QWidget> widget(manager->createProjectWidget(nullptr));
        QVERIFY(widget);
        QCOMPARE(widget->parent(), nullptr);
    }

private:
    // Serves all tests of the run, so its answers and hit counts carry over from one test to the
    // next.
    StandInHttpServer m_server;
    // Lives as long as the test object. The tests use the subfolders "overrides", "fallback" and
    // "damaged", so the files of one never become part of another's catalogue.
    QTemporaryDir m_catalogue;
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it; without that include the meta-object code would be missing at link time.
VELMORA_TEST_MAIN(TestProductManager)
#include "tst_productmanager.moc"
