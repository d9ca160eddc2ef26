// Image placements: the constructors per kind.
#include "model/ImagePlacement.h"

#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/TextItem.h"
#include "util/ImageManager.h"
#include "util/Link.h"

#include <QUuid>

// Builds queue entries for the automatic layout, one way for each source. Each path goes through
// this constructor, which draws a fresh UUID and leaves the rest at the defaults; the factories
// then fill the fields their kind needs and return the entry by value.
ImagePlacement::ImagePlacement(int kind) : mIdentifier(QUuid::createUuid().toString()), mKind(kind) {}

ImagePlacement::ImagePlacement(const LinkInformation &link, ImageManager *manager) : ImagePlacement(LinkKind)
{
    mLink = link;
    if (!manager)
        return;
    const QUrl url = link.url.isEmpty() ? link.thumbnailUrl : link.url;
    const QSize size = manager->ensureLink(url).size;
    // A photo of 3000 x 2000 pixels gives 1.5; without the conversion to double the integer
    // division would cut it to 1.
    if (!size.isEmpty())
        mAspectRatio = double(size.width()) / double(size.height());
}

ImagePlacement ImagePlacement::fromStoredLink(const LinkInformation &link, const QString &imageId,
                                              const DbFile::FaceInfo &faceInfo, const QSize &pixelSize)
{
    ImagePlacement placement(LinkKind);
    placement.mLink = link;
    placement.mStored = true;
    placement.mStoredImageId = imageId;
    placement.mStoredFaceInfo = faceInfo;
    if (!pixelSize.isEmpty())
        placement.mAspectRatio = double(pixelSize.width()) / double(pixelSize.height());
    return placement;
}

ImagePlacement ImagePlacement::fromImageItem(const ImageItem *item)
{
    // A null box is accepted: the content constructor returns at once for it, which leaves an
    // empty image placement with ratio 1 and no style.
    ImagePlacement placement = fromContent(ImageItemContent(item));
    if (item)
        placement.mItemStyle = cloneItemStyle(item->itemStyle());
    return placement;
}

ImagePlacement ImagePlacement::fromContent(const ImageItemContent &content)
{
    ImagePlacement placement(ContentKind);
    placement.mContent = content;
    placement.mAspectRatio = content.aspectRatio;
    return placement;
}

ImagePlacement ImagePlacement::fromTextItem(const TextItem *item)
{
    ImagePlacement placement(TextKind);
    if (item)
        placement.mItemStyle = cloneItemStyle(item->itemStyle());
    return placement;
}
