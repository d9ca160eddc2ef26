// Calendar pages: the month a page shows and its caption, the front page, the calendar item that
// takes its rectangle from the calendar style, the styles' page geometry and the page area left
// to layouts and the magnetic grid.
#include "CalendarFixture.h"
#include "LogCapture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/Clock.h"
#include "core/Storable.h"
#include "model/CalendarItem.h"
#include "model/CalendarStyle.h"
#include "model/Layer.h"
#include "util/LocalisationUtilities.h"

#include <QDomDocument>

#include <cmath>
#include <memory>

using namespace velmora::test;
using DataTypes::BackgroundPosition;

namespace {

// Compares each of the four values with an absolute tolerance of 0.01, because the expected
// rectangles in the tables are rounded to two decimals. For example 90 * 303 / 426 is 64.0141,
// written as 64.01. The tolerance is too coarse to tell an empty rectangle from a very thin one,
// so styleGeometry() checks emptiness separately.
bool fuzzyRect(const QRectF &a, const QRectF &b)
{
    return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01 &&
           std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
}

QString text(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A macro and not a function, so that a failure leaves the test slot itself and is reported at the
// calling line. Each argument appears twice in the expansion, so pass expressions without side
// effects.
#define COMPARE_RECT(actual, expected)                                                                       \
    QVERIFY2(fuzzyRect((actual), (expected)), qPrintable(text(actual) + " != " + text(expected)))

} // namespace

// Qt Test runs the private slots. A slot with the suffix _data fills a table first, and the slot
// of the same name then runs once for each row and reads its columns with QFETCH, so column names
// and types must agree between the two.
class TestCalendarPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void monthOfAPage();
    void invalidStartMonth_data();
    void invalidStartMonth();
    void frontPage();
    void calendarItem();
    void calendarItemRead();
    void styleGeometry_data();
    void styleGeometry();
    void freeAreas_data();
    void freeAreas();
};

// Runs once before the tests. The captions are compared with English texts such as "Front Page",
// so the language must not come from the machine that runs them; the date is pinned for the same
// reason.
void TestCalendarPages::initTestCase()
{
    Clock::setCurrentDateForTesting(QDate(2026, 6, 1));
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
}

void TestCalendarPages::monthOfAPage()
{
    CalendarProject fixture;
    // With September 2027 as the start, page n shows the month n - 1 later: page 4 is December
    // 2027 and page 5 crosses into January 2028. The German locale differs from the application
    // language on purpose, for the caption checks below.
    fixture.calendar->updateStartValues(2027, 9, QLocale(QLocale::German));
    fixture.addPages(5);
    QCOMPARE(fixture.page(1)->monthDate(), QDate(2027, 9, 1));
    QCOMPARE(fixture.page(4)->monthDate(), QDate(2027, 12, 1));
    QCOMPARE(fixture.page(5)->monthDate(), QDate(2028, 1, 1));
    // In the application's language, whatever the calendar's.
    QCOMPARE(fixture.page(1)->displayName(), QStringLiteral("September 2027"));
    QCOMPARE(fixture.page(5)->displayName(), QStringLiteral("January 2028"));

    // The month follows the place in the project: a page put before the first one shows the
    // start month, the former first page the next month.
    CalendarPageSheet *former = fixture.page(1);
    auto *inserted = new CalendarPageSheet;
    inserted->initialize(Sheet::CalenderPage, QSizeF(303, 216), QRectF(3, 3, 297, 210));
    // Index 0 holds the front page, so index 1 is the first place that shows a month.
    fixture.project.insertSheet(1, inserted);
    QCOMPARE(inserted->monthDate(), QDate(2027, 9, 1));
    QCOMPARE(former->monthDate(), QDate(2027, 10, 1));

    // Without calendar: no month, no caption.
    Project plain;
    auto *page = new CalendarPageSheet;
    page->initialize(Sheet::CalenderPage, QSizeF(303, 216), QRectF(3, 3, 297, 210));
    plain.addSheet(page);
    QVERIFY(!page->calendar());
    QVERIFY(!page->monthDate().isValid());
    QVERIFY(page->displayName().isEmpty());
    // This page belongs to no project at all, one step further than the page above, whose project
    // merely has no calendar.
    CalendarPageSheet alone;
    QVERIFY(!alone.monthDate().isValid());
}

void TestCalendarPages::invalidStartMonth_data()
{
    QTest::addColumn<QString>("month");
    QTest::newRow("0") << "0";
    QTest::newRow("13") << "13";
}

