// Wire-bound spread graphics: the shape with rounded corners.
#include "graphics/WiredDoublePageSheetGraphics.h"

#include "graphics/GraphicsScene.h"
#include "graphics/TileRange.h"
#include "model/AttributeValue.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "util/ImageHelper.h"

#include <QDataStream>
#include "util/Utilities.h"

#include <QPainter>
#include <QSvgRenderer>

// Supplies the outline and the decoration of a spread held by wire rings. The outline is the whole
// sheet in the order PDF context; elsewhere the crop box corners are rounded by 5 units, and the
// area around the crop box is kept when its bleed is painted. The decoration is a shadow over the
// sheet, then a column of rings along the middle. Without a sheet the outline is empty and nothing
// is painted.
QPainterPath WiredDoublePageSheetGraphics::shape() const
{
    QPainterPath path;
    if (!sheet())
        return path;
    const QRectF full = sheet()->rect();
    if (sceneContext() == GraphicsScene::OrderPdfContext) {
        path.addRect(full);
        return path;
    }
    QPainterPath rounded;
    rounded.addRoundedRect(sheet()->cropBox(), 5, 5, Qt::AbsoluteSize);
    if (!paintsCropBoxBleed())
        return rounded;
    // The bleed stays; the corners of the crop box outside its rounding are cut.
    QPainterPath crop;
    // The crop box minus its rounded form leaves just the corner pieces; taking those from the
    // full sheet keeps both bleed and page.
    crop.addRect(sheet()->cropBox());
    path.addRect(full);
    return path.subtracted(crop.subtracted(rounded));
}

void WiredDoublePageSheetGraphics::writeLookState(QDataStream &stream) const
{
    stream << mShowRings;
}

void WiredDoublePageSheetGraphics::paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *,
                                                    QWidget *)
{
    if (!sheet() || !painter)
        return;
    const QImage shadow = loadImage(QStringLiteral(":/images/page_shadow_economy.png"));
    // A shadow that cannot be loaded is skipped, and the rings are still drawn.
    if (!shadow.isNull())
        painter->drawImage(sheet()->rect(), shadow);
    if (!mShowRings)
        return;
    QSvgRenderer *renderer = ImageHelper::svgRenderer(QStringLiteral(":/images/ring_10mm.svg"));
    if (!renderer || !renderer->isValid())
        return;
    const QRectF crop = sheet()->cropBox();
    // The tile keeps the picture's proportions within 12 units by the crop height: a view box of
    // 24 by 20 becomes 12 by 10.
    const QSizeF tile = renderer->viewBoxF().size().scaled(QSizeF(12, crop.height()), Qt::KeepAspectRatio);
    // A picture without size would never advance.
    if (!(tile.height() > 0) || !(tile.width() > 0))
        return;
    const double x = crop.center().x() - 6;
    const double top = crop.top() + 6;
    const double h = tile.height();
    const QRectF reach = paintableArea(*painter);
    // Ring i starts at top + i * h, so a top of 6 and a height of 10 give 6, 16, 26 and so on.
    // Both ends of the range are drawn.
    const TileRange rings =
        reachableTiles(top, h, h, tilesUpTo(top, h, h, crop.height(), false), reach.top(), reach.bottom());
    for (qint64 i = rings.first; i <= rings.last; ++i)
        renderer->render(painter, QRectF(QPointF(x, top + double(i) * h), tile));
}

void WiredDoublePageSheetGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                                       const QVariant &oldValue, const QVariant &newValue)
{
    DoublePageSheetGraphics::onPropertyDidChange(property, key, oldValue, newValue);
    const Project *project = sheet() ? sheet()->project() : nullptr;
    // Project attributes share one property key, so the new value has to tell whether it is the
    // binding. The null rectangle repaints the whole item.
    if (project && property == project && key == PropertyKey::attribute &&
        newValue.value<AttributeValue>().attributeKey() == ProductAttribute::binding)
        update(QRectF());
}
