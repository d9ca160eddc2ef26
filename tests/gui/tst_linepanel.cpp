// The line panel on a real editor page with line boxes: what its controls show for one box, for
// boxes that differ and for a selection without lines; what each control writes (one undo step per
// box with the model's text, only on line boxes); the opacity drag as one step, also when the
// selection changes under it; the keys that refresh it; and values from a file that no control
// can show.
#include "PanelFixture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "gui/CheckBox.h"
#include "gui/ColorPicker.h"
#include "gui/ColorPickerMenu.h"
#include "gui/ComboBox.h"
#include "gui/ComboGrid.h"
#include "gui/DoubleSpinBox.h"
#include "gui/LineItemPropertyWidget.h"
#include "gui/PenStyleComboBox.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SpinBox.h"
#include "gui/SwitchCheckBox.h"
#include "model/ImageItem.h"
#include "model/LineItem.h"
#include "model/PropertyKeys.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QLabel>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace velmora::test;
using velmora::test::SignalRecorder;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A key with the text of a line key but another identity.
const char kForeignPenStyleText[] = "penStyle";

using LineEdit = std::function<void(LineItem *)>;
using PanelAction = std::function<void(LineItemPropertyWidget *)>;
using LineCheck = std::function<bool(const LineItem *)>;

// The first line type of the built-in resources, and another one of a different group.
QString firstLineType()
{
    const QList<ResourceFactory::Group> groups =
        ResourceFactory::instance()->groups(ResourceFactory::LineType);
    return groups.isEmpty() || groups.first().definitions.isEmpty()
               ? QString()
               : groups.first().definitions.first()->fileName;
}
QString lastLineType()
{
    const QList<ResourceFactory::Group> groups =
        ResourceFactory::instance()->groups(ResourceFactory::LineType);
    return groups.isEmpty() || groups.last().definitions.isEmpty()
               ? QString()
               : groups.last().definitions.last()->fileName;
}

} // namespace

Q_DECLARE_METATYPE(LineEdit)
Q_DECLARE_METATYPE(PanelAction)
Q_DECLARE_METATYPE(LineCheck)

class TestLinePanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void madeByClassName();
    void labelsAndSection();
    void oneLineIsShown();
    void differingLinesShowTheFallbacks_data();
    void differingLinesShowTheFallbacks();
    void heightMaximumIsTheLowestBox();
    void maximumIsSetBeforeTheValue();
    void controlsWriteEveryLine_data();
    void controlsWriteEveryLine();
    void changeSetIsAppliedInOrder();
    void roundCaps();
    void chooserShowingMixedWritesNothing();
    void onlyLineBoxesChange();
    void noLineBoxShowsTheDefaults();
    void opacityDragIsOneStep();
    void dragClosesWhereItOpened();
    void dragWithoutEditedItemsOpensNothing();
    void refreshingKeys_data();
    void refreshingKeys();
    void boxWithoutHeight();
    void valuesNoControlCanShow_data();
    void valuesNoControlCanShow();
    void manyBoxesOneStepEachWithoutRefreshInBetween();

private:
    // A line of the thickness in a box of that height on the first sheet, outside the undo history.
    LineItem *addLine(double thickness = 1.0, double boxHeight = 10.0);
    void quietly(const std::function<void()> &change);
    void show(const QList<Item *> &items);

    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<LineItemPropertyWidget> panel;
    int mLineCount = 0;
};

void TestLinePanel::init()
{
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    panel.reset(new LineItemPropertyWidget);
    panel->setSelectionState(fixture->selectionState());
    mLineCount = 0;
}

void TestLinePanel::cleanup()
{
    panel.reset();
    fixture.reset();
}

LineItem *TestLinePanel::addLine(double thickness, double boxHeight)
{
    const double x = 5 + 2 * (mLineCount % 100);
    const double y = 5 + 20 * (mLineCount / 100);
    ++mLineCount;
    LineItem *line = fixture->addBox<LineItem>(QRectF(x, y, 100, boxHeight));
    quietly([&] { line->setLineHeight(thickness); });
    return line;
}

