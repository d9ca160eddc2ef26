// The geometry panel on a real editor page with a 210 x 297 mm sheet: the summary in the display
// unit, entries for position and size (clamped to the sheet's item area), rotation by turns,
// typing and dragging, groups scaled uniformly, photos refitted, the rotation rows of embossed
// texts, editing-locked projects, the refresh on the edited items' changes only; aligning and
// distributing with the buttons' states, steps and messages; and unusable input.
#include "DialogResponder.h"
#include "PairTranslator.h"
#include "PanelFixture.h"
#include "TestMain.h"

#include "graphics/GraphicsScene.h"
#include "gui/AlignmentToolButton.h"
#include "gui/DoubleSpinBox.h"
#include "gui/GeometryPropertyWidget.h"
#include "gui/GeometryState.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/LineItem.h"
#include "model/RootPropertyObserver.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// The class name under which make() asks the registry for the panel. The registry hands back a
// general widget, which is then cast to the panel's type.
const QString kPanel = QStringLiteral("GeometryPropertyWidget");

// The text as the installed translator returns it in the panel's context. Comparing against it
// shows that the string went through translation with the right context and not merely that the
// English words match.
QString panelText(const char *text)
{
    return PairTranslator::marker(QStringLiteral("GeometryPropertyWidget"), QString::fromLatin1(text));
}

// The same for texts translated in the context "Item". "Item rotation changed" is mapped in both
// contexts, so only the context tells a step recorded by an item from one that the panel opened
// around several items.
QString itemText(const char *text)
{
    return PairTranslator::marker(QStringLiteral("Item"), QString::fromLatin1(text));
}

// Compares by absolute difference. The default of 0.005 suits expectations written with two
// decimals, such as 106.67 for 106.666..., which is 0.0033 off. A NaN on either side makes the
// comparison false, so it is never near anything.
bool near(double a, double b, double tolerance = 0.005)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

// Each test builds its own page and panel with make(), adds boxes, hands them over with show() or
// showExtra(), marks the undo stack and then works the panel's real controls. Results are read
// back from the items' geometry and from the steps recorded since the mark. The mark has to come
// after the preparation, otherwise the steps of setting up would be counted too.
class TestGeometryPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this after every test function and after every data row, so each row starts
    // without a panel, a fixture or a stored unit.
    void cleanup();

    void sectionAndButtons();
    void positionEntryMovesEveryItem();
    void unitsShownAndEntered_data();
    void unitsShownAndEntered();
    void turnButtons_data();
    void turnButtons();
    void typedRotationIsOneStepPerItem_data();
    void typedRotationIsOneStepPerItem();
    void sliderDragIsOneStep();
    void positionIsClampedToTheItemArea_data();
    void positionIsClampedToTheItemArea();
    void groupScalesUniformly_data();
    void groupScalesUniformly();
    void photoRefitsTheResizedBox();
    void embossedTextsHideTheRotationRows_data();
    void embossedTextsHideTheRotationRows();
    void editingLockedProjectWritesNothing();
    void refreshFollowsTheEditedItemsOnly();

    void alignment_data();
    void alignment();
    void distribution_data();
    void distribution();
    void exactAlignmentFuzzyDistribution();
    void rotatedBoxAlignsByItsFrame();
    void otherGroupKeepsItsButton();
    void clickWithoutItemsDoesNothing();
    void messageIsShownWithoutOpenStep();

    void itemsWithoutSheetAndHugeRotations();
    void positionsThatAreNoNumbers();
    void boundsLeaveOutPositionsWithoutNumbers_data();
    void boundsLeaveOutPositionsWithoutNumbers();
    void itemsOfTwoSheetsKeepToTheirOwn();
    void germanDecimalPointIsANumber();
    void typedValueIsOneStep_data();
    void typedValueIsOneStep();

private:
    // The fixture with a 210 x 297 sheet (a second one of `secondWidth` when given) and the panel
    // made by class name, after the display unit was set.
    void make(const QString &productId = QStringLiteral("Poster_A3"), int unit = 0, double secondWidth = 0);
    // A box at `rect` in sheet coordinates, an ImageItem unless another type is named. The item
    // belongs to the fixture's project, so callers keep plain pointers and delete nothing.
    template <class T = ImageItem> T *box(const QRectF &rect, int sheet = 0)
    {
        return fixture->addBox<T>(rect, sheet);
    }
    // Selects the items in the scene and hands the panel the state.
    void show(const QList<Item *> &items)
    {
        // The selection comes first because the state handed to the panel on the next line is
        // taken from the fixture after it.
        fixture->selectItems(items);
        panel->updateFromSelection(fixture->selectionState());
    }
    // Hands the panel objects that the scene selection does not supply: an item that lies on no
    // sheet, or items of two sheets while only the first one is shown. The scene selection is
    // cleared so that the passed objects are all the panel gets.
    void showExtra(const QList<QObject *> &objects)
    {
        fixture->scene()->clearSelection();
        panel->updateFromSelection(fixture->selectionState(objects));
    }
    // Finds a button by its object name, null when there is none. The callers use the result
    // unchecked, so the names have to be spelled exactly as in the list in sectionAndButtons().
    AlignmentToolButton *button(const char *name) const
    {
        return panel->findChild<AlignmentToolButton *>(QString::fromLatin1(name));
    }
    // Prepares a rotation without leaving a step on the undo stack. Tests of the panel's own steps
    // rely on that, as they compare the whole list of step texts.
    void setRotation(Item *item, double rotation)
    {
        fixture->project()->suspendUndo();
        item->setRotation(rotation);
        fixture->project()->resumeUndo();
    }
    // Like setRotation(), for a position. It also serves to put NaN coordinates into an item,
    // which no entry in the panel could do.
    void setPos(Item *item, const QPointF &pos)
    {
        fixture->project()->suspendUndo();
        item->setPos(pos);
        fixture->project()->resumeUndo();
    }
    // The undo command of the last step.
    const QUndoCommand *lastStep() const
    {
        QUndoStack *stack = fixture->undoStack();
        // index() counts the steps that are done and not undone, so the last one sits at index() -
        // 1. With nothing done there is no such command and the result is null.
        return stack->index() > 0 ? stack->command(stack->index() - 1) : nullptr;
    }

    PairTranslator translator;
    QLocale initialLocale;
    // Declared before the panel, so that the panel, which works on the fixture's items, is also
    // destroyed first when the members go. cleanup() keeps the same order.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<GeometryPropertyWidget> panel;
};

