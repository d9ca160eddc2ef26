// Group graphics: members' events, proportional resizing and the united shape.
#include "graphics/ItemGroupGraphics.h"

#include "graphics/GeometryChanger.h"
#include "graphics/RectPointPicker.h"
#include "model/ItemGroup.h"

#include <cmath>

ItemGroupGraphics::ItemGroupGraphics(ItemGroup *group, GraphicsScene *scene, QGraphicsItem *parent)
    : ItemGraphics(group, scene, parent), mGroup(group)
{
    setHandlesChildEvents(true);
}

void ItemGroupGraphics::detachFromModel()
{
    // From here on group() returns null, so code that can run after the detach has to check it.
    mGroup = nullptr;
    ItemGraphics::detachFromModel();
}

QList<ItemGraphics *> ItemGroupGraphics::memberGraphics() const
{
    QList<ItemGraphics *> members;
    const QList<QGraphicsItem *> children = childItems();
    for (QGraphicsItem *child : children) {
        // Children that are not item graphics are skipped, so the resize, the notification and the
        // shape below deal with members only.
        if (auto *graphics = dynamic_cast<ItemGraphics *>(child))
            members.append(graphics);
    }
    return members;
}

int ItemGroupGraphics::geometryChangeKind(GeometryChanger *changer)
{
    if (changer && changer->handle() && changer->handle()->type() == RectPointPicker::Type)
        return ProportionalResize;
    return ItemGraphics::geometryChangeKind(changer);
}

void ItemGroupGraphics::applyGeometryChange(GeometryChanger *changer, const QRectF &newRect,
                                            const QRectF &oldRect)
{
    // Only the widths decide the factor. The check on the old width avoids a division by zero, and
    // the finite check drops a new width that is no usable number; in both cases the group's own
    // change still runs.
    if (changer && changer->kind() == ProportionalResize && oldRect.width() > 0) {
        const double f = newRect.width() / oldRect.width();
        if (std::isfinite(f)) {
            const QList<ItemGraphics *> members = memberGraphics();
            for (ItemGraphics *member : members) {
                // The member's own rectangle: its bounding rectangle may reach beyond it (the
                // frame an empty box is drawn with), which the resize would take for its size.
                const Item *memberItem = member->item();
                if (!memberItem)
                    continue;
                const QRectF r(QPointF(0, 0), memberItem->size());
                // Positions scale about the group's origin, and the result goes back into the
                // member's own coordinates, in which r starts at (0, 0). With f = 1.5, an
                // unrotated member at (20, 10) sized 40 by 20 belongs at (30, 15), so it gets the
                // rectangle (10, 5) sized 60 by 30.
                const QPointF topLeft = member->mapFromParent(member->mapToParent(QPointF(0, 0)) * f);
                // The call is virtual: a member that is itself a group scales its own members the
                // same way.
                member->applyGeometryChange(changer, QRectF(topLeft, r.size() * f), r);
            }
        }
    }
    ItemGraphics::applyGeometryChange(changer, newRect, oldRect);
}

void ItemGroupGraphics::geometryDidChange()
{
    ItemGraphics::geometryDidChange();
    const QList<ItemGraphics *> members = memberGraphics();
    for (ItemGraphics *member : members)
        member->geometryDidChange();
}

QRectF ItemGroupGraphics::boundingRect() const
{
    return ItemGraphics::boundingRect();
}

QPainterPath ItemGroupGraphics::shape() const
{
    QPainterPath united;
    const QList<ItemGraphics *> members = memberGraphics();
    // Each shape is mapped into group coordinates before it is joined. Without members the path
    // stays empty.
    for (const ItemGraphics *member : members)
        united |= mapFromItem(member, member->shape());
    return united;
}
