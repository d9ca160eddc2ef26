// Automatic-layout row: the overview tile's form.
#include "graphics/AutoLayoutButtonGraphicsItem.h"

#include "graphics/HoverableGraphicsPathItem.h"
#include "graphics/PreviewSheetGraphics.h"
#include "model/Sheet.h"

#include <QPainter>

AutoLayoutButtonGraphicsItem::AutoLayoutButtonGraphicsItem(PreviewSheetGraphics *tile, int side)
    : QGraphicsObject(tile), mSheet(tile ? tile->sheet() : nullptr), mTile(tile), mSide(side)
{
    mPrevious = new HoverableGraphicsPathItem(
        QStringLiteral(":/images/ic_keyboard_arrow_left_white_24px.svg"), mIconSize, this);
    mNext = new HoverableGraphicsPathItem(QStringLiteral(":/images/ic_keyboard_arrow_right_white_24px.svg"),
                                          mIconSize, this);
}

void AutoLayoutButtonGraphicsItem::updatePosition()
{
    if (!mTile)
        return;
    const QRectF anchor = mTile->boundingRect().adjusted(15, 0, -15, -35);
    const double width = mIconSize * 2 + mSpacing;
    const double x = mSide == 0 ? anchor.left() : anchor.right() - width;
    prepareGeometryChange();
    setPos(x, anchor.bottom() + 4);
    mPrevious->setPos(0, 0);
    mPrevious->show();
    mNext->setPos(mIconSize + mSpacing, 0);
    mNext->show();
}

QRectF AutoLayoutButtonGraphicsItem::boundingRect() const
{
    double width = mPrevious->boundingRect().width();
    if (mNext->isVisible())
        width += mNext->boundingRect().width() + mSpacing;
    return QRectF(0, 0, width, mPrevious->boundingRect().height());
}

void AutoLayoutButtonGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(boundingRect(), QColor(QStringLiteral("#444")));
}
