// The saved libraries of the settings store: text styles, magnetic grid definitions and calendar
// holiday sets, their stored forms (against golden files), the default sets of the first start,
// the index rules and damaged stored values.
#include "LogCapture.h"
#include "TestMain.h"
#include "UserDefaultProbe.h"

#include "core/UserDefault.h"
#include "model/CalendarHolidaySet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/SavedMagneticGridDefinition.h"

#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>

#include <memory>

using namespace velmora::test;

namespace {

// The tests read and write these keys behind the store's back, so they must match the names that
// the store itself uses.
const QString kGrids = QStringLiteral("savedMagneticGridDefinitions");
const QString kTextStyles = QStringLiteral("savedTextStyles");
const QString kCalendarSets = QStringLiteral("savedCalendarSets");
const QString kInitialDone = QStringLiteral("initialCalendarSetsDone");

UserDefault *store()
{
    return UserDefault::instance();
}

// Makes the store read its lists from the settings again, which stands for a restart within the
// same process. It has to follow storeRaw() before the store shows the new value.
void reload()
{
    store()->reloadSavedLibrariesForTesting();
}

// Comparing these bytes before and after a call shows whether the call wrote anything. The path is
// kept because it stays the same for the whole run.
QByteArray settingsFileBytes()
{
    static const QString path = QSettings().fileName();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// sync() puts the value into the file at once, so that settingsFileBytes() sees it. The lists in
// the store do not change until reload().
void storeRaw(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

// A key that was never written gives an invalid QVariant, which tells it apart from a key that
// holds empty bytes.
QVariant storedRaw(const QString &key)
{
    return QSettings().value(key);
}

// A fixture that is missing gives empty bytes and not an error, so it shows up as a failed
// comparison in the test.
QByteArray fixture(const QString &name)
{
    QFile file(QFINDTESTDATA("data/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A line of XML with its attributes in name order, so that documents compare whatever order the
// writer gives attributes in. Indentation and everything else stay as they are.
QString canonicalLine(const QString &line)
{
    // The pattern includes the blank before the name, so removing the matches leaves the bare
    // element. The sorted attributes are then added after a bar, and b="1" a="2" gives the same
    // line as a="2" b="1".
    static const QRegularExpression attribute(QStringLiteral(" ([A-Za-z_][\\w.-]*)=\"([^\"]*)\""));
    QStringList attributes;
    QRegularExpressionMatchIterator it = attribute.globalMatch(line);
    while (it.hasNext())
        attributes << it.next().captured(0);
    attributes.sort();
    QString rest = line;
    rest.remove(attribute);
    return rest + QLatin1Char('|') + attributes.join(QString());
}

// Line order counts, and a final line feed gives an empty last entry, so a missing one is noticed
// too.
QStringList canonicalLines(const QByteArray &xml)
{
    QStringList lines;
    for (const QString &line : QString::fromUtf8(xml).split(QLatin1Char('\n')))
        lines << canonicalLine(line);
    return lines;
}

// The list starts with a placeholder at index 0, so the first record of the user has index 1. The
// same holds for gridNames().
QStringList styleNames()
{
    QStringList names;
    for (const SavedTextStyle &style : store()->savedTextStyles())
        names << style.name;
    return names;
}

QStringList gridNames()
{
    QStringList names;
    for (const SavedMagneticGridDefinition &grid : store()->savedMagneticGridDefinitions())
        names << grid.name;
    return names;
}

// Calendar sets have no placeholder: the first set has index 0 and an empty library gives an empty
// list.
QStringList setNames()
{
    QStringList names;
    for (const CalendarHolidaySet *set : store()->savedCalendarSets())
        names << set->name();
    return names;
}

// The default colour is the one that an empty definition has, so grid(7) equals a stored record
// that gives just top 7 and 2 columns.
MagneticGridDefinition grid(double top, int columns = 2, const QColor &color = QColor("#919191"))
{
    MagneticGridDefinition definition;
    definition.top = top;
    definition.columns = columns;
    definition.color = color;
    return definition;
}

// QMap is written in key order, so equal maps give equal bytes whatever order they were filled in.
QByteArray attributeData(const QMap<QString, QVariant> &map)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << map;
    return data;
}

// A record stream written with the toolkit's stream, with a count of choice.
QByteArray recordStream(qint32 count, const QList<QPair<QString, QByteArray>> &records)
{
    QByteArray value;
    QDataStream stream(&value, QIODevice::WriteOnly);
    // The count is written as given and need not match the number of records, which lets a test
    // build a stream that ends too early.
    stream << count;
    // A record has three fields in this order: an empty string, the name and the attribute bytes.
    // One test compares the store's own output with this form, so the order matters.
    for (const auto &record : records)
        stream << QString() << record.first << record.second;
    return value;
}

// The caller owns the new set until the store accepts it. An empty hash skips setHash and leaves
// the one the object already has.
CalendarHolidaySet *newSet(const QString &name, const QString &hash, int standardType)
{
    auto *set = new CalendarHolidaySet();
    set->initDefaults();
    set->setName(name);
    if (!hash.isEmpty())
        set->setHash(hash);
    set->setStandardType(standardType);
    return set;
}

CalendarHoliday *newHoliday(int type, const QString &description, const QDate &date)
{
    auto *holiday = new CalendarHoliday();
    holiday->setHolidayType(type);
    holiday->setHolidayDescription(description);
    holiday->setDate(date);
    return holiday;
}

// The format is taken out, changed and set back as a whole, so its other properties keep their
// default values. With 12 points and no italic the result equals the default style, which several
// tests use for comparison.
std::unique_ptr<DefaultTextItemStyle> textStyle(double pointSize, bool italic = false)
{
    auto style = std::make_unique<DefaultTextItemStyle>();
    style->initDefaults();
    QTextCharFormat format = style->format();
    format.setFontPointSize(pointSize);
    format.setFontItalic(italic);
    style->setFormat(format);
    return style;
}

} // namespace

// Qt Test runs the slots in the order of their declaration. firstStart() needs settings that
// nothing has touched, so it must stay in front; the later tests begin with cleared settings and
// do not depend on each other.
class TestSavedLibraries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    // the state of a fresh start: runs first
    void firstStart();
    void initialSetsOnlyWithoutStoredSets();

    void calendarSetsStoredForm();
    void calendarSetsReadBack();
    void calendarSetRules();
    void damagedCalendarSets_data();
    void damagedCalendarSets();

    void gridRecordsStoredForm();
    void gridAddRules();
    void equalGridUnderAnotherNameIsNotAddedTwice();
    void gridRecordsDroppedAtLoad();
    void gridIndexRules();
    void gridRealsSurviveARestart();
    void gridValuesThatDoNotParse();
    void gridValuesBeyondTheBounds_data();
    void gridValuesBeyondTheBounds();

    void textStyleRules();
    void textStyleRoundTrip();

    void damagedRecordStreams_data();
    void damagedRecordStreams();
};

void TestSavedLibraries::initTestCase()
{
    // A settings file from an earlier run would make firstStart() test a later start, so the run
    // stops here if there is one.
    QVERIFY(!QFileInfo::exists(QSettings().fileName()));
}

void TestSavedLibraries::init()
{
    // firstStart() checks what the store does by itself, and clearing and reloading would disturb
    // that. The name is wrapped in a QByteArray because comparing two char pointers would compare
    // addresses.
    if (QByteArray(QTest::currentTestFunction()) == "firstStart")
        return;
    QSettings settings;
    settings.clear();
    settings.sync();
    // The reload comes after clear(), or the store would read the values of the previous test
    // again.
    reload();
}

void TestSavedLibraries::firstStart()
{
    QCOMPARE(styleNames(), QStringList{"No Style"});
    QCOMPARE(gridNames(), QStringList{"No Definition"});
    // Loading alone has already written the grid key, with empty bytes because there is just the
    // placeholder.
    QVERIFY(QSettings().contains(kGrids));
    QCOMPARE(storedRaw(kGrids).toByteArray(), QByteArray());
    QCOMPARE(setNames(), QStringList());

    // The default sets are not part of loading; they appear with this call, which also sets the
    // flag that the test reads below.
    UserDefault::setupInitialCalendarSets();
    const QList<CalendarHolidaySet *> sets = store()->savedCalendarSets();
    QCOMPARE(setNames(), QStringList({"Birthdays", "Events"}));
    QCOMPARE(sets.at(0)->standardType(), int(CalendarHoliday::Birthday));
    QCOMPARE(sets.at(1)->standardType(), int(CalendarHoliday::Event));
    // The hash identifies a set, so two default sets with the same one could not both be listed.
    QVERIFY(sets.at(0)->hash() != sets.at(1)->hash());
    QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(sets.at(0)->hash()).hasMatch());
    QCOMPARE(storedRaw(kInitialDone).toBool(), true);

    // what the next start reads
    const ProbeResult later = runUserDefaultProbe({"libraries"});
    QCOMPARE(later.exitCode, 0);
    const QJsonArray stored = later.output.value("calendarSets").toArray();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).toArray().at(0).toString(), QString("Birthdays"));
    QCOMPARE(stored.at(0).toArray().at(1).toString(), sets.at(0)->hash());
    QCOMPARE(stored.at(1).toArray().at(2).toInt(), 1);