void TestLinePanel::quietly(const std::function<void()> &change)
{
    fixture->project()->suspendUndo();
    change();
    fixture->project()->resumeUndo();
}

void TestLinePanel::show(const QList<Item *> &items)
{
    QList<QObject *> objects;
    for (Item *item : items)
        objects.append(item);
    panel->updateFromSelection(fixture->selectionState(objects));
}

void TestLinePanel::madeByClassName()
{
    std::unique_ptr<PropertyWidget> made(
        PropertyWidgetRegistry::create(QStringLiteral("LineItemPropertyWidget")));
    QVERIFY(qobject_cast<LineItemPropertyWidget *>(made.get()));
    QVERIFY(!made->parent());
}

// The section's title and the rows' captions keep their colons; the round caps box drops its own.
void TestLinePanel::labelsAndSection()
{
    QCOMPARE(panel->section()->title(), QStringLiteral("Line Style"));
    QCOMPARE(panel->container(), panel->section());
    QStringList captions;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        captions.append(label->text());
    for (const char *caption : {"Line Style: ", "Line Color: ", "Line Height: ", "Vertical Count: "})
        QVERIFY2(captions.contains(QLatin1String(caption)), caption);
    QCOMPARE(panel->roundCapsBox()->text(), QStringLiteral("Round Caps"));
    QCOMPARE(panel->startGrid()->switchBox()->text(), QStringLiteral("Line Type Start: "));
    QCOMPARE(panel->endGrid()->switchBox()->text(), QStringLiteral("Line Type End: "));
    // Switch mode: the switches stand in for label and combo box.
    QVERIFY(panel->startGrid()->comboBox()->isHidden());
    QVERIFY(!panel->startGrid()->switchBox()->isHidden());
    QCOMPARE(panel->penStyleBox()->objectName(), QStringLiteral("penStyleCombo"));
    QCOMPARE(panel->opacityControl()->maximum(), 100.0);
    QCOMPARE(panel->heightBox()->minimum(), 0.1);
    QCOMPARE(panel->countBox()->minimum(), 1);
}

