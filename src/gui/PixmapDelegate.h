// Item delegate that draws the line samples of the pen style list, and the sample drawing shared
// with the closed pen style box.
#pragma once

#include <QItemDelegate>

class QPainter;
class QRect;

// A horizontal line 4 px wide in the painter's current pen colour, from x = 5 to x = the
// rectangle's width at the rectangle's vertical middle. Style 6 draws short dashes (0.1 pen widths,
// gaps of 1.5); any other style is taken as a `Qt::PenStyle`. The painter's state is kept.
void drawPenSample(QPainter *painter, int style, const QRect &rect);

class PixmapDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    PixmapDelegate() : QItemDelegate(nullptr) {}

    // The row's background and focus frame, then the sample of the row's pen style (its
    // `Qt::UserRole` data) in the text colour at 90 %, or "No Border" for style 0. A brush in the
    // row's `Qt::ForegroundRole` data replaces the text colour.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
