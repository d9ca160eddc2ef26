// Base of the graphics objects that belong to one scene: sheet and item graphics and the sheet
// actors. It keeps the scene it was made for (it does not add itself to it: being the child of an
// item in the scene puts it there). Graphics that a model object's cache keeps let go of that
// object when the cache drops them, so that their deferred deletion never reaches back into it.
#pragma once

#include <QGraphicsObject>

class GraphicsScene;

class GraphicsObject : public QGraphicsObject
{
    Q_OBJECT

public:
    GraphicsObject(GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    GraphicsScene *graphicsScene() const { return mScene; }

    // Stops showing and reporting to the model object; nothing in the base.
    virtual void detachFromModel() {}

private:
    GraphicsScene *mScene;
};
