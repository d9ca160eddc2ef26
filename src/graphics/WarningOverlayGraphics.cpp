// Warning overlay: stripes and caption band, clipped to the item's outline.
#include "graphics/WarningOverlayGraphics.h"

#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "graphics/TextPathPainting.h"
#include "model/DefaultItemStyle.h"
#include "model/Item.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <algorithm>
#include <cmath>

// Paints a striped warning with an optional caption band on demand, using the painter of the
// context it is given. paintWarning first narrows the clip, then draws the stripes in a frame
// turned by 45 degrees, then the band in the item's own upright frame, and finally puts the
// painter's clip back. The item's size is read afresh at each call.
WarningOverlayGraphics::WarningOverlayGraphics(ItemGraphics *owner)
    : QGraphicsRectItem(owner), mItemGraphics(owner)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
    setFlag(QGraphicsItem::ItemClipsToShape);
}

QRectF WarningOverlayGraphics::itemRect() const
{
    const Item *item = mItemGraphics ? mItemGraphics->item() : nullptr;
    return item ? QRectF(QPointF(0, 0), item->size()) : QRectF();
}

QRectF WarningOverlayGraphics::boundingRect() const
{
    const QRectF rect = itemRect();
    // Both sides come out as (width + height) divided by the square root of 2: an item of 200 by
    // 100 gives a square of about 212. That is also the item's extent across the slanted stripes,
    // so lines over this height reach its corners.
    QTransform turn;
    turn.translate(rect.center().x(), rect.center().y());
    turn.rotate(45);
    turn.translate(-rect.center().x(), -rect.center().y());
    return turn.mapRect(rect);
}

QPainterPath WarningOverlayGraphics::shape() const
{
    QPainterPath path;
    path.addRect(itemRect());
    return path;
}

double WarningOverlayGraphics::stripeSpacing(const QSizeF &itemSize)
{
    return std::max(0.02 * std::max(itemSize.width(), itemSize.height()), 6.0);
}

QList<double> WarningOverlayGraphics::stripeOffsets(double spacing, double height)
{
    QList<double> offsets;
    // The spacing is at least 6, so a huge item draws no more lines than its height allows.
    if (!(spacing >= 1) || !std::isfinite(height))
        return offsets;
    // The spacing must be at least 1, or truncation could hold y at 0 for ever. A spacing of 7.5
    // over a height of 30 gives 0, 7, 14, 21 and 28.
    for (double y = 0; y <= height; y = int(y + spacing))
        offsets.append(y);
    return offsets;
}

void WarningOverlayGraphics::paintWarning(PaintContext &context, const QString &caption)
{
    QPainter *painter = context.painter;
    const Item *item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!painter || !item)
        return;
    const bool clipped = painter->hasClipping();
    const QPainterPath entryClip = painter->clipPath();
    QPainterPath area = context.clipPath;
    if (mItemGraphics->isImageGraphics()) {
        const auto *style = qobject_cast<const DefaultItemStyle *>(item->itemStyle());
        const double border = style && style->hasBorder() ? style->borderWidth() : 0;
        if (border > 0) {
            // The stroke is centred on the outline and only half of it lies inside, so a border of
            // 3 needs a stroke of 6 to cut away a band of 3.
            QPainterPathStroker stroker;
            stroker.setWidth(2 * border);
            stroker.setJoinStyle(Qt::MiterJoin);
            area = area.subtracted(stroker.createStroke(area)).simplified();
            area.closeSubpath();
        }
    }
    // ReplaceClip below discards the current clip, so the one found at entry has to be worked in
    // here or the warning would paint outside it.
    if (clipped)
        area = area.intersected(entryClip);
    painter->save();
    painter->setClipPath(area, Qt::ReplaceClip);

    const QSizeF size = item->size();
    const double spacing = stripeSpacing(size);
    const QRectF bounds = boundingRect();
    painter->save();
    // Width 0 makes a cosmetic pen, one pixel wide at any zoom.
    painter->setPen(QPen(Qt::red, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->translate(bounds.topLeft());
    const QPointF centre(bounds.width() / 2, bounds.height() / 2);
    painter->translate(centre);
    painter->rotate(45);
    painter->translate(-centre);
    for (double y : stripeOffsets(spacing, bounds.height()))
        painter->drawLine(QPointF(0, y), QPointF(bounds.width(), y));
    painter->restore();

    if (!caption.isEmpty()) {
        // An item 200 high gets a band of 14, from 93 to 107; one 50 high gets the minimum of 7.
        const double a = std::max(0.07 * size.height(), 7.0);
        const QRectF band(0, size.height() / 2 - a / 2, size.width(), a);
        painter->fillRect(band, Qt::red);
        const double pixels = fittedTextPixelSize(caption, a / 10 * 8, band.width());
        painter->fillPath(centredTextPath(caption, pixels, band), Qt::white);
    }
    painter->restore();
    if (clipped)
        painter->setClipPath(entryClip);
    else
        painter->setClipping(false);
}
