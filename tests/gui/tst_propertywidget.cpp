// The panel base on a real editor page: the project connection, the section hand-over and its
// queued requests, the updating guard, and the drag steps that must close even when the slider's
// release never comes.
#include "PanelFixture.h"
#include "TestMain.h"

#include "gui/DrawingProjectWidget.h"
#include "gui/PropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "model/ImageItem.h"
#include "model/PropertyKeys.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace velmora::test;

namespace {

// Records the section requests that reach it.
class RecordingSection : public SideBarContainerWidget
{
    Q_OBJECT

public:
    using SideBarContainerWidget::SideBarContainerWidget;
    // The arguments in the order of the calls, so a test can check both the number of requests and
    // what they asked for.
    QList<bool> collapseCalls;
    int animationCalls = 0;

public slots:
    void collapse(bool collapse)
    {
        // Recorded first and then passed on, so the section really changes and isCollapsed() can
        // be checked as well.
        collapseCalls.append(collapse);
        SideBarContainerWidget::collapse(collapse);
    }
    void triggerAnimation()
    {
        ++animationCalls;
        SideBarContainerWidget::triggerAnimation();
    }
};

// A panel with one slider that edits the rotation of the first selected item, a drag of it
// being one step (a macro on the project, or a grouped change on the item).
class TestPanel : public PropertyWidget
{
    Q_OBJECT

public:
    // One call of onPropertyDidChange() with its arguments. The property pointer is there for
    // comparing and owns nothing.
    struct Change
    {
        PropertyObserver *property = nullptr;
        PropertyKeyType key;
        QVariant oldValue;
        QVariant newValue;
    };

    // The flag chooses between the two kinds of drag step in onDragStarted(); the slider covers 0
    // to 360 degrees in whole steps.
    explicit TestPanel(bool grouped = false) : mGrouped(grouped)
    {
        slider = new SliderValueWidget(0, 360, 1, QString(), 0, this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(slider);
    }

    void updateFromSelection(const EditorSelectionState &state) override
    {
        // The base comes first: a drag step still open for the old item has to be closed before
        // another item is taken. refresh() comes last because it reads the new item.
        PropertyWidget::updateFromSelection(state);
        // value(0) gives a null pointer for an empty selection, which turns the handlers below
        // into no-ops for the item.
        edited = state.selection.items(QString()).value(0);
        refresh();
    }
    void connectSignals() override
    {
        // The three signals frame a drag: the start opens a step, the value changes write the
        // rotation into it, and the end closes it.
        connect(slider, &SliderValueWidget::valueChanged, this, &TestPanel::onValueChanged);
        connect(slider, &SliderValueWidget::valueChangedStarted, this, &TestPanel::onDragStarted);
        connect(slider, &SliderValueWidget::valueChangedFinished, this, &PropertyWidget::endDragStep);
        PropertyWidget::connectSignals();
    }
    void refresh()
    {
        // Setting the slider makes it report its value, which leads to onValueChanged(). The guard
        // held here makes that handler's own guarded routine do nothing, so filling the panel does
        // not edit the item.
        runGuarded([this] {
            if (edited)
                slider->setValueAndNotify(edited->rotation());
        });
    }
    // A handler that also throws inside its guarded routine.
    void throwingRoutine()
    {
        runGuarded([] { throw std::runtime_error("inside the guard"); });
    }

    SliderValueWidget *slider = nullptr;
    // Becomes null when the item is deleted, hence the tests before each use.
    QPointer<Item> edited;
    QList<Change> changes;
    // Counts the value changes that got past the guard, even when there is no item to write to.
    int writes = 0;

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override
    {
        changes.append({property, propertyKey, oldValue, newValue});
    }

private slots:
    void onValueChanged(double value)
    {
        // The count is raised inside the guarded routine, so a report that arrives while the panel
        // is updating leaves it unchanged.
        runGuarded([this, value] {
            ++writes;
            if (edited)
                edited->setRotation(value);
        });
    }
    void onDragStarted()
    {
        // Without an item there is nothing to undo, and an opened step would remain empty.
        if (!edited)
            return;
        // Both ways get the slider as well, so that the panel can release it if the step has to be
        // closed without the user's release.
        if (mGrouped)
            beginDragGroupedChange(edited, QStringLiteral("Item rotation changed"), edited, "isMoving",
                                   slider);
        else
            beginDragMacro(edited, QStringLiteral("Item rotation changed"), slider);
    }

private:
    bool mGrouped = false;
};

// Drives the slider as a press, moves and (optionally) a release would.
void pressSlider(SliderValueWidget *widget)
{
    // The slider sends its pressed signal from this call, so no mouse event is needed.
    widget->slider()->setSliderDown(true);
}
void moveSlider(SliderValueWidget *widget, int position)
{
    // Positions are degrees here, as the range is 0 to 360 in steps of 1: position 30 ends as a
    // rotation of 30.
    widget->slider()->setSliderPosition(position);
}
void releaseSlider(SliderValueWidget *widget)
{
    widget->slider()->setSliderDown(false);
}

} // namespace

class TestPropertyWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void projectChangesReachThePanelOnce();
    void onlyTheLastSectionIsForwarded();
    void collapseIsQueued();
    void triggerAnimation_data();
    void triggerAnimation();
    void triggerAnimationWithoutSection();
    void guardNestsAndClearsOnEveryWayOut();
    void refreshWritesNothing();
    void destroyedEditorIsIgnored();
    void dragIsOneStep_data();
    void dragIsOneStep();
    void lostReleaseClosesTheStep_data();
    void lostReleaseClosesTheStep();
    void registryCreatesPanelsByName_data();
    void registryCreatesPanelsByName();

private:
    std::unique_ptr<PanelFixture> fixture;
};

