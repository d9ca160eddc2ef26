// The notice of changed product options: its frame and texts, one striped row per recorded option
// (the cut contour row, the page-maximum row), the change reports that make open panels refresh,
// the confirmation, and records that are odd (unknown keys, values without id, hundreds of keys).
#include "PanelFixture.h"
#include "ProductFixture.h"
#include "TestMain.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/WizardNavigationToolBar.h"
#include "gui/HighlightButton.h"
#include "gui/ProductAttributeChangedDialog.h"
#include "gui/ProjectInformationWidget.h"
#include "gui/RedShapedProgressButton.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

using namespace velmora::test;

namespace {

using Record = ProductAttributeChangedDialog::ChangeRecord;

// A project of the fixture product by hand: its sheets for the page count and the default options.
struct HandMadeProject
{
    // Members are destroyed in reverse order of declaration, so the project goes first while the
    // product it points to still exists. Swapping these two lines would leave the project with a
    // dangling pointer during its own destruction.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
};

// The page count goes to createSheets() as given and is not held to the fixture's range. The test
// of the page-maximum row relies on this when it asks for 24 pages of a product whose maximum is
// 20.
HandMadeProject makeProject(const ProductFixture &fixture, int pageCount)
{
    HandMadeProject made;
    made.product = fixture.make();
    made.project = std::make_unique<Project>();
    made.project->setProduct(made.product.get());
    for (Sheet *sheet : made.product->createSheets(pageCount))
        made.project->addSheet(sheet);
    // Each option the product lists gets its default, so the project has a current value to show
    // in the option rows and to send in the change reports.
    for (ProductAttributeKey key : made.product->attributeKeys())
        made.project->setAttributeValue(key, made.product->defaultAttributeValue(key));
    // Returning the struct hands on the two owning pointers only. The product itself keeps its
    // address, so the raw pointer given to setProduct() stays valid.
    return made;
}

// The maximum of 20 is the limit the tests play against: 16 pages lie below it, 20 exactly on it
// and 24 beyond it.
ProductFixture bookWithOptions()
{
    ProductFixture fixture;
    fixture.pageMax = 20;
    // Appends instead of assigning, so the options the fixture already brings stay beside the two
    // coatings.
    fixture.attributes += QStringLiteral(R"(<coating id="gloss"/><coating id="matt-coating"/>)");
    return fixture;
}

// One change report of the project's root.
struct Report
{
    PropertyObserver *changed = nullptr;
    PropertyKeyType key;
    QVariant oldValue;
    QVariant newValue;
};

// Call this before the dialog is constructed. The reports are sent from within its constructor,
// and the tests count them without ever showing the window.
void recordReports(Project *project, QList<Report> &reports)
{
    // The project is sender and context in one, so the connection ends with it. The lambda writes
    // through a reference, so the list has to exist whenever the project reports a change.
    QObject::connect(project, &PropertyObserver::propertyDidChange, project,
                     [&reports](PropertyObserver *changed, PropertyKeyType key, const QVariant &oldValue,
                                const QVariant &newValue) {
                         reports.append({changed, key, oldValue, newValue});
                     });
}

// The stripe colour can be read from the object name, which ends in Gray or White, so comparing
// these names in row order checks the striping.
QStringList rowNames(const ProductAttributeChangedDialog &dialog)
{
    QStringList names;
    for (QLabel *row : dialog.rowLabels())
        names.append(row->objectName());
    return names;
}

QStringList rowTexts(const ProductAttributeChangedDialog &dialog)
{
    QStringList texts;
    for (QLabel *row : dialog.rowLabels())
        texts.append(row->text());
    return texts;
}

// The two-argument arg() fills both places in one pass, so a percent sign in a translated text is
// not taken for a placeholder. The value label depends on the page count passed in, so callers
// must give the project's own count.
QString optionRow(const Product &product, ProductAttributeKey key, const AttributeValue &value, int pageCount)
{
    return QStringLiteral("- %1:%2").arg(Product::translatedText(key.text()),
                                         product.attributeValueLabel(value, pageCount));
}

} // namespace

// Each slot builds its own project or panel fixture and its own dialogs, so the slots can run
// alone or in any order. QtTest takes the slot ending in _data as the source of rows for the slot
// of the same name.
class TestProductAttributeChangedDialog : public QObject
{
    Q_OBJECT

private slots:
    void frameAndTexts();
    void cutContourRowOnly();
    void optionRowsAreStripedAndReported_data();
    void optionRowsAreStripedAndReported();
    void fixedSheetProductHasNoPageMaximumRow();
    void openInformationPanelRefreshes();
    void confirmingClosesAndChangesNothing();
    void oddRecords();
    void longRecordIsBuiltAtOnce();
};

