// Item group: forming and dissolving a group with the page geometry of its members.
#include "model/ItemGroup.h"

#include "graphics/ItemGroupGraphics.h"
#include "util/ItemGroupUndoCommand.h"

#include <QGraphicsScene>

#include <algorithm>

// Makes several items behave as one: members are moved under a group item with positions relative
// to it, and get page positions back when it is dissolved. Grouping and ungrouping each run in two
// passes: with undo active, the call only pushes a command, whose redo re-enters the same method
// with undo suspended and does the work. Editing state and content are derived from the members,
// so the group stores neither.
bool ItemGroup::isEditing() const
{
    return std::any_of(mItems.cbegin(), mItems.cend(),
                       [](const Item *member) { return member->isEditing(); });
}

bool ItemGroup::hasContent() const
{
    return !mItems.isEmpty();
}

bool ItemGroup::canStartEditing() const
{
    return false;
}

bool ItemGroup::isSelectable() const
{
    // Holds for a group nested in another group too, unlike the base rule for group members.
    return true;
}

ItemGroup *ItemGroup::groupItems(ItemGroup *group, const QList<Item *> &items)
{
    QList<Item *> members;
    for (Item *item : items) {
        if (!item)
            continue;
        // The later mention of an item counts.
        members.removeOne(item);
        members.append(item);
    }
    // Counted after nulls and repeats are dropped, so the same item given twice forms no new
    // group; an existing group accepts a single item.
    if (members.size() < (group ? 1 : 2))
        return nullptr;
    if (!isUndoSuspended(members.constFirst())) {
        // One step, whose first redo comes back here with undo suspended.
        auto *command = new ItemGroupUndoCommand(items, group, nullptr, ItemGroupUndoCommand::Group);
        pushUndoCommand(members.constFirst(), command);
        return command->group();
    }
    // The group joins the parent item of the first item given.
    Item *parent = nullptr;
    for (const Item *item : items) {
        if (item) {
            parent = item->parentItem();
            break;
        }
    }

    if (!group) {
        group = new ItemGroup;
        group->initialize(QPointF(0, 0), QSizeF());
    }
    group->setRotation(0);

    std::stable_sort(members.begin(), members.end(),
                     [](const Item *a, const Item *b) { return a->zValue() < b->zValue(); });

    QRectF rect;
    bool first = true;
    int highest = 0;
    for (const Item *member : std::as_const(members)) {
        const QRectF box = member->mappedRect();
        if (first || rect.isEmpty())
            rect = box;
        else
            rect = rect.united(box);
        first = false;
        highest = std::max(highest, int(member->zValue()));
    }
    group->setPos(rect.topLeft());
    group->setSize(rect.size());

    if (parent) {
        parent->addItem(group);
        // Needs the parent set first. With members at 1 and 3, the group goes to 4, directly above
        // the topmost member.
        group->setZValue(highest + 1);
    }
    for (Item *member : std::as_const(members)) {
        // Read before the move and made relative after it: (15, 30) in a box starting at (10, 20)
        // becomes (5, 10).
        const QPointF position = member->pos();
        group->addItem(member);
        member->setPos(position - rect.topLeft());
    }
    return group;
}

QList<Item *> ItemGroup::ungroupItems(ItemGroup *group, QGraphicsScene *scene)
{
    QList<Item *> result;
    if (!group)
        return result;
    Item *parent = group->parentItem();
    if (!parent || group->mItems.isEmpty())
        return result;
    if (!isUndoSuspended(group)) {
        auto *command = new ItemGroupUndoCommand(
            {}, group, dynamic_cast<ItemGroupUndoCommand::Scene *>(scene), ItemGroupUndoCommand::Dissolve);
        pushUndoCommand(group, command);
        return command->items();
    }
    const int base = std::max(0, int(group->zValue()));
    // A copy, because removing members below changes the group's own list.
    const QList<Item *> members = group->mItems;
    // Where the graphics draw the group: at its position, turned about that point.
    const QTransform placement = group->placement();
    for (Item *member : members) {
        const QPointF position = placement.map(member->pos());
        // Rotation comes first because turning about the origin shifts the position, which the
        // mapped one then overrides. For a group at (100, 50) turned by 90, a member at (10, 0)
        // lands at (100, 60).
        member->setRotation(member->rotation() + group->rotation());
        result.append(member);
        member->setPos(position);
    }
    for (Item *member : members)
        group->removeItem(member);
    parent->removeItem(group);
    // With the group gone, its index is free: two members of a group at 3 take 3 and 4, keeping
    // their order.
    for (int i = 0; i < members.size(); ++i) {
        parent->addItem(members.at(i));
        members.at(i)->setZValue(i + base);
    }
    return result;
}

QGraphicsItem *ItemGroup::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new ItemGroupGraphics(this, scene), scene);
}
