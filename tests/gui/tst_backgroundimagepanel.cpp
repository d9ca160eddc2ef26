// The background image panel on a real editor page with generated background photos: which areas
// and groups a selection of sheets shows, the opacity drags and typed values, the PDF optimisation
// switch, the effect and delete buttons, the drop hint and its answers, the changes that refresh
// the panel, crafted input and the English wording of the built-in translation.
#include "DialogResponder.h"
#include "EditCommandPage.h"
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "gui/ActionHandler.h"
#include "gui/BackgroundImageWidget.h"
#include "gui/DocumentManager.h"
#include "gui/DoubleSpinBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/AttributeValue.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/DefaultItemStyle.h"
#include "model/DoublePageSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageManager.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace velmora::test;
using Position = DataTypes::BackgroundPosition;

namespace {

// Expected texts are built from the same context and source pair that initTestCase() maps, so a
// comparison checks both the wording and the context it was translated under. Both arguments are
// read as Latin-1.
QString marker(const char *context, const char *text)
{
    return PairTranslator::marker(QString::fromLatin1(context), QString::fromLatin1(text));
}

// The book product most tests use: it has a cover, end papers and several double pages, so one
// project offers sheets for both the full page group and the left and right groups.
const char kBook[] = "Premium_A4_Portrait";

} // namespace

// A test first calls make(), then gives photos with fill(), passes a selection to the panel with
// select(), sets the undo mark and only then acts on the panel's widgets. Qt Test runs the
// function once per row of its _data() partner, and cleanup() after each run, so no row sees the
// project of the one before.
class TestBackgroundImagePanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void areasBySelection_data();
    void areasBySelection();
    void fullGroupTitle_data();
    void fullGroupTitle();
    void changeButtonHidden_data();
    void changeButtonHidden();
    void nothingSelectedKeepsTheChangeButton();
    void leftDragIsOneStep();
    void typedValueIsOneStep_data();
    void typedValueIsOneStep();
    void rebuildDuringDragClosesTheStep_data();
    void rebuildDuringDragClosesTheStep();
    void optimisationRowsFollowTheAttribute();
    void optimisationToggleIsOneStep();
    void deleteFullOnTwoSheets_data();
    void deleteFullOnTwoSheets();
    void effectButtons_data();
    void effectButtons();
    void dropHintText_data();
    void dropHintText();
    void dropHintAnswers_data();
    void dropHintAnswers();
    void refreshingChanges_data();
    void refreshingChanges();
    void foreignStyleIsSkipped();
    void unknownModeShowsNothing();
    void manySheetsAreOneStep();
    void englishWording();

private:
    // Has to run before the other helpers, which go through the fixture or the panel without
    // testing for null.
    void make(const QString &productId);
    // Gives positions in the project's whole sheet list, in ascending order, not positions among
    // sheets of that type. The list is empty when the product has no such sheet.
    QList<int> sheetsOfType(int type) const;
    Sheet *sheet(int index) const { return fixture->sheet(index); }
    BackgroundImageItem *box(int index, Position position) const
    {
        return sheet(index)->backgroundImageItem(position);
    }
    // Gives the sheet's box of the position a generated photo (the sheet's mode follows).
    void fill(int index, Position position);
    void select(const QList<int> &indexes);
    // Suspends undo recording only. Change signals are not held back here; a test that wants the
    // panel to miss a change suspends those itself.
    void quietly(const std::function<void()> &change);
    // Takes the alpha as a fraction while the slider shows percent: 0.5 reads as 50. The box must
    // exist and still carry a BackgroundColorItemStyle, since the cast is not checked.
    void setAlpha(int index, Position position, double alpha);
    void enableServerEnhancement(bool on);
    // Asks whether the widget would be visible if the panel were, so the result depends on hidden
    // flags between the widget and the panel and not on the panel's own window. A widget inside a
    // hidden area counts as not shown, and so does null.
    bool shown(QWidget *widget) const { return widget && widget->isVisibleTo(panel.get()); }
    const BackgroundImageWidget::ImageGroup &group(Position position) const { return panel->group(position); }

    // A member, so that it lives from its installation in initTestCase() to its removal in
    // cleanupTestCase().
    PairTranslator mTranslator;
    // Declared before the panel, so that the panel, which was handed this fixture's selection
    // state, is destroyed first.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<BackgroundImageWidget> panel;
};

void TestBackgroundImagePanel::initTestCase()
{
    // The pairs whose translations the tests compare through marker(). A new test that expects
    // another text needs its pair added here or below, under the context of the class that
    // translates it.
    for (const char *text : {"full page alpha changed", "left page alpha changed", "right page alpha changed",
                             "Full", "Backgroundimage", "Left", "Right", "My Photos"})
        mTranslator.map("BackgroundImageWidget", text);
    // These three steps are named by classes other than the panel. The different contexts let a
    // test tell which class recorded a step, not just that there was one.
    mTranslator.map("BackgroundColorItemStyle", "Background alpha changed");
    mTranslator.map("ImageItem", "Optimize image in PDF changed");
    mTranslator.map("ActionHandler", "Background Image removed");
    QCoreApplication::installTranslator(&mTranslator);
    DocumentManager::instance();
    // effectButtons() compares a recorded analytics event, so analytics are allowed for the whole
    // run.
    UserDefault::setGoogleAnalyticsAllowed(true);
}

void TestBackgroundImagePanel::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&mTranslator);
}

void TestBackgroundImagePanel::cleanup()
{
    // effectButtons() makes the fixture's editor the active project widget. It is taken back here,
    // before the fixture goes, because cleanup() also runs when a check has ended the test early.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    panel.reset();
    fixture.reset();
}

