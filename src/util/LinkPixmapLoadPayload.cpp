// The linked-photo load payload, registered by name so that queued signals can carry it.
#include "util/LinkPixmapLoadPayload.h"

namespace {

[[maybe_unused]] const int kLinkPixmapLoadPayloadMetaTypeId =
    qRegisterMetaType<LinkPixmapLoadPayload>("LinkPixmapLoadPayload");

} // namespace

LinkPixmapLoadPayload::LinkPixmapLoadPayload(QObject *receiver, const char *member)
    : AsyncPayload(receiver, member)
{
}

bool LinkPixmapLoadPayload::isValid() const
{
    return !pixmap.isNull() && !isCancelled();
}