void TestLinePanel::oneLineIsShown()
{
    LineItem *line = addLine(2.5, 10);
    const QString start = firstLineType();
    QVERIFY(!start.isEmpty());
    quietly([&] {
        line->setLineColor(QColor(Qt::red));
        line->setLineOpacity(40);
        line->setPenStyle(Qt::DotLine);
        line->setVerticalCount(3);
        line->setLineTypeStart(start);
        line->setCapStyle(Qt::RoundCap);
    });
    fixture->markUndo();
    show({line});
    QCOMPARE(panel->heightBox()->maximum(), 10.0);
    QCOMPARE(panel->heightBox()->value(), 2.5);
    QCOMPARE(panel->colorPicker()->color(), QColor(Qt::red));
    QCOMPARE(panel->opacityControl()->value(), 40.0);
    QCOMPARE(panel->penStyleBox()->penStyle(), int(Qt::DotLine));
    QCOMPARE(panel->countBox()->value(), 3);
    QCOMPARE(panel->startGrid()->currentId(), start);
    QVERIFY(panel->startGrid()->switchBox()->isChecked());
    QCOMPARE(panel->endGrid()->currentId(), QString());
    QVERIFY(!panel->endGrid()->switchBox()->isChecked());
    QVERIFY(panel->roundCapsBox()->isChecked());
    QVERIFY(!panel->section()->isCollapsible());
    // Showing writes nothing.
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestLinePanel::differingLinesShowTheFallbacks_data()
{
    QTest::addColumn<LineEdit>("second");
    QTest::addColumn<QString>("control");

    QTest::newRow("height") << LineEdit([](LineItem *l) { l->setLineHeight(0.8); }) << "height";
    QTest::newRow("colour") << LineEdit([](LineItem *l) { l->setLineColor(Qt::blue); }) << "colour";
    QTest::newRow("opacity") << LineEdit([](LineItem *l) { l->setLineOpacity(70); }) << "opacity";
    QTest::newRow("pen style") << LineEdit([](LineItem *l) { l->setPenStyle(Qt::DashLine); }) << "pen";
    QTest::newRow("count") << LineEdit([](LineItem *l) { l->setVerticalCount(4); }) << "count";
    QTest::newRow("start") << LineEdit([](LineItem *l) { l->setLineTypeStart(lastLineType()); }) << "start";
    QTest::newRow("end") << LineEdit([](LineItem *l) { l->setLineTypeEnd(lastLineType()); }) << "end";
    QTest::newRow("caps") << LineEdit([](LineItem *l) { l->setCapStyle(Qt::SquareCap); }) << "caps";
}

// The first line: 0.5 thick, red, 30 %, dots, 2 rows, the first line type at both ends, round caps.
// The second differs in one value: its control shows the fallback, the others the common value.
void TestLinePanel::differingLinesShowTheFallbacks()
{
    QFETCH(LineEdit, second);
    QFETCH(QString, control);
    const QString type = firstLineType();
    LineItem *a = addLine(0.5);
    LineItem *b = addLine(0.5);
    for (LineItem *line : {a, b}) {
        quietly([&] {
            line->setLineColor(Qt::red);
            line->setLineOpacity(30);
            line->setPenStyle(Qt::DotLine);
            line->setVerticalCount(2);
            line->setLineTypeStart(type);
            line->setLineTypeEnd(type);
            line->setCapStyle(Qt::RoundCap);
        });
    }
    quietly([&] { second(b); });
    fixture->markUndo();
    show({a, b});

    QCOMPARE(panel->heightBox()->value(), control == "height" ? 1.0 : 0.5);
    QCOMPARE(panel->colorPicker()->color(), control == "colour" ? QColor(Qt::black) : QColor(Qt::red));
    QCOMPARE(panel->opacityControl()->value(), control == "opacity" ? 1.0 : 30.0);
    QCOMPARE(panel->penStyleBox()->penStyle(), control == "pen" ? int(Qt::SolidLine) : int(Qt::DotLine));
    QCOMPARE(panel->countBox()->value(), control == "count" ? 1 : 2);
    QCOMPARE(panel->startGrid()->currentId(), control == "start" ? QStringLiteral("--") : type);
    QCOMPARE(panel->endGrid()->currentId(), control == "end" ? QStringLiteral("--") : type);
    QCOMPARE(panel->roundCapsBox()->isChecked(), control != "caps");
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestLinePanel::heightMaximumIsTheLowestBox()
{
    LineItem *low = addLine(1, 3);
    LineItem *high = addLine(1, 10);
    show({high, low});
    QCOMPARE(panel->heightBox()->maximum(), 3.0);
}

// A low box shown first must not cut off a thicker line in a higher box shown next.
void TestLinePanel::maximumIsSetBeforeTheValue()
{
    LineItem *low = addLine(0.3, 0.5);
    LineItem *thick = addLine(2, 10);
    show({low});
    QCOMPARE(panel->heightBox()->maximum(), 0.5);
    show({thick});
    QCOMPARE(panel->heightBox()->value(), 2.0);
}

void TestLinePanel::controlsWriteEveryLine_data()
{
    using Act = PanelAction;
    using Check = LineCheck;
    QTest::addColumn<Act>("act");
    QTest::addColumn<Check>("check");
    QTest::addColumn<QString>("text");

    QTest::newRow("height") << Act([](LineItemPropertyWidget *p) { p->heightBox()->setValue(0.6); })
                            << Check([](const LineItem *l) { return l->lineHeight() == 0.6; })
                            << "Line Height changed";
    QTest::newRow("colour") << Act([](LineItemPropertyWidget *p) {
        emit p->colorPicker()->pickerMenu()->finished(QColor(Qt::green));
    }) << Check([](const LineItem *l) { return l->lineColor() == QColor(Qt::green); })
                            << "Line Color changed";
    QTest::newRow("opacity typed") << Act([](LineItemPropertyWidget *p) {
        p->opacityControl()->setValueAndNotify(55);
    }) << Check([](const LineItem *l) { return l->lineOpacity() == 55.0; })
                                   << "Line Opacity changed";
    QTest::newRow("count") << Act([](LineItemPropertyWidget *p) { p->countBox()->setValue(5); })
                           << Check([](const LineItem *l) { return l->verticalCount() == 5; })
                           << "Vertical Count changed";
    QTest::newRow("pen style") << Act([](LineItemPropertyWidget *p) { p->penStyleBox()->setCurrentIndex(5); })
                               << Check([](const LineItem *l) { return l->penStyle() == Qt::CustomDashLine; })
                               << "Pen Style changed";
    QTest::newRow("start on") << Act([](LineItemPropertyWidget *p) {
        p->startGrid()->switchBox()->click();
    }) << Check([](const LineItem *l) { return l->lineTypeStart() == firstLineType(); })
                              << "Line Type Start changed";
    QTest::newRow("end on") << Act([](LineItemPropertyWidget *p) { p->endGrid()->switchBox()->click(); })
                            << Check([](const LineItem *l) { return l->lineTypeEnd() == firstLineType(); })
                            << "Line Type End changed";
}

// Two red lines 0.5 thick, 100 %, solid, one row, plain ends, square caps: each control sets its
// value on both, one step per line with the model's text.
void TestLinePanel::controlsWriteEveryLine()
{
    QFETCH(PanelAction, act);
    QFETCH(LineCheck, check);
    QFETCH(QString, text);
    LineItem *a = addLine(0.5);
    LineItem *b = addLine(0.8);
    quietly([&] {
        b->setLineHeight(0.5);
        a->setLineColor(Qt::red);
        b->setLineColor(Qt::red);
    });
    show({a, b});
    fixture->markUndo();
    act(panel.get());
    QVERIFY(check(a));
    QVERIFY(check(b));
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList({text, text}));
}

// A change set with every flag: the setters run in a fixed order, one step each.
void TestLinePanel::changeSetIsAppliedInOrder()
{
    LineItem *line = addLine();
    show({line});
    fixture->markUndo();
    LineFormatState change;
    change.lineHeightFlag = change.lineColorFlag = change.lineOpacityFlag = change.verticalCountFlag = true;
    change.penStyleFlag = change.lineTypeStartFlag = change.lineTypeEndFlag = change.capStyleFlag = true;
    change.lineHeight = 0.4;
    change.lineColor = Qt::green;
    change.lineOpacity = 20;
    change.verticalCount = 2;
    change.penStyle = int(Qt::DashLine);
    change.lineTypeStart = change.lineTypeEnd = firstLineType();
    change.capStyle = int(Qt::RoundCap);
    panel->applyState(change);
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList({"Line Height changed", "Line Color changed", "Line Opacity changed",
                          "Vertical Count changed", "Pen Style changed", "Line Type Start changed",
                          "Line Type End changed", "Cap Style changed"}));
    QCOMPARE(line->penStyle(), Qt::DashLine);
    QCOMPARE(line->capStyle(), Qt::RoundCap);
    // Nothing while the panel is updating.
    fixture->markUndo();
    change.lineHeight = 0.9;
    {
        PropertyWidget::UpdatingGuard guard(panel.get());
        panel->applyState(change);
    }
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(line->lineHeight(), 0.4);
}

