// Images and command lines for tests of the ImageMagick module, built through the module itself.
#pragma once

#include "util/MagickModule.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <memory>

namespace velmora::test {

struct MagickImageDeleter
{
    void operator()(Magick::Image *image) const;
};
using MagickImagePtr = std::unique_ptr<Magick::Image, MagickImageDeleter>;

// A pattern of colours that differ from pixel to pixel (and in alpha, with `alpha`); `seed` makes
// images of the same size differ.
QImage patternImage(int width, int height, bool alpha = false, int seed = 0);

// The module's image of `image`'s pixels; null when the module or the import failed.
MagickImagePtr magickImage(const QImage &image);
// The pixels of a module image as ARGB32 (null image when there are none).
QImage pixelsOf(const Magick::Image *image);

// Runs "convert" followed by `arguments` through the module. The outcome's image is handed to
// `result` (deleted with it).
MagickConvertOutcome runConvert(const QList<QByteArray> &arguments, const Magick::Image *input,
                                MagickImagePtr *result = nullptr, std::string *properties = nullptr);

} // namespace velmora::test
