// The payload of an automatic fill: the receiver and its slots for the finished fill and for each
// filled sheet, the running runner, the project being filled and the size of the sheet
// thumbnails. It travels by value in signals.
#pragma once

#include "core/AsyncPayload.h"

#include <QMetaType>
#include <QSizeF>

class AutoFillRunner;
class Project;

class AutoFillPayload : public AsyncPayload
{
public:
    AutoFillPayload() = default;
    // `member` is the finished slot and `sheetSlot` the sheet slot of the receiver, in the string
    // form of SLOT() ("1onAutoFillFinished(AutoFillPayload)", "1onSheetFilled(Sheet*,QImage)"),
    // with static storage; either may be null.
    AutoFillPayload(QObject *receiver, const char *member, const char *sheetSlot);

    // The fill succeeded.
    bool isValid() const override;

    bool success = false;
    bool cancelled = false;
    const char *sheetFilledSlot = nullptr;
    // The runner while the fill runs; null in every copy that leaves the runner.
    AutoFillRunner *runner = nullptr;
    // The project to fill; set by Project::startAutoFill.
    Project *project = nullptr;
    QSizeF thumbnailSize;
};

Q_DECLARE_METATYPE(AutoFillPayload)
