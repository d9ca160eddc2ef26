// The pen style rows and the shared sample.
#include "gui/PixmapDelegate.h"

#include <QApplication>
#include <QBrush>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTextOption>

// Draws a pen style as a horizontal line, for the list rows painted by the delegate below and for
// other callers. The line takes only its colour from the painter's current pen, so callers set
// that first; width and dashes are decided here, and the painter's state is restored afterwards.
void drawPenSample(QPainter *painter, int style, const QRect &rect)
{
    if (!painter)
        return;
    painter->save();
    QPen pen(painter->pen().color());
    if (style == 6)
        pen.setDashPattern({0.1, 1.5});
    else
        pen.setStyle(Qt::PenStyle(style));
    // Dash lengths are multiples of the pen width, so at width 4 the custom pattern gives dashes
    // of 0.4 and gaps of 6.
    pen.setWidth(4);
    painter->setPen(pen);
    const int y = rect.top() + rect.height() / 2;
    painter->drawLine(5, y, rect.width(), y);
    painter->restore();
}

void PixmapDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    drawBackground(painter, option, index);
    drawFocus(painter, option, option.rect.adjusted(0, 0, -1, -1));

    const int style = index.data(Qt::UserRole).toInt();

    painter->save();
    QPalette palette = option.palette.resolve(QApplication::palette("QMenu"));
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // A row's own foreground brush overrides the palette before the text colour is read.
    if (foreground.canConvert<QBrush>()) {
        const QBrush brush = foreground.value<QBrush>();
        palette.setBrush(QPalette::WindowText, brush);
        palette.setBrush(QPalette::ButtonText, brush);
        palette.setBrush(QPalette::Text, brush);
    }
    QColor color = palette.color(QPalette::Text);
    color.setAlphaF(0.9f);
    painter->setPen(QPen(QBrush(color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    const QRect area = option.rect.adjusted(5, 0, -5, 0);
    if (style != 0)
        drawPenSample(painter, style, area);
    else
        painter->drawText(QRectF(area), tr("No Border"), QTextOption());
    painter->restore();
}
