// The PDF render payload: success is a result of 0.
#include "model/PdfRenderPayload.h"

PdfRenderPayload::PdfRenderPayload(QObject *receiver, const char *member, const char *sheetSlot)
    : AsyncPayload(receiver, member), sheetRenderedSlot(sheetSlot)
{
}

bool PdfRenderPayload::isValid() const
{
    return info.result == PdfRenderInfo::Success;
}
