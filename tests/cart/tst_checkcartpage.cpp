// The check-cart page in a navigation stack offscreen, against the order stand-in: the turning
// indicator without buttons, the cart check once per appearance, the way to the cart view (with the
// validation for a cart that keeps entries, without it for an empty one) and the error boxes of a
// failed check or validation, after which the hosting dialog closes.
#include "CartFixture.h"
#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "OrderStandInServer.h"
#include "TestMain.h"

#include "cart/CartItem.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/CartViewNavigationPage.h"
#include "cart/CheckCartNavigationPage.h"
#include "cart/PrestaHandler.h"
#include "cart/WizardNavigationToolBar.h"
#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/ProgressIndicator.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "model/ProductManager.h"
#include "util/AnimationTiming.h"
#include "util/LocalisationUtilities.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

const QString kKeyId = QStringLiteral("5d1e2f30-4a5b-4c6d-8e7f-9a0b1c2d3e4f");
const QString kSecret = QStringLiteral("Hq3Wd7Kp2Zm9Xv4Bn6Ct8Ry1Fs5Gj0Lu");
const QString kToken = QStringLiteral("tok-check-2291");
// Compared letter by letter with the text of the error box, so it has to follow the wording the
// page uses.
const QString kConnectionText =
    QStringLiteral("Could not connect to Online Cart. Please check your internet conenction.");

} // namespace

class TestCheckCartPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pageShowsOnlyTheIndicator();
    void emptyCartGoesStraightToTheCartView_data();
    void emptyCartGoesStraightToTheCartView();
    void entriesGoThroughTheValidation();
    void cartViewFollowsTheValidationOneTurnLater();
    void checkRunsOncePerAppearance();
    void failures_data();
    void failures();

private:
    // An entry of the cart book whose shop project is `projectId`.
    CartItem *addEntry(const QString &id, const QString &projectId);
    // A check page with its cart view, made for the stack; not pushed.
    CheckCartNavigationPage *makePage();
    bool waitForCartView();

    // Owned here, and torn down in cleanup() in a fixed order: dialog, cart, server.
    std::unique_ptr<OrderStandInServer> mShop;
    std::unique_ptr<QDialog> mDialog;
    NavigationWidget *mStack = nullptr;
    // Made in init() and deleted by hand in cleanup(), after the cart manager has let go of it.
    CartOrder *mCart = nullptr;
    // The entries added so far. The check can shorten the cart's own list but not this one, so
    // tests read mCart->items() for the result.
    QList<CartItem *> mItems;
    CartViewNavigationPage *mCartView = nullptr;
};

void TestCheckCartPage::initTestCase()
{
    // release() gives the book to the product manager; addEntry() later looks it up there as
    // "cartbook".
    ProductManager::instance()->adoptProductsForTesting({makeCartBook().release()});
    // The expected button and box texts are English, so the language must not depend on the
    // machine.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    setAnimationTimeFactorForTesting(0.01);
}

void TestCheckCartPage::init()
{
    mShop = std::make_unique<OrderStandInServer>(kKeyId, kSecret);
    // The server has to run before its host and base address are passed on in the next line. If
    // this check fails in init(), Qt Test skips the test function.
    QVERIFY(mShop->start());
    QVERIFY(useShopHosts(mShop->apiHost(), mShop->baseUrl(), kKeyId, kSecret, 3000));
    mShop->acceptToken(kToken);
    UserDefault::instance()->setPrestaToken(kToken);
    // Clears what an earlier test left in the cart folder before the new cart is made.
    clearCartFolder();
    mItems.clear();
    mCart = CartOrder::createWithoutCartFile();
    CartManager::instance()->setCartOrder(mCart);
    // The order dialog: a window holding the stack.
    mDialog = std::make_unique<QDialog>();
    auto *layout = new QVBoxLayout(mDialog.get());
    mStack = new NavigationWidget(mDialog.get());
    layout->addWidget(mStack);
    mDialog->resize(900, 700);
    mDialog->show();
    // The tests ask isVisible(), which is true only when the window and all parents of the widget
    // are shown.
    QVERIFY(QTest::qWaitForWindowExposed(mDialog.get()));
}

void TestCheckCartPage::cleanup()
{
    // The stack is a child of the dialog and dies with it, so the plain pointers are cleared right
    // after.
    mDialog.reset();
    mStack = nullptr;
    mCartView = nullptr;
    // The check's background thread ends before the cart goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The manager drops the cart before it is deleted and so never holds a dangling pointer.
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = nullptr;
    // The server goes last, when neither page nor cart is left to talk to it.
    mShop.reset();
}

