// The payload of a PDF render job: the receiver and its slots for the finished job and for each
// rendered sheet, the running runner and the job's info. It travels by value in signals.
#pragma once

#include "core/AsyncPayload.h"
#include "model/PdfRenderInfo.h"

#include <QMetaType>

class PdfRenderRunner;

class PdfRenderPayload : public AsyncPayload
{
public:
    PdfRenderPayload() = default;
    // `member` is the finished slot and `sheetSlot` the sheet slot of the receiver, in the string
    // form of SLOT() ("1onFinished(PdfRenderPayload)", "1onSheetRendered(Sheet*,QImage)"), with
    // static storage; the sheet slot may be null.
    PdfRenderPayload(QObject *receiver, const char *member, const char *sheetSlot = nullptr);

    // The job succeeded: its result is 0.
    bool isValid() const override;

    // The receiver's slot for sheet thumbnails, or null.
    const char *sheetRenderedSlot = nullptr;
    // The runner while the job runs (the work asks it whether it was cancelled); null in the
    // payload that the finished signal delivers.
    PdfRenderRunner *runner = nullptr;
    PdfRenderInfo info;
};

Q_DECLARE_METATYPE(PdfRenderPayload)
