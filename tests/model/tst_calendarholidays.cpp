// Holiday sets and holidays: a new set, the XML form in both directions, the holiday list, the
// day a holiday falls on in a calendar, and the type names and icons.
#include "LogCapture.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/Clock.h"
#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "model/Calendar.h"
#include "model/CalendarHolidaySet.h"

#include <QFile>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <QThread>

#include <QDomDocument>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <vector>

using namespace velmora::test;

namespace {

// Parses the text and lets a new set read itself from the document element, in the form used for
// files. Text that is not well-formed XML gives a null pointer, so callers check the result with
// QVERIFY before they use the set. The tag name of the root is not checked here.
std::unique_ptr<CalendarHolidaySet> readSet(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return nullptr;
    auto set = std::make_unique<CalendarHolidaySet>();
    set->initFromNode(document.documentElement(), Storable::File);
    return set;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a partner ending
// in _data runs once per row of that partner. Replaced icon files, the application style and the
// pixmap cache are shared by the whole process, so a test that changes them can affect the ones
// after it.
class TestCalendarHolidays : public QObject
{
    Q_OBJECT
private slots:
    void newSetAndHoliday();
    void writtenAndReadBack();
    void readingDefaults_data();
    void readingDefaults();
    void holidayList();
    void newHolidayIsDatedToday();
    void occurrence_data();
    void occurrence();
    void typeNames_data();
    void typeNames();
    void typeIconPaths();
    void iconFileReadOnce();
    void iconWithoutOutline();
    void typeIconPixmaps();
    void iconPathsFromSeveralThreads();
};

void TestCalendarHolidays::newSetAndHoliday()
{
    CalendarHolidaySet a;
    a.initDefaults();
    CalendarHolidaySet b;
    b.initDefaults();
    QCOMPARE(a.name(), QString());
    QCOMPARE(a.standardType(), int(CalendarHoliday::Event));
    // The hash is 32 lowercase hexadecimal digits. Calendars name their active sets by this hash,
    // so two sets created one after the other must get different ones.
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(a.hash()).hasMatch());
    QVERIFY(a.hash() != b.hash());

    CalendarHoliday holiday;
    holiday.initDefaults();
    QCOMPARE(holiday.holidayType(), int(CalendarHoliday::Event));
    QCOMPARE(holiday.date(), QDate::currentDate());
    QCOMPARE(holiday.holidayDescription(), QString());
}

void TestCalendarHolidays::writtenAndReadBack()
{
    CalendarHolidaySet set;
    // The ampersand and the angle brackets have to be escaped in XML. The comparison of the names
    // after reading fails if either direction gets that wrong.
    set.setName("Family & <friends>");
    set.setHash("abc");
    set.setStandardType(CalendarHoliday::Wedding);
    // The types run 3, 2, 1, so a writer or reader that sorted by type would be noticed. The
    // entries also cover an empty description and a leap day.
    const QList<std::tuple<int, QString, QDate>> entries{
        {CalendarHoliday::Dead, "Grandpa", QDate(1990, 7, 1)},
        {CalendarHoliday::Birthday, "", QDate(2000, 2, 29)},
        {CalendarHoliday::Event, "Party", QDate(2026, 1, 15)},
    };
    for (const auto &[type, description, date] : entries) {
        auto *holiday = new CalendarHoliday();
        holiday->setHolidayType(type);
        holiday->setHolidayDescription(description);
        holiday->setDate(date);
        set.addHoliday(holiday);
    }

    const QDomDocument document = velmora::test::writtenDocument(&set, Storable::File, set.className());
    const QDomElement element = document.documentElement();
    // The type is stored as its number, not as its name: Wedding is 4.
    QCOMPARE(element.attribute("standardType"), QString("4"));
    const QList<QDomElement> children = Storable::childElements(element);
    QCOMPARE(children.size(), 3);
    QCOMPARE(children.at(0).tagName(), QString("CalendarHoliday"));
    // Dates are stored as year, month and day without separators, so 1 July 1990 becomes 19900701.
    QCOMPARE(children.at(0).attribute("date"), QString("19900701"));
    QCOMPARE(children.at(0).attribute("holidayType"), QString("3"));

    // Reading starts from the text, not from the document in memory, so escaping and parsing are
    // part of the round trip.
    const auto back = readSet(document.toString());
    QVERIFY(back);
    QCOMPARE(back->name(), set.name());
    QCOMPARE(back->hash(), QString("abc"));
    QCOMPARE(back->standardType(), 4);
    const CalendarHolidayList holidays = back->calendarHolidays();
    QCOMPARE(holidays.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(holidays.at(i)->holidayType(), std::get<0>(entries.at(i)));
        QCOMPARE(holidays.at(i)->holidayDescription(), std::get<1>(entries.at(i)));
        QCOMPARE(holidays.at(i)->date(), std::get<2>(entries.at(i)));
    }
}

void TestCalendarHolidays::readingDefaults_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("standardType");
    QTest::addColumn<int>("holidays");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<bool>("firstDateValid");
    // A missing standard type reads as 0, unlike the Event type that initDefaults gives a new set.
    // With no holidays expected, the last two columns of this row are not used.
    QTest::newRow("bare") << "<CalendarHolidaySet/>" << 0 << 0 << 0 << false;
    // The x is no number and becomes 0, while 9 is a number and is kept although no type has it. A
    // date with dashes does not have the stored form, so the holiday is read with an invalid date.
    QTest::newRow("odd type") << "<CalendarHolidaySet standardType=\"x\"><CalendarHoliday holidayType=\"9\" "
                                 "date=\"2024-01-01\"/></CalendarHolidaySet>"
                              << 0 << 1 << 9 << false;
    // Of the three children, just the CalendarHoliday is taken; a set nested in a set is passed
    // over like an unknown tag. The holiday has no type attribute and gets 0.
    QTest::newRow("other children skipped")
        << "<CalendarHolidaySet standardType=\"2\"><Unknown/><CalendarHolidaySet/>"
           "<CalendarHoliday date=\"20240131\"/></CalendarHolidaySet>"
        << 2 << 1 << 0 << true;
    // 2023 has no 29 February, so the date is invalid, yet the holiday stays in the list.
    QTest::newRow("day that does not exist") << "<CalendarHolidaySet><CalendarHoliday date=\"20230229\"/>"
                                                "</CalendarHolidaySet>"
                                             << 0 << 1 << 0 << false;
}

