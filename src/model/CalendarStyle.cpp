// Base of the calendar styles: the page geometry they share.
#include "model/CalendarStyle.h"

#include "model/Calendar.h"
#include "model/CalendarPaintContext.h"
#include "model/Item.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QFontMetricsF>
#include <QPainter>

// Holds the geometry and paint set-up that the month grid styles build on. A size request climbs
// from the style's parent calendar through its project to the product; a break in that chain
// yields an empty page and so a scale factor of 0. A paint starts in beginPaint, which leaves the
// painter working in reference millimetres, and the derived style then draws and restores the
// painter once at its end.
CalendarStyle::CalendarStyle() = default;

CalendarStyle::~CalendarStyle() = default;

void CalendarStyle::freeAreas(const Item *item, QRectF *areaBefore, QRectF *calendarArea) const
{
    if (!item)
        return;
    const QRectF sheetRect = sheetRectOf(item);
    const QPointF itemPos = item->pos();
    // The sheet is cut at the item's top edge: with a 426 x 426 sheet at the origin and the item
    // at (0, 387), the part before is 426 x 387 and the calendar's part 426 x 39.
    if (areaBefore) {
        QRectF before = sheetRect;
        before.setBottom(itemPos.y());
        *areaBefore = before;
    }
    if (calendarArea) {
        QRectF area = sheetRect;
        area.setTopLeft(itemPos);
        *calendarArea = area;
    }
}

Calendar *CalendarStyle::calendar() const
{
    return qobject_cast<Calendar *>(parent());
}

Product *CalendarStyle::product() const
{
    const Calendar *owner = calendar();
    const Project *project = owner ? owner->project() : nullptr;
    return project ? project->product() : nullptr;
}

double CalendarStyle::widthScale() const
{
    return pageSize().width() / ReferenceSide;
}

double CalendarStyle::heightScale() const
{
    return pageSize().height() / ReferenceSide;
}

QSizeF CalendarStyle::pageSize() const
{
    const Product *owner = product();
    return owner ? owner->pageSize() : QSizeF(0, 0);
}

QString CalendarStyle::productId() const
{
    const Product *owner = product();
    return owner ? owner->productId() : QString();
}

QRectF CalendarStyle::bottomBand(double referenceHeight, bool pageWide) const
{
    const double s = scale();
    const QSizeF page = pageSize();
    // On a 300 x 213 page with a scale of 0.5 the scaled reference page is 213 wide, so a style
    // scaled by height passes pageWide to span the full 300.
    const double width = pageWide ? page.width() : ReferenceSide * s;
    return QRectF(0, page.height() - referenceHeight * s, width, referenceHeight * s);
}

QRectF CalendarStyle::sheetRectOf(const Item *item)
{
    const Sheet *sheet = item ? item->sheet() : nullptr;
    return sheet ? sheet->rect() : QRectF();
}

void CalendarStyle::fillBackground(const CalendarPaintContext &context) const
{
    if (context.paintsBackground)
        context.fillRect(context.logicalRect, context.backgroundColor);
}

std::optional<CalendarPaintContext> CalendarStyle::beginPaint(PaintContext &context, bool antialiased)
{
    std::optional<CalendarPaintContext> result = CalendarPaintContext::create(context, this);
    // Leaving before save() means that a caller who gets no context has nothing to restore.
    if (!result || !result->painter)
        return std::nullopt;
    QPainter *painter = result->painter;
    painter->save();
    painter->scale(result->scale, result->scale);
    if (antialiased)
        painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    else
        painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    // Has to follow the scaling, because logicalRect is in reference millimetres.
    fillBackground(*result);
    return result;
}

void CalendarStyle::drawTitle(const CalendarPaintContext &context, QRectF title, const QFont &titleFont,
                              const QFont &yearFont, const QString &monthName, double gap)
{
    const Calendar *owner = context.calendar;
    context.drawText(title, monthName, titleFont, owner->headerColor(), Qt::AlignLeft | Qt::AlignBottom);
    // The rectangle is a copy, so moving it by the measured month name does not affect the
    // caller's layout.
    title.translate(QFontMetricsF(titleFont).boundingRect(monthName).width() + gap, 0);
    context.drawText(title, context.yearText, yearFont, owner->yearColor(), Qt::AlignLeft | Qt::AlignBottom);
}
