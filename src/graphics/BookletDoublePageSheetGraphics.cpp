// Booklet spread graphics: the thread stitches down the fold.
#include "graphics/BookletDoublePageSheetGraphics.h"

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
    const QSizeF tile = renderer->viewBoxF().size().scaled(QSizeF(FLT_MAX, 12), Qt::KeepAspectRatio);
    const QRectF crop = sheet()->cropBox();
    // A picture without size would never advance.
    if (!(tile.height() > 0) || !(tile.width() > 0))
        return;
    const double count = std::floor(crop.height() / tile.height());
    const double x = (sheet()->rect().width() - tile.width()) / 2;
    for (double y = std::trunc(crop.top() + (crop.height() - tile.height() * count) / 2);
         crop.bottom() > tile.height() + y; y += tile.height())
        renderer->render(painter, QRectF(QPointF(x, y), tile));
}

void BookletDoublePageSheetGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                                         const QVariant &oldValue, const QVariant &newValue)
{
    DoublePageSheetGraphics::onPropertyDidChange(property, key, oldValue, newValue);
    const Project *project = sheet() ? sheet()->project() : nullptr;
    if (project && property == project && key == PropertyKey::attribute &&
        newValue.value<AttributeValue>().attributeKey() == ProductAttribute::binding)
        update(QRectF());
}
