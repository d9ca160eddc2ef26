// The holder of one sheet in the editor scene: the sheet's graphics with the five actors that
// belong to it (paper look, the animation stand-in, selection frames, magnet lines, controls).
// The single-sheet layer positions and scales the orbit as a whole; its scale is the sheet's
// device scale in the editor. While the view animates in single-sheet mode, the current sheet's
// orbit shows a picture of itself in place of its live items.
#pragma once

#include "graphics/GraphicsObject.h"

#include <functional>

class AnimationActor;
class ControlActor;
class LookFeelActor;
class MagnetActor;
class SelectionActor;
class Sheet;
class SheetGraphics;

class SheetOrbit : public GraphicsObject
{
    Q_OBJECT

public:
    SheetOrbit(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    // The sheet graphics and the actors go with the orbit.
    ~SheetOrbit() override;

    // The grey behind a sheet's snapshot, the views' background.
    static QColor snapshotBackground() { return QColor(113, 113, 113); }

    Sheet *sheet() const;
    SheetGraphics *sheetGraphics() const { return mSheetGraphics; }
    LookFeelActor *lookFeelActor() const { return mLookFeelActor; }
    AnimationActor *animationActor() const { return mAnimationActor; }
    SelectionActor *selectionActor() const { return mSelectionActor; }
    MagnetActor *magnetActor() const { return mMagnetActor; }
    ControlActor *controlActor() const { return mControlActor; }

    // Tells the look-and-feel, selection, magnet and control actors that the sheet's dimensions
    // changed, in that order, then re-reads its own geometry.
    void sheetDimensionChanged();
    // Tests see each actor that `sheetDimensionChanged` tells, just before it is told.
    static void setSheetDimensionObserverForTesting(std::function<void(QGraphicsItem *actor)> observer);
    // Nothing: the view's zoom needs no work of the orbit.
    void setScaling(bool) {}

    // Which parts show for the display mode, the preview drawing mode, a running view animation
    // and editing; the scene's page-switch layer and preview-ribbon flag follow.
    void updateActorVisibility(bool animating);

    // The sheet graphics' rectangle and shape; the orbit paints nothing itself.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

public slots:
    void onUpdateActorVisibility();
    // A view animation starts or ends: the current sheet's orbit in single-sheet mode takes a
    // snapshot of itself (at edit zoom 1) and shows it while the animation runs.
    void onAnimationChanged(bool running);

private:
    SheetGraphics *mSheetGraphics = nullptr;
    LookFeelActor *mLookFeelActor = nullptr;
    SelectionActor *mSelectionActor = nullptr;
    MagnetActor *mMagnetActor = nullptr;
    ControlActor *mControlActor = nullptr;
    AnimationActor *mAnimationActor = nullptr;
};
