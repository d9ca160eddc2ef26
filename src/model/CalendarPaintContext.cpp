// The state of one calendar paint and the drawing operations the calendar styles share.
#include "model/CalendarPaintContext.h"

#include "graphics/ItemGraphics.h"
#include "model/Calendar.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarItem.h"
#include "model/CalendarPageSheet.h"
#include "model/CalendarStyle.h"
#include "util/HolidayDate.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

CalendarPaintContext::TextRecorder &textRecorder()
{
    static CalendarPaintContext::TextRecorder recorder;
    return recorder;
}

CalendarPaintContext::FillRecorder &fillRecorder()
{
    static CalendarPaintContext::FillRecorder recorder;
    return recorder;
}

// Moves a path placed at r's left edge by the horizontal and vertical alignment flags; moves its
// bounding rectangle along when given.
void alignPath(QPainterPath &path, const QRectF &r, const QSizeF &size, int flags, QRectF *bounds = nullptr)
{
    double dx = 0;
    double dy = 0;
    if (flags & Qt::AlignHCenter)
        dx = (r.width() - size.width()) / 2;
    else if (flags & Qt::AlignRight)
        dx = r.width() - size.width();
    if (flags & Qt::AlignVCenter)
        dy = (r.height() - size.height()) / 2;
    else if (flags & Qt::AlignBottom)
        dy = r.height() - size.height();
    path.translate(dx, dy);
    if (bounds)
        bounds->translate(dx, dy);
}

