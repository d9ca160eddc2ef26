// Item style base: construction state, getters and the undoable own-property flags.
#include "model/ItemStyle.h"

#include "model/PropertyKeys.h"

ItemStyle::ItemStyle() = default;

ItemStyle::~ItemStyle() = default;

ShapePath *ItemStyle::shapePath() const
{
    return mShapePath;
}

bool ItemStyle::hasShadow() const
{
    return mHasShadow;
}

QColor ItemStyle::shadowColor() const
{
    return mShadowColor;
}

void ItemStyle::setOriginalShadowColor(const QColor &color)
{
    mOriginalShadowColor = color;
}

QColor ItemStyle::originalShadowColor() const
{
    return mOriginalShadowColor;
}

double ItemStyle::shadowOffsetX() const
{
    return mShadowOffsetX;
}

double ItemStyle::shadowOffsetY() const
{
    return mShadowOffsetY;
}

double ItemStyle::shadowBlurRadius() const
{
    return mShadowBlurRadius;
}

double ItemStyle::shadowOpacity() const
{
    return mShadowOpacity;
}

quint64 ItemStyle::useOwnProperty() const
{
    return mUseOwnProperty;
}

void ItemStyle::setUseOwnProperty(quint64 flags)
{
    setUndoable(this, mUseOwnProperty, flags, PropertyKey::useOwnProperty,
                QT_TR_NOOP("Own property changed"));
}

bool ItemStyle::usesOwnProperty(quint64 flags) const
{
    return (mUseOwnProperty & flags) == flags;
}

// The style's attributes and its shape child come with the styles' XML form; until then the
// element stays empty.
void ItemStyle::initFromNode(const QDomElement &, SaveMode) {}

void ItemStyle::saveToNode(QDomElement &, SaveMode) {}