void TestGeometryPanel::initTestCase()
{
    // Texts that the panel itself translates: its step names, the tool tips, which double as step
    // names, and the two messages. A text that is not mapped here, such as the section title, is
    // expected in its source form.
    for (const char *text :
         {"Item rotation changed", "Item alignment changed", "left aligned", "center horizontally",
          "right aligned", "distribute horizontally", "aligned towards the top", "center vertically",
          "aligned towards the bottom", "distribute vertically",
          "The items cannot be distributed horizontally.", "The items cannot be distributed vertically."})
        translator.map("GeometryPropertyWidget", text);
    // Step names that the items translate when their own setters record a change.
    for (const char *text : {"Item position changed", "Item size changed", "Item rotation changed"})
        translator.map("Item", text);
    // Installed before any panel exists, because the tool tips are compared with their translated
    // form.
    QCoreApplication::installTranslator(&translator);
    // The default locale at the start, kept because one test switches to German and cleanup() has
    // to put it back after each test.
    initialLocale = QLocale();
}

void TestGeometryPanel::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&translator);
}

void TestGeometryPanel::cleanup()
{
    // The panel goes before the fixture, since it still holds the selection of items that the
    // fixture owns.
    panel.reset();
    fixture.reset();
    // The unit lives in the settings and would otherwise outlast the test and change the suffixes
    // and values of whatever reads it next.
    QSettings().remove(QStringLiteral("displayUnit"));
    QLocale::setDefault(initialLocale);
}

void TestGeometryPanel::make(const QString &productId, int unit, double secondWidth)
{
    // The unit has to be stored before the panel is created below. The values used here are 0 for
    // millimetres, 1 for centimetres and 3 for inches.
    QSettings().setValue(QStringLiteral("displayUnit"), unit);
    PanelSetup setup;
    setup.productId = productId;
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    // Resizing the sheets is preparation and must not become something a test could undo.
    fixture->project()->suspendUndo();
    fixture->sheet(0)->setSize(QSizeF(210, 297));
    // A width of 0, the default, leaves a second sheet as the product made it. With a width given,
    // the product must really have a second sheet.
    if (secondWidth > 0) {
        QVERIFY(fixture->sheet(1));
        fixture->sheet(1)->setSize(QSizeF(secondWidth, 297));
    }
    fixture->project()->resumeUndo();
    fixture->showSheet(0);
    // The cast gives null when the registry knows no such name or makes another type of widget,
    // and the check below then fails.
    panel.reset(qobject_cast<GeometryPropertyWidget *>(PropertyWidgetRegistry::create(kPanel)));
    QVERIFY(panel);
    // The panel starts from the state of an empty selection, as no box has been added yet. Tests
    // may therefore write into its controls before show() without touching an item.
    panel->setSelectionState(fixture->selectionState());
}

// The fixed parts of the panel that the other tests build on: names, order and groups of the
// buttons, and the ranges of the entries.
void TestGeometryPanel::sectionAndButtons()
{
    make();
    QCOMPARE(panel->section()->title(), QStringLiteral("Position & Size"));
    const QStringList names = {"posAlignLeftButton",   "posAlignCenterButton",
                               "posAlignRightButton",  "posAlignDistibuteHorizontalButton",
                               "posAlignTopButton",    "posAlignVCenterButton",
                               "posAlignBottomButton", "posAlignDistibuteVerticalButton"};
    const QStringList tips = {panelText("left aligned"),
                              panelText("center horizontally"),
                              panelText("right aligned"),
                              panelText("distribute horizontally"),
                              panelText("aligned towards the top"),
                              panelText("center vertically"),
                              panelText("aligned towards the bottom"),
                              panelText("distribute vertically")};
    const QList<AlignmentToolButton *> buttons = panel->alignmentButtons();
    QCOMPARE(buttons.size(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(buttons.at(i)->objectName(), names.at(i));
        QCOMPARE(buttons.at(i)->toolTip(), tips.at(i));
        // A button that took the focus on a click would pull it out of an entry that is being
        // typed into.
        QCOMPARE(buttons.at(i)->focusPolicy(), Qt::NoFocus);
        // The state of an alignment is shown by the pressed look, isDown(), and not by a checked
        // state. All tests below read isDown() for that reason.
        QVERIFY(!buttons.at(i)->isCheckable());
        // The first four buttons work along the horizontal axis, the last four along the vertical
        // one. Each axis has a group of its own, so one button of each can be down at the same
        // time.
        QCOMPARE(buttons.at(i)->group(), i < 4 ? panel->horizontalGroup() : panel->verticalGroup());
    }
    QCOMPARE(panel->turnLeftButton()->objectName(), QStringLiteral("turnLeftButton"));
    QCOMPARE(panel->turnRightButton()->objectName(), QStringLiteral("turnRightButton"));
    QCOMPARE(panel->turnButtonHolder()->width(), 100);
    QCOMPARE(panel->xBox()->suffix(), QStringLiteral(" mm"));
    QCOMPARE(panel->widthBox()->minimum(), 0.0);
    // Positions may be negative, as items can stick out of the sheet. The limit of the entry is
    // much wider than what the sheet allows, so the clamping to the item area is a separate step.
    QCOMPARE(panel->xBox()->minimum(), -1500.0);
    QCOMPARE(panel->rotationControl()->minimum(), -360.0);
    QCOMPARE(panel->rotationControl()->maximum(), 360.0);
    // Without a delay a value reaches the items at once, which lets the tests compare right after
    // setValue().
    QVERIFY(!panel->rotationControl()->isDelayed());
}

// Differing values are shown as 0 and shared ones as they are: x is 10 and 20 here, so the box
// shows 0, while both widths are 50. An entry replaces the value of every edited item.
void TestGeometryPanel::positionEntryMovesEveryItem()
{
    make();
    ImageItem *first = box(QRectF(10, 40, 50, 20));
    ImageItem *second = box(QRectF(20, 80, 50, 20));
    fixture->markUndo();
    show({first, second});
    QCOMPARE(panel->editedItems().size(), 2);
    QVERIFY(panel->editedItems().contains(first) && panel->editedItems().contains(second));
    QCOMPARE(panel->xBox()->value(), 0.0);
    QCOMPARE(panel->widthBox()->value(), 50.0);
    // A refresh records nothing.
    QCOMPARE(fixture->stepsSinceMark(), 0);

    // Both items move to x = 15 and keep their own y. The two moves make one step, named by the
    // item's text.
    panel->xBox()->setValue(15);
    QCOMPARE(first->pos(), QPointF(15, 40));
    QCOMPARE(second->pos(), QPointF(15, 80));
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{itemText("Item position changed")});

    // A second entry is a second step. The undo below takes back y alone, so x stays at 15 for
    // both.
    panel->yBox()->setValue(100);
    QCOMPARE(first->pos(), QPointF(15, 100));
    QCOMPARE(second->pos(), QPointF(15, 100));
    QCOMPARE(fixture->stepsSinceMark(), 2);
    fixture->undo();
    QCOMPARE(first->pos(), QPointF(15, 40));
    QCOMPARE(second->pos(), QPointF(15, 80));
}

