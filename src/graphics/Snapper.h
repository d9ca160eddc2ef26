// The snapping engine of one mouse-driven geometry change. Made when the change starts, it has
// the sheet collect its candidate lines once (page and item lines, grid cells, reference lines, as
// the magnet mode says); every step then pulls the rectangle the rectangle rules computed onto the
// nearest acceptable lines: a move or a corner resize puts a corner (or the centre) on the nearest
// line and then, along it, on the nearest line across; an edge resize snaps the moving edge; a
// proportional resize snaps the dragged handle along its scaling path. Corrections that the rules
// would clamp are refused, so snapping never yields a clamped rectangle.
#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>

#include <memory>

class GeometryChangeState;
class Item;
class ItemGraphics;
class SnapContext;
struct SnapLine;

class Snapper
{
public:
    // Collects the candidates of the item graphics' sheet, leaving out the lines of `carried`.
    explicit Snapper(ItemGraphics *itemGraphics, const QList<const Item *> &carried = {});
    // Snaps against the lines of a context filled elsewhere.
    explicit Snapper(std::unique_ptr<SnapContext> context);
    ~Snapper();
    Snapper(const Snapper &) = delete;
    Snapper &operator=(const Snapper &) = delete;

    ItemGraphics *itemGraphics() const { return mItemGraphics; }
    SnapContext *context() const { return mContext.get(); }

    // Corrects the state's rectangle in place (kinds 1, 2 and 3) and returns the context with the
    // matches of this step.
    SnapContext *snap(GeometryChangeState &state, int edgeFlags, int kind);

    struct Probe
    {
        QLineF line;
        int edges = 0;
    };
    // The probes of an edge resize (kind 1 from an edge middle) or a proportional resize (kind 2).
    static QList<Probe> edgeProbes(const QRectF &rect, int edgeFlags, int kind);
    // The probes towards one candidate: its perpendicular from the dragged corner (kind 1) or from
    // the four corners and the centre (kind 3).
    static QList<Probe> cornerProbes(const SnapLine &candidate, const QRectF &rect, int edgeFlags, int kind);
    // The first match's line moved to start at the same points.
    static QList<Probe> crossProbes(const QLineF &firstLine, const QRectF &rect, int edgeFlags, int kind);

private:
    ItemGraphics *mItemGraphics = nullptr;
    std::unique_ptr<SnapContext> mContext;
};
