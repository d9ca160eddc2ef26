// The cart view page with its rows and total line, shown in a navigation stack offscreen: the empty
// cart, the rows of a book and a calendar (separator, texts, option rows, prices), renaming,
// copies typed into the rows (step rounding, the removal question, the spin box range), removing
// one entry or all of them, and "Start Data Transfer" against a stand-in update server
// (maintenance, the upload hint page answered, failed or timed out). Boxes are answered by the
// dialog responder; analytics events go to the facade's recording sink.
#include "CartFixture.h"
#include "DialogResponder.h"
#include "InstallationConfigFixture.h"
#include "ProgramStyles.h"
#include "StandInHttpServer.h"
#include "TestMain.h"

#include "cart/CartItem.h"
#include "cart/CartItemWidget.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/CartOrderTotalsWidget.h"
#include "cart/CartViewNavigationPage.h"
#include "cart/UploadPageFactory.h"
#include "cart/WizardNavigationToolBar.h"
#include "core/UserDefault.h"
#include "gui/BoldLabel.h"
#include "gui/FlatImageButton.h"
#include "gui/HighlightArrowButton.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationWidget.h"
#include "gui/PixmapLabel.h"
#include "gui/QuantitySpinBox.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/SvgImageButton.h"
#include "gui/WidgetStyles.h"
#include "model/ProductManager.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/LocalisationUtilities.h"
#include "util/NewsPageLoader.h"
#include "util/Utilities.h"

#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// Holds one call of the analytics sink with the fields in the order of the sink's arguments.
// init() fills it by brace initialisation, so swapping `action` and `label` would still compile
// but exchange the two strings.
struct Event
{
    AnalyticsCategory category;
    QString action;
    QString label;
    int value;
};

// A product whose copies are sold from `min` in steps of `step` up to `max` (-1: no limit).
std::unique_ptr<Product> makeQuantityProduct(const QString &id, int min, int step, int max)
{
    // The page range is pinned to one page and the step price to 0, so the price of such an entry
    // cannot vary with its page count. The chained arg() calls fill the lowest marker left each
    // time: (10, 5, -1) becomes min="10" step="5" max="-1".
    ProductFixture fixture;
    fixture.id = id;
    fixture.type = QStringLiteral("canvas");
    fixture.marketingType = QStringLiteral("wallpictures");
    fixture.withCover = false;
    fixture.pageMin = 1;
    fixture.pageMax = 1;
    fixture.basePrice = QStringLiteral("10.00@CHF;10.00@EUR");
    fixture.stepPrice = QStringLiteral("0@CHF;0@EUR");
    fixture.attributes =
        QStringLiteral(R"(<size id="7" default="1"/>)"
                       R"(<orderQuantity id="q" default="1" hidden="1" min="%1" step="%2" max="%3"/>)")
            .arg(min)
            .arg(step)
            .arg(max);
    return makeCartProduct(fixture, QStringLiteral("Q.") + id);
}

// The fixture's product under a catalogue group, with an English title and description.
std::unique_ptr<Product> makeNamedProduct(const ProductFixture &fixture, const QString &group,
                                          const QString &title, const QString &description)
{
    // The product is built by editing the fixture's XML as text. Both replacements need the
    // fixture to write `productgroup="g"` and `<price>` exactly like this; without a match,
    // replace() changes nothing and reports nothing.
    QString xml = fixture.xml();
    xml.replace(QStringLiteral(R"(productgroup="g")"), QStringLiteral(R"(productgroup="%1")").arg(group));
    // Title and description go into the markup unescaped, so callers must pass text that is valid
    // inside an XML element. The two-argument arg() fills both markers in one pass, so a "%2"
    // inside the title would stay as it is.
    xml.replace(QStringLiteral("<price>"),
                QStringLiteral("<title><en>%1</en></title><description><en>%2</en></description>"
                               "<externProductCode>RW.1</externProductCode><price>")
                    .arg(title, description));
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("fixture"));
}

// A calendar of 14 sheets whose title is its group's text, at least 2 copies.
std::unique_ptr<Product> makeRowCalendar()
{
    // The smallest and the largest page count are both 14, which is why the row tells no page
    // count for this product. The minimum of 2 copies comes from the order quantity below.
    ProductFixture fixture;
    fixture.id = QStringLiteral("rowcalendar");
    fixture.type = QStringLiteral("calendar");
    fixture.marketingType = QStringLiteral("calendars");
    fixture.withCover = false;
    fixture.pageMin = 14;
    fixture.pageMax = 14;
    fixture.basePrice = QStringLiteral("30.00@CHF;30.00@EUR");
    fixture.stepPrice = QStringLiteral("0@CHF;0@EUR");
    fixture.attributes =
        QStringLiteral(R"(<size id="30" default="1"/>)"
                       R"(<orderQuantity id="q" default="1" hidden="1" min="2" step="1" max="-1"/>)");
    return makeNamedProduct(fixture, QStringLiteral("calendar"), QStringLiteral("Calendar"),
                            QStringLiteral("Wall calendar A4"));
}

// A PNG file that declares `width` x `height` RGBA pixels and holds none.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // CRC-32 computed bit by bit with the reflected polynomial, as PNG chunks require. `0u - (crc
    // & 1u)` is all ones when the low bit is set and 0 otherwise, so the polynomial is mixed in
    // without a branch. The cast to quint8 matters where char is signed: a byte from 0x80 up would
    // otherwise be sign-extended and disturb the upper 24 bits.
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    };
    // PNG stores numbers with the most significant byte first. 20000 is 0x4E20 and becomes the
    // bytes 00 00 4E 20.
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, 0);
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
        return bytes;
    };
    // The length counts the data alone, while the checksum covers type and data together. A wrong
    // checksum would let a reader reject the file before it looks at the declared size.
    const auto chunk = [&](const QByteArray &type, const QByteArray &data) {
        return bigEndian(quint32(data.size())) + type + data + bigEndian(crc32(type + data));
    };
    QByteArray header = bigEndian(width) + bigEndian(height);
    // The length 5 is given because the literal contains zero bytes; built from a plain C string,
    // the array would end after the second byte.
    header += QByteArray("\x08\x06\x00\x00\x00", 5);
    // No image data chunk stands between header and end. The file has 8 bytes of signature, 25 of
    // header chunk and 12 of end chunk, 45 in all, whatever size it declares.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IEND", QByteArray());
}

