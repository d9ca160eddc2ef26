// Fuzz target of the holiday sets: the input is a document of holiday sets as the settings store
// keeps them ("CalendarHolidaySetRoot"), read as the store reads it. Every holiday is placed in
// calendars starting in several months of several years, as the month pages place them, and every
// set is written back and must read again. (Public-holiday lists have no reader yet: the lists
// come from the holiday service, which the program does not have so far.)
//
// "--write-seeds=<folder>" writes documents of holiday sets.
#include "FuzzSupport.h"

#include "core/Storable.h"
#include "core/UserDefault.h"
#include "model/Calendar.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"

#include <QCoreApplication>
#include <QDate>

#include <cstddef>
#include <cstdint>

using namespace velmora::fuzz;

namespace {

Calendar &calendar()
{
    static Calendar *instance = new Calendar;
    return *instance;
}

void readHolidaySets(const QByteArray &bytes)
{
    const QList<CalendarHolidaySet *> sets = UserDefault::readSavedCalendarSets(bytes);
    quint64 sum = 0;
    for (CalendarHolidaySet *set : sets) {
        for (const CalendarHoliday *holiday : set->calendarHolidays()) {
            sum += quint64(CalendarHoliday::typeName(holiday->holidayType()).size());
            sum += quint64(CalendarHoliday::typeIconPath(holiday->holidayType()).elementCount());
            for (const int year : {1900, 2024, 2025, 9999}) {
                for (const int month : {1, 2, 12}) {
                    calendar().setStartYear(year);
                    calendar().setStartMonth(month);
                    const QDate date = holiday->occurrenceIn(&calendar());
                    checkBound(!date.isValid() || date.month() == holiday->date().month(),
                               "a holiday falls in its own month");
                    sum += quint64(date.isValid());
                }
            }
        }
        XmlTree tree;
        XmlElement root = tree.createDocumentElement(set->className());
        set->saveToNode(root, Storable::File);
        const QByteArray written = tree.toByteArray(4);
        checkBound(!written.isEmpty() && Storable::parseDocument(written, nullptr),
                   "a holiday set that was read writes a document that reads back");
    }
    qDeleteAll(sets);
    consume(sum);
}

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
    };
}

} // namespace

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
    readHolidaySets(inputBytes(data, size));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
