// Repeating SVG strip: the tiles of the ring wire.
#include "graphics/RepeatingGraphicsSvgItem.h"

#include "graphics/TileRange.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

RepeatingGraphicsSvgItem::RepeatingGraphicsSvgItem(QSvgRenderer *renderer, const QSizeF &size, bool reversed,
                                                   double spacing, QGraphicsItem *parent)
    : QGraphicsItem(parent), mRenderer(renderer), mSize(size), mReversed(reversed),
      mSpacing(std::isfinite(spacing) ? spacing : 0)
{
}

QSizeF RepeatingGraphicsSvgItem::tileSize() const
{
    if (!mRenderer || !mRenderer->isValid() || !(mSize.width() > 0) || !(mSize.height() > 0))
        return QSizeF();
    return mRenderer->viewBoxF().size().scaled(mSize, Qt::KeepAspectRatio);
}

qint64 RepeatingGraphicsSvgItem::tileCount() const
{
    const QSizeF tile = tileSize();
    // A tile without width would never advance.
    if (!(tile.width() > 0) || !(tile.height() > 0))
        return 0;
    return tilesUpTo(0, tileStep(), tile.width(), boundingRect().width(), false);
}

double RepeatingGraphicsSvgItem::tileStep() const
{
    return tileSize().width() + std::max(0.0, mSpacing);
}

double RepeatingGraphicsSvgItem::tilePosition(qint64 index) const
{
    const double offset = double(index) * tileStep();
    return mReversed ? boundingRect().width() - tileSize().width() - offset : offset;
}

QList<double> RepeatingGraphicsSvgItem::tilePositions() const
{
    QList<double> positions;
    const qint64 count = tileCount();
    for (qint64 i = 0; i < count; ++i)
        positions.append(tilePosition(i));
    return positions;
}

QRectF RepeatingGraphicsSvgItem::boundingRect() const
{
    if (!(mSize.width() > 0) || !(mSize.height() > 0))
        return QRectF();
    return QRectF(QPointF(0, 0), mSize);
}

void RepeatingGraphicsSvgItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QSizeF tile = tileSize();
    if (!painter || tile.isEmpty())
        return;
    // Only the tiles the painter reaches: the strip may be as long as a sheet read from a file.
    const QRectF reach = paintableArea(*painter);
    const qint64 count = tileCount();
    const double step = tileStep();
    // Counted from the strip's left end, where a reversed strip has its last tile.
    const double start = mReversed ? tilePosition(count - 1) : 0.0;
    const TileRange tiles = reachableTiles(start, step, tile.width(), count, reach.left(), reach.right());
    for (qint64 i = tiles.first; i <= tiles.last; ++i)
        mRenderer->render(painter, QRectF(QPointF(start + double(i) * step, 0), tile));
}
