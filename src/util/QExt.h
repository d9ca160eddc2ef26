// Small helpers on top of the toolkit's types: the SVG outline reader and the PDF devices'
// engine, output device and page rectangles (util/QExtPdf.cpp).
#pragma once

#include <QPainterPath>
#include <QPrinter>
#include <QRectF>
#include <QString>

class QIODevice;
class QPaintDevice;
class QPdfEngine;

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

// The device's paint engine when it is a PDF engine (a PDF writer's or a PDF printer's); null with
// a warning otherwise.
QPdfEngine *pdfEngine(QPaintDevice *device);
// The device the PDF engine behind the paint device writes to (the file it opened or the device
// given to the writer); null without PDF engine or before a file was opened.
QIODevice *outputDevice(QPaintDevice *device);
// The page's paint rectangle and full rectangle in the unit: for a printer its own rectangles,
// for our PDF writer those of its page layout (device pixels at its resolution); a null rectangle
// for every other device.
QRectF pageRect(QPaintDevice *device, QPrinter::Unit unit);
QRectF paperRect(QPaintDevice *device, QPrinter::Unit unit);

} // namespace qExt