// A start month outside 1 to 12 is kept as read, and the pages then have neither month nor
// caption. It is neither clamped nor wrapped into the neighbouring year.
void TestCalendarPages::invalidStartMonth()
{
    QFETCH(QString, month);
    CalendarProject fixture;
    fixture.chooseStyle(QStringLiteral("bottomBig"));
    fixture.addPages(2);
    QDomDocument document;
    document.setContent(QStringLiteral(R"(<Calendar startMonth="%1" startYear="2027"/>)").arg(month));
    fixture.calendar->initFromNode(document.documentElement(), Storable::File);
    QCOMPARE(fixture.calendar->startMonth(), month.toInt());
    QVERIFY(!fixture.page(1)->monthDate().isValid());
    // The second page matters for the value 0: adding its offset of one month would give 1, a
    // valid January. The caption must still be empty, because the start month itself decides.
    QVERIFY(fixture.page(2)->displayName().isEmpty());
}

// The front page is a sheet but counts as zero pages, so the project total stays at the 12 month
// pages.
void TestCalendarPages::frontPage()
{
    CalendarProject fixture;
    fixture.addPages(12);
    auto *front = qobject_cast<CalendarCoverSheet *>(fixture.project.sheets().at(0));
    QVERIFY(front);
    QCOMPARE(front->type(), int(Sheet::CalenderCover));
    QCOMPARE(front->pageCount(), 0);
    QCOMPARE(fixture.page(1)->pageCount(), 1);
    QCOMPARE(Project::pageCount(fixture.project.sheets()), 12);
    QCOMPARE(front->displayName(), QStringLiteral("Front Page"));

    for (Sheet *sheet : {static_cast<Sheet *>(front), static_cast<Sheet *>(fixture.page(1))}) {
        // Tries the types 0 to 11 on both kinds of sheet; 8 is the single one accepted.
        for (int type = 0; type < 12; ++type)
            QCOMPARE(sheet->acceptsThemePackElementType(type), type == 8);
        QCOMPARE(sheet->pageRect(DataTypes::FullPage), QRectF(0, 0, 303, 216));
        // A calendar sheet is one undivided page, so the halves and the spine known from double
        // pages give empty rectangles, while FullPage spans the whole sheet from the origin.
        for (BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::Spine})
            QVERIFY(sheet->pageRect(position).isEmpty());
    }
}

void TestCalendarPages::calendarItem()
{
    CalendarProject fixture;
    fixture.chooseStyle(QStringLiteral("bottomBig"));
    fixture.addPages(1);
    CalendarPageSheet *page = fixture.page(1);
    CalendarItem *item = page->calendarItem();
    QVERIFY(item);
    QCOMPARE(item->parentItem(), page->topLayer());
    // Exactly one item: setting up the page must not leave a second calendar on it.
    QCOMPARE(page->itemsOfClass(QStringLiteral("CalendarItem")).size(), 1);
    QVERIFY(item->geometryLock());
    QVERIFY(!item->isSelectable());
    QCOMPARE(item->pageSheet(), page);
    QCOMPARE(item->calendar(), fixture.calendar);
    QCOMPARE(item->itemStyle(), fixture.calendar->calendarStyle());

    // The style's area is 90 high on a base of 426. Scaled by 303 / 426 that is 64.01, and it sits
    // at the bottom edge: 216 - 64.01 = 151.99.
    const QRectF expected(0, 151.99, 303, 64.01);
    COMPARE_RECT(QRectF(item->pos(), item->size()), expected);
    COMPARE_RECT(item->geometry(), expected);
    COMPARE_RECT(item->mappedRect(), expected);

    // Stored values are not used; a new style moves the item.
    fixture.project.suspendUndo();
    item->setPos(QPointF(10, 10));
    item->setSize(QSizeF(5, 5));
    fixture.project.resumeUndo();
    COMPARE_RECT(item->geometry(), expected);
    fixture.chooseStyle(QStringLiteral("rightList"));
    // The list is 120 wide on the base of 426, so 120 * 303 / 426 = 85.35, placed at the right
    // edge: 303 - 85.35 = 217.65. Its height is that of the page.
    COMPARE_RECT(item->geometry(), QRectF(217.65, 0, 85.35, 216));
    QCOMPARE(item->itemStyle(), fixture.calendar->calendarStyle());

    // Without calendar: no style, the geometry the item was set up with.
    CalendarItem loose;
    // A default QSizeF is invalid, not zero. The last check below relies on that value coming back
    // unchanged.
    loose.initialize(QPointF(0, 0), QSizeF());
    QVERIFY(!loose.itemStyle());
    QVERIFY(!loose.calendar());
    QCOMPARE(loose.pos(), QPointF(0, 0));
    QVERIFY(!loose.size().isValid());
}

