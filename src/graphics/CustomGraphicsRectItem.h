// A rectangle item whose position and rectangle are object properties ("mCustomPos",
// "mCustomRect"), so that animations can move and resize it. The write functions are virtual:
// subclasses add what follows a move or a resize. The item tree owns it; its object part has no
// parent.
#pragma once

#include <QGraphicsRectItem>
#include <QObject>

class CustomGraphicsRectItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(QRectF mCustomRect READ customRect WRITE setCustomRect)
    Q_PROPERTY(QPointF mCustomPos READ customPos WRITE setCustomPos)

public:
    explicit CustomGraphicsRectItem(QGraphicsItem *parent = nullptr);

    // The item's current rectangle and position (also after a plain setRect or setPos).
    QRectF customRect() const { return rect(); }
    QPointF customPos() const { return pos(); }

    // Stores the value and makes it the item's rectangle.
    virtual void setCustomRect(const QRectF &rect);
    // Stores the value and makes it the item's position.
    virtual void setCustomPos(const QPointF &pos);

protected:
    QRectF mCustomRect;
    QPointF mCustomPos;
};
