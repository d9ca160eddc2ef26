// The order commit and the cart check against the order stand-in, checked on its request log,
// the status texts, the signals and the cart file; the maintenance check against the update
// server's maintenance file; the marketing parameter. An observer of the cart's setters, saves
// and removals shows that the cart is only changed on the GUI thread.
#include "CartFixture.h"
#include "InstallationConfigFixture.h"
#include "LogCapture.h"
#include "OrderStandInServer.h"
#include "TestMain.h"

#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/PrestaHandler.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "model/ProductManager.h"
#include "util/LocalisationUtilities.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace velmora::test;
using ShopOperation = ShopStandInServer::Operation;
using OnlineProject = OrderStandInServer::OnlineProject;
using OnlineCart = OrderStandInServer::OnlineCart;

namespace {

const QString kKeyId = QStringLiteral("5d6e7f80-1a2b-4c3d-9e8f-0a1b2c3d4e5f");
const QString kSecret = QStringLiteral("Hw4Tq9Pz2Nc7Lv5Xr1Bk8Ms3Dg6Fj0Yu");
const QString kToken = QStringLiteral("tok-commit-4242");
// Compared as a whole with the error argument of commitOrderFinished, so it has to match the
// handler's text character for character, spelling included.
const QString kApiError = QStringLiteral("An API error accoured. Please try again later");
// This path and the next lie outside the shop API. In the log they show up as raw paths, while
// shop requests are shortened to routes such as "carts/c1".
const char kMaintenancePath[] = "/updates/maintenance-presta.xml";
const char kStatisticsPath[] = "/updates/order.php";

// Calls of the cart's setters, saves and removals that ran off the GUI thread.
std::atomic<int> gOffGuiThread{0};
// Counts observed calls on whichever thread they ran. A zero in gOffGuiThread proves something
// only if calls were seen at all, which firstCommitCreatesTheCartAndProjects checks with this
// counter.
std::atomic<int> gObserved{0};

// Called from the overrides below, the cart writer installed in init() and the removal slot of one
// cart check. It must run directly on the caller's thread, since it compares the current thread
// with the application object's. Atomics keep the counts right if a worker thread gets here.
void observe()
{
    ++gObserved;
    if (QThread::currentThread() != qApp->thread())
        ++gOffGuiThread;
}

// Each override notes the thread first and then calls the base, so the cart behaves as usual while
// a commit or check changes it. The setters must stay virtual in CartOrder for calls made through
// a base pointer to arrive here.
class ObservedCart : public CartOrder
{
public:
    using CartOrder::CartOrder;
    void setCartId(const QString &id) override
    {
        observe();
        CartOrder::setCartId(id);
    }
    void setShopURL(const QString &url) override
    {
        observe();
        CartOrder::setShopURL(url);
    }
    void setOrdered(bool ordered) override
    {
        observe();
        CartOrder::setOrdered(ordered);
    }
    void setItems(const QList<CartItem *> &items) override
    {
        observe();
        CartOrder::setItems(items);
    }
};

// Does for an entry what ObservedCart does for the cart. A cart does not create this type by
// itself, so makeCart() swaps these entries in for the ones the cart loaded.
class ObservedItem : public CartItem
{
public:
    void setRemoteProjectId(const QString &id) override
    {
        observe();
        CartItem::setRemoteProjectId(id);
    }
    void setOrdered(bool ordered) override
    {
        observe();
        CartItem::setOrdered(ordered);
    }
};

// Gives an entry its three files, told apart by fill letter, length and the id at the end. For
// "E-1" the content file holds 300 times 'c' plus three bytes, 303 in all.
void writeJobFiles(const QString &itemId)
{
    writeBytes(cartFile(itemId + "_content.vmo"), QByteArray(300, 'c') + itemId.toUtf8());
    writeBytes(cartFile(itemId + "_cover.vmo"), QByteArray(200, 'v') + itemId.toUtf8());
    writeBytes(cartFile(itemId + ".png"), QByteArray(100, 'p') + itemId.toUtf8());
}

// The attributes of the cart file's root element and of its entries, read back from disk.
struct SavedCart
{
    QString cartId;
    QString shopURL;
    QStringList projectIds;
    QStringList itemIds;
};

// A file that is missing or doesn't parse gives an empty result, and an absent attribute gives an
// empty string. A test that expects an empty cartId should therefore also compare something
// non-empty, such as the item ids. Both lists follow the order of the entries in the file.
SavedCart savedCart(const CartOrder &cart)
{
    SavedCart saved;
    QDomDocument document;
    if (!document.setContent(readBytes(cart.cartFilePath())))
        return saved;
    const QDomElement root = document.documentElement();
    saved.cartId = root.attribute("cartId");
    saved.shopURL = root.attribute("shopURL");
    for (QDomElement item = root.firstChildElement("item"); !item.isNull();
         item = item.nextSiblingElement("item")) {
        saved.projectIds << item.attribute("remoteProjectId");
        saved.itemIds << item.attribute("itemId");
    }
    return saved;
}

// The payload without the moment it was made.
QJsonObject withoutOrderDate(QJsonObject payload)
{
    // toObject() returns a copy, so removing the date from the inner object leaves the payload
    // unchanged until client is put back into extra and extra into payload. Leaving out either
    // insert would keep the date in the result.
    QJsonObject extra = payload.value("extra_data").toObject();
    QJsonObject client = extra.value("clientInfo").toObject();
    client.remove("infoOrderDate");
    extra.insert("clientInfo", client);
    payload.insert("extra_data", extra);
    return payload;
}

// One signal of the handler as the test received it, with its arguments in the order of the
// signal's parameters. onGuiThread tells where the receiving lambda ran, and cleanup() requires it
// to be true for each record.
struct Emission
{
    QString name;
    QVariantList arguments;
    bool onGuiThread = false;
};

} // namespace