    // once done, removing every set leaves the list empty
    store()->removeSavedCalendarSet(sets.at(0));
    // The copied list still holds valid pointers, as removing the first set does not delete it or
    // touch this copy.
    store()->removeSavedCalendarSet(sets.at(1));
    reload();
    store()->createInitialCalendarSets();
    QCOMPARE(setNames(), QStringList());
}

void TestSavedLibraries::initialSetsOnlyWithoutStoredSets()
{
    // Stored sets but no flag: the call must add nothing and must not write the flag either, so
    // the file stays the same byte for byte.
    storeRaw(kCalendarSets, fixture("saved_calendar_sets.xml"));
    reload();
    const QByteArray before = settingsFileBytes();
    store()->createInitialCalendarSets();
    QCOMPARE(setNames(), QStringList({"Family", "Empty"}));
    QVERIFY(!QSettings().contains(kInitialDone));
    QCOMPARE(settingsFileBytes(), before);

    // the user removed every set before the flag was written: the next start adds the defaults
    storeRaw(kCalendarSets, QByteArray());
    reload();
    store()->createInitialCalendarSets();
    QCOMPARE(setNames(), QStringList({"Birthdays", "Events"}));
    QCOMPARE(storedRaw(kInitialDone).toBool(), true);
}

void TestSavedLibraries::calendarSetsStoredForm()
{
    CalendarHolidaySet *family =
        newSet("Family", "0123456789abcdef0123456789abcdef", CalendarHoliday::Birthday);
    // The holidays cover a leap day and an empty description, and calendarSetsReadBack() reads
    // both from the same fixture.
    family->addHoliday(newHoliday(CalendarHoliday::Birthday, "Anna", QDate(2024, 2, 29)));
    family->addHoliday(newHoliday(CalendarHoliday::Event, "", QDate(2025, 12, 31)));
    QCOMPARE(store()->addSavedCalendarSet(family), 0);
    QCOMPARE(store()->addSavedCalendarSet(newSet("Empty", "h2", CalendarHoliday::Event)), 1);

    const QByteArray stored = storedRaw(kCalendarSets).toByteArray();
    QVERIFY(!stored.contains("<?xml"));
    // The lines are compared in canonical form because the order of attributes may differ from the
    // fixture while the meaning is the same.
    QCOMPARE(canonicalLines(stored), canonicalLines(fixture("saved_calendar_sets.xml")));

    // an empty list is stored as empty bytes
    store()->removeSavedCalendarSet(family);
    store()->removeSavedCalendarSet(store()->savedCalendarSet("h2"));
    // The key stays in the settings with empty bytes; it is not removed.
    QVERIFY(QSettings().contains(kCalendarSets));
    QCOMPARE(storedRaw(kCalendarSets).toByteArray(), QByteArray());
}

