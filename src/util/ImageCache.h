// The one process-wide store of what the image pipeline has produced: pixmaps of registered
// images and of linked photos (GUI thread only), the SVG renderers of built-in graphics, the
// built-in placeholder images, and the five locked data caches of the image manager.
//
// The pixmap caches take no lock: only the GUI thread touches pixmaps. The renderers and the
// placeholders share one non-recursive mutex; every locked cache has its own.
#pragma once

#include "util/CacheKey.h"
#include "util/Link.h"
#include "util/LinkPixmapKey.h"
#include "util/LockedCache.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

class QSvgRenderer;

class ImageCache
{
public:
    // 500 MiB: the limit of the pixmap, renderer, image and link caches.
    static constexpr qsizetype MaximumCacheCost = 524288000;
    // Entries of the size and format caches.
    static constexpr qsizetype MaximumEntryCount = 10000;

    // Created on first use. Its contents are released when the application is about to quit
    // (and whenever `clear` runs), while the toolkit can still destroy pixmaps and renderers.
    static ImageCache &instance();

    ImageCache(const ImageCache &) = delete;
    ImageCache &operator=(const ImageCache &) = delete;

    // Pixmaps of registered images (GUI thread). The cached pixmap for the key; a key not yet
    // cached gets the image converted, at the current device pixel ratio.
    QPixmap cacheImageAsPixmap(const CacheKey &key, const QImage &image);
    QPixmap pixmap(const CacheKey &key);
    QList<CacheKey> pixmapKeys() const;
    // The summed cost of the cached pixmaps: 3 per device pixel, each entry cut to the limit.
    qsizetype pixmapTotalCost() const;

    // Pixmaps of linked photos (GUI thread), keyed by URL and image size, at ratio 1.
    QPixmap cacheImageAsLinkPixmap(const Link &link, const QImage &image);
    // The link pixmap of the URL at the requested size, else the nearest width scaled to it
    // (`isSubstitute` true), else a null pixmap.
    QPixmap linkPixmap(const QUrl &url, const QSize &requestedSize, Qt::AspectRatioMode mode,
                       bool *isSubstitute = nullptr);
    // Drops every link pixmap of the URL and its Link.
    void removeLinkPixmaps(const QUrl &url);

    // SVG renderers by file path (any thread). The cache owns them; a pointer stays valid until
    // its entry leaves the cache.
    QSvgRenderer *svgRenderer(const QString &path);
    QSvgRenderer *cacheSvgRenderer(const QString &path, const QByteArray &data);

    // The built-in placeholder images. `placeholderHashes` loads them when needed and returns
    // their ids in a fresh random order; the other two only read what is loaded.
    QStringList placeholderHashes();
    bool isPlaceholder(const QString &imageId);
    Link placeholder(const QString &imageId);

    // The image manager's data caches.
    LockedCache<QString, QSize> &imageSizeCache() { return mImageSizeCache; }
    LockedCache<QString, QString> &imageFormatCache() { return mImageFormatCache; }
    LockedCache<CacheKey, QImage> &imageCache() { return mImageCache; }
    LockedCache<CacheKey, QImage> &effectImageCache() { return mEffectImageCache; }
    LockedCache<QUrl, Link> &linkCache() { return mLinkCache; }

    // Empties everything; the placeholders load again on the next `placeholderHashes`.
    void clear();

private:
    ImageCache();
    ~ImageCache();

    void loadPlaceholderImages(); // under mMutex

    QCache<CacheKey, QPixmap> mPixmapCache;
    QCache<LinkPixmapKey, QPixmap> mLinkPixmapCache;
    // The keys cached per URL, so that a lookup reads only its URL's entries. Entries the cache
    // evicted are dropped when their URL is next looked up.
    QHash<QUrl, QList<LinkPixmapKey>> mLinkPixmapKeys;
    // Inserts since the whole index was last cleaned of evicted keys.
    int mLinkPixmapInserts = 0;
    QHash<QString, Link> mPlaceholders;
    QCache<QString, QSvgRenderer> mSvgRendererCache;
    QMutex mMutex;
    LockedCache<QString, QSize> mImageSizeCache;
    LockedCache<QString, QString> mImageFormatCache;
    LockedCache<CacheKey, QImage> mImageCache;
    LockedCache<CacheKey, QImage> mEffectImageCache;
    LockedCache<QUrl, Link> mLinkCache;
};