class TestOrderCommit : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs initTestCase and cleanupTestCase once for the class, but init and cleanup around
    // each test function and each data row. A slot whose name ends in _data supplies the rows for
    // the test of the same name and isn't run as a test itself.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void maintenance_data();
    void maintenance();
    void secondMaintenanceCheckGivesOneSignal();
    void withUtmSource_data();
    void withUtmSource();
    void validateOrderAnswersAtOnce();

    void firstCommitCreatesTheCartAndProjects();
    void unreadableCartIsReplacedOnce_data();
    void unreadableCartIsReplacedOnce();
    void refusedTokenEndsTheCommit();
    void orderedOnlineProjectIsSkipped();
    void filesTheShopHasKeepTheirIds();
    void filesFollowTheEntrysProject_data();
    void filesFollowTheEntrysProject();
    void failedAddEndsTheLoop();
    void cartReplyOddShapes_data();
    void cartReplyOddShapes();
    void statisticsThatNeverAnswerStillFinish();
    void handlerGoneDuringACommit();

    void cartCheckIsSilentAndRemovesForeignProjects();
    void cartCheckRemovesOrderedEntries();
    void cartCheckFinishesWithoutShop();

private:
    void writeConfiguration(const QString &shopHost, const QString &serviceHost);
    // A cart of observed entries with these ids (files written), the online id `cartId` and per
    // entry the remote project id.
    ObservedCart *makeCart(const QStringList &itemIds, const QString &cartId,
                           const QStringList &projectIds = QStringList());
    void connectHandler(PrestaHandler &handler);
    QStringList names() const;
    QStringList statusTexts() const;
    QList<Emission> emissionsOf(const QString &name) const;
    QStringList routes() const;
    bool waitFor(const QString &name, int timeoutMs = 15000);

    std::unique_ptr<OrderStandInServer> mShop;
    std::unique_ptr<LogCapture> mLog;
    // Owned by the fixture. CartManager holds the same pointer, so it has to be set to null there
    // before the cart is deleted, as makeCart() and cleanup() do.
    ObservedCart *mCart = nullptr;
    QList<Emission> mEmissions;
    // Calls of the cart writer since init() or the last makeCart(), whichever came later.
    int mSaves = 0;
};

void TestOrderCommit::initTestCase()
{
    // release() gives up the unique_ptr's hold, so from here on only the manager has the product.
    // It stays in place for all tests, because the entries written by makeCart() name a product,
    // and is dropped in cleanupTestCase().
    ProductManager::instance()->adoptProductsForTesting({makeCartBook().release()});
    UserDefault::instance();
}

// Also called again inside tests, after init(), to point either the shop or the service address at
// a server that stalls or a port without a listener. A failing QVERIFY here leaves only this
// helper; the calling test records the failure but carries on.
void TestOrderCommit::writeConfiguration(const QString &shopHost, const QString &serviceHost)
{
    QVERIFY(useShopHosts(shopHost, serviceHost, kKeyId, kSecret, 1500));
}

void TestOrderCommit::init()
{
    mShop = std::make_unique<OrderStandInServer>(kKeyId, kSecret);
    QVERIFY(mShop->start());
    writeConfiguration(mShop->apiHost(), mShop->baseUrl());
    mShop->acceptToken(kToken);
    mShop->setResponse(kStatisticsPath, 200, "thanks");
    UserDefault::instance()->setPrestaToken(kToken);
    clearCartFolder();
    mEmissions.clear();
    mSaves = 0;
    gOffGuiThread = 0;
    gObserved = 0;
    // Takes the place of the cart's own write step, so that each save is counted and its thread
    // noted. The data still reaches the file, since savedCart() reads it back, and a short write
    // is reported as a failure. The lambda captures this, so cleanup() takes it out again.
    CartOrder::setWriterForTesting([this](QSaveFile &file, const QByteArray &data) {
        observe();
        ++mSaves;
        return file.write(data) == data.size();
    });
    mLog = std::make_unique<LogCapture>();
}

void TestOrderCommit::cleanup()
{
    // Placed here rather than in the tests, so the thread rule is checked after each test and each
    // data row, including those that never mention threads.
    QCOMPARE(gOffGuiThread.load(), 0);
    for (const Emission &emission : std::as_const(mEmissions))
        QVERIFY2(emission.onGuiThread, qPrintable(emission.name));
    // The manager lets go of the cart before it is deleted; in the other order it would be left
    // with a dangling pointer.
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = nullptr;
    CartOrder::setWriterForTesting({});
    mLog.reset();
    mShop.reset();
}

void TestOrderCommit::cleanupTestCase()
{
    ProductManager::instance()->resetForTesting();
}