void TestCheckCartPage::cleanupTestCase()
{
    setAnimationTimeFactorForTesting(1.0);
    ProductManager::instance()->resetForTesting();
}

CartItem *TestCheckCartPage::addEntry(const QString &id, const QString &projectId)
{
    auto *item = new CartItem;
    item->setItemId(id);
    item->setCartOrder(mCart);
    item->setTitle(QStringLiteral("Book ") + id);
    item->setProduct(ProductManager::instance()->product("cartbook"));
    item->setPageCount(20);
    item->setQuantity(1);
    item->setRemoteProjectId(projectId);
    mItems.append(item);
    mCart->setItems(mItems);
    return item;
}

// The cart view comes first because the check page takes it as its target. It is also kept in
// mCartView, which waitForCartView() compares with the current page.
CheckCartNavigationPage *TestCheckCartPage::makePage()
{
    mCartView = new CartViewNavigationPage(mDialog.get(), mStack);
    return new CheckCartNavigationPage(mDialog.get(), mCartView, mStack);
}

bool TestCheckCartPage::waitForCartView()
{
    // Being the current page is not enough, as the slide to it may still be running. Gives up
    // after ten seconds and returns false.
    const bool shown = QTest::qWaitFor(
        [this] { return mStack->currentPage() == mCartView && !mStack->animationIsRunning(); }, 10000);
    QCoreApplication::processEvents();
    return shown;
}

void TestCheckCartPage::pageShowsOnlyTheIndicator()
{
    // The flag beside a project id tells whether it was ordered. p1 is not, so its entry stays in
    // the cart.
    mShop->addCart({"c7", "https://shop.invalid/c7", false, {{"p1", false, {}}}});
    mCart->setCartId("c7");
    addEntry("E-1", "p1");
    CheckCartNavigationPage *page = makePage();
    // Neither indicator nor cart view may show before the page is pushed.
    QVERIFY(!page->progressIndicator()->isShown());
    QVERIFY(mCartView->isHidden());
    mStack->push(page, false);
    // Only the indicator's posted show: the check cannot have answered before the stand-in runs.
    QCoreApplication::sendPostedEvents(qApp, 0);

    QCOMPARE(page->pageLayout()->indexOf(page->progressView()), 0);
    QVERIFY(page->progressIndicator()->isShown());
    QVERIFY(page->progressIndicator()->isTurning());
    QCOMPARE(mStack->titleBar()->title(), QStringLiteral("Check Online Cart"));
    QVERIFY(!mStack->titleBar()->backButton()->isVisible());
    QVERIFY(!page->toolBar()->nextButton()->isVisible());
    QVERIFY(!page->toolBar()->cartButton()->isVisible());
    QCOMPARE(page->toolBar()->nextButton()->text(), QStringLiteral("Close"));
    // Waits for the check to finish, so that the test does not end with a request still under way.
    QVERIFY(waitForCartView());
}

// Two ways to an empty cart: it had no entries from the start, or the check removes them all
// because they were ordered.
void TestCheckCartPage::emptyCartGoesStraightToTheCartView_data()
{
    QTest::addColumn<bool>("orderedOnline");
    QTest::newRow("no entries") << false;
    QTest::newRow("every entry ordered") << true;
}

void TestCheckCartPage::emptyCartGoesStraightToTheCartView()
{
    QFETCH(bool, orderedOnline);
    if (orderedOnline) {
        mShop->addCart({"c7", "https://shop.invalid/c7", true, {{"p1", true, {}}, {"p2", true, {}}}});
        mCart->setCartId("c7");
        addEntry("E-1", "p1");
        addEntry("E-2", "p2");
    }
    CheckCartNavigationPage *page = makePage();
    // The spy is set up before the push so that no early signal is missed.
    QSignalSpy validated(page->prestaHandler(), &PrestaHandler::validateOrderFinished);
    mStack->push(page, false);
    QVERIFY(waitForCartView());
    QCOMPARE(validated.size(), 0);
    QVERIFY(mCart->items().isEmpty());
    // In the row with orders the cart started as "c7", so the check has cleared the id along with
    // the entries.
    QCOMPARE(mCart->cartId(), QString());
    QVERIFY(mCartView->emptyLabel()->isVisible());
    // The check page stays below the cart view.
    QCOMPARE(mStack->pages(), (QList<NavigationPage *>{page, mCartView}));
}

