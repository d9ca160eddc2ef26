// The pixel steps of the Sepia and Sunshine looks on a generated 6000 x 4000 ARGB32 image, against
// one pass over the rows that replaces red, green and blue through a 256-entry table (the least a
// per-pixel look costs). Bars: Sunshine at most 2.5 times the baseline, Sepia at most 4 times, and
// no allocation beyond the image (the peak resident memory grows by less than one tenth of it).
#include "BenchSupport.h"

#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageEffects/SunshineEffect.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kRuns = 7;

QImage generated()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = qRgba((x * 7 + y) & 0xff, (x + y * 3) & 0xff, (x ^ y) & 0xff, 128 + ((x + y) & 0x7f));
    }
    return image;
}

void baselinePass(QImage &image, const std::array<quint8, 256> &table)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            line[x] = (pixel & 0xff000000u) | (quint32(table[qRed(pixel)]) << 16) |
                      (quint32(table[qGreen(pixel)]) << 8) | quint32(table[qBlue(pixel)]);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    bench::useFoldersBelow(root);
    QGuiApplication app(argc, argv);

    QImage image = generated();
    SunshineEffect sunshine;
    sunshine.initDefaults();
    SepiaEffect sepia;
    sepia.initDefaults();
    const std::array<quint8, 256> table = sunshine.toneTable();

    // One warm-up run of each, then the runs interleaved so that a loaded machine hits all three.
    baselinePass(image, table);
    sunshine.apply(image, 1.0);
    sepia.apply(image, 1.0);
    bench::resetPeak();
    const long peakBefore = bench::statusKiB("VmHWM:");
    std::vector<double> baseline;
    std::vector<double> sunshineTimes;
    std::vector<double> sepiaTimes;
    for (int run = 0; run < kRuns; ++run) {
        baseline.push_back(bench::ms([&] { baselinePass(image, table); }));
        sunshineTimes.push_back(bench::ms([&] { sunshine.apply(image, 1.0); }));
        sepiaTimes.push_back(bench::ms([&] { sepia.apply(image, 1.0); }));
    }
    const long peakGrowth = bench::statusKiB("VmHWM:") - peakBefore;

    const double megapixels = double(kWidth) * kHeight / 1e6;
    const double base = bench::median(baseline);
    const double sun = bench::median(sunshineTimes);
    const double sep = bench::median(sepiaTimes);
    const long imageKiB = long(image.sizeInBytes() / 1024);
    std::printf("pixel effects on %dx%d ARGB32 (median of %d runs)\n", kWidth, kHeight, kRuns);
    std::printf("  baseline table pass: %8.2f ms  %6.3f ms/MP\n", base, base / megapixels);
    std::printf("  Sunshine:            %8.2f ms  %6.3f ms/MP  %.2fx baseline (bar 2.5x)\n", sun,
                sun / megapixels, sun / base);
    std::printf("  Sepia (pixel step):  %8.2f ms  %6.3f ms/MP  %.2fx baseline (bar 4x)\n", sep,
                sep / megapixels, sep / base);
    std::printf("  peak resident growth during the runs: %ld KiB (image %ld KiB, bar %ld KiB)\n", peakGrowth,
                imageKiB, imageKiB / 10);
    const bool pass = sun <= 2.5 * base && sep <= 4.0 * base && peakGrowth >= 0 && peakGrowth < imageKiB / 10;
    std::printf("%s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
