// The process-wide image cache; see ImageCache.h.
#include "util/ImageCache.h"

#include "util/DisplayRatio.h"
#include "util/ImageHelper.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSvgRenderer>

#include <algorithm>
#include <atomic>
#include <new>
#include <random>

namespace {

// The cost is three units per pixel: 1000 x 500 gives 1500000. The product is formed in 64 bits,
// as 50000 x 50000 would overflow an int. Capping it at the cache's maximum matters because QCache
// refuses an object that costs more than its limit; a huge pixmap is thus accepted, at the price
// of evicting the others.
qsizetype pixmapCost(const QPixmap &pixmap)
{
    const qint64 cost = qint64(pixmap.width()) * qint64(pixmap.height()) * 3;
    return qsizetype(std::min<qint64>(cost, ImageCache::MaximumCacheCost));
}

// Connects the cache's release to the application's end once per application object.
void releaseWithApplication()
{
    // The cache is a static that outlives the application object, while pixmaps have to be
    // released before that object goes; hence the clearing at aboutToQuit. Remembering the
    // application's address lets a later application object at another address be connected too.
    static std::atomic<QCoreApplication *> connected{nullptr};
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || connected.load() == app)
        return;
    QCoreApplication *expected = connected.load();
    // Of several threads arriving together only the one that wins the exchange connects.
    if (expected != app && connected.compare_exchange_strong(expected, app))
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { ImageCache::instance().clear(); });
}

} // namespace

ImageCache &ImageCache::instance()
{
    static ImageCache cache;
    // Asked on each call, because the cache may be used before an application object exists; the
    // connection is then made by a later call.
    releaseWithApplication();
    return cache;
}

// Image sizes and formats are limited by number of entries, the other caches by cost.
ImageCache::ImageCache()
    : mPixmapCache(MaximumCacheCost), mLinkPixmapCache(MaximumCacheCost), mSvgRendererCache(MaximumCacheCost),
      mImageSizeCache(MaximumEntryCount), mImageFormatCache(MaximumEntryCount), mImageCache(MaximumCacheCost),
      mEffectImageCache(MaximumCacheCost), mLinkCache(MaximumCacheCost)
{
}

ImageCache::~ImageCache()
{
    clear();
}

// The pixmap caches are used without mMutex, so calls that touch them belong on the GUI thread,
// where pixmaps are made.
QPixmap ImageCache::cacheImageAsPixmap(const CacheKey &key, const QImage &image)
{
    if (key.hash().isEmpty()) {
        qDebug().noquote() << "ImageCache::cacheImageAsPixmap"
                           << "E1. given hash is empty";
        return QPixmap();
    }
    if (image.isNull()) {
        qDebug().noquote() << "ImageCache::cacheImageAsPixmap"
                           << "E2. can not create pixmap from \"null\" image!";
        return QPixmap();
    }
    // The first image cached under a key wins; a different image passed later with the same key is
    // ignored while the pixmap is still cached.
    if (const QPixmap *cached = mPixmapCache.object(key))
        return *cached;

    const QPixmap converted = QPixmap::fromImage(image);
    if (converted.isNull()) {
        qDebug().noquote() << "ImageCache::cacheImageAsPixmap"
                           << "E2. can not create pixmap from image!";
        return converted;
    }
    auto *owned = new (std::nothrow) QPixmap(converted);
    if (!owned) {
        qDebug().noquote() << "ImageCache::cacheImageAsPixmap"
                           << "E4. can not allocate pixmap memory!";
        return converted;
    }
    // The ratio changes the layout size, not the pixels: at a ratio of 2, a pixmap of 400 x 200
    // pixels is drawn as 200 x 100.
    owned->setDevicePixelRatio(currentDevicePixelRatio());
    // Copied before the insert, since QCache takes ownership and deletes the object at once when
    // it refuses it. The copy shares the pixel data, so it costs little.
    const QPixmap result = *owned;
    const qsizetype cost = pixmapCost(*owned);
    if (!mPixmapCache.insert(key, owned, cost)) {
        qDebug().noquote() << "ImageCache::cacheImageAsPixmap"
                           << "E3. can not cache pixmap! byteCount of pixmap:" << cost
                           << "mPixmapCache.count()" << mPixmapCache.count() << "mPixmapCache.totalCosts()"
                           << mPixmapCache.totalCost();
        return converted;
    }
    return result;
}

QPixmap ImageCache::pixmap(const CacheKey &key)
{
    // Returned by value, so the caller's pixmap survives an eviction. The look-up also marks the
    // entry as recently used.
    if (const QPixmap *cached = mPixmapCache.object(key))
        return *cached;
    return QPixmap();
}

QList<CacheKey> ImageCache::pixmapKeys() const
{
    return mPixmapCache.keys();
}

qsizetype ImageCache::pixmapTotalCost() const
{
    return mPixmapCache.totalCost();
}

