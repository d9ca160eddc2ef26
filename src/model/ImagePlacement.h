// One photo or text that the automatic layout places in a frame of a page: a linked photo, the
// image of an image box, or a text (an existing text box or a request for a new text frame).
// A plain value: copies share the identifier and the style pointer.
#pragma once

#include "core/DbFile.h"
#include "model/ImageItemContent.h"
#include "util/LinkInformation.h"

#include <QString>

class ImageItem;
class ImageManager;
class ItemStyle;
class TextItem;

class ImagePlacement
{
public:
    enum Kind
    {
        LinkKind = 0,
        ContentKind = 1,
        TextKind = 2,
    };

    // A placement of the kind with the defaults: a new identifier, empty link and content,
    // aspect ratio 1, no style.
    explicit ImagePlacement(int kind);
    // A linked photo (kind 0): the aspect ratio of the photo as `manager` loads it (the link's
    // URL, else its preview URL); 1 when it loads to no size or without manager.
    ImagePlacement(const LinkInformation &link, ImageManager *manager);

    // A linked photo (kind 0) stored in the project's file already (by a worker): the frame that
    // takes it is given the stored id and face record without reading the photo again. An empty
    // id (the photo could not be read or stored) leaves that frame as it was. The aspect ratio
    // comes from the stored pixel size (1 when it is not usable).
    static ImagePlacement fromStoredLink(const LinkInformation &link, const QString &imageId,
                                         const DbFile::FaceInfo &faceInfo, const QSize &pixelSize);
    // The image of a box (kind 1) with the box's own image manager, and a deep copy of the box's
    // style. The copy has no owner: the frame that takes it becomes one.
    static ImagePlacement fromImageItem(const ImageItem *item);
    // A given image (kind 1), without style.
    static ImagePlacement fromContent(const ImageItemContent &content);
    // A text box (kind 2) with a deep copy of its style.
    static ImagePlacement fromTextItem(const TextItem *item);

    QString identifier() const { return mIdentifier; }
    int kind() const { return mKind; }
    double aspectRatio() const { return mAspectRatio; }
    ImageItemContent content() const { return mContent; }
    LinkInformation link() const { return mLink; }
    // Made by fromStoredLink; then storedImageId and storedFaceInfo hold its outcome.
    bool isStored() const { return mStored; }
    QString storedImageId() const { return mStoredImageId; }
    DbFile::FaceInfo storedFaceInfo() const { return mStoredFaceInfo; }
    // The style for the receiving frame; not owned by the placement.
    ItemStyle *itemStyle() const { return mItemStyle; }
    void setItemStyle(ItemStyle *style) { mItemStyle = style; }

private:
    QString mIdentifier;
    LinkInformation mLink;
    ImageItemContent mContent;
    int mKind = TextKind;
    double mAspectRatio = 1.0;
    ItemStyle *mItemStyle = nullptr;
    bool mStored = false;
    QString mStoredImageId;
    DbFile::FaceInfo mStoredFaceInfo;
};
