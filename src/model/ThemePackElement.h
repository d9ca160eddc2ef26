// Storable base of everything a theme pack can carry (sheets and items): the element id that ties
// an object to its theme-pack design.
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

protected:
    // Stored as the attribute "themePackElementId".
    QString mThemePackElementId;
};