void TestCalendarHolidays::readingDefaults()
{
    QFETCH(QString, xml);
    QFETCH(int, standardType);
    QFETCH(int, holidays);
    QFETCH(int, firstType);
    QFETCH(bool, firstDateValid);
    LogCapture log;
    const auto set = readSet(xml);
    QVERIFY(set);
    QCOMPARE(set->name(), QString());
    QCOMPARE(set->hash(), QString());
    QCOMPARE(set->standardType(), standardType);
    QCOMPARE(int(set->calendarHolidays().size()), holidays);
    // Calling first() is not allowed on an empty list, so the row without holidays stops before
    // these checks.
    if (holidays > 0) {
        QCOMPARE(set->calendarHolidays().first()->holidayType(), firstType);
        QCOMPARE(set->calendarHolidays().first()->date().isValid(), firstDateValid);
    }
}

void TestCalendarHolidays::holidayList()
{
    // The test owns both holidays and the set gets plain pointers. They are declared before the
    // set, so they are destroyed after it.
    const auto a = std::make_unique<CalendarHoliday>();
    const auto b = std::make_unique<CalendarHoliday>();
    CalendarHolidaySet set;
    set.addHoliday(a.get());
    set.addHoliday(b.get());
    set.addHoliday(a.get());
    set.addHoliday(nullptr);
    // The list keeps the order of adding and accepts the same holiday twice; a null pointer is
    // dropped.
    QCOMPARE(set.calendarHolidays(), CalendarHolidayList({a.get(), b.get(), a.get()}));
    // the first occurrence goes, and the holiday itself stays
    QVERIFY(set.removeHoliday(a.get()));
    QCOMPARE(set.calendarHolidays(), CalendarHolidayList({b.get(), a.get()}));
    QVERIFY(set.removeHoliday(b.get()));
    QVERIFY(set.removeHoliday(a.get()));
    // Two entries for this holiday were added and two were removed, so a further removal finds
    // nothing and returns false.
    QVERIFY(!set.removeHoliday(a.get()));
    // Reads the object after its last removal, to show that leaving the set did not delete it. Its
    // type is 0 because initDefaults was not called.
    QCOMPARE(a->holidayType(), 0);
}