void TestPropertyWidget::init()
{
    fixture = std::make_unique<PanelFixture>();
    // A failed check in init() makes Qt Test skip the test function, so the tests can rely on a
    // working editor.
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
}

void TestPropertyWidget::cleanup()
{
    // One test drops the fixture itself; resetting an empty pointer does no harm.
    fixture.reset();
}

void TestPropertyWidget::projectChangesReachThePanelOnce()
{
    TestPanel panel;
    // This call alone connects the panel to the project; no item needs to be selected for it.
    panel.setSelectionState(fixture->selectionState());
    fixture->project()->setUsedThemePackProjectId(QStringLiteral("design-7"));
    // Exactly one entry: a second connection to the same project would record the change twice.
    QCOMPARE(panel.changes.size(), 1);
    const TestPanel::Change change = panel.changes.constFirst();
    // QCOMPARE needs the same type on both sides, so the project is cast to its base.
    QCOMPARE(change.property, static_cast<PropertyObserver *>(fixture->project()));
    // The interned key itself, not only its text.
    QVERIFY(change.key == PropertyKey::usedThemePackProjectId);
    QCOMPARE(change.key.name(), PropertyKey::usedThemePackProjectId.name());
    QCOMPARE(change.oldValue.toString(), QString());
    QCOMPARE(change.newValue.toString(), QStringLiteral("design-7"));
}

void TestPropertyWidget::onlyTheLastSectionIsForwarded()
{
    TestPanel panel;
    // Both sections are children of the panel and are deleted with it.
    auto *first = new SideBarContainerWidget(QStringLiteral("A"), &panel);
    auto *second = new SideBarContainerWidget(QStringLiteral("B"), &panel);
    QSignalSpy forwarded(&panel, &PropertyWidget::updateSideBar);
    panel.setContainer(first);
    panel.setContainer(second);
    // The first section still exists and still sends its signal, but the hand-over to the second
    // must have cut its connection.
    emit first->updateSideBar();
    QCOMPARE(forwarded.count(), 0);
    emit second->updateSideBar();
    QCOMPARE(forwarded.count(), 1);
    // Set again: still one connection.
    panel.setContainer(second);
    emit second->updateSideBar();
    // One more than before; with a doubled connection the count would be 3.
    QCOMPARE(forwarded.count(), 2);
}

