// Text laid out as a filled path in the scene's overlays (toasts, warning captions): a font
// size that fits a width, and the text's path centred in a box.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

// The overlays' font, Verdana at the pixel size (truncated to whole pixels, at least 1).
QFont overlayTextFont(double pixelSize);
// From `start` down in whole pixels until the text's width at that size fits `maxWidth`; the
// reduction stops before the size would reach 1 or less.
double fittedTextPixelSize(const QString &text, double start, double maxWidth);
// The text's path at `pixelSize` (drawn at 144 pixels and scaled), centred in `box`.
QPainterPath centredTextPath(const QString &text, double pixelSize, const QRectF &box);