// Writes the job files and the cart file first and constructs the cart afterwards. The entries are
// then built a second time from the same XML as ObservedItem and exchanged for the loaded ones.
// Calling it twice in one test replaces the earlier cart, and pointers to that one become invalid.
ObservedCart *TestOrderCommit::makeCart(const QStringList &itemIds, const QString &cartId,
                                        const QStringList &projectIds)
{
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    QString items;
    for (int i = 0; i < itemIds.size(); ++i) {
        writeJobFiles(itemIds.at(i));
        // value(i) gives an empty string past the end of the list, so {"p1"} with entries E-1 and
        // E-2 leaves E-2 without an online project. The ids go into the XML unescaped, so test ids
        // must not contain quotes or markup characters.
        items +=
            QStringLiteral(
                R"(<item itemId="%1" product="cartbook" quantity="1" pageCount="20" remoteProjectId="%2"/>)")
                .arg(itemIds.at(i), projectIds.value(i));
    }
    // Both strings are handed to one arg() call, which replaces in a single pass. With chained
    // calls, a percent sequence inside the first text could be taken for a placeholder by the
    // second.
    const QByteArray xml =
        QStringLiteral(
            R"(<?xml version="1.0" encoding="utf-8"?><CartOrder fileId="CART-1" cartId="%1">%2</CartOrder>)")
            .arg(cartId, items)
            .toUtf8();
    writeBytes(cartFile("CART-1.cart"), xml);
    mCart = new ObservedCart;
    // The entries again, as observed entries made the way the cart makes them.
    QDomDocument document;
    document.setContent(xml);
    QList<CartItem *> observed;
    for (QDomElement element = document.documentElement().firstChildElement("item"); !element.isNull();
         element = element.nextSiblingElement("item")) {
        auto *item = new ObservedItem;
        item->setCartOrder(mCart);
        item->initFromNode(element, Storable::File);
        item->updateFiles();
        observed << item;
    }
    // The loaded entries are remembered before setItems() and deleted only after it, when the cart
    // already refers to the observed ones. Deleting them earlier would leave the cart with
    // dangling pointers in between.
    const QList<CartItem *> loaded = mCart->items();
    mCart->setItems(observed);
    qDeleteAll(loaded);
    CartManager::instance()->setCartOrder(mCart);
    // The setItems() call above went through the observer too. Resetting both counters here means
    // that a test counts only what the handler does.
    gObserved = 0;
    mSaves = 0;
    return mCart;
}

// Records the signals under short names that waitFor() and emissionsOf() look up. A new signal
// needs an entry here, otherwise tests that compare names() in full would not notice it. Records
// pile up until the next init(), so connecting a second handler in one test mixes both.
void TestOrderCommit::connectHandler(PrestaHandler &handler)
{
    auto add = [this](const QString &name, const QVariantList &arguments) {
        mEmissions.append({name, arguments, QThread::currentThread() == qApp->thread()});
    };
    connect(&handler, &PrestaHandler::commitOrderStatusChanged, this,
            [add](const QString &status) { add("status", {status}); });
    connect(&handler, &PrestaHandler::commitOrderFinished, this,
            [add](bool success, bool showError, const QString &error) {
                add("commitOrderFinished", {success, showError, error});
            });
    connect(&handler, &PrestaHandler::checkCartItemsFinished, this, [add](bool success, bool showError) {
        add("checkCartItemsFinished", {success, showError});
    });
    connect(&handler, &PrestaHandler::checkMaintenanceFinished, this,
            [add](bool active, const QString &message) {
                add("checkMaintenanceFinished", {active, message});
            });
    connect(&handler, &PrestaHandler::validateOrderFinished, this,
            [add](bool success, bool showError, const QString &error) {
                add("validateOrderFinished", {success, showError, error});
            });
}

QStringList TestOrderCommit::names() const
{
    QStringList found;
    for (const Emission &emission : mEmissions)
        found << emission.name;
    return found;
}

// The progress texts in the order they arrived. Each status record has exactly one argument, so
// first() is valid.
QStringList TestOrderCommit::statusTexts() const
{
    QStringList found;
    for (const Emission &emission : emissionsOf("status"))
        found << emission.arguments.first().toString();
    return found;
}

QList<Emission> TestOrderCommit::emissionsOf(const QString &name) const
{
    QList<Emission> found;
    for (const Emission &emission : mEmissions)
        if (emission.name == name)
            found << emission;
    return found;
}

// Turns the request log into lines such as "PUT carts/c1/projects/p1". For requests outside the
// shop API routeOf() is empty and the path itself is used, as in "POST /updates/order.php".
// Comparing the whole list checks the order of requests and the absence of extra ones at once.
QStringList TestOrderCommit::routes() const
{
    QStringList found;
    for (const StandInHttpServer::RecordedRequest &request : mShop->requests()) {
        const QString route = ShopStandInServer::routeOf(request);
        found << QString::fromLatin1(request.method) + QLatin1Char(' ') +
                     (route.isEmpty() ? request.path : route);
    }
    return found;
}

// Runs the event loop until the signal has been recorded, and returns straight away from the
// polling if it already was. The quiet time afterwards gives a second signal or a late request the
// chance to arrive, which gives meaning to the checks for exactly one. On a timeout it returns
// false without that pause.
bool TestOrderCommit::waitFor(const QString &name, int timeoutMs)
{
    if (!QTest::qWaitFor([&] { return names().contains(name); }, timeoutMs))
        return false;
    QTest::qWait(100); // nothing else may follow
    return true;
}

// ---- maintenance, marketing parameter, validation

