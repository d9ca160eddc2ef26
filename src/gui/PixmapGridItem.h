// The picture tile of the thumbnail grids: it asks for its pixmap at every paint, at the size it
// is drawn in device pixels, and draws it centred in the tile (at the bottom where the grid aligns
// its tiles so). The image pipeline answers from its caches, with a scaled picture of another size
// while the exact one loads in the background. A failed load shows a hatched red tile; a tile of a
// project can show how often its picture is used (a green pill with the number or a check mark).
//
// The kinds: `HashPixmapGridItem` (a stored image, and on it the effect previews),
// `LinkPixmapGridItem` (an album photo, and on it the numbered auto-fill tile),
// `ResourcePixmapGridItem` and `ItemClipboardPixmapGridItem`. GUI thread only.
#pragma once

#include "graphics/GridDelegateItem.h"

#include <QPointer>

class Document;
class ProgressIndicator;

class PixmapGridItem : public GridDelegateItem
{
    Q_OBJECT

public:
    // Badge modes: none, the usage count as a number, a check mark while used.
    enum BadgeMode
    {
        NoBadge = 0,
        UsageCountBadge = 1,
        UsageCheckBadge = 2
    };

    // `document` may be null (no usage count then); the busy indicator only with
    // `showsLoadingIndicator`. A tile in a grid with a view follows the view's vertical scrolling.
    PixmapGridItem(int index, QObject *grid, Document *document, bool showsLoadingIndicator, int badgeMode,
                   QGraphicsItem *parentItem = nullptr);
    ~PixmapGridItem() override;

    double aspectRatio() const override;
    // The picture for a square of that edge length (times the device pixel ratio).
    QPixmap dragPixmap(int edgeLength) const override;

    // Whether the tile renders at the screen's device pixel ratio.
    virtual bool usesDevicePixelRatio() const { return true; }
    // The pixmap to draw at `size` device pixels; null while there is none.
    virtual QPixmap loadPixmap(const QSize &size) = 0;
    // Takes effect only while a ratio is pending: the first call after construction or after a
    // load result with another ratio.
    virtual void setAspectRatio(double ratio);
    // The identifier under which the project counts the uses and favourites of the picture.
    virtual QString imageId() const { return QString(); }
    // Recounts the uses of the picture in the project (with a badge, in a project only).
    virtual void updateRating();

    // A load came back: unless stale or cancelled it decides the error state and the ratio;
    // in every case the tile paints again.
    void setLoadResult(bool stale, bool ok, double ratio, bool cancelled);
    // Whether the tile's rectangle meets the grid view's visible area; true without a grid.
    bool isVisibleInView() const;
    // The size in device pixels that a paint asks `loadPixmap` for.
    QSize paintPixelSize() const;
    // Asks for the picture as the next paint will, so that a tile about to be scrolled into view
    // has it, or has its load running, when it appears. Nothing for a tile in error. The tile
    // does not count as shown by it: a scroll does not cancel the load.
    void preloadPixmap();

    Document *document() const { return mDocument; }
    ProgressIndicator *loadingIndicator() const { return mLoadingIndicator; }
    bool hasPixmapError() const { return mHasPixmapError; }
    int usageCount() const { return int(mUsageCount); }
    bool showsUsageCount() const { return mShowsUsageCount; }
    bool showsUsageCheck() const { return mShowsUsageCheck; }
    bool isAspectRatioPending() const { return mAspectRatioPending; }
    bool isUsageDirty() const { return mUsageDirty; }
    QRectF contentRect() const { return mContentRect; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    // The tile scrolled out of the view: its queued loads are cancelled.
    void itemGetsInvisible();

public slots:
    // The uses are counted again at the next paint.
    void triggerRatingUpdate();
    void scrollValueChanged(int value);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // The busy indicator, when the tile has one; only a change of state is posted to it.
    void startLoadingIndicator();
    void stopLoadingIndicator();
    // The ratio of a size, or 0 for a size that is not valid and non-empty.
    static double ratioOf(const QSize &size);
    // `source` scaled into `size` with its aspect ratio kept, which also gives the tile its ratio;
    // null for a null source or an empty size. Kept for the next paint of the same source at the
    // same size.
    QPixmap fittedPicture(const QPixmap &source, const QSize &size);

    // The document; null once a document that is an object has gone.
    Document *mDocument = nullptr;
    ProgressIndicator *mLoadingIndicator = nullptr;
    double mAspectRatio = 1.0;
    bool mVisibleInView = false;
    QPixmap mFitted;
    QSize mFittedSize;
    qint64 mFittedSource = 0;
    bool mHasPixmapError : 1;
    bool mShowsUsageCount : 1;
    bool mShowsUsageCheck : 1;
    bool mAspectRatioPending : 1;
    bool mUsageDirty : 1;
    unsigned mUsageCount : 25;

private:
    // The last state asked of the indicator: 0 none yet, 1 running, 2 stopped.
    int mIndicatorState = 0;
    // Set while `preloadPixmap` asks for the picture.
    bool mPreloading = false;
};
