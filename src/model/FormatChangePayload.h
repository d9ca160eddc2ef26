// The payload of a format change: the receiver and its slots for the finished change and for each
// filled sheet, the running runner, the new project that takes over the content and the project
// whose content it takes, and the size of the sheet thumbnails. It travels by value in signals.
#pragma once

#include "core/AsyncPayload.h"

#include <QMetaType>
#include <QSizeF>

class FormatChangeRunner;
class Project;

class FormatChangePayload : public AsyncPayload
{
public:
    FormatChangePayload() = default;
    // `member` is the finished slot and `sheetSlot` the sheet slot of the receiver, in the string
    // form of SLOT() ("1onFormatChangeFinished(FormatChangePayload)", "1onSheetFilled(Sheet*,QImage)"),
    // with static storage; either may be null.
    FormatChangePayload(QObject *receiver, const char *member, const char *sheetSlot);

    // The change succeeded.
    bool isValid() const override;

    bool success = false;
    bool cancelled = false;
    const char *sheetFilledSlot = nullptr;
    // The runner while the change runs; null in the payload that the finished signal delivers.
    FormatChangeRunner *runner = nullptr;
    // The new project; set by Project::startFormatChange.
    Project *project = nullptr;
    // The project whose content is taken over; set by the caller and only read.
    Project *sourceProject = nullptr;
    QSizeF thumbnailSize;
};

Q_DECLARE_METATYPE(FormatChangePayload)