void TestGeometryPanel::unitsShownAndEntered_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("entered");
    QTest::addColumn<double>("millimetres");
    QTest::newRow("mm") << 0 << " mm" << 210.0 << 100.0 << 100.0;
    QTest::newRow("cm") << 1 << " cm" << 21.0 << 10.0 << 100.0;
    // 210 mm are 8.27 inches, shown as 8.3 because the boxes hold one decimal. 10 inches are 254
    // mm, which is wider than the sheet: the width is taken as entered and not limited to the
    // sheet.
    QTest::newRow("in") << 3 << " in" << 8.3 << 10.0 << 254.0;
}

void TestGeometryPanel::unitsShownAndEntered()
{
    QFETCH(int, unit);
    QFETCH(QString, suffix);
    QFETCH(double, shown);
    QFETCH(double, entered);
    QFETCH(double, millimetres);
    make(QStringLiteral("Poster_A3"), unit);
    ImageItem *item = box(QRectF(0, 0, 210, 50));
    show({item});
    QCOMPARE(panel->widthBox()->suffix(), suffix);
    QCOMPARE(panel->xBox()->suffix(), suffix);
    QCOMPARE(panel->widthBox()->value(), shown);
    fixture->markUndo();
    panel->widthBox()->setValue(entered);
    // The tolerance only covers the rounding of the conversion between units. Had the shown 8.3
    // inches leaked into the result, the difference would be far larger.
    QVERIFY2(near(item->size().width(), millimetres, 1e-9),
             qPrintable(QString::number(item->size().width())));
    // For a single box, width and height are independent. Only groups couple them, see
    // groupScalesUniformly().
    QCOMPARE(item->size().height(), 50.0);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{itemText("Item size changed")});
}

void TestGeometryPanel::turnButtons_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("right");
    QTest::addColumn<double>("expected");
    // The fraction is dropped before the quarter turn: 45.7 becomes 45, and 45 + 90 = 135. Adding
    // to the unrounded angle would give 135.7, and rounding first would give 136.
    QTest::newRow("45.7 right") << 45.7 << true << 135.0;
    QTest::newRow("0 left") << 0.0 << false << 270.0;
    QTest::newRow("270 right") << 270.0 << true << 0.0;
    // The fraction is dropped towards zero: -45.7 becomes -45, then -45 - 90 = -135, which is 225
    // in the range from 0 up to 360.
    QTest::newRow("-45.7 left") << -45.7 << false << 225.0;
    // 1000000 is 2777 full turns of 360 plus 280, and 280 + 90 = 370 comes out as 10. The mirrored
    // row gives -280 - 90 = -370, which is 350.
    QTest::newRow("1e6 right") << 1e6 << true << 10.0;
    QTest::newRow("-1e6 left") << -1e6 << false << 350.0;
}

void TestGeometryPanel::turnButtons()
{
    QFETCH(double, rotation);
    QFETCH(bool, right);
    QFETCH(double, expected);
    make();
    ImageItem *first = box(QRectF(40, 40, 50, 20));
    ImageItem *second = box(QRectF(40, 100, 50, 20));
    setRotation(first, rotation);
    setRotation(second, rotation);
    show({first, second});
    const double shown = panel->rotationControl()->value();
    // Whatever angle the items hold, the control shows its equivalent from 0 up to but not
    // including 360, although its own range reaches from -360 to 360.
    QVERIFY(shown >= 0 && shown < 360);
    fixture->markUndo();
    (right ? panel->turnRightButton() : panel->turnLeftButton())->click();
    QCOMPARE(first->rotation(), expected);
    QCOMPARE(second->rotation(), expected);
    // An angle of a million degrees must not leave a position that is infinite or not a number.
    QVERIFY(std::isfinite(first->pos().x()) && std::isfinite(first->pos().y()));
    // One step with the panel's text stands for both items. Typing an angle, in contrast, records
    // a step for each item.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{panelText("Item rotation changed")});
}

void TestGeometryPanel::typedRotationIsOneStepPerItem_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("expected");
    // Typed angles end up from 0 up to 360 as whole degrees: -90 is 270, and 359.6 is rounded to
    // 360, which is a full turn and therefore 0.
    QTest::newRow("-90") << -90.0 << 270.0;
    QTest::newRow("359.6") << 359.6 << 0.0;
    QTest::newRow("45") << 45.0 << 45.0;
}

void TestGeometryPanel::typedRotationIsOneStepPerItem()
{
    QFETCH(double, typed);
    QFETCH(double, expected);
    make();
    ImageItem *first = box(QRectF(40, 40, 50, 20));
    ImageItem *second = box(QRectF(40, 100, 50, 20));
    // The items start at 10 degrees so that each row, also the one that ends at 0, is a real
    // change and records its steps.
    setRotation(first, 10);
    setRotation(second, 10);
    show({first, second});
    fixture->markUndo();
    panel->rotationControl()->spinBox()->setValue(typed);
    QCOMPARE(first->rotation(), expected);
    QCOMPARE(second->rotation(), expected);
    // Two items give two steps with the item's own text, without a common step around them.
    QCOMPARE(fixture->stepTextsSinceMark(),
             (QStringList{itemText("Item rotation changed"), itemText("Item rotation changed")}));
}

void TestGeometryPanel::sliderDragIsOneStep()
{
    make();
    QList<Item *> items;
    for (int i = 0; i < 3; ++i)
        items.append(box(QRectF(40, 20 + 60 * i, 50, 20)));
    show(items);
    fixture->markUndo();
    Slider *slider = panel->rotationControl()->slider();
    // Pressing the slider down starts the drag and releasing it ends it. The values set in between
    // stand for the handle's way and must all fall into one step.
    slider->setSliderDown(true);
    slider->setValue(30);
    slider->setValue(60);
    slider->setValue(-30);
    slider->setSliderDown(false);
    // Only the last value of the drag counts, and -30 is stored as 330.
    for (Item *item : items)
        QCOMPARE(item->rotation(), 330.0);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{panelText("Item rotation changed")});
    // The step must be closed on release. Left open, it would swallow the changes that follow.
    QVERIFY(!panel->isDragStepOpen());
    // A single undo brings all three items from 330 back to 0, past the intermediate 30 and 60.
    fixture->undo();
    for (Item *item : items)
        QCOMPARE(item->rotation(), 0.0);
}

