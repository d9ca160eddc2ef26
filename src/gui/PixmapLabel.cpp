/*
 * Paints a picture and an optional hover frame into a box whose size comes from `preferredSize`,
 * which the constructor, the size hint, the painting and the polish handling all ask, so layout
 * and drawing agree. Enter and leave events only switch a flag and request a repaint. The picture
 * is scaled at each paint, so replacing it needs no new layout.
 */
#include "gui/PixmapLabel.h"

#include <QEvent>
#include <QPainter>

PixmapLabel::PixmapLabel(const QString &path, const QSize &size, QWidget *parent)
    : QLabel(parent), mPixmap(path), mSize(size)
{
    setFixedSize(preferredSize());
}

void PixmapLabel::setPicture(const QImage &image)
{
    mPixmap = QPixmap::fromImage(image);
    update();
}

void PixmapLabel::setHoverColor(const QColor &color)
{
    mHoverColor = color;
    update();
}

QSize PixmapLabel::preferredSize() const
{
    // The base class's hint is named explicitly: the overridden `sizeHint` calls this method and
    // would recurse without end.
    return mSize.isValid() && !mSize.isEmpty() ? mSize : QLabel::sizeHint().expandedTo(minimumSize());
}

QSize PixmapLabel::sizeHint() const
{
    return preferredSize();
}

void PixmapLabel::paintEvent(QPaintEvent *)
{
    const QRectF target(QPointF(0, 0), QSizeF(preferredSize()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!mPixmap.isNull()) {
        // A picture of 200 x 100 in a box of 50 x 50 becomes 50 x 25 and, once centred, starts at
        // y = 12.5.
        QRectF picture(QPointF(0, 0),
                       mPixmap.deviceIndependentSize().scaled(target.size(), Qt::KeepAspectRatio));
        picture.moveCenter(target.center());
        painter.drawPixmap(picture, mPixmap, QRectF(mPixmap.rect()));
    }
    if (mHoverColor.isValid() && mHovered) {
        QPen pen(mHoverColor, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inside the label: the pen's centre runs half a pixel in from the edge.
        painter.drawRect(target.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

bool PixmapLabel::event(QEvent *event)
{
    // The base class goes first, so that the size read below already reflects the polishing.
    const bool handled = QLabel::event(event);
    // A style sheet sets its minimum size while polishing: the fixed size follows it.
    const bool ownSize = mSize.isValid() && !mSize.isEmpty();
    if (!ownSize && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)) {
        const QSize preferred = preferredSize();
        if (minimumSize() != preferred || maximumSize() != preferred)
            setFixedSize(preferred);
    }
    return handled;
}

void PixmapLabel::enterEvent(QEnterEvent *event)
{
    mHovered = true;
    update();
    QLabel::enterEvent(event);
}

void PixmapLabel::leaveEvent(QEvent *event)
{
    mHovered = false;
    update();
    QLabel::leaveEvent(event);
}
