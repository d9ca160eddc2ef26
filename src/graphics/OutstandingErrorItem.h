// The round badge with a white exclamation mark at the top-left corner of an item placed where it
// cannot be produced (an embossed text outside the embossing areas). A click asks the controller
// for the position hint. Its owner, the item's graphics, creates, places, shows and deletes it; it
// keeps its screen size at every zoom and stays opaque.
#pragma once

#include <QGraphicsItem>
#include <QPointer>

class ItemGraphics;

class OutstandingErrorItem : public QGraphicsItem
{
public:
    // Hidden until the owner shows it; in the warning colour until told otherwise.
    explicit OutstandingErrorItem(ItemGraphics *owner);
    // Tells a live owner that its badge is gone (the scene deletes its items in any order).
    ~OutstandingErrorItem() override;

    ItemGraphics *owner() const;
    bool isWarning() const { return mIsWarning; }
    // True: the warning colour; false: the error colour.
    void setIsWarning(bool warning);

    // Moves the badge 3 item units inside the owner's top-left corner (into the owner's scene
    // first when it is not there yet).
    void updatePosition();

    // 25 x 25 device pixels in the single-sheet view, 20 x 20 elsewhere.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // With a live owner: the position hint, its embossing variant for embossed texts.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool mIsWarning = true;
    QPointer<ItemGraphics> mOwner;
};
