// Image placement list: counted appends.
#include "model/ImagePlacementList.h"

void ImagePlacementList::append(const ImagePlacement &placement)
{
    QList<ImagePlacement>::append(placement);
    if (placement.kind() == ImagePlacement::TextKind)
        ++mTextCount;
    else
        ++mImageCount;
}
