// Spine text graphics.
#include "graphics/SpineTextItemGraphics.h"

#include "model/SpineTextItem.h"

SpineTextItemGraphics::SpineTextItemGraphics(SpineTextItem *item, GraphicsScene *scene, QGraphicsItem *parent)
    : InputValidatingTextItemGraphics(item, scene, parent), mSpineTextItem(item)
{
    // Qt ignores setSelected and selecting clicks on an item without this flag.
    setFlag(QGraphicsItem::ItemIsSelectable);
}