void TestCalendarPages::calendarItemRead()
{
    CalendarProject fixture;
    fixture.addPages(1);
    CalendarPageSheet *page = fixture.page(1);
    // The page is written under a root element, so its own element is the root's first child.
    const QDomDocument document = velmora::test::writtenInRoot(page);
    const QDomElement element = document.documentElement().firstChildElement();
    QCOMPARE(element.elementsByTagName(QStringLiteral("CalendarItem")).size(), 1);

    CalendarPageSheet read;
    read.initFromNode(element, Storable::File);
    QVERIFY(read.calendarItem());
    QCOMPARE(read.calendarItem()->parentItem(), read.topLayer());
    // Reading has to end with one calendar item, whether or not the page already made one of its
    // own before the node was read.
    QCOMPARE(read.itemsOfClass(QStringLiteral("CalendarItem")).size(), 1);

    // A page without calendar item gets a new one.
    QDomElement itemElement = element.elementsByTagName(QStringLiteral("CalendarItem")).at(0).toElement();
    // DOM elements are handles to shared data, so removing the child here also changes what
    // element contains. The read of the intact page therefore has to come first.
    itemElement.parentNode().removeChild(itemElement);
    CalendarPageSheet repaired;
    // Created before the read so that it catches the message, which must appear exactly once.
    LogCapture log;
    repaired.initFromNode(element, Storable::File);
    QVERIFY(repaired.calendarItem());
    QCOMPARE(repaired.calendarItem()->parentItem(), repaired.topLayer());
    QVERIFY(repaired.calendarItem()->geometryLock());
    QCOMPARE(log.countContaining(QStringLiteral("no calendar item")), 1);
}

// referenceArea is in units of a page with side 426; calendarRect is the result on the real page.
// Bottom styles keep their scaled height and take the full page width, side lists keep their
// scaled width and take the full page height. BottomShort gives 39 * 303 / 426 = 27.74 and y = 216
// - 27.74 = 188.26.
void TestCalendarPages::styleGeometry_data()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QString>("option");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRectF>("referenceArea");
    QTest::addColumn<QRectF>("calendarRect");
    const QSizeF a4(303, 216);
    const QString id = QStringLiteral("Calendar_A4_Landscape");
    const double wide = 303.0 / 426.0;
    QTest::newRow("BottomBig") << a4 << id << "bottomBig" << 0.7112676056338029 << QRectF(0, 336, 426, 90)
                               << QRectF(0, 151.99, 303, 64.01);
    QTest::newRow("BottomShort") << a4 << id << "bottomShort" << wide << QRectF(0, 387, 426, 39)
                                 << QRectF(0, 188.26, 303, 27.74);
    QTest::newRow("RightList") << a4 << id << "rightList" << wide << QRectF(306, 0, 120, 426)
                               << QRectF(217.65, 0, 85.35, 216);
    QTest::newRow("LeftList") << a4 << id << "leftList" << wide << QRectF(0, 0, 120, 426)
                              << QRectF(0, 0, 85.35, 216);
    // The planners scale by height: 307 * 216 / 426 = 155.66, which leaves 60.34 above. Scaled by
    // width the area would be taller than the page: 307 * 303 / 426 is 218.36.
    QTest::newRow("FamilyPlanner") << a4 << id << "familyPlanner" << 216.0 / 426 << QRectF(0, 119, 426, 307)
                                   << QRectF(0, 60.34, 303, 155.66);
    QTest::newRow("MonthlyPlanner") << a4 << id << "monthlyPlanner" << 216.0 / 426 << QRectF(0, 219, 426, 207)
                                    << QRectF(0, 111.04, 303, 104.96);
    QTest::newRow("Desk") << QSizeF(132, 183) << QStringLiteral("Calendar_Desk") << "desk" << 183.0 / 426
                          << QRectF(0, 318, 132, 108) << QRectF(0, 136.61, 132, 46.39);
    // The page is 426 wide, yet the scale stays 303 / 426 for this product, so the list is as wide
    // as on A4 and begins at 426 - 85.35 = 340.65.
    QTest::newRow("42x21 RightList") << QSizeF(426, 216) << QStringLiteral("Calendar_42x21_Landscape")
                                     << "rightList" << wide << QRectF(306, 0, 120, 426)
                                     << QRectF(340.65, 0, 85.35, 216);
    QTest::newRow("42x21 LeftList") << QSizeF(426, 216) << QStringLiteral("Calendar_42x21_Landscape")
                                    << "leftList" << wide << QRectF(0, 0, 120, 426)
                                    << QRectF(0, 0, 85.35, 216);
    // Same page size, but the id differs in case and so does not match. The scale is then 426 /
    // 426 = 1 and the list keeps its full width of 120.
    QTest::newRow("other 426 wide RightList")
        << QSizeF(426, 216) << QStringLiteral("calendar_42x21_landscape") << "rightList" << 1.0
        << QRectF(306, 0, 120, 426) << QRectF(306, 0, 120, 216);
    QTest::newRow("None") << a4 << id << "none" << 1.0 << QRectF() << QRectF();
}

