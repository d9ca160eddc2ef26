// Item style base: construction state, getters and the undoable own-property flags.
#include "model/ItemStyle.h"

#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/Item.h"
#include "model/PropertyKeys.h"
#include "model/SpineTextItemStyle.h"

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

void ItemStyle::setShadowColor(const QColor &color)
{
    setUndoable(this, mShadowColor, color, PropertyKey::shadowColor, QT_TR_NOOP("Shadow color changed"));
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

bool ItemStyle::hasVisibleFill() const
{
    return false;
}

void ItemStyle::paint(PaintContext &context)
{
    if (!context.isLive())
        return;
    context.graphics->paintContent(context);
    context.graphics->paintHints(context);
}

ItemStyle *ItemStyle::createDefaultItemStyle(const Item *item)
{
    if (!item)
        return nullptr;
    const QByteArray name = item->metaObject()->className();
    ItemStyle *style = nullptr;
    if (name == "CalendarItem")
        return nullptr;
    if (name == "SpineTextItem")
        style = new SpineTextItemStyle;
    else if (name == "TextItem" || name == "EmbossingTextItem")
        style = new DefaultTextItemStyle;
    else if (name == "ImageItem")
        style = new DefaultImageItemStyle;
    else
        // Background images, lines, groups, stickers and every other class; the spine's own
        // background style comes with the cover's spine.
        style = new BackgroundColorItemStyle;
    style->initDefaults();
    return style;
}
