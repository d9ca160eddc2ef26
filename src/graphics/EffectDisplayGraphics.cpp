// Effect layer.
#include "graphics/EffectDisplayGraphics.h"

#include <algorithm>

EffectDisplayGraphics::EffectDisplayGraphics(GraphicsScene *scene) : DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents);
}

void EffectDisplayGraphics::layout(const QSize &viewport, double)
{
    setRect(QRectF(QPointF(0, 0), QSizeF(std::max(0, viewport.width()), std::max(0, viewport.height()))));
}
