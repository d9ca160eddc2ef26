// The paint context of calendar pages and the month grids of the wall, desk and planner styles,
// measured through the recorded text and fill calls (never through glyph metrics).
#include "CalendarFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "model/Calendar.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"
#include "model/CalendarItem.h"
#include "model/CalendarPaintContext.h"
#include "model/CalendarStyle.h"
#include "model/CalendarStyleRightList.h"
#include "util/BuiltInFonts.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace velmora::test;

namespace {

// One recorded text call. The rectangle is the cell that was passed for the text, not the bounds
// of its glyphs, which is why positions can be compared without knowing the font's metrics.
struct TextCall
{
    QRectF rect;
    QString text;
    int pixelSize = 0;
    bool bold = false;
    QColor color;
    // Qt alignment bits: 1 left, 2 right, 4 centred horizontally, 32 top, 64 bottom, 128 centred
    // vertically. So 65 is left and bottom, 66 right and bottom, 132 centred both ways.
    int flags = 0;
};

// Holds a recorded fill of the paint operations, and in RecordingEngine the bounds and brush
// colour of a filled path.
struct FillCall
{
    QRectF rect;
    QColor color;
};

// Records every text and fill of the calendar paint operations while it lives.
struct PaintRecorder
{
    // The callbacks are static and capture this, so a recorder must stay where it was created and
    // must not be copied. Create it directly before the paint to be measured.
    PaintRecorder()
    {
        CalendarPaintContext::setTextRecorderForTesting(
            [this](const QRectF &r, const QString &text, const QFont &font, const QColor &color, int flags) {
                texts.append({r, text, font.pixelSize(), font.bold(), color, flags});
            });
        CalendarPaintContext::setFillRecorderForTesting([this](const QRectF &r, const QColor &color) {
            fills.append({r, color});
        });
    }
    // Installs empty callbacks and does not put back earlier ones, so a recorder that is still
    // alive further out hears nothing after an inner one has ended.
    ~PaintRecorder()
    {
        CalendarPaintContext::setTextRecorderForTesting({});
        CalendarPaintContext::setFillRecorderForTesting({});
    }
    // Exact matches in paint order. Callers mostly use value(0), the earliest match: when nothing
    // matches it gives a default TextCall, so a comparison fails instead of reading outside the
    // list.
    QList<TextCall> withText(const QString &text) const
    {
        QList<TextCall> found;
        for (const TextCall &call : texts)
            if (call.text == text)
                found.append(call);
        return found;
    }
    // Grid lines and underlines, without the background.
    QList<FillCall> lines() const
    {
        QList<FillCall> found;
        // Lines are 0.5 thick and the extra 0.01 absorbs rounding. A horizontal line is thin in
        // its height, a vertical one in its width, and the background is larger both ways.
        for (const FillCall &fill : fills)
            if (fill.rect.width() <= 0.51 || fill.rect.height() <= 0.51)
                found.append(fill);
        return found;
    }
    QList<TextCall> texts;
    QList<FillCall> fills;
};

// The tolerance is inclusive. The default of 0.01 suits expected values written with two decimals.
bool near(double a, double b, double tolerance = 0.01)
{
    return std::abs(a - b) <= tolerance;
}

bool nearRect(const QRectF &a, const QRectF &b, double tolerance = 0.01)
{
    return near(a.x(), b.x(), tolerance) && near(a.y(), b.y(), tolerance) &&
           near(a.width(), b.width(), tolerance) && near(a.height(), b.height(), tolerance);
}

// A calendar project with month pages starting at the given month.
struct PaintFixture
{
    // The default page of 426 x 426 makes both page scales 1, so positions on the page equal the
    // style's own units. Thirteen month pages cover a full year and the start month of the next
    // one.
    PaintFixture(const QString &style, int year, int month, double width = 426, double height = 426,
                 const QLocale &language = QLocale(QLocale::English))
        : calendarProject(makeCalendarProduct(width, height, QStringLiteral("Calendar_Test")))
    {
        calendarProject.chooseStyle(style);
        calendarProject.calendar->updateStartValues(year, month, language);
        calendarProject.addPages(13);
    }
    Calendar *calendar() const { return calendarProject.calendar; }
    CalendarStyle *style() const { return calendarProject.calendar->calendarStyle(); }
    // month counts from 0 for the start month; the 1 skips the front page.
    CalendarItem *item(int month = 0) const { return calendarProject.page(1 + month)->calendarItem(); }

    // Paints the first month page onto an image of the item's size at the given pixels per mm.
    QImage paint(double pixelsPerMillimetre = 1, int month = 0)
    {
        CalendarItem *calendarItem = item(month);
        const QSizeF size = calendarItem->size() * pixelsPerMillimetre;
        // Rounded up so that a fraction of a pixel at the edge is still covered, and at least 1 x
        // 1, because an empty item would otherwise give a null image that cannot be painted on.
        QImage image(qMax(1, int(std::ceil(size.width()))), qMax(1, int(std::ceil(size.height()))),
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, and the styles may leave pixels untouched, so it is
        // filled first.
        image.fill(Qt::white);
        QPainter painter(&image);
        // The style paints in millimetres; the painter's scale turns them into pixels.
        painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
        PaintContext context;
        context.painter = &painter;
        context.item = calendarItem;
        context.style = style();
        style()->paint(context);
        return image;
    }

    // Builds the context the styles work with, without painting. Tests that merely read its values
    // pass no painter; tests that call its draw functions must pass one that is active on a
    // device.
    std::optional<CalendarPaintContext> context(QPainter *painter = nullptr, int month = 0)
    {
        PaintContext base;
        base.painter = painter;
        base.item = item(month);
        return CalendarPaintContext::create(base, style());
    }

    CalendarProject calendarProject;
};

// Tells filled paths from text items.
class RecordingEngine : public QPaintEngine
{
public:
    // Claims every feature, so that QPainter hands over the paths as they are and leaves the
    // transform in the state, where updateState() picks it up.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // QPainter reports changes, not the whole state, and marks what changed in the dirty flags.
    // The last value of each part is therefore kept until the next report, and drawPath() combines
    // them.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyHints)
            hints = state.renderHints();
        if (state.state() & QPaintEngine::DirtyTransform)
            transform = state.transform();
        if (state.state() & QPaintEngine::DirtyBrush)
            brush = state.brush();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // Bounds and outline are mapped with the current transform, so both are in device coordinates.
    // The antialiasing flag stays set once a single path was drawn with it.
    void drawPath(const QPainterPath &path) override
    {
        ++paths;
        antialiased = antialiased || (hints & QPainter::Antialiasing);
        filledPaths.append({transform.mapRect(path.boundingRect()), brush.color()});
        drawnPaths.append(transform.map(path));
    }
    // Polygons are counted but not kept, so filledPaths and drawnPaths contain real paths alone.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++paths; }
    void drawTextItem(const QPointF &, const QTextItem &) override { ++textItems; }
    Type type() const override { return QPaintEngine::User; }
    int paths = 0;
    QList<QPainterPath> drawnPaths;
    int textItems = 0;
    QPainter::RenderHints hints;
    // Whether any path was filled with antialiasing.
    bool antialiased = false;
    QTransform transform;
    QBrush brush;
    // The bounds of every filled path in device coordinates, with its brush colour.
    QList<FillCall> filledPaths;
};

// A paint device without pixels: it gives QPainter plausible metrics and passes every operation to
// the recording engine. The engine outlives the painter, so tests end the painter first and then
// read the engine.
class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt asks for this ratio as an integer multiplied by a fixed factor, so a ratio of 1
            // is the factor itself. Returning a plain 1 would mean a ratio of almost zero.
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    // Mutable because paintEngine() is const in QPaintDevice but has to return a pointer through
    // which the engine is changed.
    mutable RecordingEngine engine;
};

// The year of the date does not limit it: tests enter dates of 2020 and find them in 2027. The
// type picks the icon. The caller passes the entry on to a holiday set, which deletes its entries
// when it is deleted.
CalendarHoliday *personalDate(const QDate &date, const QString &description, int type)
{
    auto *entry = new CalendarHoliday;
    entry->setDate(date);
    entry->setHolidayDescription(description);
    entry->setHolidayType(type);
    return entry;
}

// The set has to be saved with the user's defaults and also switched on in the calendar.
// UserDefault is a shared instance, so the set remains there after the test; each test builds a
// fresh calendar and switches on the set it made itself.
void activatePersonalDates(Calendar *calendar, const QList<CalendarHoliday *> &dates)
{
    auto *set = new CalendarHolidaySet;
    set->initDefaults();
    set->setName(QStringLiteral("Family"));
    for (CalendarHoliday *entry : dates)
        set->addHoliday(entry);
    UserDefault::instance()->addSavedCalendarSet(set);
    calendar->setHolidaySetActive(set, true);
}

// A text of the family planner's header row (below the title, above the first day row).
bool isHeaderName(const TextCall &call)
{
    return call.rect.y() > 25 && call.rect.y() < 30;
}

} // namespace

