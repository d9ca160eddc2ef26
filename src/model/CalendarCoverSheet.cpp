// Calendar cover: its set-up.
#include "model/CalendarCoverSheet.h"

void CalendarCoverSheet::initializeCover(const QSizeF &size, const QRectF &cropBox)
{
    initialize(Sheet::CalenderCover, size, cropBox);
}
