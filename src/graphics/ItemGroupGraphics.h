// The graphics of a group of items: the members' graphics are its children. It takes their mouse
// events, so that a click or drag on a member acts on the group, and it resizes them with itself,
// always proportionally.
#pragma once

#include "graphics/ItemGraphics.h"

class ItemGroup;

class ItemGroupGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    ItemGroupGraphics(ItemGroup *group, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    ItemGroup *group() const { return mGroup; }
    // The children that are item graphics, in child order.
    QList<ItemGraphics *> memberGraphics() const;

    bool canStartDrag() override { return true; }
    // A resize handle always resizes proportionally.
    int geometryChangeKind(GeometryChanger *changer) override;
    // A proportional resize scales every member by the width ratio first.
    void applyGeometryChange(GeometryChanger *changer, const QRectF &newRect, const QRectF &oldRect) override;
    void geometryDidChange() override;

    QRectF boundingRect() const override;
    // The union of the members' shapes.
    QPainterPath shape() const override;

    void detachFromModel() override;

private:
    ItemGroup *mGroup;
};
