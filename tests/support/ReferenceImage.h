// Comparison of painted output with committed reference pictures.
//
// A reference is a PNG of at most 256 x 256 below tests/ in the source tree. The picture under test
// is converted to premultiplied ARGB32; it matches when every pixel is within 8 per channel of the
// reference, or when no more than 0.5 % of the pixels are beyond that. With the environment variable
// VELMORA_WRITE_REFERENCE_IMAGES=1 the current output is written in place of the reference instead
// (and the comparison passes with a warning): look at it before committing it.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QGraphicsScene;

namespace velmora::test {

struct ReferenceComparison
{
    bool matches = false;
    // Why it does not match (size, missing file, pixel counts), for QVERIFY2.
    QString message;
    int pixelsBeyond = 0;
    int largestDifference = 0;
};

constexpr int kReferenceMaximumSide = 256;
constexpr int kReferenceChannelTolerance = 8;
constexpr double kReferenceMaximumBeyondFraction = 0.005;

// `relativePath` names the PNG below the source tree's tests/ folder, e.g. "model/reference/x.png".
ReferenceComparison compareWithReference(const QImage &actual, const QString &relativePath);

// A picture larger than a reference may be, compared in tiles of at most 256 x 256 with the
// references "<relativeBase>_<row>_<column>.png"; the first tile that differs tells.
ReferenceComparison compareWithReferenceTiles(const QImage &actual, const QString &relativeBase);

// The pixel comparison alone, between two pictures of the same size.
ReferenceComparison compareImages(const QImage &actual, const QImage &expected);

// The scene's `source` rectangle rendered into a transparent premultiplied ARGB32 picture of
// `size` pixels, keeping its aspect ratio, with the render hints the renderers use.
QImage renderSceneRegion(QGraphicsScene *scene, const QRectF &source, const QSize &size);

// The full path of a reference below the source tree's tests/ folder.
QString referenceImagePath(const QString &relativePath);

} // namespace velmora::test

// Fails the test with the comparison's message when `image` does not match its reference.
#define VELMORA_COMPARE_REFERENCE(image, relativePath)                                                       \
    do {                                                                                                     \
        const auto velmoraComparison = velmora::test::compareWithReference((image), (relativePath));         \
        QVERIFY2(velmoraComparison.matches, qPrintable(velmoraComparison.message));                          \
    } while (false)

// The same for a picture compared in tiles (`compareWithReferenceTiles`).
#define VELMORA_COMPARE_REFERENCE_TILES(image, relativeBase)                                                 \
    do {                                                                                                     \
        const auto velmoraComparison = velmora::test::compareWithReferenceTiles((image), (relativeBase));    \
        QVERIFY2(velmoraComparison.matches, qPrintable(velmoraComparison.message));                          \
    } while (false)