// The glyphs of a text in a font, at the origin.
QPainterPath addTextPath(const QString &text, const QFont &font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// The bounding rectangle of textPath for the glyph path at the origin, without moving the path
// further than its measuring needs.
QRectF placedTextRect(QPainterPath path, const QRectF &r, int flags)
{
    path.translate(r.topLeft());
    QRectF b = path.boundingRect();
    const QSizeF size = b.size();
    const QPointF move(r.x() - b.x(), b.height());
    b.translate(move);
    QPainterPath none;
    alignPath(none, r, size, flags, &b);
    return b;
}

// The text path of textPath from the glyph path at the origin, and its bounding rectangle.
QPainterPath placedTextPath(QPainterPath path, const QRectF &r, int flags, QRectF *bounds)
{
    path.translate(r.topLeft());
    QRectF b = path.boundingRect();
    const QSizeF size = b.size();
    const QPointF move(r.x() - b.x(), b.height());
    path.translate(move);
    b.translate(move);
    alignPath(path, r, size, flags, &b);
    if (bounds)
        *bounds = b;
    return path;
}

QPainterPath placedTextPath(const QRectF &r, const QString &text, const QFont &font, int flags,
                            QRectF *bounds)
{
    return placedTextPath(addTextPath(text, font), r, flags, bounds);
}

// Glyph outlines by font and glyph, kept on each painting thread across paints: a font loads
// each outline in a call of its own, which costs far more than drawing it, and the same digits
// and names come back on every page of a calendar. Emptied whenever it grows past its bound.
class GlyphOutlines
{
public:
    static GlyphOutlines &forThisThread()
    {
        thread_local GlyphOutlines outlines;
        return outlines;
    }

    // The outlines of one font; the font file's header is part of the key, so that another file
    // registered under the same family name later is not drawn with these. The table holds until
    // the next call.
    QHash<quint32, QPainterPath> &of(const QRawFont &font)
    {
        if (m_count >= kMaximumGlyphs)
            clear();
        const QString key = font.familyName() + QLatin1Char('\n') + font.styleName() + QLatin1Char('\n') +
                            QString::number(font.pixelSize(), 'g', 17) + QLatin1Char('\n') +
                            QString::number(font.weight()) + QLatin1Char('\n') +
                            QString::number(int(font.style())) + QLatin1Char('\n') +
                            QString::fromLatin1(font.fontTable("head").toHex());
        return m_fonts[key];
    }

    // Loads, in one request, the outlines of the characters of the text and of its companions (and
    // of all ten digits when the text holds one) that `known` lacks. A request costs far more than the
    // outlines it brings, since the font engine prepares its hinting program for every request, and a
    // calendar page asks for the same few glyphs in many small texts. The glyphs are laid out far apart,
    // filled in as one path and told apart by their places; a batch that does not come apart cleanly loads
    // nothing, and its glyphs come one by one through `outline`.
    void loadMissing(QHash<quint32, QPainterPath> &known, const QRawFont &runFont, const QFont &font,
                     const QString &text, const QString &companions)
    {
        QString wanted;
        QList<quint32> glyphs;
        auto consider = [&](QChar c) {
            if (c.isSurrogate() || c.isSpace() || c.isMark() || !c.isPrint())
                return;
            const QList<quint32> indexes = runFont.glyphIndexesForString(QString(c));
            if (indexes.size() != 1 || indexes.first() == 0 || known.contains(indexes.first()) ||
                glyphs.contains(indexes.first()))
                return;
            wanted.append(c);
            glyphs.append(indexes.first());
        };
        for (const QChar c : text)
            consider(c);
        for (const QChar c : companions)
            consider(c);
        if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            for (char16_t digit = u'0'; digit <= u'9'; ++digit)
                consider(QChar(digit));
        }
        // A single glyph comes as cheaply on its own.
        if (glyphs.size() < 2)
            return;

        // Twelve blanks between neighbours, at least one and a half em (checked below): no glyph
        // reaches that far beyond its advance.
        constexpr int kGap = 12;
        const QString gap(kGap, QLatin1Char(' '));
        QString batch;
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (i > 0)
                batch += gap;
            batch += wanted.at(i);
        }
        QTextLayout layout(batch, font);
        layout.setCacheEnabled(true);
        QTextOption option = layout.textOption();
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid())
            return;
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1 || runs.first().rawFont() != runFont || runs.first().isRightToLeft())
            return;
        const QList<quint32> indexes = runs.first().glyphIndexes();
        const QList<QPointF> positions = runs.first().positions();
        const qsizetype stride = kGap + 1;
        const qsizetype count = glyphs.size();
        if (indexes.size() != (count - 1) * stride + 1 || positions.size() != indexes.size())
            return;
        QList<QPointF> origins;
        QList<qreal> bounds; // between glyph i and i + 1: the middle of the gap
        const qreal baseline = line.ascent();
        for (qsizetype i = 0; i < count; ++i) {
            if (indexes.at(i * stride) != glyphs.at(i))
                return;
            origins.append(QPointF(positions.at(i * stride).x(), positions.at(i * stride).y() - baseline));
            if (i + 1 < count) {
                const qreal gapStart = positions.at(i * stride + 1).x();
                const qreal gapEnd = positions.at((i + 1) * stride).x();
                if (gapEnd - gapStart < 1.5 * runFont.pixelSize())
                    return;
                bounds.append((gapStart + gapEnd) / 2);
            }
        }

        // The path QPainterPath::addText gives; every contour starts with a move.
        QPainterPath all;
        all.addText(0, 0, font, batch);
        QList<QPainterPath> found(count);
        for (int start = 0; start < all.elementCount();) {
            int end = start + 1;
            while (end < all.elementCount() && all.elementAt(end).type != QPainterPath::MoveToElement)
                ++end;
            qreal left = all.elementAt(start).x;
            qreal right = left;
            for (int k = start; k < end; ++k) {
                left = std::min(left, all.elementAt(k).x);
                right = std::max(right, all.elementAt(k).x);
            }
            const qsizetype owner = std::upper_bound(bounds.cbegin(), bounds.cend(), left) - bounds.cbegin();
            if (owner < bounds.size() && right >= bounds.at(owner))
                return; // a contour across a gap
            QPainterPath &outline = found[owner];
            const QPointF origin = origins.at(owner);
            for (int k = start; k < end; ++k) {
                const QPainterPath::Element e = all.elementAt(k);
                if (e.type == QPainterPath::MoveToElement) {
                    outline.moveTo(e.x - origin.x(), e.y - origin.y());
                } else if (e.type == QPainterPath::LineToElement) {
                    outline.lineTo(e.x - origin.x(), e.y - origin.y());
                } else if (e.type == QPainterPath::CurveToElement && k + 2 < end) {
                    const QPainterPath::Element c2 = all.elementAt(k + 1);
                    const QPainterPath::Element to = all.elementAt(k + 2);
                    outline.cubicTo(e.x - origin.x(), e.y - origin.y(), c2.x - origin.x(), c2.y - origin.y(),
                                    to.x - origin.x(), to.y - origin.y());
                    k += 2;
                } else {
                    return;
                }
            }
            start = end;
        }
        for (qsizetype i = 0; i < count; ++i)
            known.insert(glyphs.at(i), found.at(i));
        m_count += int(count);
    }

    const QPainterPath &outline(QHash<quint32, QPainterPath> &known, const QRawFont &font, quint32 glyph)
    {
        auto found = known.constFind(glyph);
        if (found != known.constEnd())
            return *found;
        ++m_count;
        return *known.insert(glyph, font.pathForGlyph(glyph));
    }

    void clear()
    {
        m_fonts.clear();
        m_count = 0;
    }

