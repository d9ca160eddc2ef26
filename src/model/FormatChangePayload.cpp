// The payloads of the format and the orientation change.
#include "model/FormatChangePayload.h"

#include "model/OrientationChangePayload.h"

// Carries the receiver, the slots and the outcome of a format or orientation change. The format
// payload stores only the pointer to its sheet slot, so that string must outlive it. Validity is
// simply the success flag.
FormatChangePayload::FormatChangePayload(QObject *receiver, const char *member, const char *sheetSlot)
    : AsyncPayload(receiver, member), sheetFilledSlot(sheetSlot)
{
}

bool FormatChangePayload::isValid() const
{
    return success;
}

OrientationChangePayload::OrientationChangePayload(QObject *receiver, const char *member,
                                                   const char *progressSlot)
    : AsyncPayload(receiver, member), progressSlot(progressSlot)
{
}

bool OrientationChangePayload::isValid() const
{
    return success;
}