void TestOrderCommit::maintenance_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("message");
    const QByteArray both = R"(<maintenance active="1" en="Back soon" de="Bald wieder da"/>)";
    QTest::newRow("active, German user") << 200 << both << "de" << true << "Bald wieder da";
    QTest::newRow("active, French user gets English") << 200 << both << "fr" << true << "Back soon";
    // Covers three things together: the root element's name doesn't matter, "yes" counts as
    // active, and an empty fr attribute falls back to English just like an absent one.
    QTest::newRow("any other text is active")
        << 200 << QByteArray(R"(<m active="yes" en="x" fr=""/>)") << "fr" << true << "x";
    QTest::newRow("active absent") << 200 << QByteArray(R"(<m en="x"/>)") << "en" << false << "";
    QTest::newRow("active empty") << 200 << QByteArray(R"(<m active="" en="x"/>)") << "en" << false << "";
    QTest::newRow("active 0") << 200 << QByteArray(R"(<m active="0" en="x"/>)") << "en" << false << "";
    QTest::newRow("active FALSE") << 200 << QByteArray(R"(<m active="FALSE" en="x"/>)") << "en" << false
                                  << "";
    QTest::newRow("404") << 404 << both << "de" << false << "";
    QTest::newRow("not XML") << 200 << QByteArray("active=1") << "de" << false << "";
    QTest::newRow("no element") << 200 << QByteArray("<?xml version=\"1.0\"?><!-- none -->") << "de" << false
                                << "";
    QByteArray bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    QByteArray previous = "a";
    // Each entity repeats the one before ten times, and there are ten of them from b to k.
    // Expanding &k; in full would thus give 10 to the power of 10 copies of a, so the parser has
    // to give up instead of expanding it.
    for (char name = 'b'; name <= 'k'; ++name) {
        bomb +=
            "<!ENTITY " + QByteArray(1, name) + " \"" + QByteArray("&" + previous + ";").repeated(10) + "\">";
        previous = QByteArray(1, name);
    }
    bomb += "]><m active=\"1\" en=\"&k;\"/>";
    QTest::newRow("entity bomb") << 200 << bomb << "en" << false << "";
    // The empty body marks this row for maintenance(), which then makes the big file itself. No
    // other row may have an empty body, or it would be served the big file as well.
    QTest::newRow("100 MB") << 200 << QByteArray() << "en" << false << "";
}

void TestOrderCommit::maintenance()
{
    QFETCH(int, status);
    QFETCH(QByteArray, file);
    QFETCH(QString, language);
    QFETCH(bool, active);
    QFETCH(QString, message);
    LocalisationUtilities::setCurrentLanguageCodeForTesting(language);
    StandInHttpServer::Response response(status, file);
    if (file.isEmpty()) {
        // A huge file: 100 MB of one element's attribute, streamed from disk.
        const QString path = QDir::temp().filePath("huge-maintenance.xml");
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write("<m active=\"1\" en=\"");
        const QByteArray block(1024 * 1024, 'x');
        for (int i = 0; i < 100; ++i)
            huge.write(block);
        huge.write("\"/>");
        huge.close();
        response.bodyFile = path;
    }
    mShop->setResponse(kMaintenancePath, response);
    PrestaHandler handler;
    connectHandler(handler);
    handler.checkMaintenance();
    QVERIFY(waitFor("checkMaintenanceFinished"));
    // The full list of names is compared, so a second result or any other recorded signal fails
    // the row. The single hit checked below shows that a failed download, such as the 404, isn't
    // tried again.
    QCOMPARE(names(), QStringList{"checkMaintenanceFinished"});
    QCOMPARE(mEmissions.first().arguments, (QVariantList{active, message}));
    QCOMPARE(mShop->hits(kMaintenancePath), 1);
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QString());
}

// A second check started while the first is still waiting takes its place: one signal arrives, and
// it carries the second reply's text.
void TestOrderCommit::secondMaintenanceCheckGivesOneSignal()
{
    LocalisationUtilities::setCurrentLanguageCodeForTesting("en");
    mShop->queueResponses(
        kMaintenancePath,
        {StandInHttpServer::Response(200, R"(<m active="1" en="first"/>)", "application/xml", 300),
         StandInHttpServer::Response(200, R"(<m active="1" en="second"/>)")});
    PrestaHandler handler;
    connectHandler(handler);
    handler.checkMaintenance();
    // The first request must have reached the server before the second check starts. Otherwise the
    // two could take the queued replies in the wrong order, or the first might never be sent.
    QTRY_COMPARE(mShop->hits(kMaintenancePath), 1);
    handler.checkMaintenance();
    QVERIFY(waitFor("checkMaintenanceFinished"));
    // Longer than the delay of 300 given to the first reply, so a late signal from the replaced
    // check would still show up here.
    QTest::qWait(500);
    QCOMPARE(names(), QStringList{"checkMaintenanceFinished"});
    QCOMPARE(mEmissions.first().arguments, (QVariantList{true, QStringLiteral("second")}));
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QString());
}

// The parameter is appended after whatever the query already holds, and a parameter of the same
// name is kept, not replaced.
void TestOrderCommit::withUtmSource_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no query") << "https://s/c"
                              << "https://s/c?utm_source=orvane";
    QTest::newRow("a query") << "https://s/c?a=1"
                             << "https://s/c?a=1&utm_source=orvane";
    QTest::newRow("one already there") << "https://s/c?utm_source=x"
                                       << "https://s/c?utm_source=x&utm_source=orvane";
}