// An empty record and 16 of at most 20 pages give no reason for a row, which leaves just the fixed
// parts of the window to check.
void TestProductAttributeChangedDialog::frameAndTexts()
{
    HandMadeProject made = makeProject(bookWithOptions(), 16);
    ProductAttributeChangedDialog dialog(made.project.get(), {});
    QCOMPARE(dialog.size(), QSize(827, 600));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);

    auto *headline = dialog.findChild<QLabel *>(QStringLiteral("ProductAttributeChangedHeadlineLabel"));
    QVERIFY(headline);
    QCOMPARE(headline->text(), QStringLiteral("Product Attributes Changed"));
    QCOMPARE(headline->height(), 40);
    auto *text = dialog.findChild<QLabel *>(QStringLiteral("ProductAttributeChangedLabel"));
    QVERIFY(text);
    QCOMPARE(text->text(),
             QStringLiteral("Due to Production Reasons some product Attributes have to be changed."));
    QVERIFY(text->wordWrap());
    // The picture is the built-in one.
    bool picture = false;
    // findChildren() searches the whole widget tree, so the picture may sit at any depth, and one
    // label with a pixmap is enough.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        picture = picture || !label->pixmap().isNull();
    QVERIFY(picture);

    // Only the confirming button of the bar shows.
    WizardNavigationToolBar *bar = dialog.toolBar();
    // The dialog has not been shown yet, so isVisible() would be false for all three buttons.
    // isHidden() tells whether a button itself was hidden on purpose.
    QVERIFY(bar->cartButton()->isHidden());
    QVERIFY(bar->nextButton()->isHidden());
    QVERIFY(!bar->finishButton()->isHidden());
    QCOMPARE(bar->finishButton()->text(), QStringLiteral("Confirm changes"));
    QCOMPARE(bar->finishButton()->height(), WizardNavigationToolBar::kHeight);
    QVERIFY(dialog.rowLabels().isEmpty());

    // Order pages keep the finishing button of their bar hidden.
    WizardNavigationToolBar plain;
    QVERIFY(plain.finishButton()->isHidden());
    QVERIFY(plain.cartButton()->isHidden());
    QVERIFY(!plain.nextButton()->isHidden());
}

void TestProductAttributeChangedDialog::cutContourRowOnly()
{
    ProductFixture fixture = bookWithOptions();
    HandMadeProject made = makeProject(fixture, 16);
    QList<Report> reports;
    recordReports(made.project.get(), reports);
    ProductAttributeChangedDialog dialog(made.project.get(),
                                         Record{{ProductAttribute::posterShape, AttributeValue()}});
    // This option gets a fixed text instead of the usual pair of option name and value, and as the
    // first row it is gray.
    QCOMPARE(rowTexts(dialog), QStringList{"Cut Countour"});
    QCOMPARE(rowNames(dialog), QStringList{"ProductAttributeChangedLabelGray"});
    QCOMPARE(dialog.rowLabels().constFirst()->height(), 30);
    // The cut contour is not reported as an option change.
    QCOMPARE(reports.size(), 0);
}

void TestProductAttributeChangedDialog::optionRowsAreStripedAndReported_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<bool>("maximumRow");

    // 20 pages lie exactly on the maximum, which proves that reaching the limit adds no row. 24
    // pages exceed it and must add one.
    QTest::newRow("within the page maximum") << 20 << false;
    QTest::newRow("beyond a lowered page maximum") << 24 << true;
}

