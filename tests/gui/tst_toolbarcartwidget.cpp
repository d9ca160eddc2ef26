// The side bar's cart row: the badge with the cart's entry count (looks against references), the
// "active" state, the order button's price text, the clicks that reach the controller, the badge's
// press and hover hand-over, and a cart row that is disconnected or has no cart.
#include "TestMain.h"

#include "ReferenceImage.h"
#include "SignalRecorder.h"

#include "cart/CartItem.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "gui/DocumentManager.h"
#include "gui/HighlightButton.h"
#include "gui/SvgImageButton.h"
#include "gui/ToolBarCartButton.h"
#include "gui/ToolBarCartButtonOverlayWidget.h"
#include "gui/ToolbarCartWidget.h"
#include "util/BuiltInFonts.h"

#include <QBoxLayout>
#include <QEnterEvent>
#include <QGridLayout>

#include <memory>

using velmora::test::SignalRecorder;

namespace {

// Dark row, a green icon background while active and a grey one otherwise; the icon is blue,
// red while hovered.
const char *const kSheet = R"(
    QWidget { background: #202020; color: #e0e0e0; font-family: "DejaVu Sans"; font-size: 10px; }
    ToolBarCartButtonOverlayWidget { background: transparent; }
    ToolBarCartButton > SvgImageButton {
        border: none; min-width: 60px; min-height: 35px; qproperty-filePath: url(":/images/ic_shopping_cart_white_24px.svg"); qproperty-padding: 10;
        qproperty-svgFillColor: #0000ff; qproperty-svgHoverColor: #ff0000; }
    ToolBarCartButton[active="true"] > SvgImageButton { background-color: #00ff00; }
    ToolBarCartButton[active="false"] > SvgImageButton { background-color: #808080; }
)";

// Grabbing renders the widget with its children but without its siblings, and it needs no window
// system. The tests read the result by widget coordinates, which match pixel coordinates at a
// device pixel ratio of 1.
QImage pictureOf(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Counts the pixels that pass `test` and, if asked, reports the smallest rectangle around them.
// Matches at (3,4) and (7,5) give a count of 2 and a rectangle at 3,4 of 5 x 2. Without a match
// the count is 0 and `bounds` is set to a null rectangle, so an old value does not survive.
int pixelsOf(const QImage &image, const std::function<bool(QRgb)> &test, QRect *bounds = nullptr)
{
    int count = 0;
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!test(image.pixel(x, y)))
                continue;
            ++count;
            // Uniting with the null start rectangle yields the other operand, so the first match
            // needs no special case.
            found |= QRect(x, y, 1, 1);
        }
    }
    if (bounds)
        *bounds = found;
    return count;
}

// The limit of 240 keeps the sheet's own text colour, #e0e0e0 or 224 per channel, from counting as
// white, while slightly softened white still does.
bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240 && qAlpha(pixel) > 240;
}

// The limit is strict: against 255 a channel value of 232 (difference 23) passes and 231
// (difference 24) does not. Alpha is ignored; a fully transparent pixel reads as black, which is
// far from the colours compared here.
bool isNearly(QRgb pixel, QRgb colour)
{
    return qAbs(qRed(pixel) - qRed(colour)) < 24 && qAbs(qGreen(pixel) - qGreen(colour)) < 24 &&
           qAbs(qBlue(pixel) - qBlue(colour)) < 24;
}

// A cart of the test's own held by the manager while the fixture lives; the row is shown.
struct CartFixture
{
    // The cart goes to the manager before the row is built, because a row takes its first count
    // from there. With `withCart` false the manager is given a null cart, and setEntries() must
    // not be called, since it dereferences `cart`.
    explicit CartFixture(bool withCart = true)
    {
        previous = CartManager::instance()->cartOrder();
        if (withCart)
            cart.reset(CartOrder::createWithoutCartFile());
        CartManager::instance()->setCartOrder(cart.get());
        window.setStyleSheet(QString::fromLatin1(kSheet));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        row = new ToolbarCartWidget(&window);
        layout->addWidget(row);
        window.resize(310, ToolbarCartWidget::kHeight);
    }
    // The destructor's body runs before the members are destroyed, so the manager has its former
    // cart back before this one is deleted.
    ~CartFixture() { CartManager::instance()->setCartOrder(previous); }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // `count` entries, announced as the cart announces them.
    void setEntries(int count)
    {
        // Works on a copy of the list that setItems() hands back. `count` must not be negative:
        // the second loop would go on with takeLast() on an empty list.
        QList<CartItem *> items = cart->items();
        while (items.size() < count)
            items.append(new CartItem(cart.get()));
        while (items.size() > count)
            delete items.takeLast();
        cart->setItems(items);
        // The row learns of the new number through this signal, without connectCart() having been
        // called; the price and the clicks do need that call.
        emit cart->itemCountChanged(count);
    }
    ToolBarCartButton *cartButton() const { return row->cartButton(); }
    ToolBarCartButtonOverlayWidget *badge() const { return row->cartButton()->badge(); }
    // A property that was not set also reads as false here. The grey icon background checked in
    // badge() is stricter, because the sheet's selector matches the value "false" itself.
    bool active() const { return cartButton()->property("active").toBool(); }