// Most tests follow one pattern: a PaintFixture sets up the calendar, a PaintRecorder or
// RecordingDevice listens, the style paints, and the calls are compared with computed cells. Tests
// of single operations call the CalendarPaintContext directly.
class TestCalendarPainting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void logicalRect_data();
    void logicalRect();
    void monthNameAndBackground();
    void fonts();
    void textPlacement_data();
    void textPlacement();
    void textPathsAreTheFontsPaths_data();
    void textPathsAreTheFontsPaths();
    void textIsFilledAsPaths_data();
    void textIsFilledAsPaths();
    void dayTexts_data();
    void dayTexts();
    void dayColors();
    void holidayTexts();
    void bottomBig();
    void bottomShort();
    void lists();
    void desk();
    void familyPlanner();
    void monthlyPlanner();
    void holidayIcons_data();
    void holidayIcons();
    void listHolidayTexts_data();
    void listHolidayTexts();
    void weekNumbers_data();
    void weekNumbers();
    void badInput();
    void snapshotDrawsCopiesOfTheHolidaySets();
    void referencePictures_data();
    void referencePictures();
};

// The tests ask for the family Montserrat by name. Qt silently takes another font when a family is
// not registered, and the outlines and elided texts would then differ between machines.
void TestCalendarPainting::initTestCase()
{
    initializeFonts();
}

// Qt Test also calls this after each data row and after a failed test, so holiday lists injected
// by one test do not reach the next.
void TestCalendarPainting::cleanup()
{
    HolidayListLoader::setLookupForTesting({});
}

// The logical rectangle is in the style's units, not in millimetres: on A4 landscape the 303 mm
// width is again 426. Margins are fractions, and the right one applies to what the left one
// leaves: 426 * 0.9 = 383.4, then 383.4 * 0.9 = 345.06.
void TestCalendarPainting::logicalRect_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<double>("marginLeft");
    QTest::addColumn<double>("marginRight");
    QTest::addColumn<QRectF>("logical");
    QTest::newRow("bottom big on A4 landscape")
        << "bottomBig" << QSizeF(303, 216) << 0.0 << 0.0 << QRectF(0, 0, 426, 90);
    QTest::newRow("margins") << "bottomBig" << QSizeF(426, 426) << 0.1 << 0.1 << QRectF(42.6, 0, 345.06, 90);
    QTest::newRow("negative margins ignored")
        << "bottomBig" << QSizeF(426, 426) << -0.5 << -1.0 << QRectF(0, 0, 426, 90);
    // A left margin of 1 moves the start to the right edge, so the width is 0 and not negative.
    QTest::newRow("no width left") << "bottomShort" << QSizeF(426, 426) << 1.0 << 0.0
                                   << QRectF(426, 0, 0, 39);
}

void TestCalendarPainting::logicalRect()
{
    QFETCH(QString, style);
    QFETCH(QSizeF, page);
    QFETCH(double, marginLeft);
    QFETCH(double, marginRight);
    QFETCH(QRectF, logical);
    PaintFixture fixture(style, 2027, 2, page.width(), page.height());
    fixture.calendar()->setMarginLeft(marginLeft);
    fixture.calendar()->setMarginRight(marginRight);
    const auto context = fixture.context();
    QVERIFY(context);
    QVERIFY2(nearRect(context->logicalRect, logical), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                     .arg(context->logicalRect.x())
                                                                     .arg(context->logicalRect.y())
                                                                     .arg(context->logicalRect.width())
                                                                     .arg(context->logicalRect.height())));
    QCOMPARE(context->monthDate, QDate(2027, 2, 1));
    QCOMPARE(context->daysInMonth, 28);
    // Painting ends without crash however little width is left.
    PaintRecorder recorder;
    fixture.paint();
}

// The French locale writes month names in lower case, so "Janvier" shows that the name is
// capitalised.
void TestCalendarPainting::monthNameAndBackground()
{
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 1, 426, 426, QLocale(QLocale::French));
    auto context = fixture.context();
    QVERIFY(context);
    QCOMPARE(context->monthName, QStringLiteral("Janvier"));
    QCOMPARE(context->yearText, QStringLiteral("2027"));
    // The first letter of each word is raised and the words are joined by a single space, so the
    // double space in the input collapses.
    QCOMPARE(CalendarPaintContext::capitalizeWords(QStringLiteral("a  bc d")), QStringLiteral("A Bc D"));

    struct Case
    {
        QColor color;
        double opacity;
        bool paints;
        double alpha;
    };
    // An opacity above 1 is cut to 1. Opacity 0, a transparent colour and an invalid colour each
    // switch the background off entirely, so that no fill call is made for it.
    const Case cases[] = {
        {QColor(10, 20, 30), 0.5, true, 0.5},
        {QColor(10, 20, 30), 1.5, true, 1.0},
        {QColor(10, 20, 30), 0.0, false, 0},
        {QColor(Qt::transparent), 1.0, false, 0},
        {QColor(), 1.0, false, 0},
    };
    for (const Case &item : cases) {
        fixture.calendar()->setBackgroundColor(item.color);
        fixture.calendar()->setBackgroundOpacity(item.opacity);
        // The background values are fields of the context, so a new context is needed after each
        // change of the calendar.
        context = fixture.context();
        QCOMPARE(context->paintsBackground, item.paints);
        PaintRecorder recorder;
        fixture.paint();
        // The background has to be the very first fill and cover the whole logical rectangle;
        // painted later it would hide grid and texts.
        const bool filled = !recorder.fills.isEmpty() && recorder.fills.first().rect == context->logicalRect;
        QCOMPARE(filled, item.paints);
        if (item.paints)
            QVERIFY(near(context->backgroundColor.alphaF(), item.alpha));
    }

    // No style paints nothing at all, not even the background.
    fixture.calendar()->setBackgroundColor(Qt::red);
    fixture.calendar()->setBackgroundOpacity(1);
    fixture.calendarProject.chooseStyle(QStringLiteral("none"));
    PaintRecorder recorder;
    PaintContext base;
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Paints on its own small image, because PaintFixture::paint() derives the image size from the
    // item, which is empty for this style.
    base.painter = &painter;
    base.item = fixture.item();
    fixture.style()->paint(base);
    painter.end();
    QVERIFY(recorder.fills.isEmpty() && recorder.texts.isEmpty());
    // The centre pixel stays white although an opaque red background is set.
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
}

