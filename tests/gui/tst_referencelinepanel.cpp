// The reference line panel on a real editor page: the position measured from the crop box, the
// bounds set before the value, typed positions moving the line without an undo step, the line
// followed when it moves elsewhere, the fixation switch and its setting, and lines or sheets
// that are gone or hold unusable numbers.
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ReferenceLineActor.h"
#include "gui/DoubleSpinBox.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/ReferenceLinePropertyWidget.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SwitchCheckBox.h"
#include "model/ReferenceLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

// Checks the panel against a real project, where a position in the box is the line's position
// minus the left or top edge of the crop box. init() builds a fresh fixture and panel for each
// test, and showPanelFor() then hands the panel a selection, after which it shows and follows that
// line. Besides the values, the tests count the line actor's calculations and the undo steps,
// which reveals writes that leave the numbers unchanged. The fixation setting lives in the
// UserDefault singleton and is therefore reset before each test.
class TestReferenceLinePanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void positionFromTheCropBox_data();
    void positionFromTheCropBox();
    void enteredPositionMovesTheLine();
    void enteredPositionIsBounded_data();
    void enteredPositionIsBounded();
    void maximumIsSetBeforeTheValue();
    void displayUnitDoesNotApply();
    void followsTheShownLineOnly();
    void sectionAndTexts();
    void switchFlipsTheSettingOnce();
    void settingChangedElsewhereMovesTheSwitch();
    void selectionWithoutLineWritesNothing();
    void firstLiveLineIsShown();
    void deletedLineIsSkipped();

private:
    // A panel made by class name, handed the editor's state and a selection of the line.
    void showPanelFor(ReferenceLine *line);
    Sheet *sheet() const { return fixture->sheet(0); }
    // Tests compare this before and after an action: an unchanged count means that the panel did
    // not set the line's position, not even to the value it already had.
    int calculations() const { return fixture->scene()->referenceLineActor()->calculationCount(); }

    // Declared before the panel, so that the panel is destroyed first even when cleanup() has not
    // reset the two.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<ReferenceLinePropertyWidget> panel;
};

void TestReferenceLinePanel::init()
{
    // The setting outlasts a single test, so a value left by an earlier one would otherwise decide
    // how the new panel's switch starts.
    UserDefault::instance()->setReferenceLineFixed(false);
    fixture = std::make_unique<PanelFixture>();
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    fixture->showSheet(0);
    // The registry knows panels by class name. The cast gives null for an unknown name or another
    // type, which the check below turns into a failure.
    panel.reset(qobject_cast<ReferenceLinePropertyWidget *>(
        PropertyWidgetRegistry::create(QStringLiteral("ReferenceLinePropertyWidget"))));
    QVERIFY(panel);
    panel->setSelectionState(fixture->selectionState());
}

void TestReferenceLinePanel::cleanup()
{
    // The panel goes first because it still refers to the editor's state and the line, which
    // belong to the fixture.
    panel.reset();
    fixture.reset();
}

void TestReferenceLinePanel::showPanelFor(ReferenceLine *line)
{
    panel->updateFromSelection(fixture->selectionState({line}));
}

void TestReferenceLinePanel::positionFromTheCropBox_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QRectF>("cropBox");
    QTest::addColumn<double>("pos");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("maximum");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The value shown is the distance from the crop box, held between 0 and its extent: 120 - 3 =
    // 117 of at most 291. Horizontal lines use the top edge and the height instead.
    QTest::newRow("vertical, crop left 3") << false << QRectF(3, 3, 291, 414) << 120.0 << 117.0 << 291.0;
    QTest::newRow("horizontal, crop top 3") << true << QRectF(3, 3, 414, 290) << 150.0 << 147.0 << 290.0;
    // 1 - 3 = -2 is shown as 0, while the line itself stays at 1. The same holds for the unusable
    // and oversized positions below: only the display is bounded.
    QTest::newRow("left of the crop box") << false << QRectF(3, 3, 291, 414) << 1.0 << 0.0 << 291.0;
    QTest::newRow("position not a number") << false << QRectF(3, 3, 291, 414) << nan << 0.0 << 291.0;
    QTest::newRow("position 1e9") << true << QRectF(3, 3, 414, 290) << 1e9 << 290.0 << 290.0;
    // Without an extent the range shrinks to 0 to 0, so any position is shown as 0.
    QTest::newRow("null crop box") << false << QRectF() << 120.0 << 0.0 << 0.0;
}