// Checked: round caps on all; unchecked: square caps, never flat ones; flat caps show unchecked.
void TestLinePanel::roundCaps()
{
    LineItem *a = addLine();
    LineItem *b = addLine();
    quietly([&] {
        a->setCapStyle(Qt::FlatCap);
        b->setCapStyle(Qt::FlatCap);
    });
    show({a, b});
    QVERIFY(!panel->roundCapsBox()->isChecked());
    fixture->markUndo();
    panel->roundCapsBox()->click();
    QCOMPARE(a->capStyle(), Qt::RoundCap);
    QCOMPARE(b->capStyle(), Qt::RoundCap);
    panel->roundCapsBox()->click();
    QCOMPARE(int(a->capStyle()), 16);
    QCOMPARE(int(b->capStyle()), 16);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList(4, QStringLiteral("Cap Style changed")));
}

// Differing start pictures show "--"; a chooser that shows it reports nothing to write, and the
// panel never stores "--" as a line type.
void TestLinePanel::chooserShowingMixedWritesNothing()
{
    LineItem *a = addLine();
    LineItem *b = addLine();
    quietly([&] { b->setLineTypeStart(firstLineType()); });
    show({a, b});
    QCOMPARE(panel->startGrid()->currentId(), QStringLiteral("--"));
    fixture->markUndo();
    emit panel->startGrid()->idChanged();
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(a->lineTypeStart(), QString());
    QCOMPARE(b->lineTypeStart(), firstLineType());
}

