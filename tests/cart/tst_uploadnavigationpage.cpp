// The upload page against the order stand-in: a whole run from the start button to the
// confirmation page (analytics events, commit status texts, transfer texts with a growing bar,
// the saved cart), a cart that is on the server already, the progress texts of every record, the
// failures with their boxes, leaving while busy, and the hint page the web view shows.
#include "CartFixture.h"
#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "OrderStandInServer.h"
#include "TestMain.h"

#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/OrderConfirmationNavigationPage.h"
#include "cart/PrestaHandler.h"
#include "cart/UploadPageFactory.h"
#include "cart/WizardNavigationToolBar.h"
#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/web/CustomWebEngineView.h"
#include "gui/web/TransferProgressWidget.h"
#include "gui/web/UploadNavigationPage.h"
#include "model/ProductManager.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/LocalisationUtilities.h"
#include "util/NewsPageLoader.h"

#include <QDomDocument>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// init() hands this id and secret both to the test server and to useShopHosts(), so the two sides
// share one key. The token works the same way: acceptToken() registers it on the server and
// UserDefault stores it for the client. Changing a value here keeps both sides equal; writing a
// literal at one of the places would not.
const QString kKeyId = QStringLiteral("2b3c4d5e-6f70-4a81-9b2c-3d4e5f607182");
const QString kSecret = QStringLiteral("Rt6Yp1Lm8Nb3Vc5Xz7Qw2Es4Dr9Tf0Gh");
const QString kToken = QStringLiteral("tok-page-7310");
// failures() compares these two texts with the box character by character, so they must stay
// exactly as the application shows them, spelling included.
const QString kApiError = QStringLiteral("An API error accoured. Please try again later");
const QString kFileError =
    QStringLiteral("An Error occoured while uploading your order. Please try again later.");

// What the body showed at one moment.
struct Shot
{
    // Tells which moment took the shot: "start" right after the click, otherwise "status",
    // "commit", "progress" or "finished" after the signal of that kind. The tests filter mShots by
    // this string.
    QString source;
    QString headline;
    QString progressText;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    bool barVisible = false;
    bool startVisible = false;
    // Filled from the signal only when source is "progress". The other shots carry a default
    // record, so check source before reading state or ratio.
    Uploader::Progress record;
};

struct Event
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

// The ways failures() breaks a run. TokenRefused, StorageRefuses and Aborted are set up on the
// server, FileDeleted on the disk, and EmptyCommitText calls the page's slots directly without any
// click.
enum class Failure
{
    TokenRefused,
    EmptyCommitText,
    StorageRefuses,
    FileDeleted,
    Aborted,
};

// The files of the cart file on disk with their uploaded flags.
QStringList savedUploadFlags(const QString &path)
{
    QDomDocument document;
    QStringList flags;
    // An unreadable file gives a marker entry instead of an empty list, so a comparison shows the
    // cause and cannot be mistaken for a cart that has no files.
    if (!document.setContent(readBytes(path)))
        return {QStringLiteral("<unreadable>")};
    // Walks the items and their files in document order and adds one "itemId:flag" entry per file.
    // A book E-1 with three uploaded files gives "E-1:1" three times. A missing flag leaves the
    // part after the colon empty, which also fails the comparison.
    for (QDomElement item = document.documentElement().firstChildElement("item"); !item.isNull();
         item = item.nextSiblingElement("item"))
        for (QDomElement file = item.firstChildElement("CartFiles").firstChildElement("CartFile");
             !file.isNull(); file = file.nextSiblingElement("CartFile"))
            flags << item.attribute("itemId") + ":" + file.attribute("itemUploaded");
    return flags;
}

} // namespace

// Lets Qt Test keep a Failure in a data column and fetch it again. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Failure)

class TestUploadNavigationPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each data row, not just each test function. Every
    // row therefore starts with its own server, an empty cart folder and empty records.
    void init();
    void cleanup();
    void cleanupTestCase();

    void wholeRunEndsOnTheConfirmationPage();
    void cartOnTheServerSkipsTheUploader();
    void progressTexts_data();
    void progressTexts();
    void abortedRecordsAreIgnored();
    void recordAfterTheEndIsIgnored();
    void failures_data();
    void failures();
    void leavingWhileBusyIsRefused();
    void hintPage_data();
    void hintPage();
    void factoryMakesTheUploadPage();