void TestCalendarHolidays::newHolidayIsDatedToday()
{
    // With the date fixed, the result does not depend on the day of the run. The empty optional at
    // the end lifts this again for the tests that follow.
    Clock::setCurrentDateForTesting(QDate(2026, 6, 1));
    CalendarHoliday holiday;
    holiday.initDefaults();
    QCOMPARE(holiday.date(), QDate(2026, 6, 1));
    Clock::setCurrentDateForTesting(std::nullopt);
}

// The calendars start in 2027 and cover twelve months. Starting in September they run to August
// 2028, so 3 March falls in 2028 and 12 October in 2027. Day and month of the holiday decide, and
// its own year has no influence.
void TestCalendarHolidays::occurrence_data()
{
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("occurrence");
    QTest::newRow("before the start month") << 9 << QDate(2020, 3, 3) << QDate(2028, 3, 3);
    QTest::newRow("after the start month") << 9 << QDate(2020, 10, 12) << QDate(2027, 10, 12);
    // The start month itself still belongs to the start year; a comparison off by one would give
    // 2028 here.
    QTest::newRow("start month") << 9 << QDate(2020, 9, 1) << QDate(2027, 9, 1);
    QTest::newRow("31 December from January") << 1 << QDate(2020, 12, 31) << QDate(2027, 12, 31);
    QTest::newRow("31 December from February") << 2 << QDate(2020, 12, 31) << QDate(2027, 12, 31);
    QTest::newRow("15 January from February") << 2 << QDate(2020, 1, 15) << QDate(2028, 1, 15);
    // From January the calendar contains February 2027, which has 28 days, so there is no
    // occurrence. From March it reaches February 2028, a leap year, and the day exists.
    QTest::newRow("29 February from January") << 1 << QDate(2024, 2, 29) << QDate();
    QTest::newRow("29 February from March") << 3 << QDate(2024, 2, 29) << QDate(2028, 2, 29);
    QTest::newRow("no date") << 1 << QDate() << QDate();
}

void TestCalendarHolidays::occurrence()
{
    QFETCH(int, startMonth);
    QFETCH(QDate, date);
    QFETCH(QDate, occurrence);
    Calendar calendar;
    calendar.updateStartValues(2027, startMonth, QLocale(QLocale::English));
    CalendarHoliday holiday;
    holiday.setDate(date);
    QCOMPARE(holiday.occurrenceIn(&calendar), occurrence);
    // Without a calendar there is no year to place the holiday in, and the result is an invalid
    // date.
    QVERIFY(!holiday.occurrenceIn(nullptr).isValid());
}

// Names exist for 1 to 4. The other rows lie below, just under and above that range and expect an
// empty name, with no fallback to Event.
void TestCalendarHolidays::typeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "";
    QTest::newRow("1") << 1 << "Event";
    QTest::newRow("2") << 2 << "Birthday";
    QTest::newRow("3") << 3 << "Dead";
    QTest::newRow("4") << 4 << "Wedding";
    QTest::newRow("7") << 7 << "";
    QTest::newRow("9") << 9 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestCalendarHolidays::typeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(CalendarHoliday::typeName(type), name);
    // A number without a name must have no icon either, and asking for one has to be harmless.
    if (name.isEmpty()) {
        QVERIFY(CalendarHoliday::typeIconPath(type).isEmpty());
        QVERIFY(CalendarHoliday::typeIconPixmap(type).isNull());
    }
}