    // Not owned, just kept so that the destructor can put it back.
    CartOrder *previous = nullptr;
    // Declared before `window` on purpose: members are destroyed in reverse order, so the window
    // deletes the row while the cart still exists. Null if the fixture was made without a cart.
    std::unique_ptr<CartOrder> cart;
    QWidget window;
    ToolbarCartWidget *row = nullptr;
};

} // namespace

// Qt Test runs the private slots in order of declaration and feeds a slot from the one with the
// same name plus "_data", once per table row. The tests build their own CartFixture, so carts and
// rows do not carry over, but the two singletons do.
class TestToolbarCartWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void badge_data();
    void badge();
    void startsFromTheCart();
    void orderText_data();
    void orderText();
    void clicks_data();
    void clicks();
    void badgeHover();
    void disconnected();
    void noCart();
};

void TestToolbarCartWidget::initTestCase()
{
    // The badge pictures are compared with stored references, so the fonts have to be in place
    // before a widget is drawn.
    initializeFonts();
    DocumentManager::instance();
    CartManager::instance();
}

// Checks structure alone, so the window is not shown.
void TestToolbarCartWidget::construction()
{
    CartFixture fixture;
    ToolbarCartWidget &row = *fixture.row;
    QCOMPARE(row.maximumHeight(), 35);
    QCOMPARE(row.minimumHeight(), 35);
    auto *layout = qobject_cast<QHBoxLayout *>(row.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 1);
    QCOMPARE(layout->contentsMargins(), QMargins());
    // The order button has stretch 1 and the cart button 0, so extra width goes to the order
    // button and the cart button stays at the right end.
    QCOMPARE(layout->itemAt(0)->widget(), row.orderButton());
    QCOMPARE(layout->stretch(0), 1);
    QCOMPARE(layout->itemAt(1)->widget(), row.cartButton());
    QCOMPARE(layout->stretch(1), 0);
    QCOMPARE(row.orderButton()->objectName(), QStringLiteral("toolBarOrderButton"));
    QCOMPARE(row.orderButton()->text(), QStringLiteral("Order"));
    QCOMPARE(row.orderButton()->toolTip(), QStringLiteral("put project in shopping cart"));

    ToolBarCartButton *button = row.cartButton();
    QCOMPARE(button->toolTip(), QStringLiteral("show shopping cart contents"));
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(button->imageButton()->isFlat());
    auto *grid = qobject_cast<QGridLayout *>(button->layout());
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins());
    for (QWidget *part :
         {static_cast<QWidget *>(button->imageButton()), static_cast<QWidget *>(button->badge())}) {
        // getItemPosition() leaves its outputs alone for an index that is not in the layout.
        // Starting at -1 makes a missing part fail the comparison with cell 0,0, where a start at
        // 0 would let it pass.
        int rowIndex = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(part), &rowIndex, &column, &rowSpan, &columnSpan);
        QCOMPARE(QPoint(rowIndex, column), QPoint(0, 0));
    }
    // The badge lies above the icon and has no cursor of its own.
    QVERIFY(grid->indexOf(button->badge()) > grid->indexOf(button->imageButton()));
    // Without a cursor of its own the badge shows the pointing hand inherited from the cart
    // button. clicks() has a row in which the badge is given one, and then its clicks are no
    // longer handed on.
    QVERIFY(!button->badge()->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(button->badge()->button(), static_cast<QAbstractButton *>(button->imageButton()));
    // Both share one cell, so with equal size hints the badge does not make the cell larger than
    // the icon needs.
    QCOMPARE(button->badge()->sizeHint(), button->imageButton()->sizeHint());
}

