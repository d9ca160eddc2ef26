// Snapping engine: probes, the two passes and the corrections.
#include "graphics/Snapper.h"

#include "core/UserDefault.h"
#include "graphics/GeometryChangeState.h"
#include "graphics/ItemGraphics.h"
#include "util/SnapContext.h"

namespace {

constexpr int kResizeKind = 1;
constexpr int kProportionalKind = 2;
constexpr int kMoveKind = 3;

// Decides the path of a resize in snap: these four values take the corner path with two passes,
// any other value the edge path with one.
bool isCornerHandle(int edgeFlags)
{
    return edgeFlags == 3 || edgeFlags == 6 || edgeFlags == 9 || edgeFlags == 12;
}

// The points a move snaps with, in the order of the tie-break.
constexpr int kMovePoints[] = {LeftEdge | TopEdge, RightEdge | TopEdge, RightEdge | BottomEdge,
                               LeftEdge | BottomEdge, MiddleEdge};

Snapper::Probe probeFrom(const QRectF &rect, int from, int to)
{
    return {QLineF(pointOfEdges(rect, from), pointOfEdges(rect, to)), from};
}

} // namespace

Snapper::Snapper(ItemGraphics *itemGraphics, const QList<const Item *> &carried)
    : mItemGraphics(itemGraphics), mContext(std::make_unique<SnapContext>(itemGraphics))
{
    // Has to precede the collecting below, which leaves out the lines of the carried items.
    mContext->setCarriedItems(carried);
    if (itemGraphics)
        itemGraphics->updateSheetGuides(*mContext);
}

Snapper::Snapper(std::unique_ptr<SnapContext> context) : mContext(std::move(context))
{
    // A null context is replaced by one without an item, so mContext is never null and snap can
    // use it unchecked.
    if (!mContext)
        mContext = std::make_unique<SnapContext>(0, nullptr);
    mItemGraphics = mContext->itemGraphics();
}

// Defined here because the header only declares SnapContext, and the unique_ptr needs the complete
// type to delete it.
Snapper::~Snapper() = default;

// Each probe runs from a dragged point to the opposite side. Resizing a 100 × 50 rectangle at (0,
// 0) by its right edge gives three lines from x = 100 to x = 0, at y = 0, 25 and 50. An edge
// resize without MiddleEdge, or any other kind, gives an empty list.
QList<Snapper::Probe> Snapper::edgeProbes(const QRectF &rect, int edgeFlags, int kind)
{
    QList<Probe> probes;
    if (kind == kResizeKind) {
        if (!(edgeFlags & MiddleEdge))
            return probes;
        if (edgeFlags & (LeftEdge | RightEdge)) {
            const int side = edgeFlags & (LeftEdge | RightEdge);
            const int other = flipHorizontal(side);
            for (const int along : {int(TopEdge), int(MiddleEdge), int(BottomEdge)})
                probes.append(probeFrom(rect, side | along, other | along));
        } else if (edgeFlags & (TopEdge | BottomEdge)) {
            const int side = edgeFlags & (TopEdge | BottomEdge);
            const int other = flipVertical(side);
            for (const int along : {int(LeftEdge), int(MiddleEdge), int(RightEdge)})
                probes.append(probeFrom(rect, side | along, other | along));
        }
        return probes;
    }
    if (kind != kProportionalKind)
        return probes;
    // A corner handle has just this one probe; the edge middles below add two more, which share
    // one end point.
    probes.append(probeFrom(rect, edgeFlags, oppositeEdges(edgeFlags)));
    switch (edgeFlags) {
    case TopEdge | MiddleEdge:
        probes.append(probeFrom(rect, 3, 24));
        probes.append(probeFrom(rect, 6, 24));
        break;
    case RightEdge | MiddleEdge:
        probes.append(probeFrom(rect, 6, 17));
        probes.append(probeFrom(rect, 12, 17));
        break;
    case BottomEdge | MiddleEdge:
        probes.append(probeFrom(rect, 9, 18));
        probes.append(probeFrom(rect, 12, 18));
        break;
    case LeftEdge | MiddleEdge:
        probes.append(probeFrom(rect, 3, 20));
        probes.append(probeFrom(rect, 9, 20));
        break;
    default:
        break;
    }
    return probes;
}

