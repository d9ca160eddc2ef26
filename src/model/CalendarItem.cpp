// The month grid item: geometry from the calendar style.
#include "model/CalendarItem.h"

#include "graphics/CalendarItemGraphics.h"
#include "model/Calendar.h"
#include "model/CalendarPageSheet.h"
#include "model/CalendarStyle.h"

QPointF CalendarItem::pos() const
{
    // Looked up on each call, so a changed style rectangle takes effect at once and needs no
    // update of the item.
    const CalendarStyle *style = calendarStyle();
    return style ? style->calendarRect().topLeft() : Item::pos();
}

QSizeF CalendarItem::size() const
{
    const CalendarStyle *style = calendarStyle();
    return style ? style->calendarRect().size() : Item::size();
}

ItemStyle *CalendarItem::itemStyle() const
{
    const Calendar *owner = calendar();
    return owner ? owner->calendarStyle() : nullptr;
}

void CalendarItem::initialize(const QPointF &pos, const QSizeF &size)
{
    Item::initialize(pos, size);
    setGeometryLock(true);
}

bool CalendarItem::isSelectable() const
{
    return false;
}

CalendarPageSheet *CalendarItem::pageSheet() const
{
    // A sheet of another kind gives null, which calendar() and calendarStyle() pass on, so pos()
    // and size() fall back to the stored values.
    return qobject_cast<CalendarPageSheet *>(sheet());
}

Calendar *CalendarItem::calendar() const
{
    // The way goes from the item over its sheet and the sheet's project to the calendar; the item
    // keeps no pointer that could go stale.
    const CalendarPageSheet *page = pageSheet();
    return page ? page->calendar() : nullptr;
}

CalendarStyle *CalendarItem::calendarStyle() const
{
    const Calendar *owner = calendar();
    return owner ? owner->calendarStyle() : nullptr;
}

QGraphicsItem *CalendarItem::createGraphics(GraphicsScene *scene)
{
    return adoptChildGraphics(new CalendarItemGraphics(this, scene), scene);
}
