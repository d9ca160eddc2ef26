// The undo step of grouping items and of dissolving a group. Its runs alternate between the two
// operations of ItemGroup with one and the same group object. The step reaches the editor scene
// only through a narrow interface: the scene's project, its display mode and its selection.
#pragma once

#include "model/ItemGroup.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>

class Item;
class Project;
class QObject;
class RootPropertyObserver;

class ItemGroupUndoCommand : public QUndoCommand
{
public:
    // What the step needs of the editor scene. The editor scene implements it; as it is a
    // toolkit object, a step that outlives the scene notices that it is gone.
    class Scene
    {
    public:
        virtual ~Scene();
        virtual Project *project() const = 0;
        virtual int displayMode() const = 0;
        // Replaces the selection by the graphics of the objects (items or sheets).
        virtual void selectObjects(const QList<QObject *> &objects) = 0;
    };

    enum Kind
    {
        Group = 0,
        Dissolve = 1,
    };

    // Group: the items to group and no group; Dissolve: no items and the group. The scene may be
    // null: undo is then suspended on the items' project and nothing is selected.
    ItemGroupUndoCommand(const QList<Item *> &items, ItemGroup *group, Scene *scene, Kind kind,
                         QUndoCommand *parent = nullptr);
    // Deletes the group when it owns it and the group is out of the tree then (no parent).
    ~ItemGroupUndoCommand() override;

    void redo() override;
    void undo() override;

    Kind kind() const { return mKind; }
    ItemGroup *group() const { return mGroup.data(); }
    // The members as the last run left them (those still alive).
    QList<Item *> items() const;
    // True while the group is out of the tree and the step keeps it.
    bool ownsGroup() const { return mOwns; }

    // For a group taken out of the tree without a step (a layout dissolves groups with undo
    // suspended): the steps that hold it own it from then on. False when no step holds it; the
    // caller still owns it then.
    static bool adoptDissolvedGroup(const ItemGroup *group);

private:
    void run(bool grouping);
    bool sceneAlive() const;

    // Where an item stood, as its own step left it.
    struct Placement
    {
        QPointer<Item> item;
        QPointF pos;
        QSizeF size;
        double rotation = 0;
    };
    static Placement placementOf(Item *item);
    static void restore(const Placement &placement);

    QList<QPointer<Item>> mItems;
    // The group and its members as the last dissolve found them: forming the group again brings
    // back its turn and rectangle, which the steps before the dissolve were recorded against.
    QList<Placement> mDissolvedPlacements;
    QPointer<ItemGroup> mGroup;
    Scene *mScene = nullptr;
    QPointer<QObject> mSceneObject;
    QPointer<RootPropertyObserver> mRoot;
    Kind mKind;
    bool mOwns = false;
};