void TestBackgroundImagePanel::make(const QString &productId)
{
    // The old panel goes before its fixture is replaced below, the same order as in cleanup().
    panel.reset();
    PanelSetup setup;
    setup.productId = productId;
    fixture = std::make_unique<PanelFixture>(setup);
    // A failed check returns from make() only, and no panel is built then.
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    // Under automatic layout the panel hides its areas and the change button, which
    // changeButtonHidden() checks. The other tests need them, so it is off from the start, without
    // leaving an undo step.
    quietly([&] { fixture->project()->setAutoLayoutActive(false); });
    fixture->showOverview();
    panel = std::make_unique<BackgroundImageWidget>();
    panel->resize(300, 600);
    panel->show();
    // The panel gets the fixture's current state once here; later selections reach it through
    // select().
    panel->setSelectionState(fixture->selectionState());
}

QList<int> TestBackgroundImagePanel::sheetsOfType(int type) const
{
    QList<int> indexes;
    const QList<Sheet *> sheets = fixture->project()->sheets();
    for (int i = 0; i < sheets.size(); ++i) {
        // For a book whose double pages start at the third sheet, asking for double pages would
        // give 2, 3, 4 and so on, which sheet() takes directly.
        if (sheets.at(i)->type() == type)
            indexes.append(i);
    }
    return indexes;
}

void TestBackgroundImagePanel::fill(int index, Position position)
{
    BackgroundImageItem *item = box(index, position);
    // A sheet need not have a box for the position asked for, so this names the cause before a
    // null item reaches assignPhoto().
    QVERIFY2(item, "no background box there");
    QVERIFY(fixture->assignPhoto(item, QSize(64, 48)));
}

void TestBackgroundImagePanel::select(const QList<int> &indexes)
{
    // Sheets are selected in the overview, and effectButtons() shows that the editor can leave it,
    // so the display is brought back before the selection is made.
    fixture->showOverview();
    fixture->selectSheets(indexes);
    // The panel is updated by a direct call, so a test can check it on the next line without
    // waiting for the side bar.
    panel->updateFromSelection(fixture->selectionState());
}

void TestBackgroundImagePanel::quietly(const std::function<void()> &change)
{
    fixture->project()->suspendUndo();
    change();
    // Recording has to resume after the change, or the steps a test counts later would not be
    // recorded.
    fixture->project()->resumeUndo();
}

void TestBackgroundImagePanel::setAlpha(int index, Position position, double alpha)
{
    quietly([&] {
        qobject_cast<BackgroundColorItemStyle *>(box(index, position)->itemStyle())
            ->setBackgroundAlpha(alpha);
    });
}

void TestBackgroundImagePanel::enableServerEnhancement(bool on)
{
    // Undo recording is not suspended here, so tests that count steps call this before markUndo().
    // The project's own reading of the attribute is compared afterwards, which makes sure that the
    // id written for "off" is really taken as off.
    fixture->project()->setAttribute(
        ProductAttribute::serverImageEnhancement,
        AttributeValue(ProductAttribute::serverImageEnhancement,
                       {{AttributeValueKeys::id, on ? AttributeValueIds::serverImageEnhancementOn
                                                    : QStringLiteral("serverImageEnhancement-false")}}));
    QCOMPARE(fixture->project()->isServerImageEnhancementEnabled(), on);
}

// ---- what a selection shows

void TestBackgroundImagePanel::areasBySelection_data()
{
    // The photos given to the first two double pages ("F", "L", "R" per page part, "-" none; "S"
    // puts the sheet in single mode without a photo) and the pages selected (indexes into the
    // double pages).
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("pages");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");

    // "F" leaves the first sheet in single mode and "L" the second in multiple mode. Without a
    // common mode neither area shows, although both sheets have a photo.
    QTest::newRow("single and multiple mode") << "F"
                                              << "L" << QList<int>{0, 1} << false << false << false << false;
    QTest::newRow("full photos") << "F"
                                 << "F" << QList<int>{0, 1} << true << false << false << false;
    QTest::newRow("left photos") << "L"
                                 << "L" << QList<int>{0, 1} << false << true << true << false;
    // A page group needs a photo on its side on just one of the selected sheets: "L" on the first
    // and "R" on the second show both groups.
    QTest::newRow("left and right") << "L"
                                    << "R" << QList<int>{0, 1} << false << true << true << true;
    QTest::newRow("right photo only") << "R"
                                      << "-" << QList<int>{0} << false << true << false << true;
    QTest::newRow("no photo, multiple mode") << "-"
                                             << "-" << QList<int>{0} << false << false << false << false;
    // The mode alone is not enough: a sheet in single mode without a photo does not show the full
    // area.
    QTest::newRow("no photo, single mode") << "S"
                                           << "-" << QList<int>{0} << false << false << false << false;
}

void TestBackgroundImagePanel::areasBySelection()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QList<int>, selected);
    QFETCH(bool, full);
    QFETCH(bool, pages);
    QFETCH(bool, left);
    QFETCH(bool, right);

    make(kBook);
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    QVERIFY(doubles.size() >= 2);
    const QString photos[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        // The letters are looked up with contains(), so one string can name several parts of a
        // sheet. "S" comes last, so the mode it sets is not changed again by a photo.
        if (photos[i].contains(QLatin1Char('F')))
            fill(doubles[i], DataTypes::FullPage);
        if (photos[i].contains(QLatin1Char('L')))
            fill(doubles[i], DataTypes::LeftPage);
        if (photos[i].contains(QLatin1Char('R')))
            fill(doubles[i], DataTypes::RightPage);
        if (photos[i].contains(QLatin1Char('S')))
            quietly([&] { sheet(doubles[i])->setMode(Sheet::SingleBackgroundMode); });
    }
    QList<int> indexes;
    // The rows count double pages, while select() wants positions in the whole project, so {0, 1}
    // becomes doubles[0] and doubles[1].
    for (int i : selected)
        indexes << doubles[i];
    select(indexes);

    QVERIFY(!panel->isInactive());
    QCOMPARE(shown(panel->fullArea()), full);
    QCOMPARE(shown(panel->pagesArea()), pages);
    // The left and right columns are compared only when the pages area is expected; in the other
    // rows they stand at false and are not looked at.
    if (pages) {
        QCOMPARE(shown(group(DataTypes::LeftPage).widget), left);
        QCOMPARE(shown(group(DataTypes::RightPage).widget), right);
    }
    // The change button does not depend on photos or modes: it stays even in the rows where no
    // area shows.
    QVERIFY(shown(panel->changeButton()));
    QVERIFY(shown(panel->changeButtonLine()));
}

