// Warms the image like sunlight.
#include "model/ImageEffects/SunshineEffect.h"

#include "model/ImageEffects/PixelHelpers.h"
#include "model/PropertyKeys.h"

#include <QColor>
#include <QPainter>

#include <cmath>

SunshineEffect::SunshineEffect() = default;

SunshineEffect::~SunshineEffect() = default;

double SunshineEffect::sunlight() const
{
    return mSunlight;
}

void SunshineEffect::setSunlight(double sunlight)
{
    setUndoable(this, mSunlight, sunlight, PropertyKey::sunlight, QT_TR_NOOP("Sunlight changed"));
}

double SunshineEffect::strength() const
{
    return mStrength;
}

void SunshineEffect::setStrength(double strength)
{
    setUndoable(this, mStrength, strength, PropertyKey::strength, QT_TR_NOOP("Intensity changed"));
}

QString SunshineEffect::description() const
{
    return describe(QStringLiteral("sunlight=%1 intensity=%2"), {sunlight(), strength()});
}

double SunshineEffect::toneCurve(double x) const
{
    if (strength() == 0)
        return x;
    const double k = strength() * 4.0 / 100.0 + 1.0;
    if (x <= 0.5)
        return 0.5 * std::pow(2.0 * x, k);
    return 1.0 - 0.5 * std::pow(2.0 * (1.0 - x), k);
}

std::array<quint8, 256> SunshineEffect::toneTable() const
{
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double value = std::round(toneCurve(i / 255.0) * 255.0);
        // A strength outside its range can bend the curve out of 0..1.
        table[size_t(i)] = quint8(value > 0 ? (value < 255 ? value : 255) : 0);
    }
    return table;
}

// The overlay's result on one channel depends only on that channel's value and the pixel's alpha.
// So the painter paints the overlay once on a probe image that holds every value (and, with
// alpha, every alpha: row a holds alpha a), the tone table goes over the probe, and the image's
// pixels then only look their channels up in the probe row of their alpha: the same pixels as
// painting the image itself, in one pass of three lookups per pixel.
void SunshineEffect::apply(QImage &image, double) const
{
    if (!PixelHelpers::ensure32Bit(image))
        return;
    const double alpha = sunlight() / 100.0 * 255.0;
    const int sunAlpha = alpha > 0 ? (alpha < 255 ? int(alpha) : 255) : 0;
    if (sunAlpha == 0 && strength() == 0)
        return;
    const bool withAlpha = image.format() == QImage::Format_ARGB32;
    QImage probe(256, withAlpha ? 256 : 1, image.format());
    if (probe.isNull())
        return;
    for (int a = 0; a < probe.height(); ++a) {
        auto *line = reinterpret_cast<QRgb *>(probe.scanLine(a));
        for (int i = 0; i < 256; ++i)
            line[i] = qRgba(i, i, i, withAlpha ? a : 255);
    }
    // A transparent overlay changes nothing.
    if (sunAlpha > 0) {
        QPainter painter(&probe);
        painter.setCompositionMode(QPainter::CompositionMode_Overlay);
        painter.fillRect(probe.rect(), QColor(255, 127, 0, sunAlpha));
        painter.end();
    }
    const std::array<quint8, 256> table = toneTable();
    for (int a = 0; a < probe.height(); ++a) {
        auto *line = reinterpret_cast<QRgb *>(probe.scanLine(a));
        for (int i = 0; i < 256; ++i) {
            const QRgb pixel = line[i];
            line[i] = (pixel & 0xff000000u) | (quint32(table[qRed(pixel)]) << 16) |
                      (quint32(table[qGreen(pixel)]) << 8) | quint32(table[qBlue(pixel)]);
        }
    }

    const auto *rows = reinterpret_cast<const QRgb *>(probe.constBits());
    const qsizetype rowLength = probe.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int width = image.width();
    // Row by row: a row may be longer than its pixels.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const QRgb *row = withAlpha ? rows + rowLength * qAlpha(pixel) : rows;
            line[x] = (row[0] & 0xff000000u) | (row[qRed(pixel)] & 0x00ff0000u) |
                      (row[qGreen(pixel)] & 0x0000ff00u) | (row[qBlue(pixel)] & 0x000000ffu);
        }
    }
}