void TestSavedLibraries::calendarSetsReadBack()
{
    storeRaw(kCalendarSets, fixture("saved_calendar_sets.xml"));
    reload();
    const QList<CalendarHolidaySet *> sets = store()->savedCalendarSets();
    QCOMPARE(sets.size(), 2);
    const CalendarHolidaySet *family = store()->savedCalendarSet("0123456789abcdef0123456789abcdef");
    // The look-up by hash returns the listed object itself and not a copy, so the two pointers are
    // equal.
    QCOMPARE(family, sets.at(0));
    QCOMPARE(family->standardType(), 2);
    const CalendarHolidayList holidays = family->calendarHolidays();
    QCOMPARE(holidays.size(), 2);
    QCOMPARE(holidays.at(0)->holidayDescription(), QString("Anna"));
    QCOMPARE(holidays.at(0)->holidayType(), 2);
    QCOMPARE(holidays.at(0)->date(), QDate(2024, 2, 29));
    QCOMPARE(holidays.at(1)->holidayDescription(), QString());
    QCOMPARE(holidays.at(1)->date(), QDate(2025, 12, 31));
    QCOMPARE(sets.at(1)->calendarHolidays().size(), 0);
    // An unknown hash gives a null pointer, which callers have to expect.
    QCOMPARE(store()->savedCalendarSet("unknown"), nullptr);

    // the same document with a declaration in front reads the same
    storeRaw(kCalendarSets,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + fixture("saved_calendar_sets.xml"));
    reload();
    QCOMPARE(setNames(), QStringList({"Family", "Empty"}));
}

void TestSavedLibraries::calendarSetRules()
{
    CalendarHolidaySet *first = newSet("First", "hash-1", 1);
    CalendarHolidaySet *second = newSet("Second", "hash-2", 1);
    // Adding null returns 0, the same number as the first index. That the next call also returns 0
    // shows that nothing was added.
    QCOMPARE(store()->addSavedCalendarSet(nullptr), 0);
    QCOMPARE(store()->addSavedCalendarSet(first), 0);
    QCOMPARE(store()->addSavedCalendarSet(second), 1);

    // a set whose hash is listed, at any position: its index, nothing written
    const QByteArray before = settingsFileBytes();
    // A set refused for its hash is not taken over by the store, so these two copies stay owned by
    // the test. Their other name and type play no part: the hash alone decides.
    std::unique_ptr<CalendarHolidaySet> copyOfFirst(newSet("Copy", "hash-1", 2));
    std::unique_ptr<CalendarHolidaySet> copyOfSecond(newSet("Copy", "hash-2", 2));
    QCOMPARE(store()->addSavedCalendarSet(copyOfFirst.get()), 0);
    QCOMPARE(store()->addSavedCalendarSet(copyOfSecond.get()), 1);
    QCOMPARE(settingsFileBytes(), before);
    QCOMPARE(setNames(), QStringList({"First", "Second"}));

    // a removed set object lives on; removing one that is not listed still stores the list
    QPointer<CalendarHolidaySet> removed(first);
    store()->removeSavedCalendarSet(first);
    QVERIFY(!removed.isNull());
    QCOMPARE(removed->name(), QString("First"));
    QCOMPARE(setNames(), QStringList{"Second"});
    // The stale bytes make the write visible: copyOfFirst is not listed, yet the call must replace
    // them with the current list, which holds hash-2.
    storeRaw(kCalendarSets, QByteArray("stale"));
    store()->removeSavedCalendarSet(copyOfFirst.get());
    QVERIFY(storedRaw(kCalendarSets).toByteArray().contains("hash-2"));

    // a listed set changed in place is written by storeSavedCalendarSets
    second->setName("Renamed");
    store()->storeSavedCalendarSets();
    reload();
    QCOMPARE(setNames(), QStringList{"Renamed"});
    // Once removed from the list, the set belongs to the caller, who has to delete it.
    delete first;
}