void TestBackgroundImagePanel::fullGroupTitle_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QString>("title");
    // A sheet type of -1 means the first sheet of the product, whatever its type. Only the book
    // rows have to look for a certain kind of sheet.
    QTest::newRow("canvas") << "Canvas_30x20" << -1 << marker("BackgroundImageWidget", "Backgroundimage");
    QTest::newRow("poster") << "Poster_A3" << -1 << marker("BackgroundImageWidget", "Backgroundimage");
    QTest::newRow("book cover") << kBook << int(Sheet::Cover) << marker("BackgroundImageWidget", "Full");
    QTest::newRow("double page") << kBook << int(Sheet::DoublePage)
                                 << marker("BackgroundImageWidget", "Full");
}

void TestBackgroundImagePanel::fullGroupTitle()
{
    QFETCH(QString, productId);
    QFETCH(int, sheetType);
    QFETCH(QString, title);

    make(productId);
    // value(0, -1) gives -1 when the product has no sheet of the type, which the check below
    // reports instead of an access past the end of the list.
    const int index = sheetType < 0 ? 0 : sheetsOfType(sheetType).value(0, -1);
    QVERIFY(index >= 0);
    fill(index, DataTypes::FullPage);
    // Makes sure that the photo really moved the sheet to single mode, without which the full area
    // and its title would not show.
    QCOMPARE(sheet(index)->mode(), int(Sheet::SingleBackgroundMode));
    select({index});
    QVERIFY(shown(panel->fullArea()));
    QCOMPARE(panel->fullTitle()->text(), title);
}

void TestBackgroundImagePanel::changeButtonHidden_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("autoLayout");
    // The flag says whether the test switches automatic layout on. The calendar row leaves it off,
    // so there the product alone has to hide the controls.
    QTest::newRow("automatic layout") << "Poster_A3" << true;
    QTest::newRow("advent calendar") << "Advent_Calendar_A3_Portrait" << false;
}

void TestBackgroundImagePanel::changeButtonHidden()
{
    QFETCH(QString, productId);
    QFETCH(bool, autoLayout);

    make(productId);
    fill(0, DataTypes::FullPage);
    select({0});
    // A locked project hides them at once; automatic layout when it is switched on.
    QCOMPARE(shown(panel->changeButton()), autoLayout);
    if (autoLayout) {
        QVERIFY(shown(panel->fullArea()));
        // The switch is reported without undo step; the panel follows it at once.
        fixture->project()->setAutoLayoutActive(true);
    }
    QVERIFY(!shown(panel->changeButton()));
    QVERIFY(!shown(panel->changeButtonLine()));
    QVERIFY(!shown(panel->fullArea()));
    QVERIFY(!shown(panel->pagesArea()));
}

void TestBackgroundImagePanel::nothingSelectedKeepsTheChangeButton()
{
    make("Poster_A3");
    fill(0, DataTypes::FullPage);
    // With true, the button is hidden by the first selection; the layout is then switched off
    // unheard and the selection emptied, and the button must still be hidden. With false it is the
    // other way round: the button stays although the layout is now automatic. Reading the layout
    // on an empty selection would fail in both passes.
    for (bool autoLayout : {true, false}) {
        quietly([&] { fixture->project()->setAutoLayoutActive(autoLayout); });
        select({0});
        QCOMPARE(shown(panel->changeButton()), !autoLayout);
        // Switched back without a report: an empty selection reads nothing.
        fixture->project()->suspendChangeSignals();
        fixture->project()->setAutoLayoutActive(!autoLayout);
        fixture->project()->resumeChangeSignals();
        select({});
        QVERIFY(panel->isInactive());
        QVERIFY(!shown(panel->fullArea()));
        QVERIFY(!shown(panel->pagesArea()));
        QCOMPARE(shown(panel->changeButton()), !autoLayout);
        QCOMPARE(shown(panel->changeButtonLine()), !autoLayout);
    }
}

// ---- opacity

void TestBackgroundImagePanel::leftDragIsOneStep()
{
    make(kBook);
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    fill(doubles[0], DataTypes::LeftPage);
    fill(doubles[1], DataTypes::LeftPage);
    // Different alphas on the two sheets show two things: the slider takes the first sheet's
    // value, 1.0 as 100, and the undo has to restore a value per sheet, not one for the group.
    setAlpha(doubles[0], DataTypes::LeftPage, 1.0);
    setAlpha(doubles[1], DataTypes::LeftPage, 0.5);
    select({doubles[0], doubles[1]});
    QVERIFY(shown(group(DataTypes::LeftPage).widget));
    QCOMPARE(group(DataTypes::LeftPage).slider->value(), 100.0);
    // Two photos: the effect editor takes one.
    QVERIFY(!group(DataTypes::LeftPage).effectButton->isEnabled());

    // Set after the photos, alphas and selection are in place, so that the steps read below come
    // from the drag alone.
    fixture->markUndo();
    Slider *slider = group(DataTypes::LeftPage).slider->slider();
    // Stands for pressing the handle. The drag step opens here, before a value has changed, and
    // the release further down closes it.
    slider->setSliderDown(true);
    QVERIFY(panel->isDragStepOpen());
    for (int position : {90, 70, 55, 40})
        slider->setSliderPosition(position);
    slider->setSliderDown(false);
    QVERIFY(!panel->isDragStepOpen());
    auto alpha = [&](int index) {
        return qobject_cast<BackgroundColorItemStyle *>(box(index, DataTypes::LeftPage)->itemStyle())
            ->backgroundAlpha();
    };
    // Only the last of the four positions counts: 40 gives 0.4 on both sheets. The moves in
    // between must not appear as steps of their own.
    QCOMPARE(alpha(doubles[0]), 0.4);
    QCOMPARE(alpha(doubles[1]), 0.4);
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("BackgroundImageWidget", "left page alpha changed")});
    fixture->undo();
    QCOMPARE(alpha(doubles[0]), 1.0);
    QCOMPARE(alpha(doubles[1]), 0.5);
    // The undo reports the alphas: the slider follows the first sheet again.
    QCOMPARE(group(DataTypes::LeftPage).slider->value(), 100.0);
}