private:
    // A cart of a book (content, cover, thumbnail) and a calendar (content, thumbnail): five files.
    CartOrder *makeCart(const QString &cartId = QString(), const QStringList &projectIds = {});
    // Shows the page (mPage) as the second page of a stack.
    void showPage();
    void record(const QString &source, const Uploader::Progress &progress = {});
    HighlightButton *startButton() const;

    std::unique_ptr<OrderStandInServer> mShop;
    std::unique_ptr<NavigationWidget> mStack;
    // Points to a page inside mStack and is not deleted through this pointer. It has to be cleared
    // whenever the stack or the page goes away, as cleanup() and leavingWhileBusyIsRefused() do.
    UploadNavigationPage *mPage = nullptr;
    // Owned by the test. CartManager only gets the pointer, so cleanup() takes it out of the
    // manager before deleting the cart. It stays null in tests that never call makeCart().
    CartOrder *mCart = nullptr;
    QList<Shot> mShots;
    QList<Event> mEvents;
};

void TestUploadNavigationPage::initTestCase()
{
    // release() gives up the unique pointers, so from here on the products belong to the manager,
    // until cleanupTestCase() resets it.
    ProductManager::instance()->adoptProductsForTesting(
        {makeCartBook().release(), makeCartCalendar().release()});
    // The tests compare English texts literally. hintPage() switches the language for a moment and
    // has to set it back to "en" for the tests after it.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    // The local hint pages staged beside the program.
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    // Without permission the event checks would have nothing to count. The QVERIFY stops the run
    // here instead of letting each test fail later with an empty mEvents.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    // Page changes run at a hundredth of their normal time. The tests still wait for each
    // animation to end, so they don't depend on this factor; cleanupTestCase() puts it back to
    // 1.0.
    setAnimationTimeFactorForTesting(0.01);
}

void TestUploadNavigationPage::init()
{
    mShop = std::make_unique<OrderStandInServer>(kKeyId, kSecret);
    QVERIFY(mShop->start());
    // The server has to be running before this call, because its host and base address are passed
    // on as the shop the client talks to.
    QVERIFY(useShopHosts(mShop->apiHost(), mShop->baseUrl(), kKeyId, kSecret, 1500));
    mShop->acceptToken(kToken);
    mShop->setResponse("/updates/order.php", 200, "thanks");
    UserDefault::instance()->setPrestaToken(kToken);
    // Cart files live in one folder for all tests, so files left by the row before would otherwise
    // mix with the ones makeCart() writes.
    clearCartFolder();
    mShots.clear();
    mEvents.clear();
    // The sink captures this and fills mEvents. It is global, so cleanup() replaces it with an
    // empty function; otherwise it would outlive the test object's data.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents.append({category, action, label, value});
        });
    // The loader is a single shared instance that remembers whether the upload news page is
    // available. Removing it makes each row start without the answer of an earlier one.
    NewsPageLoader::destroyInstanceForTesting();
}

void TestUploadNavigationPage::cleanup()
{
    // The order matters. The stack goes first and takes the page with it, then the manager lets go
    // of the cart, then the cart is deleted, and the server stops last. Deleting the cart earlier
    // would leave the manager, and a page still alive, with a dangling pointer.
    mStack.reset();
    mPage = nullptr;
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = nullptr;
    GoogleAnalyticsManager::setEventSinkForTesting({});
    mShop.reset();
}

void TestUploadNavigationPage::cleanupTestCase()
{
    NewsPageLoader::destroyInstanceForTesting();
    setUploadPageFactory({});
    setAnimationTimeFactorForTesting(1.0);
    ProductManager::instance()->resetForTesting();
}

// Writes the cart file and its payload files to disk and then lets CartOrder pick them up. With
// the default arguments the cart and project ids are empty, as for a cart never sent to the shop;
// cartOnTheServerSkipsTheUploader() passes "c1", "p1" and "p2" instead.
CartOrder *TestUploadNavigationPage::makeCart(const QString &cartId, const QStringList &projectIds)
{
    QDomDocument document;
    QDomElement root = document.createElement("CartOrder");
    root.setAttribute("fileId", "CART-1");
    root.setAttribute("cartId", cartId);
    document.appendChild(root);
    const QStringList ids{"E-1", "E-2"};
    const QStringList products{"cartbook", "cartcalendar"};
    for (int i = 0; i < 2; ++i) {
        // Every file gets its own size, so mixed-up files would differ: contents of 3000 and 3001
        // bytes, a cover of 2000, thumbnails of 1000 and 1001. That makes five files and 10002
        // bytes together.
        writeBytes(cartFile(ids[i] + "_content.vmo"), QByteArray(3000 + i, 'c'));
        if (i == 0)
            writeBytes(cartFile(ids[i] + "_cover.vmo"), QByteArray(2000, 'v'));
        writeBytes(cartFile(ids[i] + ".png"), QByteArray(1000 + i, 'p'));
        QDomElement item = document.createElement("item");
        item.setAttribute("itemId", ids[i]);
        item.setAttribute("product", products[i]);
        item.setAttribute("quantity", 2);
        item.setAttribute("pageCount", i == 0 ? 20 : 14);
        // value() returns an empty string when the list is shorter than the index. That is what
        // makes the default empty list work here, where operator[] would run out of range.
        item.setAttribute("remoteProjectId", projectIds.value(i));
        root.appendChild(item);
    }
    writeBytes(cartFile("CART-1.cart"), document.toByteArray());
    // Constructed only after all files are written. It is given no path, yet callers expect its
    // two items to be there at once, so moving this line up would produce an incomplete cart.
    mCart = new CartOrder;
    // The page's constructor is given no cart, so the cart has to be registered here, before the
    // start button is clicked.
    CartManager::instance()->setCartOrder(mCart);
    return mCart;
}

