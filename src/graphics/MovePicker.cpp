// Move handle: its picture and the hand cursor while pressed.
#include "graphics/MovePicker.h"

#include "util/Utilities.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>

// Draws the move handle as one of two pictures centred on its position, and closes the hand from
// press to release. Geometry and painting both ask pixmap(), so they agree on the picture in use;
// without one the rectangle is empty and nothing is drawn.
MovePicker::MovePicker(SelectionRect *owner) : RectPointPicker(16, owner)
{
    setUp();
}

MovePicker::MovePicker(ItemGraphics *itemGraphics, QGraphicsItem *parent)
    : RectPointPicker(16, itemGraphics, parent)
{
    setUp();
}

void MovePicker::setUp()
{
    setCursor(Qt::OpenHandCursor);
    setToolTip(QCoreApplication::translate("QObject", "move box"));
}

QPixmap MovePicker::pixmap() const
{
    // A reference to the member, so loading fills the cache itself. A picture that failed to load
    // stays null and is tried again at the next call.
    QPixmap &picture = isHovered() ? mHover : mNormal;
    if (picture.isNull())
        picture = loadPixmap(isHovered() ? QStringLiteral(":/images/control_move_box_hover.png")
                                         : QStringLiteral(":/images/control_move_box_normal.png"));
    return picture;
}

QRectF MovePicker::boundingRect() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return QRectF();
    // Converts stored pixels to view units: 84 pixels at ratio 2 give 42, and the rectangle starts
    // at -21.
    const double ratio = picture.devicePixelRatio() > 0 ? picture.devicePixelRatio() : 1.0;
    const double w = picture.width() / ratio;
    const double h = picture.height() / ratio;
    return QRectF(-w / 2, -h / 2, w, h);
}

void MovePicker::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    painter->save();
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    painter->drawPixmap(boundingRect().topLeft(), picture);
    painter->restore();
}

void MovePicker::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    setCursor(Qt::ClosedHandCursor);
    RectPointPicker::mousePressEvent(event);
}

void MovePicker::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    setCursor(Qt::OpenHandCursor);
    RectPointPicker::mouseReleaseEvent(event);
}
