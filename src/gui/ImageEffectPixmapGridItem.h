// A grid tile that shows an image box's photo with a working copy of its effects, loaded by
// the image's hash in the background, with the busy indicator while nothing fitting is cached.
// The effect panels' preview tiles and the editor's effect display build on it.
#pragma once

#include "gui/HashPixmapGridItem.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "util/HashPixmapLoadPayload.h"

#include <QPointer>

class ImageItem;
class ProgressIndicator;

class ImageEffectPixmapGridItem : public HashPixmapGridItem
{
    Q_OBJECT

public:
    // A copy of the box's effects becomes the working container.
    ImageEffectPixmapGridItem(ImageItem *item, QGraphicsItem *parentItem);
    ~ImageEffectPixmapGridItem() override;

    ImageItem *imageItem() const;
    QString imageHash() const { return mImageHash; }
    // The working effects; changing them changes what the tile shows.
    ImageEffectContainer *imageEffects() { return &mImageEffects; }
    ProgressIndicator *progressIndicator() const { return mProgressIndicator; }

    // The photo with the working effects at that pixel size: the cached one, else a cached one
    // of another size scaled (and a load of the exact size, unless loading is suspended); null
    // while nothing is cached, the indicator then shows.
    QPixmap effectPixmap(const QSize &pixelSize);
    // How many loads the tile started (tests).
    int loadRequestCount() const { return mLoadRequests; }

private slots:
    void onDidLoadPixmap(HashPixmapLoadPayload payload);

protected:
    QPointer<ImageItem> mImageItem;
    ImageEffectContainer mImageEffects;
    QString mImageHash;
    ProgressIndicator *mProgressIndicator = nullptr;
    int mLoadRequests = 0;
};
