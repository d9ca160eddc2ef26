// Toast over an item: dimmed item, rounded box, fitted message.
#include "graphics/ToastGraphicsItem.h"

#include "graphics/ItemGraphics.h"
#include "graphics/TextPathPainting.h"
#include "model/Item.h"
#include "model/Sheet.h"
#include "util/AnimationTiming.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPen>
#include <QPropertyAnimation>
#include <QTimer>

#include <algorithm>

// Draws a short notice over an item and times how long it lasts. The constructor copies the item's
// position and rotation and fixes the box rectangle, which the invisible child mBox merely holds;
// paint does the drawing from it. startFadeIn animates the box opacity, its end starts the hold
// timer, and the timer emits animationFinished.
ToastGraphicsItem::ToastGraphicsItem(ItemGraphics *itemGraphics, QGraphicsItem *parent)
    : QObject(nullptr), QGraphicsRectItem(parent), mItemGraphics(itemGraphics)
{
    setPen(Qt::NoPen);
    const Item *item = itemGraphics ? itemGraphics->item() : nullptr;
    if (item) {
        setPos(item->pos());
        setRotation(item->rotation());
    }
    mBox = new QGraphicsRectItem(this);
    mBox->setBrush(Qt::transparent);
    mBox->setPen(Qt::NoPen);
    const Sheet *sheet = item ? item->sheet() : nullptr;
    const QSizeF page = sheet ? sheet->size() : QSizeF();
    // The longer page side sets the scale, so the box does not depend on the item's size: a page
    // of 400 by 300 gives a box of 68 by 20.
    const double m = std::max(page.width(), page.height());
    const QSizeF box(0.17 * m, 0.05 * m);
    const QPointF centre = boundingRect().center();
    mBox->setRect(QRectF(centre - QPointF(box.width() / 2, box.height() / 2), box));
}

QSizeF ToastGraphicsItem::itemSize() const
{
    // mItemGraphics turns null when the graphics are destroyed; the size, and with it boundingRect
    // and shape, is then empty.
    const Item *item = mItemGraphics ? mItemGraphics->item() : nullptr;
    return item ? item->size() : QSizeF();
}

void ToastGraphicsItem::setMessage(const QString &message)
{
    mMessage = message;
    update();
}

void ToastGraphicsItem::setBackgroundOpacity(double opacity)
{
    mBackgroundOpacity = opacity;
    update();
}

void ToastGraphicsItem::setBoxOpacity(double opacity)
{
    mBoxOpacity = opacity;
    update();
}

QRectF ToastGraphicsItem::boxRect() const
{
    return mBox->rect();
}

QRectF ToastGraphicsItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), itemSize());
}

QPainterPath ToastGraphicsItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void ToastGraphicsItem::startFadeIn()
{
    auto *group = new QParallelAnimationGroup(this);
    // The animation finds the property by this name, so it must match the Q_PROPERTY; each step
    // goes through setBoxOpacity, which asks for the repaint.
    auto *fade = new QPropertyAnimation(this, "mBoxOpacity", group);
    fade->setStartValue(0.3);
    fade->setEndValue(1.0);
    fade->setDuration(animationDuration(kFadeInMs));
    group->addAnimation(fade);
    connect(group, &QAbstractAnimation::finished, this, &ToastGraphicsItem::onAnimationFinished);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastGraphicsItem::onAnimationFinished()
{
    // With this as context, the pending call is dropped if the toast is destroyed during the hold
    // time.
    QTimer::singleShot(animationDuration(int(mHoldTime)), this, &ToastGraphicsItem::animationFinished);
}

double ToastGraphicsItem::messagePixelSize(const QString &message, const QSizeF &box)
{
    return fittedTextPixelSize(message, box.height() * 0.8, box.width() * 0.8);
}

void ToastGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsRectItem::paint(painter, option, widget);
    painter->save();
    painter->setOpacity(mBackgroundOpacity);
    painter->fillRect(boundingRect(), brush());
    // setOpacity replaces the earlier value rather than multiplying it, so the background's
    // opacity does not dim the box. The message is painted under the same value and fades in with
    // the box.
    painter->setOpacity(mBoxOpacity);
    const QRectF box = mBox->rect();
    QPainterPath rounded;
    rounded.addRoundedRect(box, 0.2 * box.height(), 0.2 * box.height());
    painter->fillPath(rounded, QColor(QStringLiteral("#333")));
    if (!mMessage.isEmpty() && box.width() > 0 && box.height() > 0)
        painter->fillPath(centredTextPath(mMessage, messagePixelSize(mMessage, box.size()), box), Qt::white);
    painter->restore();
}
