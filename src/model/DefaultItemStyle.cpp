// Box style: getters and the undoable fill, opacity and stencil setters.
#include "model/DefaultItemStyle.h"

#include "model/PropertyKeys.h"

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
