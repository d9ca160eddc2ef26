// Snapping state of one geometry change: candidate lines and matches.
#include "util/SnapContext.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/GeometryChangeState.h"
#include "graphics/ItemGraphics.h"
#include "graphics/SheetGraphics.h"
#include "util/Utilities.h"

#include <cmath>

namespace {

constexpr int kMoveKind = 3;

// Where two lines meet, both taken as infinite; false for parallel lines and for a meeting point
// that is not a finite number. The same arithmetic as QLineF::intersects, kept here so that the
// inner loop of a drag, run for every candidate and probe at each move, is not a library call
// that also classifies the kind of meeting.
inline bool meetingPoint(const QLineF &line, const QLineF &other, QPointF *point)
{
    const double ax = line.x2() - line.x1();
    const double ay = line.y2() - line.y1();
    const double bx = other.x1() - other.x2();
    const double by = other.y1() - other.y2();
    const double denominator = ay * bx - ax * by;
    if (denominator == 0 || !std::isfinite(denominator))
        return false;
    const double cx = line.x1() - other.x1();
    const double cy = line.y1() - other.y1();
    const double along = (by * cx - bx * cy) * (1 / denominator);
    const double x = line.x1() + ax * along;
    const double y = line.y1() + ay * along;
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    *point = QPointF(x, y);
    return true;
}

} // namespace

SnapContext::SnapContext(ItemGraphics *itemGraphics) : SnapContext(UserDefault::magnetMode(), itemGraphics) {}

SnapContext::SnapContext(int magnetMode, ItemGraphics *itemGraphics)
    : mMagnetMode(magnetMode), mThreshold(snapThreshold()), mItemGraphics(itemGraphics)
{
    if (!itemGraphics)
        return;
    mSheetGraphics = itemGraphics->sheetGraphics();
    bool ok = false;
    // Without sheet graphics above it (graphics on their own) the scene stands for the sheet.
    const QTransform toItem = mSheetGraphics ? mSheetGraphics->itemTransform(itemGraphics, &ok)
                                             : itemGraphics->sceneTransform().inverted(&ok);
    if (ok)
        mToItem = toItem;
    mMapsLines = true;
}

SnapContext::SnapContext(int magnetMode, const QTransform &sheetToItem)
    : mMagnetMode(magnetMode), mThreshold(snapThreshold()), mToItem(sheetToItem), mMapsLines(true)
{
}

SnapContext::~SnapContext()
{
    clear();
}

Item *SnapContext::item() const
{
    return mItemGraphics ? mItemGraphics->item() : nullptr;
}

void SnapContext::addLine(const double &position, const double &from, const double &to, const int &kind)
{
    SnapLine *line = &mStore.emplace_back();
    line->kind = kind;
    if (kind & VerticalLine)
        line->line = QLineF(position, from, position, to);
    else if (kind & HorizontalLine)
        line->line = QLineF(from, position, to, position);
    line->mappedLine = mMapsLines ? mToItem.map(line->line) : QLineF(-1, -1, -1, -1);
    mLines.append(line);
}

void SnapContext::addGridLines(const QList<QRectF> &cells, const QSizeF &sheetSize)
{
    mLines.reserve(mLines.size() + 4 * cells.size());
    for (const QRectF &cell : cells) {
        addLine(cell.left(), 0, sheetSize.height(), GridLeftLine);
        addLine(cell.right(), 0, sheetSize.height(), GridRightLine);
        addLine(cell.top(), 0, sheetSize.width(), GridTopLine);
        addLine(cell.bottom(), 0, sheetSize.width(), GridBottomLine);
    }
}

QList<SnapLine *> SnapContext::linesOfKind(int mask) const
{
    QList<SnapLine *> found;
    found.reserve(mLines.size());
    for (SnapLine *line : mLines) {
        if (line->kind & mask)
            found.append(line);
    }
    return found;
}

QList<SnapLine *> SnapContext::linesAcrossFirstMatch() const
{
    if (!mFirstMatch || !mFirstMatch->line)
        return {};
    return linesOfKind(mFirstMatch->line->isVertical() ? HorizontalLine : VerticalLine);
}

void SnapContext::clear()
{
    clearMatches();
    mLines.clear();
    mStore.clear();
}

void SnapContext::matchProbe(SnapMatch *&match, SnapLine *candidate, const QLineF &probe, int probeEdges,
                             const GeometryChangeState &state, int kind, bool corner)
{
    if (!candidate)
        return;
    QPointF point;
    // Both taken as infinite lines; parallel lines never meet.
    if (!meetingPoint(candidate->mappedLine, probe, &point))
        return;
    // A plain square root: this runs for every candidate and probe, and the overflow-safe
    // hypotenuse costs several times as much for lengths that never come near overflowing.
    const double dx = point.x() - probe.p1().x();
    const double dy = point.y() - probe.p1().y();
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (!(distance < mThreshold) && mMagnetMode != 2)
        return;
    // A later candidate must be strictly nearer (checked before the costlier rule test).
    if (match && !(distance < match->distance))
        return;
    const QPointF correction = !corner ? point : kind == kMoveKind ? point - probe.p1() : point;
    // A point already on the line asks for no move (the meeting point carries rounding noise).
    if (corner && kind == kMoveKind && qFuzzyIsNull(correction.x()) && qFuzzyIsNull(correction.y()))
        return;
    if (!state.isValid(kind, probeEdges, correction))
        return;
    if (!match)
        match = new SnapMatch;
    match->line = candidate;
    match->point = point;
    match->distance = distance;
    match->probe = probe;
    match->isCorner = corner;
    match->probeEdges = corner ? probeEdges : 0;
    match->correction = corner ? correction : QPointF();
}

void SnapContext::matchEdge(SnapLine *candidate, const QLineF &probe, const GeometryChangeState &state,
                            int edgeFlags, int kind)
{
    matchProbe(mFirstMatch, candidate, probe, edgeFlags, state, kind, false);
}

void SnapContext::matchCorner(SnapLine *candidate, const QLineF &probe, int probeEdges,
                              const GeometryChangeState &state, int kind)
{
    matchProbe(mFirstMatch, candidate, probe, probeEdges, state, kind, true);
}

void SnapContext::matchCross(SnapLine *candidate, const QLineF &probe, int probeEdges,
                             const GeometryChangeState &state, int kind)
{
    matchProbe(mSecondMatch, candidate, probe, probeEdges, state, kind, true);
}

void SnapContext::clearMatches()
{
    delete mFirstMatch;
    delete mSecondMatch;
    mFirstMatch = nullptr;
    mSecondMatch = nullptr;
}

void SnapContext::applyMatch(const SnapMatch *match, GeometryChangeState &state, int edgeFlags, int kind)
{
    if (!match)
        return;
    if (match->isCorner)
        state.apply(kind, match->probeEdges, match->correction);
    else
        state.apply(kind, edgeFlags, match->point);
}
