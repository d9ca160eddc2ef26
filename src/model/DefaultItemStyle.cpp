// Box style: getters and the undoable fill, opacity and stencil setters.
#include "model/DefaultItemStyle.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "model/Item.h"
#include "model/PropertyKeys.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QPainter>
#include <QPainterPathStroker>

// Holds the look of a box and paints the box from it. Most setters go through setUndoable, and the
// border getters first look for a design style that overrides the value. Painting stays in a fixed
// order, with fill at the bottom, then content, border and hints, and each of the first three
// restores the painter state it changed. Reading limits the line type and the border width, and
// saving writes the stored values rather than the overriding ones.
DefaultItemStyle::DefaultItemStyle() = default;

DefaultItemStyle::~DefaultItemStyle() = default;

QColor DefaultItemStyle::fillColor() const
{
    return mFillColor;
}

void DefaultItemStyle::setFillColor(const QColor &color)
{
    setUndoable(this, mFillColor, color, PropertyKey::fillColor, QT_TR_NOOP("fill color changed"));
}

void DefaultItemStyle::setOriginalFillColor(const QColor &color)
{
    mOriginalFillColor = color;
}

QColor DefaultItemStyle::originalFillColor() const
{
    return mOriginalFillColor;
}

Qt::PenStyle DefaultItemStyle::borderLineType() const
{
    // The design style's field is read directly instead of through its getter, so an override is
    // followed one step only.
    if (const DefaultItemStyle *design = overridingDesignStyle(OverrideBorderLineType))
        return design->mBorderLineType;
    return mBorderLineType;
}

void DefaultItemStyle::setBorderLineType(Qt::PenStyle type)
{
    // Compares with and changes the stored value, even while a design style overrides what
    // borderLineType() returns.
    setUndoable(this, mBorderLineType, type, PropertyKey::borderLineType,
                QT_TR_NOOP("Border line type changed"));
}

double DefaultItemStyle::borderWidth() const
{
    if (const DefaultItemStyle *design = overridingDesignStyle(OverrideBorderWidth))
        return design->mBorderWidth;
    return mBorderWidth;
}

void DefaultItemStyle::setBorderWidth(double width)
{
    setUndoable(this, mBorderWidth, width, PropertyKey::borderWidth, QT_TR_NOOP("Border width changed"));
}

QColor DefaultItemStyle::borderColor() const
{
    if (const DefaultItemStyle *design = overridingDesignStyle(OverrideBorderColor))
        return design->mBorderColor;
    return mBorderColor;
}

void DefaultItemStyle::setOwnBorderLineType(Qt::PenStyle type)
{
    // The callback captures the argument by reference, so it must run before this method returns.
    setOwnValue(OverrideBorderLineType, tr("Border line type changed"), [&] { setBorderLineType(type); });
}

void DefaultItemStyle::setOwnBorderWidth(double width)
{
    setOwnValue(OverrideBorderWidth, tr("Border width changed"), [&] { setBorderWidth(width); });
}

void DefaultItemStyle::setOwnBorderColor(const QColor &color)
{
    setOwnValue(OverrideBorderColor, tr("Border color changed"), [&] { setBorderColor(color); });
}

void DefaultItemStyle::copyStyleFrom(const ItemStyle *other)
{
    if (!other)
        return;
    ItemStyle::copyStyleFrom(other);
    const auto *box = dynamic_cast<const DefaultItemStyle *>(other);
    if (!box)
        return;
    // The getters give the border the source actually shows, including values from its design
    // style. These become own values here, so the copy no longer depends on that design.
    setOwnBorderLineType(box->borderLineType());
    setOwnBorderWidth(box->borderWidth());
    setOwnBorderColor(box->borderColor());
}

void DefaultItemStyle::setOriginalBorderColor(const QColor &color)
{
    mOriginalBorderColor = color;
}

QColor DefaultItemStyle::originalBorderColor() const
{
    return mOriginalBorderColor;
}

double DefaultItemStyle::opacity() const
{
    return mOpacity;
}

void DefaultItemStyle::setOpacity(double opacity)
{
    setUndoable(this, mOpacity, opacity, PropertyKey::opacity, QT_TR_NOOP("Opacity changed"));
}