QPixmap ImageCache::cacheImageAsLinkPixmap(const Link &link, const QImage &image)
{
    if (link.url.isEmpty()) {
        qDebug().noquote() << "ImageCache::cacheImageAsLinkPixmap"
                           << "E1. given linkKey is empty";
        return QPixmap();
    }
    if (image.isNull()) {
        qDebug().noquote() << "ImageCache::cacheImageAsLinkPixmap"
                           << "E2. can not create link pixmap from \"null\" image!";
        return QPixmap();
    }
    // The image size is part of the key, so pixmaps of one link in several sizes can be cached
    // side by side.
    const LinkPixmapKey key(link, image.size());
    if (const QPixmap *cached = mLinkPixmapCache.object(key))
        return *cached;

    const QPixmap converted = QPixmap::fromImage(image);
    if (converted.isNull()) {
        qDebug().noquote() << "ImageCache::cacheImageAsLinkPixmap"
                           << "E2. can not create link pixmap from image!";
        return converted;
    }
    auto *owned = new (std::nothrow) QPixmap(converted);
    if (!owned) {
        qDebug().noquote() << "ImageCache::cacheImageAsLinkPixmap"
                           << "E4. can not allocate link pixmap memory!";
        return converted;
    }
    const QPixmap result = *owned;
    const qsizetype cost = pixmapCost(*owned);
    if (!mLinkPixmapCache.insert(key, owned, cost)) {
        qDebug().noquote() << "ImageCache::cacheImageAsLinkPixmap"
                           << "E3. can not cache link pixmap! byteCount of link pixmap:" << cost
                           << "mLinkPixmapCache.count()" << mLinkPixmapCache.count()
                           << "mLinkPixmapCache.totalCosts()" << mLinkPixmapCache.totalCost();
        return converted;
    }
    // QCache finds only exact keys, while linkPixmap needs all sizes of a URL; this index supplies
    // them. Evictions do not update it, so its keys may name pixmaps that are gone, and readers
    // have to sort those out.
    QList<LinkPixmapKey> &urlKeys = mLinkPixmapKeys[key.url()];
    // The key may still be listed from a pixmap that was evicted since; without the check it would
    // appear twice.
    if (!urlKeys.contains(key))
        urlKeys.append(key);
    // Now and then the keys of URLs no longer asked for go as well.
    if (++mLinkPixmapInserts >= 1024) {
        mLinkPixmapInserts = 0;
        for (auto it = mLinkPixmapKeys.begin(); it != mLinkPixmapKeys.end();) {
            it->removeIf([this](const LinkPixmapKey &each) { return !mLinkPixmapCache.contains(each); });
            // erase invalidates the iterator and returns the following one, so the loop advances
            // either way here and not in its header.
            it = it->isEmpty() ? mLinkPixmapKeys.erase(it) : std::next(it);
        }
    }
    return result;
}

QPixmap ImageCache::linkPixmap(const QUrl &url, const QSize &requestedSize, Qt::AspectRatioMode mode,
                               bool *isSubstitute)
{
    bool substitute = false;
    bool haveCandidate = false;
    LinkPixmapKey candidate;
    int candidateDistance = 0;
    QSize target;

    const auto found = mLinkPixmapKeys.find(url);
    if (found != mLinkPixmapKeys.end()) {
        QList<LinkPixmapKey> &keys = found.value();
        // contains leaves the order of recent use alone, so this cleaning does not keep unused
        // sizes alive; only the chosen pixmap is touched later, through object.
        keys.removeIf([this](const LinkPixmapKey &key) { return !mLinkPixmapCache.contains(key); });
        // Each pixmap is judged against the size its own picture gives: a URL's pixmaps can come
        // from its embedded thumbnail and from the whole photo, whose proportions differ.
        for (const LinkPixmapKey &key : std::as_const(keys)) {
            // A 4000 x 3000 picture asked to fit into 200 x 200 gives a target of 200 x 150, and
            // only a pixmap of that size is an exact match.
            const QSize keyTarget = key.imageSize().scaled(requestedSize, mode);
            if (key.pixmapSize() == keyTarget) {
                candidate = key;
                target = keyTarget;
                haveCandidate = true;
                // An earlier key may have set the flag; an exact match overrides it and ends the
                // search.
                substitute = false;
                break;
            }
            // Nearness is judged by width alone: for a target 200 wide, a pixmap 100 wide
            // (distance 100) beats one 400 wide (distance 200). On a tie the earlier key stays.
            const int distance = std::abs(keyTarget.width() - key.pixmapSize().width());
            if (!haveCandidate || distance < candidateDistance) {
                candidate = key;
                target = keyTarget;
                candidateDistance = distance;
                haveCandidate = true;
            }
            substitute = true;
        }
        // The last use of found and keys, as both are invalid after the erase.
        if (keys.isEmpty())
            mLinkPixmapKeys.erase(found);
    }

    QPixmap result;
    if (haveCandidate) {
        if (const QPixmap *cached = mLinkPixmapCache.object(candidate))
            result = *cached;
    }
    // A target beyond the image allocation limit (a long thin photo asked to cover a box) gets no
    // substitute.
    if (substitute && !result.isNull())
        result = ImageHelper::withinAllocationLimit(target.width(), target.height())
                     ? result.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                     : QPixmap();
    // The flag can be true with a null pixmap, when the target was too large to scale to, so
    // callers check both.
    if (isSubstitute)
        *isSubstitute = substitute;
    return result;
}

