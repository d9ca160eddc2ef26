// Box style: getters and the undoable fill, opacity and stencil setters.
#include "model/DefaultItemStyle.h"

#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "model/Item.h"
#include "model/PropertyKeys.h"

#include <QPainter>
#include <QPainterPathStroker>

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
    return mBorderLineType;
}

double DefaultItemStyle::borderWidth() const
{
    return mBorderWidth;
}

QColor DefaultItemStyle::borderColor() const
{
    return mBorderColor;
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
    return mFillColor.isValid() && mFillColor.alpha() != 0 && mBackgroundOpacity > 0.0;
}

bool DefaultItemStyle::hasBorder() const
{
    return borderLineType() != Qt::NoPen && borderWidth() > 0.0;
}

void DefaultItemStyle::paint(PaintContext &context)
{
    if (!context.isLive() || !context.painter)
        return;
    QPainter *painter = context.painter;
    if (hasVisibleFill()) {
        painter->save();
        painter->setOpacity(mBackgroundOpacity);
        painter->fillPath(context.clipPath, mFillColor);
        painter->restore();
    }
    if (context.item && context.item->hasContent()) {
        painter->save();
        painter->setOpacity(mOpacity);
        context.graphics->paintContent(context);
        painter->restore();
    }
    if (hasBorder()) {
        QPainterPathStroker stroker;
        stroker.setWidth(2.0 * borderWidth());
        stroker.setJoinStyle(Qt::MiterJoin);
        const QPainterPath stroke = stroker.createStroke(context.clipPath);
        painter->save();
        painter->setClipPath(context.clipPath, Qt::IntersectClip);
        painter->fillPath(stroke, borderColor());
        painter->restore();
    }
    context.graphics->paintHints(context);
}