void TestGeometryPanel::positionIsClampedToTheItemArea_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("entered");
    QTest::addColumn<double>("expected");
    // The item area reaches 30 mm past the sheet on either side, from -30 to 240 for a width of
    // 210, and the item's whole frame has to stay inside it. An upright box 50 mm wide therefore
    // stops at 240 - 50 = 190 on the right and at -30 on the left.
    QTest::newRow("upright, far right") << 0.0 << 300.0 << 190.0;
    QTest::newRow("upright, far left") << 0.0 << -100.0 << -30.0;
    QTest::newRow("upright, inside") << 0.0 << 100.0 << 100.0;
    // Turned by 90 degrees about its position, the 50 x 20 box covers the 20 mm to the left of x.
    // Its frame then touches the right end at x = 240, and the left end when x - 20 = -30, so at x
    // = -10. Clamping the unrotated rectangle would give the upright limits instead.
    QTest::newRow("turned 90, far right") << 90.0 << 300.0 << 240.0;
    QTest::newRow("turned 90, far left") << 90.0 << -100.0 << -10.0;
}

void TestGeometryPanel::positionIsClampedToTheItemArea()
{
    QFETCH(double, rotation);
    QFETCH(double, entered);
    QFETCH(double, expected);
    make();
    ImageItem *item = box(QRectF(20, 20, 50, 20));
    setRotation(item, rotation);
    show({item});
    panel->xBox()->setValue(entered);
    QVERIFY2(near(item->pos().x(), expected, 1e-9), qPrintable(QString::number(item->pos().x())));
}

void TestGeometryPanel::groupScalesUniformly_data()
{
    QTest::addColumn<bool>("width");
    QTest::addColumn<double>("entered");
    QTest::addColumn<double>("factor");
    QTest::newRow("width doubled") << true << 200.0 << 2.0;
    QTest::newRow("width halved") << true << 50.0 << 0.5;
    // 66.67 on a height of 50 is a factor of 1.3334, which also applies to the width.
    QTest::newRow("height by a third") << false << 66.67 << 66.67 / 50.0;
    // A group cannot be scaled to nothing and back, so a width of 0 leaves its size and members as
    // they are. The row still expects the one size step.
    QTest::newRow("width 0 changes nothing") << true << 0.0 << 1.0;
}

void TestGeometryPanel::groupScalesUniformly()
{
    QFETCH(bool, width);
    QFETCH(double, entered);
    QFETCH(double, factor);
    make();
    ImageItem *a = box(QRectF(20, 30, 40, 20));
    ImageItem *b = box(QRectF(80, 60, 40, 20));
    fixture->project()->suspendUndo();
    ItemGroup *group = ItemGroup::groupItems(nullptr, {a, b});
    fixture->project()->resumeUndo();
    QVERIFY(group);
    // The boxes reach from 20 to 120 across and from 30 to 80 down, hence 100 x 50. The members'
    // positions become relative to the group's corner, so the second one goes from (80, 60) to
    // (60, 30).
    QCOMPARE(group->size(), QSizeF(100, 50));
    QCOMPARE(b->pos(), QPointF(60, 30));
    show({group});
    fixture->markUndo();
    // The change set as the boxes make it (they hold one decimal).
    GeometryState change;
    // Both numbers are filled in, but only the one whose flag is set may count. With the width
    // doubled, the height field holds 200 too, and yet the group has to end at a height of 100.
    change.widthFlag = width;
    change.width = entered;
    change.heightFlag = !width;
    change.height = entered;
    panel->applyValues(change);
    QVERIFY(near(group->size().width(), 100 * factor));
    QVERIFY(near(group->size().height(), 50 * factor));
    // The first member sits in the group's corner, so no factor moves it. The second one scales in
    // position as well as in size, which keeps the arrangement.
    QVERIFY(near(a->pos().x(), 0) && near(a->pos().y(), 0));
    QVERIFY(near(b->pos().x(), 60 * factor) && near(b->pos().y(), 30 * factor));
    QVERIFY(near(b->size().width(), 40 * factor) && near(b->size().height(), 20 * factor));
    // The other box shows the group's new extent.
    if (width)
        QVERIFY(near(panel->heightBox()->value(), std::round(500 * factor) / 10, 1e-9));
    else
        QVERIFY(near(panel->widthBox()->value(), std::round(1000 * factor) / 10, 1e-9));
    // The group and its members change together in one step, so that one undo restores them all.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{itemText("Item size changed")});

    // Ordinary boxes take a width of 0 as entered.
    if (entered == 0.0) {
        // The same entry of 0 on a box that is no group, to show that the exception belongs to
        // groups.
        ImageItem *plain = box(QRectF(20, 150, 40, 20));
        show({plain});
        panel->widthBox()->setValue(0);
        QCOMPARE(plain->size(), QSizeF(0, 20));
    }
}

void TestGeometryPanel::photoRefitsTheResizedBox()
{
    make();
    ImageItem *item = box(QRectF(20, 20, 100, 50));
    QVERIFY(fixture->assignPhoto(item, QSize(400, 300)));
    fixture->project()->suspendUndo();
    // The 4:3 photo at the full width of the 100 x 50 box, so 75 high. This is the state that the
    // refit has to replace.
    item->setImageSize(QSizeF(100, 75));
    fixture->project()->resumeUndo();
    // A zoom and a tilt of the photo inside its box, which the refit must reset.
    item->setImageScaleDirect(2.0);
    item->setImageRotationDirect(15.0);
    show({item});
    panel->widthBox()->setValue(80);
    panel->heightBox()->setValue(80);
    QCOMPARE(item->size(), QSizeF(80, 80));
    // The photo has to cover the 80 x 80 box. At 4:3 the height decides: 80 high makes it 106.67
    // wide.
    QVERIFY(near(item->imageSize().width(), 106.67) && near(item->imageSize().height(), 80));
    // The surplus width is shared between both sides: (80 - 106.67) / 2 = -13.33.
    QVERIFY(near(item->imagePos().x(), -13.33) && near(item->imagePos().y(), 0));
    QCOMPARE(item->imageScale(), 1.0);
    QCOMPARE(item->imageRotation(), 0.0);
}

void TestGeometryPanel::embossedTextsHideTheRotationRows_data()
{
    QTest::addColumn<bool>("withLine");
    QTest::newRow("only embossed texts") << false;
    QTest::newRow("embossed text and a line") << true;
}