// A book with a cover material and two check-box options.
std::unique_ptr<Product> makeRowBook()
{
    // optionRowsOfTheBook() depends on this set of attributes: five keys that the row shows
    // (paper, end leaf, size, two check boxes) and five that it leaves out (cover paper, cover
    // material, embossing box, font and colour). Another visible option here changes the count
    // expected there.
    ProductFixture fixture;
    fixture.id = QStringLiteral("rowbook");
    fixture.attributes = QStringLiteral(
        R"(<contentPaper id="matt" default="1" cartkey="paper" carttag="matt" paperwidth="0.148" priceaddperpage="0.10@CHF;0.10@EUR"/>)"
        R"(<contentPaper id="glossy" cartkey="paper" carttag="glossy" paperwidth="0.2"/>)"
        R"(<coverPaper id="std" default="1" cartkey="coverpaper" carttag="standard"/>)"
        R"(<coverPaper id="soft" cartkey="coverpaper" carttag="soft"/>)"
        R"(<coverMaterial id="linen" default="1"/>)"
        R"(<coverMaterial id="leather"/>)"
        R"(<endleaf id="white" default="1" cartkey="endLeaf" carttag="white"/>)"
        R"(<endleaf id="black" cartkey="endLeaf" carttag="black" priceaddperproduct="2.00@CHF;2.00@EUR"/>)"
        R"(<embossingBox id="box" default="1" cartkey="embossing" carttag="e" priceaddperbox="1.50@CHF;1.50@EUR" maxChars="40"/>)"
        R"(<embossingBox id="box2" cartkey="embossing" carttag="e2" maxChars="40"/>)"
        R"(<embossingFont id="DI/16" default="1" fontFamily="Times" pointSize="16" pointSizeDisplay="16"/>)"
        R"(<embossingFont id="GR/28" fontFamily="Arial" pointSize="28" pointSizeDisplay="28"/>)"
        R"(<embossingColor id="gold" default="1" carttag="gold"/>)"
        R"(<embossingColor id="silver" carttag="silver"/>)"
        R"(<giftBox id="giftbox" ischeckboxattribute="1" cartkey="giftbox" carttag="yes"/>)"
        R"(<sharedProject id="sharedProject-true" ischeckboxattribute="1" cartkey="shared" carttag="yes"/>)"
        R"(<size id="12" default="1"/>)");
    return makeNamedProduct(fixture, QStringLiteral("premium"), QStringLiteral("Holiday Photobook"),
                            QStringLiteral("21 x 15 cm landscape"));
}

// The label texts of the row's details form (the form that holds the title edit), in order.
QFormLayout *detailsForm(CartItemWidget *row)
{
    // The form is recognised by its first field being the title edit, not by a name or its
    // position among the row's layouts. itemAt() gives null for an empty cell, hence the check. A
    // null result means that no form of the row holds the edit.
    for (QFormLayout *form : row->findChildren<QFormLayout *>()) {
        QLayoutItem *field = form->itemAt(0, QFormLayout::FieldRole);
        if (field && field->widget() == row->titleEdit())
            return form;
    }
    return nullptr;
}

// Reads the form from top to bottom as pairs of label text and field text; the title row comes
// first because detailsForm() looks for just that. A field that is neither a label nor a line edit
// yields an empty value. Without a form the list is empty, so a comparison fails instead of
// crashing. Every form row needs an item in both columns.
QList<QPair<QString, QString>> detailRows(CartItemWidget *row)
{
    QList<QPair<QString, QString>> rows;
    QFormLayout *form = detailsForm(row);
    if (!form)
        return rows;
    for (int i = 0; i < form->rowCount(); ++i) {
        auto *label = qobject_cast<QLabel *>(form->itemAt(i, QFormLayout::LabelRole)->widget());
        QWidget *field = form->itemAt(i, QFormLayout::FieldRole)->widget();
        QString value;
        if (auto *fieldLabel = qobject_cast<QLabel *>(field))
            value = fieldLabel->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(field))
            value = edit->text();
        rows.append({label ? label->text() : QString(), value});
    }
    return rows;
}

// Tells whether the separator exists as a child of the row, not whether it is visible: a hidden
// separator would count as present.
bool hasSplitter(CartItemWidget *row)
{
    return row->findChild<QWidget *>(QStringLiteral("cartItemWidgetItemSplitter")) != nullptr;
}

// The texts are sorted so that comparisons do not depend on the order in which the row created its
// labels. Digits sort before letters, so among the headline labels the position, such as "1.",
// comes first; longLongs of rows are checked through first() on that ground.
QStringList labelTexts(CartItemWidget *row, const QString &objectName)
{
    QStringList texts;
    for (QLabel *label : row->findChildren<QLabel *>(objectName))
        texts << label->text();
    texts.sort();
    return texts;
}

} // namespace

// Qt Test calls init() and cleanup() around each data row of a test, so each row starts with a new
// cart, stack and page. Only the products and the process-wide hooks set in initTestCase() last
// for the whole run.
class TestCartViewPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void emptyCartShowsOnlyTheHint();
    void emptyHintReads_data();
    void emptyHintReads();
    void rowsOfABookAndACalendar();
    void optionRowsOfTheBook();
    void totalFollowsTheCopies();
    void titleEdit_data();
    void titleEdit();
    void styleSheetMarksTheRows();
    void copiesTyped_data();
    void copiesTyped();
    void removalQuestionOfTheCopies_data();
    void removalQuestionOfTheCopies();
    void spinBoxRange_data();
    void spinBoxRange();
    void textThatIsNoNumberChangesNothing();
    void digitsOnTheWayAreNoCopies();
    void rowsAreBuiltOncePerAppearance();
    void longCartsAreBuiltOverSeveralTurns();
    void trashButton_data();
    void trashButton();
    void removingTheOnlyEntryShowsTheEmptyState();
    void emptyList_data();
    void emptyList();
    void maintenance_data();
    void maintenance();
    void uploadPageFollowsTheHintPage_data();
    void uploadPageFollowsTheHintPage();
    void hintPageOfAnotherRequesterIsIgnored();
    void cartEmptiedWhileTheTransferStarts_data();
    void cartEmptiedWhileTheTransferStarts();
    void thumbnails_data();
    void thumbnails();

private:
    // Appends an entry to `mItems` and gives the cart the whole list again, so the cart's order is
    // the order of the calls. Returns null for a product id that initTestCase() did not register.
    // The tests call it before the page is shown, since the rows are built from the cart at that
    // point.
    CartItem *addEntry(const QString &productId, const QString &id, const QString &title, quint64 quantity,
                       quint64 pageCount = 1, const CartItem::Options &options = {});
    // Pushes a new cart view as the stack's root page.
    CartViewNavigationPage *showPage();
    // Only rows that already have their widget are returned, so the result can be shorter than the
    // cart while a long list is still being built.
    QList<CartItemWidget *> rows() const;
    CartItemWidget *row(int index) const;
    // Types `text` into the row's copies field (replacing what it shows) and leaves the field.
    void typeCopies(CartItemWidget *row, const QString &text);
    bool waitForStackToSettle();

    // Owned here. The page is created with the stack as its parent, so resetting the stack also
    // ends the page.
    std::unique_ptr<NavigationWidget> mStack;
    // Not owned. cleanup() only clears it after the stack is gone.
    CartViewNavigationPage *mPage = nullptr;
    // Owned by the fixture but also known to CartManager, which must let go of it before it is
    // deleted.
    CartOrder *mCart = nullptr;
    // The entries in the order they were added. A removal through the page does not update this
    // list, so afterwards it can still hold pointers that the cart has dropped; tests look at
    // `mCart->items()` from then on.
    QList<CartItem *> mItems;
    QList<Event> mEvents;
    // Counts the calls of the cart file writer since the end of init().
    int mSaves = 0;
};

