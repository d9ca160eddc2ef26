// The snapping state of one geometry change: the magnet mode, the graphics of the item being
// changed (absent while nothing is being changed) and the candidate lines and grid cells the
// sheet offers. The lines are recorded in the order they come; the geometry changer reads them.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <vector>

class Item;
class ItemGraphics;

class SnapContext
{
public:
    // The kinds of a candidate line.
    enum LineKind
    {
        VerticalLine = 1,
        HorizontalLine = 2,
        VerticalReferenceLine = 65,
        HorizontalReferenceLine = 66,
    };

    struct Line
    {
        // x of a vertical line, y of a horizontal one; the line runs from `from` to `to` along
        // the other axis.
        double coordinate = 0;
        double from = 0;
        double to = 0;
        int kind = 0;

        bool operator==(const Line &other) const
        {
            return coordinate == other.coordinate && from == other.from && to == other.to &&
                   kind == other.kind;
        }
    };

    // The magnet mode of the settings (1 lines, 2 grid).
    explicit SnapContext(ItemGraphics *itemGraphics = nullptr);
    SnapContext(int magnetMode, ItemGraphics *itemGraphics);

    int magnetMode() const { return mMagnetMode; }
    void setMagnetMode(int mode) { mMagnetMode = mode; }
    ItemGraphics *itemGraphics() const { return mItemGraphics; }
    // The item of the graphics; null without graphics.
    Item *item() const;

    // Kind 1: a vertical line at x = coordinate from y = from to y = to; kind 2 the horizontal one;
    // 65 and 66 the vertical and horizontal reference lines.
    void addLine(double coordinate, double from, double to, int kind)
    {
        mLines.push_back(Line{coordinate, from, to, kind});
    }
    // Keeps the cells and adds the left, right, top and bottom edge of each as lines across the
    // whole sheet.
    void setGridCells(const QList<QRectF> &cells, const QSizeF &sheetSize);

    const std::vector<Line> &lines() const { return mLines; }
    const QList<QRectF> &gridCells() const { return mGridCells; }
    void reserveLines(std::size_t count) { mLines.reserve(count); }
    void clear();

private:
    int mMagnetMode = 1;
    ItemGraphics *mItemGraphics = nullptr;
    std::vector<Line> mLines;
    QList<QRectF> mGridCells;
};
