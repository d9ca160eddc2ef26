// Storable base of everything a theme pack can carry (sheets and items): the element id that ties
// an object to its theme-pack design. In the layout theme pack a sheet's id is its layout name.
#pragma once

#include "core/Storable.h"

#include <QString>

class ThemePackElement : public Storable
{
public:
    ThemePackElement();
    ~ThemePackElement() override;

    QString themePackElementId() const { return mThemePackElementId; }
    // Plain assignment.
    void setThemePackElementId(const QString &id) { mThemePackElementId = id; }

    // The attribute "themePackElementId": read as empty when missing, written only when not
    // empty. Sheets and items call these first from their own reader and writer.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

protected:
    QString mThemePackElementId;
};