void TestGeometryPanel::embossedTextsHideTheRotationRows()
{
    QFETCH(bool, withLine);
    // Rotation is hidden only when every edited item is an embossed text. A single line among them
    // brings all four widgets back.
    make();
    QList<Item *> items{box<EmbossingTextItem>(QRectF(20, 20, 60, 15)),
                        box<EmbossingTextItem>(QRectF(20, 60, 60, 15))};
    if (withLine)
        items.append(box<LineItem>(QRectF(20, 100, 80, 2)));
    show(items);
    // isHidden() reports whether the widget itself was hidden. isVisible() would also be false as
    // long as the panel's window is not shown.
    for (QWidget *widget : QList<QWidget *>{panel->sliderLabel(), panel->turnLabel(),
                                            panel->rotationControl(), panel->turnButtonHolder()})
        QCOMPARE(widget->isHidden(), !withLine);
    // Position stays available for embossed texts, and the shared x of 20 is shown with and
    // without the line.
    QCOMPARE(panel->xBox()->value(), 20.0);
}

void TestGeometryPanel::editingLockedProjectWritesNothing()
{
    // This product is used because its project is locked for editing, which the next line
    // confirms.
    make(QStringLiteral("Advent_Calendar_A3_Portrait"));
    QVERIFY(fixture->project()->isEditingLocked());
    ImageItem *first = box(QRectF(40, 40, 50, 20));
    ImageItem *second = box(QRectF(60, 80, 50, 20));
    // What an earlier selection left in the boxes.
    panel->xBox()->setValue(12.5);
    // Nothing is selected yet, so these values only fill the boxes. They differ from what the
    // selection below would give, which is 0 for the differing x and 50 for the shared width, so a
    // refresh that wrote to the boxes would be noticed.
    panel->widthBox()->setValue(33);
    // One button down in each group, so that both groups have to be reset.
    button("posAlignLeftButton")->setDown(true);
    button("posAlignTopButton")->setDown(true);
    fixture->markUndo();
    show({first, second});
    QCOMPARE(panel->xBox()->value(), 12.5);
    QCOMPARE(panel->widthBox()->value(), 33.0);
    // The boxes keep their old contents, but the buttons are released, as a pressed one would
    // claim an alignment for the new selection.
    for (AlignmentToolButton *alignment : panel->alignmentButtons())
        QVERIFY(!alignment->isDown());

    // From here on every kind of control is tried: an entry for position and one for size, a turn,
    // an alignment and a drag. None may change an item or leave even an empty step.
    panel->xBox()->setValue(99);
    panel->widthBox()->setValue(70);
    panel->turnRightButton()->click();
    button("posAlignRightButton")->click();
    Slider *slider = panel->rotationControl()->slider();
    slider->setSliderDown(true);
    slider->setValue(45);
    slider->setSliderDown(false);
    QCOMPARE(first->geometry(), QRectF(40, 40, 50, 20));
    QCOMPARE(second->geometry(), QRectF(60, 80, 50, 20));
    QCOMPARE(first->rotation(), 0.0);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestGeometryPanel::refreshFollowsTheEditedItemsOnly()
{
    make();
    ImageItem *edited = box(QRectF(40, 40, 50, 20));
    ImageItem *other = box(QRectF(40, 100, 50, 20));
    show({edited});
    QCOMPARE(panel->xBox()->value(), 40.0);

    // Moved without a report: the panel cannot know.
    fixture->project()->suspendChangeSignals();
    edited->setPos(QPointF(70, 40));
    fixture->project()->resumeChangeSignals();
    // This change is reported, but it comes from an item that is not edited. If it set off a
    // refresh, the box would pick up the silent move and show 70, so the 40 below proves that the
    // panel ignored it.
    other->setPos(QPointF(90, 100));
    QVERIFY(!panel->isRefreshPending());
    QCoreApplication::processEvents();
    QCOMPARE(panel->xBox()->value(), 40.0);

    // A burst of changes of an edited item is shown once, in the next turn of the loop.
    fixture->markUndo();
    edited->setPos(QPointF(80, 40));
    QVERIFY(panel->isRefreshPending());
    edited->setSize(QSizeF(60, 20));
    edited->setRotation(30);
    // Still the old value: the changes have only scheduled a refresh, which cannot run before the
    // event loop does.
    QCOMPARE(panel->xBox()->value(), 40.0);
    QTRY_VERIFY(!panel->isRefreshPending());
    // The expected x is read from the item, as the rotation may have changed the position as well,
    // and is rounded to the one decimal that the box holds.
    QCOMPARE(panel->xBox()->value(), std::round(edited->pos().x() * 10) / 10);
    QCOMPARE(panel->widthBox()->value(), 60.0);
    QCOMPARE(panel->rotationControl()->value(), 30.0);
    // The three setters called by the test make three steps. The refresh writes to the controls
    // and must not send those values back to the items as a fourth.
    QCOMPARE(fixture->stepsSinceMark(), 3);
}

void TestGeometryPanel::alignment_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QPointF>>("expected");
    QTest::addColumn<int>("moved");
    // Boxes (10, 10, 20 x 10), (40, 30, 30 x 20), (25, 60, 10 x 10): bounds 10 ... 70 both ways.
    QTest::newRow("left") << "posAlignLeftButton" << panelText("left aligned")
                          << QList<QPointF>{{10, 10}, {10, 30}, {10, 60}} << 2;
    // The middle of the bounds is (10 + 70) / 2 = 40, and each box is placed half its width to the
    // left of it: 40 - 10 = 30, 40 - 15 = 25 and 40 - 5 = 35.
    QTest::newRow("centre") << "posAlignCenterButton" << panelText("center horizontally")
                            << QList<QPointF>{{30, 10}, {25, 30}, {35, 60}} << 3;
    QTest::newRow("right") << "posAlignRightButton" << panelText("right aligned")
                           << QList<QPointF>{{50, 10}, {40, 30}, {60, 60}} << 2;
    QTest::newRow("top") << "posAlignTopButton" << panelText("aligned towards the top")
                         << QList<QPointF>{{10, 10}, {40, 10}, {25, 10}} << 2;
    // Here the second box, 20 high, already has its middle at 40 with y = 30, so only two boxes
    // move.
    QTest::newRow("middle") << "posAlignVCenterButton" << panelText("center vertically")
                            << QList<QPointF>{{10, 35}, {40, 30}, {25, 35}} << 2;
    QTest::newRow("bottom") << "posAlignBottomButton" << panelText("aligned towards the bottom")
                            << QList<QPointF>{{10, 60}, {40, 50}, {25, 60}} << 2;
}

