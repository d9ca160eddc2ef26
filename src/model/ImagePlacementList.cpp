// Image placement list: counted appends and placing into frames.
#include "model/ImagePlacementList.h"

#include "core/Storable.h"
#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/PropertyObserver.h"

#include <QUrl>

// Queues placements and hands them out to frames. This function hides the one of the base list in
// order to count, so an entry added through another QList function is in the queue but not in the
// counts. placeInto consumes both lists in step, fills each frame by the kind of its placement and
// then sees to its style. A style without an owner at the end was taken by no frame, which is how
// releaseUnclaimedStyles picks what to delete.
void ImagePlacementList::append(const ImagePlacement &placement)
{
    QList<ImagePlacement>::append(placement);
    if (placement.kind() == ImagePlacement::TextKind)
        ++mTextCount;
    else
        ++mImageCount;
}

QUrl ImagePlacementList::placementUrl(const LinkInformation &link)
{
    return link.url.isEmpty() ? QUrl::fromLocalFile(link.name) : link.url;
}

int ImagePlacementList::placeInto(QList<ImageItem *> &frames, bool fromBack)
{
    int placed = 0;
    while (!isEmpty() && !frames.isEmpty()) {
        const ImagePlacement placement = fromBack ? takeLast() : takeFirst();
        ImageItem *frame = fromBack ? frames.takeLast() : frames.takeFirst();
        // A null frame uses up its placement and is counted too, so the pairs after it stay
        // aligned.
        ++placed;
        if (!frame)
            continue;
        switch (placement.kind()) {
        case ImagePlacement::LinkKind: {
            const QUrl url = placementUrl(placement.link());
            bool shown = false;
            if (placement.isStored()) {
                // With an empty stored id `shown` stays false, and a photo the frame still holds
                // is cleared below.
                if (!placement.storedImageId().isEmpty())
                    shown = frame->assignStoredUrlImage(url, placement.storedImageId(),
                                                        placement.storedFaceInfo(), false);
            } else if (!url.isEmpty()) {
                shown = frame->registerImageUrl(url, false);
            }
            if (!shown && frame->hasContent())
                frame->clearContent();
            break;
        }
        case ImagePlacement::ContentKind:
            frame->assignImage(placement.content());
            frame->detectFaces(false);
            break;
        default:
            break;
        }
        if (ItemStyle *style = placement.itemStyle()) {
            frame->setItemStyle(style);
        } else if (const ItemStyle *current = frame->itemStyle()) {
            // A new object rather than the current one reset in place, so that undo restores it.
            if (ItemStyle *fresh = createItemStyleFromClassName(current->className())) {
                PropertyObserver::moveToApplicationThread(fresh);
                fresh->initDefaults();
                frame->setItemStyle(fresh);
            }
        }
    }
    return placed;
}

void ImagePlacementList::releaseUnclaimedStyles(const QList<ItemStyle *> &styles)
{
    // Call this only after the last frame has been served, since a placement still queued would
    // keep a pointer to a deleted style.
    for (ItemStyle *style : styles) {
        if (style && !style->parent())
            delete style;
    }
}