void TestCartViewPage::initTestCase()
{
    // release() gives the products away, so the unique_ptrs no longer delete them. The tests find
    // them again by id through the manager, until cleanupTestCase() resets it.
    ProductManager::instance()->adoptProductsForTesting(
        {makeRowBook().release(), makeRowCalendar().release(),
         makeQuantityProduct("q155", 1, 5, -1).release(), makeQuantityProduct("q111", 1, 1, -1).release(),
         makeQuantityProduct("q1055", 10, 5, -1).release(), makeQuantityProduct("q1520", 1, 5, 20).release(),
         makeQuantityProduct("q101", 1, 0, -1).release(), makeQuantityProduct("q011", 0, 1, -1).release()});
    // The texts the tests expect, the "en" attribute of the maintenance answer and the "_en" in
    // the hint page's path all rest on this language.
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
    UserDefault::setGoogleAnalyticsAllowed(true);
    // With analytics disabled no event would reach the sink, and the tests that expect an empty
    // `mEvents` would pass without proving anything.
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
    setAnimationTimeFactorForTesting(0.01);
    setUploadPageFactory([](NavigationWidget *stack, NavigationPage *context) {
        auto *page = new WizardNavigationPage(stack, context);
        page->setObjectName(QStringLiteral("uploadPageStandIn"));
        return page;
    });
    // The writer counts and still writes, because some tests read the cart file back from disk. A
    // short write is reported as a failure. The lambda holds `this`, so cleanupTestCase() removes
    // it before the test object ends.
    CartOrder::setWriterForTesting([this](QSaveFile &file, const QByteArray &data) {
        ++mSaves;
        return file.write(data) == data.size();
    });
}

void TestCartViewPage::init()
{
    // Files of an earlier test could otherwise pass for those of an entry, as the tests reuse ids
    // such as "E-1".
    clearCartFolder();
    mEvents.clear();
    mItems.clear();
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            mEvents.append({category, action, label, value});
        });
    mCart = CartOrder::createWithoutCartFile();
    CartManager::instance()->setCartOrder(mCart);
    mStack = std::make_unique<NavigationWidget>();
    mStack->resize(900, 700);
    mStack->show();
    // The visibility checks need a stack that is really shown: isVisible() is false for every
    // child of a hidden window.
    QVERIFY(QTest::qWaitForWindowExposed(mStack.get()));
    // The loader is shared by the whole program. Destroying it here and in cleanup() keeps a
    // request or answer of one test from reaching the page of the next.
    NewsPageLoader::destroyInstanceForTesting();
    // Reset as the last step, so that saves caused by the preparation are not counted.
    mSaves = 0;
}

void TestCartViewPage::cleanup()
{
    // The stack goes first, and with it the page and rows that show the cart's entries. Then the
    // manager forgets the cart, and only then is the cart deleted, so nobody is left with a
    // pointer to freed entries.
    mStack.reset();
    mPage = nullptr;
    CartManager::instance()->setCartOrder(nullptr);
    delete mCart;
    mCart = nullptr;
    GoogleAnalyticsManager::setEventSinkForTesting({});
    NewsPageLoader::destroyInstanceForTesting();
    // Rows and entries deleted from the event loop go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestCartViewPage::cleanupTestCase()
{
    // These settings belong to the process rather than to this object, so they are put back one by
    // one.
    CartOrder::setWriterForTesting({});
    setUploadPageFactory({});
    setAnimationTimeFactorForTesting(1.0);
    ProductManager::instance()->resetForTesting();
}

CartItem *TestCartViewPage::addEntry(const QString &productId, const QString &id, const QString &title,
                                     quint64 quantity, quint64 pageCount, const CartItem::Options &options)
{
    Product *product = ProductManager::instance()->product(productId);
    if (!product)
        return nullptr;
    auto *item = new CartItem;
    item->setItemId(id);
    item->setCartOrder(mCart);
    item->setTitle(title);
    // Cleared after the title is set, so that each entry starts with an untouched title;
    // titleEdit() checks this before it types.
    item->setTitleChanged(false);
    item->setProduct(product);
    item->setPageCount(pageCount);
    item->setQuantity(quantity);
    item->setProductAttributes(options);
    // A fixed date makes the "added at 14.03.2026" text of the rows predictable.
    item->setInfoPlacedInCartDate(QDateTime(QDate(2026, 3, 14), QTime(10, 30)));
    mItems.append(item);
    mCart->setItems(mItems);
    return item;
}

CartViewNavigationPage *TestCartViewPage::showPage()
{
    mPage = new CartViewNavigationPage(mStack.get(), mStack.get());
    // Pushed without animation. The event loop turn after it lets work run that the page put off;
    // a cart with more than `kRowsPerTurn` entries may need further turns before all its rows
    // exist.
    mStack->push(mPage, false);
    QCoreApplication::processEvents();
    return mPage;
}

QList<CartItemWidget *> TestCartViewPage::rows() const
{
    QList<CartItemWidget *> found;
    QListWidget *list = mPage->listWidget();
    // List items whose widget is missing or of another type are skipped, so an index into the
    // result is a row number only as long as every item has its row.
    for (int i = 0; i < list->count(); ++i)
        if (auto *row = qobject_cast<CartItemWidget *>(list->itemWidget(list->item(i))))
            found << row;
    return found;
}

CartItemWidget *TestCartViewPage::row(int index) const
{
    // value() gives null for an index out of range, where at() would assert.
    return rows().value(index);
}

void TestCartViewPage::typeCopies(CartItemWidget *row, const QString &text)
{
    QuantitySpinBox *box = row->quantitySpinBox();
    box->setFocus();
    // With the old number selected, typed digits replace it: "7" over a 2 gives 7, not 27 or 72.
    box->selectAll();
    QTest::keyClicks(box, text);
    // Leaving the field: the spin box takes the typed value, then reports the end of the edit.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent straight to the box and handled before this call returns. No other widget
    // has to take the focus, and the box still has it afterwards.
    QApplication::sendEvent(box, &focusOut);
}

bool TestCartViewPage::waitForStackToSettle()
{
    // Gives up after 5 seconds and returns false. The extra turn of the event loop runs what the
    // end of the animation has queued.
    const bool settled = QTest::qWaitFor([this] { return !mStack->animationIsRunning(); }, 5000);
    QCoreApplication::processEvents();
    return settled;
}

void TestCartViewPage::emptyCartShowsOnlyTheHint()
{
    showPage();
    QVERIFY(mPage->emptyLabel()->isVisible());
    QCOMPARE(mPage->emptyLabel()->text(), QStringLiteral("Your shopping cart is empty."));
    QVERIFY(!mPage->listWidget()->isVisible());
    QVERIFY(!mPage->totalsWidget()->isVisible());
    // The tool bar stays when the cart is empty; only its button is disabled, so the user still
    // sees what the page is for.
    QVERIFY(mPage->toolBar()->isVisible());
    QVERIFY(!mPage->toolBar()->cartButton()->isVisible());
    QVERIFY(mPage->toolBar()->nextButton()->isVisible());
    QVERIFY(!mPage->toolBar()->nextButton()->isEnabled());
    QCOMPARE(mPage->toolBar()->nextButton()->text(), QStringLiteral("Start Data Transfer"));
    QCOMPARE(mStack->titleBar()->title(), QStringLiteral("Upload List"));
    QVERIFY(!mStack->titleBar()->backButton()->isVisible());
    // The page puts its "Empty List" button into the title bar as the custom widget, so it has to
    // be fetched from the stack and not from the page. emptyList() clicks the same widget.
    auto *emptyButton = qobject_cast<FlatImageButton *>(mStack->titleBar()->customWidget());
    QVERIFY(emptyButton);
    QCOMPARE(emptyButton->objectName(), QStringLiteral("CartEmptyListButton"));
    QCOMPARE(emptyButton->text(), QStringLiteral("Empty List"));
}

void TestCartViewPage::emptyHintReads_data()
{
    velmora::test::addProgramStyleRows();
}

// Under each of the program's styles the empty cart's hint stands out from the page.
void TestCartViewPage::emptyHintReads()
{
    QFETCH(int, styleId);
    // The style is set before the page exists, so the page is styled with it from its first
    // appearance.
    mStack->setStyleSheet(velmora::test::programStyle(styleId).styleSheet);
    showPage();
    QVERIFY(mPage->emptyLabel()->isVisible());
    // The difference between text and background is measured in grey levels, and a value of
    // exactly 100 fails.
    const int contrast = velmora::test::textContrast(mPage, mPage->emptyLabel());
    QVERIFY2(contrast > 100, qPrintable(QStringLiteral("text %1 grey levels from its ground").arg(contrast)));
}

void TestCartViewPage::rowsOfABookAndACalendar()
{
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    addEntry("rowcalendar", "E-2", "Family calendar", 2, 14);
    showPage();
    QCOMPARE(rows().size(), 2);
    QVERIFY(mPage->listWidget()->isVisible());
    QVERIFY(mPage->totalsWidget()->isVisible());
    QVERIFY(!mPage->emptyLabel()->isVisible());
    QVERIFY(mPage->toolBar()->nextButton()->isEnabled());

    // Only the second row is set apart by the line.
    QVERIFY(!hasSplitter(row(0)));
    QVERIFY(hasSplitter(row(1)));

    // The group's text, and the title after it when the two differ.
    QCOMPARE(labelTexts(row(0), QStringLiteral("headLineLabel")),
             (QStringList{QStringLiteral("1."), QStringLiteral("Photobook Premium: Holiday Photobook")}));
    // Title and group text are both "Calendar" here, so the headline says it once. The book's
    // title differs from "Photobook Premium" and follows it after a colon.
    QCOMPARE(labelTexts(row(1), QStringLiteral("headLineLabel")),
             (QStringList{QStringLiteral("2."), QStringLiteral("Calendar")}));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(labelTexts(row(i), QStringLiteral("dateLabel")),
                 QStringList{QStringLiteral("added at 14.03.2026 to the cart")});
        // Asked relative to the row, so the answer does not depend on whether the row's ancestors
        // are shown.
        QVERIFY(row(i)->removeButton()->isVisibleTo(row(i)));
        QCOMPARE(row(i)->removeButton()->objectName(), QStringLiteral("toolbarTrashButton"));
        QCOMPARE(row(i)->titleEdit()->text(), mItems.at(i)->title());
        QVERIFY(!row(i)->titleEdit()->isReadOnly());
        // The entry counts copies as quint64 and the spin box as int, hence the cast.
        QCOMPARE(row(i)->quantitySpinBox()->value(), int(mItems.at(i)->quantity()));
        QCOMPARE(row(i)->unitPriceLabel()->text(), mItems.at(i)->unitPriceText(false));
        QCOMPARE(row(i)->totalPriceLabel()->text(), mItems.at(i)->totalPrice(false).toString());
    }
    // The page count is told for the book only; the calendar's sheets are fixed.
    const auto bookRows = detailRows(row(0));
    const auto calendarRows = detailRows(row(1));
    QVERIFY(bookRows.contains({QStringLiteral("Pagecount:"), QStringLiteral("24 pages")}));
    for (const auto &detail : calendarRows)
        QVERIFY(detail.first != QStringLiteral("Pagecount:"));
    QCOMPARE(bookRows.value(0).first, QStringLiteral("Producttitle:"));
    QCOMPARE(bookRows.value(1), qMakePair(QStringLiteral("Format:"), QStringLiteral("21 x 15 cm landscape")));
    QCOMPARE(calendarRows.value(1), qMakePair(QStringLiteral("Format:"), QStringLiteral("Wall calendar A4")));

    QCOMPARE(mPage->totalsWidget()->amountLabel()->text(), Price(mCart->totalAmount(false)).toString());
    QVERIFY(mPage->totalsWidget()->findChild<BoldLabel *>(QStringLiteral("discountInWebLabel")));
}

