// The project information panel on editor pages of fixture products: which rows stand in which
// order, their values, the price with every kind of add-on (hidden options and the embossing boxes
// of a material cover included) and its publication on the cart order, the rebuilds on sheet-list
// and option changes, and the discount link of the link table (only openable addresses).
#include "PanelFixture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "core/UserDefault.h"
#include "gui/ClickLabel.h"
#include "gui/ProjectInformationWidget.h"
#include "model/EmbossingTextItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/Price.h"
#include "util/AnimationTiming.h"
#include "util/ExternalLinkLoader.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

// Receives the addresses that would otherwise open in the desktop browser. QDesktopServices calls
// the handler by the name of its slot, so it has to be a QObject, and renaming openUrl() would
// break the link at run time rather than at compile time.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened.append(url); }
};

namespace {

// The two schemes a discount link may use when it is offered. Both are registered and unregistered
// through this list, so a scheme added here is covered at both ends.
const char *const kSchemes[] = {"https", "http"};
// Set as the user's language before each test and used as the key of most discount rows, so that
// those rows match the user and the "fr" row does not.
const QString kLanguage = QStringLiteral("de");

// A book of the fixture's defaults: 16 pages at 21.90, a content paper with 0.10 per page.
ProductFixture book()
{
    ProductFixture fixture;
    fixture.group = QStringLiteral("Photo Books");
    fixture.title = QStringLiteral("Premium Book");
    fixture.description = QStringLiteral("20.5 x 15 cm");
    return fixture;
}

// Starts from book() and keeps its texts, but has one fixed sheet. The attributes are replaced,
// not extended, so the orientation is the only option left and the fixture's default paper adds
// nothing here.
ProductFixture poster()
{
    ProductFixture fixture = book();
    fixture.type = QStringLiteral("poster");
    fixture.marketingType = QStringLiteral("wallprints");
    fixture.withCover = false;
    fixture.pageMin = 1;
    fixture.pageMax = 1;
    fixture.pageStep = 1;
    fixture.attributes =
        QStringLiteral(R"(<orientation id="portrait" default="1"/><orientation id="landscape"/>)");
    return fixture;
}

// The label and value texts of the form, top to bottom; the price cell gives its first label.
QList<QPair<QString, QString>> formRows(const ProjectInformationWidget &panel)
{
    // Returns plain texts, not widgets, so the result stays usable after a rebuild has replaced
    // the form. Before the first build there is no form and the list is empty.
    QList<QPair<QString, QString>> rows;
    QFormLayout *form = panel.form();
    if (!form)
        return rows;
    for (int row = 0; row < form->rowCount(); ++row) {
        auto *label = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        QWidget *field = form->itemAt(row, QFormLayout::FieldRole)->widget();
        auto *value = qobject_cast<QLabel *>(field);
        // A normal value is itself a label. The price field is a plain widget with a column of
        // labels, so its first label, the price, is taken in place of the field.
        if (!value)
            value = field->findChild<QLabel *>();
        rows.append({label ? label->text() : QString(), value ? value->text() : QString()});
    }
    return rows;
}

QStringList labels(const QList<QPair<QString, QString>> &rows)
{
    QStringList texts;
    for (const auto &row : rows)
        texts.append(row.first);
    return texts;
}

QString valueOf(const QList<QPair<QString, QString>> &rows, const QString &label)
{
    for (const auto &row : rows) {
        if (row.first == label)
            return row.second;
    }
    // A text no real row shows. A missing row can thus be told from a row with an empty value, and
    // the failed comparison says which of the two it was.
    return QStringLiteral("<no row>");
}

// Builds a table entry with one address in one language. It is marked available throughout, so
// when a row expects no link, the reason is the language or the address and not this flag.
ExternalLink discountEntry(const QString &language, const QString &address)
{
    ExternalLink link;
    link.key = QStringLiteral("quantitiy_discount");
    link.urls.insert(language, QUrl(address));
    link.available = true;
    return link;
}

} // namespace

