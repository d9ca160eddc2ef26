// The registration payload, registered by name so that queued signals can carry it.
#include "util/ImageRegisterPayload.h"

#include "util/Utilities.h"

namespace {

// Runs during static initialization, so the name is registered without an explicit call.
[[maybe_unused]] const int kImageRegisterPayloadMetaTypeId =
    qRegisterMetaType<ImageRegisterPayload>("ImageRegisterPayload");

} // namespace

ImageRegisterPayload::ImageRegisterPayload() : registrationId(createUniqueId(false)) {}

ImageRegisterPayload::ImageRegisterPayload(QObject *receiver, const char *member)
    : AsyncPayload(receiver, member), registrationId(createUniqueId(false))
{
}

// A copy keeps the registration id instead of drawing a new one, so it still stands for the same
// request.
ImageRegisterPayload::ImageRegisterPayload(const ImageRegisterPayload &other) = default;

ImageRegisterPayload &ImageRegisterPayload::operator=(const ImageRegisterPayload &other) = default;

bool ImageRegisterPayload::isValid() const
{
    // The document variant sets the id on input, so there this holds even before the job runs.
    return !imageId.isEmpty();
}
