#include "gui/OrvaneBlurEffect.h"

#include "core/SingleBackgroundThread.h"
#include "util/AnimationTiming.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kBlurRadius = 15.0;
// Three box passes approximate a Gaussian; its spread, in pixels of the picture, for the radius.
constexpr double kSpreadPerRadius = 0.6;
constexpr int kBoxPasses = 3;

// One box pass over a line of pixels (premultiplied ARGB), the line's ends repeated beyond it.
void boxBlurLine(const QRgb *in, QRgb *out, int count, int radius)
{
    const int width = 2 * radius + 1;
    const auto at = [in, count](int index) { return in[std::clamp(index, 0, count - 1)]; };
    quint32 alpha = 0;
    quint32 red = 0;
    quint32 green = 0;
    quint32 blue = 0;
    for (int i = -radius; i <= radius; ++i) {
        const QRgb pixel = at(i);
        alpha += qAlpha(pixel);
        red += qRed(pixel);
        green += qGreen(pixel);
        blue += qBlue(pixel);
    }
    const quint32 half = quint32(width / 2);
    for (int x = 0; x < count; ++x) {
        // The mean of premultiplied pixels is premultiplied: no channel exceeds its alpha.
        out[x] = qRgba(int((red + half) / width), int((green + half) / width), int((blue + half) / width),
                       int((alpha + half) / width));
        const QRgb leaving = at(x - radius);
        const QRgb entering = at(x + radius + 1);
        alpha += qAlpha(entering) - qAlpha(leaving);
        red += qRed(entering) - qRed(leaving);
        green += qGreen(entering) - qGreen(leaving);
        blue += qBlue(entering) - qBlue(leaving);
    }
}

// The box passes along every row and then every column of `image` (premultiplied ARGB32).
void boxBlur(QImage &image, int radius)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<QRgb> first(std::max(width, height));
    std::vector<QRgb> second(first.size());
    const auto blurLine = [&](int count) {
        for (int pass = 0; pass < kBoxPasses; ++pass) {
            boxBlurLine(first.data(), second.data(), count, radius);
            first.swap(second);
        }
    };
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::copy(row, row + width, first.begin());
        blurLine(width);
        std::copy(first.begin(), first.begin() + width, row);
    }
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    auto *bits = reinterpret_cast<QRgb *>(image.bits());
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            first[y] = bits[y * stride + x];
        blurLine(height);
        for (int y = 0; y < height; ++y)
            bits[y * stride + x] = first[y];
    }
}

// Whether every pixel of the image is opaque.
bool isOpaque(const QImage &picture)
{
    if (picture.isNull())
        return false;
    if (!picture.hasAlphaChannel())
        return true;
    const QImage image =
        picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; }))
            return false;
    }
    return true;
}

} // namespace

OrvaneBlurEffect::OrvaneBlurEffect(QWidget *source, QWidget *parent)
    : StyleAbleWidget(parent), mSource(source)
{
    mRefreshTimer.setSingleShot(true);
    connect(&mRefreshTimer, &QTimer::timeout, this, &OrvaneBlurEffect::grabAndBlur);
}

void OrvaneBlurEffect::refreshBlur()
{
    if (!isVisible() || !mSource) {
        dropSnapshot();
        return;
    }
    mRefreshTimer.start(0);
}

void OrvaneBlurEffect::refreshBlurWhenSettled()
{
    if (!isVisible() || !mSource) {
        refreshBlur();
        return;
    }
    mRefreshTimer.start(animationDuration(kResizeSettleMs));
}

void OrvaneBlurEffect::dropSnapshot()
{
    mRefreshTimer.stop();
    // A grab still being blurred is no longer wanted.
    ++mGeneration;
    mPendingGeneration = 0;
    setPictures(QPixmap(), false, QPixmap(), false);
}

