// One stored item of the item clipboard.
#include "gui/ItemClipboardEntry.h"

#include "model/ImageItem.h"

ItemClipboardEntry::ItemClipboardEntry(Item *item, const QPixmap &pixmap, QObject *parent)
    : QObject(parent), mItem(item), mPixmap(pixmap)
{
    if (const auto *image = qobject_cast<const ImageItem *>(item))
        mImageHash = image->imageHash();
}
