// The snapping state of one geometry change: the magnet mode, the graphics of the item being
// changed (absent while nothing is being changed), the candidate lines the sheet offers and the
// best matches of the last snapping step.
//
// Candidate lines are collected in sheet coordinates (page millimetres) and mapped once, when
// they are added, into the coordinates of the item graphics being changed, so that matching works
// for rotated items too. A probe is a line in item coordinates along which a point of the changed
// rectangle would travel to reach a candidate; the matchers keep the nearest acceptable candidate
// per axis.
#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <deque>

class GeometryChangeState;
class Item;
class ItemGraphics;
class SheetGraphics;

// One candidate line.
struct SnapLine
{
    // Bits 1 (vertical) and 2 (horizontal) take part in matching; the others say where the line
    // came from (grid cell edges, reference lines).
    int kind = 0;
    // The line in sheet coordinates: a vertical line at x = a from b1 to b2 is (a, b1) → (a, b2).
    QLineF line;
    // Both ends mapped into the item graphics; (−1, −1) → (−1, −1) without item graphics.
    QLineF mappedLine;

    bool isVertical() const { return kind & 1; }
    bool isHorizontal() const { return !(kind & 1) && (kind & 2); }
};

// The best match found so far for one axis.
struct SnapMatch
{
    SnapLine *line = nullptr;
    // Where the candidate's mapped line meets the probe (item coordinates).
    QPointF point;
    // From the probe's start to `point`.
    double distance = 99999999999.0;
    QLineF probe;
    // False for an edge probe, true for a corner or cross probe.
    bool isCorner = false;
    // The handle point the probe starts from (corner and cross probes).
    int probeEdges = 0;
    // What the match asks of the rectangle rules: for a move the way from the probe's start to
    // `point`, otherwise `point`.
    QPointF correction;
};

class SnapContext
{
public:
    // The kinds of the candidate lines.
    enum LineKind
    {
        VerticalLine = 1,
        HorizontalLine = 2,
        GridTopLine = 2 | 4,
        GridLeftLine = 1 | 8,
        GridRightLine = 1 | 16,
        GridBottomLine = 2 | 32,
        VerticalReferenceLine = 1 | 64,
        HorizontalReferenceLine = 2 | 64,
        AllLines = 255,
    };

    // The magnet mode of the settings (0 off, 1 lines, 2 grid).
    explicit SnapContext(ItemGraphics *itemGraphics = nullptr);
    SnapContext(int magnetMode, ItemGraphics *itemGraphics);
    // Without item graphics, lines mapped into item coordinates through `sheetToItem` (a change
    // computed apart from any scene).
    SnapContext(int magnetMode, const QTransform &sheetToItem);
    ~SnapContext();
    SnapContext(const SnapContext &) = delete;
    SnapContext &operator=(const SnapContext &) = delete;

    int magnetMode() const { return mMagnetMode; }
    void setMagnetMode(int mode) { mMagnetMode = mode; }
    double threshold() const { return mThreshold; }
    ItemGraphics *itemGraphics() const { return mItemGraphics; }
    SheetGraphics *sheetGraphics() const { return mSheetGraphics; }
    // The item of the graphics; null without graphics.
    Item *item() const;
    // Items that offer no lines besides the changed one: those a move carries along.
    void setCarriedItems(const QList<const Item *> &items) { mCarried = items; }
    bool isCarried(const Item *item) const { return mCarried.contains(item); }

    // A vertical line (kind with bit 1) at x = position from y = from to y = to, or a horizontal
    // one (bit 2) at y = position; a kind with neither bit gives a null line.
    void addLine(const double &position, const double &from, const double &to, const int &kind);
    // For every cell, in order: vertical lines at its left (kind 9) and right edge (17) from 0 to
    // the sheet's height, horizontal lines at its top (6) and bottom edge (34) from 0 to its width.
    void addGridLines(const QList<QRectF> &cells, const QSizeF &sheetSize);

    const QList<SnapLine *> &lines() const { return mLines; }
    // The lines whose kind shares a bit with `mask`, in the order they were added.
    QList<SnapLine *> linesOfKind(int mask) const;
    // The lines of the other direction than the first match's line; none without a first match.
    QList<SnapLine *> linesAcrossFirstMatch() const;
    void reserveLines(qsizetype count) { mLines.reserve(count); }
    // Drops the lines and the matches.
    void clear();

    // One probe against one candidate. An edge probe must leave the request (kind, edge flags)
    // clean at the meeting point; a corner probe, starting at the handle point `probeEdges`, and
    // a cross probe (the second axis) must leave their correction clean. The nearer match wins;
    // on equal distances the earlier one stays.
    void matchEdge(SnapLine *candidate, const QLineF &probe, const GeometryChangeState &state, int edgeFlags,
                   int kind);
    void matchCorner(SnapLine *candidate, const QLineF &probe, int probeEdges,
                     const GeometryChangeState &state, int kind);
    void matchCross(SnapLine *candidate, const QLineF &probe, int probeEdges,
                    const GeometryChangeState &state, int kind);
    SnapMatch *firstMatch() const { return mFirstMatch; }
    SnapMatch *secondMatch() const { return mSecondMatch; }
    void clearMatches();
    // Applies a match to the state: an edge match with the request's edge flags and its point, a
    // corner or cross match with its probe's edges and its correction.
    static void applyMatch(const SnapMatch *match, GeometryChangeState &state, int edgeFlags, int kind);

private:
    void matchProbe(SnapMatch *&match, SnapLine *candidate, const QLineF &probe, int probeEdges,
                    const GeometryChangeState &state, int kind, bool corner);

    int mMagnetMode = 1;
    double mThreshold;
    ItemGraphics *mItemGraphics = nullptr;
    SheetGraphics *mSheetGraphics = nullptr;
    // Sheet to item coordinates, taken when the context is made.
    QTransform mToItem;
    bool mMapsLines = false;
    QList<const Item *> mCarried;
    // The lines themselves (stable addresses) and their order.
    std::deque<SnapLine> mStore;
    QList<SnapLine *> mLines;
    SnapMatch *mFirstMatch = nullptr;
    SnapMatch *mSecondMatch = nullptr;
};