// An empty reference means that no badge may be drawn. The two pictures cover one and two digits,
// and -3 shows that a number below zero is stored but treated like an empty cart when drawn.
void TestToolbarCartWidget::badge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("reference");
    QTest::newRow("empty cart") << 0 << "";
    QTest::newRow("one entry") << 1 << "gui/reference/cart_badge_1.png";
    QTest::newRow("42 entries") << 42 << "gui/reference/cart_badge_42.png";
    QTest::newRow("negative count") << -3 << "";
}

void TestToolbarCartWidget::badge()
{
    QFETCH(int, count);
    QFETCH(QString, reference);

    CartFixture fixture;
    QVERIFY(fixture.show());
    QVERIFY(!fixture.active());
    // Taken before the entries arrive, to be compared with the active look at the end. The badge
    // is a sibling of the icon, so it does not appear in this picture.
    const QImage inactiveIcon = pictureOf(fixture.cartButton()->imageButton());

    // A cart cannot hold -3 entries, so the negative number goes straight to the slot, past the
    // cart.
    if (count >= 0)
        fixture.setEntries(count);
    else
        fixture.cartButton()->onCartCountChanged(count);

    QCOMPARE(fixture.badge()->count(), count);
    QCOMPARE(fixture.active(), count > 0);
    const QImage badge = pictureOf(fixture.badge());
    QRect white;
    const int whitePixels = pixelsOf(badge, isWhite, &white);
    if (reference.isEmpty()) {
        QCOMPARE(whitePixels, 0);
        return;
    }
    // The circle stays in its 16-px square at the top-right corner, inset by 2, whatever the
    // number of digits.
    const QRect square(badge.width() - 16 - 2, 2, 16, 16);
    // For a badge 80 px wide the square covers columns 62 to 77 and rows 2 to 17, leaving two free
    // columns at the right. contains() is false for a null rectangle, so a badge without white
    // pixels fails here too.
    QVERIFY2(square.contains(white), qPrintable(QStringLiteral("white pixels in %1,%2 %3x%4")
                                                    .arg(white.x())
                                                    .arg(white.y())
                                                    .arg(white.width())
                                                    .arg(white.height())));
    // The upper limit is the square itself; 14 of 16 px allows one softened pixel at either side
    // that falls below the white limit.
    QVERIFY(white.width() >= 14 && white.height() >= 14);
    const QRgb accent = QColor(QStringLiteral("#FF6014")).rgb();
    QRect text;
    // This call also fills `text`, which the next check needs.
    QVERIFY(pixelsOf(
                badge, [&](QRgb pixel) { return isNearly(pixel, accent); }, &text) > 0);
    QVERIFY(square.contains(text));
    VELMORA_COMPARE_REFERENCE(badge, reference);

    // "active" was applied by the sheet at once: the icon's background turned green.
    const QImage activeIcon = pictureOf(fixture.cartButton()->imageButton());
    // Point 2,2 lies within the padding of 10 that the sheet gives the icon, so it shows the
    // background and not the drawing.
    QVERIFY(isNearly(activeIcon.pixel(2, 2), qRgb(0, 255, 0)));
    // Grey proves that "active" had been set to false from the start; an unset property would
    // match neither selector.
    QVERIFY(isNearly(inactiveIcon.pixel(2, 2), qRgb(128, 128, 128)));

    // Emptying the cart again takes the badge away.
    fixture.setEntries(0);
    QVERIFY(!fixture.active());
    QCOMPARE(pixelsOf(pictureOf(fixture.badge()), isWhite), 0);
}