void TestSavedLibraries::damagedCalendarSets_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("holidayCounts");
    QTest::addColumn<bool>("firstDateValid");

    // The length is given because the bytes begin with a NUL, where a plain C string would end.
    QTest::newRow("garbage") << QByteArray("\x00\x01 no xml <<", 13) << QStringList() << QList<int>()
                             << false;
    // The start of set A is readable, but a document that is not well formed is dropped as a
    // whole.
    QTest::newRow("unclosed") << QByteArray("<Root><CalendarHolidaySet name=\"A\">") << QStringList()
                              << QList<int>() << false;
    QTest::newRow("unknown element skipped")
        << QByteArray("<Root><Unknown name=\"X\"/><CalendarHoliday/><CalendarHolidaySet name=\"A\"/></Root>")
        << QStringList{"A"} << QList<int>{0} << false;
    QTest::newRow("other root name") << QByteArray("<Anything><CalendarHolidaySet name=\"B\"/></Anything>")
                                     << QStringList{"B"} << QList<int>{0} << false;
    // 2023 is no leap year, so 20230229 is not a date. The three holidays are kept all the same,
    // with an invalid date, while the nested set and the unknown element do not count, which gives
    // 3.
    QTest::newRow("invalid dates kept") << QByteArray("<Root><CalendarHolidaySet name=\"C\">"
                                                      "<CalendarHoliday holidayType=\"2\" date=\"20230229\"/>"
                                                      "<CalendarHoliday holidayType=\"x\" date=\"\"/>"
                                                      "<CalendarHoliday/>"
                                                      "<CalendarHolidaySet name=\"nested\"/>"
                                                      "<NoClass/>"
                                                      "</CalendarHolidaySet></Root>")
                                        << QStringList{"C"} << QList<int>{3} << false;
    QTest::newRow("valid date") << QByteArray(
                                       "<Root><CalendarHolidaySet name=\"D\" standardType=\"4\">"
                                       "<CalendarHoliday date=\"20240101\"/></CalendarHolidaySet></Root>")
                                << QStringList{"D"} << QList<int>{1} << true;
    // The XML is well formed, but 150 nested elements go beyond the depth that is accepted. Set E
    // is lost too, although it starts before the nesting.
    QByteArray deep = "<Root><CalendarHolidaySet name=\"E\">";
    for (int i = 0; i < 150; ++i)
        deep += "<a>";
    for (int i = 0; i < 150; ++i)
        deep += "</a>";
    deep += "</CalendarHolidaySet></Root>";
    QTest::newRow("too deep") << deep << QStringList() << QList<int>() << false;
}

void TestSavedLibraries::damagedCalendarSets()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, holidayCounts);
    QFETCH(bool, firstDateValid);
    storeRaw(kCalendarSets, stored);
    reload();
    QCOMPARE(setNames(), names);
    QList<int> counts;
    for (const CalendarHolidaySet *set : store()->savedCalendarSets())
        counts << int(set->calendarHolidays().size());
    QCOMPARE(counts, holidayCounts);
    // Rows without a holiday have no date to look at, and first() must not be called on an empty
    // list; their firstDateValid is not used.
    if (!holidayCounts.isEmpty() && holidayCounts.first() > 0)
        QCOMPARE(store()->savedCalendarSets().first()->calendarHolidays().first()->date().isValid(),
                 firstDateValid);
    // the next store replaces the damaged value
    store()->storeSavedCalendarSets();
    reload();
    QCOMPARE(setNames(), names);
}