void TestCartViewPage::optionRowsOfTheBook()
{
    Product *book = ProductManager::instance()->product("rowbook");
    AttributeValue black;
    QVERIFY(book->findAttributeValue(ProductAttribute::endleaf, "black", black));
    AttributeValue giftBox;
    QVERIFY(book->findAttributeValue(ProductAttribute::giftBox, "giftbox", giftBox));
    // Both options differ from what the entry would have without them: "white" is the default end
    // leaf, and the gift box is set only when it is chosen.
    addEntry("rowbook", "E-1", "Holiday book", 1, 24,
             {{ProductAttribute::endleaf, black}, {ProductAttribute::giftBox, giftBox}});
    showPage();

    // The fixture offers every option that the row leaves out.
    const QList<ProductAttributeKey> visible = book->visibleAttributeKeys();
    const QList<ProductAttributeKey> leftOut{ProductAttribute::embossingBox, ProductAttribute::embossingColor,
                                             ProductAttribute::embossingFont, ProductAttribute::coverMaterial,
                                             ProductAttribute::coverPaper};
    // Checked first, because an option the product never offers would also be absent from the row,
    // and its absence would prove nothing.
    for (ProductAttributeKey key : leftOut)
        QVERIFY2(visible.contains(key), key.name());

    QList<QPair<QString, QString>> expected;
    // The expected rows follow the product's own order of keys, so the comparison below checks the
    // order of the rows as well as their texts.
    for (ProductAttributeKey key : visible) {
        if (leftOut.contains(key))
            continue;
        QString value;
        // Check-box options read Yes or No. The entry was given a gift box and no shared project,
        // so both answers occur.
        if (key == ProductAttribute::giftBox)
            value = QStringLiteral("Yes");
        else if (key == ProductAttribute::sharedProject)
            value = QStringLiteral("No");
        else
            value = book->attributeValueLabel(mItems.first()->attributeValue(key), 24);
        expected.append({withTrailingColon(Product::translatedText(key.text())), value});
    }
    // Paper, end leaf, size and the two check boxes.
    QCOMPARE(expected.size(), 5);
    // The first three rows are no options but title, format and page count, so they are skipped.
    QCOMPARE(detailRows(row(0)).mid(3), expected);
    // The chosen end leaf, not the default one.
    QVERIFY(expected.contains(
        {withTrailingColon(Product::translatedText("endleaf")), book->attributeValueLabel(black, 24)}));
}

void TestCartViewPage::totalFollowsTheCopies()
{
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    addEntry("rowcalendar", "E-2", "Family calendar", 2, 14);
    showPage();
    const QString before = mPage->totalsWidget()->amountLabel()->text();
    // The calendar has a minimum of 2 and a step of 1, so 7 is taken as typed, without rounding or
    // a question.
    typeCopies(row(1), "7");
    QCOMPARE(mItems.at(1)->quantity(), quint64(7));
    QCOMPARE(mSaves, 1);
    QCOMPARE(row(1)->totalPriceLabel()->text(), mItems.at(1)->totalPrice(false).toString());
    QCOMPARE(mPage->totalsWidget()->amountLabel()->text(), Price(mCart->totalAmount(false)).toString());
    // Comparing with the cart's own sum is not enough: if neither of them moved, they would still
    // agree.
    QVERIFY(mPage->totalsWidget()->amountLabel()->text() != before);
}