void TestPropertyWidget::collapseIsQueued()
{
    TestPanel panel;
    auto *section = new RecordingSection(QStringLiteral("S"), &panel);
    panel.setContainer(section);
    panel.collapse(false);
    // Still empty right after the call: the request waits in the event queue and is not carried
    // out inside collapse().
    QVERIFY(section->collapseCalls.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(section->collapseCalls, QList<bool>{false});
    QVERIFY(!section->isCollapsed());
}

void TestPropertyWidget::triggerAnimation_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("calls");
    // A collapsed section has nothing to animate, so the request must end without a call.
    QTest::newRow("collapsed") << false << 0;
    QTest::newRow("open") << true << 1;
}

void TestPropertyWidget::triggerAnimation()
{
    QFETCH(bool, open);
    QFETCH(int, calls);
    TestPanel panel;
    auto *section = new RecordingSection(QStringLiteral("S"), &panel);
    panel.setContainer(section);
    QVERIFY(section->isCollapsed());
    if (open)
        section->SideBarContainerWidget::collapse(false);
    QCOMPARE(section->isCollapsed(), !open);
    panel.triggerAnimation();
    // Zero in both rows at this point; the difference appears when the queue is worked off.
    QCOMPARE(section->animationCalls, 0);
    QCoreApplication::processEvents();
    QCOMPARE(section->animationCalls, calls);
}

void TestPropertyWidget::triggerAnimationWithoutSection()
{
    TestPanel panel;
    // Without a section the panel announces the request through its own signal instead.
    QSignalSpy triggered(&panel, &PropertyWidget::animationTriggered);
    panel.triggerAnimation();
    panel.triggerAnimation();
    QCOMPARE(triggered.count(), 0);
    QCoreApplication::processEvents();
    // Two requests made before the queue ran arrive as two; they are not merged into one.
    QCOMPARE(triggered.count(), 2);
}

void TestPropertyWidget::guardNestsAndClearsOnEveryWayOut()
{
    TestPanel panel;
    auto *box = fixture->addBox<ImageItem>(QRectF(10, 10, 50, 40));
    fixture->showSheet(0);
    fixture->selectItems({box});
    panel.setSelectionState(fixture->selectionState());
    // Fills the panel with the box, so that the slider writes to something. The counter is reset
    // afterwards to leave out whatever the set-up did.
    panel.updateFromSelection(fixture->selectionState());
    panel.writes = 0;
    fixture->markUndo();
    {
        PropertyWidget::UpdatingGuard outer(&panel);
        QVERIFY(outer.isOutermost());
        {
            PropertyWidget::UpdatingGuard inner(&panel);
            QVERIFY(!inner.isOutermost());
        }
        // The inner guard's end leaves the flag set, and handlers write nothing meanwhile.
        QVERIFY(panel.isUpdating());
        // The slider goes to 90 and reports it, but the box keeps its rotation because the outer
        // guard still holds.
        panel.slider->setValueAndNotify(90);
        QCOMPARE(panel.writes, 0);
    }
    QVERIFY(!panel.isUpdating());
    // The exception has to reach the caller, and the flag must be cleared on its way. A flag left
    // set would make the panel ignore every later edit.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, panel.throwingRoutine());
    QVERIFY(!panel.isUpdating());
    // Cleared, so the next user change is written.
    panel.slider->setValueAndNotify(45);
    QCOMPARE(panel.writes, 1);
    QCOMPARE(box->rotation(), 45.0);
    QCOMPARE(fixture->stepsSinceMark(), 1);
}

