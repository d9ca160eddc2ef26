/*
 * Paints a pixmap over the styled background, centred in the frame's contents and as large as its
 * proportions allow, and emits clicked() when the left button is released.
 */
#include "gui/EmptyHelpWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

void EmptyHelpWidget::paintEvent(QPaintEvent *event)
{
    StyleAbleWidget::paintEvent(event);
    if (mPixmap.isNull())
        return;
    const QRectF target = pictureTarget(pictureArea(), Qt::KeepAspectRatio);
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, mPixmap, QRectF(mPixmap.rect()));
}

void EmptyHelpWidget::mouseReleaseEvent(QMouseEvent *event)
{
    StyleAbleWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void EmptyHelpWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Not passed to the base class. The release after it still emits clicked(), so a double click
    // counts twice.
    event->accept();
}

QRect EmptyHelpWidget::pictureArea() const
{
    QStyleOptionFrame option;
    option.initFrom(this);
    return style()->subElementRect(QStyle::SE_FrameContents, &option, this);
}

QRectF EmptyHelpWidget::pictureTarget(const QRect &area, Qt::AspectRatioMode mode) const
{
    // Measured in device-independent pixels: a 200 by 100 picture in a 100 by 100 area becomes 100
    // by 50, with 25 free above and below.
    const QSizeF size = mPixmap.deviceIndependentSize().scaled(QSizeF(area.size()), mode);
    QRectF target(QPointF(0, 0), size);
    target.moveCenter(QRectF(area).center());
    return target;
}
