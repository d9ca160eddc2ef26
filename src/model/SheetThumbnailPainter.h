// Sheet thumbnails drawn into a part of a picture of the caller's (the composed cover of the open
// spine books), as `Sheet::createThumbnail` draws them but without a picture of their own, so that
// a composition holds one picture instead of three. Any thread, as the thumbnails: the caller
// keeps the sheet unchanged meanwhile. Defined with the thumbnails in SheetThumbnails.cpp.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>

class Sheet;

namespace SheetThumbnailPainter {

// The pixel size of `sheet->createThumbnail(aspectSize, sceneContext)`; empty when that gives no
// picture (no sheet, an empty size, a sheet without size).
QSize thumbnailPixelSize(Sheet *sheet, const QSizeF &aspectSize, int sceneContext);

// Draws the sheet's thumbnail stretched into `target` of `image` (a 32-bit picture; the target
// must lie inside it); covers paint their coating over it. False, drawing nothing, when the sheet
// gives no picture or the target does not fit.
bool drawThumbnail(Sheet *sheet, QImage &image, const QRect &target, int sceneContext);

} // namespace SheetThumbnailPainter
