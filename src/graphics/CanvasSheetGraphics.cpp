// Canvas sheet graphics: the frame line and the folded corners.
#include "graphics/CanvasSheetGraphics.h"

#include "core/ApplicationConstants.h"
#include "graphics/GraphicsScene.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QPainter>

#include <cmath>

double CanvasSheetGraphics::frameWidth() const
{
    const Project *project = sheet() ? sheet()->project() : nullptr;
    if (!project)
        return 0;
    const double frame =
        project->attribute(ProductAttribute::framethickness).value(AttributeValueKeys::framewidth).toDouble();
    return std::isfinite(frame) && frame > 0 ? frame : 0;
}

void CanvasSheetGraphics::paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                           QWidget *widget)
{
    SheetGraphics::paintLookAndFeel(painter, option, widget);
    if (!sheet() || !painter)
        return;
    const double inset = sheet()->cropBox().left() + frameWidth();
    const QRectF face = sheet()->rect().adjusted(inset, inset, -inset, -inset);
    if (face.isEmpty())
        return;
    painter->save();
    painter->setPen(cosmeticPen());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(face);
    painter->restore();
}

QPainterPath CanvasSheetGraphics::shape() const
{
    QPainterPath path = SheetGraphics::shape();
    if (!sheet() || sceneContext() == GraphicsScene::OrderPdfContext)
        return path;
    const double side = sheet()->cropBox().left() + frameWidth();
    if (!(side > 0))
        return path;
    const QRectF full = sheet()->rect();
    QPainterPath corners;
    for (const QPointF &corner :
         {full.topLeft(), QPointF(full.right() - side, full.top()),
          QPointF(full.left(), full.bottom() - side), QPointF(full.right() - side, full.bottom() - side)})
        corners.addRect(QRectF(corner, QSizeF(side, side)));
    return path.subtracted(corners);
}