// Most tests describe a product, pass it to open() and read the finished form through formRows(),
// labels() and valueOf(). Language, link table and recorded addresses are set back around every
// test. Expected prices are formatted by Price itself, so the tests compare amounts and do not
// depend on how a currency is written.
class TestProjectInformationPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void productRows_data();
    void productRows();
    void rowValues();
    void yesNoOptions_data();
    void yesNoOptions();
    void price_data();
    void price();
    void embossingBoxesOnAMaterialCover();
    void badPriceInputStaysFinite_data();
    void badPriceInputStaysFinite();
    void sheetListAndOptionChangesRebuild();
    void repeatedRebuildsLeaveOneForm();
    void discountLink_data();
    void discountLink();

private:
    // The fixture's project in an editor page with a panel following it.
    bool open(const ProductFixture &product, int pageCount = -1);

    // Registered as the handler for web addresses from initTestCase() to cleanupTestCase(), so it
    // is a member of the test object and outlives every panel that may open a link.
    UrlRecorder mDesktop;
    // Stands before mPanel so that the panel, which follows the fixture's project, is destroyed
    // first.
    std::unique_ptr<PanelFixture> mFixture;
    std::unique_ptr<ProjectInformationWidget> mPanel;
};

void TestProjectInformationPanel::initTestCase()
{
    setAnimationTimeFactorForTesting(0.02);
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &mDesktop, "openUrl");
    // The fixtures give amounts in CHF and EUR. Fixing the currency makes the choice between them
    // independent of the settings of the computer running the tests.
    UserDefault::setCurrentCurrencyId(QStringLiteral("EUR"));
}

void TestProjectInformationPanel::cleanupTestCase()
{
    // Removes the handler while mDesktop still exists; Qt would otherwise keep an object that is
    // destroyed with the test.
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestProjectInformationPanel::init()
{
    // Language and link table are set back before the panel is built, since both decide whether it
    // gets a discount link. Dropping the loader instance removes entries that an earlier row may
    // have put in.
    UserDefault::setUserLanguage(kLanguage);
    ExternalLinkLoader::destroyInstanceForTesting();
    mDesktop.opened.clear();
}

void TestProjectInformationPanel::cleanup()
{
    mPanel.reset();
    mFixture.reset();
    ExternalLinkLoader::destroyInstanceForTesting();
}

// Builds the fixture, then a panel that already shows its rows. Returns false after logging the
// error, so callers check it before touching mPanel. A page count of -1 is the default and is
// passed on to the fixture's setup unchanged.
bool TestProjectInformationPanel::open(const ProductFixture &product, int pageCount)
{
    // The old panel and fixture go before the new ones are made, panel first. rowValues() relies
    // on this when it opens a second product within one test.
    mPanel.reset();
    mFixture.reset();
    PanelSetup setup;
    setup.productXml = product.xml();
    setup.pageCount = pageCount;
    mFixture = std::make_unique<PanelFixture>(setup);
    if (!mFixture->isValid()) {
        qWarning() << mFixture->error();
        return false;
    }
    mPanel = std::make_unique<ProjectInformationWidget>();
    const EditorSelectionState state = mFixture->selectionState();
    // The two calls together must build the form just once: price() counts the publications on the
    // cart order after open() and expects exactly one.
    mPanel->setSelectionState(state);
    mPanel->updateFromSelection(state);
    return true;
}

void TestProjectInformationPanel::productRows_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("leadingLabels");
    QTest::addColumn<QStringList>("absentLabels");

    // Leading labels are compared from the top and in order, while absent labels may not occur
    // anywhere in the form. Options after the product rows are left open, so a change in the
    // fixture's options does not break these rows.
    QTest::newRow("book") << "book" << QStringList{"Category:", "Product:", "Format:", "Price:", "Pagecount:"}
                          << QStringList{"Orientation:"};
    // A title that only repeats the group or the format is shown once. Here the category row gives
    // way to the product row; in the next case the product row gives way to the format row.
    QTest::newRow("title equals group title")
        << "title is group" << QStringList{"Product:", "Format:", "Price:", "Pagecount:"}
        << QStringList{"Category:"};
    QTest::newRow("title equals format")
        << "title is format" << QStringList{"Category:", "Format:", "Price:", "Pagecount:"}
        << QStringList{"Product:"};
    // A wall picture: a fixed sheet count, so no page count; its orientation follows the format.
    QTest::newRow("poster with two orientations")
        << "poster" << QStringList{"Category:", "Product:", "Format:", "Orientation:", "Price:"}
        << QStringList{"Pagecount:"};
    // A quantity of more than one replaces the price label by the size of the set. The label holds
    // three spaces before the number and is compared literally. With a quantity of one the
    // ordinary price label stays.
    QTest::newRow("folded card sold in tens")
        << "folded card" << QStringList{"Category:", "Product:", "Format:", "Set   10:"}
        << QStringList{"Price:"};
    QTest::newRow("folded card sold one by one")
        << "single folded card" << QStringList{"Category:", "Product:", "Format:", "Price:"}
        << QStringList{"Set   1:"};
}

