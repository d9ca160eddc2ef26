// Booklet spread graphics: the thread stitches down the fold.
#include "graphics/BookletDoublePageSheetGraphics.h"

#include "graphics/TileRange.h"
#include "model/AttributeValue.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "util/ImageHelper.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cfloat>
#include <cmath>

// Paints a vertical row of stitch pictures down the middle of the spread, on top of what the base
// class has painted. Painting reads the product type and the binding attribute anew each time and
// stops early unless they are 6 and "thread", so no state is kept between calls. The property
// handler completes the path: a changed binding asks for a repaint, and that repaint decides
// whether stitches appear.
void BookletDoublePageSheetGraphics::paintLookAndFeel(QPainter *painter,
                                                      const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    DoublePageSheetGraphics::paintLookAndFeel(painter, option, widget);
    const Project *project = sheet() ? sheet()->project() : nullptr;
    if (!project || !painter || productType() != 6 ||
        project->attribute(ProductAttribute::binding).id() != QLatin1String("thread"))
        return;
    QSvgRenderer *renderer = ImageHelper::svgRenderer(QStringLiteral(":/images/bookletthread.svg"));
    if (!renderer || !renderer->isValid())
        return;
    // The huge width leaves the height of 12 as the limit, so a view box of 6 by 24 gives a tile
    // of 3 by 12.
    const QSizeF tile = renderer->viewBoxF().size().scaled(QSizeF(FLT_MAX, 12), Qt::KeepAspectRatio);
    const QRectF crop = sheet()->cropBox();
    // A picture without size would never advance.
    if (!(tile.height() > 0) || !(tile.width() > 0))
        return;
    const double h = tile.height();
    // Whole tiles that fit the crop: a height of 100 with tiles of 12 gives 8, and the 4 units
    // left over put the row 2 below the crop top.
    const double count = std::floor(crop.height() / h);
    const double x = (sheet()->rect().width() - tile.width()) / 2;
    const double top = std::trunc(crop.top() + (crop.height() - h * count) / 2);
    const QRectF reach = paintableArea(*painter);
    const TileRange stitches =
        reachableTiles(top, h, h, tilesUpTo(top, h, h, crop.bottom(), true), reach.top(), reach.bottom());
    // Positions count from the top of the row, not of the painted area, so a partial repaint puts
    // a stitch in the same place.
    for (qint64 i = stitches.first; i <= stitches.last; ++i)
        renderer->render(painter, QRectF(QPointF(x, top + double(i) * h), tile));
}

void BookletDoublePageSheetGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                                         const QVariant &oldValue, const QVariant &newValue)
{
    DoublePageSheetGraphics::onPropertyDidChange(property, key, oldValue, newValue);
    const Project *project = sheet() ? sheet()->project() : nullptr;
    // The attribute key is shared by the project's options, so the key inside the new value has to
    // be checked too.
    if (project && property == project && key == PropertyKey::attribute &&
        newValue.value<AttributeValue>().attributeKey() == ProductAttribute::binding)
        update(QRectF());
}
