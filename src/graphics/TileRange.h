// Rows of repeated pictures (ring wires, stitches) drawn only where a painter can reach: a sheet
// read from a file may be of any size, and its row of tiles as long.
#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

// What the painter can reach, in its logical coordinates: its device mapped back, within its clip.
// A device without a size of its own (a recording) reaches everywhere.
inline QRectF paintableArea(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    bool invertible = false;
    const QTransform back = painter.worldTransform().inverted(&invertible);
    if (!device || !invertible)
        return QRectF();
    constexpr double kEverywhere = 1e300;
    QRectF area = device->width() > 0 && device->height() > 0
                      ? back.mapRect(QRectF(0, 0, device->width(), device->height()))
                      : QRectF(QPointF(-kEverywhere, -kEverywhere), QPointF(kEverywhere, kEverywhere));
    if (painter.hasClipping())
        area &= painter.clipBoundingRect();
    return area;
}

// The indexes i in [0, count) of the tiles at start + i × step (step > 0), each `length` long,
// that meet [low, high]: first and last, or an empty range (last < first). More than
// `kMaximumReachableTiles` would each be far below a pixel (a whole sheet of absurd length fitted
// into a view): none of them is drawn then.
constexpr qint64 kMaximumReachableTiles = 4096;

struct TileRange
{
    qint64 first = 0;
    qint64 last = -1;
};

inline TileRange reachableTiles(double start, double step, double length, qint64 count, double low,
                                double high)
{
    TileRange range;
    if (count <= 0 || !(step > 0) || !std::isfinite(low) || !std::isfinite(high) || high < low)
        return range;
    const double first = std::floor((low - length - start) / step);
    const double last = std::ceil((high - start) / step);
    if (!std::isfinite(first) || !std::isfinite(last))
        return range;
    range.first = qint64(std::clamp(first, 0.0, double(count - 1)));
    range.last = qint64(std::clamp(last, -1.0, double(count - 1)));
    if (range.last - range.first >= kMaximumReachableTiles)
        return TileRange();
    return range;
}

// How many tiles of `step` fit from `start` while start + i × step + length stays at most `end`
// (below it with `strict`).
inline qint64 tilesUpTo(double start, double step, double length, double end, bool strict)
{
    if (!(step > 0))
        return 0;
    const double room = (end - length - start) / step;
    if (!std::isfinite(room) || room < 0 || (strict && room <= 0))
        return 0;
    // A little tolerance: the row used to be walked by adding the step, which lands on the end
    // exactly where this division gives a hair less.
    const double whole = strict ? std::ceil(room - 1e-9) : std::floor(room + 1e-9) + 1;
    return qint64(std::min(whole, 9.0e15));
}