void TestReferenceLinePanel::positionFromTheCropBox()
{
    QFETCH(bool, horizontal);
    QFETCH(QRectF, cropBox);
    QFETCH(double, pos);
    QFETCH(double, shown);
    QFETCH(double, maximum);
    sheet()->setCropBox(cropBox);
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), pos, horizontal);
    // Adding the line may itself have marked the project as changed, so flag and undo mark are set
    // afterwards and cover the refresh alone.
    fixture->project()->setModified(false);
    fixture->markUndo();
    const int before = calculations();
    showPanelFor(line);
    QCOMPARE(panel->positionBox()->maximum(), maximum);
    QCOMPARE(panel->positionBox()->value(), shown);
    QVERIFY(std::isfinite(panel->positionBox()->value()));
    // The refresh writes nothing.
    QVERIFY(std::isnan(pos) ? std::isnan(line->pos()) : line->pos() == pos);
    QVERIFY(!fixture->project()->isModified());
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(calculations(), before);
}

void TestReferenceLinePanel::enteredPositionMovesTheLine()
{
    sheet()->setCropBox(QRectF(3, 3, 291, 414));
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, false);
    showPanelFor(line);
    QCOMPARE(panel->positionBox()->value(), 117.0);
    fixture->project()->setModified(false);
    fixture->markUndo();
    const int before = calculations();
    panel->positionBox()->setValue(50);
    // The crop box's left edge is added back: 50 + 3 = 53. The line is calculated exactly once, so
    // its change signal does not make the panel write a second time.
    QCOMPARE(line->pos(), 53.0);
    QCOMPARE(calculations(), before + 1);
    // Moving a line marks the project as changed but can't be undone, unlike most edits on the
    // page.
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QVERIFY(fixture->project()->isModified());
    QCOMPARE(panel->positionBox()->value(), 50.0);
}

void TestReferenceLinePanel::enteredPositionIsBounded_data()
{
    QTest::addColumn<double>("entered");
    QTest::addColumn<double>("pos");
    // The entry is bounded first and then shifted by the crop box: -5 becomes 0 and gives 3, and
    // 1000 becomes 291 and gives 294.
    QTest::newRow("below 0") << -5.0 << 3.0;
    QTest::newRow("beyond the extent") << 1000.0 << 294.0;
    QTest::newRow("at the extent") << 291.0 << 294.0;
}

