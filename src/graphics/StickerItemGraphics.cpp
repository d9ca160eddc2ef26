// Sticker graphics: proportional resizing and the picture's minimum size.
#include "graphics/StickerItemGraphics.h"

#include "model/StickerItem.h"

StickerItemGraphics::StickerItemGraphics(StickerItem *item, bool withProgress, GraphicsScene *scene,
                                         QGraphicsItem *parent)
    : ImageItemGraphics(item, withProgress, scene, parent)
{
}

int StickerItemGraphics::geometryChangeKind(GeometryChanger *changer)
{
    const int kind = ImageItemGraphics::geometryChangeKind(changer);
    // Only a resize by edges is replaced; any other kind the base class reports passes through
    // unchanged.
    return kind == ResizeByEdges ? ProportionalResize : kind;
}

GeometryLimits StickerItemGraphics::geometryLimits(GeometryChanger *changer)
{
    GeometryLimits limits = ImageItemGraphics::geometryLimits(changer);
    const QSize photo = imageItem() ? imageItem()->originalImageSize() : QSize();
    // Without a known picture size the base limits stand; this also keeps zero out of the
    // divisions below.
    if (photo.isEmpty())
        return limits;
    // The longer side gets 20 and the other follows the picture's ratio: 200 × 400 gives a minimum
    // of 10 × 20, 400 × 100 gives 20 × 5. A square picture takes the second branch and gets 20 ×
    // 20.
    if (photo.height() > photo.width()) {
        limits.minimumHeight = 20;
        limits.minimumWidth = photo.width() * 20.0 / photo.height();
    } else {
        limits.minimumWidth = 20;
        limits.minimumHeight = photo.height() * 20.0 / photo.width();
    }
    return limits;
}