private:
    static constexpr int kMaximumGlyphs = 4096;
    QHash<QString, QHash<quint32, QPainterPath>> m_fonts;
    int m_count = 0;
};

} // namespace

// Per text: its glyph path in the font as passed, and for small fonts the path drawn instead
// (from the enlarged font, scaled down) with its bounding rectangle.
struct CalendarPaintContext::TextPathCache
{
    struct Entry
    {
        QFont font;
        QPainterPath glyphs;
        bool hasSmallPath = false;
        QPainterPath smallPath;
        QRectF smallBounds;
    };
    QHash<QString, QList<Entry>> entries;
    // The weekday names and letters of the calendar's language: the first of them drawn in a font
    // brings the glyphs of all.
    QStringList weekdayTexts;
    QString weekdayCharacters;

    Entry &entry(const QString &text, const QFont &font)
    {
        QList<Entry> &list = entries[text];
        for (Entry &candidate : list) {
            if (candidate.font == font)
                return candidate;
        }
        list.append(Entry{font, glyphPath(text, font), false, QPainterPath(), QRectF()});
        return list.last();
    }

    // The path of QPainterPath::addText at the origin: the text laid out in one line with design
    // metrics, each glyph's outline placed on the baseline at y 0. Texts in more than one font or
    // with right-to-left glyphs are left to addText, which orders their glyphs in its own way.
    QPainterPath glyphPath(const QString &text, const QFont &font) const
    {
        QTextLayout layout(text, font);
        layout.setCacheEnabled(true);
        QTextOption option = layout.textOption();
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        QPainterPath path;
        if (!line.isValid())
            return path;
        const qreal baseline = line.ascent();
        GlyphOutlines &outlines = GlyphOutlines::forThisThread();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.size() != 1 || runs.first().isRightToLeft())
            return addTextPath(text, font);
        const QGlyphRun &run = runs.first();
        const QRawFont runFont = run.rawFont();
        QHash<quint32, QPainterPath> &known = outlines.of(runFont);
        const QList<quint32> indexes = run.glyphIndexes();
        if (std::any_of(indexes.cbegin(), indexes.cend(),
                        [&known](quint32 glyph) { return !known.contains(glyph); }))
            outlines.loadMissing(known, runFont, font, text,
                                 weekdayTexts.contains(text) ? weekdayCharacters : QString());
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const QPainterPath &outline = outlines.outline(known, runFont, indexes.at(i));
            if (!outline.isEmpty())
                path.addPath(outline.translated(positions.at(i).x(), positions.at(i).y() - baseline));
        }
        return path;
    }
};