void TestProjectInformationPanel::productRows()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, leadingLabels);
    QFETCH(QStringList, absentLabels);

    ProductFixture product = book();
    if (kind == QLatin1String("title is group")) {
        product.title = product.group;
    } else if (kind == QLatin1String("title is format")) {
        product.title = product.description;
    } else if (kind == QLatin1String("poster")) {
        product = poster();
    } else if (kind.endsWith(QLatin1String("folded card"))) {
        product.type = QStringLiteral("cardfolded");
        product.marketingType = QStringLiteral("cards");
        // The number goes into both min and step, because arg() replaces every occurrence of %1:
        // the value 10 gives min="10" and step="10". The branch itself matches on the end of the
        // name, so this is the only place where the two card cases differ.
        const int minimum = kind.startsWith(QLatin1String("single")) ? 1 : 10;
        product.attributes =
            QStringLiteral(R"(<orderQuantity id="none" default="1" hidden="1" min="%1" step="%1")"
                           R"( max="-1"/>)")
                .arg(minimum);
    }
    QVERIFY(open(product));

    const QList<QPair<QString, QString>> rows = formRows(*mPanel);
    const QStringList shown = labels(rows);
    // mid() cuts the form down to the length of the expected list, so further option rows below do
    // not matter.
    QCOMPARE(shown.mid(0, leadingLabels.size()), leadingLabels);
    for (const QString &label : absentLabels)
        QVERIFY2(!shown.contains(label), qPrintable(shown.join(QLatin1Char('|'))));
    // No orientation among the options once it has a row of its own, and never the placeholder.
    QCOMPARE(shown.count(QStringLiteral("Orientation:")), kind == QLatin1String("poster") ? 1 : 0);
    // Looks for the raw key in any spelling, which would appear if the orientation were also
    // listed as an ordinary option. The price marker must have been replaced by the real price in
    // every row.
    for (const auto &row : rows) {
        QVERIFY(!row.first.contains(QLatin1String("orientation"), Qt::CaseInsensitive) ||
                row.first == QLatin1String("Orientation:"));
        QVERIFY(row.second != ProjectInformationWidget::kPriceMarker);
    }
}

