// Small helpers on top of the toolkit's types.
#pragma once

#include <QPainterPath>
#include <QString>

namespace qExt {

// The first outline element (path, polygon or polyline, in document order) of an SVG file as a
// painter path, moved so that its bounding box starts at (0, 0). Transforms and styles are not
// applied. Path data is read up to its first error (the part before it is kept). Empty, with a
// log line, when the file cannot be read, holds no outline element or gives no outline.
QPainterPath singlePathFromSvg(const QString &fileName);

// The painter path of SVG path data ("M10 10 L20 0 Z"); stops at the first error.
QPainterPath pathFromSvgPathData(const QString &data, bool *complete = nullptr);
// The painter path of an SVG "points" list; `closed` for a polygon.
QPainterPath pathFromSvgPoints(const QString &points, bool closed, bool *complete = nullptr);

} // namespace qExt