void OrvaneBlurEffect::grabAndBlur()
{
    mRefreshTimer.stop();
    if (!isVisible() || !mSource) {
        dropSnapshot();
        return;
    }
    qDebug().noquote() << "OrvaneBlurEffect::refreshBlur -" << mSource->objectName();
    const quint64 generation = ++mGeneration;
    mPendingGeneration = generation;
    const QPixmap grab = mSource->grab();
    if (grab.isNull()) {
        mPendingGeneration = 0;
        setPictures(QPixmap(), false, QPixmap(), false);
        return;
    }
    // The worker gets an image of its own; the grab's pixmap stays on this thread.
    struct Blur
    {
        QImage image;
        bool opaque = false;
    };
    auto blur = std::make_shared<Blur>();
    blur->image = grab.toImage();
    // Until the first blurred snapshot of this showing is in, the grab itself stands in for it:
    // it shows what lies below, and painting it costs less than painting the source again.
    if (mBlurredPixmap.isNull())
        setPictures(QPixmap(), false, grab, isOpaque(blur->image));
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority,
        [blur] {
            blur->image = blurImage(blur->image, 0);
            blur->opaque = isOpaque(blur->image);
        },
        [this, generation, blur] { takeBlurred(generation, blur->image, blur->opaque); }, nullptr, this);
}

void OrvaneBlurEffect::takeBlurred(quint64 generation, const QImage &blurred, bool opaque)
{
    if (generation != mGeneration)
        return;
    mPendingGeneration = 0;
    if (!isVisible() || !mSource)
        return;
    setPictures(QPixmap::fromImage(blurred), opaque, QPixmap(), false);
    emit blurReady();
}

void OrvaneBlurEffect::setPictures(const QPixmap &blurred, bool blurredOpaque, const QPixmap &grab,
                                   bool grabOpaque)
{
    const bool changed =
        !(mBlurredPixmap.isNull() && blurred.isNull() && mGrabPixmap.isNull() && grab.isNull());
    mBlurredPixmap = blurred;
    mGrabPixmap = grab;
    // An opaque picture covers the whole overlay: what lies below it is not painted.
    setAttribute(Qt::WA_OpaquePaintEvent, blurred.isNull() ? (!grab.isNull() && grabOpaque) : blurredOpaque);
    if (changed)
        update();
}

QPixmap OrvaneBlurEffect::blurPixmap(const QPixmap &pixmap, int margin)
{
    if (pixmap.isNull())
        return QPixmap();
    return QPixmap::fromImage(blurImage(pixmap.toImage(), margin));
}

QImage OrvaneBlurEffect::blurImage(const QImage &image, int margin)
{
    if (image.isNull())
        return QImage();
    const qreal ratio = image.devicePixelRatio();
    const int grown = std::max(margin, 0);
    QImage canvas(image.size() + QSize(grown, grown), QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return QImage();
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        QImage plain = image;
        plain.setDevicePixelRatio(1.0);
        painter.drawImage(QPoint(grown / 2, grown / 2), plain);
    }

    // Blurred at half the size, which the spread hides, and brought back to the full size.
    const bool halved = canvas.width() >= 4 && canvas.height() >= 4;
    const double scale = halved ? 0.5 : 1.0;
    QImage work = halved ? canvas.scaled(canvas.width() / 2, canvas.height() / 2, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation)
                         : canvas;
    work.convertTo(QImage::Format_ARGB32_Premultiplied);
    // A box of half-width k, passed three times, spreads by about sqrt(k (k + 1)).
    const double spread = kBlurRadius * kSpreadPerRadius * scale;
    const int boxRadius = std::max(1, int(std::lround((std::sqrt(1.0 + 4.0 * spread * spread) - 1.0) / 2.0)));
    boxBlur(work, boxRadius);
    QImage result =
        halved ? work.scaled(canvas.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : work;
    result.convertTo(QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(ratio);
    return result;
}

void OrvaneBlurEffect::setVisible(bool visible)
{
    const bool wasShown = !isHidden();
    StyleAbleWidget::setVisible(visible);
    if (visible && !wasShown) {
        // A snapshot of an earlier showing is not shown again; the grab is taken now, so that
        // the first paint already finds it.
        dropSnapshot();
        grabAndBlur();
    } else if (visible) {
        refreshBlur();
    } else {
        // Hidden, the snapshot stays as it is; nothing new is taken for it.
        mRefreshTimer.stop();
        ++mGeneration;
        mPendingGeneration = 0;
        mGrabPixmap = QPixmap();
    }
}

void OrvaneBlurEffect::paintEvent(QPaintEvent *event)
{
    const QPixmap &picture = mBlurredPixmap.isNull() ? mGrabPixmap : mBlurredPixmap;
    if (!picture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(rect(), picture);
    }
    StyleAbleWidget::paintEvent(event);
}