void TestCartViewPage::titleEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("changed");
    QTest::newRow("new text") << "Our trip"
                              << "Our trip" << true;
    // An empty title is refused. The entry keeps its old title and does not count as changed.
    QTest::newRow("empty keeps the title") << ""
                                           << "Holiday book" << false;
    QTest::newRow("markup stays text") << "<b>bold</b>"
                                       << "<b>bold</b>" << true;
    QTest::newRow("right-to-left marks")
        << QString::fromUtf8("\u200F\u05E9\u05DC\u05D5\u05DD\u202E") + "abc"
        << QString::fromUtf8("\u200F\u05E9\u05DC\u05D5\u05DD\u202E") + "abc" << true;
    QTest::newRow("10000 characters")
        << QString(10000, QLatin1Char('w')) << QString(10000, QLatin1Char('w')) << true;
}

void TestCartViewPage::titleEdit()
{
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(bool, changed);
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    showPage();
    CartItemWidget *shown = row(0);
    // Kept for the end of the test, where even 10000 characters must not have widened or raised
    // the row.
    const QSize sizeBefore = shown->sizeHint();
    QLineEdit *edit = shown->titleEdit();
    // The property is the opposite of the entry's titleChanged(). The style sheet uses it to
    // colour titles that nobody has edited yet.
    QCOMPARE(edit->property("titlenotchanged").toBool(), true);

    edit->setFocus();
    edit->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        edit->insert(typed);
    // Return ends the edit, and the text goes into the entry at that point.
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(mItems.first()->title(), title);
    QCOMPARE(mItems.first()->titleChanged(), changed);
    QCOMPARE(edit->property("titlenotchanged").toBool(), !changed);
    // After an empty input the field shows the old title again, so field and entry agree in every
    // case.
    QCOMPARE(edit->text(), title);
    // The cart file is written with the cart's next save, not by the edit.
    QCOMPARE(mSaves, 0);
    // The row keeps its layout whatever the title holds.
    QCOMPARE(shown->sizeHint(), sizeBefore);
}

void TestCartViewPage::styleSheetMarksTheRows()
{
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    addEntry("rowcalendar", "E-2", "Family calendar", 2, 14);
    applyStyleSheet(mStack.get());
    showPage();
    QLineEdit *edit = row(0)->titleEdit();
    // Qt does not evaluate a style sheet again when a dynamic property changes; the widget has to
    // be polished anew. Comparing the colour before and after the edit shows that this happens.
    const QColor unchanged = edit->palette().color(QPalette::Text);
    const QColor untouched = row(1)->titleEdit()->palette().color(QPalette::Text);
    edit->setFocus();
    edit->selectAll();
    edit->insert(QStringLiteral("Our trip"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The highlight colour goes with the property at once.
    QVERIFY(edit->palette().color(QPalette::Text) != unchanged);
    // The second title was not edited and must keep its colour, so the change has to stay within
    // one row.
    QCOMPARE(row(1)->titleEdit()->palette().color(QPalette::Text), untouched);
    auto *splitter = row(1)->findChild<QWidget *>(QStringLiteral("cartItemWidgetItemSplitter"));
    QVERIFY(splitter);
    QCOMPARE(splitter->height(), 1);
    auto *trash = row(0)->removeButton();
    QCOMPARE(trash->filePath(), QStringLiteral(":/images/ic_delete_white_24px.svg"));
}

void TestCartViewPage::copiesTyped_data()
{
    // `quantity` is what the entry starts with, `copies` what is left after the edit and `saves`
    // how often the cart file was written. For 13 in steps of 5, 13 / 5 is 2 whole steps, which
    // gives 10 copies.
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("saves");
    // Step 5: typed copies are rounded down to the step when the field is left.
    QTest::newRow("13 in steps of 5") << "q155" << 5 << "13" << 10 << 1;
    QTest::newRow("a multiple of the step") << "q155" << 5 << "15" << 15 << 1;
    QTest::newRow("step 1 keeps any value") << "q111" << 5 << "13" << 13 << 1;
    // A step of 0 means no rounding. Dividing by it must be avoided, so this case needs its own
    // path.
    QTest::newRow("step 0 keeps any value") << "q101" << 5 << "13" << 13 << 1;
    // The number does not change, so the cart file is not written again.
    QTest::newRow("the same value again") << "q155" << 5 << "5" << 5 << 0;
    QTest::newRow("at the maximum") << "q1520" << 5 << "20" << 20 << 1;
}

void TestCartViewPage::copiesTyped()
{
    QFETCH(QString, product);
    QFETCH(int, quantity);
    QFETCH(QString, typed);
    QFETCH(int, copies);
    QFETCH(int, saves);
    addEntry(product, "E-1", "Poster", quint64(quantity));
    showPage();
    DialogResponder responder;
    typeCopies(row(0), typed);
    QCOMPARE(row(0)->quantitySpinBox()->value(), copies);
    QCOMPARE(mItems.first()->quantity(), quint64(copies));
    QCOMPARE(mSaves, saves);
    // None of these inputs ends at 0, so the question about removing the entry must not appear.
    QCOMPARE(responder.records().size(), 0);
    // Looks at the file on disk as well, since a counted save says nothing about what was written.
    // Without a save there is no new file to read.
    if (saves > 0)
        QVERIFY(readBytes(mCart->cartFilePath())
                    .contains(QStringLiteral("quantity=\"%1\"").arg(copies).toUtf8()));
}

void TestCartViewPage::removalQuestionOfTheCopies_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("copies"); // -1: the entry was removed
    // With a step of 5, a typed 3 holds no whole step and is rounded to 0, which counts as a wish
    // to remove the entry. After "No" the entry gets the product's minimum of 1, not its former
    // number.
    QTest::newRow("3 rounds to 0, No") << "q155"
                                       << "3"
                                       << "No" << 1;
    QTest::newRow("3 rounds to 0, Yes") << "q155"
                                        << "3"
                                        << "Yes" << -1;
    // The minimum of 10 applies here, so the result after "No" depends on the product and is not
    // always 1.
    QTest::newRow("0, No gives the minimum") << "q1055"
                                             << "0"
                                             << "No" << 10;
    QTest::newRow("0, Yes") << "q111"
                            << "0"
                            << "Yes" << -1;
    // a kept entry orders at least one copy, whatever the catalogue's minimum
    QTest::newRow("minimum 0, No gives 1") << "q011"
                                           << "0"
                                           << "No" << 1;
}

void TestCartViewPage::removalQuestionOfTheCopies()
{
    QFETCH(QString, product);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(int, copies);
    // The entry starts with 20, which is none of the expected results, so a box that merely went
    // back to the old number would be noticed. The markup in the title must appear in the question
    // letter by letter.
    addEntry(product, "E-1", "Poster <b>one</b>", 20);
    // A second entry keeps the list from becoming empty and shows what happens to the rows that
    // remain.
    addEntry("rowcalendar", "E-2", "Family calendar", 2, 14);
    // A file that belongs to the entry by its name. It has to disappear together with the entry.
    writeBytes(cartFile("E-1.png"), "png");
    showPage();
    DialogResponder responder;
    responder.answer(DialogAnswer::button(answer));
    typeCopies(row(0), typed);
    QCoreApplication::processEvents();

    QCOMPARE(responder.records().size(), 1);
    const DialogRecord question = responder.records().first();
    QCOMPARE(question.title, QStringLiteral("remove position"));
    QCOMPARE(question.text,
             QStringLiteral("Do you want to delete the position Poster <b>one</b> from the cart?"));
    QCOMPARE(question.buttons.size(), 2);
    QCOMPARE(question.defaultButton, QStringLiteral("No"));
    // A removal through the copies field sends no analytics event. The trash button does, see
    // trashButton().
    QVERIFY(mEvents.isEmpty());
    if (copies < 0) {
        QCOMPARE(mCart->items().size(), 1);
        QCOMPARE(mCart->items().first()->itemId(), QStringLiteral("E-2"));
        QVERIFY(!QFileInfo::exists(cartFile("E-1.png")));
        QCOMPARE(rows().size(), 1);
        // The remaining calendar moves up: it is numbered "1." and loses its separator, because
        // the first row has none.
        QCOMPARE(labelTexts(row(0), QStringLiteral("headLineLabel")).contains("1."), true);
        QVERIFY(!hasSplitter(row(0)));
        return;
    }
    QCOMPARE(mCart->items().size(), 2);
    QCOMPARE(mItems.first()->quantity(), quint64(copies));
    QCOMPARE(row(0)->quantitySpinBox()->value(), copies);
    QVERIFY(
        readBytes(mCart->cartFilePath()).contains(QStringLiteral("quantity=\"%1\"").arg(copies).toUtf8()));
    // Leaving the field again asks nothing more.
    typeCopies(row(0), QString::number(copies));
    // In the first case the kept value is 1 at a step of 5, which rounding alone would turn into 0
    // and ask about again. The count must stay at one all the same.
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestCartViewPage::spinBoxRange_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    // A product without a limit still gets a finite maximum that depends on minimum and step: 500
    // for 1 / 1, 2500 for 1 / 5 and 10000 for 10 / 5. A limit set in the catalogue, such as 20, is
    // taken over as it is.
    QTest::newRow("1 / 1 / unlimited") << "q111" << 500 << 1;
    QTest::newRow("10 / 5 / unlimited") << "q1055" << 10000 << 5;
    QTest::newRow("1 / 5 / unlimited") << "q155" << 2500 << 5;
    QTest::newRow("1 / 5 / 20") << "q1520" << 20 << 5;
    QTest::newRow("step 0") << "q101" << 500 << 0;
    QTest::newRow("minimum 0") << "q011" << 500 << 1;
}

void TestCartViewPage::spinBoxRange()
{
    QFETCH(QString, product);
    QFETCH(int, maximum);
    QFETCH(int, step);
    // 3 copies lie below the minimum of "q1055" and fit no step of 5. Showing the entry must not
    // correct the number; that happens only when the field is edited.
    addEntry(product, "E-1", "Poster", 3);
    showPage();
    QuantitySpinBox *box = row(0)->quantitySpinBox();
    // The box goes down to 0 even if the product's minimum is higher, because 0 is how a user asks
    // for the removal.
    QCOMPARE(box->minimum(), 0);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->singleStep(), step);
    QCOMPARE(box->value(), 3);
}

