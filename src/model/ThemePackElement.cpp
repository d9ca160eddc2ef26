// Theme-pack element base: the element id attribute.
#include "model/ThemePackElement.h"

#include "core/XmlNames.h"

ThemePackElement::ThemePackElement() = default;

ThemePackElement::~ThemePackElement() = default;

void ThemePackElement::initFromNode(const QDomElement &element, SaveMode)
{
    mThemePackElementId = element.attribute(themePackElementIdAttribute);
}

void ThemePackElement::saveToNode(XmlElement &element, SaveMode)
{
    if (!mThemePackElementId.isEmpty())
        element.setAttribute(themePackElementIdAttribute, mThemePackElementId);
}
