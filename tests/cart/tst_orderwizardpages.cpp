// The wizard page base with its bar, and the order confirmation page: what a new page shows, the
// bar's fixed texts and heights, content above the bar, and opening the shop's cart, which empties
// the local cart only once the browser has it. The system browser is a recording URL handler.
#include "CartFixture.h"
#include "DialogResponder.h"
#include "PairTranslator.h"
#include "TestMain.h"

#include "cart/CartItem.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/OrderConfirmationNavigationPage.h"
#include "cart/WizardNavigationPage.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "model/ProductManager.h"
#include "util/AnimationTiming.h"

#include <QDesktopServices>
#include <QDomDocument>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// Stands in for the system browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Grows by one per opened address, repeats included; init() empties it.
    QList<QUrl> urls;
public slots:
    // QDesktopServices finds this slot by the name given in initTestCase().
    void open(const QUrl &url) { urls << url; }
};

// Overrides the step behind the next button and only counts, which shows whether a click reaches
// the virtual method. It has no Q_OBJECT, so qobject_cast cannot tell it from its base class.
class CountingPage : public WizardNavigationPage
{
public:
    using WizardNavigationPage::WizardNavigationPage;
    void onNextButtonClicked() override { ++clicks; }
    int clicks = 0;
};

// The entries listed in the cart file on disk.
QStringList savedItemIds(const QString &path)
{
    QDomDocument document;
    QStringList ids;
    // An unreadable file gives a marker entry instead of an empty list; otherwise a broken cart
    // file would pass as an emptied cart.
    if (!document.setContent(readBytes(path)))
        return {QStringLiteral("<unreadable>")};
    // Both calls filter by tag name, so other elements between the items are passed over and the
    // ids come in document order.
    for (QDomElement item = document.documentElement().firstChildElement("item"); !item.isNull();
         item = item.nextSiblingElement("item"))
        ids << item.attribute("itemId");
    return ids;
}

} // namespace

// The first group of tests covers the page base and its bar, the second the confirmation page.
// Each test gets a fresh stack of fixed size from init(); only the tests that open the shop's cart
// call makeCart().
class TestOrderWizardPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newPageShowsOnlyNext();
    void barTextsAreNotTranslated();
    void nextButtonCallsThePage_data();
    void nextButtonCallsThePage();
    void contentAtIndexZeroIsAboveTheBar();

    void confirmationPageShowsNoWayBackOrOn();
    void confirmationPageLook_data();
    void confirmationPageLook();
    void openOnlineCart_data();
    void openOnlineCart();
    void secondPressOpensTheSameCart();

private:
    // A cart of two entries with their files, with this shop address.
    CartOrder *makeCart(const QString &shopUrl);
    // The pages are created for this stack and no test deletes one itself.
    std::unique_ptr<NavigationWidget> mStack;
    // Stays null in tests without makeCart(); deleting null in cleanup() does nothing.
    CartOrder *mCart = nullptr;
    UrlRecorder mBrowser;
};

void TestOrderWizardPages::initTestCase()
{
    // The entries written by makeCart() refer to a product by its id, so the product has to be
    // known before a cart is read.
    ProductManager::instance()->adoptProductsForTesting({makeCartBook().release()});
    setAnimationTimeFactorForTesting(0.01);
    QDesktopServices::setUrlHandler("https", &mBrowser, "open");
    QDesktopServices::setUrlHandler("http", &mBrowser, "open");
}

void TestOrderWizardPages::init()
{
    clearCartFolder();
    mBrowser.urls.clear();
    mStack = std::make_unique<NavigationWidget>();
    // The measurements in the tests rest on this size: the card's inner width of 794, for
    // instance, is 800 less a margin of 3 on both sides.
    mStack->resize(800, 600);
    mStack->show();
}

void TestOrderWizardPages::cleanup()
{
    // The pages go before the cart, and the manager lets go of the cart before it is deleted.
    mStack.reset();
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = nullptr;
}

void TestOrderWizardPages::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
    setAnimationTimeFactorForTesting(1.0);
    ProductManager::instance()->resetForTesting();
}

