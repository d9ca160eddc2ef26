// Paint context: what one paint call of item graphics needs, and whether it may reach the
// item's project for images.
#include "graphics/PaintContext.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ItemGraphicsEffect.h"
#include "model/Item.h"
#include "model/ItemStyle.h"
#include "model/Project.h"

#include <QPainter>

PaintContext::PaintContext(ItemGraphics *itemGraphics, QPainter *painter,
                           const QStyleOptionGraphicsItem *option, QWidget *widget)
    : painter(painter), option(option), widget(widget), itemGraphics(itemGraphics)
{
    if (!itemGraphics)
        return;
    scene = itemGraphics->graphicsScene();
    sceneContext = scene ? scene->context() : int(GraphicsScene::ThumbnailContext);
    item = itemGraphics->item();
    style = item ? item->itemStyle() : nullptr;
    const ItemGraphicsEffect *effect = itemGraphics->itemEffect();
    if (effect && effect->isEnabled()) {
        effectSourcePass = effect->isGrabbingSource();
        if (!effectSourcePass) {
            effectImage = effect->shadowImage();
            hasEffectImage = !effectImage.isNull();
            effectOffset = effect->sourceOffset();
        }
    }
    if (style)
        clipPath = itemGraphics->styleOutline();
    if (clipPath.isEmpty())
        clipPath = itemGraphics->shape();
}

bool PaintContext::hasImageManager() const
{
    // A painter that paints nothing, and graphics of no scene, need no pictures either.
    if (!itemGraphics || !scene || !painter || !painter->isActive())
        return false;
    if (!item || !PropertyObserver::parentObserver(item))
        return false;
    if (mProjectOf != item) {
        mProject = item->project();
        mProjectOf = item;
    }
    return mProject && mProject->imageManager();
}
