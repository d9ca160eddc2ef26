// The whole order run through the order wizard dialog, offscreen with its web views, against the
// shop, storage and update stand-ins: from the issue page to the online cart in the browser, the
// same run with one upload refused by the storage and started again, and the shop in maintenance
// when the data transfer starts.
#include "CartFixture.h"
#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "OrderRunFixture.h"
#include "OrderStandInServer.h"
#include "PdfFixture.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/UploadPageFactory.h"
#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "gui/web/CartDialog.h"
#include "model/ProductManager.h"
#include "model/ProjectIssues.h"
#include "util/AnimationTiming.h"
#include "util/LocalisationUtilities.h"
#include "util/NewsPageLoader.h"
#include "util/Utilities.h"

#include <QDesktopServices>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// init() hands this id and the secret below both to the server and to the client's host settings,
// so the two sides have to keep using the same pair.
const QString kKeyId = QStringLiteral("3c4d5e6f-7081-4a92-b3c4-d5e6f7081a2b");
const QString kSecret = QStringLiteral("Wn5Tb2Xq8Lk4Hv7Rm1Cz9Pd3Gs6Fy0Jh");
// Registered with the server and stored as the user's token in init(); a change here reaches both
// sides.
const QString kToken = QStringLiteral("tok-orderrun-7711");

// Lists the files of the cart folder except the cart file itself. QDir sorts by name unless told
// otherwise, so two calls over an unchanged folder compare equal; an empty list means that at most
// .cart files are left.
QStringList orderFiles()
{
    QStringList files = QDir(cartDirectory()).entryList(QDir::Files);
    files.erase(
        std::remove_if(files.begin(), files.end(), [](const QString &f) { return f.endsWith(".cart"); }),
        files.end());
    return files;
}

} // namespace

// Records the addresses handed to the desktop's browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public:
    // Kept in the order of opening and cleared in init(), so a test counts only its own addresses.
    QList<QUrl> urls;
public slots:
    // Has to be a slot with this name, because QDesktopServices calls it through the string
    // "open".
    void open(const QUrl &url) { urls.append(url); }
};

// Qt Test runs init() and cleanup() around each test, so each one starts with its own server,
// cart, photo folder and dialog. Settings that hold for the whole process are made once in
// initTestCase().
class TestOrderRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void wholeRun();
    void refusedUploadIsResumed();
    void maintenanceLeavesTheCart();

private:
    // Builds the fixture, shows the dialog and runs it up to the cart view; the local MD5s of the
    // entry's files (content PDF, cover PDF, thumbnail) are kept.
    void runToTheCartView();
    // Expects the cart in memory, the folder and the cart file on disk to agree that nothing is
    // left.
    void checkEmptiedCart();

    std::unique_ptr<OrderStandInServer> mShop;
    std::unique_ptr<QTemporaryDir> mPhotos;
    // The dialog is built on this project's raw pointer, so the project may only go after the
    // dialog.
    OrderRunProject mFixture;
    std::unique_ptr<CartDialog> mDialog;
    std::unique_ptr<OrderRunSteps> mSteps;
    // Owned by the test: made in init(), lent to CartManager and deleted in cleanup().
    CartOrder *mCart = nullptr;
    // Sorted, because the storage may receive the files in another order than the cart lists them.
    QStringList mLocalMd5s;
    BrowserRecorder mBrowser;
};

void TestOrderRun::initTestCase()
{
    ProductManager::instance()->adoptProductsForTesting({makeRunBook().release()});
    // The language is fixed because the tests compare English dialog titles and read the "en" text
    // of the maintenance file.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    UserDefault::setUserLanguage(QStringLiteral("en"));
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
    setAnimationTimeFactorForTesting(0.01);
    CartDialog::registerDialogRunner();
    // While these handlers are set, openUrl() for the two schemes calls the recorder and starts no
    // browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &mBrowser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &mBrowser, "open");
}

void TestOrderRun::init()
{
    mShop = std::make_unique<OrderStandInServer>(kKeyId, kSecret);
    // The server has to run before its addresses are passed on below. A failed check in init()
    // makes Qt Test skip the test function.
    QVERIFY(mShop->start());
    // The shop API and the service host (maintenance file, hint page, order statistics).
    QVERIFY(useShopHosts(mShop->apiHost(), mShop->baseUrl(), kKeyId, kSecret, 5000));
    mShop->acceptToken(kToken);
    // active="0" lets the data transfer begin; maintenanceLeavesTheCart() later replaces this
    // answer under the same path.
    mShop->setResponse("/updates/maintenance-presta.xml", 200, "<maintenance active=\"0\" en=\"x\"/>");
    mShop->setResponse("/updates/newspage_upload/newspage_upload_en.html", 200, "<html>Hints</html>");
    mShop->setResponse("/updates/order.php", 200, "thanks");
    UserDefault::instance()->setPrestaToken(kToken);
    // Cleared before the new cart is saved, so no file of an earlier test shows up in
    // orderFiles().
    clearCartFolder();
    mCart = new CartOrder;
    QVERIFY(mCart->save());
    CartManager::instance()->setCartOrder(mCart);
    mPhotos = std::make_unique<QTemporaryDir>();
    mBrowser.urls.clear();
    mLocalMd5s.clear();
    NewsPageLoader::destroyInstanceForTesting();
}

