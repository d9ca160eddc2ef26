// Base of the actors that exist once per editor scene (drops, hover, reference lines): invisible
// graphics without a model object that handle input for the whole scene. They draw nothing of
// their own; what they show are child items.
#pragma once

#include "graphics/GraphicsObject.h"

class SceneActor : public GraphicsObject
{
    Q_OBJECT

public:
    explicit SceneActor(GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};