// The second row has no parent and is destroyed before `first`, so the cart outlives it.
void TestToolbarCartWidget::startsFromTheCart()
{
    CartFixture first;
    first.setEntries(3);
    // A row made while the cart has entries starts with them.
    ToolbarCartWidget row;
    // Neither connectCart() nor a signal came before this, so the 3 was read during construction.
    QCOMPARE(row.cartButton()->badge()->count(), 3);
    QVERIFY(row.cartButton()->property("active").toBool());
    // The price update sets the badge from the cart without touching "active".
    first.cart->setItems({});
    // Called directly, as this row was not connected. Since setItems() was not followed by
    // itemCountChanged, the 0 below must come from the cart itself, while "active" keeps its value
    // from the 3 entries.
    row.onCartPriceChanged(QStringLiteral("1 €"));
    QCOMPARE(row.cartButton()->badge()->count(), 0);
    QVERIFY(row.cartButton()->property("active").toBool());
}

// The prices of a row are announced one after the other and the text is checked after the last. An
// empty price must remove the parentheses as well as the amount.
void TestToolbarCartWidget::orderText_data()
{
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<QString>("text");
    QTest::newRow("a price") << QStringList{"12,90 €"} << "Order (12,90 €)";
    QTest::newRow("a price, then none") << QStringList{"12,90 €", ""} << "Order";
    // The price is data: its %1 and %2 would be replaced if it were used as a pattern for arg().
    QTest::newRow("placeholder and markup stay as they are")
        << QStringList{"%1 <b>9</b> %2"} << "Order (%1 <b>9</b> %2)";
    // A single "&" would be taken as a shortcut mark; doubled it shows as it is.
    QTest::newRow("ampersand") << QStringList{"A & B"} << "Order (A && B)";
}

void TestToolbarCartWidget::orderText()
{
    QFETCH(QStringList, prices);
    QFETCH(QString, text);

    CartFixture fixture;
    // The price signal is followed from this call on; disconnected() shows the opposite case.
    fixture.row->connectCart();
    for (const QString &price : std::as_const(prices))
        emit fixture.cart->currentProductPriceChanged(price);
    QCOMPARE(fixture.row->orderButton()->text(), text);
}

// The numbers are the expected increases of the controller's two counters. Connecting twice must
// still give 1 for one click, not 2.
void TestToolbarCartWidget::clicks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("openCart");
    QTest::addColumn<int>("addToCart");
    QTest::newRow("Order") << "order" << 0 << 1;
    QTest::newRow("cart icon") << "icon" << 1 << 0;
    QTest::newRow("badge") << "badge" << 1 << 0;
    QTest::newRow("badge with another cursor") << "badge arrow" << 0 << 0;
    QTest::newRow("Order, connected twice") << "order twice" << 0 << 1;
}

void TestToolbarCartWidget::clicks()
{
    QFETCH(QString, target);
    QFETCH(int, openCart);
    QFETCH(int, addToCart);

    CartFixture fixture;
    fixture.setEntries(2);
    QVERIFY(fixture.show());
    fixture.row->connectCart();
    if (target.endsWith(QLatin1String("twice")))
        fixture.row->connectCart();
    // setCursor() sets the attribute that construction() expects to be unset.
    if (target.endsWith(QLatin1String("arrow")))
        fixture.badge()->setCursor(Qt::ArrowCursor);
    DocumentManager *manager = DocumentManager::instance();
    // The controller is shared by all the tests and its counters keep running, so the differences
    // are compared, not the totals.
    const int openBefore = manager->openCartCountForTesting();
    const int addBefore = manager->addToCartCountForTesting();
    SignalRecorder recorder;
    // Shows the path of a badge click: it must arrive as the icon's own `clicked`, which in turn
    // opens the cart.
    recorder.record(QStringLiteral("icon"), fixture.cartButton()->imageButton(), &QAbstractButton::clicked);

    // The prefix covers both "order" rows, and the last branch both "badge" rows. QTest sends the
    // events straight to the named widget, so the icon can be clicked although the badge lies
    // above it.
    if (target.startsWith(QLatin1String("order")))
        QTest::mouseClick(fixture.row->orderButton(), Qt::LeftButton);
    else if (target == QLatin1String("icon"))
        QTest::mouseClick(fixture.cartButton()->imageButton(), Qt::LeftButton);
    else
        QTest::mouseClick(fixture.badge(), Qt::LeftButton);

    QCOMPARE(manager->openCartCountForTesting() - openBefore, openCart);
    QCOMPARE(manager->addToCartCountForTesting() - addBefore, addToCart);
    // The icon's clicks equal the cart openings in all the rows: 1 for icon and badge, 0 for the
    // order button and for the badge with its own cursor.
    QCOMPARE(recorder.count(QStringLiteral("icon")), openCart);
}

