// Mix-in of the model objects that create their graphics for a scene. The graphics are derived
// from the model and never owned by it: the provider only keeps, per scene, the graphics item it
// created there, and drops it when the graphics or the scene go away.
#pragma once

#include <QHash>

class GraphicsScene;
class QGraphicsItem;

class GraphicsProvider
{
public:
    GraphicsProvider();
    // Deletes the graphics still cached.
    virtual ~GraphicsProvider();

    GraphicsProvider(const GraphicsProvider &) = delete;
    GraphicsProvider &operator=(const GraphicsProvider &) = delete;

    // A new graphics item of the object for the scene, owned by the caller (or its scene).
    virtual QGraphicsItem *createGraphics(GraphicsScene *scene) = 0;

    // The cached graphics of the scene; created and cached on first use, but only on the GUI
    // thread or for a render scene. Null for a null scene and otherwise.
    QGraphicsItem *graphics(GraphicsScene *scene);
    // The cached graphics of the scene without creating them.
    QGraphicsItem *cachedGraphics(const GraphicsScene *scene) const;
    // In every scene where this object has graphics: the child's graphics (created on demand)
    // are parented under them.
    void addChildGraphics(GraphicsProvider *child);
    // Removes the object's graphics from every scene and from the cache and deletes them.
    void removeAllGraphics();

    // The graphics cached so far, by scene.
    const QHash<GraphicsScene *, QGraphicsItem *> &graphicsCache() const { return mGraphicsCache; }

    // Drops the cache entry of a scene that goes away (its items are deleted by the scene).
    void forgetScene(GraphicsScene *scene);
    // Drops the entry of graphics that are being deleted.
    void forgetGraphics(GraphicsScene *scene, const QGraphicsItem *graphics);

protected:
    QHash<GraphicsScene *, QGraphicsItem *> mGraphicsCache;
};