void TestCalendarPainting::fonts()
{
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 2);
    const auto context = fixture.context();
    // Pairs of requested size and expected pixel size. Pixel sizes are whole numbers and not
    // strictly proportional: 24 gives 7, while 60 gives 16 and not 17.5.
    const int sizes[][2] = {{24, 7}, {16, 5}, {12, 4}, {60, 16}};
    for (const auto &size : sizes) {
        const QFont font = context->makeFont(size[0], true);
        QCOMPARE(font.family(), QStringLiteral("Montserrat"));
        QCOMPARE(font.pixelSize(), size[1]);
        QVERIFY(font.bold());
    }
    QVERIFY(!context->makeFont(16).bold());
    QCOMPARE(context->weekNumberFontSize(), 8.0);
    PaintFixture small(QStringLiteral("bottomBig"), 2027, 2, 213, 213);
    // Half the page side raises the size from 8 to 12, so small pages get relatively larger week
    // numbers, but not twice as large.
    QCOMPARE(small.context()->weekNumberFontSize(), 12.0);
}

void TestCalendarPainting::textPlacement_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("large") << 7;
    QTest::newRow("small 4") << 4;
    QTest::newRow("small 2") << 2;
}

// drawText() returns the bounds of the drawn outline. Horizontally these are compared with the
// cell. Vertically each result is compared with the top-aligned one: centring moves it by half of
// the free height, bottom alignment by all of it.
void TestCalendarPainting::textPlacement()
{
    QFETCH(int, pixelSize);
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 2);
    QImage image(500, 500, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const auto context = fixture.context(&painter);
    QFont font(QStringLiteral("Montserrat"));
    font.setPixelSize(pixelSize);
    const QRectF r(20, 30, 120, 40);
    const QString text = QStringLiteral("Week 12");
    const QRectF left = context->drawText(r, text, font, Qt::black, 0x1 | 0x20);
    QVERIFY(near(left.left(), r.left()));
    // Centred means equal gaps on both sides of the outline, whatever its width.
    const QRectF centred = context->drawText(r, text, font, Qt::black, 0x4 | 0x20);
    QVERIFY(near(centred.left() - r.left(), r.right() - centred.right()));
    const QRectF right = context->drawText(r, text, font, Qt::black, 0x2 | 0x20);
    QVERIFY(near(right.right(), r.right()));
    const QRectF middle = context->drawText(r, text, font, Qt::black, 0x1 | 0x80);
    const QRectF bottom = context->drawText(r, text, font, Qt::black, 0x1 | 0x40);
    QVERIFY(near(middle.top() - left.top(), (r.height() - left.height()) / 2));
    QVERIFY(near(bottom.top() - left.top(), r.height() - left.height()));
    // The result is that of the font as passed, also when drawn from an enlarged path.
    QCOMPARE(left, CalendarPaintContext::textPath(r, text, font, 0x21).boundingRect());
    // Below a pixel size of 1 nothing is drawn.
    QFont none(font);
    // Setting a point size makes QFont::pixelSize() return -1, which is how the font gets below 1
    // here.
    none.setPointSize(10);
    QVERIFY(context->drawText(r, text, none, Qt::black, 0x21).isNull());
}

// The rows choose texts where outlines put together glyph by glyph could differ from a text laid
// out as a whole: kerned pairs, possible ligatures, accents, glyphs taken from another font, and
// right-to-left order mixed with digits.
void TestCalendarPainting::textPathsAreTheFontsPaths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("day number") << "28" << 7 << false;
    QTest::newRow("month and year, bold") << "February 2027" << 12 << true;
    QTest::newRow("kerned pairs") << "AVATo Wa" << 20 << false;
    QTest::newRow("accents") << "Février, Mär" << 9 << false;
    QTest::newRow("wide glyphs, bold") << "W@M%&mw" << 40 << true;
    QTest::newRow("every digit, small") << "0123456789" << 6 << false;
    QTest::newRow("ligature candidates") << "fi fl ffi" << 14 << false;
    QTest::newRow("glyphs from a fallback font") << QString::fromUtf8("MO \u65e5\u672c") << 10 << false;
    QTest::newRow("right to left") << QString::fromUtf8("\u0627\u0644\u0633\u0628\u062a 12") << 10 << false;
}

// The drawn path is the one QPainterPath::addText gives for the font, on the first paint and on
// later paints, which reuse the glyph outlines of earlier ones.
void TestCalendarPainting::textPathsAreTheFontsPaths()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    // Empties the glyph store that lives on between tests. Without this an earlier row or test
    // could have filled it, and the first pass would no longer exercise building the outlines.
    CalendarPaintContext::forgetGlyphOutlinesForTesting();
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 2);
    QFont font(QStringLiteral("Montserrat"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    const QRectF r(20, 30, 300, 40);
    const QPainterPath expected = CalendarPaintContext::textPath(r, text, font, 0x4 | 0x80);
    QVERIFY(!expected.isEmpty());
    for (int paint = 0; paint < 2; ++paint) {
        // A new device for each pass, so that exactly one path is expected in it.
        RecordingDevice device;
        QPainter painter(&device);
        const auto context = fixture.context(&painter);
        const QRectF result = context->drawText(r, text, font, Qt::black, 0x4 | 0x80);
        painter.end();
        QCOMPARE(result, expected.boundingRect());
        QCOMPARE(device.engine.drawnPaths.size(), 1);
        const QPainterPath drawn = device.engine.drawnPaths.first();
        QCOMPARE(drawn.elementCount(), expected.elementCount());
        // Compares the outline point by point, since equal bounds alone would not notice a shifted
        // glyph in the middle. The type tells moves, lines and curve points apart; coordinates may
        // differ by floating-point rounding up to 1e-9.
        for (int i = 0; i < drawn.elementCount(); ++i) {
            const QPainterPath::Element a = drawn.elementAt(i);
            const QPainterPath::Element b = expected.elementAt(i);
            QCOMPARE(a.type, b.type);
            QVERIFY2(std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9,
                     qPrintable(QStringLiteral("element %1 of paint %2").arg(i).arg(paint)));
        }
    }
}

// The second column is the expected antialiasing: the two list styles fill their paths without it,
// the other two styles with it.
void TestCalendarPainting::textIsFilledAsPaths_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("antialiased");
    QTest::newRow("bottom big") << "bottomBig" << true;
    QTest::newRow("desk") << "desk" << true;
    QTest::newRow("right list") << "rightList" << false;
    QTest::newRow("left list") << "leftList" << false;
}

void TestCalendarPainting::textIsFilledAsPaths()
{
    QFETCH(QString, style);
    QFETCH(bool, antialiased);
    PaintFixture fixture(style, 2027, 2);
    RecordingDevice device;
    QPainter painter(&device);
    PaintContext base;
    base.painter = &painter;
    base.item = fixture.item();
    fixture.style()->paint(base);
    painter.end();
    // February 2027 has 28 day numbers, and title and weekday texts come on top, so there must be
    // more than 28 paths. Not a single text item may reach the engine.
    QVERIFY(device.engine.paths > 28);
    QCOMPARE(device.engine.textItems, 0);
    QCOMPARE(device.engine.antialiased, antialiased);
}