void TestUploadNavigationPage::record(const QString &source, const Uploader::Progress &progress)
{
    // Reads the widgets as they are at this moment, not what a signal said. It therefore only
    // tells something about the page when it runs after the page has handled the same signal.
    TransferProgressWidget *body = mPage->progressWidget();
    mShots.append({source, body->headlineLabel()->text(), body->progressLabel()->text(),
                   body->progressBar()->minimum(), body->progressBar()->maximum(),
                   body->progressBar()->value(), body->progressBar()->isVisible(),
                   body->startButton()->isVisible(), progress});
}

void TestUploadNavigationPage::showPage()
{
    mStack = std::make_unique<NavigationWidget>();
    mStack->resize(800, 700);
    mStack->show();
    // A plain page below the one under test. It gives the back button somewhere to go, and
    // leavingWhileBusyIsRefused() counts on exactly these two pages.
    mStack->push(new WizardNavigationPage(mStack.get()), false);
    QTRY_VERIFY_WITH_TIMEOUT(!mStack->animationIsRunning(), 5000);
    // The page at the top of the stack is passed as the opener, so the first push must have
    // settled before this line.
    mPage = new UploadNavigationPage(mStack.get(), mStack->currentPage());
    mStack->push(mPage, false);
    QTRY_VERIFY_WITH_TIMEOUT(mStack->currentPage() == mPage && !mStack->animationIsRunning(), 5000);
    // Recorded after the page's own slots, which were connected first.
    connect(mPage->shopClient(), &PrestaHandler::commitOrderStatusChanged, this,
            [this] { record("status"); });
    connect(mPage->shopClient(), &PrestaHandler::commitOrderFinished, this, [this] { record("commit"); });
    connect(mPage->uploader(), &Uploader::progressChanged, this,
            [this](const Uploader::Progress &progress) { record("progress", progress); });
    connect(mPage->uploader(), &Uploader::finished, this, [this] { record("finished"); });
}

HighlightButton *TestUploadNavigationPage::startButton() const
{
    // Found by its object name, so renaming the button in the page makes this return null. The
    // child search also proves that the button really sits inside the page.
    return mPage->findChild<HighlightButton *>("uploadPageStartButton");
}

