// The payload of a thumbnail load: the requesting object, the cache key (image, effects,
// requested pixel size) of the pixmap it asked for, and what the load brought back.
#pragma once

#include "core/AsyncPayload.h"
#include "util/CacheKey.h"

#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QSize>

class HashPixmapLoadPayload : public AsyncPayload
{
public:
    HashPixmapLoadPayload() = default;
    HashPixmapLoadPayload(QObject *receiver, const char *member, const CacheKey &cacheKey);

    // An image came back, or the load was cancelled.
    bool isValid() const override;

    CacheKey cacheKey() const { return mCacheKey; }
    // The pixel size asked for, from the cache key.
    QSize requestedSize() const { return mCacheKey.size(); }
    // Width times height of the requested size; an absent or negative side counts as 0.
    qint64 requestedArea() const;

    // The image the work built (pool thread).
    QImage image;
    // The project file holds no image with the key's id.
    bool imageMissing = false;
    // When no image came back: how often this image's bytes failed to decode.
    qint32 decodeFailures = 0;
    // The cached pixmap; only when the result is not stale.
    QPixmap pixmap;
    // A newer request of the same requester superseded this one.
    bool stale = false;

private:
    CacheKey mCacheKey;
};

Q_DECLARE_METATYPE(HashPixmapLoadPayload)