void TestCheckCartPage::entriesGoThroughTheValidation()
{
    // A mixed cart: p1 is ordered and p2 is not, so the check must drop E-1 and keep E-2.
    mShop->addCart({"c7", "https://shop.invalid/c7", false, {{"p1", true, {}}, {"p2", false, {}}}});
    mCart->setCartId("c7");
    addEntry("E-1", "p1");
    addEntry("E-2", "p2");
    CheckCartNavigationPage *page = makePage();
    QSignalSpy validated(page->prestaHandler(), &PrestaHandler::validateOrderFinished);
    DialogResponder responder;
    mStack->push(page, false);
    QVERIFY(waitForCartView());
    QCOMPARE(validated.size(), 1);
    // The validation ran once, yet the server saw a single request, the one of the check.
    QCOMPARE(mShop->routes(), QStringList{"carts/c7"});
    QCOMPARE(mShop->requests().last().method, QByteArray("GET"));
    // The entry ordered meanwhile has left the cart; the other one is listed.
    QCOMPARE(mCart->items().size(), 1);
    QCOMPARE(mCart->items().first()->itemId(), QStringLiteral("E-2"));
    QCOMPARE(mCartView->listWidget()->count(), 1);
    // The responder records message boxes; a clean pass must not open one.
    QCOMPARE(responder.records().size(), 0);
    QVERIFY(mDialog->isVisible());
}

void TestCheckCartPage::cartViewFollowsTheValidationOneTurnLater()
{
    addEntry("E-1", "");
    CheckCartNavigationPage *page = makePage();
    // A plain page fills the stack instead of the check page, which never appears here and so
    // starts no check of its own. The slot is called by hand below.
    auto *root = new NavigationPage(mStack);
    mStack->push(root, false);
    QCoreApplication::processEvents();
    page->onCheckCartItemsFinished(true, true);
    // The validation answers at once, but its answer arrives through the event loop.
    QCOMPARE(mStack->count(), 1);
    QVERIFY(QTest::qWaitFor([this] { return mStack->count() == 2; }, 5000));
    QCOMPARE(mStack->currentPage(), static_cast<NavigationPage *>(mCartView));
}

void TestCheckCartPage::checkRunsOncePerAppearance()
{
    mShop->addCart({"c7", "https://shop.invalid/c7", false, {{"p1", false, {}}}});
    mCart->setCartId("c7");
    addEntry("E-1", "p1");
    auto *root = new NavigationPage(mStack);
    mStack->push(root, false);
    CheckCartNavigationPage *page = makePage();
    QSignalSpy checked(page->prestaHandler(), &PrestaHandler::checkCartItemsFinished);
    // An unanimated push reports the page's appearance twice.
    mStack->push(page, false);
    QVERIFY(waitForCartView());
    // Leaves time for a second check to answer; without the pause the count of one could be read
    // too early.
    QTest::qWait(100);
    QCOMPARE(checked.size(), 1);
    QCOMPARE(mShop->routes(), QStringList{"carts/c7"});
    QCOMPARE(mShop->requests().last().method, QByteArray("GET"));
}

void TestCheckCartPage::failures_data()
{
    QTest::addColumn<bool>("validation");
    QTest::addColumn<QString>("text");
    QTest::newRow("check") << false << kConnectionText;
    // A failed validation adds its own message on a new line after the connection text, here "x".
    QTest::newRow("validation") << true << kConnectionText + "\nx";
}

void TestCheckCartPage::failures()
{
    QFETCH(bool, validation);
    QFETCH(QString, text);
    addEntry("E-1", "");
    CheckCartNavigationPage *page = makePage();
    auto *root = new NavigationPage(mStack);
    mStack->push(root, false);
    QCoreApplication::processEvents();
    DialogResponder responder;
    // The answer is queued before the slot is called, because the box opens and closes within that
    // call and its record is read straight afterwards.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    if (validation)
        page->onValidateOrderFinished(false, true, QStringLiteral("x"));
    else
        page->onCheckCartItemsFinished(false, true);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Error"));
    QCOMPARE(responder.lastRecord().text, text);
    QCOMPARE(responder.lastRecord().buttons, QStringList{"OK"});
    QVERIFY(!mDialog->isVisible());
    QCoreApplication::processEvents();
    // Events were processed just before, so a late push of the cart view would show up as a count
    // of 2. The failure also leaves the entry in the cart.
    QCOMPARE(mStack->count(), 1);
    QCOMPARE(mCart->items().size(), 1);
}

VELMORA_TEST_MAIN(TestCheckCartPage)
#include "tst_checkcartpage.moc"