void TestOrderCommit::withUtmSource()
{
    QFETCH(QString, url);
    QFETCH(QString, expected);
    QCOMPARE(PrestaHandler::withUtmSource(QUrl(url)).toString(), expected);
}

void TestOrderCommit::validateOrderAnswersAtOnce()
{
    PrestaHandler handler;
    connectHandler(handler);
    // The result is compared right after the call, without running the event loop, so the signal
    // must be emitted inside validateOrder() itself. The empty request log shows that no server is
    // asked.
    handler.validateOrder();
    QCOMPARE(names(), QStringList{"validateOrderFinished"});
    QCOMPARE(mEmissions.first().arguments, (QVariantList{true, false, QString()}));
    QVERIFY(mShop->requests().isEmpty());
}

// ---- the commit

void TestOrderCommit::firstCommitCreatesTheCartAndProjects()
{
    // The empty cart id makes the commit create an online cart first. Then each entry gets a
    // project that is created and added before the next entry's turn, and the statistics follow
    // once all entries are through.
    ObservedCart *cart = makeCart({"E-1", "E-2"}, QString());
    PrestaHandler handler;
    connectHandler(handler);
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    QCOMPARE(routes(),
             (QStringList{"POST carts", "POST projects", "PUT carts/c1/projects/p1", "POST projects",
                          "PUT carts/c1/projects/p2", QStringLiteral("POST ") + kStatisticsPath}));
    QCOMPARE(statusTexts(), (QStringList{"Prepare Uploadlist...", "Prepare Project 1 of 2...",
                                         "Prepare Project 2 of 2..."}));
    QCOMPARE(names().last(), QStringLiteral("commitOrderFinished"));
    QCOMPARE(emissionsOf("commitOrderFinished").size(), 1);
    QCOMPARE(emissionsOf("commitOrderFinished").first().arguments, (QVariantList{true, false, QString()}));

    // The statistics: the order payload of both entries, in cart order.
    const StandInHttpServer::RecordedRequest statistics = mShop->requestsFor(kStatisticsPath).first();
    QCOMPARE(statistics.header("Content-Type"), QByteArray("application/json"));
    // The statistics go to the update service and not to the shop API, so the shop's token must
    // not travel with them.
    QVERIFY(!statistics.hasHeader("Authorization"));
    const QJsonArray payloads = QJsonDocument::fromJson(statistics.body).array();
    QCOMPARE(payloads.size(), 2);
    // jsonData() is called again here, later than the commit called it, so the order date may
    // differ. It is therefore taken out of both sides, and everything else must be equal.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(withoutOrderDate(payloads.at(i).toObject()),
                 withoutOrderDate(QJsonObject::fromVariantMap(cart->items().at(i)->jsonData())));

    const SavedCart saved = savedCart(*cart);
    QCOMPARE(saved.cartId, QStringLiteral("c1"));
    QCOMPARE(saved.shopURL, mShop->baseUrl() + "/shop/cart/c1");
    QCOMPARE(saved.projectIds, (QStringList{"p1", "p2"}));
    // value_or(0) turns a missing price into 0, which fails the comparison instead of reading an
    // empty optional.
    QCOMPARE(cart->items().at(1)->shopPrice().value_or(0), 12.5);
    // The commit only ties the files to their new project. They must still count as not uploaded
    // and have no id on the shop, since no file has been sent yet.
    for (CartItemFile *file : cart->items().at(1)->files()) {
        QCOMPARE(file->remoteProjectId(), QStringLiteral("p2"));
        QVERIFY(!file->itemUploaded());
        QVERIFY(file->remoteFileId().isEmpty());
    }
    QVERIFY(gObserved > 0);
    QVERIFY(mSaves >= 2);
}

void TestOrderCommit::unreadableCartIsReplacedOnce_data()
{
    QTest::addColumn<bool>("creationFails");
    QTest::newRow("a new cart") << false;
    QTest::newRow("the new cart fails too") << true;
}

void TestOrderCommit::unreadableCartIsReplacedOnce()
{
    QFETCH(bool, creationFails);
    if (creationFails)
        mShop->setFault(ShopOperation::CreateCart, ShopStandInServer::Fault::ServerError);
    ObservedCart *cart = makeCart({"E-1"}, "old");
    PrestaHandler handler;
    connectHandler(handler);
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    QCOMPARE(routes().mid(0, 2), (QStringList{"GET carts/old", "POST carts"}));
    // The fallback happens once. If creating the cart fails as well, the run ends instead of
    // trying again, so there is exactly one request in both rows.
    QCOMPARE(mShop->requestsFor(QString::fromLatin1(ShopStandInServer::kBasePath) + "carts").size(), 1);
    QCOMPARE(emissionsOf("commitOrderFinished").size(), 1);
    const QVariantList result = emissionsOf("commitOrderFinished").first().arguments;
    if (creationFails) {
        QCOMPARE(result.at(0).toBool(), false);
        QCOMPARE(result.at(1).toBool(), true);
        QVERIFY2(result.at(2).toString().contains("Internal Server Error"),
                 qPrintable(result.at(2).toString()));
        QCOMPARE(routes().size(), 2);
        // The old id is gone even though no new cart could be made, so it isn't left in the cart
        // for a later commit.
        QCOMPARE(cart->cartId(), QString());
    } else {
        QCOMPARE(result, (QVariantList{true, false, QString()}));
        QCOMPARE(savedCart(*cart).cartId, QStringLiteral("c1"));
    }
}