void TestProjectInformationPanel::rowValues()
{
    // The attributes are extended here, so the fixture's own paper and frame options remain. Those
    // are the two that must be listed, next to five added ones that must not.
    ProductFixture product = book();
    // Two options: the content paper shows its add-on, the frame thickness none; the embossing and
    // cover options are never listed.
    product.attributes += QStringLiteral(
        R"(<embossingBox id="box" priceaddperbox="5@CHF;5@EUR"/><embossingColor id="gold"/>)"
        R"(<embossingFont id="serif"/><coverMaterial id="linen"/><coverPaper id="matt-cover"/>)");
    QVERIFY(open(product, 20));

    const QList<QPair<QString, QString>> rows = formRows(*mPanel);
    QCOMPARE(valueOf(rows, QStringLiteral("Category:")), QStringLiteral("Photo Books"));
    QCOMPARE(valueOf(rows, QStringLiteral("Product:")), QStringLiteral("Premium Book"));
    QCOMPARE(valueOf(rows, QStringLiteral("Format:")), QStringLiteral("20.5 x 15 cm"));
    // The total of seven makes the fixed positions below meaningful: rows 0 to 4 describe the
    // product, rows 5 and 6 are the options. An embossing or cover option slipping in would change
    // the count.
    QCOMPARE(valueOf(rows, QStringLiteral("Pagecount:")), QStringLiteral("20 pages"));
    // Five product rows, then exactly the two listed options.
    QCOMPARE(rows.size(), 7);
    const QString paper = Product::translatedText("contentPaper") + QLatin1Char(':');
    QCOMPARE(rows.at(5).first + rows.at(6).first,
             paper + Product::translatedText("framethickness") + QLatin1Char(':'));
    // The add-on of 0.10 per page for 20 pages.
    QCOMPARE(rows.at(5).second,
             QStringLiteral("%1, (+%2)").arg(Product::translatedText("matt"), Price(2.0).toString()));
    for (const char *key : {"embossingBox", "embossingColor", "embossingFont", "coverMaterial", "coverPaper"})
        QVERIFY(!labels(rows).contains(Product::translatedText(key) + QLatin1Char(':')));
    // Value labels carry this object name, spelled as in the panel. Wrapping keeps long option
    // texts within the narrow panel.
    for (QLabel *value : mPanel->findChildren<QLabel *>(QStringLiteral("styledAttribuesLabel")))
        QVERIFY(value->wordWrap());

    // The orientation of a poster is shown as its option's name.
    QVERIFY(open(poster()));
    QCOMPARE(valueOf(formRows(*mPanel), QStringLiteral("Orientation:")), Product::translatedText("portrait"));
}

void TestProjectInformationPanel::yesNoOptions_data()
{
    QTest::addColumn<QString>("chosenId");
    QTest::addColumn<QString>("shown");

    // Only the id "not-checked" reads as "No". Any other id counts as chosen, even one the product
    // does not define, as the last row shows.
    QTest::newRow("unchecked") << "not-checked"
                               << "No";
    QTest::newRow("checked") << "giftbox"
                             << "Yes";
    QTest::newRow("another id") << "something-else"
                                << "Yes";
}

void TestProjectInformationPanel::yesNoOptions()
{
    QFETCH(QString, chosenId);
    QFETCH(QString, shown);

    ProductFixture product = book();
    // Marked as a checkbox option, which makes the panel show yes or no in place of the option's
    // name.
    product.attributes += QStringLiteral(R"(<giftBox id="giftbox" ischeckboxattribute="1" checked="0"/>)");
    QVERIFY(open(product));
    AttributeValue value(ProductAttribute::giftBox);
    value.setValue(AttributeValueKeys::id, chosenId);
    mFixture->project()->setAttributeValue(ProductAttribute::giftBox, value);
    // Rebuilt by hand, so the test depends on the value in the project alone and not on a notice
    // about its change. That notice is the subject of sheetListAndOptionChangesRebuild().
    mPanel->rebuild();
    QCOMPARE(valueOf(formRows(*mPanel), Product::translatedText("giftBox") + QLatin1Char(':')), shown);
}

void TestProjectInformationPanel::price_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<double>("expected");

    const QString paper = QStringLiteral(R"(<contentPaper id="matt" priceaddperpage="0.10@CHF;0.10@EUR"/>)");
    // The base price covers 16 pages and two more pages cost 10.25. For 20 pages that is 4 extra
    // pages or 2 steps: 21.90 + 20.50 = 42.40. With the paper of the next row, 20 times 0.10 is
    // added for all pages, not only the extra ones, giving 44.40.
    QTest::newRow("base price") << "book" << QString() << 16 << 21.90;
    QTest::newRow("two steps of pages") << "book" << QString() << 20 << 21.90 + 2 * 10.25;
    QTest::newRow("add-on per page") << "book" << paper << 20 << 21.90 + 2 * 10.25 + 20 * 0.10;
    QTest::newRow("add-on per product, counted once")
        << "book"
        << R"(<coating id="gloss" priceaddperproduct="7.90@CHF;7.90@EUR"/>)" << 16 << 21.90 + 7.90;
    // A hidden option is not listed in the form but still has its price: 21.90 + 5.00 = 26.90.
    QTest::newRow("hidden option's add-on")
        << "book"
        << R"(<binding id="stitched" hidden="1" priceaddperproduct="5@CHF;5@EUR"/>)" << 16 << 21.90 + 5.0;
    // A card sold in tens costs ten cards; an add-on per product counts once.
    QTest::newRow("folded card in tens")
        << "card"
        << R"(<orderQuantity id="none" default="1" hidden="1" min="10" step="10" max="-1"/>)"
           R"(<coating id="gloss" priceaddperproduct="1@CHF;1@EUR"/>)"
        << -1 << 10 * 21.90 + 1.0;
}