void TestLinePanel::onlyLineBoxesChange()
{
    LineItem *line = addLine(0.5);
    auto *image = fixture->addBox<ImageItem>(QRectF(10, 40, 50, 50));
    show({image, line});
    fixture->markUndo();
    panel->heightBox()->setValue(0.7);
    QCOMPARE(line->lineHeight(), 0.7);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList({QStringLiteral("Line Height changed")}));
}

void TestLinePanel::noLineBoxShowsTheDefaults()
{
    // Controls that showed a line first.
    LineItem *line = addLine(2, 10);
    quietly([&] {
        line->setLineColor(Qt::red);
        line->setPenStyle(Qt::DotLine);
        line->setVerticalCount(3);
        line->setLineTypeStart(firstLineType());
        line->setLineOpacity(30);
    });
    show({line});
    auto *image = fixture->addBox<ImageItem>(QRectF(10, 40, 50, 50));
    fixture->markUndo();
    show({image});
    QCOMPARE(panel->heightBox()->maximum(), 1.0);
    QCOMPARE(panel->heightBox()->value(), 1.0);
    QCOMPARE(panel->opacityControl()->value(), 1.0);
    QCOMPARE(panel->colorPicker()->color(), QColor(Qt::transparent));
    QCOMPARE(panel->penStyleBox()->penStyle(), 1);
    QCOMPARE(panel->countBox()->value(), 1);
    QCOMPARE(panel->startGrid()->currentId(), QString());
    QCOMPARE(panel->endGrid()->currentId(), QString());
    // And a control's change has nothing to write to.
    panel->heightBox()->setValue(0.5);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestLinePanel::opacityDragIsOneStep()
{
    LineItem *a = addLine();
    LineItem *b = addLine();
    show({a, b});
    QCOMPARE(panel->opacityControl()->value(), 100.0);
    fixture->markUndo();
    Slider *slider = panel->opacityControl()->slider();
    slider->setSliderDown(true);
    for (int position : {90, 70, 55, 40})
        slider->setSliderPosition(position);
    slider->setSliderDown(false);
    QCOMPARE(a->lineOpacity(), 40.0);
    QCOMPARE(b->lineOpacity(), 40.0);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList({QStringLiteral("Line Opacity changed")}));
    QVERIFY(!panel->isDragStepOpen());
    // The step undoes the whole drag.
    fixture->undo();
    QCOMPARE(a->lineOpacity(), 100.0);
    QCOMPARE(b->lineOpacity(), 100.0);
}

// The side bar rebuilds during a drag and empties the edited list: the step is closed on the
// project it was opened on, and the later release closes nothing else.
void TestLinePanel::dragClosesWhereItOpened()
{
    LineItem *a = addLine();
    show({a});
    fixture->markUndo();
    Slider *slider = panel->opacityControl()->slider();
    slider->setSliderDown(true);
    slider->setSliderPosition(60);
    QVERIFY(panel->isDragStepOpen());
    show({});
    QVERIFY(!panel->isDragStepOpen());
    QVERIFY(fixture->undoStack()->canUndo());
    slider->setSliderDown(false);
    // An unrelated step afterwards stands on its own.
    a->setVerticalCount(2);
    QCOMPARE(fixture->stepTextsSinceMark(),
             QStringList({QStringLiteral("Line Opacity changed"), QStringLiteral("Vertical Count changed")}));
    QCOMPARE(a->lineOpacity(), 60.0);
}