void TestOrderCommit::refusedTokenEndsTheCommit()
{
    mShop->setRefuseEveryToken(true);
    makeCart({"E-1"}, QString());
    PrestaHandler handler;
    connectHandler(handler);
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    // A refused token leads to one new login and, when that fails too, one more attempt at the
    // request. The run then stops, with no project created and no statistics sent.
    QCOMPARE(routes(), (QStringList{"POST carts", "POST sessions", "POST carts"}));
    QVERIFY(mLog->texts().contains("PrestaHandler: Token refresh was not successful"));
    QCOMPARE(emissionsOf("commitOrderFinished").size(), 1);
    QCOMPARE(emissionsOf("commitOrderFinished").first().arguments, (QVariantList{false, true, kApiError}));
}

void TestOrderCommit::orderedOnlineProjectIsSkipped()
{
    // Each project is given as its id, whether it is ordered, and the ids of its files. Here p-old
    // belongs to E-1 and is ordered, while px belongs to no entry.
    mShop->addCart({"c7", "https://shop.invalid/c7", false, {{"p-old", true, {}}, {"px", false, {}}}});
    ObservedCart *cart = makeCart({"E-1", "E-2"}, "c7", {"p-old"});
    PrestaHandler handler;
    connectHandler(handler);
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    // No add for the ordered project, and no removal while an entry is ordered.
    QCOMPARE(routes(), (QStringList{"GET carts/c7", "POST projects", "PUT carts/c7/projects/p1",
                                    QStringLiteral("POST ") + kStatisticsPath}));
    // The skipped entry keeps its place in the count, so the texts start at "2 of 2" and nothing
    // is shown for the first project.
    QCOMPARE(statusTexts(), (QStringList{"Prepare Uploadlist...", "Prepare Project 2 of 2..."}));
    QCOMPARE(cart->items().size(), 2);
    QVERIFY(cart->items().at(0)->ordered());
    QCOMPARE(cart->items().at(0)->remoteProjectId(), QStringLiteral("p-old"));
    QCOMPARE(cart->items().at(1)->remoteProjectId(), QStringLiteral("p1"));
    QCOMPARE(emissionsOf("commitOrderFinished").first().arguments, (QVariantList{true, false, QString()}));
}

void TestOrderCommit::filesTheShopHasKeepTheirIds()
{
    mShop->addCart({"c7",
                    "https://shop.invalid/c7",
                    false,
                    {{"px", false, {}}, {"p5", false, {"f-content", "f-other"}}}});
    // The entry's project p5 is already online, so the log has a PUT for it but no "POST
    // projects". The shop lists f-content and f-other for it, while the entry recorded f-content,
    // f-cover and f-thumb.
    ObservedCart *cart = makeCart({"E-1"}, "c7", {"p5"});
    const QStringList ids = {"f-content", "f-cover", "f-thumb"};
    for (int i = 0; i < 3; ++i) {
        cart->items().first()->files().at(i)->setRemoteFileId(ids.at(i));
        cart->items().first()->files().at(i)->setItemUploaded(true);
    }
    PrestaHandler handler;
    connectHandler(handler);
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    QCOMPARE(routes(), (QStringList{"GET carts/c7", "PUT carts/c7/projects/p5", "DELETE carts/c7/projects/px",
                                    QStringLiteral("POST ") + kStatisticsPath}));
    const QList<CartItemFile *> files = cart->items().first()->files();
    QCOMPARE(files.at(0)->remoteFileId(), QStringLiteral("f-content"));
    QVERIFY(files.at(0)->itemUploaded());
    // Only the id found on both sides survives. The other two files lose their id and their
    // uploaded mark, so they count as still to be sent.
    for (int i = 1; i < 3; ++i) {
        QVERIFY(files.at(i)->remoteFileId().isEmpty());
        QVERIFY(!files.at(i)->itemUploaded());
    }
    // Checked before first(), which must not be called on an empty list. The project px is gone
    // from the online cart, leaving p5 in front.
    QVERIFY(!mShop->cart("c7").projects.isEmpty());
    QCOMPARE(mShop->cart("c7").projects.first().id, QStringLiteral("p5"));
}

void TestOrderCommit::filesFollowTheEntrysProject_data()
{
    // The entry's project: empty for one still to be made.
    QTest::addColumn<QString>("entryProject");
    // What the files recorded of an earlier run: their project, their id on it.
    QTest::addColumn<QString>("fileProject");
    QTest::addColumn<QString>("fileId");
    QTest::addColumn<bool>("addFails");
    QTest::addColumn<QString>("expected");
    // No project is known, so the commit creates p1. Adding it to the cart then fails, but the
    // entry and its files must keep p1 all the same.
    QTest::newRow("made, adding it failed") << ""
                                            << ""
                                            << "" << true << "p1";
    QTest::newRow("found, files of no project") << "p5"
                                                << ""
                                                << "" << false << "p5";
    QTest::newRow("found, files of an older project") << "p5"
                                                      << "p-old"
                                                      << "f-old" << false << "p5";
}