void TestBackgroundImagePanel::typedValueIsOneStep_data()
{
    QTest::addColumn<int>("sheets");
    QTest::newRow("one sheet") << 1;
    QTest::newRow("two sheets") << 2;
    QTest::newRow("three sheets") << 3;
}

// Without a drag: one sheet is the style's own step, several sheets the group's one step, which
// one undo takes back whole.
void TestBackgroundImagePanel::typedValueIsOneStep()
{
    QFETCH(int, sheets);
    make(kBook);
    // mid(0, sheets) takes the first one, two or three double pages, so the row number is also the
    // size of the group.
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage).mid(0, sheets);
    for (int index : doubles)
        fill(index, DataTypes::FullPage);
    select(doubles);
    fixture->markUndo();
    // The value goes in through the spin box with no press before it, so no drag step is open to
    // collect the writes. 35 becomes 0.35 on the selected sheets.
    group(DataTypes::FullPage).slider->spinBox()->setValue(35);
    const auto alpha = [this](int index) {
        return qobject_cast<BackgroundColorItemStyle *>(box(index, DataTypes::FullPage)->itemStyle())
            ->backgroundAlpha();
    };
    for (int index : doubles)
        QCOMPARE(alpha(index), 0.35);
    // The context tells who recorded the step: the style for a single sheet, the panel for a
    // group.
    const QString step = sheets == 1 ? marker("BackgroundColorItemStyle", "Background alpha changed")
                                     : marker("BackgroundImageWidget", "full page alpha changed");
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{step});
    fixture->undo();
    // No alpha was set beforehand, so this is the 1.0 a freshly filled box starts with.
    for (int index : doubles)
        QCOMPARE(alpha(index), 1.0);
}

// A rebuild of the side bar between the press and the release (its timer starts on the alpha
// changes themselves) replaces the sheets list; the release still closes the step the press
// opened, and the undo history holds that one step and nothing open.
void TestBackgroundImagePanel::rebuildDuringDragClosesTheStep_data()
{
    QTest::addColumn<bool>("emptySelection");
    QTest::newRow("rebuilt with nothing selected") << true;
    QTest::newRow("rebuilt with the same sheets") << false;
}

void TestBackgroundImagePanel::rebuildDuringDragClosesTheStep()
{
    QFETCH(bool, emptySelection);

    make(kBook);
    const int index = sheetsOfType(Sheet::DoublePage).constFirst();
    fill(index, DataTypes::RightPage);
    select({index});
    fixture->markUndo();
    Slider *slider = group(DataTypes::RightPage).slider->slider();
    // Opens the step while the sheet is selected. select() below then replaces the panel's list
    // while that step is still open.
    slider->setSliderDown(true);
    slider->setSliderPosition(60);
    select(emptySelection ? QList<int>{} : QList<int>{index});
    // In one row this move meets an empty list, in the other the same sheet again. The test does
    // not settle which alpha the box ends up with, only that the step is closed.
    slider->setSliderPosition(30);
    slider->setSliderDown(false);
    QVERIFY(!panel->isDragStepOpen());
    // value(0) gives an empty text when no step was recorded, so that case fails as a comparison
    // and not as an access out of range.
    QCOMPARE(fixture->stepTextsSinceMark().value(0),
             marker("BackgroundImageWidget", "right page alpha changed"));
    // No macro is left open: the next change is a step of its own at the top of the stack.
    const int steps = fixture->stepsSinceMark();
    // Written straight to the style, past the panel. Inside a macro left open this write would
    // join that macro instead of adding a step with its own text.
    qobject_cast<BackgroundColorItemStyle *>(box(index, DataTypes::RightPage)->itemStyle())
        ->setBackgroundAlpha(0.2);
    QCOMPARE(fixture->stepsSinceMark(), steps + 1);
    QCOMPARE(fixture->undoStack()->undoText(),
             marker("BackgroundColorItemStyle", "Background alpha changed"));
}

// ---- PDF optimisation

void TestBackgroundImagePanel::optimisationRowsFollowTheAttribute()
{
    make(kBook);
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    fill(doubles[0], DataTypes::LeftPage);
    fill(doubles[0], DataTypes::RightPage);
    // Sets the option off explicitly, so that the hidden rows do not depend on what the product
    // starts with.
    enableServerEnhancement(false);
    select({doubles[0]});
    for (Position position : {DataTypes::LeftPage, DataTypes::RightPage}) {
        QVERIFY(!shown(group(position).optimizeSwitch));
        QVERIFY(!shown(group(position).optimizeInfoButton));
    }
    // Switched on: the rows show at once, without a new selection.
    enableServerEnhancement(true);
    for (Position position : {DataTypes::LeftPage, DataTypes::RightPage}) {
        QVERIFY(shown(group(position).optimizeSwitch));
        QVERIFY(shown(group(position).optimizeInfoButton));
    }
}

