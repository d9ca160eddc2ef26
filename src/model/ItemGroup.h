// A group of items that are moved, resized and styled together. The members are the group's
// child items, with positions relative to the group and rotations of their own within it.
#pragma once

#include "model/Item.h"

#include <QList>

class QGraphicsScene;

class ItemGroup : public Item
{
    Q_OBJECT

public:
    ItemGroup() = default;

    // While one member is being edited.
    bool isEditing() const override;
    // With at least one member.
    bool hasContent() const override;
    bool canStartEditing() const override;
    // Also as the member of another group.
    bool isSelectable() const override;
    // The group's graphics with the members' graphics parented under them.
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;

    // Forms a group (a new one when `group` is null, else the given one again) of the items in
    // the parent item of the first of them: the bounding box of the rotated items becomes the
    // group's rectangle, the group stands one above the topmost item, and the items keep their
    // page geometry, in their stacking order. Null, changing nothing, for fewer than two
    // items; a given group is formed again also of one (undoing the dissolve of a group that had
    // lost its other members). With undo active this is one step ("Items grouped") that does it.
    static ItemGroup *groupItems(ItemGroup *group, const QList<Item *> &items);
    // Dissolves the group into its parent item: every member takes its page position and
    // rotation (the group's position and rotation applied to it, as the graphics draw it) and
    // the group's place in the stacking order, in member order. The group itself is taken out,
    // not deleted: with undo suspended the caller keeps it; with undo active this is one step
    // ("Item group destroyed"), which keeps it. The former members, in member order; empty for a
    // null group, one without parent item or one without members (left as it is). The scene is
    // not needed for the geometry; an editor scene gets the members selected by the step.
    static QList<Item *> ungroupItems(ItemGroup *group, QGraphicsScene *scene);
};
