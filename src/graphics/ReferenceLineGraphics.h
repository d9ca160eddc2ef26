// One ruler guide in the editor: a band 10 scene units wide across the whole scene, centred on the
// guide, that takes the mouse; only its centre line is painted, one pixel wide, red, blue while
// selected. A press grabs it (unless a selection handle lies under the pointer); the first move
// starts a reference-line drag and hides the guide until the drag ends. The reference-line actor
// owns it and places it on the current sheet.
#pragma once

#include <QGraphicsPathItem>
#include <QPointF>
#include <QPointer>

class GraphicsScene;
class ReferenceLine;
class SheetGraphics;

class ReferenceLineGraphics : public QGraphicsPathItem
{
public:
    ReferenceLineGraphics(ReferenceLine *line, GraphicsScene *scene, QGraphicsItem *parent);

    // The line shown; null once it is gone.
    ReferenceLine *referenceLine() const;

    // The scene point of a guide at `pos` across the sheet graphics: the centre of its bounding
    // rectangle with y (horizontal guide) or x (vertical guide) replaced by `pos`, mapped to the
    // scene. (-1, -1) without line or sheet graphics.
    static QPointF scenePosition(double pos, bool horizontal, SheetGraphics *sheetGraphics);
    static QPointF scenePosition(ReferenceLine *line, SheetGraphics *sheetGraphics);
    QPointF scenePosition(SheetGraphics *sheetGraphics) const;

    // Half the width of the band that takes the mouse, and its half length, in scene units.
    static constexpr double kBandHalfWidth = 5.0;
    static constexpr double kBandHalfLength = 100000.0;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void updatePath();

    QPointer<ReferenceLine> mReferenceLine;
    GraphicsScene *mScene;
    bool mHorizontal = false;
};
