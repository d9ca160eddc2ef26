// Border picture style: the border id, the XML form and the framed painting.
#include "model/BorderImageItemStyle.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "model/Item.h"
#include "model/PropertyKeys.h"
#include "util/ResourceFactory.h"
#include "util/StretchImageDefinition.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QPainter>

BorderImageItemStyle::BorderImageItemStyle() = default;

BorderImageItemStyle::~BorderImageItemStyle() = default;

QString BorderImageItemStyle::borderId() const
{
    return mBorderId;
}

void BorderImageItemStyle::setBorderId(const QString &id)
{
    setUndoable(this, mBorderId, id, PropertyKey::borderId, QT_TR_NOOP("StyleGroup changed"));
}

void BorderImageItemStyle::initWithBorderId(const QString &id)
{
    DefaultImageItemStyle::initDefaults();
    mBorderId = id;
}

bool BorderImageItemStyle::borderGeometry(const StretchImageDefinition **definition, QRectF *rectangle) const
{
    *definition = dynamic_cast<const StretchImageDefinition *>(
        ResourceFactory::instance()->resource(ResourceFactory::Border, mBorderId));
    const Item *owner = item();
    *rectangle = owner ? QRectF(QPointF(0, 0), owner->size()) : QRectF();
    return *definition && owner && !rectangle->isEmpty();
}

QRectF BorderImageItemStyle::innerRect(const StretchImageDefinition *definition, const QRectF &rectangle)
{
    return rectangle.adjusted(definition->offsetLeft, definition->offsetTop, -definition->offsetRight,
                              -definition->offsetBottom);
}

void BorderImageItemStyle::adjustClip(PaintContext &context, const QRectF &rectangle) const
{
    const StretchImageDefinition *definition = nullptr;
    QRectF itemRect;
    if (!borderGeometry(&definition, &itemRect)) {
        qDebug() << "void BorderImageItemStyle::adjustClip(PaintContext &, const QRectF &) const - sanity "
                    "check failed"
                 << mBorderId << itemRect;
        return;
    }
    if (!context.painter)
        return;
    context.painter->setClipRect(rectangle.isEmpty() ? innerRect(definition, itemRect) : rectangle,
                                 Qt::IntersectClip);
}

void BorderImageItemStyle::paint(PaintContext &context)
{
    if (!context.hasImageManager() || !context.painter)
        return;
    const StretchImageDefinition *definition = nullptr;
    QRectF itemRect;
    if (!borderGeometry(&definition, &itemRect)) {
        qDebug() << "virtual void BorderImageItemStyle::paint(PaintContext &) - sanity check failed"
                 << mBorderId << itemRect;
        DefaultImageItemStyle::paint(context);
        return;
    }
    QPainter *painter = context.painter;
    Item *owner = context.item;
    painter->save();
    if (!owner->isEditing())
        adjustClip(context, innerRect(definition, itemRect));
    context.itemGraphics->paintContent(context);
    painter->restore();

    // The device pixels per unit whatever the box's rotation: a turned box keeps its border at
    // full resolution.
    const double scale = painterScaleFactor(painter);
    const bool renderScene = !context.scene || context.scene->isRenderScene();
    if (renderScene) {
        const QImage picture = definition->image(itemRect, scale);
        if (!picture.isNull())
            painter->drawImage(itemRect, picture);
    } else {
        const QPixmap picture = definition->pixmap(itemRect, scale);
        QRectF target = itemRect;
        if (mBorderId.startsWith(QLatin1String("photostrip")) && scale > 0) {
            const double grow = 0.75 / scale;
            target.adjust(-grow, -grow, grow, grow);
        }
        if (!picture.isNull())
            painter->drawPixmap(target, picture, QRectF(picture.rect()));
    }
    context.itemGraphics->paintHints(context);
}

void BorderImageItemStyle::initFromNode(const QDomElement &element, SaveMode mode)
{
    DefaultImageItemStyle::initFromNode(element, mode);
    if (element.hasAttribute(QStringLiteral("groupId"))) {
        mBorderId =
            ResourceFactory::legacyBorderFileName(element.attribute(QStringLiteral("groupId")).toInt(),
                                                  element.attribute(QStringLiteral("currentId")).toInt());
    } else {
        mBorderId = element.attribute(QStringLiteral("borderId"));
    }
}

void BorderImageItemStyle::saveToNode(XmlElement &element, SaveMode mode)
{
    DefaultImageItemStyle::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("borderId"), mBorderId);
}
