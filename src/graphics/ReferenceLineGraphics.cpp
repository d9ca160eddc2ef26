// Ruler guide graphics: band, flags and look.
#include "graphics/ReferenceLineGraphics.h"

#include "graphics/GeometryChangeState.h"
#include "graphics/GraphicsScene.h"
#include "model/ReferenceLine.h"

#include <QPainter>
#include <QPen>

// Gives the guide a wide band to grab as its path, but paints only the band's middle line. The
// band is built once, around the item's origin, so moving the guide means setting the item's
// position. The line is held through a weak pointer, and a guide whose line is gone is treated as
// horizontal.
ReferenceLineGraphics::ReferenceLineGraphics(ReferenceLine *line, GraphicsScene *scene, QGraphicsItem *parent)
    : QGraphicsPathItem(parent), mReferenceLine(line), mScene(scene)
{
    updatePath();
    setFlag(QGraphicsItem::ItemIsMovable);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

ReferenceLine *ReferenceLineGraphics::referenceLine() const
{
    return mReferenceLine.data();
}

void ReferenceLineGraphics::updatePath()
{
    const ReferenceLine *line = mReferenceLine.data();
    const bool horizontal = !line || line->isHorizontal();
    QPainterPath band;
    // A horizontal band covers y from -5 to 5 and x from -100000 to 100000.
    band.addRect(horizontal ? QRectF(-100000, -5, 200000, 10) : QRectF(-5, -100000, 10, 200000));
    setPath(band);
}

void ReferenceLineGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const ReferenceLine *line = mReferenceLine.data();
    const bool horizontal = !line || line->isHorizontal();
    // The bounds may include the path's pen width, but they stay symmetric around the origin, so
    // their middle is still the line's position.
    const QRectF bounds = boundingRect();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(isSelected() ? Qt::blue : Qt::red, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    // Middle of the left and right edges, or of the top and bottom edges.
    if (horizontal)
        painter->drawLine(pointOfEdges(bounds, 17), pointOfEdges(bounds, 20));
    else
        painter->drawLine(pointOfEdges(bounds, 18), pointOfEdges(bounds, 24));
    painter->restore();
}