void TestSavedLibraries::gridRecordsStoredForm()
{
    MagneticGridDefinition a;
    a.top = 12.5;
    a.left = 3;
    a.right = 4.25;
    a.bottom = 5;
    a.gap = 2;
    a.columns = 3;
    a.rows = 2;
    a.color = QColor(0x12, 0x34, 0x56);
    MagneticGridDefinition b;
    // 0.1 has no exact binary form and the colour below is half transparent, so the fixture also
    // fixes how reals and the alpha value are written.
    b.gap = 0.1;
    b.columns = 1;
    b.color = QColor(255, 0, 0, 128);
    QCOMPARE(store()->addSavedMagneticGridDefinition("Grid A", a), 1);
    QCOMPARE(store()->addSavedMagneticGridDefinition("Grid B", b), 2);
    // Compared byte for byte, so a change in the attributes, their text or the stream format fails
    // here. Settings that users already have depend on this form.
    QCOMPARE(storedRaw(kGrids).toByteArray(), fixture("saved_grid_records.bin"));

    storeRaw(kGrids, fixture("saved_grid_records.bin"));
    reload();
    QCOMPARE(gridNames(), QStringList({"No Definition", "Grid A", "Grid B"}));
    QCOMPARE(store()->savedMagneticGridDefinition(1).definition, a);
    QCOMPARE(store()->savedMagneticGridDefinition(2).definition, b);
    // Loading a stream without damaged records leaves the stored bytes as they were.
    QCOMPARE(storedRaw(kGrids).toByteArray(), fixture("saved_grid_records.bin"));

    // only the placeholder left: empty bytes, no count
    store()->removeSavedMagneticGridDefinition(2);
    store()->removeSavedMagneticGridDefinition(1);
    QCOMPARE(storedRaw(kGrids).toByteArray(), QByteArray());
}

void TestSavedLibraries::gridAddRules()
{
    QCOMPARE(store()->addSavedMagneticGridDefinition("One", grid(1)), 1);
    QCOMPARE(store()->addSavedMagneticGridDefinition("Two", grid(2)), 2);
    QCOMPARE(store()->addSavedMagneticGridDefinition("Three", grid(3)), 3);

    // the same name: values and data replaced in place
    const QByteArray oldData = store()->savedMagneticGridDefinition(2).data;
    QCOMPARE(store()->addSavedMagneticGridDefinition("Two", grid(22)), 2);
    QCOMPARE(gridNames(), QStringList({"No Definition", "One", "Two", "Three"}));
    QCOMPARE(store()->savedMagneticGridDefinition(2).definition, grid(22));
    QVERIFY(store()->savedMagneticGridDefinition(2).data != oldData);
    reload();
    QCOMPARE(store()->savedMagneticGridDefinition(2).definition, grid(22));

    // refused: nothing written
    const QByteArray before = settingsFileBytes();
    // An empty definition and an empty name are both refused with 0, the index of the placeholder,
    // so 0 means that no record was made.
    QCOMPARE(store()->addSavedMagneticGridDefinition("Empty", MagneticGridDefinition()), 0);
    QCOMPARE(store()->addSavedMagneticGridDefinition("", grid(4)), 0);
    QCOMPARE(settingsFileBytes(), before);
    QCOMPARE(int(store()->savedMagneticGridDefinitions().size()), 4);

    // a colour alone makes a grid that is not empty
    QCOMPARE(store()->addSavedMagneticGridDefinition("Red", grid(0, 0, Qt::red)), 4);
}

// Values are compared before names. A grid that is already listed gives back its index, and the
// new name is dropped without a write.
void TestSavedLibraries::equalGridUnderAnotherNameIsNotAddedTwice()
{
    QCOMPARE(store()->addSavedMagneticGridDefinition("Mine", grid(5)), 1);
    QCOMPARE(store()->addSavedMagneticGridDefinition("Other", grid(6)), 2);
    const QByteArray before = settingsFileBytes();
    QCOMPARE(store()->addSavedMagneticGridDefinition("Copy", grid(5)), 1);
    QCOMPARE(settingsFileBytes(), before);
    // renaming into another record's values is refused the same way
    QCOMPARE(store()->addSavedMagneticGridDefinition("Other", grid(5)), 1);
    QCOMPARE(store()->savedMagneticGridDefinition(2).definition, grid(6));
    reload();
    QCOMPARE(gridNames(), QStringList({"No Definition", "Mine", "Other"}));
}

void TestSavedLibraries::gridRecordsDroppedAtLoad()
{
    QMap<QString, QVariant> values{{"top", "7"}, {"columns", "2"}};
    // Of the four records just "first" is kept: one has an empty map, one has no data, and the
    // last repeats the values of "first" under another name.
    storeRaw(kGrids, recordStream(4, {{"empty map", attributeData({})},
                                      {"first", attributeData(values)},
                                      {"no data", QByteArray()},
                                      {"duplicate", attributeData(values)}}));
    reload();
    QCOMPARE(gridNames(), QStringList({"No Definition", "first"}));
    QCOMPARE(store()->savedMagneticGridDefinition(1).definition, grid(7));
    // No store call was made, so loading itself writes the cleaned list back, with the count
    // lowered from 4 to 1.
    QCOMPARE(storedRaw(kGrids).toByteArray(), recordStream(1, {{"first", attributeData(values)}}));
}

