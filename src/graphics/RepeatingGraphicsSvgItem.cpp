// Repeating SVG strip: the tiles of the ring wire.
#include "graphics/RepeatingGraphicsSvgItem.h"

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

QList<double> RepeatingGraphicsSvgItem::tilePositions() const
{
    QList<double> positions;
    const QSizeF tile = tileSize();
    // A tile without width would never advance.
    if (!(tile.width() > 0) || !(tile.height() > 0))
        return positions;
    const double step = tile.width() + std::max(0.0, mSpacing);
    const double width = boundingRect().width();
    if (mReversed) {
        for (double x = width - tile.width(); x >= 0; x -= step)
            positions.append(x);
    } else if (width >= tile.width()) {
        for (double x = 0; tile.width() + x <= width; x += step)
            positions.append(x);
    }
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
    const QList<double> positions = tilePositions();
    for (const double x : positions)
        mRenderer->render(painter, QRectF(QPointF(x, 0), tile));
}