void TestProjectInformationPanel::price()
{
    QFETCH(QString, kind);
    QFETCH(QString, attributes);
    QFETCH(int, pageCount);
    QFETCH(double, expected);

    ProductFixture product = book();
    // Replaces the fixture's attributes. With its default paper kept, 16 pages would add 1.60 and
    // the plain base price could not be tested.
    product.attributes = attributes;
    if (kind == QLatin1String("card")) {
        product.type = QStringLiteral("cardfolded");
        product.marketingType = QStringLiteral("cards");
        // Page steps cost nothing for the card, so its price is made up of quantity and add-on
        // only: 10 times 21.90 plus 1.00, or 220.00. The add-on is not multiplied by ten.
        product.stepPrice = QStringLiteral("0@CHF;0@EUR");
    }
    CartOrder *cart = CartManager::instance()->cartOrder();
    // The spy has to exist before open(), because the first publication happens while the panel is
    // being built there.
    QSignalSpy published(cart, &CartOrder::currentProductPriceChanged);
    QVERIFY(open(product, pageCount));

    const QString text = Price(expected).toString();
    QCOMPARE(mPanel->priceText(), text);
    const QList<QPair<QString, QString>> rows = formRows(*mPanel);
    // The price row is found by its label in either form, "Price:" or "Set" with a quantity, so
    // the same check serves book and card.
    QCOMPARE(rows.at(labels(rows).indexOf(QRegularExpression(QStringLiteral("^(Price|Set .*):$")))).second,
             text);
    // Published once per rebuild.
    QCOMPARE(published.size(), 1);
    QCOMPARE(published.constFirst().constFirst().toString(), text);
    // The price has not changed since the first build, yet a second publication is expected: the
    // panel reports on each rebuild and does not compare with the last text.
    mPanel->rebuild();
    QCOMPARE(published.size(), 2);
}

void TestProjectInformationPanel::embossingBoxesOnAMaterialCover()
{
    ProductFixture product = book();
    product.type = QStringLiteral("materialcoverbook");
    product.attributes = QStringLiteral(R"(<embossingBox id="box" priceaddperbox="4@CHF;4@EUR"/>)");
    QVERIFY(open(product));
    // Makes sure that position 0 really is the material cover. The boxes added below count only
    // there, so on another sheet the price checks would fail for the wrong reason.
    QVERIFY(qobject_cast<MaterialCoverSheet *>(mFixture->sheet(0)));
    // The product has the embossing option but no box yet, so the option by itself costs nothing.
    const QString plain = mPanel->priceText();
    QCOMPARE(plain, Price(21.90).toString());

    mFixture->addBox<EmbossingTextItem>(QRectF(20, 20, 60, 10), 0);
    mFixture->addBox<EmbossingTextItem>(QRectF(20, 40, 60, 10), 0);
    mPanel->rebuild();
    // Two boxes at 4.00 each: 21.90 + 8.00 = 29.90. The third box goes to sheet 1 and must leave
    // this amount as it is.
    QCOMPARE(mPanel->priceText(), Price(21.90 + 2 * 4.0).toString());

    // Embossing texts elsewhere than on the cover cost nothing.
    mFixture->addBox<EmbossingTextItem>(QRectF(20, 20, 60, 10), 1);
    mPanel->rebuild();
    QCOMPARE(mPanel->priceText(), Price(21.90 + 2 * 4.0).toString());
}

