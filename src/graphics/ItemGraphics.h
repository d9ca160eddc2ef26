// The graphics of an item in one scene. This base draws the item through its style; the item
// classes' own graphics derive from it. It tells its item when it goes away, so that the item's
// per-scene cache never keeps it.
#pragma once

#include <QGraphicsItem>

class GraphicsScene;
class Item;
struct PaintContext;

class ItemGraphics : public QGraphicsItem
{
public:
    ItemGraphics(Item *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~ItemGraphics() override;

    Item *item() const { return mItem; }
    GraphicsScene *graphicsScene() const { return mScene; }

    // Takes the item's position and its rotation about the rotation origin.
    void updateGeometry();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The content (photo, text) and the hints over it; nothing here.
    virtual void paintContent(PaintContext &context);
    virtual void paintHints(PaintContext &context);
    // True for the graphics of image boxes (their photo is treated apart by the styles).
    virtual bool isImageGraphics() const { return false; }

    // Called by the item when it goes away first.
    void detachFromItem() { mItem = nullptr; }

private:
    Item *mItem;
    GraphicsScene *mScene;
};

// The graphics of a layer: the children's graphics are parented under it; it paints nothing.
class LayerGraphics : public ItemGraphics
{
public:
    LayerGraphics(Item *layer, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};
