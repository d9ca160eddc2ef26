// Calendar month page: its month, its calendar item and the page area left to the layouts.
#include "model/CalendarPageSheet.h"

#include "graphics/CalendarPageSheetGraphics.h"

#include "model/Calendar.h"
#include "model/CalendarItem.h"
#include "model/CalendarStyle.h"
#include "model/Project.h"
#include "util/LocalisationUtilities.h"

#include <QDebug>

namespace {

// The element type of a page design.
constexpr int kPageElementType = 8;

} // namespace

Calendar *CalendarPageSheet::calendar() const
{
    const Project *owner = project();
    return owner ? owner->calendar() : nullptr;
}

QDate CalendarPageSheet::monthDate() const
{
    const Calendar *owner = calendar();
    if (!owner)
        return QDate();
    // The day of the start date is kept where the month has it: from 31 January 2025, index 2 adds
    // one month and gives 28 February 2025. CalendarPaintContext::create uses only the year and
    // month. Index 0 gives the month before the start.
    return owner->startDate().addMonths(sheetIndex() - 1);
}

void CalendarPageSheet::initialize(int type, const QSizeF &size, const QRectF &cropBox)
{
    // The sheet comes first, because createCalendarItem needs the top layer and only warns without
    // one.
    Sheet::initialize(type, size, cropBox);
    createCalendarItem();
}

QString CalendarPageSheet::displayName() const
{
    // The painted month name uses the calendar's own language instead. Without calendar the date
    // is invalid and the text empty.
    return LocalisationUtilities::currentLocale().toString(monthDate(), QStringLiteral("MMMM yyyy"));
}

QRectF CalendarPageSheet::pageRect(DataTypes::BackgroundPosition position) const
{
    return position == DataTypes::FullPage ? rect() : QRectF(0, 0, 0, 0);
}

bool CalendarPageSheet::acceptsThemePackElementType(int elementType) const
{
    return elementType == kPageElementType;
}

QMap<int, QRectF> CalendarPageSheet::pageCropRects() const
{
    QRectF before;
    if (!freeAreas(&before, nullptr))
        return {};
    return {{0, before}};
}

QList<QRectF> CalendarPageSheet::magneticPageAreas() const
{
    QList<QRectF> areas = Sheet::magneticPageAreas();
    QRectF before;
    QRectF calendarArea;
    // Both areas are added or neither.
    if (freeAreas(&before, &calendarArea)) {
        areas.append(before);
        areas.append(calendarArea);
    }
    return areas;
}

void CalendarPageSheet::initFromNode(const QDomElement &element, SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    // Forget the former item first: a pointer left over would keep the check below from making a
    // new item for a page read without one.
    mCalendarItem = nullptr;
    if (const Layer *top = topLayer()) {
        for (Item *child : top->items()) {
            if (auto *item = qobject_cast<CalendarItem *>(child)) {
                mCalendarItem = item;
                break;
            }
        }
    }
    if (!mCalendarItem) {
        qWarning() << "CalendarPageSheet::initFromNode - the page has no calendar item, a new one is made";
        createCalendarItem();
    }
}

void CalendarPageSheet::createCalendarItem()
{
    Layer *top = topLayer();
    if (!top) {
        qWarning() << "CalendarPageSheet::createCalendarItem - the page has no top layer";
        return;
    }
    auto *item = new CalendarItem();
    item->initialize(QPointF(0, 0), QSizeF());
    // Adding the grid is part of setting up the page and is kept out of undo; a return before
    // resumeUndo would leave undo suspended.
    suspendUndo(this);
    top->addItem(item);
    resumeUndo(this);
    mCalendarItem = item;
}

bool CalendarPageSheet::freeAreas(QRectF *areaBefore, QRectF *calendarArea) const
{
    const Calendar *owner = calendar();
    const CalendarStyle *style = owner ? owner->calendarStyle() : nullptr;
    // On false the output rectangles are untouched, so callers must check the result before they
    // use them.
    if (!style || !mCalendarItem)
        return false;
    style->freeAreas(mCalendarItem, areaBefore, calendarArea);
    return true;
}

QGraphicsItem *CalendarPageSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<CalendarPageSheetGraphics>(scene);
}