void ImageCache::removeLinkPixmaps(const QUrl &url)
{
    // Takes the index entry out together with its keys; an unknown URL gives an empty list and the
    // loop does nothing.
    const QList<LinkPixmapKey> keys = mLinkPixmapKeys.take(url);
    for (const LinkPixmapKey &key : keys)
        mLinkPixmapCache.remove(key);
    // Also without pixmaps: the bytes of a changed file must not be served again.
    mLinkCache.remove(url);
}

// The renderer stays the property of the cache. It is deleted when a later insert evicts it or
// clear runs, so callers should not keep the pointer.
QSvgRenderer *ImageCache::svgRenderer(const QString &path)
{
    QMutexLocker lock(&mMutex);
    return mSvgRendererCache.object(path);
}

QSvgRenderer *ImageCache::cacheSvgRenderer(const QString &path, const QByteArray &data)
{
    QMutexLocker lock(&mMutex);
    if (path.isEmpty()) {
        qDebug().noquote() << "ImageCache::cacheSvgRenderer"
                           << "E1. given svgKey is empty";
        return nullptr;
    }
    if (data.isEmpty()) {
        qDebug().noquote() << "ImageCache::cacheSvgRenderer"
                           << "E2. given data is NULL!";
        return nullptr;
    }
    // An existing renderer is returned even if the data differs; the path alone decides.
    if (QSvgRenderer *cached = mSvgRendererCache.object(path))
        return cached;

    auto *renderer = new (std::nothrow) QSvgRenderer(data);
    if (!renderer) {
        qDebug().noquote() << "ImageCache::cacheSvgRenderer"
                           << "E3. can not allocate QSvgRenderer memory!";
        return nullptr;
    }
    // The length of the SVG data stands for the cost, capped so that the insert is not refused for
    // its size.
    const qsizetype cost = std::min<qsizetype>(data.size(), MaximumCacheCost);
    if (!mSvgRendererCache.insert(path, renderer, cost)) {
        qDebug().noquote() << "ImageCache::cacheSvgRenderer"
                           << "E4. can not cache SvgRenderer! byteCount:" << data.size()
                           << "mSvgRendererCache.count()" << mSvgRendererCache.count()
                           << "mSvgRendererCache.totalCosts()" << mSvgRendererCache.totalCost();
        // QCache has already deleted the refused renderer, so the pointer must not be returned.
        return nullptr;
    }
    return renderer;
}

// Takes no lock itself; placeholderHashes calls it with mMutex held.
void ImageCache::loadPlaceholderImages()
{
    const QFileInfoList entries = QDir(QStringLiteral(":/empty_placeholder"))
                                      .entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix() != QLatin1String("svg"))
            continue;
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Link link;
        link.data = file.readAll();
        link.url = QUrl::fromLocalFile(entry.absoluteFilePath());
        link.size = ImageHelper::imageSizeFromData(link.data);
        link.isThumbnail = false;
        // The id is the MD5 of the file's bytes, so files with the same content share one entry.
        mPlaceholders.insert(md5Hex(link.data), link);
    }
}

QStringList ImageCache::placeholderHashes()
{
    QMutexLocker lock(&mMutex);
    // Read on first use, and again after clear has emptied the table.
    if (mPlaceholders.isEmpty())
        loadPlaceholderImages();
    QStringList ids = mPlaceholders.keys();
    std::random_device device;
    std::mt19937 engine(device());
    // Each call returns the ids in a new random order.
    std::shuffle(ids.begin(), ids.end(), engine);
    return ids;
}

bool ImageCache::isPlaceholder(const QString &imageId)
{
    QMutexLocker lock(&mMutex);
    // Knows only what placeholderHashes has loaded: before its first call, and after clear, every
    // id is unknown.
    return mPlaceholders.contains(imageId);
}

Link ImageCache::placeholder(const QString &imageId)
{
    QMutexLocker lock(&mMutex);
    // An unknown id gives a default-constructed link.
    return mPlaceholders.value(imageId);
}

void ImageCache::clear()
{
    mPixmapCache.clear();
    mLinkPixmapCache.clear();
    // The index goes together with the pixmaps it names.
    mLinkPixmapKeys.clear();
    {
        // The mutex covers just the placeholders and renderers. Renderer pointers handed out
        // before are invalid from here on.
        QMutexLocker lock(&mMutex);
        mPlaceholders.clear();
        mSvgRendererCache.clear();
    }
    mImageSizeCache.clear();
    mImageFormatCache.clear();
    mImageCache.clear();
    mEffectImageCache.clear();
    mLinkCache.clear();
}