void TestCartViewPage::textThatIsNoNumberChangesNothing()
{
    addEntry("q111", "E-1", "Poster", 4);
    showPage();
    DialogResponder responder;
    QuantitySpinBox *box = row(0)->quantitySpinBox();
    // The box refuses letters, so the selected "4" is not even replaced. Leaving the field then
    // finds the old number and has nothing to save.
    typeCopies(row(0), "abc");
    QCOMPARE(box->value(), 4);
    QCOMPARE(box->text(), QStringLiteral("4"));
    QCOMPARE(mItems.first()->quantity(), quint64(4));
    QCOMPARE(mSaves, 0);
    QCOMPARE(responder.records().size(), 0);
}

void TestCartViewPage::digitsOnTheWayAreNoCopies()
{
    addEntry("q111", "E-1", "Poster", 10);
    showPage();
    DialogResponder responder;
    QuantitySpinBox *box = row(0)->quantitySpinBox();
    box->setFocus();
    // "10" becomes "0" on the way to "30": neither is saved, and the 0 asks nothing.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    QCOMPARE(box->text(), QStringLiteral("0"));
    QCOMPARE(responder.records().size(), 0);
    QCOMPARE(mSaves, 0);
    // The cursor still stands in front of the 0, so the digit makes "30" and not "03".
    QTest::keyClicks(box, "3");
    QCOMPARE(box->text(), QStringLiteral("30"));
    QCOMPARE(mSaves, 0);
    // Return ends the edit just as leaving the field does. Only the finished number is rounded,
    // checked and saved.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(mItems.first()->quantity(), quint64(30));
    QCOMPARE(mSaves, 1);
    QCOMPARE(responder.records().size(), 0);
}

void TestCartViewPage::rowsAreBuiltOncePerAppearance()
{
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    // An empty page lies below, so the cart page is not the root of the stack in this test.
    mStack->push(new NavigationPage(mStack.get()), false);
    mPage = new CartViewNavigationPage(mStack.get(), mStack.get());
    // An unanimated push reports the appearance twice.
    mStack->push(mPage, false);
    // The QPointer turns null once the row is deleted, which shows a rebuild even if a new row
    // happened to get the same address.
    QPointer<CartItemWidget> first = row(0);
    QVERIFY(first);
    QVERIFY(waitForStackToSettle());
    // Rows given up with deleteLater() vanish only when these events are handled. Without this
    // line a replaced row could still seem alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);
    QCOMPARE(row(0), first.data());
    // Coming back to the page is a new appearance: the rows are built anew.
    mStack->push(new NavigationPage(mStack.get()), false);
    QVERIFY(waitForStackToSettle());
    mStack->pop(false);
    QVERIFY(waitForStackToSettle());
    QCOMPARE(mStack->currentPage(), static_cast<NavigationPage *>(mPage));
    QVERIFY(row(0));
    // Holds whether the old row still exists or not: if it was deleted, data() is null, and the
    // line before has shown that the new row is not.
    QVERIFY(row(0) != first.data());
}

void TestCartViewPage::longCartsAreBuiltOverSeveralTurns()
{
    QStringList ids;
    for (int i = 0; i < 20; ++i) {
        ids << QStringLiteral("E-%1").arg(i);
        // Both products alternate through the ids "E-0" to "E-19". 2 copies satisfy the calendar's
        // minimum.
        addEntry(i % 2 ? "rowcalendar" : "rowbook", ids.last(), QStringLiteral("Project %1").arg(i), 2, 24);
    }
    // The page is pushed by hand because showPage() also runs the event loop, and then more than
    // the first batch of rows could exist already.
    mPage = new CartViewNavigationPage(mStack.get(), mStack.get());
    mStack->push(mPage, false);
    // Right after the push exactly one batch is there; the remaining rows wait for later turns of
    // the event loop.
    QCOMPARE(mPage->listWidget()->count(), CartViewNavigationPage::kRowsPerTurn);
    // The total and the button count the whole cart at once.
    QCOMPARE(mPage->totalsWidget()->amountLabel()->text(), Price(mCart->totalAmount(false)).toString());
    QVERIFY(mPage->toolBar()->nextButton()->isEnabled());

    // A removal while rows are still due: the list is built anew, once.
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    // The click comes while most rows are still due. The batch that is under way must not go on
    // and add rows of the old list to the new one.
    QTest::mouseClick(row(0)->removeButton(), Qt::LeftButton);
    ids.removeFirst();
    // Waits for at least 19 rows instead of exactly 19, so that a list with doubled rows also gets
    // to the checks below and fails there with its contents.
    QVERIFY(QTest::qWaitFor([this] { return mPage->listWidget()->count() >= 19; }, 5000));
    // Two more turns give a leftover batch the chance to add its rows before the list is read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QStringList shown;
    QStringList positions;
    for (CartItemWidget *each : rows()) {
        shown << each->cartItem()->itemId();
        positions << labelTexts(each, QStringLiteral("headLineLabel")).first();
    }
    QCOMPARE(shown, ids);
    QCOMPARE(positions.first(), QStringLiteral("1."));
    QCOMPARE(positions.last(), QStringLiteral("19."));
}