void TestPropertyWidget::refreshWritesNothing()
{
    auto *box = fixture->addBox<ImageItem>(QRectF(10, 10, 50, 40));
    // The starting angle is set with undo suspended, so it is no step in the history.
    fixture->project()->suspendUndo();
    // The fraction is the point: the slider works in whole degrees and shows 33, so a value
    // written back would turn 33.3 into 33.
    box->setRotation(33.3);
    fixture->project()->resumeUndo();
    fixture->showSheet(0);
    fixture->selectItems({box});
    TestPanel panel;
    panel.setSelectionState(fixture->selectionState());
    // Marked before the panel is filled, so a step made by the filling would be counted below.
    fixture->markUndo();
    // The slider shows 33 and reports it while the panel fills it: not written back.
    panel.updateFromSelection(fixture->selectionState());
    QCOMPARE(panel.slider->value(), 33.0);
    QCOMPARE(panel.writes, 0);
    QCOMPARE(box->rotation(), 33.3);
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

void TestPropertyWidget::destroyedEditorIsIgnored()
{
    // The panel is a local and outlives the fixture, which is dropped half way through this test.
    TestPanel panel;
    const EditorSelectionState state = fixture->selectionState();
    panel.setSelectionState(state);
    QCOMPARE(panel.editorWidget(), fixture->editor());
    fixture.reset();
    // The panel must notice that the editor is gone and give null instead of the old address.
    QCOMPARE(panel.editorWidget(), static_cast<DrawingProjectWidget *>(nullptr));
    // Connecting without an editor and a request still in the queue must both pass quietly; there
    // is nothing to compare, the test just has to get through.
    panel.connectSignals();
    panel.triggerAnimation();
    QCoreApplication::processEvents();
}

void TestPropertyWidget::dragIsOneStep_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::newRow("macro") << false;
    QTest::newRow("grouped change") << true;
}

void TestPropertyWidget::dragIsOneStep()
{
    QFETCH(bool, grouped);
    auto *box = fixture->addBox<ImageItem>(QRectF(10, 10, 50, 40));
    fixture->showSheet(0);
    fixture->selectItems({box});
    TestPanel panel(grouped);
    panel.setSelectionState(fixture->selectionState());
    panel.updateFromSelection(fixture->selectionState());
    fixture->markUndo();
    // The press by itself must open the step, before any value has changed.
    pressSlider(panel.slider);
    QVERIFY(panel.isDragStepOpen());
    // Three writes, to 10, 20 and 30 degrees, which have to end up in a single entry of the undo
    // history.
    for (int position : {10, 20, 30})
        moveSlider(panel.slider, position);
    releaseSlider(panel.slider);
    QVERIFY(!panel.isDragStepOpen());
    QCOMPARE(box->rotation(), 30.0);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Item rotation changed")});
    fixture->undo();
    // One undo goes back to 0, the angle before the press, and not to 20, the move before the
    // last.
    QCOMPARE(box->rotation(), 0.0);
}

void TestPropertyWidget::lostReleaseClosesTheStep_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("grouped");
    // Two kinds of step times five ways to lose the release make ten rows, named like "macro,
    // hidden".
    for (bool grouped : {false, true}) {
        const char *kind = grouped ? "grouped" : "macro";
        for (const char *how : {"hidden", "detached", "new selection", "destroyed", "second start"})
            QTest::addRow("%s, %s", kind, how) << QString::fromLatin1(how) << grouped;
    }
}

