// Spine text: its link to the spine background.
#include "model/SpineTextItem.h"

void SpineTextItem::setSpineBackgroundItem(SpineBackgroundImageItem *item)
{
    mSpineBackgroundItem = item;
}