void TestGeometryPanel::alignment()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QList<QPointF>, expected);
    QFETCH(int, moved);
    make();
    QList<Item *> items{box(QRectF(10, 10, 20, 10)), box(QRectF(40, 30, 30, 20)),
                        box(QRectF(25, 60, 10, 10))};
    show(items);
    // No answer is prepared, because an alignment must not show a message. The empty records are
    // checked at the end.
    DialogResponder responder;
    fixture->markUndo();
    // The temporary byte array lives until the end of this statement, which is long enough because
    // button() turns the name into a string of its own at once.
    AlignmentToolButton *clicked = button(name.toLatin1().constData());
    clicked->click();
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->pos(), expected.at(i));
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{text});
    // The step holds the moves of the boxes that moved, nothing for the one in place.
    QCOMPARE(lastStep()->childCount(), moved);
    QVERIFY(clicked->isDown());

    // The next refresh shows the alignment; aligning again moves nothing and records nothing.
    panel->refreshControls();
    // The refresh works the state out anew from the items' geometry, so the button must stay down
    // without the click being remembered.
    QVERIFY(clicked->isDown());
    // A second click finds every box in place. The count stays at 1, so no empty step is pushed
    // either.
    clicked->click();
    QCOMPARE(fixture->stepsSinceMark(), 1);
    QVERIFY(responder.records().isEmpty());
    fixture->undo();
    QCOMPARE(items.at(0)->pos(), QPointF(10, 10));
    QCOMPARE(items.at(1)->pos(), QPointF(40, 30));
}

void TestGeometryPanel::distribution_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QList<QPointF>>("spans");
    QTest::addColumn<QList<double>>("expected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("shownAfter");
    const QString none;
    // Start and extent along the axis.
    QTest::newRow("three spread") << false << QList<QPointF>{{10, 10}, {30, 10}, {80, 10}}
                                  << QList<double>{10, 45, 80} << none << panelText("distribute horizontally")
                                  << true;
    // The same boxes in another order. Which ones are first and last follows from where they
    // start, not from the order of the selection.
    QTest::newRow("order by start") << false << QList<QPointF>{{80, 10}, {10, 10}, {30, 10}}
                                    << QList<double>{80, 10, 45} << none
                                    << panelText("distribute horizontally") << true;
    // Three boxes of 40 need 120, but the bounds from 0 to 60 offer only 60. Nothing moves, a
    // message is shown and no step is recorded.
    QTest::newRow("too wide") << false << QList<QPointF>{{0, 40}, {10, 40}, {20, 40}}
                              << QList<double>{0, 10, 20}
                              << panelText("The items cannot be distributed horizontally.") << none << false;
    // The bounds reach from 0 to 80 and the extents add up to 80, so the gap is 0 and the middle
    // box goes to 10. The last box is the one that starts last, at 50, and it stays there although
    // the middle one ends further out.
    QTest::newRow("last starts last")
        << false << QList<QPointF>{{0, 10}, {20, 60}, {50, 10}} << QList<double>{0, 10, 50} << none
        << panelText("distribute horizontally") << false;
    // With two boxes there is nothing between them to place, so the click does nothing and does
    // not show a message either.
    QTest::newRow("two boxes") << false << QList<QPointF>{{0, 10}, {50, 10}} << QList<double>{0, 50} << none
                               << none << false;
    QTest::newRow("vertical spread") << true << QList<QPointF>{{10, 10}, {30, 10}, {80, 10}}
                                     << QList<double>{10, 45, 80} << none
                                     << panelText("distribute vertically") << true;
    QTest::newRow("too tall") << true << QList<QPointF>{{0, 40}, {10, 40}, {20, 40}}
                              << QList<double>{0, 10, 20}
                              << panelText("The items cannot be distributed vertically.") << none << false;
    QTest::newRow("two boxes vertically")
        << true << QList<QPointF>{{0, 10}, {50, 10}} << QList<double>{0, 50} << none << none << false;
}