// The files go to the entry's project: a project made for the entry takes its files at once,
// also when adding it to the cart failed, and files recorded for another project are sent anew.
void TestOrderCommit::filesFollowTheEntrysProject()
{
    QFETCH(QString, entryProject);
    QFETCH(QString, fileProject);
    QFETCH(QString, fileId);
    QFETCH(bool, addFails);
    QFETCH(QString, expected);
    mShop->addCart({"c7", "https://shop.invalid/c7", false, {{"p5", false, {}}}});
    if (addFails)
        mShop->setFault(ShopOperation::AddToCart, ShopStandInServer::Fault::ServerError);
    ObservedCart *cart = makeCart({"E-1"}, "c7", {entryProject});
    for (CartItemFile *file : cart->items().first()->files()) {
        file->setRemoteProjectId(fileProject);
        file->setRemoteFileId(fileId);
        // A file counts as uploaded only if it also has an id, so each row starts from a state
        // that an earlier run could have left.
        file->setItemUploaded(!fileId.isEmpty());
    }
    PrestaHandler handler;
    connectHandler(handler);
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    QCOMPARE(cart->items().first()->remoteProjectId(), expected);
    for (CartItemFile *file : cart->items().first()->files()) {
        QCOMPARE(file->remoteProjectId(), expected);
        QVERIFY(file->remoteFileId().isEmpty());
        QVERIFY(!file->itemUploaded());
    }
}

void TestOrderCommit::failedAddEndsTheLoop()
{
    mShop->addCart({"c7", "https://shop.invalid/c7", false, {{"p1", false, {}}, {"px", false, {}}}});
    mShop->setFault(ShopOperation::CreateProject, ShopStandInServer::Fault::ServerError);
    // E-1 has an online project and goes through, then creating one for E-2 fails. E-3 is never
    // reached: it has neither a status text nor a request, and no statistics are sent. The foreign
    // project px is still removed after the loop has ended.
    makeCart({"E-1", "E-2", "E-3"}, "c7", {"p1"});
    PrestaHandler handler;
    connectHandler(handler);
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    QCOMPARE(routes(), (QStringList{"GET carts/c7", "PUT carts/c7/projects/p1", "POST projects",
                                    "DELETE carts/c7/projects/px"}));
    QCOMPARE(statusTexts(), (QStringList{"Prepare Uploadlist...", "Prepare Project 1 of 3...",
                                         "Prepare Project 2 of 3..."}));
    QCOMPARE(emissionsOf("commitOrderFinished").size(), 1);
    QCOMPARE(emissionsOf("commitOrderFinished").first().arguments, (QVariantList{false, true, kApiError}));
}

void TestOrderCommit::cartReplyOddShapes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("expectedRoutes");
    QTest::newRow("projects not a list")
        << QByteArray(R"({"data":{"id":"c7","url":"u","projects":{"id":"p1"}}})")
        << QStringList{"GET carts/c7", "POST projects", "PUT carts/c7/projects/p1"};
    QTest::newRow("elements not objects")
        << QByteArray(R"({"data":{"id":"c7","url":"u","projects":[1,"p1",null]}})")
        << QStringList{"GET carts/c7", "POST projects", "PUT carts/c7/projects/p1"};
    // One project with file ids 0 to 9999, with a comma before each element but the first. The
    // entry already belongs to p9, so no new project is expected.
    QByteArray many = R"({"data":{"id":"c7","url":"u","projects":[{"id":"p9","files":[)";
    for (int i = 0; i < 10000; ++i)
        many += (i ? ",{\"id\":\"" : "{\"id\":\"") + QByteArray::number(i) + "\"}";
    many += "]}]}}";
    QTest::newRow("10 000 files") << many << QStringList{"GET carts/c7", "PUT carts/c7/projects/p9"};
}

void TestOrderCommit::cartReplyOddShapes()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, expectedRoutes);
    mShop->addCart({"c7", "u", false, {}});
    mShop->setReplyBody(ShopOperation::GetCart, reply);
    makeCart({"E-1"}, "c7", {reply.contains("p9") ? "p9" : ""});
    PrestaHandler handler;
    connectHandler(handler);
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    QStringList found = routes();
    // The statistics request is taken out before comparing, so the rows list only the shop's
    // routes.
    found.removeAll(QStringLiteral("POST ") + kStatisticsPath);
    // Elements without an id name no online project: nothing is removed for them.
    QCOMPARE(found, expectedRoutes);
}

void TestOrderCommit::statisticsThatNeverAnswerStillFinish()
{
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    // Only the service address changes, so the shop still answers as usual and just the statistics
    // get stuck. Losing them must not turn a finished commit into a failed one.
    writeConfiguration(mShop->apiHost(), stalled.url(QString()).toString());
    makeCart({"E-1"}, QString());
    PrestaHandler handler;
    connectHandler(handler);
    QElapsedTimer clock;
    clock.start();
    handler.commitOrder();
    QVERIFY(waitFor("commitOrderFinished"));
    QCOMPARE(emissionsOf("commitOrderFinished").first().arguments, (QVariantList{true, false, QString()}));
    QCOMPARE(stalled.connectionCount(), 1);
    // The lower bound shows that the commit really waited for the stalled request and didn't
    // finish without it. The measured time includes the 100 ms pause in waitFor().
    QVERIFY(clock.elapsed() >= 1400);
}

