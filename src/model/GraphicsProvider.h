// Mix-in of the model objects that create their graphics for a scene. The graphics are derived
// from the model and never owned by it: the provider only keeps, per scene, the graphics item it
// created there.
#pragma once

#include <QHash>

class QGraphicsItem;
class QGraphicsScene;

class GraphicsProvider
{
public:
    GraphicsProvider();
    virtual ~GraphicsProvider();

    GraphicsProvider(const GraphicsProvider &) = delete;
    GraphicsProvider &operator=(const GraphicsProvider &) = delete;

    // The graphics cached so far, by scene.
    const QHash<QGraphicsScene *, QGraphicsItem *> &graphicsCache() const { return mGraphicsCache; }

protected:
    QHash<QGraphicsScene *, QGraphicsItem *> mGraphicsCache;
};
