// One tile of the design chooser: the design's thumbnail from the network loader's shared cache,
// its title in a bar at the top, and a round download sign while the tile is hovered or selected.
// A left press opens the design's web page in the desktop's browser. Every tile keeps the shape
// 500 : 355 whatever the thumbnail's proportions.
#pragma once

#include "gui/PixmapGridItem.h"
#include "util/DesignInfo.h"

#include <QString>
#include <QUrl>

class DesignGridItem : public PixmapGridItem
{
    Q_OBJECT

public:
    // `grid` is the tile's grid (also its object parent).
    DesignGridItem(int index, QObject *grid, const DesignInfo &design, QGraphicsItem *parent = nullptr);

    // The thumbnail is drawn at its own pixel size, never at the screen's ratio.
    bool usesDevicePixelRatio() const override { return false; }
    // The cached thumbnail; null while it loads (the first call without it starts the download).
    QPixmap loadPixmap(const QSize &size) override;
    // The tile keeps its own shape: a loaded picture's ratio is not taken.
    void setAspectRatio(double) override {}

    QString title() const { return mTitle; }
    QUrl thumbnailUrl() const { return mThumbnailUrl; }
    QUrl targetUrl() const { return mTargetUrl; }
    bool isHovered() const { return mHovered; }
    // Whether a thumbnail download of this tile is under way.
    bool isLoading() const { return mLoading; }
    // Whether the round download sign is drawn: hovered, or selected in the grid.
    bool showsDownloadSign() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private slots:
    void onDonePixmap(const QPixmap &pixmap, const QString &error);

private:
    QString mTitle;
    QUrl mThumbnailUrl;
    QUrl mTargetUrl;
    bool mHovered = false;
    bool mLoading = false;
    int mBarHeight = 30;
};
