// Rotation indicator: geometry and painting.
#include "graphics/RotationIndicatorGraphics.h"

#include "core/ApplicationConstants.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SelectionRect.h"
#include "graphics/SheetGraphics.h"

#include <QPainter>

#include <cmath>

// Draws the mark of the rotation centre, with sizes divided by the view scale so that they look
// the same at every zoom. boundingRect and paint each derive the centre from the frame's rectangle
// and the sizes from deviceScale, so a change to the mark's extent has to be made in both. The
// vertical line starts at the item's own y of 0, so the item's position decides where its upper
// end lies.
RotationIndicatorGraphics::RotationIndicatorGraphics(SelectionRect *frame)
    : QGraphicsItem(frame), mSelectionRect(frame)
{
    setFlag(QGraphicsItem::ItemStacksBehindParent);
}

double RotationIndicatorGraphics::deviceScale() const
{
    const ItemGraphics *graphics = mSelectionRect ? mSelectionRect->itemGraphics() : nullptr;
    const SheetGraphics *sheet = graphics ? graphics->sheetGraphics() : nullptr;
    const double scale = sheet ? sheet->deviceScale() : 1.0;
    // Callers divide by this value, so a scale that is zero, negative or not finite is replaced by
    // 1.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

QRectF RotationIndicatorGraphics::boundingRect() const
{
    if (!mSelectionRect)
        return QRectF();
    const QRectF frame = mSelectionRect->boundingRect();
    const QPointF b = mapFromParent(frame.bottomLeft());
    // The width assumes that the origin is at the frame's horizontal middle: a bottom left corner
    // at (-50, 120) gives x from -50 to 50 and y from 0 to 120.
    QRectF rect(b.x(), 0, -2 * b.x(), b.y());
    // The mark reaches 4 handle radii around the centre, whatever the item's size, and the pen
    // half a pixel further.
    const double s = deviceScale();
    const double reach = 4 * handleRadius() / s + 1 / s;
    const QPointF c = mapFromParent(frame.center());
    return rect.normalized().united(QRectF(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach));
}

void RotationIndicatorGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!mSelectionRect || !mSelectionRect->itemGraphics())
        return;
    const double s = deviceScale();
    QColor orange;
    orange.setRgbF(1.0, 0.5, 0.0, 1.0);
    painter->setPen(QPen(orange, 1 / s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    // At a scale of 2 the radius is half as many units, which gives the same size on screen.
    const double r = handleRadius() / s;
    const QPointF c = mapFromParent(mSelectionRect->boundingRect().center());
    painter->drawLine(QPointF(c.x(), 0), QPointF(c.x(), c.y() + 4 * r));
    painter->drawEllipse(c, r, r);
    painter->drawLine(QPointF(c.x() - 4 * r, c.y()), QPointF(c.x() + 4 * r, c.y()));
}
