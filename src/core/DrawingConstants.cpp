#include "core/DrawingConstants.h"

const QFont &rulerFont()
{
    // The point size is computed at the fallback resolution on purpose: labels keep one size
    // whatever the screen.
    static const QFont font(QStringLiteral("Verdana"), static_cast<int>(8 * 72 / 96.0), QFont::Light, false);
    return font;
}