// Builds the cart on disk first and only then creates the CartOrder, which takes no arguments and
// finds its entries in the cart folder. The files therefore have to be written before the
// constructor runs. The caller borrows the returned pointer; cleanup() deletes it.
CartOrder *TestOrderWizardPages::makeCart(const QString &shopUrl)
{
    QDomDocument document;
    QDomElement root = document.createElement("CartOrder");
    root.setAttribute("fileId", "CART-1");
    // openOnlineCart() looks for this id again to tell an untouched cart from an emptied one.
    root.setAttribute("cartId", "c7");
    root.setAttribute("shopURL", shopUrl);
    document.appendChild(root);
    for (const QString &id : {QStringLiteral("E-1"), QStringLiteral("E-2")}) {
        // Each entry has three files named after its id, such as E-1_content.vmo, E-1_cover.vmo
        // and E-1.png. Two entries and the cart file make the seven files counted in
        // openOnlineCart().
        writeBytes(cartFile(id + "_content.vmo"), QByteArray(300, 'c'));
        writeBytes(cartFile(id + "_cover.vmo"), QByteArray(200, 'v'));
        writeBytes(cartFile(id + ".png"), QByteArray(100, 'p'));
        QDomElement item = document.createElement("item");
        item.setAttribute("itemId", id);
        item.setAttribute("product", "cartbook");
        item.setAttribute("quantity", 1);
        item.setAttribute("pageCount", 20);
        root.appendChild(item);
    }
    writeBytes(cartFile("CART-1.cart"), document.toByteArray());
    mCart = new CartOrder;
    CartManager::instance()->setCartOrder(mCart);
    return mCart;
}

void TestOrderWizardPages::newPageShowsOnlyNext()
{
    auto *page = new WizardNavigationPage(mStack.get());
    mStack->push(page, false);
    QTRY_VERIFY(!mStack->animationIsRunning());
    QVERIFY(page->isVisible());
    QVERIFY(page->toolBar()->nextButton()->isVisible());
    // Hidden until a page asks for it, as the next lines do.
    QVERIFY(!page->toolBar()->cartButton()->isVisible());
    QCOMPARE(page->toolBar()->height(), 36);
    QCOMPARE(page->toolBar()->nextButton()->height(), 36);
    // Shown by a page, the cart button has the bar's height too.
    page->toolBar()->cartButton()->show();
    QTRY_VERIFY(page->toolBar()->cartButton()->isVisible());
    QCOMPARE(page->toolBar()->cartButton()->height(), 36);
    // The bar has to be the last item of the layout; with that, content inserted at index 0 lands
    // above it.
    QCOMPARE(page->pageLayout()->indexOf(page->toolBar()), page->pageLayout()->count() - 1);
}

void TestOrderWizardPages::barTextsAreNotTranslated()
{
    // Has to be installed before the bar is built: a text sent through translation in the
    // constructor would then carry the marker.
    PairTranslator translator;
    translator.mapInEveryContext("Cart");
    translator.mapInEveryContext("Next");
    QCoreApplication::installTranslator(&translator);
    // The translator answers for these texts...
    QCOMPARE(QCoreApplication::translate("WizardNavigationToolBar", "Next"),
             PairTranslator::marker("WizardNavigationToolBar", "Next"));
    // ... but the bar keeps its own.
    WizardNavigationToolBar bar;
    // Taken out before the comparisons, since a failing one returns at once. The bar's texts were
    // already set while the translator was active.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(bar.cartButton()->text(), QStringLiteral("Cart"));
    QCOMPARE(bar.nextButton()->text(), QStringLiteral("Next"));
}

void TestOrderWizardPages::nextButtonCallsThePage_data()
{
    QTest::addColumn<bool>("overridden");
    QTest::newRow("base page") << false;
    QTest::newRow("page with its own step") << true;
}