void TestBackgroundImagePanel::optimisationToggleIsOneStep()
{
    make(kBook);
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    fill(doubles[0], DataTypes::FullPage);
    fill(doubles[1], DataTypes::FullPage);
    enableServerEnhancement(true);
    // One photo on and one off: for such a mix the switch reads unchecked. One click then turns
    // both on, and only the second box really changes its value.
    quietly([&] {
        box(doubles[0], DataTypes::FullPage)->setOptimizeImageInPdf(true);
        box(doubles[1], DataTypes::FullPage)->setOptimizeImageInPdf(false);
    });
    select({doubles[0], doubles[1]});
    SwitchCheckBox *toggle = group(DataTypes::FullPage).optimizeSwitch;
    QVERIFY(shown(toggle));
    QVERIFY(!toggle->isChecked());

    fixture->markUndo();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->isChecked());
    QVERIFY(box(doubles[0], DataTypes::FullPage)->optimizeImageInPdf());
    QVERIFY(box(doubles[1], DataTypes::FullPage)->optimizeImageInPdf());
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("ImageItem", "Optimize image in PDF changed")});
    // Undone, the panel follows the reported values.
    fixture->undo();
    // Only the second photo was off before, so it is the one that shows the undo. The mix is back
    // and the switch reads unchecked again.
    QVERIFY(!box(doubles[1], DataTypes::FullPage)->optimizeImageInPdf());
    QVERIFY(!toggle->isChecked());
}

// ---- buttons

// Sheets by their type in the book and the n-th of that type.
using SheetPicks = QList<QPair<int, int>>;

void TestBackgroundImagePanel::deleteFullOnTwoSheets_data()
{
    // The selected sheets; a third double page keeps its photo.
    QTest::addColumn<SheetPicks>("selected");
    // A pick is a sheet type and a count from 0 within that type, so {Sheet::DoublePage, 1} is the
    // second double page. The end papers are found as the sheets of type FirstPage and LastPage.
    const QPair<int, int> firstDouble(Sheet::DoublePage, 0);
    const QPair<int, int> frontEndPaper(Sheet::FirstPage, 0);
    const QPair<int, int> backEndPaper(Sheet::LastPage, 0);
    QTest::newRow("two double pages") << SheetPicks{firstDouble, {Sheet::DoublePage, 1}};
    // an end paper's photo lies at the full page, which the panel lists
    QTest::newRow("front end paper") << SheetPicks{frontEndPaper};
    QTest::newRow("back end paper") << SheetPicks{backEndPaper};
    QTest::newRow("both end papers") << SheetPicks{frontEndPaper, backEndPaper};
    QTest::newRow("an end paper and a double page") << SheetPicks{frontEndPaper, firstDouble};
}

void TestBackgroundImagePanel::deleteFullOnTwoSheets()
{
    QFETCH(SheetPicks, selected);
    make(kBook);
    QList<int> indexes;
    for (const auto &[type, nth] : selected) {
        // The pick is turned into a project index; a product without such a sheet gives -1 and
        // fails on the next line. The photo is put in right away, so the selected sheets all have
        // one to delete.
        const int index = sheetsOfType(type).value(nth, -1);
        QVERIFY(index >= 0);
        fill(index, DataTypes::FullPage);
        indexes.append(index);
    }
    // The rows pick double pages 0 and 1 at most, so the one at 2 is never selected. Its photo
    // shows that deleting stops at the selection.
    const int kept = sheetsOfType(Sheet::DoublePage).value(2);
    fill(kept, DataTypes::FullPage);
    select(indexes);
    fixture->markUndo();
    QTest::mouseClick(group(DataTypes::FullPage).deleteButton, Qt::LeftButton);
    // The index serves as the failure message, as the loop would not otherwise tell which sheet
    // kept its photo.
    for (int index : std::as_const(indexes))
        QVERIFY2(!box(index, DataTypes::FullPage)->hasImage(), qPrintable(QString::number(index)));
    QVERIFY(box(kept, DataTypes::FullPage)->hasImage());
    // The removal is recorded under ActionHandler's context as one step, however many sheets are
    // selected, so the single undo below brings back all of their photos.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{marker("ActionHandler", "Background Image removed")});
    fixture->undo();
    for (int index : std::as_const(indexes))
        QVERIFY(box(index, DataTypes::FullPage)->hasImage());
}

void TestBackgroundImagePanel::effectButtons_data()
{
    // The sheet (its type in the book), the group whose effect button is clicked, and the box the
    // effect editor opens on (-1: none).
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("groupPosition");
    QTest::addColumn<int>("opened");
    QTest::newRow("left page") << int(Sheet::DoublePage) << int(DataTypes::LeftPage)
                               << int(DataTypes::LeftPage);
    QTest::newRow("right page") << int(Sheet::DoublePage) << int(DataTypes::RightPage)
                                << int(DataTypes::RightPage);
    QTest::newRow("double page") << int(Sheet::DoublePage) << int(DataTypes::FullPage)
                                 << int(DataTypes::FullPage);
    // An end paper's photo lies at the full page; the handler finds it only for its visible side.
    QTest::newRow("front end paper") << int(Sheet::FirstPage) << int(DataTypes::FullPage)
                                     << int(DataTypes::FullPage);
    QTest::newRow("back end paper") << int(Sheet::LastPage) << int(DataTypes::FullPage)
                                    << int(DataTypes::FullPage);
}