double DefaultItemStyle::backgroundOpacity() const
{
    return mBackgroundOpacity;
}

void DefaultItemStyle::setBackgroundOpacity(double opacity)
{
    setUndoable(this, mBackgroundOpacity, opacity, PropertyKey::backgroundOpacity,
                QT_TR_NOOP("background Opacity changed"));
}

QString DefaultItemStyle::stencilId() const
{
    return mStencilId;
}

void DefaultItemStyle::setStencilId(const QString &id)
{
    setUndoable(this, mStencilId, id, PropertyKey::stencilId, QT_TR_NOOP("Stencil changed"));
}

void DefaultItemStyle::setBorderColor(const QColor &color)
{
    setUndoable(this, mBorderColor, color, PropertyKey::borderColor, QT_TR_NOOP("Border color changed"));
}

bool DefaultItemStyle::hasVisibleFill() const
{
    // The validity test is needed besides the alpha test, because a default-constructed QColor is
    // invalid but reports an alpha of 255.
    return mFillColor.isValid() && mFillColor.alpha() != 0 && mBackgroundOpacity > 0.0;
}

bool DefaultItemStyle::hasBorder() const
{
    // Uses the getters, so a border that comes from an overriding design style counts as well.
    return borderLineType() != Qt::NoPen && borderWidth() > 0.0;
}

void DefaultItemStyle::drawStencil(PaintContext &context, const QRectF &target) const
{
    if (mStencilId.isEmpty() || !context.painter || (context.item && context.item->isEditing()))
        return;
    if (context.scene && context.scene->isInteractionBlocked())
        return;
    const ResourceDefinition *stencil =
        ResourceFactory::instance()->resource(ResourceFactory::Stencil, mStencilId);
    if (!stencil)
        return;
    const QImage mask = stencil->sourceImage();
    if (mask.isNull())
        return;
    QPainter *painter = context.painter;
    painter->drawImage(target, mask);
    // The mode is still set on return, and the caller must enclose the call in save() and
    // restore() to keep it from affecting later painting.
    painter->setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The stencil's own colours must not tint a photo.
    if ((context.itemGraphics && context.itemGraphics->isImageGraphics()))
        painter->fillRect(target, Qt::white);
}

void DefaultItemStyle::paint(PaintContext &context)
{
    if (!context.hasImageManager() || !context.painter)
        return;
    QPainter *painter = context.painter;
    Item *item = context.item;
    const QRectF contentRect = item->contentRect();
    const bool border = hasBorder();
    if (hasVisibleFill()) {
        painter->save();
        drawStencil(context, contentRect);
        // Set after the stencil is drawn, so the background opacity acts on the fill and not on
        // the stencil. setOpacity replaces the painter's opacity and does not multiply it.
        painter->setOpacity(mBackgroundOpacity);
        painter->fillPath(context.clipPath, mFillColor);
        painter->restore();
    }
    if (item->hasContent()) {
        painter->save();
        painter->setOpacity(mOpacity);
        const bool editingPhoto =
            item->isEditing() && (context.itemGraphics && context.itemGraphics->isImageGraphics());
        if (border && !editingPhoto) {
            // Pulls the content back from the outline so that it does not show at the outer edge
            // of the border. The stroke of width 1 is centred on the outline and so removes 0.5
            // inside it; a border of the smallest width read from a file, 0.5, still covers that
            // strip. A photo being edited keeps its full area.
            QPainterPathStroker edge;
            edge.setWidth(1.0);
            edge.setJoinStyle(Qt::MiterJoin);
            painter->setClipPath(context.clipPath.subtracted(edge.createStroke(context.clipPath)),
                                 Qt::IntersectClip);
        }
        drawStencil(context, contentRect);
        context.itemGraphics->paintContent(context);
        painter->restore();
    }
    if (border) {
        QPainterPathStroker stroker;
        // The stroke is centred on the outline and its outer half is clipped away below, hence the
        // double width: a border of 3 is stroked with 6, of which 3 remain inside the box.
        stroker.setWidth(2.0 * borderWidth());
        stroker.setJoinStyle(Qt::MiterJoin);
        QPainterPath outline = context.clipPath;
        // Without closing the path an open outline would get no border along its last edge.
        outline.closeSubpath();
        const QPainterPath stroke = stroker.createStroke(outline);
        painter->save();
        painter->setClipPath(context.clipPath, Qt::IntersectClip);
        // The content's opacity was undone by the restore above, so mOpacity does not fade the
        // border.
        painter->fillPath(stroke, borderColor());
        painter->restore();
    }
    context.itemGraphics->paintHints(context);
}