void TestOrderWizardPages::nextButtonCallsThePage()
{
    QFETCH(bool, overridden);
    WizardNavigationPage *page =
        overridden ? new CountingPage(mStack.get()) : new WizardNavigationPage(mStack.get());
    mStack->push(page, false);
    QTRY_VERIFY(!mStack->animationIsRunning());
    QTest::mouseClick(page->toolBar()->nextButton(), Qt::LeftButton);
    // Gives a page that was pushed by mistake a moment to appear before the stack is counted.
    QTest::qWait(20);
    // Neither variant may move the stack: the base page's step leads nowhere, and the overriding
    // one only counts.
    QCOMPARE(mStack->count(), 1);
    QCOMPARE(mStack->currentPage(), page);
    // The cast is valid only in this row, where the page really was created as a CountingPage.
    if (overridden)
        QCOMPARE(static_cast<CountingPage *>(page)->clicks, 1);
}

void TestOrderWizardPages::contentAtIndexZeroIsAboveTheBar()
{
    auto *page = new WizardNavigationPage(mStack.get());
    auto *content = new QLabel(QStringLiteral("content"), page);
    content->setMinimumHeight(100);
    // Stretch 1 gives the content the free height. Its minimum is only 100, so the height of more
    // than 300 checked below proves that the stretch works.
    page->pageLayout()->insertWidget(0, content, 1);
    mStack->push(page, false);
    QTRY_VERIFY(!mStack->animationIsRunning());
    QTRY_VERIFY(content->isVisible());
    QCOMPARE(content->geometry().top(), 0);
    // QRect::bottom() is the last row inside the rectangle, so "less than" means that content and
    // bar share no row.
    QVERIFY(content->geometry().bottom() < page->toolBar()->geometry().top());
    QVERIFY(content->height() > 300);
}

void TestOrderWizardPages::confirmationPageShowsNoWayBackOrOn()
{
    // A page underneath gives the back button somewhere to lead, so its absence on the next page
    // is that page's own doing.
    mStack->push(new WizardNavigationPage(mStack.get()), false);
    QTRY_VERIFY(!mStack->animationIsRunning());
    auto *page = new OrderConfirmationNavigationPage(0, mStack.get(), mStack->currentPage());
    mStack->push(page, true);
    // This push is animated, so the current page and the visible buttons are checked only after it
    // has ended.
    QTRY_VERIFY(!mStack->animationIsRunning());
    QTRY_COMPARE(mStack->currentPage(), page);
    QCOMPARE(page->mode(), 0);
    QCOMPARE(page->title(), QStringLiteral("Order confirmation"));
    QVERIFY(!mStack->titleBar()->backButton()->isVisible());
    QVERIFY(!page->toolBar()->nextButton()->isVisible());
    QVERIFY(!page->toolBar()->cartButton()->isVisible());
    // With neither back nor next on offer, the page has to allow the dialog to be closed.
    QVERIFY(page->canClose());

    // The widgets are found by object name, so renaming one in the page breaks these tests.
    const auto *title = page->findChild<QLabel *>("uploadTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Upload successfull"));
    const auto *description = page->findChild<QLabel *>("uploadDesc");
    QVERIFY(description);
    // The host of the shop's web site of the installation (127.0.0.1 in development).
    QCOMPARE(description->text(),
             QStringLiteral("Your order was uploaded successfully to 127.0.0.1. You will "
                            "receive an order confirmation shortly per E-Mail."));
    QVERIFY(description->wordWrap());
    const auto *button = page->findChild<HighlightButton *>("uploadReadyPageCartButton");
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Open Online-Cart"));
    // The content on top, the bar at the bottom.
    const auto *content = page->findChild<QWidget *>("uploadReadyPageContentWidget");
    QVERIFY(content);
    QCOMPARE(content->height(), 284);
    QCOMPARE(content->geometry().top(), 0);
    // bottom() is inclusive: in a page 564 high the bar's last row is 563.
    QCOMPARE(page->toolBar()->geometry().bottom(), page->height() - 1);
}

void TestOrderWizardPages::confirmationPageLook_data()
{
    // The number is the index passed to ApplicationStyleLoader::style().
    QTest::addColumn<int>("style");
    QTest::newRow("dark") << 2;
    QTest::newRow("bright") << 3;
}