void TestUploadNavigationPage::wholeRunEndsOnTheConfirmationPage()
{
    CartOrder *cart = makeCart();
    QCOMPARE(cart->items().size(), 2);
    // Each answer with upload information comes late, so the poll sees the run between files.
    mShop->setUploadInfoDelay(600);
    showPage();
    QCOMPARE(mPage->title(), QStringLiteral("Upload"));
    QVERIFY(!mPage->toolBar()->nextButton()->isVisible());
    QVERIFY(startButton()->isVisible());
    QCOMPARE(startButton()->text(), QStringLiteral("Start upload"));
    QVERIFY(!mPage->progressWidget()->progressBar()->isVisible());

    QTest::mouseClick(startButton(), Qt::LeftButton);
    // The click has been handled when mouseClick() returns, so this shot holds the state the page
    // switches to at once, ahead of the texts the commit sends later.
    record("start");
    QCOMPARE(mEvents.size(), 1);
    QCOMPARE(mEvents[0].category, AnalyticsCategory::Cart);
    QCOMPARE(mEvents[0].action, QStringLiteral("Submit"));
    QCOMPARE(mEvents[0].label, QString());
    QCOMPARE(mEvents[0].value, -1);
    const Shot start = mShots.last();
    QCOMPARE(start.headline, QStringLiteral("Prepare upload..."));
    QVERIFY(start.barVisible && !start.startVisible);
    // Minimum and maximum both 0 is how QProgressBar shows a busy bar without a percentage. No
    // ratio is known yet while the order is being prepared.
    QCOMPARE(start.minimum, 0);
    QCOMPARE(start.maximum, 0);
    QVERIFY(mPage->isBusy());

    // The wait is generous because the delays add up: five files with 600 ms each are already 3 s
    // when they go one after another, before any commit request or transfer.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<OrderConfirmationNavigationPage *>(mStack->currentPage()), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!mStack->animationIsRunning(), 5000);
    auto *confirmation = qobject_cast<OrderConfirmationNavigationPage *>(mStack->currentPage());
    QCOMPARE(confirmation->mode(), 0);
    QCOMPARE(confirmation->openerPage(), mPage);

    QStringList statusTexts;
    QList<int> ratios;
    for (const Shot &shot : std::as_const(mShots)) {
        // Takes the headline the page displayed, not the signal's argument, so this checks that
        // the text really reached the label, and in the right order.
        if (shot.source == "status")
            statusTexts << shot.headline;
        // A negative ratio means that none is known. Such records have a headline without a
        // percentage and a busy bar, which progressTexts() covers, so they would break the checks
        // below.
        if (shot.source != "progress" || shot.record.state != Uploader::Transferring ||
            shot.record.progress < 0.0)
            continue;
        QVERIFY2(shot.headline.startsWith("Your Project Data is being transfered: "),
                 qPrintable(shot.headline));
        // The cast cuts off the decimals and does not round: a ratio of 0.4267 gives 42 and one of
        // 0.999 gives 99. The bar's value below has to follow the same rule, or headline and bar
        // would disagree.
        QCOMPARE(shot.headline, QStringLiteral("Your Project Data is being transfered: %1 % (%2)")
                                    .arg(int(shot.record.progress * 100))
                                    .arg(shot.record.speedText));
        QCOMPARE(shot.maximum, 100);
        QCOMPARE(shot.value, int(shot.record.progress * 100));
        // The bytes sent are derived from the ratio and rounded down. With a total of 10002 bytes
        // and a ratio of 0.25 the label would start from 2500 bytes.
        QCOMPARE(shot.progressText,
                 LocalisationUtilities::formatTransferProgress(
                     quint64(std::floor(double(shot.record.totalBytes) * shot.record.progress)),
                     shot.record.totalBytes, quint64(shot.record.bytesPerSecond)));
        ratios << shot.value;
    }
    QCOMPARE(statusTexts, (QStringList{"Prepare Uploadlist...", "Prepare Project 1 of 2...",
                                       "Prepare Project 2 of 2..."}));
    // The bar grows.
    QVERIFY2(ratios.size() >= 2, qPrintable(QString::number(ratios.size())));
    // Equal neighbours are allowed, since two samples may fall into the same percent, but a step
    // back is not. The last check then asks for real growth: 20, 20, 60 passes, while 20, 20
    // fails.
    for (int i = 1; i < ratios.size(); ++i)
        QVERIFY(ratios[i] >= ratios[i - 1]);
    QVERIFY(ratios.last() > ratios.first());

    // The upload page is still alive below the confirmation page and keeps its last headline, so
    // it can be read after the page change.
    QCOMPARE(mPage->progressWidget()->headlineLabel()->text(), QStringLiteral("Finalize upload..."));
    QCOMPARE(mEvents.size(), 2);
    QCOMPARE(mEvents[1].category, AnalyticsCategory::Cart);
    QCOMPARE(mEvents[1].action, QStringLiteral("UploadFinished"));
    QCOMPARE(mEvents[1].value, -1);
    // Every file reached the storage, and the saved cart says so.
    QCOMPARE(mShop->storedFiles().size(), 5);
    for (const OrderStandInServer::StoredFile &file : mShop->storedFiles())
        QVERIFY(file.accepted);
    // Reads the flags back from the file on disk, so a flag set only in memory would not pass. The
    // order is that of the items: three files of the book, then two of the calendar.
    QCOMPARE(savedUploadFlags(cart->cartFilePath()),
             (QStringList{"E-1:1", "E-1:1", "E-1:1", "E-2:1", "E-2:1"}));
    QVERIFY(!mPage->isBusy());
}

