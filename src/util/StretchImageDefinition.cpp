// Nine-slice stretch images: reading their definitions and rendering them.
#include "util/StretchImageDefinition.h"

#include "util/ImageHelper.h"

#include <QDebug>
#include <QDomElement>
#include <QMutex>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A decimal real of an attribute; missing, non-numeric and non-finite texts read as 0.
double number(const QDomElement &element, const QString &name)
{
    bool ok = false;
    const double value = element.attribute(name).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// A slice cut to whole pixels toward zero, kept inside the range an int holds.
int wholePixels(double slice)
{
    // Converting a double outside int's range is undefined, so the clamp comes before the cast;
    // 1e9 lies below int's maximum of about 2.1e9. A slice of 12.9 gives 12, and -0.5 gives 0.
    constexpr double bound = 1e9;
    return int(std::trunc(std::clamp(slice, -bound, bound)));
}

QMutex gHookMutex;
std::function<void(const QString &)> gRenderHook;

void callRenderHook(const QString &keyText)
{
    // The hook is copied under the lock and called after its release. A hook that sets or removes
    // the hook itself therefore does not deadlock on this non-recursive mutex, and other threads
    // do not wait while it runs.
    std::function<void(const QString &)> hook;
    {
        QMutexLocker lock(&gHookMutex);
        hook = gRenderHook;
    }
    if (hook)
        hook(keyText);
}

} // namespace

StretchImageDefinition::StretchImageDefinition(ResourceFactory::Type type,
                                               const ResourceFactory::Group &group,
                                               const QDomElement &element, const QString &folder)
    : ResourceDefinition(type, group.name, element.attribute(QStringLiteral("filename")), folder)
{
    // Only the offsets become millimetres: at 300 dpi, 30 pixels are 2.54 mm. The slices stay in
    // source pixels because image() passes them on as margins of the source picture.
    const double mm = ResourceFactory::millimetersPerResourcePixel();
    offsetTop = number(element, QStringLiteral("offsetTop")) * mm;
    offsetBottom = number(element, QStringLiteral("offsetBottom")) * mm;
    offsetRight = number(element, QStringLiteral("offsetRight")) * mm;
    offsetLeft = number(element, QStringLiteral("offsetLeft")) * mm;
    sliceX = number(element, QStringLiteral("sliceX"));
    sliceY = number(element, QStringLiteral("sliceY"));
    isBorder = type == ResourceFactory::Border;
}

QImage StretchImageDefinition::image(const QRectF &rectangle, double scale) const
{
    const double width = rectangle.width();
    const double height = rectangle.height();
    // The comparisons are written negated so that NaN is refused too: every comparison with NaN is
    // false, and a plain "width <= 0" would let it through.
    if (!(scale > 0) || !std::isfinite(scale) || !(width > 0) || !(height > 0) || !std::isfinite(width) ||
        !std::isfinite(height))
        return QImage();

    // Refuse what could never be allocated before anything is claimed or read.
    const double pixelsWide = std::ceil(width * scale);
    const double pixelsHigh = std::ceil(height * scale);
    // The sizes are still doubles here, so a huge product is tested before anything narrows it to
    // int. A width of 100.04 mm at scale 10 counts as 1001 pixels.
    if (!ImageHelper::withinAllocationLimit(pixelsWide, pixelsHigh) || pixelsWide > std::numeric_limits<int>::max() ||
        pixelsHigh > std::numeric_limits<int>::max()) {
        qDebug().noquote() << QStringLiteral(
                                  "StretchImageDefinition::image - %1 x %2 pixels of %3 exceed the "
                                  "image allocation limit")
                                  .arg(pixelsWide, 0, 'g', 12)
                                  .arg(pixelsHigh, 0, 'g', 12)
                                  .arg(fileName);
        return QImage();
    }

    const StretchImageKey key(cacheIdentity(), rectangle, scale);
    // The claim lives until the function returns, so reading the source and rendering both happen
    // under it. The early returns below insert nothing, which leaves a failed render out of the
    // cache.
    LockedCache<StretchImageKey, QImage>::ScopedClaim claim(ResourceFactory::stretchImageCache(), key);
    if (claim.found())
        return claim.value();

    const QImage source = sourceImage();
    if (source.isNull())
        return QImage();
    // The first check could not know the colour depth. A source with 64 bits per pixel needs 8
    // bytes each, while 8-bit and 24-bit sources are counted with 4.
    const int bytesPerPixel = std::max(4, source.depth() / 8);
    if (!ImageHelper::withinAllocationLimit(pixelsWide, pixelsHigh, bytesPerPixel)) {
        qDebug().noquote() << QStringLiteral(
                                  "StretchImageDefinition::image - %1 x %2 pixels of %3 exceed the "
                                  "image allocation limit")
                                  .arg(pixelsWide, 0, 'g', 12)
                                  .arg(pixelsHigh, 0, 'g', 12)
                                  .arg(fileName);
        return QImage();
    }

    // Reached only on a cache miss with a readable source, so the number of calls equals the
    // number of attempted renders.
    callRenderHook(key.text());
    const int x = wholePixels(sliceX);
    const int y = wholePixels(sliceY);
    // Rendered at the origin: the same size always gives the same picture, wherever it lies.
    const QImage result =
        ImageHelper::borderImage(source, QMargins(x, y, x, y), QRectF(0, 0, width, height),
                                 ResourceFactory::resourcePixelsPerMillimeter(), scale, isBorder);
    if (!result.isNull())
        claim.insert(result, result.sizeInBytes());
    return result;
}

QPixmap StretchImageDefinition::pixmap(const QRectF &rectangle, double scale) const
{
    // Built from the same key as in image(), so both caches distinguish the same sizes. No check
    // of the arguments is needed before the lookup, since a null render is never inserted and a
    // bad rectangle finds nothing.
    const QString text = StretchImageKey(cacheIdentity(), rectangle, scale).text();
    QPixmap cached;
    if (QPixmapCache::find(text, &cached))
        return cached;
    const QImage rendered = image(rectangle, scale);
    if (rendered.isNull())
        return QPixmap();
    QPixmap result = QPixmap::fromImage(rendered, Qt::AutoColor);
    QPixmapCache::insert(text, result);
    return result;
}

void StretchImageDefinition::setRenderHookForTesting(std::function<void(const QString &)> hook)
{
    // Rendering threads may be copying the hook at this moment, hence the same mutex as in
    // callRenderHook.
    QMutexLocker lock(&gHookMutex);
    gRenderHook = std::move(hook);
}