void TestOrderWizardPages::confirmationPageLook()
{
    // The card is the same light picture in every style, its texts dark on it.
    QFETCH(int, style);
    // Set on the stack before the page exists, so the page takes the style from its parent as it
    // would in the application.
    mStack->setStyleSheet(ApplicationStyleLoader::instance()->style(style).styleSheet);
    auto *page = new OrderConfirmationNavigationPage(0, mStack.get());
    mStack->push(page, false);
    QTRY_VERIFY(!mStack->animationIsRunning());
    auto *content = page->findChild<QWidget *>("uploadReadyPageContentWidget");
    QVERIFY(content);
    QTRY_VERIFY(content->isVisible());
    // The same dark colour is expected under both styles, because the light card behind the texts
    // does not change with them.
    for (const char *name : {"uploadTitle", "uploadDesc", "uploadReadyPageuploadDescrNot"}) {
        const auto *label = page->findChild<QLabel *>(name);
        QVERIFY(label);
        QCOMPARE(label->palette().color(label->foregroundRole()), QColor("#222222"));
    }
    const QImage picture(QStringLiteral(":/images/upload_ready_info.png"));
    // Without the picture there would be no colours to compare with, so a missing resource stops
    // the test here.
    QVERIFY(!picture.isNull());
    const QImage shown = content->grab().toImage();
    // grab() delivers device pixels, while the points below are in widget coordinates.
    const qreal ratio = shown.devicePixelRatio();
    // Inside the 3 px margin the picture from its top left corner: the orange line along the top,
    // and the light card down to the bottom right corner.
    const QRect inner = content->rect().adjusted(3, 3, -3, -3);
    // The margin takes 3 px on each side: 800 - 6 = 794 and 284 - 6 = 278.
    QCOMPARE(inner.size(), QSize(794, 278));
    for (const QPoint at : {QPoint(10, 1), QPoint(400, 2), QPoint(20, 150), QPoint(790, 275)}) {
        // At a ratio of 2 the picture's point (10, 1) is looked up at ((3 + 10) * 2, (3 + 1) * 2)
        // = (26, 8). The picture itself is read at the unscaled point, so it has to be drawn
        // without scaling or offset.
        const QPoint shownAt = (inner.topLeft() + at) * ratio;
        const QColor expected = picture.pixelColor(at);
        const QColor actual = shown.pixelColor(shownAt);
        // Each channel may differ by 2, which allows for rounding while drawing but not for
        // another picture or a shift across an edge.
        QVERIFY2(qAbs(actual.red() - expected.red()) <= 2 && qAbs(actual.green() - expected.green()) <= 2 &&
                     qAbs(actual.blue() - expected.blue()) <= 2,
                 qPrintable(QStringLiteral("(%1, %2): %3 for %4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(actual.name(), expected.name())));
    }
}

// The rows cover three outcomes: the address is opened with the source mark, it is refused with a
// payment error, or, for an empty address, nothing happens and nothing is reported.
void TestOrderWizardPages::openOnlineCart_data()
{
    QTest::addColumn<QString>("shopUrl");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    QTest::addColumn<bool>("paymentError");

    // An address without a query gets the mark after "?".
    QTest::newRow("https") << "https://127.0.0.1:47444/cart/c7"
                           << "https://127.0.0.1:47444/cart/c7?utm_source=orvane" << false;
    // An existing query keeps its parts and their order, and the mark is added at the end with
    // "&".
    QTest::newRow("with a query") << "https://127.0.0.1/cart?id=c7&lang=de"
                                  << "https://127.0.0.1/cart?id=c7&lang=de&utm_source=orvane" << false;
    // Plain http is accepted here because the host is this computer; the row "plain http
    // elsewhere" has the same scheme and is refused.
    QTest::newRow("http to this computer") << "http://127.0.0.1:8080/cart"
                                           << "http://127.0.0.1:8080/cart?utm_source=orvane" << false;
    // The only row in which nothing is opened and no message is expected either.
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("javascript") << "javascript:alert(document.cookie)"
                                << "" << true;
    QTest::newRow("file") << "file:///etc/passwd"
                          << "" << true;
    // The scheme is right but the host is empty, so checking the scheme alone would let this
    // address through.
    QTest::newRow("no host") << "https:///cart/c7"
                             << "" << true;
    QTest::newRow("custom scheme") << "tavi://cartbook"
                                   << "" << true;
    // Such an address has no host part at all, only a scheme and a path.
    QTest::newRow("mail") << "mailto:shop@example.org"
                          << "" << true;
    QTest::newRow("plain http elsewhere") << "http://shop.example.org/cart"
                                          << "" << true;
    // Scheme and host are those of an accepted row, so only the length of 100 018 characters can
    // be the reason to refuse it.
    QTest::newRow("100 000 characters") << "https://127.0.0.1/" + QString(100000, 'a') << "" << true;
}

void TestOrderWizardPages::openOnlineCart()
{
    QFETCH(QString, shopUrl);
    QFETCH(QString, opened);
    QFETCH(bool, paymentError);
    CartOrder *cart = makeCart(shopUrl);
    QCOMPARE(cart->items().size(), 2);
    // Listed by name, so the same call after the click can be compared directly.
    const QStringList before = QDir(cartDirectory()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(before.size(), 7);

    auto *page = new OrderConfirmationNavigationPage(0, mStack.get());
    mStack->push(page, false);
    QTRY_VERIFY(!mStack->animationIsRunning());
    // Has to exist before the click. The checks follow the click without waiting, so a message
    // must be answered while the click is still being handled.
    DialogResponder responder;
    if (paymentError)
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    QTest::mouseClick(page->findChild<HighlightButton *>("uploadReadyPageCartButton"), Qt::LeftButton);

    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.records().size(), paymentError ? 1 : 0);
    if (paymentError) {
        QCOMPARE(responder.lastRecord().title, QStringLiteral("Payment error"));
        QCOMPARE(responder.lastRecord().text, QStringLiteral("Unable to open Browser for your order."));
    }
    if (opened.isEmpty()) {
        QVERIFY(mBrowser.urls.isEmpty());
        // The cart stays as it was.
        QCOMPARE(cart->items().size(), 2);
        QCOMPARE(cart->cartId(), QStringLiteral("c7"));
        // A refused address must not cost the user the order: entries, cart id, files and the
        // saved list are all compared with the state before the click.
        QCOMPARE(QDir(cartDirectory()).entryList(QDir::Files, QDir::Name), before);
        QCOMPARE(savedItemIds(cart->cartFilePath()), (QStringList{"E-1", "E-2"}));
        return;
    }
    QCOMPARE(mBrowser.urls, QList<QUrl>{QUrl(opened)});
    // The cart is empty: its files are gone and the cart file lists no entry.
    QCOMPARE(cart->items().size(), 0);
    QVERIFY(cart->cartId().isEmpty());
    // Of the seven files only the cart file remains; it is kept and lists no entry.
    QCOMPARE(QDir(cartDirectory()).entryList(QDir::Files, QDir::Name), QStringList{"CART-1.cart"});
    QCOMPARE(savedItemIds(cart->cartFilePath()), QStringList());
}

void TestOrderWizardPages::secondPressOpensTheSameCart()
{
    // The first press already empties the cart and its id, yet the second has to open the same
    // address. The expected query also shows that the mark is added once per press and does not
    // pile up.
    makeCart(QStringLiteral("https://127.0.0.1/cart/c7?step=pay"));
    auto *page = new OrderConfirmationNavigationPage(0, mStack.get());
    mStack->push(page, false);
    QTRY_VERIFY(!mStack->animationIsRunning());
    auto *button = page->findChild<HighlightButton *>("uploadReadyPageCartButton");
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    const QUrl expected(QStringLiteral("https://127.0.0.1/cart/c7?step=pay&utm_source=orvane"));
    QCOMPARE(mBrowser.urls, (QList<QUrl>{expected, expected}));
}

// Creates the main function for this test class; the .moc include after it supplies the
// meta-object code of the Q_OBJECT classes defined above.
VELMORA_TEST_MAIN(TestOrderWizardPages)
#include "tst_orderwizardpages.moc"