namespace {

// Opening for writing alone empties an existing file, so a second call replaces the content. The
// file is closed when the function returns, which puts the data on disk before a test reads it.
bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A square from 10 to 30 in both directions, placed away from the origin so that moving the
// outline there can be seen.
const QByteArray kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg"><path d="M10 10 H30 V30 H10 Z"/></svg>)";
// Eight times as wide as high, which tells uniform scaling from stretching.
const QByteArray kWide = R"(<svg xmlns="http://www.w3.org/2000/svg"><path d="M0 0 H80 V10 H0 Z"/></svg>)";
// Has a circle but no path element, and so gives no outline.
const QByteArray kNoOutline = R"(<svg xmlns="http://www.w3.org/2000/svg"><circle r="4"/></svg>)";

} // namespace

void TestCalendarHolidays::typeIconPaths()
{
    // Counting from Event to Wedding relies on the type numbers 1 to 4 having no gap.
    for (int type = CalendarHoliday::Event; type <= CalendarHoliday::Wedding; ++type) {
        const QPainterPath path = CalendarHoliday::typeIconPath(type);
        QVERIFY2(!path.isEmpty(), qPrintable(CalendarHoliday::typeName(type)));
        // The outline is moved so that its bounding box begins at the origin, wherever the drawing
        // lies in its file.
        QCOMPARE(path.boundingRect().topLeft(), QPointF(0, 0));
        CalendarHoliday holiday;
        holiday.setHolidayType(type);
        QCOMPARE(holiday.iconPath(), path);
    }
    // A holiday without initDefaults has type 0, which has no icon.
    CalendarHoliday none;
    QVERIFY(none.iconPath().isEmpty());
    QVERIFY(none.iconPixmap().isNull());
}

void TestCalendarHolidays::iconFileReadOnce()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("icon.svg"));
    QVERIFY(writeFile(file, kSquare));
    CalendarHoliday::setIconFileForTesting(CalendarHoliday::Birthday, file);
    const QPainterPath first = CalendarHoliday::typeIconPath(CalendarHoliday::Birthday);
    // The square reaches from 10 to 30, so it is 20 wide and high once moved to the origin.
    QCOMPARE(first.boundingRect(), QRectF(0, 0, 20, 20));
    // The file is not read again.
    QVERIFY(writeFile(file, kWide));
    // A fresh read would give an outline of 80 by 10 instead.
    QCOMPARE(CalendarHoliday::typeIconPath(CalendarHoliday::Birthday), first);
    // The outline remembered for this type comes from the temporary folder, so the setting is put
    // back for later tests.
    CalendarHoliday::setIconFileForTesting(CalendarHoliday::Birthday, QString());
}

void TestCalendarHolidays::iconWithoutOutline()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("icon.svg"));
    QVERIFY(writeFile(file, kNoOutline));
    // A pixmap left from an earlier request could otherwise be returned without a look at the
    // file.
    QPixmapCache::clear();
    CalendarHoliday::setIconFileForTesting(CalendarHoliday::Dead, file);
    {
        LogCapture log;
        QVERIFY(CalendarHoliday::typeIconPath(CalendarHoliday::Dead).isEmpty());
        QVERIFY(CalendarHoliday::typeIconPixmap(CalendarHoliday::Dead).isNull());
    }
    // Not cached: a usable file is read at the next request.
    QVERIFY(writeFile(file, kWide));
    // The outline of 80 by 10 shows that the earlier empty result was not remembered for this
    // type.
    QCOMPARE(CalendarHoliday::typeIconPath(CalendarHoliday::Dead).boundingRect(), QRectF(0, 0, 80, 10));
    CalendarHoliday::setIconFileForTesting(CalendarHoliday::Dead, QString());
    QPixmapCache::clear();
}

