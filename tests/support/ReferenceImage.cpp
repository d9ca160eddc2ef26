#include "ReferenceImage.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>

namespace velmora::test {

QString referenceImagePath(const QString &relativePath)
{
    const QString source = qEnvironmentVariable("VELMORA_SOURCE_DIR");
    return QDir(source).filePath(QStringLiteral("tests/") + relativePath);
}

QImage renderSceneRegion(QGraphicsScene *scene, const QRectF &source, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!scene || image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), source, Qt::KeepAspectRatio);
    return image;
}

ReferenceComparison compareImages(const QImage &actualImage, const QImage &expectedImage)
{
    ReferenceComparison result;
    const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage expected = expectedImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (actual.size() != expected.size()) {
        result.message = QStringLiteral("size %1x%2, reference %3x%4")
                             .arg(actual.width())
                             .arg(actual.height())
                             .arg(expected.width())
                             .arg(expected.height());
        return result;
    }
    for (int y = 0; y < actual.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int difference =
                std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                          std::abs(qBlue(a[x]) - qBlue(e[x])), std::abs(qAlpha(a[x]) - qAlpha(e[x]))});
            result.largestDifference = std::max(result.largestDifference, difference);
            if (difference > kReferenceChannelTolerance)
                ++result.pixelsBeyond;
        }
    }
    const double pixels = double(actual.width()) * actual.height();
    result.matches = pixels == 0 || result.pixelsBeyond <= pixels * kReferenceMaximumBeyondFraction;
    result.message = QStringLiteral("%1 of %2 pixels differ by more than %3 (largest difference %4)")
                         .arg(result.pixelsBeyond)
                         .arg(qint64(pixels))
                         .arg(kReferenceChannelTolerance)
                         .arg(result.largestDifference);
    return result;
}

ReferenceComparison compareWithReference(const QImage &actual, const QString &relativePath)
{
    ReferenceComparison result;
    const QString path = referenceImagePath(relativePath);
    if (actual.isNull()) {
        result.message = QStringLiteral("no picture to compare with %1").arg(path);
        return result;
    }
    if (actual.width() > kReferenceMaximumSide || actual.height() > kReferenceMaximumSide) {
        result.message = QStringLiteral("%1x%2 is larger than a reference may be (%3 a side)")
                             .arg(actual.width())
                             .arg(actual.height())
                             .arg(kReferenceMaximumSide);
        return result;
    }
    if (qEnvironmentVariableIntValue("VELMORA_WRITE_REFERENCE_IMAGES") == 1) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!actual.convertToFormat(QImage::Format_ARGB32_Premultiplied).save(path, "PNG")) {
            result.message = QStringLiteral("could not write %1").arg(path);
            return result;
        }
        qWarning("reference written: %s (look at it before committing it)", qPrintable(path));
        result.matches = true;
        return result;
    }
    const QImage expected(path);
    if (expected.isNull()) {
        result.message = QStringLiteral("reference %1 is missing or unreadable (write it with "
                                        "VELMORA_WRITE_REFERENCE_IMAGES=1)")
                             .arg(path);
        return result;
    }
    result = compareImages(actual, expected);
    if (!result.matches)
        result.message = path + QStringLiteral(": ") + result.message;
    return result;
}

ReferenceComparison compareWithReferenceTiles(const QImage &actual, const QString &relativeBase)
{
    if (actual.isNull())
        return compareWithReference(actual, relativeBase + QStringLiteral("_0_0.png"));
    const int columns = (actual.width() + kReferenceMaximumSide - 1) / kReferenceMaximumSide;
    const int rows = (actual.height() + kReferenceMaximumSide - 1) / kReferenceMaximumSide;
    const int tileWidth = (actual.width() + columns - 1) / columns;
    const int tileHeight = (actual.height() + rows - 1) / rows;
    ReferenceComparison result;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QImage tile = actual.copy(column * tileWidth, row * tileHeight, tileWidth, tileHeight);
            result = compareWithReference(
                tile, QStringLiteral("%1_%2_%3.png").arg(relativeBase).arg(row).arg(column));
            if (!result.matches)
                return result;
        }
    }
    return result;
}

} // namespace velmora::test