void TestReferenceLinePanel::enteredPositionIsBounded()
{
    QFETCH(double, entered);
    QFETCH(double, pos);
    sheet()->setCropBox(QRectF(3, 3, 291, 414));
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, false);
    showPanelFor(line);
    panel->positionBox()->setValue(entered);
    QCOMPARE(line->pos(), pos);
    // Typed text cannot leave the range either.
    QLineEdit *edit = panel->positionBox()->findChild<QLineEdit *>();
    QVERIFY(edit);
    panel->positionBox()->selectAll();
    QTest::keyClicks(edit, QStringLiteral("-7"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Whether the box refuses the minus sign or corrects the number on Return is left open; only
    // the range of the result counts, 0 and up in the box and 3 to 294 for the line.
    QVERIFY(panel->positionBox()->value() >= 0);
    QVERIFY(line->pos() >= 3 && line->pos() <= 294);
}

void TestReferenceLinePanel::maximumIsSetBeforeTheValue()
{
    sheet()->setCropBox(QRectF(0, 0, 200, 200));
    ReferenceLine *small = fixture->addReferenceLine(sheet()->type(), 100, false);
    showPanelFor(small);
    QCOMPARE(panel->positionBox()->maximum(), 200.0);
    sheet()->setCropBox(QRectF(0, 0, 500, 400));
    ReferenceLine *wide = fixture->addReferenceLine(sheet()->type(), 450, false);
    // The box still has the maximum of 200 here. If the value came before the new maximum, 450
    // would be cut to 200, and the wrong number could be written back to the line.
    showPanelFor(wide);
    QCOMPARE(panel->positionBox()->maximum(), 500.0);
    QCOMPARE(panel->positionBox()->value(), 450.0);
    QCOMPARE(wide->pos(), 450.0);
    QCOMPARE(small->pos(), 100.0);
}

void TestReferenceLinePanel::displayUnitDoesNotApply()
{
    QSettings().setValue(QStringLiteral("displayUnit"), 3);
    QCOMPARE(UserDefault::displayUnit(), 3);
    sheet()->setCropBox(QRectF(3, 3, 291, 414));
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, false);
    showPanelFor(line);
    QCOMPARE(panel->positionBox()->suffix(), QStringLiteral("mm"));
    QCOMPARE(panel->positionBox()->value(), 117.0);
    const QString text = panel->positionBox()->text();
    // The decimal separator and the number of decimals are left open; only the leading 117, a
    // closing zero and the unit are fixed.
    QVERIFY2(text.startsWith(QStringLiteral("117")) && text.endsWith(QStringLiteral("0mm")),
             qPrintable(text));
    // Stored settings outlast the test, so the key is removed again for the tests that follow.
    QSettings().remove(QStringLiteral("displayUnit"));
}

void TestReferenceLinePanel::followsTheShownLineOnly()
{
    sheet()->setCropBox(QRectF(3, 3, 291, 414));
    ReferenceLine *first = fixture->addReferenceLine(sheet()->type(), 120, false);
    ReferenceLine *second = fixture->addReferenceLine(sheet()->type(), 60, false);
    showPanelFor(first);
    // Moved by the scene: the box follows at once.
    first->setPos(80);
    QCOMPARE(panel->positionBox()->value(), 77.0);
    showPanelFor(second);
    QCOMPARE(panel->positionBox()->value(), 57.0);
    // The line shown before is no longer followed.
    first->setPos(200);
    // Had the panel stayed connected to the first line, the box would now read 197.
    QCOMPARE(panel->positionBox()->value(), 57.0);
    second->setPos(33);
    QCOMPARE(panel->positionBox()->value(), 30.0);
    QCOMPARE(first->pos(), 200.0);
}

void TestReferenceLinePanel::sectionAndTexts()
{
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, true);
    SideBarContainerWidget *section = panel->section();
    QCOMPARE(section->title(), QStringLiteral("Reference Line"));
    QVERIFY(section->isCollapsed());
    showPanelFor(line);
    QCoreApplication::processEvents();
    QVERIFY(!section->isCollapsed());
    // Closed by the user, opened again by the next update.
    section->collapse(true);
    // The section closes with an animation. The next update is sent only after it has ended, so
    // that it meets a section that is really closed.
    QTRY_VERIFY(!section->isAnimating());
    showPanelFor(line);
    QTRY_VERIFY(!section->isCollapsed());

    QStringList labels;
    for (const QLabel *label : panel->findChildren<QLabel *>())
        labels.append(label->text());
    QVERIFY2(labels.contains(QStringLiteral("Line Position: ")), qPrintable(labels.join('|')));
    QCOMPARE(panel->fixationSwitch()->text(), QStringLiteral("Fixation for Reference Line"));
    QCOMPARE(panel->fixationSwitch()->toolTip(),
             QStringLiteral("When activated the Reference line will be frozen an can not be moved"));
    QCOMPARE(panel->positionBox()->singleStep(), 0.1);
    QCOMPARE(panel->positionBox()->minimum(), 0.0);
}