void TestLinePanel::dragWithoutEditedItemsOpensNothing()
{
    show({});
    fixture->markUndo();
    Slider *slider = panel->opacityControl()->slider();
    slider->setSliderDown(true);
    QVERIFY(!panel->isDragStepOpen());
    slider->setSliderPosition(30);
    slider->setSliderDown(false);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestLinePanel::refreshingKeys_data()
{
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<bool>("refreshes");
    QTest::newRow("lineHeight") << PropertyKeyType(PropertyKey::lineHeight) << true;
    QTest::newRow("lineColor") << PropertyKeyType(PropertyKey::lineColor) << true;
    QTest::newRow("lineOpacity") << PropertyKeyType(PropertyKey::lineOpacity) << true;
    QTest::newRow("verticalCount") << PropertyKeyType(PropertyKey::verticalCount) << true;
    QTest::newRow("horizontalCount") << PropertyKeyType(PropertyKey::horizontalCount) << true;
    QTest::newRow("capStyle") << PropertyKeyType(PropertyKey::capStyle) << true;
    QTest::newRow("lineTypeEnd") << PropertyKeyType(PropertyKey::lineTypeEnd) << true;
    QTest::newRow("lineTypeStart") << PropertyKeyType(PropertyKey::lineTypeStart) << true;
    QTest::newRow("horizontalMargin") << PropertyKeyType(PropertyKey::horizontalMargin) << true;
    QTest::newRow("verticalMargin") << PropertyKeyType(PropertyKey::verticalMargin) << true;
    QTest::newRow("penStyle") << PropertyKeyType(PropertyKey::penStyle) << true;
    QTest::newRow("size") << PropertyKeyType(PropertyKey::size) << false;
    QTest::newRow("opacity") << PropertyKeyType(PropertyKey::opacity) << false;
    QTest::newRow("same text, other key") << PropertyKeyType(kForeignPenStyleText) << false;
}

// The shown line gets a lower box unheard; a key reported for another, unselected line then
// refreshes the panel (the height box takes the new maximum) or leaves it.
void TestLinePanel::refreshingKeys()
{
    QFETCH(PropertyKeyType, key);
    QFETCH(bool, refreshes);
    LineItem *shown = addLine(1, 10);
    LineItem *other = addLine(1, 10);
    show({shown});
    QCOMPARE(panel->heightBox()->maximum(), 10.0);
    quietly([&] { shown->setSize(QSizeF(100, 4)); });
    PropertyObserver::emitPropertyDidChange(other, other, key, QVariant(), QVariant());
    QCOMPARE(panel->heightBox()->maximum(), refreshes ? 4.0 : 10.0);
}

// A box of no height: the height box keeps its minimum and the refresh writes nothing; what is
// entered then is what the box shows.
void TestLinePanel::boxWithoutHeight()
{
    LineItem *line = addLine(1, 10);
    quietly([&] { line->setSize(QSizeF(100, 0)); });
    fixture->markUndo();
    show({line});
    QCOMPARE(panel->heightBox()->minimum(), 0.1);
    QCOMPARE(panel->heightBox()->maximum(), 0.1);
    QCOMPARE(panel->heightBox()->value(), 0.1);
    QCOMPARE(line->lineHeight(), 1.0);
    QCOMPARE(fixture->stepsSinceMark(), 0);
    // Typing a thinner line: the box keeps to its range, and a value stored is the one shown.
    panel->heightBox()->selectAll();
    QTest::keyClicks(panel->heightBox(), QStringLiteral("0.05"));
    QTest::keyClick(panel->heightBox(), Qt::Key_Return);
    QCOMPARE(panel->heightBox()->value(), 0.1);
    QVERIFY(line->lineHeight() == 1.0 || line->lineHeight() == panel->heightBox()->value());
}

void TestLinePanel::valuesNoControlCanShow_data()
{
    QTest::addColumn<LineEdit>("edit");
    QTest::newRow("pen style 99") << LineEdit([](LineItem *l) { l->setPenStyle(Qt::PenStyle(99)); });
    QTest::newRow("no pen") << LineEdit([](LineItem *l) { l->setPenStyle(Qt::NoPen); });
    QTest::newRow("unknown line type") << LineEdit([](LineItem *l) { l->setLineTypeStart("nowhere.svg"); });
    QTest::newRow("count 0") << LineEdit([](LineItem *l) { l->setVerticalCount(0); });
    QTest::newRow("count -5") << LineEdit([](LineItem *l) { l->setVerticalCount(-5); });
    QTest::newRow("opacity NaN") << LineEdit([](LineItem *l) { l->setLineOpacity(kNaN); });
    QTest::newRow("height NaN") << LineEdit([](LineItem *l) { l->setLineHeight(kNaN); });
    QTest::newRow("box height NaN") << LineEdit([](LineItem *l) { l->setSize(QSizeF(100, kNaN)); });
}

// The panel shows finite values and writes nothing until the user changes a control.
void TestLinePanel::valuesNoControlCanShow()
{
    QFETCH(LineEdit, edit);
    LineItem *line = addLine(1, 10);
    quietly([&] { edit(line); });
    fixture->markUndo();
    show({line});
    QVERIFY(std::isfinite(panel->heightBox()->value()));
    QVERIFY(std::isfinite(panel->heightBox()->maximum()));
    QVERIFY(panel->heightBox()->maximum() >= panel->heightBox()->minimum());
    QVERIFY(std::isfinite(panel->opacityControl()->value()));
    QVERIFY(panel->countBox()->value() >= 1);
    const int style = panel->penStyleBox()->penStyle();
    QVERIFY(style >= 0 && style <= 6);
    if (line->penStyle() == Qt::PenStyle(99))
        QCOMPARE(panel->penStyleBox()->currentIndex(), -1);
    if (line->lineTypeStart() == QLatin1String("nowhere.svg")) {
        // The chooser shows its default entry and no grid.
        QCOMPARE(panel->startGrid()->comboBox()->currentIndex(), 0);
        QVERIFY(panel->startGrid()->view()->isHidden());
    }
    QCOMPARE(fixture->stepsSinceMark(), 0);
    // A control the user changes writes its own value only.
    panel->countBox()->setValue(panel->countBox()->value() + 1);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList({QStringLiteral("Vertical Count changed")}));
}

// Hundreds of boxes: one step per box, and no refresh between the setters (which would find the
// boxes differing halfway and show the fallback).
void TestLinePanel::manyBoxesOneStepEachWithoutRefreshInBetween()
{
    QList<Item *> lines;
    for (int i = 0; i < 300; ++i)
        lines.append(addLine(0.5));
    show(lines);
    fixture->markUndo();
    SignalRecorder shown;
    shown.record("height", panel->heightBox(), qOverload<double>(&QDoubleSpinBox::valueChanged));
    panel->heightBox()->setValue(0.6);
    QCOMPARE(fixture->stepsSinceMark(), 300);
    // The box changed once, by the user: a refresh halfway would have shown the fallback and back.
    QCOMPARE(shown.count("height"), 1);
    QCOMPARE(panel->heightBox()->value(), 0.6);
    for (Item *item : lines)
        QCOMPARE(static_cast<LineItem *>(item)->lineHeight(), 0.6);
    // The next model change refreshes again.
    static_cast<LineItem *>(lines.first())->setLineHeight(0.9);
    QCOMPARE(panel->heightBox()->value(), 1.0);
}

VELMORA_TEST_MAIN(TestLinePanel)
#include "tst_linepanel.moc"
