// Theme-pack preset: the look-up by original value.
#include "model/ThemePackPreset.h"

const ThemePackChangeElement *ThemePackPreset::changeElementForOriginal(const QString &text) const
{
    for (const ThemePackChangeElement &element : mChangeElements) {
        if (element.originalValue() == text)
            return &element;
    }
    return nullptr;
}