void TestBackgroundImagePanel::effectButtons()
{
    QFETCH(int, sheetType);
    QFETCH(int, groupPosition);
    QFETCH(int, opened);

    make(kBook);
    // The click is expected to open the effect editor in this fixture's scene, so its editor is
    // made the active project widget first. cleanup() takes it back.
    DocumentManager::instance()->setActiveProjectWidgetForTesting(fixture->editor());
    const int index = sheetsOfType(sheetType).value(0, -1);
    QVERIFY(index >= 0);
    // The rows that are not double pages are meant to test end papers, so the class of the sheet
    // is checked too and not only its type.
    if (sheetType != int(Sheet::DoublePage))
        QVERIFY(qobject_cast<BookEndLeafSheet *>(sheet(index)));
    fill(index, Position(groupPosition));
    select({index});
    SvgImageButton *button = group(Position(groupPosition)).effectButton;
    QVERIFY(shown(button));
    QVERIFY(button->isEnabled());
    // Created just before the click, after the photo and the selection are done, so that the list
    // compared at the end holds the click's event alone.
    EventRecorder recorder;
    QTest::mouseClick(button, Qt::LeftButton);

    GraphicsScene *scene = fixture->scene();
    QCOMPARE(scene->displayMode(), int(GraphicsScene::EffectMode));
    // Compares pointers: the editor must hold this very box, not another one with a like photo.
    // The cast gives both sides of QCOMPARE the same type.
    QCOMPARE(scene->effectDisplay()->imageItem(), static_cast<ImageItem *>(box(index, Position(opened))));
    // Asked with "from context menu" false: the side bar's event.
    QCOMPARE(recorder.events,
             QStringList{EventRecorder::event(AnalyticsCategory::SideBar,
                                              QStringLiteral("ShowBackgroundImageEffectEditor"))});
}

// ---- the drop hint

void TestBackgroundImagePanel::dropHintText_data()
{
    // Kept as int so that rows can also pass numbers such as 99 or -4; the test casts them to the
    // product type.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("place");
    // Pieces of the source wording, which is what comes back here because initTestCase() maps no
    // drop hint. The English translation differs: it says "(left, right or center)".
    const QString canvas = QStringLiteral("empty area in the canvas.");
    const QString poster = QStringLiteral("empty area in the poster.");
    const QString page = QStringLiteral("empty area in the page.");
    const QString spread = QStringLiteral("(left, right, or middle)");
    QTest::newRow("canvas") << 8 << canvas;
    for (int type : {11, 12, 13, 14, 22})
        QTest::addRow("poster kind %d", type) << type << poster;
    for (int type : {5, 20, 26, 29, 30, 32})
        QTest::addRow("calendar kind %d", type) << type << page;
    // The double page wording also answers for 0, 99 and -4, so it is the text for kinds the hint
    // does not tell apart.
    for (int type : {1, 3, 7, 18, 31, 0, 99, -4})
        QTest::addRow("other kind %d", type) << type << spread;
}

void TestBackgroundImagePanel::dropHintText()
{
    QFETCH(int, type);
    QFETCH(QString, place);
    QVERIFY(BackgroundImageWidget::dropHintText(Product::ProductType(type)).contains(place));
}

void TestBackgroundImagePanel::dropHintAnswers_data()
{
    QTest::addColumn<bool>("photos");
    QTest::newRow("My Photos") << true;
    QTest::newRow("Cancel") << false;
}

void TestBackgroundImagePanel::dropHintAnswers()
{
    QFETCH(bool, photos);

    make("Canvas_30x20");
    // The canvas has no photo here. The change button shows all the same, and clicking it brings
    // up the hint.
    select({0});
    DialogResponder responder;
    // The answer is set before the click, because the dialog opens during it and has already been
    // answered when the click returns. The photos button is found by its translated text, the
    // other one by its standard role.
    responder.answer(photos ? DialogAnswer::button(marker("BackgroundImageWidget", "My Photos"))
                            : DialogAnswer::button(QMessageBox::Cancel));
    QSignalSpy tabs(DocumentManager::instance(), &DocumentManager::onSideBarTabChangeRequested);
    QTest::mouseClick(panel->changeButton(), Qt::LeftButton);

    QCOMPARE(responder.records().size(), 1);
    QVERIFY(responder.lastRecord().expected);
    QCOMPARE(responder.lastRecord().text, BackgroundImageWidget::dropHintText(Product::ProductType::Canvas));
    if (photos) {
        // Accepting asks for a tab change exactly once, with the photos tab as the argument.
        // Cancelling must not send a request at all.
        QCOMPARE(tabs.size(), 1);
        QCOMPARE(tabs.at(0).at(0).value<DataTypes::ActivatedTab>(), DataTypes::MyPhotosTab);
    } else {
        QCOMPARE(tabs.size(), 0);
    }
}

// ---- following the model

using Change =
    std::function<void(TestBackgroundImagePanel *, PanelFixture &, int shownSheet, int otherSheet)>;
// Lets QTest store the function in a QVariant, which addColumn() and QFETCH need for a column of
// this type.
Q_DECLARE_METATYPE(Change)

