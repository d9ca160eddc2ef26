// A grid tile that shows a picture: at every paint it asks `loadPixmap` for the picture at the
// size it is drawn, shows a turning sign while a load is pending, and a hatched red "Error" tile
// once a load failed. The kinds decide where the picture comes from.
//
// So far the part of the tile that the design chooser's tiles use: loading sign, load result,
// aspect ratio and the picture or error paint. Badges, usage counts and the visibility test come
// with the grid tiles' own work.
#pragma once

#include "graphics/GridDelegateItem.h"

#include <QPixmap>
#include <QSize>

class Document;
class ProgressIndicator;

class PixmapGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    // `document` may be null (tiles of pictures that no document holds); `badgeMode` 0 none,
    // 1 usage count, 2 check mark when used.
    PixmapGridItem(int index, QObject *grid, Document *document, bool showsLoadingIndicator, int badgeMode,
                   QGraphicsItem *parentItem = nullptr);
    ~PixmapGridItem() override;

    // Width / height of the picture; 1.0 until a load or the kind sets it.
    double aspectRatio() const override { return mAspectRatio; }

    // ---- the kinds' virtual operations, in slot order
    // Whether the tile draws at the screen's device pixel ratio (true) or at 1.
    virtual bool usesDevicePixelRatio() const { return true; }
    // The picture to draw at `size` device pixels; null while it is not there.
    virtual QPixmap loadPixmap(const QSize &size) = 0;
    // Takes the ratio only while one is pending (at first and after a load result that brought
    // another ratio); later calls change nothing.
    virtual void setAspectRatio(double ratio);

    // A load ended: unless it was stale or cancelled, the error state follows `ok` and a ratio of
    // a successful load is offered to `setAspectRatio`. Always a repaint.
    void setLoadResult(bool stale, bool ok, double ratio, bool cancelled);
    // The turning sign; nothing for a tile without one.
    void startLoadingIndicator();
    void stopLoadingIndicator();

    bool hasPixmapError() const { return mHasPixmapError; }
    int badgeMode() const { return mBadgeMode; }
    Document *document() const { return mDocument; }
    ProgressIndicator *loadingIndicator() const { return mLoadingIndicator; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    Document *mDocument = nullptr;
    ProgressIndicator *mLoadingIndicator = nullptr;
    double mAspectRatio = 1.0;
    bool mHasPixmapError = false;
    bool mAspectRatioPending = true;
    int mBadgeMode = 0;
};