void TestCalendarPainting::dayTexts_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("abbreviation");
    // Abbreviations are in capitals and their length depends on the language: two letters for
    // English, German and Italian, three for French.
    QTest::newRow("en Monday") << QLocale(QLocale::English) << QDate(2027, 2, 1) << "MO";
    QTest::newRow("en Wednesday") << QLocale(QLocale::English) << QDate(2027, 2, 3) << "WE";
    QTest::newRow("de Monday") << QLocale(QLocale::German) << QDate(2027, 2, 1) << "MO";
    QTest::newRow("fr Monday") << QLocale(QLocale::French) << QDate(2027, 2, 1) << "LUN";
    QTest::newRow("it Monday") << QLocale(QLocale::Italian) << QDate(2027, 2, 1) << "LU";
}

void TestCalendarPainting::dayTexts()
{
    QFETCH(QLocale, language);
    QFETCH(QDate, date);
    QFETCH(QString, abbreviation);
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 2, 426, 426, language);
    const auto context = fixture.context();
    QCOMPARE(context->weekdayAbbreviation(date), abbreviation);
    // The letter comes straight from the locale's short day name, with its case unchanged.
    QCOMPARE(context->weekdayLetter(date), language.toString(date, QStringLiteral("ddd")).left(1));
    QCOMPARE(context->dayNumberText(date), QString::number(date.day()));
    // firstWeekDates() gives the first whole week from Monday to Sunday inside the month. February
    // 2027 begins on a Monday, so that is the 1st to the 7th. January begins on a Friday, so the
    // three days before Monday the 4th are passed over.
    QCOMPARE(context->firstWeekDates().first(), QDate(2027, 2, 1));
    QCOMPARE(context->firstWeekDates().last(), QDate(2027, 2, 7));
    PaintFixture january(QStringLiteral("bottomBig"), 2027, 1, 426, 426, language);
    const QList<QDate> dates = january.context()->firstWeekDates();
    QCOMPARE(dates.size(), 7);
    QCOMPARE(dates.first(), QDate(2027, 1, 4));
    QCOMPARE(dates.last(), QDate(2027, 1, 10));
}

// A personal date takes the holiday colour even with showHolidays off, a public holiday needs it
// on, and withoutHolidays overrules both and gives the weekday's colour. Each role has its own
// colour, so a wrong choice cannot go unnoticed.
void TestCalendarPainting::dayColors()
{
    injectHolidayLists();
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 1);
    Calendar *calendar = fixture.calendar();
    calendar->setHolidayListKey(kHolidayListKey);
    calendar->setHolidayColor(Qt::red);
    calendar->setSaturdayColor(Qt::blue);
    calendar->setSundayColor(Qt::green);
    calendar->setWeekdayColor(Qt::black);
    // Entered for 2020 and looked up in 2027: a personal date returns every year.
    activatePersonalDates(calendar, {personalDate(QDate(2020, 1, 13), QStringLiteral("Anna"), 2)});
    const auto context = fixture.context();
    const QDate personal(2027, 1, 13);
    const QDate publicHoliday(2027, 1, 1);
    struct Case
    {
        QDate date;
        bool showHolidays;
        bool withoutHolidays;
        QColor color;
    };
    // 13 January 2027 is a Wednesday and the 1st a Friday, so both fall back to the black of
    // weekdays. The 9th, 10th and 11th are a plain Saturday, Sunday and Monday.
    const Case cases[] = {
        {personal, false, false, Qt::red},
        {personal, true, false, Qt::red},
        {personal, true, true, Qt::black},
        {publicHoliday, false, false, Qt::black},
        {publicHoliday, true, false, Qt::red},
        {publicHoliday, true, true, Qt::black},
        {QDate(2027, 1, 9), true, false, Qt::blue},
        {QDate(2027, 1, 10), true, false, Qt::green},
        {QDate(2027, 1, 11), true, false, Qt::black},
    };
    for (const Case &item : cases) {
        // The context was created before this change. dayColor() asks the calendar at each call,
        // so one context serves all cases.
        calendar->setShowHolidays(item.showHolidays);
        QCOMPARE(context->dayColor(item.date, item.withoutHolidays), item.color);
    }
}

// Calls drawHolidayText() directly with a cell like that of the list styles, to check the room
// kept for the icon, the shortening of long names and the choice of the text.
void TestCalendarPainting::holidayTexts()
{
    injectHolidayLists();
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 1, 426, 426, QLocale(QLocale::Spanish));
    Calendar *calendar = fixture.calendar();
    calendar->setHolidayListKey(kHolidayListKey);
    const QString longText(500, QLatin1Char('x'));
    activatePersonalDates(calendar, {personalDate(QDate(2020, 1, 13), longText, 2),
                                     personalDate(QDate(2020, 1, 14), QStringLiteral("Ben"), 0)});
    QImage image(500, 500, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const auto context = fixture.context(&painter);
    QFont font(QStringLiteral("Montserrat"));
    font.setPixelSize(3);
    const double y = 40;
    const QRectF r(33, y, 69, 5.5);
    PaintRecorder recorder;
    context->drawHolidayText(QDate(2027, 1, 13), r, font, 65);
    QCOMPARE(recorder.texts.size(), 1);
    // The icon takes 6.5 from the left: x goes from 33 to 39.5 and the width from 69 to 62.5, so
    // the right edge stays at 102.
    QVERIFY(nearRect(recorder.texts.first().rect, QRectF(39.5, y, 62.5, 5.5)));
    // The text is shortened to 63.5, which is 1 more than the width of the cell it is drawn in.
    // The expected value comes from the same font metrics, so it holds for whatever glyph widths
    // the font has.
    QCOMPARE(recorder.texts.first().text, QFontMetricsF(font).elidedText(longText, Qt::ElideRight, 63.5));
    // Makes sure that the text was really cut; otherwise the comparison above could pass with the
    // full name.
    QVERIFY(recorder.texts.first().text.size() < longText.size());

    recorder.texts.clear();
    context->drawHolidayText(QDate(2027, 1, 14), r, font, 65);
    QCOMPARE(recorder.texts.size(), 1);
    // Type 0 has no icon, so the text keeps the whole cell.
    QCOMPARE(recorder.texts.first().rect, r);
    QCOMPARE(recorder.texts.first().text, QStringLiteral("Ben"));

    // A public holiday only with showHolidays; "en" when the language has no name.
    recorder.texts.clear();
    calendar->setShowHolidays(false);
    context->drawHolidayText(QDate(2027, 1, 1), r, font, 65);
    QVERIFY(recorder.texts.isEmpty());
    calendar->setShowHolidays(true);
    context->drawHolidayText(QDate(2027, 1, 1), r, font, 65);
    QCOMPARE(recorder.texts.size(), 1);
    QCOMPARE(recorder.texts.first().text, QStringLiteral("New Year's Day"));
    QCOMPARE(recorder.texts.first().rect, r);
    recorder.texts.clear();
    // 2 January is neither a public holiday in the list nor a personal date, so no call is made at
    // all, not even one with an empty text.
    context->drawHolidayText(QDate(2027, 1, 2), r, font, 65);
    QVERIFY(recorder.texts.isEmpty());
}