void TestBackgroundImagePanel::refreshingChanges_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("refreshes");
    // Builds a change that only announces a key and alters nothing in the model. The object is
    // looked up through objectOf when the change runs, because the rows are made before the test
    // has built its fixture. Everything is captured by value, as the function outlives this data
    // function.
    auto report = [](PropertyKeyType key, auto objectOf, QVariant newValue = QVariant()) {
        return Change([key, objectOf, newValue](TestBackgroundImagePanel *, PanelFixture &fixture, int shown,
                                                int other) {
            PropertyObserver *object = objectOf(fixture, shown, other);
            PropertyObserver::emitPropertyDidChange(fixture.project(), object, key, QVariant(), newValue);
        });
    };
    // These lookups name PropertyObserver * as their return type, so that sheets, boxes, styles
    // and the project can all go through the same report().
    auto shownSheet = [](PanelFixture &fixture, int shown, int) -> PropertyObserver * {
        return fixture.sheet(shown);
    };
    auto otherSheet = [](PanelFixture &fixture, int, int other) -> PropertyObserver * {
        return fixture.sheet(other);
    };
    auto project = [](PanelFixture &fixture, int, int) -> PropertyObserver * { return fixture.project(); };
    auto shownBox = [](PanelFixture &fixture, int shown, int) -> PropertyObserver * {
        return fixture.sheet(shown)->backgroundImageItem(DataTypes::FullPage);
    };
    auto otherBox = [](PanelFixture &fixture, int, int other) -> PropertyObserver * {
        return fixture.sheet(other)->backgroundImageItem(DataTypes::FullPage);
    };
    auto shownStyle = [](PanelFixture &fixture, int shown, int) -> PropertyObserver * {
        return fixture.sheet(shown)->backgroundImageItem(DataTypes::FullPage)->itemStyle();
    };
    auto otherStyle = [](PanelFixture &fixture, int, int other) -> PropertyObserver * {
        return fixture.sheet(other)->backgroundImageItem(DataTypes::FullPage)->itemStyle();
    };
    const QVariant enhancement = QVariant::fromValue(
        AttributeValue(ProductAttribute::serverImageEnhancement,
                       {{AttributeValueKeys::id, AttributeValueIds::serverImageEnhancementOn}}));
    // Despite its name this holds the coating attribute. What matters is that it is an attribute
    // other than the enhancement option.
    const QVariant pageCount = QVariant::fromValue(AttributeValue(ProductAttribute::coating));

    QTest::newRow("mode of a shown sheet") << report(PropertyKey::mode, shownSheet) << true;
    QTest::newRow("colour mode of a shown sheet")
        << report(PropertyKey::backgroundColorMode, shownSheet) << true;
    // Same key as the first row, but on a sheet outside the selection: the panel must look at
    // which object reports, not only at the key.
    QTest::newRow("mode of another sheet") << report(PropertyKey::mode, otherSheet) << false;
    QTest::newRow("automatic layout") << report(PropertyKey::autoLayoutActive, project) << true;
    // The automatic layout key counts only when the project itself reports it.
    QTest::newRow("automatic layout of a sheet")
        << report(PropertyKey::autoLayoutActive, shownSheet) << false;
    // This row and the next share key and object; only the attribute carried in the new value
    // decides whether the panel refreshes.
    QTest::newRow("enhancement option") << report(PropertyKey::attribute, project, enhancement) << true;
    QTest::newRow("another option") << report(PropertyKey::attribute, project, pageCount) << false;
    QTest::newRow("optimisation of a shown photo")
        << report(PropertyKey::optimizeImageInPdf, shownBox) << true;
    QTest::newRow("optimisation of another photo")
        << report(PropertyKey::optimizeImageInPdf, otherBox) << false;
    QTest::newRow("alpha of a shown photo") << report(PropertyKey::backgroundAlpha, shownStyle) << true;
    QTest::newRow("alpha of another photo") << report(PropertyKey::backgroundAlpha, otherStyle) << false;
    // Right object, wrong key: opacity and backgroundAlpha are separate properties, and the slider
    // follows only the second.
    QTest::newRow("other key of a shown photo") << report(PropertyKey::opacity, shownStyle) << false;
}

void TestBackgroundImagePanel::refreshingChanges()
{
    QFETCH(Change, change);
    QFETCH(bool, refreshes);

    make(kBook);
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    fill(doubles[0], DataTypes::FullPage);
    fill(doubles[1], DataTypes::FullPage);
    setAlpha(doubles[0], DataTypes::FullPage, 1.0);
    select({doubles[0]});
    QCOMPARE(group(DataTypes::FullPage).slider->value(), 100.0);
    // A change the panel does not hear about; only a refresh shows it.
    fixture->project()->suspendChangeSignals();
    // The model now says 0.3 while the slider still stands at 100. This gap makes a refresh
    // visible, since a panel that ignores the next report keeps the old value.
    qobject_cast<BackgroundColorItemStyle *>(box(doubles[0], DataTypes::FullPage)->itemStyle())
        ->setBackgroundAlpha(0.3);
    fixture->project()->resumeChangeSignals();
    QCOMPARE(group(DataTypes::FullPage).slider->value(), 100.0);

    // The report itself carries no alpha, so a slider at 30 means that the panel read the sheet
    // again.
    change(this, *fixture, doubles[0], doubles[1]);
    QCOMPARE(group(DataTypes::FullPage).slider->value(), refreshes ? 30.0 : 100.0);
}

// ---- crafted input

// A background box whose style is of another class (read from a crafted file): the slider and
// the alpha writes pass it by; the other photos of the group work as usual.
void TestBackgroundImagePanel::foreignStyleIsSkipped()
{
    make(kBook);
    const QList<int> doubles = sheetsOfType(Sheet::DoublePage);
    fill(doubles[0], DataTypes::LeftPage);
    fill(doubles[1], DataTypes::LeftPage);
    // Parented to the project, which then owns the style and deletes it together with the fixture.
    auto *foreign = new DefaultItemStyle;
    foreign->setParent(fixture->project());
    quietly([&] {
        // The first selected sheet is the one without a readable alpha. The slider has to go on to
        // the second, whose 0.25 gives 25.
        box(doubles[0], DataTypes::LeftPage)->setItemStyle(foreign);
        qobject_cast<BackgroundColorItemStyle *>(box(doubles[1], DataTypes::LeftPage)->itemStyle())
            ->setBackgroundAlpha(0.25);
    });
    select({doubles[0], doubles[1]});
    QVERIFY(shown(group(DataTypes::LeftPage).widget));
    QCOMPARE(group(DataTypes::LeftPage).slider->value(), 25.0);

    fixture->markUndo();
    group(DataTypes::LeftPage).slider->spinBox()->setValue(70);
    // 70 reaches the second photo as 0.7 in one step. The first box must keep the same style
    // object, neither changed over to another class nor replaced.
    QCOMPARE(qobject_cast<BackgroundColorItemStyle *>(box(doubles[1], DataTypes::LeftPage)->itemStyle())
                 ->backgroundAlpha(),
             0.7);
    QCOMPARE(fixture->stepsSinceMark(), 1);
    QCOMPARE(box(doubles[0], DataTypes::LeftPage)->itemStyle(), static_cast<ItemStyle *>(foreign));
}