void TestUploadNavigationPage::cartOnTheServerSkipsTheUploader()
{
    CartOrder *cart = makeCart(QStringLiteral("c1"), {"p1", "p2"});
    OrderStandInServer::OnlineCart online{"c1", mShop->baseUrl() + "/shop/cart/c1", false, {}};
    // Counts on across both items, so the ids are unique in the whole cart: f1 to f3 for the book,
    // f4 and f5 for the calendar. The comparison with 5 proves that no file was left out.
    int n = 0;
    for (CartItem *item : cart->items()) {
        OrderStandInServer::OnlineProject project{item->remoteProjectId(), false, {}};
        for (CartItemFile *file : item->files()) {
            const QString id = QStringLiteral("f%1").arg(++n);
            // The local file and the server's project get the same id, and the file is marked as
            // uploaded. Both sides must agree, or the commit could find something left to send and
            // start the uploader.
            file->setRemoteFileId(id);
            file->setItemUploaded(true);
            project.fileIds << id;
        }
        online.projects << project;
    }
    QCOMPARE(n, 5);
    mShop->addCart(online);
    showPage();
    QTest::mouseClick(startButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<OrderConfirmationNavigationPage *>(mStack->currentPage()), 20000);
    QCOMPARE(mPage->progressWidget()->headlineLabel()->text(), QStringLiteral("Finalize upload..."));
    QCOMPARE(mEvents.size(), 2);
    QCOMPARE(mEvents[1].action, QStringLiteral("UploadFinished"));
    // The uploader never ran: no progress, no upload information, nothing stored.
    for (const Shot &shot : std::as_const(mShots))
        QVERIFY2(shot.source != "progress" && shot.source != "finished", qPrintable(shot.source));
    QVERIFY(mShop->storedFiles().isEmpty());
    // An empty storage alone would not show a request that was made and then dropped. Checking
    // each route rules out that upload information was asked for at all.
    for (const QString &route : mShop->routes())
        QVERIFY2(!route.contains("/files") && !route.contains("/thumbnails"), qPrintable(route));
}

void TestUploadNavigationPage::progressTexts_data()
{
    // A plain number instead of the enumerator, so that the row with 99 can pass a state the page
    // does not know through the same column.
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<quint64>("totalBytes");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<bool>("busy");
    // Only compared when busy is false. The rows with a busy bar carry 0 here as a filler.
    QTest::addColumn<int>("value");
    QTest::addColumn<quint64>("sentBytes");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The ratio 0.4267 is cut to 42 %, while the byte count uses the full ratio: 3000000 * 0.4267
    // = 1280100, not 42 % of the total, which would be 1260000.
    QTest::newRow("transferring 42 %")
        << 5 << 0.4267 << "1.43 MB/s" << quint64(3000000) << qint64(1500000)
        << "Your Project Data is being transfered: 42 % (1.43 MB/s)" << false << 42 << quint64(1280100);
    QTest::newRow("transferring, all sent")
        << 5 << 1.0 << "300.00 kB/s" << quint64(1000) << qint64(0)
        << "Your Project Data is being transfered: 100 % (300.00 kB/s)" << false << 100 << quint64(1000);
    // A ratio of 0 is a valid one and gives a real bar at 0 %, unlike -1. The empty speed text
    // leaves the brackets standing empty.
    QTest::newRow("transferring, nothing yet")
        << 5 << 0.0 << "" << quint64(1000) << qint64(0) << "Your Project Data is being transfered: 0 % ()"
        << false << 0 << quint64(0);
    QTest::newRow("transferring without a ratio")
        << 5 << -1.0 << "" << quint64(0) << qint64(0) << "Your Project Data is being transfered." << true << 0
        << quint64(0);
    // In this row and the ones down to "verifying" the state only chooses the headline. The ratio
    // of -1 alone makes the bar busy, even for the end states.
    QTest::newRow("failed") << 0 << -1.0 << "" << quint64(0) << qint64(0) << "Upload failed!" << true << 0
                            << quint64(0);
    QTest::newRow("completed") << 1 << -1.0 << "" << quint64(0) << qint64(0)
                               << "Upload completed successfully." << true << 0 << quint64(0);
    QTest::newRow("not started") << 2 << -1.0 << "" << quint64(0) << qint64(0) << "Upload not started."
                                 << true << 0 << quint64(0);
    QTest::newRow("preparing") << 3 << -1.0 << "" << quint64(0) << qint64(0) << "Prepare upload..." << true
                               << 0 << quint64(0);
    QTest::newRow("finalizing") << 4 << -1.0 << "" << quint64(0) << qint64(0) << "Finalize upload..." << true
                                << 0 << quint64(0);
    QTest::newRow("verifying") << 6 << -1.0 << "" << quint64(0) << qint64(0) << "Verifying..." << true << 0
                               << quint64(0);
    // An unknown state empties the headline but does not stop the bar: the ratio 0.5 still sets it
    // to 50.
    QTest::newRow("unknown state") << 99 << 0.5 << "" << quint64(0) << qint64(0) << "" << false << 50
                                   << quint64(0);
    // Bad ratios: a busy bar, the byte count clamped, no division by a total of 0.
    QTest::newRow("NaN") << 5 << nan << "" << quint64(0) << qint64(0)
                         << "Your Project Data is being transfered." << true << 0 << quint64(0);
    QTest::newRow("-5") << 5 << -5.0 << "" << quint64(0) << qint64(0)
                        << "Your Project Data is being transfered." << true << 0 << quint64(0);
    QTest::newRow("7.3 of nothing") << 5 << 7.3 << "" << quint64(0) << qint64(0)
                                    << "Your Project Data is being transfered." << true << 0 << quint64(0);
    // A ratio above 1 counts as unknown for the headline and the bar, but the byte count is still
    // worked out: 7.3 * 1000 = 7300 is clamped to the total of 1000. The negative rate has to
    // appear as 0.
    QTest::newRow("7.3 of 1000") << 5 << 7.3 << "" << quint64(1000) << qint64(-20)
                                 << "Your Project Data is being transfered." << true << 0 << quint64(1000);
}

