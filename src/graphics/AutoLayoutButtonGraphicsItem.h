// The automatic-layout row of a page part: a dark strip of icon buttons below the page that
// steps through the theme-pack layouts fitting the part's photos and texts, opens the layout
// switcher with all of them or adds a text box by taking a layout with one text frame more.
// The single-sheet editor's control actor hosts rows with 30-pixel icons and all four buttons;
// an overview tile hosts rows with 24-pixel icons and only the previous and next buttons, and
// decides when they show.
//
// The template sheets belong to the theme packs, which the user may edit while a row lives: the
// row holds them through guarded pointers, so a deleted template drops out of its list. Rows
// compute their layouts when they are first shown (or pressed) and again on every change of
// the sheet's content while shown; a hidden row only notes that its list is stale.
#pragma once

#include "graphics/HoverGraphics.h"
#include "model/PropertyObserver.h"
#include "model/RootListening.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QVariant>

class ControlActor;
class HoverableGraphicsPathItem;
class PreviewSheetGraphics;
class Project;
class Sheet;

class AutoLayoutButtonGraphicsItem : public QGraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    // An editor row; `side` is 0 left page, 1 right page, 2 whole sheet.
    AutoLayoutButtonGraphicsItem(ControlActor *actor, int side);
    // A tile row.
    AutoLayoutButtonGraphicsItem(PreviewSheetGraphics *tile, int side);

    // The theme-pack element type of a row of that side on a sheet of that type.
    static int elementTypeFor(int side, int sheetType);

    int side() const { return mSide; }
    int elementType() const { return mElementType; }
    double iconSize() const { return mIconSize; }
    Sheet *sheet() const;

    // The fitting layouts, best first, and the current one (null for none); both computed first
    // when they are stale. Templates deleted meanwhile are left out and read as none.
    QList<Sheet *> layouts();
    Sheet *currentLayout();
    bool sideHasText();
    // The child buttons, their enabled states brought up to date.
    HoverableGraphicsPathItem *nextButton();
    HoverableGraphicsPathItem *previousButton();
    HoverableGraphicsPathItem *showAllButton();
    HoverableGraphicsPathItem *addTextButton();
    // How often the layouts were computed.
    int layoutCalculations() const { return mLayoutCalculations; }
    // The time all rows spent in their construction and their layout computations, and the
    // longest single computation, in nanoseconds (benchmarks); reset clears both.
    static qint64 workNanoseconds();
    static qint64 longestCalculationNanoseconds();
    static void resetWorkNanoseconds();
    bool areLayoutsStale() const { return mLayoutsStale; }

    // Recomputes the layouts, the current layout and the enabled states.
    void calculateLayouts();
    // Applies the next (forward) or previous layout as one undo step.
    void switchLayout(bool forward);
    // Applies the best layout with one text frame more as one undo step.
    void addTextToLayout();
    // Places the row below its anchor and lays out its visible buttons.
    void updatePosition();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    AutoLayoutButtonGraphicsItem(Sheet *sheet, int side, double iconSize);
    // Computes the layouts when they are stale.
    void ensureLayouts();
    // The photo and text counts of the side now, which the layouts must have been chosen for.
    QPair<int, int> sideCounts() const;
    // Whether the row shows in a scene, so that its states must be current.
    bool isShown() const;
    void matchCurrentLayout();
    void updateEnabledStates();
    void applyCurrentLayout();
    QList<HoverableGraphicsPathItem *> shownChildren() const;
    bool isTileRow() const;

    QPointer<ControlActor> mHostActor;
    QPointer<Project> mProject;
    RootListening mRootListening;
    QPointer<Sheet> mSheet;
    QPointer<PreviewSheetGraphics> mHostTile;
    int mElementType = 0;
    int mSide;
    HoverableGraphicsPathItem *mNext = nullptr;
    HoverableGraphicsPathItem *mPrevious = nullptr;
    HoverableGraphicsPathItem *mShowAll = nullptr;
    HoverableGraphicsPathItem *mAddText = nullptr;
    QList<QPointer<Sheet>> mLayouts;
    QPointer<Sheet> mCurrentLayout;
    double mSpacing = 0;
    bool mSideHasText = false;
    double mIconSize;
    bool mLayoutsStale = true;
    int mLayoutCalculations = 0;
    // The counts the layouts were chosen for.
    QPair<int, int> mCountsOfLayouts;
};