void TestProductAttributeChangedDialog::optionRowsAreStripedAndReported()
{
    QFETCH(int, pageCount);
    QFETCH(bool, maximumRow);

    HandMadeProject made = makeProject(bookWithOptions(), pageCount);
    Project *project = made.project.get();
    // Confirms the premise of both data rows: if the sheets gave another count, the project could
    // end up on the wrong side of the maximum.
    QCOMPARE(Project::pageCount(project->sheets()), pageCount);
    AttributeValue oldPaper;
    QVERIFY(
        made.product->findAttributeValue(ProductAttribute::contentPaper, QStringLiteral("glossy"), oldPaper));
    AttributeValue oldCoating;
    QVERIFY(made.product->findAttributeValue(ProductAttribute::coating, QStringLiteral("matt-coating"),
                                             oldCoating));
    // The third entry has a value without id. It still has to produce a row and a report, and it
    // accounts for the empty string in the set of old ids compared at the end.
    const Record record{{ProductAttribute::contentPaper, oldPaper},
                        {ProductAttribute::coating, oldCoating},
                        {ProductAttribute::framethickness, AttributeValue()}};

    QList<Report> reports;
    recordReports(project, reports);
    ProductAttributeChangedDialog dialog(project, record);

    // Stripes follow the position of a row, not its kind. Three options give gray, white, gray, so
    // the maximum row in fourth place is white.
    QStringList expected{"ProductAttributeChangedLabelGray", "ProductAttributeChangedLabelWhite",
                         "ProductAttributeChangedLabelGray"};
    if (maximumRow)
        expected.append("ProductAttributeChangedLabelWhite");
    QCOMPARE(rowNames(dialog), expected);

    // Each option row names the option and its current value, in the record's order.
    const QStringList texts = rowTexts(dialog);
    QStringList wanted;
    // Walks the record itself, so the expectation follows whatever order the container iterates
    // in, not the order written above. The value comes from the project, because the record holds
    // the old ones.
    for (auto entry = record.cbegin(); entry != record.cend(); ++entry)
        wanted.append(optionRow(*made.product, entry.key(), project->attribute(entry.key()), pageCount));
    // Cuts the list to the three option rows, since the maximum row, if present, comes last and is
    // compared separately.
    QCOMPARE(texts.mid(0, 3), wanted);
    if (maximumRow)
        QCOMPARE(texts.at(3), QStringLiteral("- Max pagecount was set to 20"));
    for (QLabel *row : dialog.rowLabels())
        QCOMPARE(row->height(), 30);

    // One report per option row: "attribute" with the recorded and the current value.
    QCOMPARE(reports.size(), 3);
    // Together with the count of three reports, a set of three different old ids shows that each
    // recorded value was reported exactly once, without relying on the order of the reports.
    QSet<QString> reportedOld;
    for (const Report &report : std::as_const(reports)) {
        QCOMPARE(report.changed, static_cast<PropertyObserver *>(project));
        QVERIFY(report.key == PropertyKey::attribute);
        const AttributeValue old = report.oldValue.value<AttributeValue>();
        const AttributeValue current = report.newValue.value<AttributeValue>();
        reportedOld.insert(old.id());
        // All reports carry the same property key, so the option concerned can only be learned
        // from the value. That key then finds both the project's current value and the recorded
        // old one.
        const ProductAttributeKey key = current.attributeKey();
        QCOMPARE(current.id(), project->attribute(key).id());
        QCOMPARE(old.id(), record.value(key).id());
    }
    QCOMPARE(reportedOld, (QSet<QString>{"glossy", "matt-coating", QString()}));
}

void TestProductAttributeChangedDialog::fixedSheetProductHasNoPageMaximumRow()
{
    ProductFixture fixture;
    fixture.type = QStringLiteral("poster");
    fixture.marketingType = QStringLiteral("wallprints");
    fixture.withCover = false;
    fixture.pageMin = fixture.pageMax = fixture.pageStep = 1;
    // Assigns instead of appending, so the poster has orientation as its only option here.
    fixture.attributes =
        QStringLiteral(R"(<orientation id="portrait" default="1"/><orientation id="landscape"/>)");
    HandMadeProject made = makeProject(fixture, 1);
    // Even with more pages than its maximum.
    made.project->addSheet(made.product->createSheets(1).value(0));
    // Without this excess the missing row would prove nothing, as a count within the maximum never
    // adds one.
    QVERIFY(Project::pageCount(made.project->sheets()) > made.product->pageCountMax());
    ProductAttributeChangedDialog dialog(made.project.get(),
                                         Record{{ProductAttribute::orientation, AttributeValue()}});
    // The single row belongs to the orientation entry. A book in the same situation gets a further
    // row for its maximum.
    QCOMPARE(dialog.rowLabels().size(), 1);
    QVERIFY(!dialog.rowLabels().constFirst()->text().contains(QLatin1String("Max pagecount")));
}