void TestCartViewPage::trashButton_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("No") << "No";
    QTest::newRow("Yes") << "Yes";
}

void TestCartViewPage::trashButton()
{
    QFETCH(QString, answer);
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    addEntry("rowcalendar", "E-2", "Family calendar", 2, 14);
    // Creates each file that an entry with this id and product can own, so the check after the
    // removal covers all of them.
    for (const QString &name : CartItem::ownFilePaths("E-2", mItems.at(1)->product()))
        writeBytes(name, "file");
    mItems.at(1)->updateFiles();
    showPage();
    DialogResponder responder;
    responder.answer(DialogAnswer::button(answer));
    // The second row is the one clicked, so an implementation that removes the first entry or the
    // current one would be noticed.
    QTest::mouseClick(row(1)->removeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().text,
             QStringLiteral("Do you want to delete the position Family calendar from the cart?"));
    QCOMPARE(responder.lastRecord().defaultButton, QStringLiteral("No"));
    if (answer == QLatin1String("No")) {
        QCOMPARE(mCart->items().size(), 2);
        QVERIFY(mEvents.isEmpty());
        QCOMPARE(mSaves, 0);
        return;
    }
    QCOMPARE(mEvents.size(), 1);
    QCOMPARE(mEvents.first().category, AnalyticsCategory::Project);
    QCOMPARE(mEvents.first().action, QStringLiteral("RemoveFromUploadlist"));
    QCOMPARE(mEvents.first().label, QString());
    QCOMPARE(mEvents.first().value, -1);
    QCOMPARE(mCart->items().size(), 1);
    // The product comes from the manager because the removed entry, and with it `mItems.at(1)`,
    // may no longer exist.
    for (const QString &name :
         CartItem::ownFilePaths("E-2", ProductManager::instance()->product("rowcalendar")))
        QVERIFY2(!QFileInfo::exists(name), qPrintable(name));
    QCOMPARE(rows().size(), 1);
    QCOMPARE(mPage->totalsWidget()->amountLabel()->text(), Price(mCart->totalAmount(false)).toString());
    // Only a lower bound: it matters that the removal was saved, not in how many writes.
    QVERIFY(mSaves >= 1);
}

void TestCartViewPage::removingTheOnlyEntryShowsTheEmptyState()
{
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    showPage();
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    QTest::mouseClick(row(0)->removeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(mCart->items().isEmpty());
    QCOMPARE(mPage->listWidget()->count(), 0);
    QVERIFY(mPage->emptyLabel()->isVisible());
    QVERIFY(!mPage->listWidget()->isVisible());
    QVERIFY(!mPage->totalsWidget()->isVisible());
    // After its last entry is gone, the page must look like one that was opened with an empty
    // cart, down to the disabled button.
    QVERIFY(!mPage->toolBar()->nextButton()->isEnabled());
}

void TestCartViewPage::emptyList_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("No") << "No";
    QTest::newRow("Yes") << "Yes";
}

void TestCartViewPage::emptyList()
{
    QFETCH(QString, answer);
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    addEntry("rowcalendar", "E-2", "Family calendar", 2, 14);
    // The cart gets an id so that the test can see it being cleared together with the entries.
    mCart->setCartId(QStringLiteral("c7"));
    showPage();
    auto *button = qobject_cast<FlatImageButton *>(mStack->titleBar()->customWidget());
    QVERIFY(button);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(answer));
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("remove all positions"));
    QCOMPARE(responder.lastRecord().text,
             QStringLiteral("Do you want to delete all the positions from the cart?"));
    QCOMPARE(responder.lastRecord().defaultButton, QStringLiteral("No"));
    if (answer == QLatin1String("No")) {
        QCOMPARE(mCart->items().size(), 2);
        QCOMPARE(rows().size(), 2);
        QVERIFY(mEvents.isEmpty());
        // "No" leaves entries and rows as they were, and no event is reported for a question that
        // was only asked.
        return;
    }
    QCOMPARE(mEvents.size(), 1);
    QCOMPARE(mEvents.first().category, AnalyticsCategory::Project);
    QCOMPARE(mEvents.first().action, QStringLiteral("RemoveAllFromUploadlist"));
    QCOMPARE(mEvents.first().value, -1);
    QVERIFY(mCart->items().isEmpty());
    QCOMPARE(mCart->cartId(), QString());
    QVERIFY(mPage->emptyLabel()->isVisible());
    QCOMPARE(mPage->listWidget()->count(), 0);
}

void TestCartViewPage::maintenance_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("message") << QByteArray("Back at 18:00") << "Back at 18:00";
    // Without a text from the server the program shows its own.
    QTest::newRow("empty") << QByteArray() << "Server Maintenance is active. Please try again later.";
    // The entities become real markup when the XML is read. The box must show those characters as
    // text and neither format them nor load a picture.
    QTest::newRow("rich text") << QByteArray("&lt;b&gt;Back&lt;/b&gt; &lt;img src=&quot;x&quot;&gt;")
                               << "<b>Back</b> <img src=\"x\">";
    // Only its beginning: laying out a megabyte of text would hold the GUI thread for seconds.
    QTest::newRow("1 MB") << QByteArray(1000 * 1000, 'm') << QString(2000, QLatin1Char('m')) + QChar(0x2026);
}

void TestCartViewPage::maintenance()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    StandInHttpServer server;
    QVERIFY(server.start());
    QVERIFY(useServiceHost(server.baseUrl(), 5000));
    // The message is put between the quotes as it is, which is why the data rows have to supply it
    // already escaped for an XML attribute.
    server.setResponse("/updates/maintenance-presta.xml", 200,
                       "<maintenance active=\"1\" en=\"" + message + "\"/>");
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    showPage();
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    RedShapedProgressButton *next = mPage->toolBar()->nextButton();
    QTest::mouseClick(next, Qt::LeftButton);
    // The button is busy and disabled as soon as the click is handled, so a second click cannot
    // start another transfer.
    QVERIFY(next->isInProgress());
    QVERIFY(!next->isEnabled());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(QTest::qWaitFor([&responder] { return !responder.records().isEmpty(); }, 10000));
    // Matters most for the 1 MB message, which is cut to its first 2000 characters and an ellipsis
    // before it is laid out.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QCoreApplication::processEvents();
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Server Maintenance"));
    QCOMPARE(responder.lastRecord().text, shown);
    // No message box may be left open, since a modal one would block the page.
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QVERIFY(!box);
    QVERIFY(next->isEnabled());
    QVERIFY(!next->isInProgress());
    QCOMPARE(mStack->count(), 1);
    // The maintenance check comes first. While maintenance is active, the hint page is not even
    // requested.
    QCOMPARE(server.hits("/updates/newspage_upload/newspage_upload_en.html"), 0);
}

void TestCartViewPage::uploadPageFollowsTheHintPage_data()
{
    QTest::addColumn<QString>("hintPage"); // "answered", "missing" or "stalled"
    QTest::newRow("answered") << "answered";
    QTest::newRow("failed") << "missing";
    QTest::newRow("timed out") << "stalled";
}

