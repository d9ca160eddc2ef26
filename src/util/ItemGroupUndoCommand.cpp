// Group and dissolve undo step.
#include "util/ItemGroupUndoCommand.h"

#include "model/ItemGroup.h"
#include "model/Project.h"
#include "model/RootPropertyObserver.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>

namespace {

// The live steps, GUI thread only.
QList<ItemGroupUndoCommand *> &liveCommands()
{
    // Each step enters itself in its constructor and leaves in its destructor, so the pointers
    // here stay valid.
    static QList<ItemGroupUndoCommand *> commands;
    return commands;
}

} // namespace

ItemGroupUndoCommand::Scene::~Scene() = default;

// Scene is no QObject itself, so the cast finds the object behind it for the guarded pointer; a
// scene that is not one counts as gone, and nothing is selected.
ItemGroupUndoCommand::ItemGroupUndoCommand(const QList<Item *> &items, ItemGroup *group, Scene *scene,
                                           Kind kind, QUndoCommand *parent)
    : QUndoCommand(kind == Group ? QCoreApplication::translate("QObject", "Items grouped")
                                 : QCoreApplication::translate("QObject", "Item group destroyed"),
                   parent),
      mGroup(group), mScene(scene), mSceneObject(dynamic_cast<QObject *>(scene)), mKind(kind)
{
    for (Item *item : items)
        mItems.append(item);
    RootPropertyObserver *root = scene ? scene->project() : nullptr;
    if (!root) {
        // Without a scene project the root is looked up from the group, or else from the first
        // item that is not null.
        const QObject *anchor = group;
        for (int i = 0; !anchor && i < items.size(); ++i)
            anchor = items.at(i);
        root = PropertyObserver::rootObserver(anchor);
    }
    mRoot = root;
    liveCommands().append(this);
}

ItemGroupUndoCommand::~ItemGroupUndoCommand()
{
    // Must come first: adoptDissolvedGroup below would otherwise find this very step as a holder,
    // and the group would never be deleted.
    liveCommands().removeOne(this);
    ItemGroup *group = mGroup.data();
    // Another step that holds the emptied group may still bring it back.
    if (mOwns && group && !group->parent() && !adoptDissolvedGroup(group))
        delete group;
}

// Marks every live step with this group as an owner. Deleting these steps one by one passes the
// group on until the last one deletes it, unless it has a parent again by then.
bool ItemGroupUndoCommand::adoptDissolvedGroup(const ItemGroup *group)
{
    bool held = false;
    if (!group)
        return held;
    for (ItemGroupUndoCommand *command : std::as_const(liveCommands())) {
        if (command->mGroup.data() == group) {
            command->mOwns = true;
            held = true;
        }
    }
    return held;
}

QList<Item *> ItemGroupUndoCommand::items() const
{
    QList<Item *> list;
    for (const QPointer<Item> &item : mItems) {
        if (item)
            list.append(item.data());
    }
    return list;
}

void ItemGroupUndoCommand::redo()
{
    // A Dissolve step's redo takes the same path as a Group step's undo.
    run(mKind == Group);
}

void ItemGroupUndoCommand::undo()
{
    run(mKind != Group);
}

bool ItemGroupUndoCommand::sceneAlive() const
{
    return mScene && mSceneObject;
}

ItemGroupUndoCommand::Placement ItemGroupUndoCommand::placementOf(Item *item)
{
    return Placement{item, item->pos(), item->size(), item->rotation()};
}

void ItemGroupUndoCommand::restore(const Placement &placement)
{
    Item *item = placement.item.data();
    if (!item)
        return;
    // The turn first: turning moves the item.
    item->setRotation(placement.rotation);
    item->setSize(placement.size);
    item->setPos(placement.pos);
}

void ItemGroupUndoCommand::run(bool grouping)
{
    qInfo() << (mKind == Group ? "group create" : "group destroy");
    RootPropertyObserver *root = mRoot.data();
    if (root)
        root->suspendUndo();
    QList<QObject *> selection;
    if (grouping) {
        if (ItemGroup *group = ItemGroup::groupItems(mGroup.data(), items())) {
            mGroup = group;
            mOwns = false;
            selection.append(group);
            // The group's own placement heads the list, so this test tells whether the list was
            // recorded from this group; the list is empty before the first dissolve.
            if (!mDissolvedPlacements.isEmpty() && mDissolvedPlacements.constFirst().item == group) {
                for (const Placement &placement : std::as_const(mDissolvedPlacements))
                    restore(placement);
            }
        }
    } else if (mGroup) {
        // Recorded while the group is still intact, since ungroupItems takes it apart.
        mDissolvedPlacements = {placementOf(mGroup.data())};
        for (Item *member : mGroup->items())
            mDissolvedPlacements.append(placementOf(member));
        const QList<Item *> members = ItemGroup::ungroupItems(mGroup.data(), nullptr);
        if (!members.isEmpty()) {
            // A Dissolve step is created without items; this is where it learns the members that
            // its undo groups again.
            mItems.clear();
            for (Item *member : members) {
                mItems.append(member);
                selection.append(member);
            }
            mOwns = true;
        }
    }
    if (root)
        root->resumeUndo();
    if (!selection.isEmpty() && sceneAlive() && mScene->displayMode() == 1)
        mScene->selectObjects(selection);
}
