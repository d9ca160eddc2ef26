// The queue of placements that one automatic layout consumes, with the numbers of text and image
// placements appended to it. The counters count appends: taking placements out leaves them.
#pragma once

#include "model/ImagePlacement.h"

#include <QList>
#include <QUrl>

class ImageItem;

class ImagePlacementList : public QList<ImagePlacement>
{
public:
    ImagePlacementList() = default;

    // Appends a copy and counts it: kind 2 as a text, every other kind as an image.
    void append(const ImagePlacement &placement);

    int textCount() const { return mTextCount; }
    int imageCount() const { return mImageCount; }

    // Gives placements to frames one by one, the first (with `fromBack` the last) of each, until
    // either list is empty; both lose what was placed. A linked photo is registered from its URL
    // (or its name as a local path) with face detection, the image of a box is assigned and its
    // faces centred; then the frame takes the placement's style, or a fresh default style of its
    // own class (undoable). A linked photo that cannot be had empties its frame (undoable): a
    // photo the frame held went to another placement, and would show twice. Returns the number of
    // placements taken.
    int placeInto(QList<ImageItem *> &frames, bool fromBack);
    // The address a linked photo is registered from: its URL, else its name as a local path.
    static QUrl placementUrl(const LinkInformation &link);
    // The styles that no frame took over (they have no owner) are deleted.
    static void releaseUnclaimedStyles(const QList<ItemStyle *> &styles);

private:
    int mTextCount = 0;
    int mImageCount = 0;
};
