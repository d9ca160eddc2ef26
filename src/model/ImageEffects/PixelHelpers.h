// Small helpers of the pixel effects.
#pragma once

#include <QImage>

namespace PixelHelpers {

// A computed component as a byte: not a number and values up to 0 give 0, values from 255 on give
// 255, others are rounded to the nearest integer, halves up.
inline int toByte(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return int(value + 0.5);
}

// Brings the image into the 32-bit form the pixel effects work on (RGB32, or ARGB32 when it has
// alpha); false for a null image or a failed conversion.
inline bool ensure32Bit(QImage &image)
{
    if (image.isNull())
        return false;
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return true;
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return !image.isNull();
}

} // namespace PixelHelpers
