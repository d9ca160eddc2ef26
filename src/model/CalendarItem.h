// The month grid of a calendar page: a locked item whose rectangle and painting come from the
// calendar's style, so that a change of the style moves and repaints the grid on every page.
#pragma once

#include "model/Item.h"

class Calendar;
class CalendarPageSheet;
class CalendarStyle;

class CalendarItem : public Item
{
    Q_OBJECT

public:
    CalendarItem() = default;

    // The top-left corner and the size of the style's calendar rectangle; the stored position
    // and size are not used. Without calendar style the stored values (a page sets the item up at
    // (0, 0) without size).
    QPointF pos() const override;
    QSizeF size() const override;
    // The calendar's style; null without calendar.
    ItemStyle *itemStyle() const override;
    // Sets up the item, then locks its geometry.
    void initialize(const QPointF &pos, const QSizeF &size) override;
    // Never selected by the user.
    bool isSelectable() const override;
    // The month grid's graphics.
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;

    // The item's sheet as a month page; null on another sheet or without sheet.
    CalendarPageSheet *pageSheet() const;
    // The calendar of that page; null without one.
    Calendar *calendar() const;

private:
    CalendarStyle *calendarStyle() const;
};
