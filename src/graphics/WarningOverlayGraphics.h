// The striped warning that an item graphics of the editor paints over its item (text overflow,
// an image that failed to load or has too low a resolution). It is a child of its owner and never
// paints by itself: the owner calls `paintWarning` while it paints its hints.
#pragma once

#include <QGraphicsRectItem>
#include <QList>
#include <QString>

class ItemGraphics;
struct PaintContext;

class WarningOverlayGraphics : public QGraphicsRectItem
{
public:
    explicit WarningOverlayGraphics(ItemGraphics *owner);

    // Red diagonal stripes over the item's outline (inside an image box not on its border band)
    // and, with a caption, a red band across the middle with the caption in white.
    virtual void paintWarning(PaintContext &context, const QString &caption);

    // The item rectangle turned by 45 degrees about its centre, bounded.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    // The distance between two stripes for an item of that size.
    static double stripeSpacing(const QSizeF &itemSize);
    // Where the stripes lie across a height: 0, then each step truncated to whole units.
    static QList<double> stripeOffsets(double spacing, double height);

private:
    QRectF itemRect() const;

    ItemGraphics *mItemGraphics;
};
