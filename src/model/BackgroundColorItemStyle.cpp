// Background style: the background alpha, its XML form and painting.
#include "model/BackgroundColorItemStyle.h"

#include "graphics/ItemGraphics.h"
#include "graphics/PaintContext.h"
#include "model/PropertyKeys.h"

#include <QPainter>

BackgroundColorItemStyle::BackgroundColorItemStyle() = default;

BackgroundColorItemStyle::~BackgroundColorItemStyle() = default;

double BackgroundColorItemStyle::backgroundAlpha() const
{
    return mBackgroundAlpha;
}

void BackgroundColorItemStyle::setBackgroundAlpha(double alpha)
{
    setUndoable(this, mBackgroundAlpha, alpha, PropertyKey::backgroundAlpha,
                QT_TR_NOOP("Background alpha changed"));
}

bool BackgroundColorItemStyle::hasVisibleFill() const
{
    return mBackgroundAlpha > 0.0;
}

void BackgroundColorItemStyle::paint(PaintContext &context)
{
    if (!context.hasImageManager() || !context.painter)
        return;
    context.painter->setOpacity(mBackgroundAlpha);
    context.itemGraphics->paintContent(context);
    context.itemGraphics->paintHints(context);
}

void BackgroundColorItemStyle::initDefaults()
{
    ItemStyle::initDefaults();
    mBackgroundAlpha = 1.0;
}

void BackgroundColorItemStyle::initFromNode(const QDomElement &element, SaveMode mode)
{
    ItemStyle::initFromNode(element, mode);
    mBackgroundAlpha =
        numberFromText(element.attribute(QStringLiteral("backgroundAlpha"), QStringLiteral("1.0")));
}

void BackgroundColorItemStyle::saveToNode(XmlElement &element, SaveMode mode)
{
    ItemStyle::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("backgroundAlpha"), numberToText(mBackgroundAlpha));
}
