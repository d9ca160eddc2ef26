// A grid tile showing an image stored in a document, by its hash, through the document's image
// manager: the cached pixmap of the drawn size, else a scaled one of another size while the exact
// one loads (no load while the grid zooms), else the outline and the busy indicator. A failed load
// leaves the tile in its error state for good. The base of the effect preview tiles.
#pragma once

#include "gui/PixmapGridItem.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "util/HashPixmapLoadPayload.h"

class ImageManager;

class HashPixmapGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    // `document` must not be null for the tile to show anything.
    HashPixmapGridItem(int index, QObject *grid, Document *document, bool showsLoadingIndicator,
                       int badgeMode, const QString &hash, QGraphicsItem *parentItem = nullptr);

    QString hash() const { return mHash; }
    QString imageId() const override { return mHash; }
    // The effects the picture is rendered with; none here.
    virtual ImageEffectContainer effects() const;

    QPixmap loadPixmap(const QSize &size) override;
    // How many loads the tile started (tests and benchmarks).
    int loadRequestCount() const { return mLoadRequests; }

public slots:
    void onDidHashPixmap(HashPixmapLoadPayload payload);

protected:
    // The image manager the tile loads through: the document's.
    virtual ImageManager *tileImageManager() const;
    // Whether even a first load waits (nothing cached at all); never here.
    virtual bool isFirstLoadSuspended() const { return false; }

    QString mHash;
    int mLoadRequests = 0;
};
