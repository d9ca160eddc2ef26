// The red round delete button at the top-right corner of a hovered item in the editor: it removes
// the item's content, or with automatic layout the whole box with a new layout of its page. Its
// owner, the item's graphics, creates, places and deletes it. It keeps its screen size at every
// zoom and stays opaque.
#pragma once

#include <QGraphicsItem>
#include <QPointer>

class ItemGraphics;

class ClearContentButton : public QGraphicsItem
{
public:
    // Under the hover actor of the owner's scene (at the top level of a scene without one).
    explicit ClearContentButton(ItemGraphics *owner);
    // Tells a live owner that its button is gone (the scene deletes its items in any order).
    ~ClearContentButton() override;

    ItemGraphics *owner() const;

    // Deletes the button, or, while it handles the press that made its owner let go of it, takes
    // it out of the scene and deletes it from the event loop.
    static void discard(ClearContentButton *button);

    // Moves the button 3 item units inside the owner's top-right corner.
    void updatePosition();

    // 25 x 25 device pixels in the single-sheet view, 20 x 20 elsewhere.
    QRectF boundingRect() const override;
    // A red circle with a white cross, turned with the item.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // Left button: the item's content goes (one undo step); with automatic layout a photo box or
    // an empty text box leaves the page, which is laid out again ("Auto Layout"). The press is
    // then accepted, so that nothing below the button sees it.
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    static void clearContentOf(ItemGraphics *owner);

    QPointer<ItemGraphics> mOwner;
    bool mHandlingPress = false;
    bool mDiscarded = false;
};
