// The values of a magnetic grid: margins inside the page, the gap between cells, the number of
// columns and rows, and the colour of its lines. A default value is the empty grid.
#pragma once

#include <QColor>

struct MagneticGridDefinition
{
    double top = 0;
    double left = 0;
    double right = 0;
    double bottom = 0;
    double gap = 0;
    int columns = 0;
    int rows = 0;
    QColor color = defaultColor();

    static QColor defaultColor() { return QColor(0x91, 0x91, 0x91); } // "#919191"

    // Counts of columns and rows beyond this make no sense on a page and would only make the grid
    // code allocate; readers bound what they read to 0 ... MaximumCount.
    static constexpr int MaximumCount = 100;
    // What readers keep of a stored count (clamped to 0 ... MaximumCount) and of a stored length
    // (0 for one that is negative or not finite).
    static int boundedCount(int count);
    static double boundedLength(double length);

    // All numbers 0 and the default colour: no grid of its own.
    bool isEmpty() const;
    // The five lengths, both counts and the colour are equal.
    bool operator==(const MagneticGridDefinition &other) const;
    bool operator!=(const MagneticGridDefinition &other) const { return !(*this == other); }
};