std::optional<CalendarPaintContext> CalendarPaintContext::create(const PaintContext &context,
                                                                 CalendarStyle *style)
{
    if (!style)
        return std::nullopt;
    auto *item = qobject_cast<CalendarItem *>(context.item);
    Calendar *owner = style->calendar();
    const CalendarPageSheet *page = item ? item->pageSheet() : nullptr;
    if (!owner || !page)
        return std::nullopt;
    const QDate month = page->monthDate();
    const double s = style->scale();
    if (!month.isValid() || !std::isfinite(s) || s <= 0)
        return std::nullopt;

    CalendarPaintContext result;
    static_cast<PaintContext &>(result) = context;
    result.textPaths = std::make_shared<TextPathCache>();
    result.calendar = owner;
    result.calendarItem = item;
    result.calendarStyle = style;
    result.itemRect =
        context.itemGraphics ? context.itemGraphics->boundingRect() : QRectF(QPointF(), item->size());
    result.scale = s;
    QRectF logical(0, 0, result.itemRect.width() / s, result.itemRect.height() / s);
    // Only margins above 0 count; the right one is taken from the width left after the left one.
    if (owner->marginLeft() > 0)
        logical.setLeft(logical.width() * owner->marginLeft());
    if (owner->marginRight() > 0)
        logical.setWidth(logical.width() - logical.width() * owner->marginRight());
    result.logicalRect = logical;
    result.monthDate = QDate(month.year(), month.month(), 1);
    result.daysInMonth = month.daysInMonth();
    const QLocale language = owner->language();
    result.monthName = capitalizeWords(language.toString(result.monthDate, QStringLiteral("MMMM")));
    result.yearText = language.toString(result.monthDate, QStringLiteral("yyyy"));
    for (int day = 0; day < 7; ++day) {
        const QDate date = result.monthDate.addDays(day);
        for (const QString &text : {result.weekdayAbbreviation(date), result.weekdayLetter(date)}) {
            result.textPaths->weekdayTexts.append(text);
            result.textPaths->weekdayCharacters += text;
        }
    }
    QColor background = owner->backgroundColor();
    const double opacity = owner->backgroundOpacity();
    result.paintsBackground = background.isValid() && background.alpha() > 0 && opacity > 0;
    if (result.paintsBackground)
        background.setAlphaF(float(std::min(opacity, 1.0)));
    result.backgroundColor = background;
    return result;
}

QString CalendarPaintContext::capitalizeWords(const QString &text)
{
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &word : words)
        word[0] = word.at(0).toUpper();
    return words.join(QLatin1Char(' '));
}

QFont CalendarPaintContext::makeFont(double size, bool bold) const
{
    QFont font(QStringLiteral("Montserrat"));
    if (painter && painter->device())
        font = QFont(font, painter->device());
    const double pixels = std::ceil(size * 25.4 / 96.0);
    // A pixel size below 1 is left unset; drawText draws nothing in such a font.
    if (std::isfinite(pixels) && pixels >= 1 && pixels < 100000)
        font.setPixelSize(int(pixels));
    font.setBold(bold);
    return font;
}

QPainterPath CalendarPaintContext::textPath(const QRectF &r, const QString &text, const QFont &font,
                                            int flags)
{
    return placedTextPath(r, text, font, flags, nullptr);
}

QRectF CalendarPaintContext::drawText(const QRectF &r, const QString &text, const QFont &font,
                                      const QColor &color, int flags) const
{
    if (textRecorder())
        textRecorder()(r, text, font, color, flags);
    const int pixelSize = font.pixelSize();
    if (pixelSize < 1)
        return QRectF();
    TextPathCache::Entry *cached = textPaths ? &textPaths->entry(text, font) : nullptr;
    const QPainterPath glyphs = cached ? cached->glyphs : addTextPath(text, font);
    if (pixelSize > 5) {
        QRectF result;
        const QPainterPath path = placedTextPath(glyphs, r, flags, &result);
        if (painter)
            painter->fillPath(path, QBrush(color));
        return result;
    }
    // The path in the font as passed only gives the rectangle.
    const QRectF result = placedTextRect(glyphs, r, flags);
    if (painter) {
        // Small glyph paths are poor; draw from an enlarged font and scale the path down.
        QPainterPath big;
        QRectF b;
        if (cached && cached->hasSmallPath) {
            big = cached->smallPath;
            b = cached->smallBounds;
        } else {
            int factor = 2;
            while (pixelSize * factor < 6)
                ++factor;
            QFont enlarged(font);
            enlarged.setPixelSize(pixelSize * factor);
            const QRectF origin(0, 0, r.width(), r.height());
            big = cached ? placedTextPath(textPaths->glyphPath(text, enlarged), origin,
                                          Qt::AlignLeft | Qt::AlignTop, nullptr)
                         : textPath(origin, text, enlarged, Qt::AlignLeft | Qt::AlignTop);
            big = QTransform::fromScale(1.0 / factor, 1.0 / factor).map(big);
            b = big.boundingRect();
            if (cached) {
                cached->hasSmallPath = true;
                cached->smallPath = big;
                cached->smallBounds = b;
            }
        }
        painter->save();
        big.translate(r.topLeft());
        alignPath(big, r, b.size(), flags);
        painter->fillPath(big, QBrush(color));
        painter->restore();
    }
    return result;
}