void TestUploadNavigationPage::progressTexts()
{
    QFETCH(int, state);
    QFETCH(double, progress);
    QFETCH(QString, speed);
    QFETCH(quint64, totalBytes);
    QFETCH(qint64, rate);
    QFETCH(QString, headline);
    QFETCH(bool, busy);
    QFETCH(int, value);
    QFETCH(quint64, sentBytes);
    showPage();
    Uploader::Progress record;
    record.state = state;
    record.progress = progress;
    record.speedText = speed;
    record.totalBytes = totalBytes;
    record.bytesPerSecond = rate;
    // Calls the slot by name, so no server or running uploader is needed. invokeMethod() returns
    // false when the name or the argument type doesn't match, so a renamed slot fails here and
    // does not pass unnoticed.
    QVERIFY(QMetaObject::invokeMethod(mPage, "onUploadProgressChanged", Q_ARG(Uploader::Progress, record)));
    TransferProgressWidget *body = mPage->progressWidget();
    QCOMPARE(body->headlineLabel()->text(), headline);
    QVERIFY(body->progressBar()->isVisible());
    QVERIFY(!startButton()->isVisible());
    if (busy) {
        QCOMPARE(body->progressBar()->minimum(), 0);
        QCOMPARE(body->progressBar()->maximum(), 0);
    } else {
        QCOMPARE(body->progressBar()->maximum(), 100);
        QCOMPARE(body->progressBar()->value(), value);
    }
    // The rate is raised to 0 before the cast. Cast directly, -20 would wrap to an enormous
    // unsigned number and the expected text would be nonsense.
    QCOMPARE(body->progressLabel()->text(), LocalisationUtilities::formatTransferProgress(
                                                sentBytes, totalBytes, quint64(qMax<qint64>(0, rate))));
}

void TestUploadNavigationPage::abortedRecordsAreIgnored()
{
    showPage();
    Uploader::Progress record;
    record.state = Uploader::Transferring;
    // Ratio and total are valid on purpose. Without the aborted flag this record would show the
    // bar at 30, so an unchanged body can only come from the flag.
    record.progress = 0.3;
    record.totalBytes = 1000;
    record.aborted = true;
    QVERIFY(QMetaObject::invokeMethod(mPage, "onUploadProgressChanged", Q_ARG(Uploader::Progress, record)));
    TransferProgressWidget *body = mPage->progressWidget();
    QCOMPARE(body->headlineLabel()->text(), QStringLiteral("Transfer Project Data to Online Cart"));
    QVERIFY(body->progressLabel()->text().isEmpty());
    QVERIFY(!body->progressBar()->isVisible());
    QVERIFY(startButton()->isVisible());
}

void TestUploadNavigationPage::recordAfterTheEndIsIgnored()
{
    showPage();
    DialogResponder responder;
    // The answer has to be queued before the slot is called, because the failure box opens inside
    // that call and waits for its button.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(QMetaObject::invokeMethod(mPage, "onUploadFinished", Q_ARG(bool, false)));
    QCOMPARE(responder.records().size(), 1);
    // The poll's last sample of the run comes after its end.
    Uploader::Progress record;
    record.state = Uploader::Completed;
    QVERIFY(QMetaObject::invokeMethod(mPage, "onUploadProgressChanged", Q_ARG(Uploader::Progress, record)));
    QVERIFY(startButton()->isVisible());
    QVERIFY(!mPage->progressWidget()->progressBar()->isVisible());
    QCOMPARE(mPage->progressWidget()->headlineLabel()->text(),
             QStringLiteral("Transfer Project Data to Online Cart"));
}

