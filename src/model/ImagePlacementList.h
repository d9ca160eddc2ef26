// The queue of placements that one automatic layout consumes, with the numbers of text and image
// placements appended to it. The counters count appends: taking placements out leaves them.
#pragma once

#include "model/ImagePlacement.h"

#include <QList>

class ImagePlacementList : public QList<ImagePlacement>
{
public:
    ImagePlacementList() = default;

    // Appends a copy and counts it: kind 2 as a text, every other kind as an image.
    void append(const ImagePlacement &placement);

    int textCount() const { return mTextCount; }
    int imageCount() const { return mImageCount; }

private:
    int mTextCount = 0;
    int mImageCount = 0;
};