void TestProjectInformationPanel::badPriceInputStaysFinite_data()
{
    QTest::addColumn<QString>("basePrice");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<bool>("withoutSheets");

    // Inputs that could upset the sum: a base price without a number, an empty add-on, and a
    // project without sheets. In "add-on that is no number" the words matter, since Qt's number
    // parsing accepts "nan" and "inf" and would carry them into the total.
    QTest::newRow("unknown currency text") << "abc@EUR" << QString() << false;
    QTest::newRow("empty add-on") << "21.90@CHF;21.90@EUR"
                                  << R"(<coating id="gloss" priceaddperproduct=""/>)" << false;
    QTest::newRow("add-on that is no number")
        << "21.90@CHF;21.90@EUR"
        << R"(<coating id="gloss" priceaddperpage="nan@CHF;inf@EUR"/>)" << false;
    QTest::newRow("no pages") << "21.90@CHF;21.90@EUR" << QString() << true;
}

void TestProjectInformationPanel::badPriceInputStaysFinite()
{
    QFETCH(QString, basePrice);
    QFETCH(QString, attributes);
    QFETCH(bool, withoutSheets);

    // Works without fixture page or panel. The project is put together by hand so that it can also
    // have no sheets, and the panel's static functions are called on it directly.
    ProductFixture fixture = book();
    fixture.basePrice = basePrice;
    fixture.attributes = attributes;
    // Owned here and declared before the project, which receives only the raw pointer. The project
    // is destroyed first, so its product is still there until the end.
    std::unique_ptr<Product> product = fixture.make();
    Project project;
    project.setProduct(product.get());
    if (!withoutSheets) {
        for (Sheet *sheet : product->createSheets(16))
            project.addSheet(sheet);
    }
    // Every option gets its default value; without this the bad add-ons would sit in the product
    // but never enter the project's price.
    for (ProductAttributeKey key : product->attributeKeys())
        project.setAttributeValue(key, product->defaultAttributeValue(key));

    const QString text = ProjectInformationWidget::priceTextFor(&project);
    QVERIFY(!text.isEmpty());
    // Wants one number with exactly two decimals after a point or comma, an optional minus, and no
    // digits around it; the currency may stand on either side. "EUR 21.90" passes, "21.9" does
    // not.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("^[^0-9]*-?[0-9]+[.,][0-9]{2}[^0-9]*$"))),
             qPrintable(text));
    // The pattern above accepts any letters around the number, so the two words are looked for
    // separately.
    QVERIFY(!text.contains(QLatin1String("nan"), Qt::CaseInsensitive));
    QVERIFY(!text.contains(QLatin1String("inf"), Qt::CaseInsensitive));
    QVERIFY(!ProjectInformationWidget::rowsFor(&project).isEmpty());
}

void TestProjectInformationPanel::sheetListAndOptionChangesRebuild()
{
    ProductFixture product = book();
    QVERIFY(open(product));
    QUndoStack *stack = mFixture->undoStack();
    const int steps = stack->count();

    // A double page (two pages) as one step of the sheet list: page count and price follow at once.
    const int index = mFixture->project()->insertableSheetRange().second;
    QCOMPARE(mFixture->project()->insertNewSheets(index, 1).size(), 1);
    QCOMPARE(stack->count(), steps + 1);
    // Read without a call to rebuild(), here and after the undo, so the panel must have followed
    // the sheet list by itself. 18 pages cost 21.90 + 10.25 for one step + 1.80 for the paper,
    // 33.95 in total.
    QList<QPair<QString, QString>> rows = formRows(*mPanel);
    QCOMPARE(valueOf(rows, QStringLiteral("Pagecount:")), QStringLiteral("18 pages"));
    QCOMPARE(mPanel->priceText(), Price(21.90 + 10.25 + 18 * 0.10).toString());

    // Its undo removes them again.
    stack->undo();
    QCOMPARE(valueOf(formRows(*mPanel), QStringLiteral("Pagecount:")), QStringLiteral("16 pages"));

    // An option change of the project rebuilds; the same change elsewhere does not reach it.
    AttributeValue glossy;
    // Takes the complete value from the product. The paper "glossy" has no add-on, so its row
    // shows the bare name without brackets, and the price returns to 21.90.
    QVERIFY(mFixture->product()->findAttributeValue(ProductAttribute::contentPaper, QStringLiteral("glossy"),
                                                    glossy));
    // The row and price below are read directly afterwards, with no rebuild() in between: this
    // call has to reach the panel through the project's own notice.
    mFixture->project()->setAttribute(ProductAttribute::contentPaper, glossy);
    rows = formRows(*mPanel);
    QCOMPARE(rows.at(5).second, Product::translatedText("glossy"));
    QCOMPARE(mPanel->priceText(), Price(21.90).toString());
}