// A stored mode of neither kind: no area, and the panel writes nothing.
void TestBackgroundImagePanel::unknownModeShowsNothing()
{
    make(kBook);
    const int index = sheetsOfType(Sheet::DoublePage).constFirst();
    // Both a page photo and a full photo are present, so the areas stay hidden because of the mode
    // and not for lack of photos.
    fill(index, DataTypes::LeftPage);
    fill(index, DataTypes::FullPage);
    quietly([&] { sheet(index)->setMode(5); });
    // The mark is set before the selection, unlike in the other tests, because selecting must not
    // write anything either. A mode put right by the panel would show as a step or as a value
    // other than 5.
    fixture->markUndo();
    select({index});
    QVERIFY(!shown(panel->fullArea()));
    QVERIFY(!shown(panel->pagesArea()));
    // A report of the sheet's mode finds it unchanged.
    PropertyObserver::emitPropertyDidChange(fixture->project(), sheet(index), PropertyKey::mode, 0, 5);
    QVERIFY(!shown(panel->fullArea()));
    QVERIFY(!shown(panel->pagesArea()));
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(sheet(index)->mode(), 5);
}

void TestBackgroundImagePanel::manySheetsAreOneStep()
{
    make(kBook);
    // The added sheets take their size and crop box from a double page the book already has.
    const Sheet *model = sheet(sheetsOfType(Sheet::DoublePage).constFirst());
    QList<QObject *> many;
    quietly([&] {
        // The 500 boxes share one image hash whose size is cached up front, in place of a
        // generated photo for each of them.
        ImageManager::cacheImageSize(QStringLiteral("manysheets"), QSize(4000, 3000));
        for (int i = 0; i < 500; ++i) {
            auto *extra = new DoublePageSheet;
            extra->initialize(Sheet::DoublePage, model->size(), model->cropBox());
            fixture->project()->addSheet(extra);
            BackgroundImageItem *item = extra->backgroundImageItem(DataTypes::FullPage);
            item->setImageHash(QStringLiteral("manysheets"));
            item->setImageSize(QSizeF(400, 300));
            // The hash is written to the box directly here instead of through fill(), so the mode
            // that the full area needs is set by hand.
            extra->setMode(Sheet::SingleBackgroundMode);
            many.append(extra);
        }
    });
    enableServerEnhancement(true);
    fixture->showOverview();
    fixture->selectSheets({});
    // The state is made from the list itself while nothing is selected in the editor, so the 500
    // sheets never go through the overview's selection.
    panel->updateFromSelection(fixture->selectionState(many));
    QVERIFY(shown(panel->fullArea()));

    fixture->markUndo();
    Slider *slider = group(DataTypes::FullPage).slider->slider();
    slider->setSliderDown(true);
    // Three positions on 500 sheets are 1500 alpha values, yet they must end as one step. The last
    // position, 20, leaves 0.2.
    for (int position : {80, 50, 20})
        slider->setSliderPosition(position);
    slider->setSliderDown(false);
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("BackgroundImageWidget", "full page alpha changed")});
    // The first and the last sheet stand for the whole list.
    for (QObject *object : {many.constFirst(), many.constLast()})
        QCOMPARE(qobject_cast<BackgroundColorItemStyle *>(
                     qobject_cast<Sheet *>(object)->backgroundImageItem(DataTypes::FullPage)->itemStyle())
                     ->backgroundAlpha(),
                 0.2);

    fixture->markUndo();
    SwitchCheckBox *toggle = group(DataTypes::FullPage).optimizeSwitch;
    // The starting state of the switch is read, not assumed; the boxes are expected to end at its
    // opposite.
    const bool before = toggle->isChecked();
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList{marker("ImageItem", "Optimize image in PDF changed")});
    for (QObject *object : {many.constFirst(), many.constLast()})
        QCOMPARE(
            qobject_cast<Sheet *>(object)->backgroundImageItem(DataTypes::FullPage)->optimizeImageInPdf(),
            !before);
}

void TestBackgroundImagePanel::englishWording()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Orvane_en.qm")));
    // Qt asks the translator installed last first, so the English texts win over the pairs of
    // mTranslator, which stays installed.
    QCoreApplication::installTranslator(&english);
    auto text = [](const char *source) {
        return QCoreApplication::translate("BackgroundImageWidget", source);
    };
    const QString change = text("Change Background");
    const QString full = text("Full");
    const QString single = text("Backgroundimage");
    const QString photos = text("My Photos");
    const QString drag = text("left page alpha changed");
    const QString canvas = BackgroundImageWidget::dropHintText(Product::ProductType::Canvas);
    const QString spread = BackgroundImageWidget::dropHintText(Product::ProductType::Book);
    // The texts are collected first and compared after the translator is out again, because a
    // failing QCOMPARE leaves the function at once.
    QCoreApplication::removeTranslator(&english);
    // The expected texts differ from their sources, as "Change Background" does here. A missing
    // translation would give back the source text and fail.
    QCOMPARE(change, QStringLiteral("Insert background image"));
    QCOMPARE(full, QStringLiteral("Background image double page"));
    QCOMPARE(single, QStringLiteral("Background image"));
    QCOMPARE(photos, QStringLiteral("Show photos"));
    QCOMPARE(drag, QStringLiteral("Left page opacity changed"));
    QCOMPARE(canvas,
             QStringLiteral("A background image can be provided by dragging any image to an empty area in "
                            "the canvas. A red frame indicates where the image will be placed."));
    QCOMPARE(spread,
             QStringLiteral("A background image can be set for either the left page, the right page or the "
                            "complete double page. Just drag any image to an empty page area (left, right "
                            "or center). A red frame indicates where the background will be placed."));
}

// The class with Q_OBJECT stands in a .cpp, so its moc output has to be included below it.
VELMORA_TEST_MAIN(TestBackgroundImagePanel)
#include "tst_backgroundimagepanel.moc"
