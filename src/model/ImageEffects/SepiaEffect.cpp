// Tones the image in sepia.
#include "model/ImageEffects/SepiaEffect.h"

#include "model/ImageEffects/PixelHelpers.h"
#include "model/PropertyKeys.h"
#include "util/MagickModule.h"

SepiaEffect::SepiaEffect() = default;

SepiaEffect::~SepiaEffect() = default;

double SepiaEffect::treshhold() const
{
    return mTreshhold;
}

void SepiaEffect::setTreshhold(double treshhold)
{
    setUndoable(this, mTreshhold, treshhold, PropertyKey::treshhold, QT_TR_NOOP("Treshhold changed"));
}

QString SepiaEffect::description() const
{
    return describe(QStringLiteral("Sepia (%1)"), {treshhold()});
}

// With T = treshhold x 255, red rises by 255 - T, green by 255 - 7T/6 and blue falls by T/6, each
// up to its limit; green and blue never go below T/7.
void SepiaEffect::apply(QImage &image, double) const
{
    if (!PixelHelpers::ensure32Bit(image))
        return;
    const double t = treshhold() * 255.0;
    const double redLimit = t;
    const double greenLimit = t * 7.0 / 6.0;
    const double blueLimit = t / 6.0;
    const double floor = t / 7.0;
    const int floorByte = PixelHelpers::toByte(floor);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const double intensity =
                0.212656 * qRed(pixel) + 0.715158 * qGreen(pixel) + 0.072186 * qBlue(pixel);
            const int red = PixelHelpers::toByte(intensity > redLimit ? 255.0 : intensity + 255.0 - redLimit);
            int green = PixelHelpers::toByte(intensity > greenLimit ? 255.0 : intensity + 255.0 - greenLimit);
            int blue = PixelHelpers::toByte(intensity < blueLimit ? 0.0 : intensity - blueLimit);
            if (floor > green)
                green = floorByte;
            if (floor > blue)
                blue = floorByte;
            line[x] = (pixel & 0xff000000u) | (quint32(red) << 16) | (quint32(green) << 8) | quint32(blue);
        }
    }
}

bool SepiaEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation([&](const MagickModule &magick, std::string *error) {
        return magick.normalizeAndContrast(&image, error);
    });
}
