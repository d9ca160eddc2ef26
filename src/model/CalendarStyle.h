// Base of the calendar styles: item styles that lay out and paint the month grid of a calendar
// page. Every style is designed on a square reference page of 426 x 426 mm; its scale turns
// reference millimetres into millimetres of the product's page.
#pragma once

#include "model/ItemStyle.h"

#include <QRectF>

#include <optional>

struct CalendarPaintContext;

class Calendar;
class Item;
class Product;

class CalendarStyle : public ItemStyle
{
    Q_OBJECT

public:
    ~CalendarStyle() override;

    // The side of the reference page in millimetres.
    static constexpr double ReferenceSide = 426.0;

    // Reference millimetres to page millimetres.
    virtual double scale() const = 0;
    // The calendar item's rectangle on the page, in page millimetres.
    virtual QRectF calendarRect() const = 0;
    // The part of the item's sheet before the calendar (left to photos and texts) and the part
    // the calendar takes; each is filled only when asked for.
    virtual void freeAreas(const Item *item, QRectF *areaBefore, QRectF *calendarArea) const;
    // The calendar's area on the reference page.
    virtual QRectF referenceArea() const = 0;
    // Fills the logical rectangle with the background colour when the context paints one.
    virtual void fillBackground(const CalendarPaintContext &context) const;

    // The calendar is the style's parent; null when it has none.
    Calendar *calendar() const;
    // The product of the calendar's project; null when there is none.
    Product *product() const;
    // The product's page width and height divided by the reference side (0 without product).
    double widthScale() const;
    double heightScale() const;

protected:
    CalendarStyle();

    // Builds the paint context, scales the painter (saved; the caller restores it) and fills the
    // background; none when there is nothing to paint.
    std::optional<CalendarPaintContext> beginPaint(PaintContext &context, bool antialiased);
    // The month name in the title font in T, then the year text to its right.
    static void drawTitle(const CalendarPaintContext &context, QRectF title, const QFont &titleFont,
                          const QFont &yearFont, const QString &monthName, double gap);

    // The product's page size; empty without product.
    QSizeF pageSize() const;
    // The product id; empty without product.
    QString productId() const;
    // A reference band of the given height at the bottom of the page, scaled by the style's
    // scale; as wide as the scaled reference page or as the page.
    QRectF bottomBand(double referenceHeight, bool pageWide) const;
    // The sheet rectangle of the item's sheet; null without sheet.
    static QRectF sheetRectOf(const Item *item);
};