void TestOrderCommit::handlerGoneDuringACommit()
{
    // The shop never answers: the run goes on until its requests time out.
    StalledTcpServer stalled;
    QVERIFY(stalled.start());
    writeConfiguration(QStringLiteral("127.0.0.1:%1").arg(stalled.serverPort()), mShop->baseUrl());
    makeCart({"E-1"}, QString());
    auto handler = std::make_unique<PrestaHandler>();
    connectHandler(*handler);
    handler->commitOrder();
    // Waits until the shop has been contacted, so that the handler is destroyed in the middle of a
    // run and not before it began.
    QTRY_COMPARE(stalled.connectionCount(), 1);
    // The destruction waits for the run, which uses the handler until it returns.
    handler.reset();
    // Lets anything still queued be delivered before the check that no result was signalled after
    // the handler was gone.
    QTest::qWait(200);
    QVERIFY(emissionsOf("commitOrderFinished").isEmpty());
}

// ---- the cart check

void TestOrderCommit::cartCheckIsSilentAndRemovesForeignProjects()
{
    mShop->addCart({"c7", "https://shop.invalid/c7", false, {{"p1", false, {}}, {"px", false, {}}}});
    // E-2 has no online project, and the check leaves it that way: it creates and adds nothing. It
    // only reads the cart and removes px, which no entry refers to.
    ObservedCart *cart = makeCart({"E-1", "E-2"}, "c7", {"p1"});
    PrestaHandler handler;
    connectHandler(handler);
    handler.checkCartItems();
    QVERIFY(waitFor("checkCartItemsFinished"));
    QCOMPARE(routes(), (QStringList{"GET carts/c7", "DELETE carts/c7/projects/px"}));
    QVERIFY(statusTexts().isEmpty());
    QCOMPARE(emissionsOf("checkCartItemsFinished").size(), 1);
    QCOMPARE(emissionsOf("checkCartItemsFinished").first().arguments, (QVariantList{true, true}));
    QCOMPARE(cart->items().size(), 2);
    QCOMPARE(savedCart(*cart).cartId, QStringLiteral("c7"));
}

void TestOrderCommit::cartCheckRemovesOrderedEntries()
{
    mShop->addCart({"c7",
                    "https://shop.invalid/c7",
                    true,
                    {{"p1", true, {}}, {"p2", false, {}}, {"p3", true, {}}, {"px", false, {}}}});
    ObservedCart *cart = makeCart({"E-1", "E-2", "E-3"}, "c7", {"p1", "p2", "p3"});
    int removals = 0;
    // The direct connection runs the lambda on the thread that emits the signal, which is what
    // observe() needs to see. A queued one would move it to the GUI thread and hide a removal made
    // elsewhere.
    connect(
        cart, &CartOrder::itemCountChanged, this,
        [&removals] {
            observe();
            ++removals;
        },
        Qt::DirectConnection);
    PrestaHandler handler;
    connectHandler(handler);
    handler.checkCartItems();
    QVERIFY(waitFor("checkCartItemsFinished"));
    // Some entry is ordered: nothing leaves the online cart.
    QCOMPARE(routes(), QStringList{"GET carts/c7"});
    // One signal for each removed entry: E-1 and E-3 are ordered online, while E-2 stays along
    // with its files.
    QCOMPARE(removals, 2);
    QCOMPARE(cart->items().size(), 1);
    QCOMPARE(cart->items().first()->itemId(), QStringLiteral("E-2"));
    QVERIFY(!QFileInfo::exists(cartFile("E-1_content.vmo")));
    QVERIFY(!QFileInfo::exists(cartFile("E-3.png")));
    QVERIFY(QFileInfo::exists(cartFile("E-2_content.vmo")));
    const SavedCart saved = savedCart(*cart);
    // The cart id is cleared together with the ordered entries, so the next commit creates a new
    // online cart for E-2. The item ids compared below also show that the file could be read.
    QCOMPARE(saved.cartId, QString());
    QCOMPARE(saved.itemIds, QStringList{"E-2"});
    QCOMPARE(emissionsOf("checkCartItemsFinished").first().arguments, (QVariantList{true, true}));
}

void TestOrderCommit::cartCheckFinishesWithoutShop()
{
    // Nothing listens on this port, so reading the cart fails. The check must still finish, and
    // the entry and the cart id have to stay, since an unreachable shop says nothing about what
    // was ordered.
    writeConfiguration(QStringLiteral("127.0.0.1:%1").arg(unusedLoopbackPort()), mShop->baseUrl());
    ObservedCart *cart = makeCart({"E-1"}, "c7", {"p1"});
    PrestaHandler handler;
    connectHandler(handler);
    handler.checkCartItems();
    QVERIFY(waitFor("checkCartItemsFinished"));
    QCOMPARE(emissionsOf("checkCartItemsFinished").first().arguments, (QVariantList{true, true}));
    // The failed fetch is told through the commit's signal only.
    QCOMPARE(emissionsOf("commitOrderFinished").size(), 1);
    QCOMPARE(emissionsOf("commitOrderFinished").first().arguments.at(0).toBool(), false);
    QCOMPARE(cart->items().size(), 1);
    QCOMPARE(savedCart(*cart).cartId, QStringLiteral("c7"));
}

// Supplies the program's entry point for this class. The moc file included after it is needed
// because a class with Q_OBJECT is defined in a .cpp file, and it has to come after that class.
VELMORA_TEST_MAIN(TestOrderCommit)
#include "tst_ordercommit.moc"