void TestGeometryPanel::distribution()
{
    QFETCH(bool, vertical);
    QFETCH(QList<QPointF>, spans);
    QFETCH(QList<double>, expected);
    QFETCH(QString, message);
    QFETCH(QString, step);
    QFETCH(bool, shownAfter);
    make();
    QList<Item *> items;
    for (int i = 0; i < spans.size(); ++i) {
        const QPointF span = spans.at(i);
        // The boxes are staggered by 30 across the axis. That makes their position on the other
        // axis known, so the test can see that distributing leaves it alone.
        const double across = 20 + 30 * i;
        items.append(
            box(vertical ? QRectF(across, span.x(), 20, span.y()) : QRectF(span.x(), across, span.y(), 20)));
    }
    show(items);
    const char *name = vertical ? "posAlignDistibuteVerticalButton" : "posAlignDistibuteHorizontalButton";
    QVERIFY(!button(name)->isDown());
    DialogResponder responder;
    // An answer is prepared only where a message is due. A message in any other row would count as
    // unexpected.
    if (!message.isEmpty())
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
    fixture->markUndo();
    button(name)->click();
    for (int i = 0; i < items.size(); ++i) {
        const QPointF pos = items.at(i)->pos();
        QCOMPARE(vertical ? pos.y() : pos.x(), expected.at(i));
        QCOMPARE(vertical ? pos.x() : pos.y(), 20.0 + 30 * i);
    }
    QCOMPARE(fixture->stepTextsSinceMark(), step.isEmpty() ? QStringList() : QStringList{step});
    QCOMPARE(responder.records().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(responder.lastRecord().text, message);
    QCOMPARE(responder.unexpectedCount(), 0);

    // A refresh shows the distribution once it holds (the moved box that now reaches past the last
    // one leaves a plan that is not possible), and never for two boxes.
    panel->refreshControls();
    QCOMPARE(button(name)->isDown(), shownAfter);
}

void TestGeometryPanel::exactAlignmentFuzzyDistribution()
{
    make();
    ImageItem *a = box(QRectF(10, 10, 10, 10));
    // Alignment is compared exactly: a billionth of a millimetre off, and the button stays up.
    // Taking a close value for aligned would show a state in which a click still moves something.
    ImageItem *b = box(QRectF(10 + 1e-9, 40, 10, 10));
    show({a, b});
    QVERIFY(!button("posAlignLeftButton")->isDown());
    show({a, box(QRectF(10, 70, 10, 10))});
    QVERIFY(button("posAlignLeftButton")->isDown());

    // Distribution allows for rounding, since its positions come from a division. Even gaps put
    // the middle box at 45, and this tiny deviation still counts as distributed.
    ImageItem *c = box(QRectF(45.000000000001, 70, 10, 10));
    ImageItem *d = box(QRectF(80, 100, 10, 10));
    show({a, c, d});
    QVERIFY(button("posAlignDistibuteHorizontalButton")->isDown());
    // Down the sheet the boxes start at 10, 70 and 100. Even gaps would need the middle one at 55,
    // so this button must stay up.
    QVERIFY(!button("posAlignDistibuteVerticalButton")->isDown());
    // A hundredth of a millimetre is beyond the tolerance. The refresh is called directly, as the
    // one set off by the move would only come with the event loop.
    setPos(c, QPointF(45.01, 70));
    panel->refreshControls();
    QVERIFY(!button("posAlignDistibuteHorizontalButton")->isDown());
}

void TestGeometryPanel::rotatedBoxAlignsByItsFrame()
{
    make();
    ImageItem *turned = box(QRectF(60, 60, 40, 20));
    setRotation(turned, 45);
    ImageItem *upright = box(QRectF(30, 150, 40, 20));
    show({turned, upright});
    // Taken before the click, as the edge to align to is the leftmost frame at that time, here the
    // upright box at 30.
    const double left = std::min(turned->mappedRect().left(), upright->mappedRect().left());
    button("posAlignLeftButton")->click();
    QVERIFY(near(turned->mappedRect().left(), left, 1e-9));
    QVERIFY(near(upright->mappedRect().left(), left, 1e-9));
    // The turned frame's corner touches the edge, not its unrotated rectangle.
    QVERIFY(turned->pos().x() > left + 1);
}

void TestGeometryPanel::otherGroupKeepsItsButton()
{
    make();
    QList<Item *> items{box(QRectF(10, 10, 20, 10)), box(QRectF(40, 30, 30, 20))};
    show(items);
    fixture->markUndo();
    button("posAlignLeftButton")->click();
    QVERIFY(button("posAlignLeftButton")->isDown());
    button("posAlignTopButton")->click();
    // The two axes are independent: aligning at the top changes no x, so the left alignment still
    // holds and stays shown.
    QVERIFY(button("posAlignLeftButton")->isDown());
    QVERIFY(button("posAlignTopButton")->isDown());
    button("posAlignBottomButton")->click();
    // Within one group the new button replaces the old one. The boxes are 10 and 20 high, so they
    // cannot be aligned at the top and at the bottom at once.
    QVERIFY(!button("posAlignTopButton")->isDown());
    QVERIFY(button("posAlignBottomButton")->isDown());
    QVERIFY(button("posAlignLeftButton")->isDown());
    QCOMPARE(fixture->stepTextsSinceMark(),
             (QStringList{panelText("left aligned"), panelText("aligned towards the top"),
                          panelText("aligned towards the bottom")}));
}

void TestGeometryPanel::clickWithoutItemsDoesNothing()
{
    make();
    // The item lies on the sheet but is not selected, so it shows whether a control falls back on
    // items outside the selection.
    ImageItem *item = box(QRectF(10, 10, 20, 10));
    show({});
    DialogResponder responder;
    fixture->markUndo();
    for (AlignmentToolButton *alignment : panel->alignmentButtons()) {
        alignment->click();
        // Without items no button may stay pressed, as there is nothing it could describe.
        QVERIFY(!alignment->isDown());
    }
    panel->xBox()->setValue(50);
    QCOMPARE(item->pos(), QPointF(10, 10));
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QVERIFY(responder.records().isEmpty());
}

void TestGeometryPanel::messageIsShownWithoutOpenStep()
{
    make();
    // Boxes of 40 that start at 0, 10 and 20 overlap too much to be distributed, which brings up
    // the message.
    QList<Item *> items{box(QRectF(0, 20, 40, 10)), box(QRectF(10, 50, 40, 10)), box(QRectF(20, 80, 40, 10))};
    Item *other = box(QRectF(100, 200, 20, 20));
    show(items);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    fixture->markUndo();
    // Runs in the message box's event loop, before the answer.
    bool ran = false;
    // The timer can only fire once an event loop runs, and the next one is that of the message box
    // opened by the click. The item is the timer's context object. The locals captured by
    // reference are still alive, as click() returns only after the box is closed.
    QTimer::singleShot(0, other, [&] {
        ran = QApplication::activeModalWidget() != nullptr;
        other->setPos(QPointF(120, 200));
    });
    button("posAlignDistibuteHorizontalButton")->click();
    // Confirms that the timer really ran while the message was open. Without this the checks below
    // would prove nothing.
    QVERIFY(ran);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(other->pos(), QPointF(120, 200));
    // The timer's change is a step of its own, not the child of a step named after the button.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{itemText("Item position changed")});
    // A plain command has no children. If the panel had opened its step before the message, the
    // move would have ended up inside it.
    QCOMPARE(lastStep()->childCount(), 0);
    QCOMPARE(items.at(1)->pos(), QPointF(10, 50));
}

void TestGeometryPanel::itemsWithoutSheetAndHugeRotations()
{
    make();
    // An item without sheet and project, owned by the test. The panel is given the group further
    // down before this pointer goes out of scope, so it does not keep editing a deleted item.
    auto loose = std::make_unique<ImageItem>();
    loose->initialize(QPointF(10, 10), QSizeF(50, 20));
    loose->setRotation(1e6);
    showExtra({loose.get()});
    QCOMPARE(panel->editedItems(), QList<Item *>{loose.get()});
    QCOMPARE(panel->xBox()->value(), std::round(loose->pos().x() * 10) / 10);
    // 1000000 degrees less 2777 full turns leaves 280.
    QCOMPARE(panel->rotationControl()->value(), 280.0);
    // No sheet bounds the position.
    panel->xBox()->setValue(1000);
    // On the 210 mm sheet the same entry would stop at 190. Without a sheet there is no area to
    // clamp to.
    QCOMPARE(loose->pos().x(), 1000.0);
    panel->turnRightButton()->click();
    QCOMPARE(loose->rotation(), 10.0);
    QVERIFY(std::isfinite(loose->pos().x()) && std::isfinite(loose->pos().y()));

    // A group whose members have no size scales with finite numbers.
    ImageItem *a = box(QRectF(20, 30, 40, 20));
    ImageItem *b = box(QRectF(80, 60, 40, 20));
    fixture->project()->suspendUndo();
    ItemGroup *group = ItemGroup::groupItems(nullptr, {a, b});
    // The members shrink to nothing after the grouping, so scaling meets sizes of 0 while the
    // group itself still has an extent.
    a->setSize(QSizeF(0, 0));
    b->setSize(QSizeF(0, 0));
    fixture->project()->resumeUndo();
    show({group});
    panel->widthBox()->setValue(200);
    // The proportion of 100 x 50 is kept, so a width of 200 gives a height of 100.
    QCOMPARE(group->size(), QSizeF(200, 100));
    for (Item *member : {static_cast<Item *>(a), static_cast<Item *>(b)}) {
        QCOMPARE(member->size(), QSizeF(0, 0));
        QVERIFY(std::isfinite(member->pos().x()) && std::isfinite(member->pos().y()));
    }
}

void TestGeometryPanel::positionsThatAreNoNumbers()
{
    make();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QList<Item *> items{box(QRectF(10, 10, 10, 10)), box(QRectF(30, 40, 10, 10)),
                        box(QRectF(80, 70, 10, 10))};
    setPos(items.at(1), QPointF(nan, nan));
    // First the item without numbers alone, then together with two sound ones: neither the single
    // value nor the summary over several items may put NaN into a box.
    show({items.at(1)});
    for (DoubleSpinBox *shown : {panel->xBox(), panel->yBox()})
        QVERIFY(std::isfinite(shown->value()));
    show(items);
    for (DoubleSpinBox *shown : {panel->xBox(), panel->yBox(), panel->widthBox(), panel->heightBox()})
        QVERIFY(std::isfinite(shown->value()));

    DialogResponder responder;
    // One answer for the distribution below. The alignment after it must do without a message,
    // which the unexpected count at the end confirms.
    responder.answer(DialogAnswer::button(QMessageBox::Ok));
    fixture->markUndo();
    button("posAlignDistibuteHorizontalButton")->click();
    // A plan cannot be made with a position that is no number, so the message appears and the two
    // sound boxes stay where they are.
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(items.at(0)->pos(), QPointF(10, 10));
    QCOMPARE(items.at(2)->pos(), QPointF(80, 70));
    QCOMPARE(fixture->stepsSinceMark(), 0);

    // Whatever the alignment does, it writes no position without a number.
    button("posAlignLeftButton")->click();
    QCOMPARE(items.at(0)->pos(), QPointF(10, 10));
    // A minimum or a sum taken over a NaN could spread to the sound items. This one must still
    // have a real position after the alignment.
    QVERIFY(std::isfinite(items.at(2)->pos().x()));
    QCOMPARE(responder.unexpectedCount(), 0);
}

void TestGeometryPanel::boundsLeaveOutPositionsWithoutNumbers_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("last") << 2;
}

