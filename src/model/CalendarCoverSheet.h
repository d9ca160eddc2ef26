// The cover of a calendar.
#pragma once

#include "model/Sheet.h"

class CalendarCoverSheet : public Sheet
{
    Q_OBJECT

public:
    CalendarCoverSheet() = default;

    // Sets up a new calendar cover of type CalenderCover with the product's cover format.
    virtual void initializeCover(const QSizeF &size, const QRectF &cropBox);
};
