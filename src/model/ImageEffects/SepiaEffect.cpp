// Tones the image in sepia.
#include "model/ImageEffects/SepiaEffect.h"

#include "model/ImageEffects/PixelHelpers.h"
#include "model/PropertyKeys.h"
#include "util/MagickModule.h"

#include <algorithm>
#include <array>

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
// up to its limit; green and blue never go below T/7. The limits need no test of their own: a
// value beyond one comes out at least 254.5 (or below 0) and rounds to the limit, and raising a
// rounded component to the floor is taking the larger of it and the rounded floor. The weighted
// components come from tables of the same products, so the intensity is the same sum.
void SepiaEffect::apply(QImage &image, double) const
{
    if (!PixelHelpers::ensure32Bit(image))
        return;
    const double t = treshhold() * 255.0;
    const double redLimit = t;
    const double greenLimit = t * 7.0 / 6.0;
    const double blueLimit = t / 6.0;
    const int floor = PixelHelpers::toByte(t / 7.0);
    std::array<double, 256> redWeight;
    std::array<double, 256> greenWeight;
    std::array<double, 256> blueWeight;
    for (int i = 0; i < 256; ++i) {
        redWeight[size_t(i)] = 0.212656 * i;
        greenWeight[size_t(i)] = 0.715158 * i;
        blueWeight[size_t(i)] = 0.072186 * i;
    }
    // Rounds a value already known to be a number.
    auto byte = [](double value) { return int(std::min(255.0, std::max(0.0, value)) + 0.5); };
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const double intensity =
                redWeight[qRed(pixel)] + greenWeight[qGreen(pixel)] + blueWeight[qBlue(pixel)];
            const int red = byte(intensity + 255.0 - redLimit);
            const int green = std::max(byte(intensity + 255.0 - greenLimit), floor);
            const int blue = std::max(byte(intensity - blueLimit), floor);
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

// The intensity range of a part differs from the whole picture's.
bool SepiaEffect::isScaleDependent() const
{
    return true;
}