void CalendarPaintContext::fillRect(const QRectF &r, const QColor &color) const
{
    if (fillRecorder())
        fillRecorder()(r, color);
    if (painter)
        painter->fillRect(r, color);
}

QColor CalendarPaintContext::dayColor(const QDate &date, bool withoutHolidays) const
{
    if (!withoutHolidays) {
        if (calendar->calendarHolidayAt(date))
            return calendar->holidayColor();
        if (calendar->showHolidays() && calendar->isPublicHoliday(date))
            return calendar->holidayColor();
    }
    switch (date.dayOfWeek()) {
    case Qt::Saturday:
        return calendar->saturdayColor();
    case Qt::Sunday:
        return calendar->sundayColor();
    default:
        return calendar->weekdayColor();
    }
}

QString CalendarPaintContext::dayNumberText(const QDate &date) const
{
    return calendar->language().toString(date, QStringLiteral("d"));
}

QString CalendarPaintContext::weekdayAbbreviation(const QDate &date) const
{
    QString text = calendar->language().toString(date, QStringLiteral("ddd"));
    text.chop(1);
    return text.toUpper();
}

QString CalendarPaintContext::weekdayLetter(const QDate &date) const
{
    return calendar->language().toString(date, QStringLiteral("ddd")).left(1);
}

double CalendarPaintContext::weekNumberFontSize() const
{
    return 8 * scale < 6 ? 6 / scale : 8;
}

QList<QDate> CalendarPaintContext::firstWeekDates() const
{
    QList<QDate> dates;
    for (int day = 0; day < daysInMonth && dates.size() < 7; ++day) {
        const QDate date = monthDate.addDays(day);
        if (dates.isEmpty() && date.dayOfWeek() != Qt::Monday)
            continue;
        dates.append(date);
    }
    return dates;
}

void CalendarPaintContext::drawHolidayText(const QDate &date, const QRectF &r, const QFont &font,
                                           int flags) const
{
    const CalendarHoliday *personal = calendar->calendarHolidayAt(date);
    if (!personal && !calendar->showHolidays())
        return;
    const double iconWidth = personal && personal->holidayType() != 0 ? r.height() : 0.0;
    const double iconHeight = 0.6 * r.height();
    const double iconY = (flags & Qt::AlignTop) ? r.y() : r.y() + r.height() - iconHeight;
    const QRectF iconArea(r.x(), iconY, iconWidth, iconHeight);
    QRectF textArea = r;
    if (iconWidth != 0)
        textArea.setLeft(textArea.left() + iconWidth + 1);
    const QColor color = dayColor(date);
    const QFontMetricsF metrics(font);

    if (personal) {
        const QPainterPath icon = personal->holidayType() != 0 ? personal->iconPath() : QPainterPath();
        if (!icon.isEmpty() && painter) {
            const double side = iconArea.height();
            const QRectF bounds = icon.boundingRect();
            if (bounds.width() > 0 && bounds.height() > 0) {
                const double factor = std::min(side / bounds.width(), side / bounds.height());
                QPainterPath placed = QTransform::fromScale(factor, factor).map(icon);
                const QSizeF scaled = placed.boundingRect().size();
                placed.translate(iconArea.topLeft());
                placed.translate(side - scaled.width(), side / 2 - scaled.height() / 2);
                painter->save();
                painter->fillPath(placed, QBrush(color));
                painter->restore();
            }
        }
        const QString text =
            metrics.elidedText(personal->holidayDescription(), Qt::ElideRight, textArea.width() + 1);
        drawText(textArea, text, font, color, flags);
        return;
    }
    if (calendar->isPublicHoliday(date)) {
        const QString name = calendar->publicHolidayAt(date).name(calendar->language());
        drawText(textArea, metrics.elidedText(name, Qt::ElideRight, textArea.width()), font, color, flags);
    }
}

void CalendarPaintContext::setTextRecorderForTesting(TextRecorder recorder)
{
    textRecorder() = std::move(recorder);
}

void CalendarPaintContext::forgetGlyphOutlinesForTesting()
{
    GlyphOutlines::forThisThread().clear();
}

void CalendarPaintContext::setFillRecorderForTesting(FillRecorder recorder)
{
    fillRecorder() = std::move(recorder);
}