// The pointer meets the badge first because it covers the icon, so the icon's hover colour depends
// on the badge passing on enter and leave.
void TestToolbarCartWidget::badgeHover()
{
    CartFixture fixture;
    fixture.setEntries(5);
    QVERIFY(fixture.show());
    SvgImageButton *icon = fixture.cartButton()->imageButton();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("hover"), icon, &FlatImageButton::hoverStateChanged);
    const auto red = [](QRgb pixel) { return isNearly(pixel, qRgb(255, 0, 0)); };
    const auto blue = [](QRgb pixel) { return isNearly(pixel, qRgb(0, 0, 255)); };
    // The starting look has to be established first, or the red found later would prove nothing.
    QVERIFY(pixelsOf(pictureOf(icon), blue) > 20);
    QCOMPARE(pixelsOf(pictureOf(icon), red), 0);

    const QPointF inside(fixture.badge()->rect().center());
    // The event takes the same point three times: relative to the badge, to the window and to the
    // screen.
    QEnterEvent enter(inside, fixture.badge()->mapTo(&fixture.window, inside),
                      fixture.badge()->mapToGlobal(inside));
    // sendEvent() returns after the event was handled, so the signal and the new colour can be
    // checked without waiting.
    QApplication::sendEvent(fixture.badge(), &enter);
    QCOMPARE(recorder.lastArguments(QStringLiteral("hover")), QVariantList{true});
    QVERIFY(pixelsOf(pictureOf(icon), red) > 20);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(fixture.badge(), &leave);
    QCOMPARE(recorder.lastArguments(QStringLiteral("hover")), QVariantList{false});
    QCOMPARE(pixelsOf(pictureOf(icon), red), 0);
}

void TestToolbarCartWidget::disconnected()
{
    CartFixture fixture;
    QVERIFY(fixture.show());
    // Connected first, so that disconnectCart() has something to undo; a row that was not
    // connected at all would pass the checks below as well.
    fixture.row->connectCart();
    fixture.row->disconnectCart();
    DocumentManager *manager = DocumentManager::instance();
    const int openBefore = manager->openCartCountForTesting();
    const int addBefore = manager->addToCartCountForTesting();

    // One price and a click on each of the three targets; none may change the text or the
    // counters.
    emit fixture.cart->currentProductPriceChanged(QStringLiteral("5,00 €"));
    QTest::mouseClick(fixture.row->orderButton(), Qt::LeftButton);
    QTest::mouseClick(fixture.cartButton()->imageButton(), Qt::LeftButton);
    QTest::mouseClick(fixture.badge(), Qt::LeftButton);

    QCOMPARE(fixture.row->orderButton()->text(), QStringLiteral("Order"));
    QCOMPARE(manager->openCartCountForTesting(), openBefore);
    QCOMPARE(manager->addToCartCountForTesting(), addBefore);

    // Connected again, it follows once more.
    fixture.row->connectCart();
    emit fixture.cart->currentProductPriceChanged(QStringLiteral("5,00 €"));
    QCOMPARE(fixture.row->orderButton()->text(), QStringLiteral("Order (5,00 €)"));
}

// With a null cart in the manager, connectCart() must still connect the clicks, and a price update
// must show its text and leave the count at 0.
void TestToolbarCartWidget::noCart()
{
    CartFixture fixture(false);
    QVERIFY(fixture.show());
    fixture.row->connectCart();
    fixture.row->onCartPriceChanged(QStringLiteral("3 €"));
    QCOMPARE(fixture.row->orderButton()->text(), QStringLiteral("Order (3 €)"));
    QCOMPARE(fixture.badge()->count(), 0);
    QVERIFY(!fixture.active());
    QCOMPARE(pixelsOf(pictureOf(fixture.badge()), isWhite), 0);
    const int openBefore = DocumentManager::instance()->openCartCountForTesting();
    QTest::mouseClick(fixture.badge(), Qt::LeftButton);
    // The cart opens even though there is none to count, and the click again takes the way through
    // the badge.
    QCOMPARE(DocumentManager::instance()->openCartCountForTesting(), openBefore + 1);
}

VELMORA_TEST_MAIN(TestToolbarCartWidget)

#include "tst_toolbarcartwidget.moc"