void TestCalendarPages::styleGeometry()
{
    QFETCH(QSizeF, page);
    QFETCH(QString, productId);
    QFETCH(QString, option);
    QFETCH(double, scale);
    QFETCH(QRectF, referenceArea);
    QFETCH(QRectF, calendarRect);
    CalendarProject fixture(makeCalendarProduct(page.width(), page.height(), productId));
    fixture.chooseStyle(option);
    const CalendarStyle *style = fixture.calendar->calendarStyle();
    QVERIFY(style);
    QCOMPARE(style->widthScale(), page.width() / 426);
    QCOMPARE(style->heightScale(), page.height() / 426);
    // The scale is checked far more strictly than the rectangles, which would hide a slightly
    // wrong factor in their rounding. The message prints 17 digits so that such a difference can
    // be seen.
    QVERIFY2(std::abs(style->scale() - scale) < 1e-12, qPrintable(QString::number(style->scale(), 'g', 17)));
    COMPARE_RECT(style->referenceArea(), referenceArea);
    COMPARE_RECT(style->calendarRect(), calendarRect);
    // For the style without calendar the fuzzy comparison would also accept a rectangle of up to
    // 0.01 in size, so emptiness is asked for directly.
    if (calendarRect.isNull())
        QVERIFY(style->calendarRect().isEmpty());
}

// The free area is the page without the calendar's rectangle. For LeftList it begins at 85.35 and
// is 303 - 85.35 = 217.65 wide. "None" is a chosen style that leaves the whole page free, whereas
// the empty option means that no style is chosen.
void TestCalendarPages::freeAreas_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QRectF>("before");
    QTest::addColumn<QRectF>("calendarArea");
    QTest::newRow("BottomBig") << "bottomBig" << QRectF(0, 0, 303, 151.99) << QRectF(0, 151.99, 303, 64.01);
    QTest::newRow("RightList") << "rightList" << QRectF(0, 0, 217.65, 216) << QRectF(217.65, 0, 85.35, 216);
    QTest::newRow("LeftList") << "leftList" << QRectF(85.35, 0, 217.65, 216) << QRectF(0, 0, 85.35, 216);
    QTest::newRow("MonthlyPlanner") << "monthlyPlanner" << QRectF(0, 0, 303, 111.04)
                                    << QRectF(0, 111.04, 303, 104.96);
    QTest::newRow("None") << "none" << QRectF(0, 0, 303, 216) << QRectF();
    QTest::newRow("no style") << "" << QRectF() << QRectF();
}

void TestCalendarPages::freeAreas()
{
    QFETCH(QString, option);
    QFETCH(QRectF, before);
    QFETCH(QRectF, calendarArea);
    CalendarProject fixture;
    if (!option.isEmpty())
        fixture.chooseStyle(option);
    fixture.addPages(1);
    const CalendarPageSheet *page = fixture.page(1);
    const QMap<int, QRectF> crops = page->pageCropRects();
    const QList<QRectF> areas = page->magneticPageAreas();
    // Without a style there is no crop entry, and the magnetic grid has the page rectangle alone.
    if (option.isEmpty()) {
        QVERIFY(crops.isEmpty());
        QCOMPARE(areas, QList<QRectF>{page->rect()});
        return;
    }
    QCOMPARE(crops.keys(), QList<int>{0});
    COMPARE_RECT(crops.value(0), before);
    // The order is fixed: page, free area, calendar. For "None" the third entry is still there, as
    // an empty rectangle, so the count stays 3.
    QCOMPARE(areas.size(), 3);
    QCOMPARE(areas.at(0), page->rect());
    COMPARE_RECT(areas.at(1), before);
    COMPARE_RECT(areas.at(2), calendarArea);
}

VELMORA_TEST_MAIN(TestCalendarPages)

#include "tst_calendarpages.moc"
