// A month page of a calendar, with the month grid as its calendar item. The page shows the month
// that follows from the calendar's start date and the page's place in the project; photos and
// texts are laid out in the part of the page the calendar style leaves free.
#pragma once

#include "model/Sheet.h"

#include <QDate>

class Calendar;
class CalendarItem;

class CalendarPageSheet : public Sheet
{
    Q_OBJECT

public:
    CalendarPageSheet() = default;

    // The page's month grid, owned by the top layer; null until the page is initialised or read.
    CalendarItem *calendarItem() const { return mCalendarItem; }

    // The calendar of the page's project; null without project or calendar.
    Calendar *calendar() const;
    // The first day of the month the page shows: the start date plus the page's index minus one
    // months (the front page is index 0); invalid without calendar.
    QDate monthDate() const;

    // Sets up the sheet, then puts a new calendar item into the top layer.
    void initialize(int type, const QSizeF &size, const QRectF &cropBox) override;
    // The month and year in the application's language.
    QString displayName() const override;
    // The whole sheet for the full page; empty for the other positions.
    QRectF pageRect(DataTypes::BackgroundPosition position) const override;
    // Only page designs (element type 8).
    bool acceptsThemePackElementType(int elementType) const override;
    // Position 0 is the area the calendar style leaves free; empty without style.
    QMap<int, QRectF> pageCropRects() const override;
    // The sheet's areas, then the area before the calendar and the calendar area.
    QList<QRectF> magneticPageAreas() const override;

    // Reads the sheet; the first calendar item of the top layer becomes the page's, and a page
    // without one gets a new one.
    void initFromNode(const QDomElement &element, SaveMode mode) override;

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

protected:
    CalendarItem *mCalendarItem = nullptr;

private:
    // A new calendar item at (0, 0) without size, added to the top layer.
    void createCalendarItem();
    // The style's free areas for the page's item; false without style or item.
    bool freeAreas(QRectF *areaBefore, QRectF *calendarArea) const;
};
