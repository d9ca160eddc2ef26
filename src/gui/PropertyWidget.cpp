// The panel base: selection hand-over, the project connection, the section requests, the updating
// guard and the drag steps.
#include "gui/PropertyWidget.h"

#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "model/Project.h"
#include "model/RootPropertyObserver.h"

#include <QDebug>
#include <QEvent>
#include <QMetaObject>

PropertyWidget::PropertyWidget(QWidget *parent) : StyleAbleWidget(parent) {}

PropertyWidget::~PropertyWidget()
{
    // The subclass is gone already: its slots must not hear a slider's release.
    closeDragStep(false);
}

SideBarContainerWidget *PropertyWidget::container() const
{
    return mContainer.data();
}

DrawingProjectWidget *PropertyWidget::editorWidget() const
{
    return mEditorWidget.data();
}

void PropertyWidget::setSelectionState(const EditorSelectionState &state)
{
    // Stored first, as connectSignals() finds the project through it.
    mEditorWidget = state.editorWidget;
    connectSignals();
}

void PropertyWidget::updateFromSelection(const EditorSelectionState &)
{
    endDragStep();
}

void PropertyWidget::connectSignals()
{
    DrawingProjectWidget *editor = mEditorWidget.data();
    Project *project = editor ? editor->project() : nullptr;
    RootPropertyObserver *root = project ? PropertyObserver::rootObserver(project) : nullptr;
    if (!root)
        return;
    // This may run more than once for a panel: the unique connection keeps one change from being
    // delivered twice.
    connect(root, SIGNAL(propertyDidChange(PropertyObserver *, PropertyKeyType, QVariant, QVariant)), this,
            SLOT(onPropertyDidChange(PropertyObserver *, PropertyKeyType, QVariant, QVariant)),
            Qt::UniqueConnection);
}

void PropertyWidget::onPropertyDidChange(PropertyObserver *, PropertyKeyType, QVariant, QVariant) {}

void PropertyWidget::setContainer(SideBarContainerWidget *section)
{
    // The old section is let go before the new one is joined, so setting the same section twice
    // still forwards its signal once.
    if (mContainer)
        disconnect(mContainer.data(), &SideBarContainerWidget::updateSideBar, this,
                   &PropertyWidget::updateSideBar);
    mContainer = section;
    if (section)
        connect(section, &SideBarContainerWidget::updateSideBar, this, &PropertyWidget::updateSideBar);
}

void PropertyWidget::collapse(bool collapse)
{
    if (!mContainer)
        return;
    // Queued by name, so the section changes only after the current event; if it is destroyed
    // before then, Qt drops the call.
    QMetaObject::invokeMethod(mContainer.data(), "collapse", Qt::QueuedConnection, Q_ARG(bool, collapse));
}

void PropertyWidget::triggerAnimation()
{
    if (!mContainer) {
        QMetaObject::invokeMethod(this, "animationTriggered", Qt::QueuedConnection);
        return;
    }
    // Judged now, not when the queued call arrives.
    if (mContainer->isCollapsed())
        return;
    QMetaObject::invokeMethod(mContainer.data(), "triggerAnimation", Qt::QueuedConnection);
}

// Only a guard that finds the flag clear becomes outermost. With two nested guards the inner one
// finds it set, so its end leaves the flag true and the outer one's end clears it.
PropertyWidget::UpdatingGuard::UpdatingGuard(PropertyWidget *panel) : mPanel(panel)
{
    if (panel && !panel->mUpdating) {
        panel->mUpdating = true;
        mOutermost = true;
    }
}

PropertyWidget::UpdatingGuard::~UpdatingGuard()
{
    // The panel may have been deleted while the guard lived; the pointer is null then.
    if (mOutermost && mPanel)
        mPanel->mUpdating = false;
}

void PropertyWidget::beginDragMacro(QObject *object, const QString &text, SliderValueWidget *slider)
{
    // The slider that starts again is held by the new press: it stays down.
    closeDragStep(mDragSlider.data() != slider);
    // The earlier step is closed by now even if no root turns up; no new step is recorded then, so
    // a later endDragStep() does nothing.
    RootPropertyObserver *root = PropertyObserver::rootObserver(object);
    if (!root || !root->undoStack()) {
        qDebug().noquote() << "PropertyWidget::beginDragMacro - no undo root";
        return;
    }
    root->beginMacro(text);
    openDragStep(DragKind::Macro, root, slider);
}

void PropertyWidget::beginDragGroupedChange(QObject *object, const QString &text, QObject *target,
                                            const char *flagProperty, SliderValueWidget *slider)
{
    closeDragStep(mDragSlider.data() != slider);
    RootPropertyObserver *root = PropertyObserver::rootObserver(object);
    if (!root || !root->undoStack()) {
        qDebug().noquote() << "PropertyWidget::beginDragGroupedChange - no undo root";
        return;
    }
    root->beginGroupedChange(text, target, flagProperty);
    // Recorded only when the root reports an open group, so that closing does not try to end a
    // group that did not start.
    if (root->isGroupedChangeOpen())
        openDragStep(DragKind::GroupedChange, root, slider);
}

void PropertyWidget::openDragStep(DragKind kind, RootPropertyObserver *root, SliderValueWidget *slider)
{
    mDragKind = kind;
    mDragRoot = root;
    mDragSlider = slider;
}

void PropertyWidget::endDragStep()
{
    closeDragStep(true);
}

void PropertyWidget::closeDragStep(bool releaseSlider)
{
    if (mDragKind == DragKind::None)
        return;
    SliderValueWidget *slider = mDragSlider.data();
    // Cleared before the release below: a nested call then finds no slider, skips the release and
    // closes the step itself.
    mDragSlider.clear();
    // A slider still held is let go first, so that a value it reports at its release lands in
    // the step; its release may come back here and close the step already.
    if (releaseSlider && slider && slider->slider() && slider->slider()->isSliderDown())
        slider->slider()->setSliderDown(false);
    // True when that nested call has done the work; going on would end the step a second time.
    if (mDragKind == DragKind::None)
        return;
    const DragKind kind = mDragKind;
    RootPropertyObserver *root = mDragRoot.data();
    // Reset before the root is told, so a call that comes back while the step ends finds none
    // open.
    mDragKind = DragKind::None;
    mDragRoot.clear();
    if (!root)
        return;
    if (kind == DragKind::Macro)
        root->endMacro();
    else if (root->isGroupedChangeOpen())
        root->endGroupedChange();
}

bool PropertyWidget::event(QEvent *event)
{
    // The new parent is already set when this event arrives, so the test holds only for a panel
    // left without one.
    if (event->type() == QEvent::ParentChange && !parentWidget())
        endDragStep();
    return StyleAbleWidget::event(event);
}

void PropertyWidget::hideEvent(QHideEvent *event)
{
    // Also runs when a parent is hidden, since Qt then hides the visible children too.
    endDragStep();
    StyleAbleWidget::hideEvent(event);
}
