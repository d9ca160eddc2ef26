// A strip that repeats one SVG picture side by side: the ring wire along a calendar's binding.
// Each tile is the picture's view box fitted into the strip's height; a reversed strip is tiled
// from its right end leftwards, so that it ends with a whole tile on the right.
#pragma once

#include <QGraphicsItem>
#include <QSizeF>

class QSvgRenderer;

class RepeatingGraphicsSvgItem : public QGraphicsItem
{
public:
    RepeatingGraphicsSvgItem(QSvgRenderer *renderer, const QSizeF &size, bool reversed, double spacing,
                             QGraphicsItem *parent = nullptr);

    QSizeF stripSize() const { return mSize; }
    bool isReversed() const { return mReversed; }
    // The x positions of the tiles in item coordinates, from the strip's starting end; none for a
    // picture without size.
    QList<double> tilePositions() const;
    qint64 tileCount() const;
    double tilePosition(qint64 index) const;
    QSizeF tileSize() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    double tileStep() const;

    QSvgRenderer *mRenderer;
    QSizeF mSize;
    bool mReversed;
    double mSpacing;
};