void TestOrderRun::cleanup()
{
    // The order matters: the steps hold the dialog's pointer and the dialog the project's, so each
    // user goes before what it uses.
    mSteps.reset();
    mDialog.reset();
    // Objects given to deleteLater() would otherwise wait for an event loop; this deletes them
    // while the project, cart and server still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(settleQueueManager());
    mFixture.project.reset();
    // Detached before the delete, so the manager is not left with a dangling pointer.
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = nullptr;
    mShop.reset();
    mPhotos.reset();
}

void TestOrderRun::cleanupTestCase()
{
    NewsPageLoader::destroyInstanceForTesting();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    setUploadPageFactory({});
    setAnimationTimeFactorForTesting(1.0);
    ProductManager::instance()->resetForTesting();
}

// A failed check in here leaves only this helper, not the test that called it. Callers therefore
// ask currentTestFailed() before they go on.
void TestOrderRun::runToTheCartView()
{
    QVERIFY(mFixture.build(ProductManager::instance()->product("runbook"), mPhotos->path()));
    Project *project = mFixture.project.get();
    const ProjectIssues issues(project);
    // The empty text box is the single issue expected, and it is the warning that is confirmed on
    // the issue page below.
    QCOMPARE(issues.issues().size(), 1);
    QCOMPARE(issues.issues().first().code, int(ProjectIssues::EmptyTextBox));
    QVERIFY(!project->isSharedProjectSelectable());

    mDialog = std::make_unique<CartDialog>(project, CartDialog::OrderProject, nullptr);
    mSteps = std::make_unique<OrderRunSteps>(mDialog.get());
    mDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(mDialog.get()));
    QVERIFY(mSteps->waitFor<IssueNavigationPage>(5000));
    QVERIFY(mSteps->confirmWarningsAndAddToCart());
    QVERIFY(mSteps->waitForCheckCart());
    QVERIFY(mSteps->waitForCartView());

    QCOMPARE(mCart->items().size(), 1);
    CartItem *entry = mCart->items().first();
    QCOMPARE(entry->files().size(), 3);
    // The MD5s have to be taken now: after a completed order the files are gone from the cart
    // folder.
    for (CartItemFile *file : entry->files()) {
        QVERIFY2(QFileInfo(file->localPath()).isFile(), qPrintable(file->localPath()));
        mLocalMd5s << fileMd5(file->localPath());
        // Only the two PDFs go through qpdf. If the tool cannot be started, the test fails and the
        // check is not skipped.
        if (!file->isThumbnail()) {
            const ToolRun check =
                runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file->localPath()});
            QVERIFY2(check.started && check.exitCode == 0, check.output.constData());
        }
    }
    mLocalMd5s.sort();
}

void TestOrderRun::checkEmptiedCart()
{
    QVERIFY(mCart->items().isEmpty());
    QVERIFY2(orderFiles().isEmpty(), qPrintable(orderFiles().join(' ')));
    QDomDocument saved;
    QVERIFY(saved.setContent(readBytes(mCart->cartFilePath())));
    QVERIFY(saved.documentElement().firstChildElement(QStringLiteral("item")).isNull());
    // attribute() gives an empty string for a missing attribute too, so a removed and an emptied
    // cart id both pass.
    QCOMPARE(saved.documentElement().attribute(QStringLiteral("cartId")), QString());
}

void TestOrderRun::wholeRun()
{
    runToTheCartView();
    if (QTest::currentTestFailed())
        return;
    // No answer is queued, since the undisturbed run is expected to raise no message at all.
    DialogResponder responder;
    QVERIFY(mSteps->startDataTransfer());
    QVERIFY(mSteps->startUpload());
    QVERIFY(mSteps->waitForConfirmation());
    QVERIFY(mSteps->openOnlineCart());
    QCOMPARE(responder.records().size(), 0);

    // The browser got the shop's cart with the source mark.
    QCOMPARE(mBrowser.urls.size(), 1);
    const QUrl opened = mBrowser.urls.first();
    // The address is compared without its query, and the source mark is looked up in the query
    // separately.
    QCOMPARE(opened.adjusted(QUrl::RemoveQuery).toString(),
             mShop->baseUrl() + QStringLiteral("/shop/cart/c1"));
    QVERIFY2(opened.query().contains(QStringLiteral("utm_source=orvane")), qPrintable(opened.toString()));

    // One online cart with the one project, and its three files in the storage.
    QVERIFY(mShop->hasCart(QStringLiteral("c1")));
    QVERIFY(!mShop->hasCart(QStringLiteral("c2")));
    const OrderStandInServer::OnlineCart online = mShop->cart(QStringLiteral("c1"));
    QCOMPARE(online.projects.size(), 1);
    QStringList stored;
    for (const OrderStandInServer::StoredFile &file : mShop->storedFiles()) {
        QVERIFY(file.accepted);
        stored << QString::fromLatin1(file.md5);
    }
    stored.sort();
    // Equal sorted lists mean that each file arrived unchanged and exactly once; a repeated upload
    // would add a fourth MD5.
    QCOMPARE(stored, mLocalMd5s);
    // section() with 1, 1 takes the second field between slashes, so "x/p1/files" gives "p1". That
    // field has to be the id of the online project, which ties the file routes to it.
    for (const QString &route : mShop->routes()) {
        if (route.endsWith(QLatin1String("/files")) || route.endsWith(QLatin1String("/thumbnails")))
            QCOMPARE(route.section('/', 1, 1), online.projects.first().id);
    }

    checkEmptiedCart();
    // The dialog closes now.
    mDialog->close();
    QVERIFY(!mDialog->isVisible());
    QVERIFY(!mDialog->newProjectRequested());
}

