// Background style: the background alpha and its undoable setter.
#include "model/BackgroundColorItemStyle.h"

#include "model/PropertyKeys.h"

BackgroundColorItemStyle::BackgroundColorItemStyle() = default;

BackgroundColorItemStyle::~BackgroundColorItemStyle() = default;

double BackgroundColorItemStyle::backgroundAlpha() const
{
    return mBackgroundAlpha;
}

void BackgroundColorItemStyle::setBackgroundAlpha(double alpha)
{
    setUndoable(this, mBackgroundAlpha, alpha, PropertyKey::backgroundAlpha,
                QT_TR_NOOP("Background alpha changed"));
}