// The bounds that alignment works from are the same wherever the box without numbers comes in
// the list (a union with it depended on the order).
void TestGeometryPanel::boundsLeaveOutPositionsWithoutNumbers()
{
    QFETCH(int, index);
    make();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QList<Item *> items{box(QRectF(10, 10, 10, 10)), box(QRectF(80, 70, 10, 10))};
    Item *broken = box(QRectF(30, 40, 10, 10));
    setPos(broken, QPointF(nan, nan));
    // Each row puts the box without numbers at another place in the list, while the two sound
    // boxes keep their order.
    items.insert(index, broken);
    const GeometryState state = GeometryState::collect(items);
    // The indices pick the two sound boxes around the broken one: 1 and 2 when it is first, 0 and
    // 2 when it is in the middle, 0 and 1 when it is last. Their union reaches from (10, 10) to
    // (90, 80) in every row.
    QCOMPARE(state.bounds, items.at(index == 0 ? 1 : 0)->mappedRect().united(items.at(index == 2 ? 1 : 2)->mappedRect()));
}

void TestGeometryPanel::itemsOfTwoSheetsKeepToTheirOwn()
{
    // A product with at least two sheets. The second one is made 300 mm wide so that its limits
    // differ from those of the first.
    make(QStringLiteral("Calendar_A4_Portrait"), 0, 300);
    ImageItem *first = box(QRectF(10, 10, 50, 20), 0);
    ImageItem *second = box(QRectF(10, 10, 50, 20), 1);
    showExtra({first, second});
    QCOMPARE(panel->editedItems().size(), 2);
    panel->xBox()->setValue(1000);
    // Each item is clamped to its own sheet: 210 + 30 - 50 = 190 on the first and 300 + 30 - 50 =
    // 280 on the second. On the left both stop at -30, as that limit does not depend on the width.
    QCOMPARE(first->pos().x(), 190.0);
    QCOMPARE(second->pos().x(), 280.0);
    panel->xBox()->setValue(-1000);
    QCOMPARE(first->pos().x(), -30.0);
    QCOMPARE(second->pos().x(), -30.0);
}

void TestGeometryPanel::germanDecimalPointIsANumber()
{
    // Set before make(), so that the panel's boxes are created under the German locale, where the
    // comma is the decimal sign and the point separates thousands.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    make();
    ImageItem *item = box(QRectF(10, 10, 50, 20));
    show({item});
    QLineEdit *edit = panel->xBox()->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->selectAll();
    // Read as a thousands separator, the point would turn this into 155, which the sheet allows as
    // well, so the comparison tells the two readings apart.
    QTest::keyClicks(edit, QStringLiteral("15.5"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(item->pos().x(), 15.5);
}

void TestGeometryPanel::typedValueIsOneStep_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    // The typed values lie within the item area and have no fraction, so neither clamping nor
    // rounding changes them and the result can be compared with the typed number directly.
    QTest::newRow("x") << "x"
                       << "150";
    QTest::newRow("y") << "y"
                       << "125";
    QTest::newRow("width") << "width"
                           << "120";
    QTest::newRow("height") << "height"
                            << "105";
    QTest::newRow("rotation") << "rotation"
                              << "45";
}

// A number typed digit by digit and confirmed with Return is one change: no box on the way to it
// (1, 12, ...) reaches the model, and one undo brings the old geometry back.
void TestGeometryPanel::typedValueIsOneStep()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    make();
    ImageItem *item = box(QRectF(10, 10, 50, 20));
    show({item});
    // The cast gives the innermost choice the common base type of both kinds of spin box, and the
    // outer choices convert to it.
    QAbstractSpinBox *target = control == QLatin1String("x")       ? panel->xBox()
                               : control == QLatin1String("y")     ? panel->yBox()
                               : control == QLatin1String("width") ? panel->widthBox()
                               : control == QLatin1String("height")
                                   ? static_cast<QAbstractSpinBox *>(panel->heightBox())
                                   : panel->rotationControl()->spinBox();
    fixture->markUndo();
    QLineEdit *edit = target->findChild<QLineEdit *>();
    QVERIFY(edit);
    // With everything selected, the first digit replaces the old number instead of being added to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // The digits alone must not record anything. Return commits the value.
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(fixture->stepsSinceMark(), 1);
    const double value = typed.toDouble();
    const double reached = control == QLatin1String("x")        ? item->pos().x()
                           : control == QLatin1String("y")      ? item->pos().y()
                           : control == QLatin1String("width")  ? item->size().width()
                           : control == QLatin1String("height") ? item->size().height()
                                                                : item->rotation();
    QCOMPARE(reached, value);
    fixture->undo();
    // Position and size are compared for every control, so a side effect of an entry on the rest
    // of the geometry has to be undone by the same step.
    QCOMPARE(QRectF(item->pos(), item->size()), QRectF(10, 10, 50, 20));
    QCOMPARE(item->rotation(), 0.0);
}

VELMORA_TEST_MAIN(TestGeometryPanel)
#include "tst_geometrypanel.moc"