// Checks the weekly grid at scale 1. Between the side indents of 20 lie seven cells with gaps of
// 4.5: (386 - 6 * 4.5) / 7 = 51.29. Rows are 7.2 apart, and row 1, the first with days of the
// month, has y = 34.2.
void TestCalendarPainting::bottomBig()
{
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 2);
    fixture.calendar()->setGridColor(QColor(1, 2, 3));
    fixture.calendar()->setShowWeekNumber(true);
    fixture.calendar()->setWeekdayColor(QColor(40, 40, 40));
    fixture.calendar()->setSaturdayColor(QColor(0, 120, 220));
    fixture.calendar()->setSundayColor(QColor(220, 30, 30));
    fixture.calendar()->setHolidayColor(QColor(20, 150, 60));
    // 30 January, the Saturday of row 0, is a personal date; 1 February too.
    activatePersonalDates(fixture.calendar(), {personalDate(QDate(2020, 1, 30), QStringLiteral("Cleo"), 0),
                                               personalDate(QDate(2020, 2, 1), QStringLiteral("Ben"), 0)});
    PaintRecorder recorder;
    fixture.paint();
    // Header row: 25 to 31 January, in the colours of their weekdays whatever the holidays.
    const QStringList header = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    for (const QString &abbreviation : header) {
        QCOMPARE(recorder.withText(abbreviation).size(), 1);
        const QColor expected = abbreviation == "SA"   ? QColor(0, 120, 220)
                                : abbreviation == "SU" ? QColor(220, 30, 30)
                                                       : QColor(40, 40, 40);
        QCOMPARE(recorder.withText(abbreviation).first().color, expected);
    }
    // Days of the month take the holiday colour.
    QCOMPARE(recorder.withText(QStringLiteral("1")).value(0).color, QColor(20, 150, 60));
    const TextCall one = recorder.withText(QStringLiteral("1")).value(0);
    QVERIFY(nearRect(one.rect, QRectF(20, 34.2, 51.29, 5.2)));
    QCOMPARE(one.flags, 65);
    const TextCall last = recorder.withText(QStringLiteral("28")).value(0);
    // The 28th is the Sunday of row 4: x = 406 - 51.29 = 354.71 and y = 34.2 + 3 * 7.2 = 55.8.
    QVERIFY(nearRect(last.rect, QRectF(354.71, 55.8, 51.29, 5.2)));
    int underlines = 0;
    for (const FillCall &fill : recorder.fills)
        underlines += fill.color == QColor(1, 2, 3) && near(fill.rect.height(), 0.5);
    // One underline for each day of the month and none for the heading row.
    QCOMPARE(underlines, 28);
    for (int week = 5; week <= 8; ++week) {
        const QList<TextCall> calls = recorder.withText(QString::number(week));
        // 5 to 8 also occur as day numbers, so the week numbers are recognised by their column at
        // x 5.5 and their right alignment.
        QVERIFY(std::any_of(calls.begin(), calls.end(),
                            [](const TextCall &c) { return near(c.rect.x(), 5.5) && c.flags == 66; }));
    }

    // May 2027 starts on a Saturday: six week rows, the 31st in row 6.
    PaintFixture may(QStringLiteral("bottomBig"), 2027, 5);
    PaintRecorder mayRecorder;
    may.paint();
    // 34.2 - 7.2 is the y of row 0. Row 6 is therefore at 27 + 43.2 = 70.2.
    QVERIFY(near(mayRecorder.withText(QStringLiteral("31")).value(0).rect.y(), 34.2 - 7.2 + 6 * 7.2));

    // January 2027 begins in week 53 of 2026: its first row is numbered 53.
    PaintFixture january(QStringLiteral("bottomBig"), 2027, 1);
    january.calendar()->setShowWeekNumber(true);
    PaintRecorder januaryRecorder;
    january.paint();
    QCOMPARE(januaryRecorder.withText(QStringLiteral("53")).size(), 1);
}

void TestCalendarPainting::bottomShort()
{
    // French has three-letter abbreviations and gets an indent of 15; the languages with two
    // letters get 20.
    const struct
    {
        QLocale language;
        double indent;
    } languages[] = {{QLocale(QLocale::English), 20},
                     {QLocale(QLocale::German), 20},
                     {QLocale(QLocale::Italian), 20},
                     {QLocale(QLocale::French), 15}};
    for (const auto &language : languages) {
        PaintFixture fixture(QStringLiteral("bottomShort"), 2027, 2, 426, 426, language.language);
        PaintRecorder recorder;
        fixture.paint();
        // The first text painted is the title, which begins at the indent.
        QCOMPARE(recorder.texts.first().rect.x(), language.indent);
        // Abbreviation and number per day.
        QCOMPARE(recorder.texts.size(), 2 + 2 * 28);
        // The line is divided by 31 whatever the month's length, so days keep their place from
        // month to month. With an indent of 20 the step is 386 / 31 = 12.45, and the 28th begins
        // at 20 + 27 * 12.45 = 356.19.
        const double m = (426 - 2 * language.indent) / 31;
        QVERIFY(near(recorder.withText(QStringLiteral("28")).value(0).rect.x(), language.indent + 27 * m));
    }
    PaintFixture december(QStringLiteral("bottomShort"), 2026, 12);
    december.calendar()->setShowWeekNumber(true);
    december.calendar()->setShowHolidays(true);
    PaintRecorder recorder;
    december.paint();
    // 53 cannot be a day number, so the match is the week number. It stands above Monday 28
    // December, in that day's column, centred and at the bottom of its cell (68 = 64 + 4).
    const TextCall week = recorder.withText(QStringLiteral("53")).value(0);
    QVERIFY(nearRect(week.rect, QRectF(356.19, 6, 12.45, 10)));
    QCOMPARE(week.flags, 68);
}

// Checks the content area of both lists and the columns inside it. The left list can be cast to
// the class of the right list, so it inherits contentRect() and merely returns other values.
void TestCalendarPainting::lists()
{
    PaintFixture square(QStringLiteral("rightList"), 2027, 2);
    auto *right = qobject_cast<CalendarStyleRightList *>(square.style());
    QVERIFY(nearRect(right->contentRect(), QRectF(15, 60, 87, 360)));
    PaintFixture landscape(QStringLiteral("rightList"), 2027, 2, 303, 216);
    QVERIFY(nearRect(qobject_cast<CalendarStyleRightList *>(landscape.style())->contentRect(),
                     QRectF(10.67, 28.45, 94.44, 389.11)));
    PaintFixture left(QStringLiteral("leftList"), 2027, 2);
    QVERIFY(nearRect(qobject_cast<CalendarStyleRightList *>(left.style())->contentRect(),
                     QRectF(16, 60, 94, 360)));

    const struct
    {
        QLocale language;
        double column;
    } languages[] = {{QLocale(QLocale::English), 7.5}, {QLocale(QLocale::French), 11.25}};
    // The weekday column is 7.5 wide for two letters and 11.25 for three. One unit further right
    // follows the day number in a cell of 7.5, so in English the number begins at 15 + 7.5 + 1 =
    // 23.5.
    for (const auto &language : languages) {
        PaintFixture fixture(QStringLiteral("rightList"), 2027, 2, 426, 426, language.language);
        fixture.calendar()->setShowWeekNumber(true);
        PaintRecorder recorder;
        fixture.paint();
        const TextCall first = recorder.withText(QStringLiteral("1")).value(0);
        QVERIFY(nearRect(first.rect, QRectF(15 + language.column + 1, 75, 7.5, 5.5)));
        QCOMPARE(first.flags, 66);
        // Week numbers only on Mondays: 5 to 8.
        QVERIFY(nearRect(recorder.withText(QStringLiteral("5")).value(0).rect, QRectF(5, 75, 8, 5.5)));
        // One line under each day of February, and nothing else that is thin.
        QCOMPARE(recorder.lines().size(), 28);
    }
    // The left list paints with the right list's operation in its own rectangle.
    PaintRecorder recorder;
    left.paint();
    // The same columns measured from the left list's own content edge: 16 + 7.5 + 1 = 24.5.
    QVERIFY(near(recorder.withText(QStringLiteral("1")).value(0).rect.x(), 16 + 7.5 + 1));
}

