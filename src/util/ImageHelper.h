// Stateless image functions: SVG recognition, format and size probes from the file header,
// EXIF orientation, decoding at a target size with crop, scaling, opacity, colour-space
// conversion, the TIFF compression check, quick previews and nine-part border images.
//
// Every function works on its arguments only and may run on any thread. Failures are null
// images, invalid sizes or false, with a log line; nothing throws.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QMarginsF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <qdrawutil.h>

#include <functional>

class ImageEnhancement;
class QPainter;
class QSvgRenderer;

namespace ImageHelper {

// The image reader's process-wide allocation limit in megabytes. Large enough for a
// 260-megapixel photo; a small file declaring a gigantic size is refused instead of
// allocating gigabytes. Scaled reads allocate only their output.
inline constexpr int ImageAllocationLimitMb = 1024;

// Sets the image reader's allocation limit; the program entry calls it once, before any image is
// read.
void applyImageAllocationLimit();

// The automatic brightness correction and sharpening with the enhancement's values; the image
// as it was when the effect cannot be applied.
QImage automaticBrightness(const QImage &image, const ImageEnhancement &enhancement);
QImage automaticEnhance(const QImage &image, const ImageEnhancement &enhancement);

// Null image when the bytes cannot be decoded; `isSvg` (when given) tells whether they are SVG.
QImage imageFromData(const QByteArray &bytes, bool *isSvg = nullptr);
// True when the bytes are an XML document whose top element is "svg". Documents that
// declare entities are not taken for SVG.
bool isSvgData(const QByteArray &bytes);
// The reader's format name ("jpeg", "png", ...), empty when it detects none.
QString imageFormatFromData(const QByteArray &bytes);
// Whether a picture of the size fits the image reader's allocation limit at the bytes per pixel
// (the program's own limit while none is set).
bool withinAllocationLimit(double width, double height, int bytesPerPixel = 4);
// A file-name suffix for the bytes: "svg" for SVG documents, else the reader's format name in
// lower case ("jpg" for JPEG); "img" when no format is detected.
QString fileSuffixForData(const QByteArray &bytes);
// The displayed size (EXIF orientation applied) as the file header gives it, without
// decoding; an invalid size when the header gives none.
QSize imageSizeFromHeader(const QByteArray &bytes);
// The displayed size as the header of the open file gives it (turned when its orientation turns
// the image by 90 degrees), read from the file's current position without decoding and with the
// allocation limit as it is. `supported` (when given) tells whether the file's reader can tell a
// size without decoding; an invalid size when it cannot or the header gives none.
// `exifOrientation`: the orientation (1 to 8, 0 for none) that the caller has read from the
// file's EXIF block, which lets a JPEG frame header be read directly instead of through an image
// reader; -1 when the caller does not know it.
QSize imageSizeFromFileHeader(QIODevice *file, bool *supported = nullptr, int exifOrientation = -1);
// The header's size, else the size of the fully decoded image (stored in `image` when given).
QSize imageSizeFromData(const QByteArray &bytes, QImage *image = nullptr);
// The transform that turns the stored image upright; identity without an orientation.
QTransform exifTransform(const QByteArray &bytes);
// The image decoded at `size` (or at the crop's size), upright, cropped to `crop` given in
// the coordinates of the upright image at `size`. `isSvg` and `fullSize` are outputs.
QImage readScaledImage(const QByteArray &bytes, const QSize &size, const QRect &crop = QRect(),
                       bool *isSvg = nullptr, QSize *fullSize = nullptr);
// The image scaled to exactly `size`, ignoring its aspect ratio, then cropped.
QImage scaledImageFromImage(const QImage &image, const QSize &size, const QRect &crop = QRect());
// A premultiplied ARGB copy whose alpha is multiplied by the opacity (clamped to 0 … 1).
QImage imageWithOpacity(const QImage &image, double opacity);
// Converts an image tagged with a colour space other than sRGB to sRGB, in place.
void convertToSRgb(const QString &imageId, QImage &image);
// False for bytes the reader cannot read and for TIFFs with JPEG compression.
bool isValidImageData(const QByteArray &bytes);
// False when the first directory of the TIFF data names JPEG compression (6 or 7).
bool isTiffCompressionSupported(const QByteArray &bytes);
// The EXIF thumbnail of a JPEG, else the decoded image, at exactly `size` (300 × 300 read
// size when `size` is empty).
QImage exifThumbnailOrScaledImage(const QByteArray &bytes, const QSize &size);

// A transparent image of `rectangle`'s size times `scale` with the nine-part border of
// `image` drawn into it. Margins are left, top, right, bottom in source pixels; −1 stands for
// half the image's width or height.
QImage borderImage(const QImage &image, const QMargins &margins, const QRectF &rectangle, double sourceScale,
                   double scale, bool hollow);
// Draws the nine parts of `sourceRect` (split by `sourceMargins`) into the nine parts of
// `targetRect` (split by `targetMargins`); edges and centre follow the tile rules.
void drawBorderImage(QPainter *painter, const QRectF &targetRect, const QMarginsF &targetMargins,
                     const QImage &image, const QRectF &sourceRect, const QMarginsF &sourceMargins,
                     const QTileRules &rules, bool hollow);

// The renderer of an SVG file for any painter, or none when the file cannot be opened. The
// caller never deletes it: the GUI thread shares renderers through the image cache, every
// other thread keeps its own until it ends.
QSvgRenderer *svgRenderer(const QString &path);

// Test seam: told of every decode the functions make.
struct ReaderCall
{
    enum Kind
    {
        HeaderProbe, // size or orientation from the header
        ScaledRead,  // the reader decoding at a scaled size and clip
        FullDecode   // the whole image decoded
    };
    Kind kind;
    QSize scaledSize; // the size asked for, in the stored orientation
    QRect clipRect;
    QSize decodeSize; // the size the decoder is set to
};
// An empty function removes the hook.
void setReaderCallHookForTesting(std::function<void(const ReaderCall &)> hook);

// 0 square (an empty size, or width / height 1 under the toolkit's fuzzy comparison), 1 landscape,
// 2 portrait.
int orientationOfSize(const QSizeF &size);

// The rectangle mirrored at the diagonal: x and y exchanged, width and height exchanged.
QRectF transposedRect(const QRectF &rect);

} // namespace ImageHelper
