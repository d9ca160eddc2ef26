// The export payload, registered by name so that queued signals can carry it.
#include "util/ImageSavePayload.h"

namespace {

[[maybe_unused]] const int kImageSavePayloadMetaTypeId =
    qRegisterMetaType<ImageSavePayload>("ImageSavePayload");

} // namespace

ImageSavePayload::ImageSavePayload(QObject *receiver, const char *member) : AsyncPayload(receiver, member) {}

bool ImageSavePayload::isValid() const
{
    return !data.isEmpty();
}
