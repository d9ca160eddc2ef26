// The text on the spine of a book cover, linked to the spine's background item.
#pragma once

#include "model/InputValidatingTextItem.h"

class SpineBackgroundImageItem;

class SpineTextItem : public InputValidatingTextItem
{
    Q_OBJECT

public:
    SpineTextItem() = default;

    // The spine background of the same cover; not owned.
    SpineBackgroundImageItem *spineBackgroundItem() const { return mSpineBackgroundItem; }
    // Plain.
    virtual void setSpineBackgroundItem(SpineBackgroundImageItem *item);

protected:
    SpineBackgroundImageItem *mSpineBackgroundItem = nullptr;
};
