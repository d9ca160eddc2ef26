// The thumbnail load payload, registered as a meta-type before main so that queued signals
// can carry it.
#include "util/HashPixmapLoadPayload.h"

#include <QtGlobal>

namespace {

[[maybe_unused]] const int kHashPixmapLoadPayloadMetaTypeId =
    qRegisterMetaType<HashPixmapLoadPayload>("HashPixmapLoadPayload");

} // namespace

HashPixmapLoadPayload::HashPixmapLoadPayload(QObject *receiver, const char *member, const CacheKey &cacheKey)
    : AsyncPayload(receiver, member), mCacheKey(cacheKey)
{
}

bool HashPixmapLoadPayload::isValid() const
{
    return !image.isNull() || isCancelled();
}

qint64 HashPixmapLoadPayload::requestedArea() const
{
    const QSize size = requestedSize();
    return qint64(qMax(0, size.width())) * qint64(qMax(0, size.height()));
}