void TestReferenceLinePanel::switchFlipsTheSettingOnce()
{
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, false);
    showPanelFor(line);
    QVERIFY(!panel->fixationSwitch()->isChecked());
    QSignalSpy changed(UserDefault::instance(), &UserDefault::referenceLineFixedChanged);
    panel->fixationSwitch()->click();
    // Switch and setting follow each other, so a missing guard would show here as a second change.
    QCOMPARE(changed.count(), 1);
    QSettings().sync();
    QCOMPARE(QSettings().value(QStringLiteral("referenceLineFixed")).toBool(), true);
    QVERIFY(UserDefault::instance()->referenceLineFixed());
    // The setting's signal arrived under the guard: the switch stays as the user set it.
    QVERIFY(panel->fixationSwitch()->isChecked());
    panel->fixationSwitch()->click();
    QCOMPARE(changed.count(), 2);
    QVERIFY(!UserDefault::instance()->referenceLineFixed());
    QVERIFY(!panel->fixationSwitch()->isChecked());
}

void TestReferenceLinePanel::settingChangedElsewhereMovesTheSwitch()
{
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, false);
    showPanelFor(line);
    QSignalSpy changed(UserDefault::instance(), &UserDefault::referenceLineFixedChanged);
    UserDefault::instance()->setReferenceLineFixed(true);
    QVERIFY(panel->fixationSwitch()->isChecked());
    UserDefault::instance()->setReferenceLineFixed(false);
    QVERIFY(!panel->fixationSwitch()->isChecked());
    // Only the two calls above wrote the setting.
    QCOMPARE(changed.count(), 2);
    QVERIFY(!UserDefault::instance()->referenceLineFixed());
}

void TestReferenceLinePanel::selectionWithoutLineWritesNothing()
{
    sheet()->setCropBox(QRectF(3, 3, 291, 414));
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, false);
    showPanelFor(line);
    const int before = calculations();
    panel->updateFromSelection(fixture->selectionState());
    // The box keeps its last number when the selection has no line, but it is no longer tied to
    // one: the 10 entered next must not reach the line shown before.
    QCOMPARE(panel->positionBox()->value(), 117.0);
    panel->positionBox()->setValue(10);
    QCOMPARE(line->pos(), 120.0);
    QCOMPARE(calculations(), before);
}

void TestReferenceLinePanel::firstLiveLineIsShown()
{
    sheet()->setCropBox(QRectF(3, 3, 291, 414));
    // This line is never added to the project, so the test owns it and deletes it itself.
    auto *gone = new ReferenceLine;
    gone->setLine(100, false);
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, false);
    ReferenceLine *later = fixture->addReferenceLine(sheet()->type(), 200, false);
    // The selection is made while the first line still exists, and the line is deleted afterwards.
    // The state must drop it by itself, so that the next one in order is shown and not the later
    // one at 200.
    EditorSelectionState state = fixture->selectionState({gone, line, later});
    delete gone;
    QCOMPARE(state.selection.referenceLines(QStringLiteral("ReferenceLine")),
             (QList<ReferenceLine *>{line, later}));
    QVERIFY(state.selection.referenceLines(QStringLiteral("Other")).isEmpty());
    panel->updateFromSelection(state);
    QCOMPARE(panel->referenceLine(), line);
    QCOMPARE(panel->positionBox()->value(), 117.0);
}

void TestReferenceLinePanel::deletedLineIsSkipped()
{
    sheet()->setCropBox(QRectF(3, 3, 291, 414));
    ReferenceLine *line = fixture->addReferenceLine(sheet()->type(), 120, false);
    showPanelFor(line);
    // The project has to give the line up before it is deleted; otherwise it would keep a pointer
    // to a dead object.
    fixture->project()->removeReferenceLine(line);
    delete line;
    QCOMPARE(panel->referenceLine(), static_cast<ReferenceLine *>(nullptr));
    const int before = calculations();
    panel->positionBox()->setValue(20);
    QCOMPARE(calculations(), before);
    // A refresh without a line leaves the controls as they are, so the 20 stays instead of falling
    // back to 0.
    panel->refreshControls();
    QCOMPARE(panel->positionBox()->value(), 20.0);
}

VELMORA_TEST_MAIN(TestReferenceLinePanel)
#include "tst_referencelinepanel.moc"
