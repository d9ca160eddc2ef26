// The state one paint of a calendar month grid works with: the painter and item of the item's
// paint context, the calendar, the logical rectangle in reference millimetres, the month shown
// and the background; and the drawing operations the calendar styles share. Text is always
// filled as a path, never drawn with the painter's text functions.
#pragma once

#include "graphics/PaintContext.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Calendar;
class CalendarItem;
class CalendarStyle;

struct CalendarPaintContext : PaintContext
{
    Calendar *calendar = nullptr;
    CalendarItem *calendarItem = nullptr;
    CalendarStyle *calendarStyle = nullptr;
    // The bounding rectangle of the item's graphics, page millimetres.
    QRectF itemRect;
    // Reference millimetres, after the calendar's margins.
    QRectF logicalRect;
    double scale = 0.0;
    QDate monthDate;
    int daysInMonth = 0;
    QString monthName;
    QString yearText;
    bool paintsBackground = false;
    QColor backgroundColor;
    // Text paths built during this paint, kept for texts drawn again in the same font (created by
    // create; a context without it builds every path anew).
    struct TextPathCache;
    std::shared_ptr<TextPathCache> textPaths;

    // The context for one paint of the style; none without calendar, month page or month date,
    // or when the style's scale is 0 or not finite.
    static std::optional<CalendarPaintContext> create(const PaintContext &context, CalendarStyle *style);

    // Every blank-separated word with an upper-case first character, joined by one blank.
    static QString capitalizeWords(const QString &text);

    // "Montserrat" with the pixel size of a size at 96 dots per inch in whole millimetres.
    QFont makeFont(double size, bool bold = false) const;
    // The text as a path placed in r by the alignment flags.
    static QPainterPath textPath(const QRectF &r, const QString &text, const QFont &font, int flags);
    // Fills the text's path; small pixel sizes are drawn from an enlarged path. Returns the
    // bounding rectangle of the path for r in the font as passed.
    QRectF drawText(const QRectF &r, const QString &text, const QFont &font, const QColor &color,
                    int flags) const;
    // Fills a grid line or underline.
    void fillRect(const QRectF &r, const QColor &color) const;

    QColor dayColor(const QDate &date, bool withoutHolidays = false) const;
    QString dayNumberText(const QDate &date) const;
    QString weekdayAbbreviation(const QDate &date) const;
    QString weekdayLetter(const QDate &date) const;
    double weekNumberFontSize() const;
    // Monday to Sunday of the first full week inside the month.
    QList<QDate> firstWeekDates() const;
    void drawHolidayText(const QDate &date, const QRectF &r, const QFont &font, int flags) const;

    // Test seams: every drawText call and every filled rectangle, before painting.
    using TextRecorder = std::function<void(const QRectF &r, const QString &text, const QFont &font,
                                            const QColor &color, int flags)>;
    using FillRecorder = std::function<void(const QRectF &r, const QColor &color)>;
    static void setTextRecorderForTesting(TextRecorder recorder);
    static void setFillRecorderForTesting(FillRecorder recorder);
    // Forgets the glyph outlines the calling thread keeps across paints (to measure a first paint).
    static void forgetGlyphOutlinesForTesting();
};