void TestSavedLibraries::gridIndexRules()
{
    QCOMPARE(store()->addSavedMagneticGridDefinition("One", grid(1)), 1);
    QCOMPARE(store()->addSavedMagneticGridDefinition("Two", grid(2)), 2);
    QCOMPARE(store()->addSavedMagneticGridDefinition("Three", grid(3)), 3);

    QCOMPARE(store()->indexOfMagneticGridDefinition(MagneticGridDefinition()), 0);
    QCOMPARE(store()->indexOfMagneticGridDefinition(grid(3)), 3);
    // Top is the same but the columns differ, so there is no match. The 0 means "not found" here
    // and is also the index of an empty definition.
    QCOMPARE(store()->indexOfMagneticGridDefinition(grid(3, 3)), 0);

    // Asked for by index, the placeholder has no name. "No Definition" appears just in the
    // complete list, so the two ways of reading index 0 differ on purpose of the checks below.
    const SavedMagneticGridDefinition placeholder = store()->savedMagneticGridDefinition(0);
    QCOMPARE(placeholder.name, QString());
    QCOMPARE(placeholder.data, QByteArray());
    QVERIFY(placeholder.definition.isEmpty());
    QCOMPARE(placeholder.definition.color, QColor("#919191"));
    QCOMPARE(store()->savedMagneticGridDefinitions().first().name, QString("No Definition"));
    // With three records 4 is one past the end. Indexes outside the list give an empty record, so
    // callers need no range check before reading.
    QVERIFY(store()->savedMagneticGridDefinition(4).definition.isEmpty());
    QVERIFY(store()->savedMagneticGridDefinition(-1).name.isEmpty());

    const QByteArray before = settingsFileBytes();
    // The placeholder cannot be removed, and indexes outside the list are ignored; in these cases
    // nothing is written.
    store()->removeSavedMagneticGridDefinition(0);
    store()->removeSavedMagneticGridDefinition(4);
    store()->removeSavedMagneticGridDefinition(-1);
    QCOMPARE(settingsFileBytes(), before);
    store()->removeSavedMagneticGridDefinition(2);
    QCOMPARE(gridNames(), QStringList({"No Definition", "One", "Three"}));
    reload();
    QCOMPARE(gridNames(), QStringList({"No Definition", "One", "Three"}));
}

void TestSavedLibraries::gridRealsSurviveARestart()
{
    MagneticGridDefinition definition = grid(12.345678901);
    // One third has no finite decimal form, so the stored text needs enough digits to give the
    // same number again. 1e-7 and 123456789.125 test the small and the large end.
    definition.gap = 1.0 / 3;
    definition.bottom = 1e-7;
    definition.left = 123456789.125;
    QCOMPARE(store()->addSavedMagneticGridDefinition("Precise", definition), 1);

    const ProbeResult later = runUserDefaultProbe({"libraries"});
    QCOMPARE(later.exitCode, 0);
    const QJsonArray grids = later.output.value("grids").toArray();
    QCOMPARE(grids.size(), 2);
    const QJsonArray record = grids.at(1).toArray();
    QCOMPARE(record.at(0).toString(), QString("Precise"));
    // The probe passes reals as text, in the order top, left, right, bottom, gap after the name.
    // QCOMPARE accepts a relative difference of about one in 10^12, so a text shortened to six
    // digits would fail.
    QCOMPARE(record.at(1).toString().toDouble(), 12.345678901);
    QCOMPARE(record.at(2).toString().toDouble(), 123456789.125);
    QCOMPARE(record.at(4).toString().toDouble(), 1e-7);
    QCOMPARE(record.at(5).toString().toDouble(), 1.0 / 3);
}

void TestSavedLibraries::gridValuesThatDoNotParse()
{
    // A value that cannot be parsed becomes 0 and does not cost the record its other values. "1,5"
    // fails because the comma is no decimal point, and "0x10" because counts are read as decimal
    // numbers.
    storeRaw(kGrids, recordStream(1, {{"odd", attributeData({{"top", "abc"},
                                                             {"left", "1,5"},
                                                             {"gap", "2.5"},
                                                             {"columns", "0x10"},
                                                             {"rows", "3"},
                                                             {"color", "zz"}})}}));
    reload();
    QCOMPARE(gridNames(), QStringList({"No Definition", "odd"}));
    const MagneticGridDefinition definition = store()->savedMagneticGridDefinition(1).definition;
    QCOMPARE(definition.top, 0.0);
    QCOMPARE(definition.left, 0.0);
    QCOMPARE(definition.gap, 2.5);
    QCOMPARE(definition.columns, 0);
    QCOMPARE(definition.rows, 3);
    // A colour text that is not valid gives 0 in all four channels, not the grey that a missing
    // colour gets.
    QCOMPARE(definition.color.rgba(), QRgb(0));
}

// A count outside the range moves to the nearest bound: 101 becomes 100 and -4 becomes 0. A length
// that is negative, infinite or not a number becomes 0, while 1e300 is finite and stays.
void TestSavedLibraries::gridValuesBeyondTheBounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("length"); // the length read, for the lengths
    QTest::addColumn<int>("count");     // the count read, for the counts

    // Counts as the project reader bounds its own grid: 0 ... 100; lengths finite and not negative.
    QTest::newRow("2147483647 columns") << "columns"
                                        << "2147483647" << 0.0 << 100;
    QTest::newRow("101 rows") << "rows"
                              << "101" << 0.0 << 100;
    QTest::newRow("100 rows") << "rows"
                              << "100" << 0.0 << 100;
    QTest::newRow("-4 columns") << "columns"
                                << "-4" << 0.0 << 0;
    QTest::newRow("gap inf") << "gap"
                             << "inf" << 0.0 << 0;
    QTest::newRow("top nan") << "top"
                             << "nan" << 0.0 << 0;
    QTest::newRow("left -3") << "left"
                             << "-3" << 0.0 << 0;
    QTest::newRow("right 1e300") << "right"
                                 << "1e300" << 1e300 << 0;
}

