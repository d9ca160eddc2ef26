// Mix-in of the model objects that create their graphics for a scene. The graphics are derived
// from the model and never owned by it: the provider only keeps, per scene, the graphics item it
// created there (or that it created nothing), and drops the entry when the graphics or the scene
// go away.
//
// Threads: the cache has no lock. Editor graphics are made and used on the GUI thread only; a
// render scene on a worker thread may ask for graphics only of objects that no other thread works
// with: the read-only snapshot of a project (`Project::createSnapshot`) or objects without a
// project. A worker's request for an object of a live project gets null and a warning.
#pragma once

#include <QHash>

class GraphicsScene;
class QGraphicsItem;

class GraphicsProvider
{
public:
    GraphicsProvider();
    // Lets go of the graphics still cached (the model classes remove them while they are whole).
    virtual ~GraphicsProvider();

    GraphicsProvider(const GraphicsProvider &) = delete;
    GraphicsProvider &operator=(const GraphicsProvider &) = delete;

    // A new graphics item of the object for the scene (a QGraphicsObject, without parent item),
    // or null when the object shows nothing there.
    virtual QGraphicsItem *createGraphics(GraphicsScene *scene) = 0;

    // The graphics of the scene, created on first use and cached, also when creation gave
    // nothing (the next call answers null without creating again). Off the GUI thread nothing is
    // created for an editor scene or for an object of a live project (null, no entry).
    QGraphicsItem *graphics(GraphicsScene *scene);
    // The cached graphics of the scene without creating them.
    QGraphicsItem *cachedGraphics(const GraphicsScene *scene) const;
    // In every scene where this object has graphics: the child's graphics (created on demand)
    // are parented under them.
    void addChildGraphics(GraphicsProvider *child);
    // Empties the cache; each graphics item paints nothing from now on, leaves its scene, lets
    // go of this object and is deleted by its thread's next deferred-delete pass (so an item
    // that handles an event is never deleted under it). The graphics of child objects stay with
    // their own providers, out of the scene until they are attached again.
    void removeAllGraphics();

    // The graphics cached so far, by scene; a value may be null.
    const QHash<GraphicsScene *, QGraphicsItem *> &graphicsCache() const { return mGraphicsCache; }

    // Drops the cache entry of a scene that goes away (its items are deleted by the scene); a
    // cached item that is no longer in that scene is deleted here.
    void forgetScene(GraphicsScene *scene);
    // Drops the entry that holds these graphics (they are being deleted); nothing when none does.
    void forgetGraphics(const QGraphicsItem *graphics);

private:
    QHash<GraphicsScene *, QGraphicsItem *> mGraphicsCache;
};
