// Overview tile picture area: the borrowed sheet orbit.
#include "graphics/PreviewSheetThumbGraphics.h"

#include "graphics/GraphicsScene.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "model/Sheet.h"

#include <QPen>

#include <cmath>

// Holds a sheet's orbit and scales it into a tile's picture area. placeSheet() takes the orbit
// from the scene, moves it under this item and records the rectangle filled, whose height the
// tile's drag area relies on.
PreviewSheetThumbGraphics::PreviewSheetThumbGraphics(PreviewSheetGraphics *tile) : QGraphicsRectItem(tile)
{
    setFlags(QGraphicsItem::ItemHasNoContents | QGraphicsItem::ItemStacksBehindParent);
    // Without a pen the bounding rectangle is exactly the rectangle set, with no line width added.
    setPen(Qt::NoPen);
}

void PreviewSheetThumbGraphics::placeSheet(const QRectF &area, PreviewSheetGraphics *tile)
{
    auto *graphicsScene = qobject_cast<GraphicsScene *>(scene());
    Sheet *sheet = tile ? tile->sheet() : nullptr;
    if (!graphicsScene || !sheet)
        return;
    const QRectF inner = area.adjusted(kInset, kInset, -kInset, -kInset);
    const QRectF crop = sheet->cropBox();
    QSizeF target(0, 0);
    if (crop.width() > 0 && crop.height() > 0 && inner.width() > 0 && inner.height() > 0)
        target = crop.size().scaled(inner.size(), Qt::KeepAspectRatio);
    // A crop of 200 x 100 in an inner area of 100 x 100 becomes 100 x 50 at scale 0.5, starting 50
    // below the top.
    const QRectF targetRect(inner.left() + (inner.width() - target.width()) * 0.5,
                            inner.top() + inner.height() - target.height(), target.width(), target.height());
    const double scale = crop.width() > 0 ? target.width() / crop.width() : 0;
    if (SheetOrbit *orbit = graphicsScene->sheetOrbit(sheet)) {
        if (orbit->parentItem() != this)
            orbit->setParentItem(this);
        // The crop box needn't start at the orbit's origin: at scale 0.5 a crop x of 10 moves the
        // orbit 5 to the left.
        orbit->setPos(targetRect.topLeft() - QPointF(crop.x() * scale, crop.y() * scale));
        // A sheet without size shows nothing rather than an orbit of scale 0.
        const double shown = std::isfinite(scale) ? scale : 0;
        if (orbit->scale() != shown)
            orbit->setScale(shown);
    }
    setRect(targetRect);
}