void TestCartViewPage::uploadPageFollowsTheHintPage()
{
    QFETCH(QString, hintPage);
    StandInHttpServer server;
    StalledTcpServer stalled;
    QVERIFY(server.start());
    QVERIFY(stalled.start());
    if (hintPage == QLatin1String("stalled")) {
        // This host answers neither the maintenance check nor the hint page. The transfer has to
        // go on all the same, so a check without an answer counts as no maintenance. The short
        // limit of 300 lets both requests run out well within the wait below.
        QVERIFY(useServiceHost(stalled.url(QString()).toString(QUrl::StripTrailingSlash), 300));
    } else {
        QVERIFY(useServiceHost(server.baseUrl(), 5000));
        server.setResponse("/updates/maintenance-presta.xml", 200, "<maintenance active=\"0\" en=\"x\"/>");
        // For "missing" no answer is registered for the hint page, so its request fails while the
        // maintenance check still works.
        if (hintPage == QLatin1String("answered"))
            server.setResponse("/updates/newspage_upload/newspage_upload_en.html", 200, "<html>news</html>");
    }
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    showPage();
    DialogResponder responder;
    RedShapedProgressButton *next = mPage->toolBar()->nextButton();
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(!next->isEnabled());
    // The upload page follows in all three cases: the hint page is an extra, and its absence must
    // not stop a transfer.
    QVERIFY(QTest::qWaitFor([this] { return mStack->count() == 2; }, 10000));
    QVERIFY(waitForStackToSettle());
    QCOMPARE(mStack->currentPage()->objectName(), QStringLiteral("uploadPageStandIn"));
    QCOMPARE(mStack->currentPage()->openerPage(), static_cast<NavigationPage *>(mPage));
    // The button is released again, so the user can come back to the cart and start another
    // transfer.
    QVERIFY(next->isEnabled());
    QCOMPARE(responder.records().size(), 0);
    // One request is expected even when it fails, so a failed hint page is not asked for a second
    // time.
    if (hintPage != QLatin1String("stalled"))
        QCOMPARE(server.hits("/updates/newspage_upload/newspage_upload_en.html"), 1);
}

void TestCartViewPage::hintPageOfAnotherRequesterIsIgnored()
{
    StandInHttpServer server;
    QVERIFY(server.start());
    QVERIFY(useServiceHost(server.baseUrl(), 5000));
    server.setResponse("/updates/newspage_upload/newspage_upload_en.html", 200, "<html>news</html>");
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    showPage();
    QSignalSpy ready(NewsPageLoader::instance(), &NewsPageLoader::uploadReady);
    // The test asks the shared loader itself, without a click on the page's button. The page can
    // receive the same signal and must act on it only while its own transfer is waiting.
    NewsPageLoader::instance()->loadUploadNewsPage();
    QVERIFY(ready.wait(10000));
    // Gives a wrongly started transfer the time to push its page before the stack is counted.
    QCoreApplication::processEvents();
    QCOMPARE(mStack->count(), 1);
    QVERIFY(mPage->toolBar()->nextButton()->isEnabled());
}

// The cart is emptied while the transfer waits for the hint page: no upload of nothing follows.
void TestCartViewPage::cartEmptiedWhileTheTransferStarts_data()
{
    QTest::addColumn<bool>("maintenance");
    QTest::newRow("waiting for the hint page") << false;
    QTest::newRow("waiting for the maintenance answer") << true;
}

void TestCartViewPage::cartEmptiedWhileTheTransferStarts()
{
    QFETCH(bool, maintenance);
    StandInHttpServer server;
    QVERIFY(server.start());
    QVERIFY(useServiceHost(server.baseUrl(), 5000));
    StandInHttpServer::Response check(200, maintenance ? "<maintenance active=\"1\" en=\"x\"/>"
                                                       : "<maintenance active=\"0\" en=\"x\"/>");
    // The delay holds back the answer that each case waits for: the maintenance check in one, the
    // hint page in the other. In both, the cart is already empty when it arrives.
    check.delayMs = maintenance ? 400 : 0;
    server.setResponse("/updates/maintenance-presta.xml", check);
    StandInHttpServer::Response hint(200, "<html>news</html>", "text/html");
    hint.delayMs = 400;
    server.setResponse("/updates/newspage_upload/newspage_upload_en.html", hint);
    addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    showPage();
    QSignalSpy ready(NewsPageLoader::instance(), &NewsPageLoader::uploadReady);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    RedShapedProgressButton *next = mPage->toolBar()->nextButton();
    QTest::mouseClick(next, Qt::LeftButton);
    CartManager::instance()->clearCart();
    // The cart was cleared through the manager and not through the page, so the page is told to
    // read it again.
    mPage->refresh();
    // The two cases end differently: an active maintenance is still announced in a box, while
    // otherwise the hint page still arrives and must lead nowhere.
    if (maintenance)
        QVERIFY(QTest::qWaitFor([&responder] { return !responder.records().isEmpty(); }, 10000));
    else
        QVERIFY(ready.wait(10000));
    QCoreApplication::processEvents();
    QCOMPARE(mStack->count(), 1);
    // nothing to transfer, and nothing seems to be under way
    QVERIFY(!next->isEnabled());
    QVERIFY(!next->isInProgress());
}

void TestCartViewPage::thumbnails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("picture");
    QTest::newRow("a picture") << "png" << true;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("no image") << "text" << false;
    QTest::newRow("20000 x 20000") << "huge" << false;
}

void TestCartViewPage::thumbnails()
{
    QFETCH(QString, kind);
    QFETCH(bool, picture);
    CartItem *entry = addEntry("rowbook", "E-1", "Holiday book", 1, 24);
    if (kind == QLatin1String("png")) {
        // Twice as wide as high, so that the painted label shows whether the picture is stretched
        // or keeps its shape.
        QImage image(300, 150, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(entry->thumbnailPath(), "PNG"));
    } else if (kind == QLatin1String("text")) {
        // The file exists and has a size but no image format, so it fails when it is read and not
        // when it is looked for.
        QVERIFY(writeBytes(entry->thumbnailPath(), QByteArray(5000, 'x')));
    } else if (kind == QLatin1String("huge")) {
        // A small file that declares 20000 x 20000 pixels: decoding it would take 1.6 GB.
        QVERIFY(writeBytes(entry->thumbnailPath(), pngDeclaring(20000, 20000)));
    }
    showPage();
    // The picture is read on a worker.
    QVERIFY(QTest::qWaitFor([this] { return !row(0)->isThumbnailLoading(); }, 10000));
    PixmapLabel *thumbnail = row(0)->thumbnailLabel();
    QCOMPARE(thumbnail->hasPicture(), picture);
    // The label has the same size with and without a picture, so the row does not change its
    // layout when a thumbnail arrives late or not at all.
    QCOMPARE(thumbnail->size(), QSize(180, 180));
    QCOMPARE(thumbnail->sizeHint(), QSize(180, 180));
    const QImage painted = thumbnail->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // At its 2 : 1 shape the 300 x 150 picture fits into 180 x 180 as 180 x 90 at most and then
    // covers the rows from 45 to 135. The centre (90, 90) is therefore red, and the point (90, 10)
    // lies above it.
    QCOMPARE(painted.pixelColor(90, 90) == QColor(Qt::red), picture);
    // Wider than high: the picture is centred, so the top is left empty.
    if (picture)
        QVERIFY(painted.pixelColor(90, 10) != QColor(Qt::red));
}

VELMORA_TEST_MAIN(TestCartViewPage)
#include "tst_cartviewpage.moc"