void TestCalendarHolidays::typeIconPixmaps()
{
    QPixmapCache::clear();
    UserDefault::setApplicationStyle(0);
    ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(true);
    const QPixmap dark = CalendarHoliday::typeIconPixmap(CalendarHoliday::Event);
    QCOMPARE(dark.size(), QSize(50, 50));
    // The centre lies inside the Event drawing and takes the icon colour, here white; the corner
    // lies outside it and stays transparent.
    QCOMPARE(dark.toImage().pixelColor(25, 25), QColor(Qt::white));
    QCOMPARE(dark.toImage().pixelColor(0, 0).alpha(), 0);
    QPixmap cached;
    // The cache key is the style number, an underscore and the type name. Equal cacheKey values
    // mean that both are the same pixmap, not two equal drawings.
    QVERIFY(QPixmapCache::find(QStringLiteral("0_Event"), &cached));
    QCOMPARE(cached.cacheKey(), dark.cacheKey());

    // Another style number: a new pixmap.
    UserDefault::setApplicationStyle(1);
    // The style number and the default flag change together, so the icon now comes out black,
    // under a key of its own.
    ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(false);
    const QPixmap bright = CalendarHoliday::typeIconPixmap(CalendarHoliday::Event);
    QCOMPARE(bright.size(), QSize(50, 50));
    QCOMPARE(bright.toImage().pixelColor(25, 25), QColor(Qt::black));
    QVERIFY(bright.cacheKey() != dark.cacheKey());
    QVERIFY(QPixmapCache::find(QStringLiteral("1_Event"), &cached));
    // A second request under the same style returns the cached pixmap and draws nothing new.
    QCOMPARE(CalendarHoliday::typeIconPixmap(CalendarHoliday::Event).cacheKey(), bright.cacheKey());

    // The path is scaled uniformly into the square: the wider side fills it.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("icon.svg"));
    QVERIFY(writeFile(file, kWide));
    CalendarHoliday::setIconFileForTesting(CalendarHoliday::Wedding, file);
    const QImage wide = CalendarHoliday::typeIconPixmap(CalendarHoliday::Wedding).toImage();
    // The factor is 50 / 80 = 0.625, so the strip is 50 wide and 6.25 high. It lies at the top:
    // row 3 is filled up to the right edge and row 10 is empty. Were it centred, row 3 would be
    // transparent.
    QCOMPARE(wide.pixelColor(49, 3), QColor(Qt::black));
    QCOMPARE(wide.pixelColor(25, 10).alpha(), 0);
    CalendarHoliday::setIconFileForTesting(CalendarHoliday::Wedding, QString());

    ApplicationStyleLoader::setCurrentStyleIsDefaultForTesting(std::nullopt);
    // The strip was cached under the name of the Wedding type and has to go along with the
    // replaced file.
    QPixmapCache::clear();
}

void TestCalendarHolidays::iconPathsFromSeveralThreads()
{
    CalendarHoliday::setIconFileForTesting(CalendarHoliday::Event, QString());
    // Read before the threads start, as the value they compare with.
    const QPainterPath expected = CalendarHoliday::typeIconPath(CalendarHoliday::Event);
    QList<QThread *> threads;
    // One element per thread, written by that thread alone, so no lock is needed. A vector of bool
    // would pack several results into one byte, and the threads would then write to the same
    // memory.
    std::vector<int> same(8, 0);
    for (int i = 0; i < 8; ++i) {
        // The expected path is copied into the thread function, while the results are captured by
        // reference and must outlive the threads.
        threads.append(QThread::create([i, &same, expected] {
            bool all = true;
            for (int n = 0; n < 200; ++n) {
                // Forget and read again while other threads read.
                if (n % 50 == 0)
                    CalendarHoliday::setIconFileForTesting(CalendarHoliday::Event, QString());
                all = all && CalendarHoliday::typeIconPath(CalendarHoliday::Event) == expected;
            }
            same[size_t(i)] = all ? 1 : 0;
        }));
        threads.last()->start();
    }
    for (QThread *thread : std::as_const(threads)) {
        // Waiting for the end of the thread makes its result visible here before the count.
        // QThread::create leaves the object to the caller, hence the delete.
        QVERIFY(thread->wait(10000));
        delete thread;
    }
    QCOMPARE(int(std::count(same.begin(), same.end(), 1)), 8);
}

VELMORA_TEST_MAIN(TestCalendarHolidays)
#include "tst_calendarholidays.moc"
