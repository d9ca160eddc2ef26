// The payload of an automatic fill.
#include "model/AutoFillPayload.h"

AutoFillPayload::AutoFillPayload(QObject *receiver, const char *member, const char *sheetSlot)
    : AsyncPayload(receiver, member), sheetFilledSlot(sheetSlot)
{
}

bool AutoFillPayload::isValid() const
{
    return success;
}
