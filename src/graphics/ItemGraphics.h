// The graphics of an item in one scene. This base draws the item through its style; the item
// classes' own graphics derive from it. It tells its item when it goes away, so that the item's
// per-scene cache never keeps it.
#pragma once

#include "graphics/GraphicsObject.h"

class Item;
struct PaintContext;

class ItemGraphics : public GraphicsObject
{
    Q_OBJECT

public:
    enum
    {
        Type = QGraphicsItem::UserType + 1
    };

    ItemGraphics(Item *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~ItemGraphics() override;

    Item *item() const { return mItem; }
    int type() const override { return Type; }

    // Enters or leaves editing mode: the base tells the item.
    virtual void setEditing(bool editing, const QPointF &hitPos, bool doubleClick);

    // Takes the item's position and its rotation about the rotation origin.
    void updateGeometry();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The content (photo, text) and the hints over it; nothing here.
    virtual void paintContent(PaintContext &context);
    virtual void paintHints(PaintContext &context);
    // True for the graphics of image boxes (their photo is treated apart by the styles).
    virtual bool isImageGraphics() const { return false; }

    // The item's cache dropped these graphics: they show nothing from now on.
    void detachFromModel() override { mItem = nullptr; }

private:
    Item *mItem;
};

// The graphics of a layer: the children's graphics are parented under it. Only the top layer's
// graphics paint: the sheet's page numbers, below the top layer's items.
class LayerGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    enum
    {
        Type = QGraphicsItem::UserType + 5
    };

    LayerGraphics(Item *layer, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    int type() const override { return Type; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    bool isTopLayer() const;
};
