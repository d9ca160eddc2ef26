// Theme-pack change element: its colour.
#include "model/ThemePackChangeElement.h"

QColor ThemePackChangeElement::color() const
{
    if (mType != 0)
        return QColor();
    bool ok = false;
    const uint argb = mValue.toUInt(&ok, 16);
    return ok ? QColor::fromRgba(argb) : QColor();
}
