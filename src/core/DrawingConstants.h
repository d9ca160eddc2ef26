// Derived drawing constants: resource image scale, calendar style reference space, ruler
// labels and list cells.
#pragma once

#include "core/ApplicationConstants.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QSizeF>

// Design resource images: millimetres per pixel at the resource resolution, and back.
inline const double resourceMillimetersPerPixel = 25.4 / resourceResolution();
inline const double resourcePixelsPerMillimeter = 1.0 / resourceMillimetersPerPixel;

// The space in which the calendar styles give their layout rectangles.
inline constexpr QSizeF calendarStyleReferenceSize(426, 426);
inline constexpr double calendarStyleReferenceWidth = calendarStyleReferenceSize.width();
inline constexpr double calendarStyleReferenceHeight = calendarStyleReferenceSize.height();

// The rulers' label font: Verdana, light, point size 8 x 72 / 96 (always 6: it is fixed at the
// resolution known before any screen exists). Built on first use, once a font may be made.
const QFont &rulerFont();
inline const QColor rulerLabelColor = QColor(Qt::white);
// The rulers' background and tick colours.
inline const QColor rulerBackgroundColor = QColor(48, 48, 48);
inline const QColor rulerTickColor = QColor(97, 97, 97);

// Size hint of the table cells of the side bars.
inline constexpr QSize tableCellSizeHint(sideBarWidth(), 60);
