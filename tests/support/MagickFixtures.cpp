// Images and command lines for tests of the ImageMagick module.
#include "MagickFixtures.h"

#include <vector>

namespace velmora::test {

void MagickImageDeleter::operator()(Magick::Image *image) const
{
    // The module that made an image also has to free it; unique_ptr does not call this for null.
    MagickModuleLoader::module()->deleteImage(image);
}

QImage patternImage(int width, int height, bool alpha, int seed)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For example, x = 1, y = 2 and seed 0 give alpha 7 + 6 = 13 and the colour (5, 18,
            // 2); seed 1 gives (36, 35, 3).
            const int a = alpha ? (x * 7 + y * 3 + seed) % 256 : 255;
            image.setPixel(
                x, y, qRgba((x * 5 + seed * 31) % 256, (y * 9 + seed * 17) % 256, (x * y + seed) % 256, a));
        }
    }
    return image;
}

MagickImagePtr magickImage(const QImage &source)
{
    const MagickModule *magick = MagickModuleLoader::module();
    if (!magick)
        return nullptr;
    // Four bytes a pixel leave no padding between rows, which matters because importPixels is told
    // only the width and height.
    const QImage image =
        source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    MagickImagePtr result(magick->newImage(nullptr));
    if (!result || !magick->importPixels(result.get(), size_t(image.width()), size_t(image.height()),
                                         image.constBits(), image.hasAlphaChannel(), nullptr))
        return nullptr;
    return result;
}

QImage pixelsOf(const Magick::Image *image)
{
    const MagickModule *magick = MagickModuleLoader::module();
    size_t columns = 0;
    size_t rows = 0;
    // The null check comes first, so a null image never reaches the module.
    if (!image || !magick->size(image, &columns, &rows, nullptr) || columns == 0 || rows == 0)
        return QImage();
    QImage pixels(int(columns), int(rows), QImage::Format_ARGB32);
    if (!magick->exportPixels(image, columns, rows, pixels.bits(), nullptr))
        return QImage();
    return pixels;
}

MagickConvertOutcome runConvert(const QList<QByteArray> &arguments, const Magick::Image *input,
                                MagickImagePtr *result, std::string *properties)
{
    // The vector below points into these byte arrays, so they must outlive the convert call.
    QList<QByteArray> elements = arguments;
    elements.prepend("convert");
    std::vector<const char *> vector;
    for (const QByteArray &element : std::as_const(elements))
        vector.push_back(element.constData());
    // The closing null is not counted: two arguments give a count of 3, with "convert", and four
    // pointers.
    vector.push_back(nullptr);
    MagickConvertOutcome outcome;
    MagickModuleLoader::module()->convert(input, int(elements.size()), vector.data(), &outcome, properties);
    // Takes ownership at once, so the image is freed on return unless the caller asked for it.
    // outcome.image is then only a borrowed pointer, and is cleared when there is no result to
    // keep it alive.
    MagickImagePtr image(outcome.image);
    outcome.image = image.get();
    if (result)
        *result = std::move(image);
    else
        outcome.image = nullptr;
    return outcome;
}

} // namespace velmora::test
