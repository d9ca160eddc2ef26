// Fuzz target of the holiday sets and the public-holiday lists. Every input is read by both
// readers, each taking what it knows of the other's document:
// - as a document of holiday sets as the settings store keeps them ("CalendarHolidaySetRoot"),
//   read as the store reads it; every holiday is placed in calendars starting in several months
//   of several years, as the month pages place them, and every set is written back and must read
//   again;
// - as a holiday file of the update server (or its local copy), read by the holiday-list
//   loader's reader; every list and region is walked, with its display name and holidays.
//
// "--write-seeds=<folder>" writes documents of holiday sets and holiday files.
#include "FuzzSupport.h"

#include "core/Storable.h"
#include "core/UserDefault.h"
#include "model/Calendar.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"
#include "util/HolidayList.h"
#include "util/HolidayListLoader.h"

#include <QCoreApplication>
#include <QDate>

#include <cstddef>
#include <cstdint>

using namespace velmora::fuzz;

namespace {

// Lends out one shared Calendar. It still carries the year and month of the previous use, so a
// caller must set both before asking for a date.
Calendar &calendar()
{
    // Created at the first call, which comes from an input and so after LLVMFuzzerInitialize has
    // started the application. It is kept until the process ends, so no input pays for a new one.
    static Calendar *instance = new Calendar;
    return *instance;
}

// The sets are deleted at the end, so the function has no early return; one added in the middle
// would leak them. An empty list skips both the loop and the checks.
void readHolidaySets(const QByteArray &bytes)
{
    const QList<CalendarHolidaySet *> sets = UserDefault::readSavedCalendarSets(bytes);
    quint64 sum = 0;
    for (CalendarHolidaySet *set : sets) {
        for (const CalendarHoliday *holiday : set->calendarHolidays()) {
            sum += quint64(CalendarHoliday::typeName(holiday->holidayType()).size());
            sum += quint64(CalendarHoliday::typeIconPath(holiday->holidayType()).elementCount());
            // The years differ in how they treat 29 February: 2024 has one, 2025 has none, and
            // 1900 has none either although it divides by 4. Together with the three start months
            // each holiday is placed 12 times.
            for (const int year : {1900, 2024, 2025, 9999}) {
                for (const int month : {1, 2, 12}) {
                    calendar().setStartYear(year);
                    calendar().setStartMonth(month);
                    const QDate date = holiday->occurrenceIn(&calendar());
                    // A holiday may have no occurrence, but one that exists must keep its month.
                    // For 19840229 in 2025 an invalid date or 28 February passes, while 1 March
                    // fails. The month of an invalid QDate is 0, so a holiday without a valid date
                    // must give no valid occurrence.
                    checkBound(!date.isValid() || date.month() == holiday->date().month(),
                               "a holiday falls in its own month");
                    sum += quint64(date.isValid());
                }
            }
        }
        // A fresh tree per set: each set becomes the root of its own document, so a failure points
        // at a single set.
        XmlTree tree;
        XmlElement root = tree.createDocumentElement(set->className());
        set->saveToNode(root, Storable::File);
        const QByteArray written = tree.toByteArray(4);
        // Parsing is the whole test here: no document is kept from it, and the values are not
        // compared with those of the set.
        checkBound(!written.isEmpty() && Storable::parseDocument(written, nullptr),
                   "a holiday set that was read writes a document that reads back");
    }
    qDeleteAll(sets);
    consume(sum);
}

// Adds up a list and, by recursion, its regions. The depth counts from 1 at a top-level list: DE
// is walked at 1, a region E in it at 2 and a region C within E at 3.
quint64 walkList(const HolidayList &list, int depth)
{
    checkBound(depth <= Storable::MaximumNestingDepth,
               "holiday regions nest no deeper than the parser reads");
    quint64 sum = quint64(list.key().size()) + quint64(list.displayName().size());
    for (const HolidayDate &date : list.dates()) {
        // Dates that did not parse, such as 20270230 in the seeds, may stay in a list as invalid
        // ones; the year range applies to valid dates.
        checkBound(!date.date().isValid() || (date.date().year() >= 0 && date.date().year() <= 9999),
                   "a holiday of a list has a four-digit year");
        sum += quint64(date.date().isValid()) + quint64(date.names().size());
    }
    for (const HolidayList &region : list.regions())
        sum += walkList(region, depth + 1);
    return sum;
}

void readHolidayLists(const QByteArray &bytes)
{
    QList<HolidayList> lists;
    const bool read = HolidayListLoader::readLists(bytes, lists);
    // The list starts out empty, so this shows that a failed read leaves no half-read lists
    // behind. The reverse is allowed: a successful read may find no list.
    checkBound(read || lists.isEmpty(), "a holiday file that does not parse gives no lists");
    quint64 sum = 0;
    for (const HolidayList &list : lists) {
        // Applies to the top level only, as walkList accepts regions without dates. In the seeds Z
        // has no dates itself, just a region Y that has some, so returning Z with an empty date
        // list would fail here.
        checkBound(!list.dates().isEmpty(), "every top-level holiday list has holidays of its own");
        sum += walkList(list, 1);
    }
    consume(sum);
}

// Two seeds per reader, one well formed and one odd: a different root, a negative type, month 13,
// a seven-digit date, a value wrapped in a further element. No byte selects a reader, because each
// input goes to both.
QList<QPair<QString, QByteArray>> seeds()
{
    return {
        {QStringLiteral("two-sets.xml"),
         QByteArray(
             "<CalendarHolidaySetRoot>\n"
             "    <CalendarHolidaySet name=\"Birthdays\" hash=\"5f0c\" standardType=\"1\">\n"
             "        <CalendarHoliday holidayType=\"1\" holidayDescription=\"Anna\" date=\"19840229\"/>\n"
             "        <CalendarHoliday holidayType=\"2\" holidayDescription=\"Grandfather\" "
             "date=\"20011231\"/>\n"
             "    </CalendarHolidaySet>\n"
             "    <CalendarHolidaySet name=\"Events\" hash=\"77ab\" standardType=\"0\">\n"
             "        <CalendarHoliday holidayType=\"0\" holidayDescription=\"Summer party\" "
             "date=\"20240706\"/>\n"
             "        <CalendarHoliday holidayType=\"3\" holidayDescription=\"Wedding\" date=\"20100612\"/>\n"
             "    </CalendarHolidaySet>\n"
             "</CalendarHolidaySetRoot>\n")},
        {QStringLiteral("declaration-and-other-root.xml"),
         QByteArray(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sets><CalendarHolidaySet name=\"\" hash=\"\">"
             "<CalendarHoliday date=\"abc\"/><CalendarHoliday holidayType=\"-7\" date=\"00001301\"/>"
             "<Calendar/></CalendarHolidaySet><Unknown/></sets>\n")},
        {QStringLiteral("holiday-lists.xml"),
         QByteArray(
             "<holidays><info/><result>"
             "<DE><name><de>Deutschland</de><en>Germany</en></name><dates>"
             "<d><value>20270101</value><de>Neujahr</de><en>New Year</en></d>"
             "<d><value>20271003</value><de>Einheit</de></d></dates><regions>"
             "<BY><name><de>Bayern</de></name><dates><d><value>20270106</value><de>Dreikoenig</de></d>"
             "</dates></BY><E><regions><C><dates><d><value>20271101</value></d></dates></C></regions></E>"
             "</regions></DE>"
             "<Z><name><de>Z</de></name><regions><Y><dates><d><value>20270501</value></d></dates></Y>"
             "</regions></Z></result></holidays>\n")},
        {QStringLiteral("holiday-lists-odd-dates.xml"),
         QByteArray("<?xml version=\"1.0\"?><holidays><result><L><dates><d><value>2027013</value></d>"
                    "<d><value>20270230</value><fr>x</fr></d><d><value>ab270101</value></d><d><value>"
                    "<b>20270101</b></value></d><d/></dates><name><de/><de>zwei</de></name></L></result>"
                    "</holidays>\n")},
    };
}

} // namespace

// libFuzzer calls this once, before the first input. An empty folder name means that no seeds were
// asked for and fuzzing starts.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_holidays");
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = inputBytes(data, size);
    readHolidaySets(bytes);
    readHolidayLists(bytes);
    // No event loop runs between inputs, so objects released with deleteLater() would pile up;
    // this delivers their pending deletions, for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