void TestPropertyWidget::lostReleaseClosesTheStep()
{
    QFETCH(QString, how);
    QFETCH(bool, grouped);
    auto *box = fixture->addBox<ImageItem>(QRectF(10, 10, 50, 40));
    fixture->showSheet(0);
    fixture->selectItems({box});
    // The panel sits in a host window, as in the side bar.
    QWidget host;
    auto *hostLayout = new QVBoxLayout(&host);
    // The guarded pointer turns null in the "destroyed" rows, which the checks further down use to
    // tell that case.
    QPointer<TestPanel> panel = new TestPanel(grouped);
    hostLayout->addWidget(panel);
    host.show();
    // The host has to be on screen, because hiding a widget that was not shown brings no hide
    // event.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    panel->setSelectionState(fixture->selectionState());
    panel->updateFromSelection(fixture->selectionState());
    fixture->markUndo();

    // The slider is pressed and moved, and none of the branches below releases it.
    pressSlider(panel->slider);
    moveSlider(panel->slider, 20);
    if (how == QLatin1String("hidden")) {
        panel->hide();
    } else if (how == QLatin1String("detached")) {
        // Takes the panel out of the host, which also hides it and ends the host's ownership.
        panel->setParent(nullptr);
    } else if (how == QLatin1String("new selection")) {
        // The same selection again: even a refresh without a new item has to end the drag.
        panel->updateFromSelection(fixture->selectionState());
    } else if (how == QLatin1String("destroyed")) {
        // The step must be closed while the panel is being destroyed, as nobody is left to do it
        // later.
        delete panel.data();
    } else {
        // Another slider of the panel starts a drag while the first is still held.
        auto *other = new SliderValueWidget(0, 360, 1, QString(), 0, panel);
        // Starting this step must first close the one of the held slider; the two may not be
        // nested, or the first would not be an entry of its own.
        panel->beginDragMacro(fixture->project(), QStringLiteral("Other"), other);
        panel->endDragStep();
    }
    if (panel) {
        QVERIFY(!panel->isDragStepOpen());
        // The slider that lost its press is set up again.
        QVERIFY(!panel->slider->slider()->isSliderDown());
    }
    // A grouped change left open would go on collecting edits that have nothing to do with the
    // drag.
    QVERIFY(!fixture->project()->isGroupedChangeOpen());
    // Closing keeps what was dragged so far: the box stays at 20 and does not return to 0.
    QCOMPARE(box->rotation(), 20.0);
    // The other slider's step (empty) aside, the drag is one step.
    QStringList texts = fixture->stepTextsSinceMark();
    texts.removeAll(QStringLiteral("Other"));
    QCOMPARE(texts, QStringList{QStringLiteral("Item rotation changed")});

    // The next edit is a step of its own.
    fixture->markUndo();
    fixture->project()->setUsedThemePackProjectId(QStringLiteral("after"));
    // With the step still open this change would have been taken into it and would not count as a
    // step.
    QCOMPARE(fixture->stepsSinceMark(), 1);
    QCOMPARE(box->rotation(), 20.0);

    // A new drag is again one step.
    if (!panel)
        return;
    // In the "detached" rows the panel has lost its parent; adding it to the layout makes it a
    // child of the host again.
    if (how == QLatin1String("detached"))
        hostLayout->addWidget(panel);
    // Hiding and a change of parent both leave the panel hidden until it is shown explicitly.
    panel->show();
    panel->updateFromSelection(fixture->selectionState());
    fixture->markUndo();
    pressSlider(panel->slider);
    moveSlider(panel->slider, 50);
    moveSlider(panel->slider, 60);
    releaseSlider(panel->slider);
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Item rotation changed")});
    QCOMPARE(box->rotation(), 60.0);
    fixture->undo();
    // Back to 20, where the lost drag ended: the two drags are separate steps, and the move to 50
    // is none.
    QCOMPARE(box->rotation(), 20.0);
    // The panel goes before its host; deleting it also removes it from the host's children, so it
    // is not deleted twice.
    delete panel.data();
}

void TestPropertyWidget::registryCreatesPanelsByName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("known");
    QTest::newRow("reference line") << "ReferenceLinePropertyWidget" << true;
    QTest::newRow("image information") << "ImageInformationPropertyWidget" << true;
    // The base class has no entry of its own and counts as unknown, just like the empty name.
    QTest::newRow("base") << "PropertyWidget" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPropertyWidget::registryCreatesPanelsByName()
{
    QFETCH(QString, className);
    QFETCH(bool, known);
    // Announced before the call that warns. Qt Test also fails a test whose announced message does
    // not come, so the warning itself is checked.
    if (!known)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("PropertyWidgetRegistry::create - no panel class"));
    // The caller owns the new panel, and an unknown name gives null.
    std::unique_ptr<PropertyWidget> panel(PropertyWidgetRegistry::create(className));
    QCOMPARE(panel != nullptr, known);
    QCOMPARE(PropertyWidgetRegistry::contains(className), known);
    if (panel) {
        // The class name of the object itself proves that exactly this class was made, and not a
        // base of it.
        QCOMPARE(QString::fromLatin1(panel->metaObject()->className()), className);
        // A parent would delete the panel as well, next to the unique_ptr.
        QVERIFY(!panel->parent());
    }
}

VELMORA_TEST_MAIN(TestPropertyWidget)
#include "tst_propertywidget.moc"
