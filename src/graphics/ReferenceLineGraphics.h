// One ruler guide across the current sheet: a band 10 scene units wide around the line, which
// the mouse can grab, with only its centre line painted (red, blue while selected). The project
// owns the line; the reference-line actor owns its graphics.
#pragma once

#include <QGraphicsPathItem>
#include <QPointer>

class GraphicsScene;
class ReferenceLine;

class ReferenceLineGraphics : public QGraphicsPathItem
{
public:
    ReferenceLineGraphics(ReferenceLine *line, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // The line shown; null once it is gone.
    ReferenceLine *referenceLine() const;
    GraphicsScene *graphicsScene() const { return mScene; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // The band around the item's origin, across the line's direction.
    void updatePath();

    QPointer<ReferenceLine> mReferenceLine;
    GraphicsScene *mScene = nullptr;
};