// August 2027 begins on a Sunday, so the 1st is in the last column of the first row. This checks
// the offset of the first day and the week number of a row that holds mostly days of July.
void TestCalendarPainting::desk()
{
    PaintFixture fixture(QStringLiteral("desk"), 2027, 8);
    fixture.calendar()->setShowWeekNumber(true);
    fixture.calendar()->setShowHolidays(true);
    PaintRecorder recorder;
    fixture.paint();
    const TextCall title = recorder.texts.first();
    // The title ends at 8 + 288 = 296, exactly where the first weekday column begins.
    QVERIFY(nearRect(title.rect, QRectF(8, 10, 288, 22)));
    QCOMPARE(title.text, QStringLiteral("AUGUST"));
    QCOMPARE(title.flags, 36);
    QVERIFY(near(recorder.texts.at(1).rect.x(), 296));
    // Texts 1 to 7 are the weekday headings in columns of 16, so the seventh begins at 296 + 96 =
    // 392. The 1st has to stand in the same column.
    QVERIFY(near(recorder.texts.at(7).rect.x(), 296 + 16 * 6));
    const TextCall one = recorder.withText(QStringLiteral("1")).value(0);
    QVERIFY(nearRect(one.rect, QRectF(392, 23, 16, 12)));
    QCOMPARE(one.flags, 132);
    // The first row is week 30, from 26 July to 1 August. Its number is painted before the day
    // number 30, so the first match is the week. The cell ends at 295, one unit left of the days.
    const TextCall week = recorder.withText(QStringLiteral("30")).value(0);
    QVERIFY(nearRect(week.rect, QRectF(285, 23, 10, 12)));
    QCOMPARE(week.flags, 130);
    // The desk style has neither grid lines nor underlines.
    QVERIFY(recorder.lines().isEmpty());
}

// The member count sets the number of columns, the names merely fill them. Names beyond the count
// are dropped, missing names leave the column without a heading, and a count of zero or less gives
// no columns.
void TestCalendarPainting::familyPlanner()
{
    const struct
    {
        int count;
        QString names;
        QStringList shown;
    } cases[] = {
        {3, "Anna;Ben", {"Anna", "Ben"}},
        {3, "Anna;Ben;Cleo;Dan", {"Anna", "Ben", "Cleo"}},
        {0, "Anna", {}},
        {-1, "Anna", {}},
    };
    for (const auto &item : cases) {
        PaintFixture fixture(QStringLiteral("familyPlanner"), 2027, 2);
        fixture.calendar()->setCountFamilyMember(item.count);
        fixture.calendar()->setFamilyMembers(item.names);
        PaintRecorder recorder;
        fixture.paint();
        QStringList shown;
        for (const TextCall &call : recorder.texts)
            if (isHeaderName(call))
                shown.append(call.text);
        QCOMPARE(shown, item.shown);
        QVERIFY(recorder.withText(QStringLiteral("29")).isEmpty());
        // Day column: bottom and right line per shown row (header and 28 days).
        const int members = qMax(0, item.count);
        // Every row has two lines for the day column, one bottom line for each member and one
        // divider between neighbouring members. Three members give 29 * (2 + 3 + 2) = 203 lines,
        // also when just two have names; no members give 58.
        QCOMPARE(recorder.lines().size(), 29 * (2 + members + qMax(0, members - 1)));
    }
    PaintFixture leap(QStringLiteral("familyPlanner"), 2028, 2);
    PaintRecorder recorder;
    leap.paint();
    // The number of rows follows the month: 2028 is a leap year, so the 29th appears, which the
    // cases above rule out for 2027.
    QCOMPARE(recorder.withText(QStringLiteral("29")).size(), 1);

    // Fifty members with long names: elided to the column, at most 32 columns.
    PaintFixture many(QStringLiteral("familyPlanner"), 2027, 2);
    many.calendar()->setCountFamilyMember(50);
    QStringList names;
    for (int i = 0; i < 50; ++i)
        names.append(QString(200, QLatin1Char('a' + i % 26)));
    many.calendar()->setFamilyMembers(names.join(QLatin1Char(';')));
    PaintRecorder manyRecorder;
    many.paint();
    int headers = 0;
    for (const TextCall &call : manyRecorder.texts) {
        headers += isHeaderName(call);
        // Holds for every text of the page, so each of the 200 letter names must have been
        // shortened.
        QVERIFY(call.text.size() < 200);
    }
    QCOMPARE(headers, 32);
}

void TestCalendarPainting::monthlyPlanner()
{
    injectHolidayLists();
    const struct
    {
        int month;
        // The grid begins at y 29 with a heading of 12, followed by week rows of 26. February 2027
        // needs four rows, 12 + 4 * 26 = 116; May needs six, 12 + 6 * 26 = 168.
        double height;
    } cases[] = {{2, 116}, {5, 168}};
    for (const auto &item : cases) {
        PaintFixture fixture(QStringLiteral("monthlyPlanner"), 2027, item.month);
        PaintRecorder recorder;
        fixture.paint();
        double bottom = 0;
        // The lowest edge of the thin fills is the bottom of the grid; the background is left out
        // by lines().
        for (const FillCall &fill : recorder.lines())
            bottom = qMax(bottom, fill.rect.bottom());
        QVERIFY(near(bottom, 29 + item.height));
    }
    PaintFixture fixture(QStringLiteral("monthlyPlanner"), 2027, 10);
    Calendar *calendar = fixture.calendar();
    calendar->setHolidayListKey(kHolidayListKey);
    calendar->setShowHolidays(true);
    calendar->setHolidayColor(Qt::red);
    calendar->setWeekdayColor(QColor(9, 9, 9));
    activatePersonalDates(calendar, {personalDate(QDate(2020, 10, 5), QStringLiteral("Anna"), 2)});
    PaintRecorder recorder;
    fixture.paint();
    // The names of holidays and personal dates are written in the weekday colour, while the day
    // numbers 3 and 5 below take the holiday colour. 3 October 2027 is a Sunday, so the holiday
    // also wins over the Sunday colour there.
    QCOMPARE(recorder.withText(QStringLiteral("German Unity Day")).value(0).color, QColor(9, 9, 9));
    QCOMPARE(recorder.withText(QStringLiteral("Anna")).value(0).color, QColor(9, 9, 9));
    QCOMPARE(recorder.withText(QStringLiteral("Anna")).value(0).flags, 33);
    QCOMPARE(recorder.withText(QStringLiteral("3")).value(0).color, QColor(Qt::red));
    QCOMPARE(recorder.withText(QStringLiteral("5")).value(0).color, QColor(Qt::red));
}

void TestCalendarPainting::holidayIcons_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("areaTopLeft"); // of the square the icon is fitted into
    QTest::addColumn<double>("side");
    // Monthly planner, October 2027 (from a Friday): the icon square I at the cell's top right,
    // cells of 386 / 7 from x 20, the first week row from y 41.
    const double w = 386.0 / 7;
    QTest::newRow("monthly planner, Tuesday")
        << "monthlyPlanner" << QDate(2027, 10, 5) << 2 << QPointF(20 + 2 * w - 7.5, 41 + 26 + 2) << 4.0;
    // 10 October is the Sunday that ends the second week row, 4 to 10 October: seven cells to the
    // right, one row of 26 down, and 2 below the top of the cell. The square begins 7.5 left of
    // the cell's edge and is 4 wide, so 3.5 remain free.
    QTest::newRow("monthly planner, Sunday")
        << "monthlyPlanner" << QDate(2027, 10, 10) << 4 << QPointF(20 + 7 * w - 7.5, 41 + 26 + 2) << 4.0;
    QTest::newRow("monthly planner, last row")
        << "monthlyPlanner" << QDate(2027, 10, 31) << 1 << QPointF(20 + 7 * w - 7.5, 41 + 4 * 26 + 2) << 4.0;
    // Right list: the icon area of the holiday text, bottom-aligned in the line of the 13th.
    QTest::newRow("right list") << "rightList" << QDate(2027, 10, 13) << 2
                                << QPointF(33, 75 + 12 * 7.5 + 5.5 - 3.3) << 3.3;
}

