// The payload of a thumbnail load: the requesting object and the cache key (image, effects,
// requested pixel size) of the pixmap it asked for.
#pragma once

#include "core/AsyncPayload.h"
#include "util/CacheKey.h"

#include <QMetaType>
#include <QSize>

class HashPixmapLoadPayload : public AsyncPayload
{
public:
    HashPixmapLoadPayload() = default;
    HashPixmapLoadPayload(QObject *receiver, const char *member, const CacheKey &cacheKey);

    CacheKey cacheKey() const { return mCacheKey; }
    // The pixel size asked for, from the cache key.
    QSize requestedSize() const { return mCacheKey.size(); }
    // Width times height of the requested size; an absent or negative side counts as 0.
    qint64 requestedArea() const;

private:
    CacheKey mCacheKey;
};

Q_DECLARE_METATYPE(HashPixmapLoadPayload)