void TestSavedLibraries::gridValuesBeyondTheBounds()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(double, length);
    QFETCH(int, count);
    // The other attributes have valid values that are not 0, so a result of 0 comes from the
    // tested text. They also keep the definition from being empty, which would drop the record at
    // load.
    QMap<QString, QVariant> attributes{{"top", "1"}, {"left", "1"},    {"right", "1"}, {"bottom", "1"},
                                       {"gap", "1"}, {"columns", "2"}, {"rows", "2"}};
    attributes.insert(name, text);
    storeRaw(kGrids, recordStream(1, {{"bounded", attributeData(attributes)}}));
    reload();
    QCOMPARE(gridNames(), QStringList({"No Definition", "bounded"}));
    const MagneticGridDefinition definition = store()->savedMagneticGridDefinition(1).definition;
    const QMap<QString, double> lengths{{"top", definition.top},
                                        {"left", definition.left},
                                        {"right", definition.right},
                                        {"bottom", definition.bottom},
                                        {"gap", definition.gap}};
    // A row tests either a length or a count. The map knows the five lengths, so a name it lacks
    // is columns or rows.
    if (lengths.contains(name))
        QCOMPARE(lengths.value(name), length);
    else
        QCOMPARE(name == QLatin1String("columns") ? definition.columns : definition.rows, count);
}

void TestSavedLibraries::textStyleRules()
{
    const auto big = textStyle(30);
    const auto italic = textStyle(12, true);
    QCOMPARE(store()->addSavedTextStyle("", big.get()), 0);
    QCOMPARE(store()->addSavedTextStyle("Big", nullptr), 0);
    // Refused styles leave the key unwritten. Unlike the grid key, it is not created by loading
    // either.
    QCOMPARE(storedRaw(kTextStyles), QVariant());

    // The placeholder's name is free for a record of the user: the new one goes to index 1 and
    // does not replace index 0.
    QCOMPARE(store()->addSavedTextStyle("No Style", big.get()), 1);
    QCOMPARE(store()->addSavedTextStyle("Italic", italic.get()), 2);
    QCOMPARE(styleNames(), QStringList({"No Style", "No Style", "Italic"}));
    // the same name again replaces the data of that record
    QCOMPARE(store()->addSavedTextStyle("No Style", italic.get()), 1);
    // Both records now hold the same data under different names, which text styles allow and grids
    // do not.
    QCOMPARE(store()->savedTextStyle(1).data, store()->savedTextStyle(2).data);

    const auto defaultStyle = textStyle(12);
    QCOMPARE(store()->indexOfSavedTextStyle(defaultStyle.get()), 0);
    // Records 1 and 2 both match the italic style, and the first match wins.
    QCOMPARE(store()->indexOfSavedTextStyle(italic.get()), 1);
    QCOMPARE(store()->indexOfSavedTextStyle(big.get()), 0);
    QCOMPARE(store()->indexOfSavedTextStyle(nullptr), 0);
    // Lookups follow every change of the list after the lookups before it.
    QCOMPARE(store()->addSavedTextStyle("No Style", big.get()), 1);
    // The look-ups before this point have already run with the old data, so an answer remembered
    // from them would be wrong here: big was 0 and is now 1, italic was 1 and is now 2.
    QCOMPARE(store()->indexOfSavedTextStyle(big.get()), 1);
    QCOMPARE(store()->indexOfSavedTextStyle(italic.get()), 2);
    store()->removeSavedTextStyle(1);
    QCOMPARE(store()->indexOfSavedTextStyle(big.get()), 0);
    QCOMPARE(store()->indexOfSavedTextStyle(italic.get()), 1);
    storeRaw(kTextStyles, QByteArray());
    reload();
    QCOMPARE(store()->indexOfSavedTextStyle(italic.get()), 0);
    QCOMPARE(store()->addSavedTextStyle("No Style", italic.get()), 1);
    QCOMPARE(store()->addSavedTextStyle("Italic", italic.get()), 2);

    // As with the grids, index 0 and an index past the end both give a record without a name.
    QCOMPARE(store()->savedTextStyle(0).name, QString());
    QCOMPARE(store()->savedTextStyle(3).name, QString());
    const QByteArray before = settingsFileBytes();
    store()->removeSavedTextStyle(0);
    store()->removeSavedTextStyle(3);
    QCOMPARE(settingsFileBytes(), before);
    // Takes away the user's own "No Style". The one left in the list below is the placeholder.
    store()->removeSavedTextStyle(1);
    reload();
    QCOMPARE(styleNames(), QStringList({"No Style", "Italic"}));
    store()->removeSavedTextStyle(1);
    QCOMPARE(storedRaw(kTextStyles).toByteArray(), QByteArray());
}