QList<Snapper::Probe> Snapper::cornerProbes(const SnapLine &candidate, const QRectF &rect, int edgeFlags,
                                            int kind)
{
    // The candidate turned by 90 degrees (same length), moved to each start point.
    return crossProbes(candidate.mappedLine.normalVector(), rect, edgeFlags, kind);
}

// Only the direction and length of the given line count, not its position. A null line gives
// probes of zero length whose start points are still valid, which snap uses for its first pass. A
// move gives five probes, a resize one, any other kind none.
QList<Snapper::Probe> Snapper::crossProbes(const QLineF &firstLine, const QRectF &rect, int edgeFlags,
                                           int kind)
{
    QList<Probe> probes;
    const QPointF direction = firstLine.p2() - firstLine.p1();
    auto add = [&](int edges) {
        const QPointF start = pointOfEdges(rect, edges);
        probes.append({QLineF(start, start + direction), edges});
    };
    if (kind == kMoveKind) {
        for (const int edges : kMovePoints)
            add(edges);
    } else if (kind == kResizeKind) {
        add(edgeFlags);
    }
    return probes;
}

// Makes at most two corrections, the second only for a move or a corner resize. Every path returns
// the snapper's own context, which the next step clears again.
SnapContext *Snapper::snap(GeometryChangeState &state, int edgeFlags, int kind)
{
    SnapContext *context = mContext.get();
    // Comes before any return, so that a step that does not snap reports no matches left from the
    // step before.
    context->clearMatches();
    // Only in this magnet mode does the user's magnetism setting decide; in the others it is not
    // asked.
    if (context->magnetMode() == 2 && !UserDefault::useMagnetism())
        return context;
    const bool cornerPath = kind == kMoveKind || (kind == kResizeKind && isCornerHandle(edgeFlags));
    // A proportional resize takes this path even from a corner handle.
    const bool edgePath = (kind == kResizeKind && !isCornerHandle(edgeFlags)) || kind == kProportionalKind;
    if (!cornerPath && !edgePath)
        return context;
    const QList<SnapLine *> candidates = context->lines();
    if (edgePath) {
        const QList<Probe> probes = edgeProbes(state.rect, edgeFlags, kind);
        for (SnapLine *candidate : candidates) {
            for (const Probe &probe : probes)
                context->matchEdge(candidate, probe.line, state, edgeFlags, kind);
        }
    } else {
        // The probes' start points do not change during the pass; their direction is each
        // candidate's perpendicular.
        const QList<Probe> starts = crossProbes(QLineF(), state.rect, edgeFlags, kind);
        for (SnapLine *candidate : candidates) {
            if (!(candidate->kind & SnapContext::AllLines))
                continue;
            // The normal has the candidate's length, turned by 90 degrees. For a candidate from
            // (0, 0) to (10, 0) the direction is (0, -10), so a start point at (30, 40) gives the
            // probe from (30, 40) to (30, 30).
            const QLineF normal = candidate->mappedLine.normalVector();
            const QPointF direction = normal.p2() - normal.p1();
            for (const Probe &start : starts) {
                const QPointF from = start.line.p1();
                context->matchCorner(candidate, QLineF(from, from + direction), start.edges, state, kind);
            }
        }
    }
    const SnapMatch *first = context->firstMatch();
    if (!first)
        return context;
    // Applied only after all candidates have been compared, so each of them was measured against
    // the same uncorrected rectangle.
    SnapContext::applyMatch(first, state, edgeFlags, kind);
    if (!cornerPath)
        return context;
    // Built anew from the corrected rectangle. The probes now run parallel to the first matched
    // line, so the second correction slides along that line instead of leaving it.
    const QList<Probe> probes = crossProbes(first->line->mappedLine, state.rect, edgeFlags, kind);
    const QList<SnapLine *> across = context->linesAcrossFirstMatch();
    for (SnapLine *candidate : across) {
        for (const Probe &probe : probes)
            context->matchCross(candidate, probe.line, probe.edges, state, kind);
    }
    if (const SnapMatch *second = context->secondMatch())
        SnapContext::applyMatch(second, state, edgeFlags, kind);
    return context;
}