void TestUploadNavigationPage::failures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("text"); // the box's text; empty: no box

    QTest::newRow("commit fails with a text") << Failure::TokenRefused << kApiError;
    QTest::newRow("commit fails without a text") << Failure::EmptyCommitText << QString();
    QTest::newRow("a file is refused") << Failure::StorageRefuses << kFileError;
    QTest::newRow("an order file was deleted") << Failure::FileDeleted << kFileError;
    QTest::newRow("the run was aborted") << Failure::Aborted << QString();
}

void TestUploadNavigationPage::failures()
{
    QFETCH(Failure, failure);
    QFETCH(QString, text);
    makeCart();
    showPage();
    DialogResponder responder;
    // An answer is queued only for the rows that expect a box. In the others a box would be
    // counted as unexpected, which is checked further down.
    if (!text.isEmpty())
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    switch (failure) {
    case Failure::TokenRefused:
        mShop->setRefuseEveryToken(true);
        break;
    case Failure::StorageRefuses:
        mShop->setStorageStatus(500);
        break;
    case Failure::FileDeleted:
        // Removed after the cart has been loaded, so the order still lists the file and the run
        // only meets the gap when it needs the content.
        QVERIFY(QFile::remove(cartFile("E-2_content.vmo")));
        break;
    case Failure::Aborted:
        // Each file waits for its upload information, which leaves time to abort the run.
        mShop->setUploadInfoDelay(1000);
        break;
    case Failure::EmptyCommitText:
        break;
    }
    if (failure == Failure::EmptyCommitText) {
        // The status text first brings the page into its running look with the start button
        // hidden. Only then does the failed commit have something to reset.
        QVERIFY(QMetaObject::invokeMethod(mPage, "onCommitOrderStatusChanged",
                                          Q_ARG(QString, "Prepare Uploadlist...")));
        QVERIFY(!startButton()->isVisible());
        QVERIFY(QMetaObject::invokeMethod(mPage, "onCommitOrderFinished", Q_ARG(bool, false),
                                          Q_ARG(bool, true), Q_ARG(QString, QString())));
    } else {
        QTest::mouseClick(startButton(), Qt::LeftButton);
        QVERIFY(!startButton()->isVisible());
    }
    if (failure == Failure::Aborted) {
        // Abort once the run is under way.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(mShots.cbegin(), mShots.cend(),
                                             [](const Shot &shot) {
                                                 return shot.source == "progress" &&
                                                        shot.record.state == Uploader::Transferring;
                                             }),
                                 20000);
        mPage->uploader()->waitForAbort();
    }
    QTRY_VERIFY_WITH_TIMEOUT(startButton()->isVisible() && !mPage->isBusy(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!mPage->uploader()->isRunning(), 5000);
    // Handles events that are still queued, so a late box or a late progress record would show up
    // in the checks below.
    QTest::qWait(50);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty()) {
        QCOMPARE(responder.lastRecord().title, QStringLiteral("Upload failed!"));
        QCOMPARE(responder.lastRecord().text, text);
    }
    // The body is reset and the page stays.
    TransferProgressWidget *body = mPage->progressWidget();
    QCOMPARE(body->headlineLabel()->text(), QStringLiteral("Transfer Project Data to Online Cart"));
    QVERIFY(body->progressLabel()->text().isEmpty());
    QVERIFY(!body->progressBar()->isVisible());
    QCOMPARE(mStack->currentPage(), mPage);
    QVERIFY(!qobject_cast<OrderConfirmationNavigationPage *>(mStack->currentPage()));
    // The one event is the "Submit" of the click. The row without a click has none, and
    // "UploadFinished" must not be sent for a failed run.
    QCOMPARE(mEvents.size(), failure == Failure::EmptyCommitText ? 0 : 1);
    // Going back works again, without a box.
    QVERIFY(mPage->canPop());
    QVERIFY(mPage->canClose());
    QCOMPARE(responder.records().size(), text.isEmpty() ? 0 : 1);
}

