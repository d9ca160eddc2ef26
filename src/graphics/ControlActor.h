// The sheet actor that holds a sheet's controls in the editor: a caption above each page, and
// below the pages the buttons that change their layout by hand (while automatic layout is off)
// or the rows that step through the fitting layouts (while it is on). Neither shows for a
// project whose editing is locked, nor while any item of the project is being edited. Render
// scenes get the captions only. The toasts shown over the sheet's content are its children too.
#pragma once

#include "graphics/SheetActor.h"
#include "model/PropertyObserver.h"
#include "model/RootListening.h"

#include <QMap>
#include <QPointer>
#include <QVariant>

class AutoLayoutButtonGraphicsItem;
class ButtonGraphicsItem;
class Project;
class SheetDescGraphicsItem;

class ControlActor : public SheetActor
{
    Q_OBJECT

public:
    ControlActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // Applies the visibility rule to both kinds of buttons.
    void updateButtonVisibility();
    // Opens the layout switcher of the change-layout button of that side (0 left, 1 right,
    // 2 whole sheet) as its click would; nothing when the sheet has no such button.
    void openLayoutSwitcher(int side);

    QMap<int, ButtonGraphicsItem *> layoutButtons() const { return mButtons; }
    QMap<int, AutoLayoutButtonGraphicsItem *> autoLayoutButtons() const { return mAutoLayoutButtons; }
    QMap<int, SheetDescGraphicsItem *> captions() const { return mCaptions; }
    // How often the buttons were placed.
    int sheetPositionUpdates() const { return mSheetPositionUpdates; }

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

public slots:
    // Builds the page captions anew from the sheet's labels.
    void updateSheetCaptions();
    // Places every button below the sheet again.
    void updateSheetPositions();

private slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);

private:
    // The visibility rule of a change-layout button (false) or an automatic-layout row (true),
    // before the editing rule.
    bool buttonRule(bool autoLayoutRow) const;
    void applyVisibility(bool editing);

    friend class RootListening;

    QMap<int, ButtonGraphicsItem *> mButtons;
    QMap<int, AutoLayoutButtonGraphicsItem *> mAutoLayoutButtons;
    QMap<int, SheetDescGraphicsItem *> mCaptions;
    QPointer<Project> mProject;
    // Only whether the project lays pages out itself and whether a box is being edited.
    RootListening mRootListening;
    int mSheetPositionUpdates = 0;
    // A text box of the project is being edited.
    bool mEditing = false;
};
