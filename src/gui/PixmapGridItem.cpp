#include "gui/PixmapGridItem.h"

#include "graphics/GridGraphics.h"
#include "graphics/ProgressIndicator.h"
#include "util/DisplayRatio.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

PixmapGridItem::PixmapGridItem(int index, QObject *grid, Document *document, bool showsLoadingIndicator,
                               int badgeMode, QGraphicsItem *parentItem)
    : GridDelegateItem(index, grid, parentItem), mDocument(document), mBadgeMode(badgeMode)
{
    if (showsLoadingIndicator)
        mLoadingIndicator = new ProgressIndicator(this, this);
}

PixmapGridItem::~PixmapGridItem() = default;

void PixmapGridItem::setAspectRatio(double ratio)
{
    if (!mAspectRatioPending)
        return;
    if (ratio != mAspectRatio)
        mAspectRatio = ratio;
    mAspectRatioPending = false;
}

void PixmapGridItem::setLoadResult(bool stale, bool ok, double ratio, bool cancelled)
{
    if (!stale && !cancelled) {
        mHasPixmapError = !ok;
        mAspectRatioPending = ratio != mAspectRatio;
        if (ok)
            setAspectRatio(ratio);
    }
    update();
}

void PixmapGridItem::startLoadingIndicator()
{
    if (!mLoadingIndicator)
        return;
    mLoadingIndicator->centerInParent();
    mLoadingIndicator->showIndicator();
}

void PixmapGridItem::stopLoadingIndicator()
{
    if (mLoadingIndicator)
        mLoadingIndicator->hideIndicator();
}

void PixmapGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QRectF bounds = rect();
    const double ratio = usesDevicePixelRatio() ? currentDevicePixelRatio() : 1.0;
    const QSize target(int(std::lround(int(bounds.width()) * ratio)),
                       int(std::lround(int(bounds.height()) * ratio)));
    QPixmap pixmap = loadPixmap(target);
    // Only when it differs: setting it detaches the pixmap from the cache's copy.
    if (!pixmap.isNull() && pixmap.devicePixelRatio() != ratio)
        pixmap.setDevicePixelRatio(ratio);

    if (mHasPixmapError) {
        painter->save();
        painter->setBackgroundMode(Qt::TransparentMode);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(Qt::red, Qt::BDiagPattern));
        painter->drawRect(bounds);
        painter->restore();
        painter->save();
        const double h = bounds.height();
        const QRectF band(bounds.left(), bounds.top() + h * 0.5 - h / 3.0 * 0.5, bounds.width(), h / 3.0);
        painter->fillRect(band, Qt::red);
        painter->setPen(Qt::white);
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(8);
        painter->setFont(font);
        painter->drawText(band, Qt::AlignCenter, tr("Error"));
        painter->restore();
        return;
    }
    if (pixmap.isNull()) {
        GridDelegateItem::paint(painter, option, widget);
        return;
    }
    QRectF area(QPointF(), QSizeF(pixmap.size()) / pixmap.devicePixelRatio());
    area.moveCenter(bounds.center());
    const GridGraphics *owner = grid();
    if (owner && owner->alignsTilesToBottom())
        area.moveBottom(bounds.bottom());
    if (area != mContentRect)
        mContentRect = area;
    painter->drawPixmap(area, pixmap, QRectF(pixmap.rect()));
}

QVariant PixmapGridItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    return GridDelegateItem::itemChange(change, value);
}
