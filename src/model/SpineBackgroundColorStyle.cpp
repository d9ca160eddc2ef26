// Spine background style: colour, XML form and painting.
#include "model/SpineBackgroundColorStyle.h"

#include "graphics/PaintContext.h"
#include "model/Item.h"
#include "model/PropertyKeys.h"

#include <QPainter>

// Keeps a spine's fill colour together with an original colour, reads and writes both as XML and
// paints the fill. Only setColor goes through setUndoable; defaults and loading write the members
// directly. Defaults, loading and saving each run the ItemStyle part first.
SpineBackgroundColorStyle::SpineBackgroundColorStyle() = default;

SpineBackgroundColorStyle::~SpineBackgroundColorStyle() = default;

QColor SpineBackgroundColorStyle::color() const
{
    return mColor;
}

void SpineBackgroundColorStyle::setColor(const QColor &color)
{
    setUndoable(this, mColor, color, PropertyKey::color, QT_TR_NOOP("Spine background color changed"));
}

void SpineBackgroundColorStyle::setOriginalColor(const QColor &color)
{
    mOriginalColor = color;
}

QColor SpineBackgroundColorStyle::originalColor() const
{
    return mOriginalColor;
}

// An invalid colour counts as no fill, like alpha 0; an alpha of 1 already counts as visible.
bool SpineBackgroundColorStyle::hasVisibleFill() const
{
    return mColor.isValid() && mColor.alpha() != 0;
}

void SpineBackgroundColorStyle::paint(PaintContext &context)
{
    // A context lacking a painter or an item is skipped silently.
    if (!context.painter || !context.item)
        return;
    context.painter->fillRect(context.item->boundingRect(), mColor);
}

void SpineBackgroundColorStyle::initDefaults()
{
    ItemStyle::initDefaults();
    mColor = QColor(Qt::transparent);
    mOriginalColor = QColor(Qt::transparent);
}

void SpineBackgroundColorStyle::initFromNode(const QDomElement &element, SaveMode mode)
{
    ItemStyle::initFromNode(element, mode);
    mColor = loadColorFromElement(element, QStringLiteral("color"), QColor(Qt::transparent));
    // Must follow the reading of the fill colour, which serves as the fallback here: an element
    // with only a red "color" gets red for both.
    mOriginalColor = loadColorFromElement(element, QStringLiteral("originalColor"), mColor);
}

void SpineBackgroundColorStyle::saveToNode(XmlElement &element, SaveMode mode)
{
    ItemStyle::saveToNode(element, mode);
    saveColorToElement(element, mColor, QStringLiteral("color"));
    saveColorToElement(element, mOriginalColor, QStringLiteral("originalColor"));
}
