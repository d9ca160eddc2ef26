// Base of every panel of the Details side bar. The side bar creates a panel once, hands it the
// editor's selection state once (`setSelectionState`) and from then on asks it to refill itself
// from every new selection (`updateFromSelection`). The panel follows the property changes of the
// edited project (`onPropertyDidChange`) and lives in a collapsible side-bar section, which it asks
// to open, close or re-measure itself, always queued.
//
// The updating guard: while a panel fills its controls or writes its own change, its control
// handlers do nothing. `UpdatingGuard` sets the flag for one routine and clears it on every way
// out (exceptions included); a nested guard leaves it set until the outermost one ends.
//
// Drag steps: a slider drag is one undo step, opened at the press and closed at the release. The
// base keeps the step a panel opened and closes it at the latest when the panel is hidden,
// detached from its parent, given a new selection or destroyed, so that a release that never
// comes cannot leave the project's macro or grouped change open.
#pragma once

#include "gui/StyleAbleWidget.h"
#include "model/PropertyKeyType.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <utility>

class DrawingProjectWidget;
class PropertyObserver;
class RootPropertyObserver;
class SideBarContainerWidget;
class SliderValueWidget;
struct EditorSelectionState;

class PropertyWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit PropertyWidget(QWidget *parent = nullptr);
    ~PropertyWidget() override;

    // Keeps the state's editor widget, then connects the panel (`connectSignals`). Called once,
    // right after the panel was created.
    virtual void setSelectionState(const EditorSelectionState &state);
    // Fills the controls from the state. Every panel implements it and calls this base first,
    // which closes a drag step that is still open (the selection has changed under it).
    virtual void updateFromSelection(const EditorSelectionState &state) = 0;
    // Connects the root observer of the editor's project to `onPropertyDidChange`, by signature.
    // Panels connect their controls and call the base when they want the model notifications.
    virtual void connectSignals();

    // The section that frames the panel: its `updateSideBar()` is forwarded as this panel's, and
    // only the last section's is.
    void setContainer(SideBarContainerWidget *section);
    SideBarContainerWidget *container() const;
    // The edited editor; null before `setSelectionState` and once the editor is gone.
    DrawingProjectWidget *editorWidget() const;

    // Asks the section to fold (true) or unfold (false), after the current event; nothing
    // without a section.
    void collapse(bool collapse);
    // Asks an open section to animate to its new height, after the current event; nothing for a
    // folded one. Without a section (a nested panel) `animationTriggered()` is emitted queued.
    void triggerAnimation();

    bool isUpdating() const { return mUpdating; }

    // Sets the panel's updating flag for the lifetime of the guard when it was clear; a guard
    // made while it is set changes nothing.
    class UpdatingGuard
    {
    public:
        explicit UpdatingGuard(PropertyWidget *panel);
        ~UpdatingGuard();
        UpdatingGuard(const UpdatingGuard &) = delete;
        UpdatingGuard &operator=(const UpdatingGuard &) = delete;
        // True for the guard that set the flag.
        bool isOutermost() const { return mOutermost; }

    private:
        QPointer<PropertyWidget> mPanel;
        bool mOutermost = false;
    };

    // Runs the routine with the guard set; false (and nothing run) while it is already set.
    template <typename Routine> bool runGuarded(Routine &&routine)
    {
        UpdatingGuard guard(this);
        if (!guard.isOutermost())
            return false;
        std::forward<Routine>(routine)();
        return true;
    }

    // ---- drag steps

    // Opens a macro with the text on the root of `object` (a second start closes the first).
    // The panel connects the slider's `valueChangedFinished` to `endDragStep`; a slider given
    // here that still holds its press when the step is closed another way is released, so that
    // its next press starts a new step.
    void beginDragMacro(QObject *object, const QString &text, SliderValueWidget *slider = nullptr);
    // The same as a grouped change on `target`, whose flag property reads true meanwhile.
    void beginDragGroupedChange(QObject *object, const QString &text, QObject *target,
                                const char *flagProperty, SliderValueWidget *slider = nullptr);
    // Closes the open drag step; nothing when none is open.
    void endDragStep();
    bool isDragStepOpen() const { return mDragKind != DragKind::None; }

signals:
    void animationTriggered();
    void updateSideBar();

protected slots:
    // Empty here. Panels compare the key by identity with the keys they show.
    virtual void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                     QVariant oldValue, QVariant newValue);

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    enum class DragKind
    {
        None,
        Macro,
        GroupedChange,
    };
    void openDragStep(DragKind kind, RootPropertyObserver *root, SliderValueWidget *slider);
    void closeDragStep(bool releaseSlider);

    bool mUpdating = false;
    QPointer<DrawingProjectWidget> mEditorWidget;
    QPointer<SideBarContainerWidget> mContainer;

    DragKind mDragKind = DragKind::None;
    QPointer<RootPropertyObserver> mDragRoot;
    QPointer<SliderValueWidget> mDragSlider;
};