void TestUploadNavigationPage::leavingWhileBusyIsRefused()
{
    makeCart();
    // The new online cart is never answered: the commit runs until the transfer time-out.
    mShop->holdResponses("/shopapi/orvane/carts", 10);
    showPage();
    DialogResponder responder;
    // One answer for each box that can appear: the refused back button, the refused close and the
    // failed commit.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QTest::mouseClick(startButton(), Qt::LeftButton);
    QVERIFY(mPage->isBusy());

    QTest::mouseClick(mStack->titleBar()->backButton(), Qt::LeftButton);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Warning"));
    QCOMPARE(responder.lastRecord().text, QStringLiteral("Upload is in progress. You can not go back."));
    // A page change would need the event loop to get going, so a moment passes before the stack is
    // checked.
    QTest::qWait(30);
    QCOMPARE(mStack->currentPage(), mPage);
    QCOMPARE(mStack->count(), 2);
    // Closing the dialog is refused the same way.
    if (mPage->isBusy()) {
        QVERIFY(!mPage->canClose());
        QCOMPARE(responder.records().size(), 2);
        QCOMPARE(responder.lastRecord().title, QStringLiteral("Warning"));
    }

    // The commit fails with the toolkit's text; afterwards going back works.
    QTRY_VERIFY_WITH_TIMEOUT(!mPage->isBusy() && startButton()->isVisible(), 20000);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Upload failed!"));
    QVERIFY(!responder.lastRecord().text.isEmpty());
    QCOMPARE(responder.unexpectedCount(), 0);
    // Two or three boxes have been shown by now, depending on whether the page was still busy at
    // the close check. Only the difference counts: going back now must not add one.
    const int boxes = int(responder.records().size());
    QTest::mouseClick(mStack->titleBar()->backButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(mStack->count() == 1 && !mStack->animationIsRunning(), 5000);
    QCOMPARE(responder.records().size(), boxes);
    // The pop took the page off the stack, so the pointer must not be used any more.
    mPage = nullptr;
}

void TestUploadNavigationPage::hintPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("newsBody"); // empty: the news page has no content
    QTest::addColumn<QString>("expected");    // "news", or the local page's file name

    QTest::newRow("upload news available") << "en" << QByteArray("<html><body>Hints</body></html>") << "news";
    QTest::newRow("upload news empty") << "en" << QByteArray() << "index_en.html";
    QTest::newRow("local French page") << "fr" << QByteArray() << "index_fr.html";
    // There is no Italian page, so the view falls back to the German one and not to the English
    // one.
    QTest::newRow("no page for the language") << "it" << QByteArray() << "index_de.html";
}

void TestUploadNavigationPage::hintPage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, newsBody);
    QFETCH(QString, expected);
    LocalisationUtilities::setCurrentLanguageCodeForTesting(language);
    const QString newsPath = QUrl(uploadNewsPageUrl()).path();
    mShop->setResponse(newsPath, 200, newsBody);
    // The spy is created before the load starts, so the signal cannot be missed. The widget
    // further down is built only after the loader has its answer, since the choice of page depends
    // on it.
    QSignalSpy ready(NewsPageLoader::instance(), &NewsPageLoader::uploadReady);
    NewsPageLoader::instance()->loadUploadNewsPage();
    QVERIFY(ready.wait(10000));
    QCOMPARE(NewsPageLoader::instance()->isUploadPageAvailable(), !newsBody.isEmpty());

    QWidget window;
    auto *body = new TransferProgressWidget({{0, QStringLiteral("Go")}}, &window);
    window.resize(700, 600);
    window.show();
    // Set back right after the widget is built and before the comparisons. A failing comparison
    // leaves the function, and the following tests would then run in the wrong language.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    QCOMPARE(body->startButton()->text(), QStringLiteral("Go"));
    QCOMPARE(body->webView()->height(), TransferProgressWidget::kWebViewHeight);
    if (expected == "news") {
        QTRY_COMPARE_WITH_TIMEOUT(body->webView()->url(), QUrl(mShop->baseUrl() + newsPath), 10000);
        // The view asked the stand-in for the page as well.
        QTRY_COMPARE_WITH_TIMEOUT(mShop->requestsFor(newsPath).size(), 2, 10000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(body->webView()->url().isLocalFile(), 10000);
        QCOMPARE(body->webView()->url().fileName(), expected);
        QCOMPARE(QFileInfo(body->webView()->url().toLocalFile()).dir().dirName(), QStringLiteral("home"));
        // The one request is the loader's. A second one would mean that the view tried the empty
        // news page before it turned to the local file.
        QCOMPARE(mShop->requestsFor(newsPath).size(), 1);
    }
}

void TestUploadNavigationPage::factoryMakesTheUploadPage()
{
    setUploadPageFactory({});
    // With no factory set the call has to return null and not crash. The factory is emptied first,
    // because an earlier registration would otherwise still be in place.
    QVERIFY(!createUploadPage(nullptr, nullptr));
    UploadNavigationPage::registerPageFactory();
    NavigationWidget stack;
    // Declared after the stack, so the page is destroyed first, while the stack it was created
    // with still exists.
    std::unique_ptr<WizardNavigationPage> page(createUploadPage(&stack, nullptr));
    QVERIFY(qobject_cast<UploadNavigationPage *>(page.get()));
    QCOMPARE(page->navigationWidget(), &stack);
}

VELMORA_TEST_MAIN(TestUploadNavigationPage)
#include "tst_uploadnavigationpage.moc"