void TestProjectInformationPanel::repeatedRebuildsLeaveOneForm()
{
    QVERIFY(open(book()));
    for (int i = 0; i < 10; ++i)
        mPanel->rebuild();
    // Objects released with deleteLater() stay in the tree until their deletion event is handled,
    // so these events are sent explicitly, for all receivers. Without this step, old forms and
    // labels awaiting deletion would still be counted below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Searching the object tree finds leftovers that form() cannot show, since it returns only the
    // current layout. One value label per row rules out labels that lost their form but stayed in
    // the panel.
    QCOMPARE(mPanel->findChildren<QFormLayout *>().size(), 1);
    QCOMPARE(mPanel->findChildren<QFormLayout *>().constFirst(), mPanel->form());
    // Exactly one price row and one set of value labels.
    QCOMPARE(mPanel->findChildren<QLabel *>(QStringLiteral("styledAttribuesLabel")).size(),
             mPanel->form()->rowCount());
}

void TestProjectInformationPanel::discountLink_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("offered");

    // An offered link needs an address in the user's language that is either https or http to the
    // local computer. The rejected rows break one of these conditions each, and the empty language
    // in the last row means that no entry is set at all.
    QTest::newRow("https for the user's language") << kLanguage << "https://discounts.invalid/de" << true;
    QTest::newRow("http to this computer") << kLanguage << "http://127.0.0.1:8080/discounts" << true;
    QTest::newRow("another language only") << "fr"
                                           << "https://discounts.invalid/fr" << false;
    QTest::newRow("plain http elsewhere") << kLanguage << "http://discounts.invalid/de" << false;
    QTest::newRow("file") << kLanguage << "file:///x" << false;
    QTest::newRow("script") << kLanguage << "javascript:x" << false;
    QTest::newRow("no entry") << QString() << QString() << false;
}

void TestProjectInformationPanel::discountLink()
{
    QFETCH(QString, language);
    QFETCH(QString, address);
    QFETCH(bool, offered);

    // Has to come before open(): the price cell is built there and takes the link into account at
    // that moment.
    if (!language.isEmpty())
        ExternalLinkLoader::setLinksForTesting({discountEntry(language, address)});
    QVERIFY(open(book()));

    // The price cell: the price, and the link below it when there is one.
    const QList<QPair<QString, QString>> rows = formRows(*mPanel);
    // formRows() walks the form from top to bottom, so an index in its labels is also the row
    // number in the layout.
    QWidget *cell = mPanel->form()
                        ->itemAt(labels(rows).indexOf(QStringLiteral("Price:")), QFormLayout::FieldRole)
                        ->widget();
    QVERIFY(cell);
    auto *column = qobject_cast<QVBoxLayout *>(cell->layout());
    QVERIFY(column);
    QCOMPARE(column->count(), offered ? 2 : 1);
    QCOMPARE(qobject_cast<QLabel *>(column->itemAt(0)->widget())->text(), mPanel->priceText());
    // Checked through the accessor and through the object tree, so a link that was created but not
    // reported, or left over without being in use, is noticed as well.
    QCOMPARE(mPanel->discountLink() != nullptr, offered);
    QCOMPARE(mPanel->findChildren<ClickLabel *>(QStringLiteral("discountLabel")).size(), offered ? 1 : 0);
    // Without a link the column ends after the price, and the checks below would have no widget to
    // work on.
    if (!offered)
        return;
    QCOMPARE(column->itemAt(1)->widget(), mPanel->discountLink());
    QCOMPARE(mPanel->discountLink()->text(), QStringLiteral("(Discounts)"));
    // One click must open exactly one address, unchanged from the table. It arrives in mDesktop
    // because both schemes an offered link can have are handled there.
    QTest::mouseClick(mPanel->discountLink(), Qt::LeftButton);
    QCOMPARE(mDesktop.opened, QList<QUrl>{QUrl(address)});
}

VELMORA_TEST_MAIN(TestProjectInformationPanel)

#include "tst_projectinformationpanel.moc"
