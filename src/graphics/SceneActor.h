// Base of the actors that exist once per editor scene (drops, hover, reference lines): invisible
// items without a model object that take input over the whole scene. The rectangle reaches far
// beyond any page, from -10000 to 90000 on both axes; the actor has no contents, so the scene
// never paints it, and what it shows are child items. The scene's set-up adds it to the scene.
#pragma once

#include <QGraphicsRectItem>
#include <QObject>

class GraphicsScene;

class SceneActor : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    explicit SceneActor(GraphicsScene *scene);

    // The editor scene the actor was made for.
    GraphicsScene *graphicsScene() const { return mScene; }

    // The area every scene actor covers.
    static constexpr QRectF area() { return QRectF(-10000, -10000, 100000, 100000); }

private:
    GraphicsScene *mScene;
};