void TestProductAttributeChangedDialog::openInformationPanelRefreshes()
{
    PanelSetup setup;
    setup.productXml = bookWithOptions().xml();
    PanelFixture fixture(setup);
    QVERIFY2(fixture.isValid(), qPrintable(fixture.error()));
    ProjectInformationWidget panel;
    panel.setSelectionState(fixture.selectionState());
    panel.updateFromSelection(fixture.selectionState());

    // The spy starts after the panel was filled, so price signals from that first filling are not
    // counted.
    QSignalSpy rebuilds(CartManager::instance()->cartOrder(), &CartOrder::currentProductPriceChanged);
    ProductAttributeChangedDialog dialog(fixture.project(),
                                         Record{{ProductAttribute::contentPaper, AttributeValue()},
                                                {ProductAttribute::coating, AttributeValue()},
                                                {ProductAttribute::posterShape, AttributeValue()}});
    // Three entries but two signals: paper and coating are each reported and make the panel
    // refresh once, while the cut contour sends no report.
    QCOMPARE(rebuilds.size(), 2);
}

void TestProductAttributeChangedDialog::confirmingClosesAndChangesNothing()
{
    HandMadeProject made = makeProject(bookWithOptions(), 16);
    // A copy taken before the dialog exists. Implicit sharing keeps it unchanged even if the
    // project's own table is altered later.
    const QHash<ProductAttributeKey, AttributeValue> before = made.project->attributes();
    ProductAttributeChangedDialog dialog(made.project.get(),
                                         Record{{ProductAttribute::contentPaper, AttributeValue()}});

    bool visibleWhenShown = false;
    // Reads the visibility inside the signal itself. The spy below can count emissions but could
    // not tell whether one came before the window was visible.
    connect(&dialog, &ProductAttributeChangedDialog::shown, this,
            [&dialog, &visibleWhenShown] { visibleWhenShown = dialog.isVisible(); });
    QSignalSpy shown(&dialog, &ProductAttributeChangedDialog::shown);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(shown.size(), 1);
    QVERIFY(visibleWhenShown);

    QTest::mouseClick(dialog.toolBar()->finishButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The loop finds options that were changed or lost, and the comparison of sizes after it finds
    // options that were added.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(made.project->attribute(it.key()).id(), it.value().id());
    QCOMPARE(made.project->attributes().size(), before.size());
}

void TestProductAttributeChangedDialog::oddRecords()
{
    HandMadeProject made = makeProject(bookWithOptions(), 16);
    // A value the project holds without id, and a key the product does not offer at all.
    made.project->setAttributeValue(ProductAttribute::coating, AttributeValue(ProductAttribute::coating, {}));
    const Record record{{ProductAttribute::coating, AttributeValue()},
                        {ProductAttribute::acrylSuspension, AttributeValue()}};
    ProductAttributeChangedDialog dialog(made.project.get(), record);
    QStringList wanted;
    // Both entries end right after the colon, because neither has a value with a label to show.
    for (auto entry = record.cbegin(); entry != record.cend(); ++entry)
        wanted.append(QStringLiteral("- %1:").arg(Product::translatedText(entry.key().text())));
    QCOMPARE(rowTexts(dialog), wanted);

    // Without project the notice still builds and confirms.
    ProductAttributeChangedDialog orphan(nullptr, record);
    // The rows are made from the record, so two entries give two rows even with no project to read
    // current values from.
    QCOMPARE(orphan.rowLabels().size(), 2);
    orphan.finish();
    QCOMPARE(orphan.result(), int(QDialog::Accepted));
}

// At 30 pixels a row, 500 entries need 15000 pixels in a window 600 high, so the rows must not
// push the button out of reach.
void TestProductAttributeChangedDialog::longRecordIsBuiltAtOnce()
{
    // Keys of names the catalogue never heard of; their texts live as long as the test.
    static QList<QByteArray> names;
    Record record;
    for (int i = 0; i < 500; ++i) {
        names.append(QByteArray("unknownOption") + QByteArray::number(i));
        // The key is made from a bare character pointer. When the list grows it moves the byte
        // array objects but not the characters they refer to, so the earlier keys stay valid.
        record.insert(ProductAttributeKey(names.constLast().constData()), AttributeValue());
    }
    HandMadeProject made = makeProject(bookWithOptions(), 16);
    QElapsedTimer clock;
    clock.start();
    ProductAttributeChangedDialog dialog(made.project.get(), record);
    QCOMPARE(dialog.rowLabels().size(), 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The time covers building the dialog as well as getting it onto the screen, since the clock
    // started before the constructor.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // The button stays inside the fixed window.
    QVERIFY(dialog.rect().contains(
        dialog.toolBar()->finishButton()->geometry().translated(dialog.toolBar()->mapTo(&dialog, QPoint()))));
    QTest::mouseClick(dialog.toolBar()->finishButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

VELMORA_TEST_MAIN(TestProductAttributeChangedDialog)

#include "tst_productattributechangeddialog.moc"
