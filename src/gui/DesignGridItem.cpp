/*
 * Draws one design as a tile of thumbnail, title and download sign, and opens its web page on a
 * left press. Painting goes through the base class, and loadPixmap answers from the network
 * loader's cache or starts a download. The finished download only updates the tile's state, as the
 * picture itself is read from the cache by a later loadPixmap call. Hovering and the grid's
 * selection decide whether the sign is painted on top.
 */
#include "gui/DesignGridItem.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "graphics/GridGraphics.h"
#include "util/ExternalUrl.h"
#include "util/GenericNetworkLoader.h"
#include "util/ImageHelper.h"
#include "util/NetworkDownload.h"

#include <QCursor>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextOption>

DesignGridItem::DesignGridItem(int index, QObject *grid, const DesignInfo &design, QGraphicsItem *parent)
    : PixmapGridItem(index, grid, nullptr, true, 0, parent), mTitle(design.title),
      mThumbnailUrl(design.thumbnailUrl), mTargetUrl(design.targetUrl)
{
    setAcceptHoverEvents(true);
    // With the bar height of 30 this is 500 / 355, about 1.41. It is assigned directly because
    // setAspectRatio does nothing in this class.
    mAspectRatio = 500.0 / (325.0 + mBarHeight);
    mAspectRatioPending = false;
    // No outline pen: the shape, and so the clip, is exactly the tile.
    setPen(Qt::NoPen);
    setFlag(QGraphicsItem::ItemClipsToShape, true);
}

QPixmap DesignGridItem::loadPixmap(const QSize &)
{
    GenericNetworkLoader *loader = GenericNetworkLoader::instance();
    const QPixmap cached = loader->cachedPixmap(mThumbnailUrl);
    if (!cached.isNull())
        return cached;
    // One download at a time, and none again after a failure: every repaint asks here.
    if (mLoading || mHasPixmapError)
        return QPixmap();
    // Set before the request is made, so that a repaint during the download gets a null pixmap
    // instead of starting a second one.
    mLoading = true;
    GenericNetworkRequest *request = loader->getPixmap(mThumbnailUrl, true);
    // With the tile as receiver, Qt drops the connection when the tile is destroyed, so a late
    // answer can't reach a deleted tile.
    connect(request, &GenericNetworkRequest::donePixmap, this, &DesignGridItem::onDonePixmap);
    startLoadingIndicator();
    return QPixmap();
}

void DesignGridItem::onDonePixmap(const QPixmap &pixmap, const QString &error)
{
    mLoading = false;
    if (error.isEmpty()) {
        // A picture without height counts as square, which avoids a division by zero.
        const double ratio = pixmap.height() > 0 ? double(pixmap.width()) / pixmap.height() : 1.0;
        setLoadResult(false, true, ratio, false);
    } else {
        setLoadResult(false, false, 1.0, false);
        qWarning().noquote() << "Image load error:" << error;
    }
    stopLoadingIndicator();
}

bool DesignGridItem::showsDownloadSign() const
{
    if (mHovered)
        return true;
    // Without a grid there is no selection to ask, and hovering alone shows the sign.
    const GridGraphics *owner = grid();
    return owner && owner->selectedIndexes().contains(mIndex);
}

void DesignGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QRectF bounds = rect();
    painter->fillRect(bounds, Qt::white);

    painter->save();
    // Moves only the base class's drawing up by 5; the restore below keeps the title and the sign
    // in the tile's own coordinates.
    if (mBarHeight > 0)
        painter->translate(0, -5);
    PixmapGridItem::paint(painter, option, widget);
    painter->restore();

    painter->save();
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(pointsForPixels(12));
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->setOpacity(1.0);
    QTextOption textOption(Qt::AlignCenter);
    textOption.setWrapMode(QTextOption::WordWrap);
    // The title's strip starts 10 in from the left, ends at the tile's right edge and is rounded
    // outwards to whole pixels.
    const QRectF titleRect =
        QRectF(bounds.left() + 10, bounds.top(), bounds.width() - 10, 20).toAlignedRect();
    painter->drawText(titleRect, mTitle, textOption);
    painter->restore();

    if (showsDownloadSign()) {
        QRectF circle(0, 0, 38, 38);
        circle.moveCenter(bounds.center());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        painter->setBrush(accentColor());
        // Corner radii of half the side, 19 of 38, turn the square into a circle; the picture
        // inside gets 32 by 32. Without a renderer the plain disc remains.
        painter->drawRoundedRect(circle, circle.width() / 2, circle.height() / 2);
        if (QSvgRenderer *renderer =
                ImageHelper::svgRenderer(QStringLiteral(":/images/ic_file_download_white_48px.svg")))
            renderer->render(painter, circle.adjusted(3, 3, -3, -3));
        painter->restore();
    }
}

void DesignGridItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    PixmapGridItem::hoverEnterEvent(event);
    mHovered = true;
    setCursor(Qt::PointingHandCursor);
    update();
}

void DesignGridItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    PixmapGridItem::hoverLeaveEvent(event);
    mHovered = false;
    setCursor(Qt::ArrowCursor);
    update();
}

void DesignGridItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The tile is not selectable itself: the press goes on to its frame, which selects it.
    PixmapGridItem::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The address comes from the downloaded list: only web addresses reach the browser.
    if (!isHttpsOrLoopbackAddress(mTargetUrl)) {
        qWarning().noquote() << "DesignGridItem::mousePressEvent - design address not opened:"
                             << NetworkDownload::loggedAddress(mTargetUrl);
        return;
    }
    ExternalUrl::open(mTargetUrl);
}

QVariant DesignGridItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return PixmapGridItem::itemChange(change, value);
}