void DefaultItemStyle::initDefaults()
{
    ItemStyle::initDefaults();
    mFillColor = QColor(Qt::transparent);
    mOriginalFillColor = QColor(Qt::transparent);
    // Without a line type no border is drawn, but the width and colour below are ready as soon as
    // a type is chosen.
    mBorderLineType = Qt::NoPen;
    mBorderWidth = 1.0;
    mBorderColor = QColor(Qt::black);
    mOriginalBorderColor = QColor(Qt::black);
    mOpacity = 1.0;
    mBackgroundOpacity = 1.0;
    mStencilId.clear();
}

void DefaultItemStyle::initFromNode(const QDomElement &element, SaveMode mode)
{
    ItemStyle::initFromNode(element, mode);
    mFillColor = loadColorFromElement(element, QStringLiteral("fillColor"), QColor(Qt::white));
    // The fill colour just read is the fallback, so this must come after it. The same holds for
    // the two border colours.
    mOriginalFillColor = loadColorFromElement(element, QStringLiteral("originalFillColor"), mFillColor);
    bool ok = false;
    const int lineType = element.attribute(QStringLiteral("borderLineType"), QStringLiteral("0")).toInt(&ok);
    // Accepts the Qt pen styles from 0 (NoPen) to 6 (CustomDashLine); "7" or "abc" gives no border
    // line.
    mBorderLineType =
        ok && lineType >= Qt::NoPen && lineType <= Qt::CustomDashLine ? Qt::PenStyle(lineType) : Qt::NoPen;
    // A width of 0.2 in the file becomes 0.5 and 25 becomes 10. The limits apply to reading only;
    // setBorderWidth does not enforce them.
    mBorderWidth =
        qBound(MinimumReadBorderWidth,
               numberFromText(element.attribute(QStringLiteral("borderWidth"), QStringLiteral("1.0"))),
               MaximumReadBorderWidth);
    mBorderColor = loadColorFromElement(element, QStringLiteral("borderColor"), QColor(Qt::white));
    mOriginalBorderColor = loadColorFromElement(element, QStringLiteral("originalBorderColor"), mBorderColor);
    mOpacity = numberFromText(element.attribute(QStringLiteral("opacity"), QStringLiteral("1.0")));
    mBackgroundOpacity =
        numberFromText(element.attribute(QStringLiteral("backgroundOpacity"), QStringLiteral("1.0")));
    mStencilId = element.attribute(QStringLiteral("stencilId"));
}

void DefaultItemStyle::saveToNode(XmlElement &element, SaveMode mode)
{
    ItemStyle::saveToNode(element, mode);
    saveColorToElement(element, mFillColor, QStringLiteral("fillColor"));
    saveColorToElement(element, mOriginalFillColor, QStringLiteral("originalFillColor"));
    // The members are written instead of the getters' results, so the border of an overriding
    // design style does not end up in the file as the box's own.
    element.setAttribute(QStringLiteral("borderLineType"), QString::number(int(mBorderLineType)));
    element.setAttribute(QStringLiteral("borderWidth"), numberToText(mBorderWidth));
    saveColorToElement(element, mBorderColor, QStringLiteral("borderColor"));
    saveColorToElement(element, mOriginalBorderColor, QStringLiteral("originalBorderColor"));
    element.setAttribute(QStringLiteral("opacity"), numberToText(mOpacity));
    element.setAttribute(QStringLiteral("backgroundOpacity"), numberToText(mBackgroundOpacity));
    element.setAttribute(QStringLiteral("stencilId"), mStencilId);
}
