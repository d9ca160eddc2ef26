// First-page hint: the dark bubble with its pointer and text.
#include "graphics/FirstPageHintItem.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

// Draws a dark bubble with a pointer and text, and records the press that dismisses it. paint maps
// the bounding rectangle to device pixels and draws there with the world transform off, so its
// measures are shares of the mapped size. A press sets both flags and has the parent repaint; the
// fading is left to whoever reads them.
FirstPageHintItem::FirstPageHintItem(const QString &text, QGraphicsItem *parent)
    : QGraphicsItem(parent), mText(text)
{
}

void FirstPageHintItem::dismiss()
{
    mFadeRequested = true;
    mDismissed = true;
}

QRectF FirstPageHintItem::boundingRect() const
{
    return QRectF(0, 0, 972, 214);
}

void FirstPageHintItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!painter)
        return;
    const QRectF device = painter->worldTransform().mapRect(boundingRect()).normalized();
    const double x = device.x();
    const double y = device.y();
    const double w = device.width();
    const double h = device.height();
    // Written as negations so that a NaN size is refused too.
    if (!(w > 0) || !(h > 0))
        return;
    painter->save();
    painter->setWorldMatrixEnabled(false);
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    // The body takes 87% of the height and the pointer the rest: at 200 pixels, 174 and 26.
    bubble.addRoundedRect(QRectF(x, y, w, 0.87 * h), 0.018 * w, 0.018 * w, Qt::AbsoluteSize);
    QPolygonF pointer;
    pointer << QPointF(x + w / 2 - 0.05 * w, y + 0.87 * h) << QPointF(x + w / 2 + 0.05 * w, y + 0.87 * h)
            << QPointF(x + w / 2, y + h);
    bubble.addPolygon(pointer);
    bubble.setFillRule(Qt::WindingFill);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(74, 74, 74, 255));
    painter->drawPath(bubble);
    const QPaintDevice *target = painter->device();
    const double dpi = target && target->logicalDpiY() > 0 ? target->logicalDpiY() : 96.0;
    // Turns 18% of the height from pixels into points: 200 pixels at 96 dpi give 36 pixels, or 27
    // points.
    const double points = 0.18 * h * 72.0 / dpi;
    if (points > 0) {
        QFont font(QStringLiteral("Piloti"));
        font.setPointSizeF(points);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(QRectF(x + 0.025 * w, y, w - 0.05 * w, 0.87 * h),
                          int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap), mText);
    }
    painter->restore();
}

void FirstPageHintItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    dismiss();
    // The sheet's next paint starts the fade-out.
    if (QGraphicsItem *sheet = parentItem())
        sheet->update();
    // The default handler ignores the press for an item neither selectable nor movable, which lets
    // it reach the items beneath.
    QGraphicsItem::mousePressEvent(event);
}