void TestSavedLibraries::textStyleRoundTrip()
{
    // Sets properties of different kinds, so the comparison after the reload covers more than the
    // character format.
    auto style = textStyle(17.5, true);
    style->setAlignment(Qt::AlignRight);
    style->setHorizontalMargin(2.25);
    style->setBackgroundImageId("paper");
    QCOMPARE(store()->addSavedTextStyle("Mine", style.get()), 1);
    reload();

    // The function creates a new style that the caller has to delete, hence the unique_ptr.
    const std::unique_ptr<DefaultTextItemStyle> recreated(createSavedTextStyle(store()->savedTextStyle(1)));
    QVERIFY(recreated);
    QVERIFY(recreated->hasSameTextStyle(style.get()));
    QCOMPARE(recreated->format().fontPointSize(), 17.5);
    QCOMPARE(recreated->alignment(), Qt::Alignment(Qt::AlignRight));
    QCOMPARE(store()->indexOfSavedTextStyle(style.get()), 1);

    // the placeholder and a record without attributes give the default style
    const auto defaultStyle = textStyle(12);
    for (const SavedTextStyle &record :
         {store()->savedTextStyles().first(), SavedTextStyle{"empty", attributeData({})}}) {
        const std::unique_ptr<DefaultTextItemStyle> plain(createSavedTextStyle(record));
        QVERIFY(plain);
        QVERIFY(plain->hasSameTextStyle(defaultStyle.get()));
    }
}

void TestSavedLibraries::damagedRecordStreams_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("names");

    const QByteArray grids = fixture("saved_grid_records.bin");
    // Cutting off 20 bytes damages just Grid B. Records that were read completely before the
    // damage are kept, although the count still says 2.
    QTest::newRow("grids truncated in the second record")
        << kGrids << grids.left(grids.size() - 20) << QStringList({"No Definition", "Grid A"});
    QTest::newRow("grids truncated in the count") << kGrids << grids.left(2) << QStringList{"No Definition"};
    QByteArray negative = grids;
    // The first four bytes are the count, highest byte first, so four times 0xff reads as -1 and
    // no record is read.
    negative[0] = negative[1] = negative[2] = negative[3] = char(0xff);
    QTest::newRow("grids count -1") << kGrids << negative << QStringList{"No Definition"};
    QByteArray huge = grids;
    // These bytes give the largest 32-bit count. Reading has to stop at the end of the data, and
    // memory must not be reserved by this number.
    huge[0] = char(0x7f);
    huge[1] = huge[2] = huge[3] = char(0xff);
    QTest::newRow("grids count 2147483647")
        << kGrids << huge << QStringList({"No Definition", "Grid A", "Grid B"});
    // Both records can be read as such, but their data is no attribute map. A grid without values
    // is empty, so both are dropped.
    QTest::newRow("grid data not a map")
        << kGrids << recordStream(2, {{"list", QByteArray("\x00\x00\x00\x05garbage", 11)}, {"bytes", "xyz"}})
        << QStringList{"No Definition"};
    QTest::newRow("garbage") << kGrids << QByteArray("\x00\x00\x00\x03\x01\x02", 6)
                             << QStringList{"No Definition"};

    QByteArray styles = recordStream(
        2, {{"A", attributeData({{"fontSize", "20"}})}, {"B", attributeData({{"fontSize", "30"}})}});
    QTest::newRow("styles truncated")
        << kTextStyles << styles.left(styles.size() - 4) << QStringList({"No Style", "A"});
    QByteArray manyStyles = styles;
    manyStyles[0] = char(0x7f);
    manyStyles[1] = manyStyles[2] = manyStyles[3] = char(0xff);
    QTest::newRow("styles count 2147483647")
        << kTextStyles << manyStyles << QStringList({"No Style", "A", "B"});
    // Other than a grid, a style with unreadable data stays in the list under its name and later
    // gives the default style.
    QTest::newRow("style data not a map")
        << kTextStyles << recordStream(1, {{"odd", QByteArray("\xff\xff\xff\xff", 4)}})
        << QStringList({"No Style", "odd"});
}

void TestSavedLibraries::damagedRecordStreams()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, names);
    storeRaw(key, stored);
    reload();
    // The key tells which library the row has damaged, and so which list of names to compare.
    QCOMPARE(key == kGrids ? gridNames() : styleNames(), names);
    if (key == kTextStyles) {
        // every loaded record makes a style; one whose data is not a map makes the default style
        const auto defaultStyle = textStyle(12);
        for (const SavedTextStyle &record : store()->savedTextStyles()) {
            const std::unique_ptr<DefaultTextItemStyle> style(createSavedTextStyle(record));
            QVERIFY(style);
            if (record.name == "odd")
                QVERIFY(style->hasSameTextStyle(defaultStyle.get()));
        }
    }
}

VELMORA_TEST_MAIN(TestSavedLibraries)
#include "tst_savedlibraries.moc"