// The icon outline is scaled into its square, right-aligned and centred vertically, in the
// colour of the day; a personal date of type 0 has no icon.
void TestCalendarPainting::holidayIcons()
{
    QFETCH(QString, style);
    QFETCH(QDate, date);
    QFETCH(int, type);
    QFETCH(QPointF, areaTopLeft);
    QFETCH(double, side);

    PaintFixture fixture(style, 2027, 10);
    Calendar *calendar = fixture.calendar();
    const QColor holiday(200, 10, 10);
    calendar->setHolidayColor(holiday);
    // The entry is dated three years earlier, so finding its icon also shows that the date recurs.
    // The entry without icon is put on the following day.
    CalendarHoliday *entry = personalDate(date.addYears(-3), QStringLiteral("Anna"), type);
    CalendarHoliday *plain = personalDate(date.addDays(1).addYears(-3), QStringLiteral("Ben"), 0);
    activatePersonalDates(calendar, {entry, plain});
    const QPainterPath icon = entry->iconPath();
    QVERIFY(!icon.isEmpty());

    RecordingDevice device;
    QPainter painter(&device);
    PaintContext base;
    base.painter = &painter;
    base.item = fixture.item();
    fixture.style()->paint(base);
    painter.end();

    const QRectF bounds = icon.boundingRect();
    // The smaller of the two factors, so that the whole outline fits and keeps its proportions;
    // the longer side then equals the side of the square.
    const double factor = std::min(side / bounds.width(), side / bounds.height());
    const QSizeF scaled(bounds.width() * factor, bounds.height() * factor);
    // The outline is scaled about its own origin, not moved to zero first, so its scaled x and y
    // offsets remain in the result. What the width leaves free goes to the left, what the height
    // leaves free is split evenly.
    const QRectF expected(bounds.x() * factor + areaTopLeft.x() + side - scaled.width(),
                          bounds.y() * factor + areaTopLeft.y() + side / 2 - scaled.height() / 2,
                          scaled.width(), scaled.height());
    QList<QRectF> found;
    // Colour alone is not enough, as the number of the day is filled with the holiday colour too,
    // so the bounds have to match within 0.001. The page has scale 1 and the painter none, so
    // device and logical coordinates are the same.
    for (const FillCall &fill : std::as_const(device.engine.filledPaths))
        if (fill.color == holiday && nearRect(fill.rect, expected, 0.001))
            found.append(fill.rect);
    QCOMPARE(found.size(), 1);

    // Only the dated icon is drawn: the type-0 date of the next day adds none.
    int icons = 0;
    // Counts by size and ignores the position, so an icon drawn for the wrong day would be found
    // here.
    for (const FillCall &fill : std::as_const(device.engine.filledPaths))
        icons += fill.color == holiday && near(fill.rect.width(), scaled.width(), 0.001) &&
                 near(fill.rect.height(), scaled.height(), 0.001);
    QCOMPARE(icons, 1);
}

void TestCalendarPainting::listHolidayTexts_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("rect");
    // January 2027 on the square product: lines of 7.5 from y 75; the text cell begins 2 after
    // the weekday and number columns.
    const QLocale en(QLocale::English);
    const QLocale fr(QLocale::French);
    // The 14th is 13 lines below the 1st: 75 + 13 * 7.5 = 172.5. The text begins at 15 + 7.5 + 1 +
    // 7.5 + 2 = 33 and reaches the content edge at 102, so it is 69 wide.
    QTest::newRow("right list, no icon") << "rightList" << en << "Ben" << QRectF(33, 172.5, 69, 5.5);
    QTest::newRow("right list, icon") << "rightList" << en << "Anna" << QRectF(39.5, 165, 62.5, 5.5);
    QTest::newRow("right list, public holiday")
        << "rightList" << en << "New Year's Day" << QRectF(33, 75, 69, 5.5);
    // The wider weekday column moves the start by 3.75 to 36.75, and the width shrinks by the same
    // amount to 65.25, because the right edge is fixed.
    QTest::newRow("right list, three-letter weekdays")
        << "rightList" << fr << "Ben" << QRectF(36.75, 172.5, 65.25, 5.5);
    // Begins at 16 + 7.5 + 1 + 7.5 + 2 = 34 and ends at the left list's content edge, 16 + 94 =
    // 110.
    QTest::newRow("left list") << "leftList" << en << "Ben" << QRectF(34, 172.5, 76, 5.5);
}

void TestCalendarPainting::listHolidayTexts()
{
    QFETCH(QString, style);
    QFETCH(QLocale, language);
    QFETCH(QString, text);
    QFETCH(QRectF, rect);

    injectHolidayLists();
    PaintFixture fixture(style, 2027, 1, 426, 426, language);
    Calendar *calendar = fixture.calendar();
    calendar->setHolidayListKey(kHolidayListKey);
    calendar->setShowHolidays(true);
    activatePersonalDates(calendar, {personalDate(QDate(2020, 1, 13), QStringLiteral("Anna"), 2),
                                     personalDate(QDate(2020, 1, 14), QStringLiteral("Ben"), 0)});
    PaintRecorder recorder;
    fixture.paint();
    const QList<TextCall> calls = recorder.withText(text);
    // Exactly one call, so a holiday text is neither repeated nor drawn in another line.
    QCOMPARE(calls.size(), 1);
    QVERIFY2(nearRect(calls.first().rect, rect), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                .arg(calls.first().rect.x())
                                                                .arg(calls.first().rect.y())
                                                                .arg(calls.first().rect.width())
                                                                .arg(calls.first().rect.height())));
    QCOMPARE(calls.first().flags, 65);
}

void TestCalendarPainting::weekNumbers_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("weeks");
    // December 2026 begins on a Tuesday and its Monday the 28th is in ISO week 53; January 2027
    // begins on a Friday, in week 53 of 2026. The grids also number the week of the days before
    // the first; the lists and the family planner number the Mondays of the month.
    const QStringList decemberGrid{"49", "50", "51", "52", "53"};
    const QStringList decemberMondays{"50", "51", "52", "53"};
    const QStringList january{"53", "1", "2", "3", "4"};
    QTest::newRow("bottom short, December")
        << "bottomShort" << 2026 << 12 << QStringList{"50", "51", "52", "53"};
    QTest::newRow("bottom big, December") << "bottomBig" << 2026 << 12 << decemberGrid;
    QTest::newRow("bottom big, January") << "bottomBig" << 2027 << 1 << january;
    QTest::newRow("right list, December") << "rightList" << 2026 << 12 << decemberMondays;
    QTest::newRow("left list, December") << "leftList" << 2026 << 12 << decemberMondays;
    QTest::newRow("desk, December") << "desk" << 2026 << 12 << decemberGrid;
    QTest::newRow("desk, January") << "desk" << 2027 << 1 << january;
    QTest::newRow("family planner, December") << "familyPlanner" << 2026 << 12 << decemberMondays;
    QTest::newRow("monthly planner, December") << "monthlyPlanner" << 2026 << 12 << decemberGrid;
    QTest::newRow("monthly planner, January") << "monthlyPlanner" << 2027 << 1 << january;
}