void TestOrderRun::refusedUploadIsResumed()
{
    // The second PUT is refused with 500.
    mShop->failStorageRequest(2);
    runToTheCartView();
    if (QTest::currentTestFailed())
        return;
    DialogResponder responder;
    // One answer for one message; a further one would show in the counts checked at the end.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(mSteps->startDataTransfer());
    // Kept to prove later that the failure leaves the user on this very page object.
    auto *upload = mSteps->current<UploadNavigationPage>();
    QVERIFY(mSteps->startUpload());
    // The recorded message alone is not enough: the page must also have finished its work before
    // its state is checked.
    QVERIFY(QTest::qWaitFor([&] { return responder.records().size() == 1 && !upload->isBusy(); }, 60000));
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Upload failed!"));
    // The second start needs the button back and the first uploader stopped.
    QTRY_VERIFY_WITH_TIMEOUT(mSteps->startUploadButton()->isVisible() && !upload->uploader()->isRunning(),
                             10000);
    QCOMPARE(mSteps->current<UploadNavigationPage>(), upload);
    // The entries have to survive the failure, or there would be nothing to resume.
    QVERIFY(!mCart->items().isEmpty());

    QVERIFY(mSteps->startUpload());
    QVERIFY(mSteps->waitForConfirmation());
    QVERIFY(mSteps->openOnlineCart());
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.unexpectedCount(), 0);

    // One refused PUT, and one accepted PUT per file over both runs.
    QStringList accepted;
    int refused = 0;
    // With three files and the second PUT refused, four PUTs are expected in all: three accepted,
    // one refused. If the resumed run sent the first file again, its MD5 would appear twice and
    // the comparison would fail.
    for (const OrderStandInServer::StoredFile &file : mShop->storedFiles()) {
        if (file.accepted)
            accepted << QString::fromLatin1(file.md5);
        else
            ++refused;
    }
    accepted.sort();
    QCOMPARE(refused, 1);
    QCOMPARE(accepted, mLocalMd5s);
    // The resumed run has to continue in the same online cart and project, without creating a
    // second of either.
    QCOMPARE(mShop->cart(QStringLiteral("c1")).projects.size(), 1);
    QVERIFY(!mShop->hasCart(QStringLiteral("c2")));
    QCOMPARE(mBrowser.urls.size(), 1);
    checkEmptiedCart();
}

void TestOrderRun::maintenanceLeavesTheCart()
{
    runToTheCartView();
    if (QTest::currentTestFailed())
        return;
    // Switched on only after the cart view is reached, so the earlier steps ran with active="0".
    mShop->setResponse("/updates/maintenance-presta.xml", 200,
                       "<maintenance active=\"1\" en=\"Back at 18:00\"/>");
    // Taken as raw bytes, so any change to the content of the cart file is noticed, not just a
    // lost entry.
    const QByteArray savedBefore = readBytes(mCart->cartFilePath());
    const QStringList filesBefore = orderFiles();
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    auto *view = mSteps->current<CartViewNavigationPage>();
    RedShapedProgressButton *next = view->toolBar()->nextButton();
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return responder.records().size() == 1; }, 10000));
    // Lets the page handle events still pending after the message before its button is checked.
    QCoreApplication::processEvents();
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Server Maintenance"));
    QCOMPARE(responder.lastRecord().text, QStringLiteral("Back at 18:00"));
    // The button has to be usable again, so that the user can retry after the maintenance.
    QVERIFY(next->isEnabled());
    QVERIFY(!next->isInProgress());
    QCOMPARE(mSteps->current<CartViewNavigationPage>(), view);
    QCOMPARE(mCart->items().size(), 1);
    QCOMPARE(orderFiles(), filesBefore);
    QCOMPARE(readBytes(mCart->cartFilePath()), savedBefore);
    QVERIFY(mShop->storedFiles().isEmpty());
    QVERIFY(!mShop->hasCart(QStringLiteral("c1")));
    QVERIFY(mBrowser.urls.isEmpty());
}

VELMORA_TEST_MAIN(TestOrderRun)
#include "tst_orderrun.moc"
