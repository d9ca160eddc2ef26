// Background image item: its page part.
#include "model/BackgroundImageItem.h"

void BackgroundImageItem::setBackgroundPosition(DataTypes::BackgroundPosition position)
{
    mBackgroundPosition = position;
}