// Every style numbers week 53 like any other week.
void TestCalendarPainting::weekNumbers()
{
    QFETCH(QString, style);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QStringList, weeks);

    PaintFixture fixture(style, year, month);
    // Week numbers cannot be told from day numbers by their text, so they get a colour of their
    // own that no other part of the calendar may use in this test.
    const QColor weekColor(1, 2, 3);
    fixture.calendar()->setShowWeekNumber(true);
    fixture.calendar()->setWeekNumberColor(weekColor);
    fixture.calendar()->setCountFamilyMember(2);
    PaintRecorder recorder;
    fixture.paint();
    QStringList drawn;
    for (const TextCall &call : std::as_const(recorder.texts))
        if (call.color == weekColor)
            drawn.append(call.text);
    // Compares the order as well: for January, 53 has to come before 1.
    QCOMPARE(drawn, weeks);

    // Without the switch no week is numbered.
    fixture.calendar()->setShowWeekNumber(false);
    // A second recorder with an empty list, so that calls of the first paint cannot be mistaken
    // for those of this one.
    PaintRecorder off;
    fixture.paint();
    for (const TextCall &call : std::as_const(off.texts))
        QVERIFY(call.color != weekColor);
}

// Painting must do nothing, rather than divide by a zero size or follow a missing page, when the
// context cannot be set up.
void TestCalendarPainting::badInput()
{
    // A style whose product has no page size paints nothing.
    CalendarProject noSize(makeCalendarProduct(0, 0));
    noSize.chooseStyle(QStringLiteral("bottomBig"));
    noSize.addPages(2);
    PaintRecorder recorder;
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PaintContext base;
    base.painter = &painter;
    base.item = noSize.page(1)->calendarItem();
    noSize.calendar->calendarStyle()->paint(base);
    QVERIFY(recorder.texts.isEmpty());
    // A loose calendar item without page paints nothing.
    CalendarItem loose;
    // The same style and painter are used again, so the one difference from the paint above is the
    // item.
    base.item = &loose;
    noSize.calendar->calendarStyle()->paint(base);
    QVERIFY(recorder.texts.isEmpty());

    // Fully transparent colours paint without crash.
    PaintFixture fixture(QStringLiteral("monthlyPlanner"), 2027, 2);
    fixture.calendar()->setWeekdayColor(Qt::transparent);
    fixture.calendar()->setGridColor(Qt::transparent);
    fixture.paint();
    // Text calls are still recorded: a transparent colour does not skip the drawing, unlike a
    // transparent background. The recorder was empty up to here, so the texts come from this
    // paint.
    QVERIFY(!recorder.texts.isEmpty());
}

// A snapshot is drawn off the GUI thread: its calendar answers with copies of the user's holiday
// sets, which the GUI thread may change or delete meanwhile.
void TestCalendarPainting::snapshotDrawsCopiesOfTheHolidaySets()
{
    PaintFixture fixture(QStringLiteral("bottomBig"), 2027, 1);
    Calendar *calendar = fixture.calendar();
    activatePersonalDates(calendar, {personalDate(QDate(2020, 1, 13), QStringLiteral("Anna"), 2)});
    const QDate birthday(2027, 1, 13);
    // A QPointer becomes null when its object is deleted, which the test uses further down to show
    // that the original entry is really gone.
    QPointer<CalendarHoliday> live = calendar->calendarHolidayAt(birthday);
    QVERIFY(live);
    std::unique_ptr<Project> snapshot(fixture.calendarProject.project.createSnapshot());
    QVERIFY(snapshot);
    QVERIFY(snapshot->calendar());
    const QList<CalendarHolidaySet *> copies = snapshot->calendar()->activeHolidaySets();
    QCOMPARE(copies.size(), calendar->activeHolidaySets().size());
    CalendarHoliday *copied = snapshot->calendar()->calendarHolidayAt(birthday);
    QVERIFY(copied);
    // A different object with the same contents: the snapshot must not hand out the user's own
    // entry.
    QVERIFY(copied != live);
    QCOMPARE(copied->holidayDescription(), QStringLiteral("Anna"));

    // The user deletes the set while the snapshot is still being drawn.
    CalendarHolidaySet *set = calendar->activeHolidaySets().constLast();
    // Taken out of the saved sets first and deleted after that, so that the list holds no dangling
    // pointer in between. Removing does not delete; the caller does.
    UserDefault::instance()->removeSavedCalendarSet(set);
    delete set;
    // The entries belong to their set and go with it. The live calendar no longer finds the date,
    // while the snapshot still returns the very same copy as before.
    QVERIFY(live.isNull());
    QVERIFY(!calendar->calendarHolidayAt(birthday));
    QCOMPARE(snapshot->calendar()->calendarHolidayAt(birthday), copied);
    QCOMPARE(copied->holidayDescription(), QStringLiteral("Anna"));
}

// Each row is named after its style, and the style name is also part of the name of the picture it
// is compared with.
void TestCalendarPainting::referencePictures_data()
{
    QTest::addColumn<QString>("style");
    for (const char *style :
         {"bottomShort", "bottomBig", "rightList", "leftList", "desk", "familyPlanner", "monthlyPlanner"})
        QTest::newRow(style) << QString::fromLatin1(style);
}

// February 2027 of each style on A4 landscape, in colours that tell the colour roles apart, against
// a committed picture: title, year, weekdays, Saturdays, Sundays, personal dates, week numbers,
// grid and family members. 30 January is a personal date in row 0 of the weekly grid, whose
// weekday headers keep the colours of their weekdays.
void TestCalendarPainting::referencePictures()
{
    QFETCH(QString, style);
    PaintFixture fixture(style, 2027, 2, 303, 216);
    // The settings are made explicitly so that every colour role and optional part appears in the
    // picture. Changing one of them, or a date below, requires new reference pictures.
    Calendar *calendar = fixture.calendar();
    calendar->setShowWeekNumber(true);
    calendar->setCountFamilyMember(3);
    calendar->setFamilyMembers(QStringLiteral("Anna;Ben;Cleo"));
    calendar->setHeaderColor(QColor(20, 40, 160));
    calendar->setYearColor(QColor(150, 150, 150));
    calendar->setWeekdayColor(QColor(40, 40, 40));
    calendar->setSaturdayColor(QColor(0, 120, 220));
    calendar->setSundayColor(QColor(220, 30, 30));
    calendar->setHolidayColor(QColor(20, 150, 60));
    calendar->setWeekNumberColor(QColor(230, 130, 0));
    calendar->setGridColor(QColor(150, 150, 230));
    calendar->setFamilyMemberColor(QColor(150, 40, 170));
    // In 2027 the 10th is a Wednesday and the 20th a Saturday, so personal dates meet both a
    // weekday and a Saturday. Two entries have an icon, the third has none.
    activatePersonalDates(calendar, {personalDate(QDate(2020, 2, 10), QStringLiteral("Anna"), 2),
                                     personalDate(QDate(2020, 2, 20), QStringLiteral("Ben"), 4),
                                     personalDate(QDate(2020, 1, 30), QStringLiteral("Cleo"), 0)});
    const QSizeF size = fixture.item()->size();
    // Scales the longer side of the item to the maximum side of a reference picture. The factor is
    // rounded down to two decimals, so that the image does not exceed this maximum and the scale
    // is a short, repeatable number.
    const double pixelsPerMillimetre =
        std::floor(kReferenceMaximumSide * 100.0 / std::max(size.width(), size.height())) / 100;
    const QImage image = fixture.paint(pixelsPerMillimetre);
    VELMORA_COMPARE_REFERENCE(image, QStringLiteral("model/reference/calendar_%1.png").arg(style));
}

VELMORA_TEST_MAIN(TestCalendarPainting)
#include "tst_calendarpainting.moc"
