// The calendar of a calendar project: the values of a new calendar, the supported years and
// languages, the start values, the XML form, the style chosen by the product option, the public
// holidays, the holiday sets and taking over another calendar's design.
#include "CalendarFixture.h"
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "WrittenXml.h"

#include "core/Clock.h"
#include "core/Storable.h"
#include "core/UserDefault.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"
#include "model/CalendarStyle.h"
#include "model/PropertyKeys.h"
#include "util/LocalisationUtilities.h"

#include <QDomDocument>
#include <QPointer>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

// In hexadecimal this is 424242, the form in which the written calendar is checked further down.
const QColor kDarkGrey(66, 66, 66);

// The attributes are put into the tag as they are, so they have to be quoted already, such as
// startMonth="4". The caller supplies the document so that it lives as long as the element is in
// use.
QDomElement calendarElement(QDomDocument &document, const QString &attributes)
{
    const QString xml = QStringLiteral("<Calendar %1/>").arg(attributes);
    document.setContent(xml);
    return document.documentElement();
}

// Builds a set and registers it with the user defaults, where calendars look up the sets named in
// their key. initDefaults comes first because it gives the set the hash that the key refers to.
// The caller keeps using the returned pointer after registration.
CalendarHolidaySet *savedSet(const QString &name, const QList<CalendarHoliday *> &holidays)
{
    auto *set = new CalendarHolidaySet;
    set->initDefaults();
    set->setName(name);
    for (CalendarHoliday *holiday : holidays)
        set->addHoliday(holiday);
    UserDefault::instance()->addSavedCalendarSet(set);
    return set;
}

// Creates a holiday with all three values given by the caller, so initDefaults with its date of
// today is not needed.
CalendarHoliday *holiday(const QDate &date, const QString &description, int type = CalendarHoliday::Event)
{
    auto *entry = new CalendarHoliday;
    entry->setDate(date);
    entry->setHolidayDescription(description);
    entry->setHolidayType(type);
    return entry;
}

} // namespace

class TestCalendarModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void newCalendar();
    void supportedYears_data();
    void supportedYears();
    void languages_data();
    void languages();
    void startValues();

    void writtenInOrder();
    void readingDefaultsAndBadValues_data();
    void readingDefaultsAndBadValues();
    void readWithoutProject();

    void projectAttribute();
    void styleFromTheProductOption();
    void styleFollowsUndoAndRedo();
    void styleOptionWithoutStyleClass_data();
    void styleOptionWithoutStyleClass();

    void publicHolidays();
    void holidaySets();
    void copyAndApplyValues();
};

// The expected values in this file rest on these two settings. With 1 June 2026 as today, the
// supported years are 2026 to 2030 and a new calendar starts in 2027. With en as the language, the
// current locale is written as en_US.
void TestCalendarModel::initTestCase()
{
    Clock::setCurrentDateForTesting(QDate(2026, 6, 1));
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("en"));
}

// Qt Test calls this after each test function and each data row. The lookup is shared by the whole
// process, so a list injected by one test must not answer for the next.
void TestCalendarModel::cleanup()
{
    HolidayListLoader::setLookupForTesting({});
}

void TestCalendarModel::newCalendar()
{
    CalendarProject fixture;
    SignalRecorder recorder;
    // Connected before the calendar is set and given its defaults, so a report from either step
    // would be counted at the end of the test.
    recorder.record(QStringLiteral("change"), &fixture.project, &PropertyObserver::propertyDidChange);
    auto *calendar = new Calendar;
    fixture.project.setCalendar(calendar);
    calendar->initDefaults();

    QCOMPARE(calendar->startMonth(), 1);
    // The start year is the one after today's, which initTestCase fixed in 2026.
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->startDate(), QDate(2027, 1, 1));
    QCOMPARE(calendar->language(), LocalisationUtilities::currentLocale());
    for (const QColor &color :
         {calendar->headerColor(), calendar->weekdayColor(), calendar->saturdayColor(),
          calendar->sundayColor(), calendar->holidayColor(), calendar->weekNumberColor()})
        QCOMPARE(color, kDarkGrey);
    QCOMPARE(calendar->yearColor(), QColor(120, 120, 120));
    QCOMPARE(calendar->gridColor(), QColor(235, 235, 235));
    QCOMPARE(calendar->backgroundColor(), QColor(Qt::white));
    QCOMPARE(calendar->backgroundOpacity(), 1.0);
    // The colour for family members has no default of its own; it starts as the weekday colour.
    QCOMPARE(calendar->familyMemberColor(), calendar->weekdayColor());
    QCOMPARE(calendar->countFamilyMember(), 1);
    QCOMPARE(calendar->showWeekNumber(), 0);
    QCOMPARE(calendar->showHolidays(), 0);
    QVERIFY(calendar->familyMembers().isEmpty());
    QCOMPARE(calendar->marginLeft(), 0.0);
    QCOMPARE(calendar->marginRight(), 0.0);
    QVERIFY(!calendar->calendarStyle());
    // Filling in defaults is not an edit: it leaves nothing to undo and reports no change.
    QCOMPARE(fixture.project.undoStack()->count(), 0);
    QCOMPARE(recorder.count(QStringLiteral("change")), 0);
}

// A calendar may carry a year outside the supported span. That year is offered in addition, at its
// sorted place and without filling the gap: 2024 gives 2024, 2026 and so on up to 2030. It still
// counts as unsupported.
void TestCalendarModel::supportedYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QList<int>>("selectable");
    QTest::addColumn<bool>("supported");
    // 0 stands for no year and adds nothing to the list.
    QTest::newRow("none") << 0 << QList<int>{2026, 2027, 2028, 2029, 2030} << false;
    QTest::newRow("earlier") << 2024 << QList<int>{2024, 2026, 2027, 2028, 2029, 2030} << false;
    QTest::newRow("later") << 2032 << QList<int>{2026, 2027, 2028, 2029, 2030, 2032} << false;
    // This row and the next lie directly beside the span, and the last two are its ends, so an
    // error of one in either limit shows up.
    QTest::newRow("year before") << 2025 << QList<int>{2025, 2026, 2027, 2028, 2029, 2030} << false;
    QTest::newRow("year after") << 2031 << QList<int>{2026, 2027, 2028, 2029, 2030, 2031} << false;
    QTest::newRow("first") << 2026 << QList<int>{2026, 2027, 2028, 2029, 2030} << true;
    QTest::newRow("last") << 2030 << QList<int>{2026, 2027, 2028, 2029, 2030} << true;
}

void TestCalendarModel::supportedYears()
{
    QFETCH(int, year);
    QFETCH(QList<int>, selectable);
    QFETCH(bool, supported);
    QCOMPARE(Calendar::firstSupportedYear(), 2026);
    QCOMPARE(Calendar::lastSupportedYear(), 2030);
    QCOMPARE(Calendar::defaultStartYear(), 2027);
    QCOMPARE(Calendar::selectableYears(year), selectable);
    QCOMPARE(Calendar::isYearSupported(year), supported);
    Calendar calendar;
    calendar.updateStartValues(year, 1, QLocale(QStringLiteral("en")));
    // updateStartValues ignores year 0 and the calendar keeps the year it had, so its answer would
    // say nothing about this row.
    if (year != 0)
        QCOMPARE(calendar.hasUnsupportedStartYear(), !supported);
}

// Codes match with or without a region and in either case. Writing uses the full locale name, so
// DE is read as German and written as de_DE.
void TestCalendarModel::languages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("written");
    QTest::newRow("it_IT") << "it_IT" << QLocale(QLocale::Italian) << "it_IT";
    QTest::newRow("DE") << "DE" << QLocale(QLocale::German) << "de_DE";
    QTest::newRow("fr") << "fr" << QLocale(QLocale::French) << "fr_FR";
    // Spanish is not among the four supported languages. It falls back to the current locale, as
    // do an unknown and an empty code, and the fallback is also what gets written.
    QTest::newRow("unsupported") << "es" << LocalisationUtilities::currentLocale() << "en_US";
    QTest::newRow("unknown") << "xx" << LocalisationUtilities::currentLocale() << "en_US";
    QTest::newRow("empty") << "" << LocalisationUtilities::currentLocale() << "en_US";
}

void TestCalendarModel::languages()
{
    QFETCH(QString, code);
    QFETCH(QLocale, locale);
    QFETCH(QString, written);
    QCOMPARE(Calendar::languageForCode(code), locale);

    QStringList codes;
    for (const CalendarLanguage &language : Calendar::supportedLanguages()) {
        codes.append(language.code);
        // The locale in the list has to be the one its code produces, or a choice from the list
        // would differ from the same code read from a file.
        QCOMPARE(language.locale, QLocale(language.code));
        QVERIFY(!language.name.isEmpty());
    }
    // The order counts as well: English comes first, then German, French and Italian.
    QCOMPARE(codes, (QStringList{"en", "de", "fr", "it"}));

    // Read and written again.
    QDomDocument document;
    Calendar calendar;
    {
        LogCapture log;
        // The code is first put into the attribute and then into the tag, so the calendar reads it
        // the way it reads a project file.
        calendar.initFromNode(calendarElement(document, QStringLiteral(R"(language="%1")").arg(code)),
                              Storable::File);
    }
    QCOMPARE(calendar.language(), locale);
    // Writing replaces the code that was read by the name of the locale, so an unsupported code
    // does not survive a round trip.
    const QDomDocument outDocument = velmora::test::writtenDocument(&calendar, Storable::File);
    const QDomElement out = outDocument.documentElement();
    QCOMPARE(out.attribute(QStringLiteral("language")), written);
}

void TestCalendarModel::startValues()
{
    CalendarProject fixture;
    Calendar *calendar = fixture.calendar;
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &fixture.project, &PropertyObserver::propertyDidChange);
    {
        LogCapture log;
        // The three values are judged separately. Month 13 is refused with a warning and the month
        // stays 1, while the year and the language of the same call are taken.
        calendar->updateStartValues(2027, 13, QLocale(QLocale::German));
        QCOMPARE(log.countContaining(
                     QStringLiteral("Calendar::updateStartValues: ignoring invalid start month 13")),
                 1);
    }
    QCOMPARE(calendar->startMonth(), 1);
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->language(), QLocale(QLocale::German));
    {
        LogCapture log;
        // The reverse case: year 0 is refused and 2027 stays, while September and French are
        // taken.
        calendar->updateStartValues(0, 9, QLocale(QLocale::French));
        QCOMPARE(
            log.countContaining(QStringLiteral("Calendar::updateStartValues: ignoring invalid start year 0")),
            1);
    }
    QCOMPARE(calendar->startMonth(), 9);
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->language(), QLocale(QLocale::French));
    // Start values set this way bypass both the undo stack and the change reports, also where they
    // really changed.
    QCOMPARE(recorder.count(QStringLiteral("change")), 0);
    QCOMPARE(fixture.project.undoStack()->count(), 0);

    // Goes back to January, the default start year and the current locale, again without a report.
    calendar->resetStartValues();
    QCOMPARE(calendar->startMonth(), 1);
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->language(), LocalisationUtilities::currentLocale());
    QCOMPARE(recorder.count(QStringLiteral("change")), 0);
}

void TestCalendarModel::writtenInOrder()
{
    // Has to come before the list key is set below, because setting the key already fetches the
    // list.
    injectHolidayLists();
    CalendarProject fixture;
    fixture.chooseStyle(QStringLiteral("bottomBig"));
    Calendar *calendar = fixture.calendar;
    // Keeps the setters below off the undo stack; they just prepare the calendar for writing.
    fixture.project.suspendUndo();
    calendar->setStartMonth(9);
    calendar->setLanguage(QLocale(QLocale::German));
    calendar->setBackgroundOpacity(0.5);
    calendar->setMarginLeft(0.1);
    calendar->setBackgroundColor(QColor(10, 20, 30, 40));
    calendar->setFamilyMembers(QStringLiteral("Anna;Ben"));
    calendar->setFamilyMemberColor(QColor(Qt::red));
    calendar->setHolidayListKey(kHolidayListKey);
    // No saved set has this hash. The key is written and read back as text, whether or not it
    // matches a set.
    calendar->setHolidaySetKey(QStringLiteral("abc;"));
    calendar->setShowWeekNumber(1);
    fixture.project.resumeUndo();
    QCOMPARE(calendar->publicHolidays().size(), 2);

    // The attributes in the written text, in writing order.
    const QByteArray text = velmora::test::writtenText(calendar, Storable::File, QStringLiteral("Calendar"));
    // The order is checked on the raw text, since QDomDocument does not keep the order of
    // attributes. Unchanged values, such as marginRight and showHolidays, are written too.
    const QStringList expected{"startMonth",        "startYear",        "countFamilyMember", "language",
                               "backgroundOpacity", "marginLeft",       "marginRight",       "showWeekNumber",
                               "showHolidays",      "backgroundColor",  "headerColor",       "weekdayColor",
                               "weekNumberColor",   "saturdayColor",    "sundayColor",       "holidayColor",
                               "gridColor",         "yearColor",        "holidayListKey",    "holidaySetKey",
                               "familyMembers",     "familyMemberColor"};
    QCOMPARE(velmora::test::attributeOrder(text, QStringLiteral("Calendar")), expected);
    QDomDocument document;
    QVERIFY(document.setContent(text));
    const QDomElement element = document.documentElement();
    // Colours are written with alpha first: 40, 10, 20, 30 become 28, 0a, 14, 1e.
    QCOMPARE(element.attribute(QStringLiteral("backgroundColor")), QStringLiteral("280a141e"));
    QCOMPARE(element.attribute(QStringLiteral("headerColor")), QStringLiteral("ff424242"));
    QCOMPARE(element.attribute(QStringLiteral("language")), QStringLiteral("de_DE"));
    QCOMPARE(element.attribute(QStringLiteral("backgroundOpacity")), QStringLiteral("0.5"));
    // Style and public holidays are not stored inside the calendar element; the style is taken
    // from the project and the holidays are fetched by their key.
    QVERIFY(!element.hasChildNodes());

    // Read back into a second calendar of the same project kind: every value is equal.
    CalendarProject other;
    // The calendar element does not say which style it had, so the second project needs the same
    // option before reading.
    other.chooseStyle(QStringLiteral("bottomBig"));
    other.calendar->initFromNode(element, Storable::File);
    const QMetaObject *meta = &Calendar::staticMetaObject;
    // Starts at propertyOffset to leave out inherited properties and visits those that Calendar
    // itself declares. A property added later is compared without a change here, and fails if it
    // is not written and read.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QCOMPARE(property.read(other.calendar), property.read(calendar));
    }
    // The two holidays are not in the text. Reading the key fetched the list again.
    QCOMPARE(other.calendar->publicHolidays().size(), 2);
    QVERIFY(qobject_cast<CalendarStyle *>(other.calendar->calendarStyle()));
}

void TestCalendarModel::readingDefaultsAndBadValues_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<int>("countFamilyMember");
    QTest::addColumn<QColor>("weekdayColor");
    QTest::addColumn<QColor>("familyMemberColor");
    QTest::newRow("nothing") << "" << 1 << 1 << kDarkGrey << kDarkGrey;
    // Without a colour for family members in the file, the weekday colour just read is used, not
    // the dark grey default. The digits are alpha, red, green and blue.
    QTest::newRow("family colour follows the weekday colour read")
        << R"(weekdayColor="ff102030")" << 1 << 1 << QColor(0x10, 0x20, 0x30) << QColor(0x10, 0x20, 0x30);
    // Reading does not check ranges. Month 0 or 13 and a count of -1 or 1000 are kept as they
    // stand, unlike in updateStartValues, which refuses month 13.
    QTest::newRow("month 0, count -1")
        << R"(startMonth="0" countFamilyMember="-1")" << 0 << -1 << kDarkGrey << kDarkGrey;
    QTest::newRow("month 13, count 1000")
        << R"(startMonth="13" countFamilyMember="1000")" << 13 << 1000 << kDarkGrey << kDarkGrey;
    // A missing attribute gives the default 1, but one that is present and no number gives 0. An
    // empty value counts as present.
    QTest::newRow("numbers that do not parse")
        << R"(startMonth="x" countFamilyMember="")" << 0 << 0 << kDarkGrey << kDarkGrey;
}

void TestCalendarModel::readingDefaultsAndBadValues()
{
    QFETCH(QString, attributes);
    QFETCH(int, startMonth);
    QFETCH(int, countFamilyMember);
    QFETCH(QColor, weekdayColor);
    QFETCH(QColor, familyMemberColor);
    CalendarProject fixture;
    QDomDocument document;
    fixture.calendar->initFromNode(calendarElement(document, attributes), Storable::File);
    const Calendar *calendar = fixture.calendar;
    QCOMPARE(calendar->startMonth(), startMonth);
    // None of the rows gives a year, so the default start year applies.
    QCOMPARE(calendar->startYear(), 2027);
    QCOMPARE(calendar->countFamilyMember(), countFamilyMember);
    QCOMPARE(calendar->weekdayColor(), weekdayColor);
    QCOMPARE(calendar->familyMemberColor(), familyMemberColor);
    QCOMPARE(calendar->yearColor(), QColor(120, 120, 120));
    QCOMPARE(calendar->gridColor(), QColor(235, 235, 235));
    QCOMPARE(calendar->backgroundColor(), QColor(Qt::white));
    QCOMPARE(calendar->backgroundOpacity(), 1.0);
    QCOMPARE(calendar->language(), LocalisationUtilities::currentLocale());
    QVERIFY(calendar->publicHolidays().isEmpty());
    QVERIFY(calendar->activeHolidaySets().isEmpty());
}

void TestCalendarModel::readWithoutProject()
{
    Calendar calendar;
    QDomDocument document;
    LogCapture log;
    // The style depends on the project's attribute. Without a project that step is skipped with
    // one warning, and the other values are still read.
    calendar.initFromNode(calendarElement(document, QStringLiteral(R"(startMonth="4")")), Storable::File);
    QCOMPARE(calendar.startMonth(), 4);
    QCOMPARE(log.countContaining(QStringLiteral("Calendar::initFromNode: project() is null, skipping "
                                                "setCalendarStyleFromProjectCalendarStyleAttribute")),
             1);
    QVERIFY(!calendar.calendarStyle());
}

void TestCalendarModel::projectAttribute()
{
    CalendarProject fixture;
    Project &project = fixture.project;
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &project, &PropertyObserver::propertyDidChange);
    const AttributeValue bottomBig = fixture.option(QStringLiteral("bottomBig"));
    project.setAttribute(ProductAttribute::calendarStyle, bottomBig);
    // The style changes along with the attribute, but it follows from it and adds no command of
    // its own.
    QCOMPARE(project.undoStack()->count(), 1);
    QCOMPARE(project.undoStack()->text(0), Product::translatedText("calendarStyle") + " has changed");
    QCOMPARE(project.attribute(ProductAttribute::calendarStyle).id(), QStringLiteral("bottomBig"));
    // The attribute and, reported while the attribute's report is delivered, the style.
    QCOMPARE(recorder.count(QStringLiteral("change")), 2);
    // The calendar changes its style in answer to the attribute's report. That nested report
    // reaches the recorder first, so the attribute's own report is the last one. Its arguments are
    // the observer, the key, the old value and the new value.
    const QVariantList report = recorder.emissions().last().arguments;
    QVERIFY(report.at(1).value<PropertyKeyType>() == PropertyKey::attribute);
    QVERIFY(report.at(2).value<AttributeValue>().isNull());
    QCOMPARE(report.at(3).value<AttributeValue>(), bottomBig);

    // The same option id with other entries: nothing.
    AttributeValue sameId = bottomBig;
    // Attribute values are compared by id when they are set. Another class name under the same id
    // is therefore no change: no command, no report and no new style.
    sameId.setValue(AttributeValueKeys::className, QStringLiteral("CalendarStyleDesk"));
    project.setAttribute(ProductAttribute::calendarStyle, sameId);
    QCOMPARE(project.undoStack()->count(), 1);
    QCOMPARE(recorder.count(QStringLiteral("change")), 2);

    // Undo and redo each report the change under "attribute".
    recorder.clear();
    project.undoStack()->undo();
    QVERIFY(project.attribute(ProductAttribute::calendarStyle).isNull());
    project.undoStack()->redo();
    QCOMPARE(project.attribute(ProductAttribute::calendarStyle).id(), QStringLiteral("bottomBig"));
    // Undo and redo also cause style reports, so those are left out by their key. One report for
    // each of the two steps remains.
    int attributeReports = 0;
    for (const SignalRecorder::Emission &emission : recorder.emissions())
        attributeReports +=
            emission.arguments.at(1).value<PropertyKeyType>() == PropertyKey::attribute ? 1 : 0;
    QCOMPARE(attributeReports, 2);
}

void TestCalendarModel::styleFromTheProductOption()
{
    CalendarProject fixture;
    fixture.addPages(2);
    Calendar *calendar = fixture.calendar;
    // A new style changes the magnetic grid of the sheets. The first sheet and a later page are
    // watched, to see that both are told once per change.
    QSignalSpy gridOfFront(fixture.project.sheets().at(0), &Sheet::magneticGridDefinitionChanged);
    QSignalSpy gridOfPage(fixture.project.sheets().at(2), &Sheet::magneticGridDefinitionChanged);

    // The old style is still there when the change is reported, and gone afterwards.
    QPointer<CalendarStyle> reportedOld;
    bool oldAliveAtReport = false;
    int styleReports = 0;
    // Receivers of the change may still use the old style, so it must be alive during the report.
    // The first report has no old style and leaves the flag false; the second one sets it to true.
    connect(&fixture.project, &PropertyObserver::propertyDidChange, this,
            [&](PropertyObserver *, PropertyKeyType key, const QVariant &oldValue, const QVariant &) {
                if (key != PropertyKey::calendarStyle)
                    return;
                ++styleReports;
                reportedOld = oldValue.value<CalendarStyle *>();
                oldAliveAtReport = !reportedOld.isNull();
            });

    fixture.chooseStyle(QStringLiteral("bottomBig"));
    CalendarStyle *first = calendar->calendarStyle();
    QVERIFY(first);
    // The option names a class and the calendar creates an object of it. The calendar is its
    // parent and so owns it.
    QCOMPARE(first->metaObject()->className(), "CalendarStyleBottomBig");
    QCOMPARE(first->parent(), calendar);
    QVERIFY(calendar->hasCalendarStyle());
    QCOMPARE(styleReports, 1);
    QCOMPARE(gridOfFront.count(), 1);
    QCOMPARE(gridOfPage.count(), 1);

    // The same option again: the same object, nothing reported.
    AttributeValue again = fixture.option(QStringLiteral("bottomBig"));
    again.setValue(AttributeValueKeys::className, QStringLiteral("CalendarStyleBottomBig"));
    fixture.project.suspendUndo();
    fixture.project.setAttribute(ProductAttribute::calendarStyle, again);
    fixture.project.resumeUndo();
    // Calling the update directly must do nothing either while the class already fits. Replacing
    // the object would invalidate pointers to it and report a change that did not happen.
    calendar->setCalendarStyleFromProjectCalendarStyleAttribute();
    QCOMPARE(calendar->calendarStyle(), first);
    QCOMPARE(styleReports, 1);
    QCOMPARE(gridOfPage.count(), 1);

    QPointer<CalendarStyle> guard(first);
    // The option none creates a real object, so calendarStyle() is not null here. Code that wants
    // to know whether there is a style to show has to ask hasCalendarStyle().
    fixture.chooseStyle(QStringLiteral("none"));
    QCOMPARE(calendar->calendarStyle()->metaObject()->className(), "CalendarStyleNone");
    QVERIFY(!calendar->hasCalendarStyle());
    QCOMPARE(styleReports, 2);
    // The flag dates from the second report, when the BottomBig style was replaced. The guard is
    // null by now, so that style was deleted after the report.
    QVERIFY(oldAliveAtReport);
    QVERIFY(guard.isNull());
    QCOMPARE(gridOfFront.count(), 2);
    QCOMPARE(gridOfPage.count(), 2);
    // chooseStyle works without undo, so neither change has left a command.
    QCOMPARE(fixture.project.undoStack()->count(), 0);

    // Copying the design with style takes the option of the other project.
    CalendarProject source;
    source.chooseStyle(QStringLiteral("leftList"));
    // With true, the option of the source project decides and the style changes, which is the
    // third report. The copy with false leaves the style alone and reports nothing.
    calendar->copyValuesFrom(source.calendar, true);
    QCOMPARE(calendar->calendarStyle()->metaObject()->className(), "CalendarStyleLeftList");
    calendar->copyValuesFrom(source.calendar, false);
    QCOMPARE(calendar->calendarStyle()->metaObject()->className(), "CalendarStyleLeftList");
    QCOMPARE(styleReports, 3);
}

void TestCalendarModel::styleFollowsUndoAndRedo()
{
    CalendarProject fixture;
    fixture.chooseStyle(QStringLiteral("bottomShort"));
    Calendar *calendar = fixture.calendar;
    // Set directly and not through chooseStyle, so that the change lands on the undo stack.
    fixture.project.setAttribute(ProductAttribute::calendarStyle,
                                 fixture.option(QStringLiteral("rightList")));
    QCOMPARE(fixture.project.undoStack()->count(), 1);
    QCOMPARE(calendar->calendarStyle()->metaObject()->className(), "CalendarStyleRightList");
    QVERIFY(fixture.project.undoStack()->text(0).endsWith(QStringLiteral(" has changed")));
    // There is no command for the style. Undo restores the attribute, and the calendar answers
    // that change by creating the matching style, first BottomShort and after redo RightList.
    fixture.project.undoStack()->undo();
    QCOMPARE(fixture.project.attribute(ProductAttribute::calendarStyle).id(), QStringLiteral("bottomShort"));
    QCOMPARE(calendar->calendarStyle()->metaObject()->className(), "CalendarStyleBottomShort");
    fixture.project.undoStack()->redo();
    QCOMPARE(calendar->calendarStyle()->metaObject()->className(), "CalendarStyleRightList");
}

// The two options fail in different ways, one with a class name that belongs to no style and one
// without a class name. Both are expected to end in the same single warning.
void TestCalendarModel::styleOptionWithoutStyleClass_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("warnings");
    QTest::newRow("class name of no style") << "unknownClass" << 1;
    QTest::newRow("no class name") << "noClass" << 1;
}

void TestCalendarModel::styleOptionWithoutStyleClass()
{
    QFETCH(QString, option);
    QFETCH(int, warnings);
    // Without style before: none after, nothing crashes.
    {
        // There is no earlier style to fall back on, so the pointer stays null. Asking a page for
        // its crop rectangles then has to cope with that and give an empty list.
        CalendarProject fixture;
        fixture.addPages(1);
        fixture.chooseStyle(option);
        QVERIFY(!fixture.calendar->calendarStyle());
        QVERIFY(fixture.page(1)->pageCropRects().isEmpty());
    }
    // With a style: it is kept, with a warning.
    CalendarProject fixture;
    fixture.chooseStyle(QStringLiteral("desk"));
    // The pointers are compared, not the class names, so a new desk style in place of the old one
    // would fail.
    CalendarStyle *kept = fixture.calendar->calendarStyle();
    // Created after the desk style was chosen, so it counts just the messages caused by the
    // unusable option.
    LogCapture log;
    fixture.chooseStyle(option);
    QCOMPARE(fixture.calendar->calendarStyle(), kept);
    QCOMPARE(log.countContaining(QStringLiteral("keeping the current style")), warnings);
}

void TestCalendarModel::publicHolidays()
{
    int calls = 0;
    // The counter rises with each lookup, which later shows whether the loader was asked.
    injectHolidayLists(&calls);
    CalendarProject fixture;
    Calendar *calendar = fixture.calendar;
    calendar->setHolidayListKey(kHolidayListKey);
    QCOMPARE(fixture.project.undoStack()->count(), 1);
    QCOMPARE(calendar->publicHolidays().size(), 2);
    QVERIFY(calendar->isPublicHoliday(QDate(2027, 10, 3)));
    QVERIFY(!calendar->isPublicHoliday(QDate(2027, 10, 4)));
    // The year matters for public holidays: the list holds 3 October 2027, and the same day in
    // 2026 is no match.
    QVERIFY(!calendar->isPublicHoliday(QDate(2026, 10, 3)));
    QCOMPARE(calendar->publicHolidayAt(QDate(2027, 1, 1)).name(QLocale(QLocale::Italian)),
             QStringLiteral("Capodanno"));
    // The holiday has no Spanish name, so the English one is used.
    QCOMPARE(calendar->publicHolidayAt(QDate(2027, 1, 1)).name(QLocale(QLocale::Spanish)),
             QStringLiteral("New Year's Day"));

    fixture.project.undoStack()->undo();
    // The loaded list follows the key. Undo takes the key back and empties the list, and redo
    // fills it again.
    QVERIFY(calendar->publicHolidays().isEmpty());
    fixture.project.undoStack()->redo();
    QCOMPARE(calendar->publicHolidays().size(), 2);

    // A copy (a format change, a project made from a design) shows the same holidays at once;
    // the list goes along without asking the loader.
    CalendarProject copy;
    // The count is taken after the undo and redo above, which may have asked the loader again.
    const int before = calls;
    copy.calendar->copyValuesFrom(calendar, false);
    QCOMPARE(copy.calendar->holidayListKey(), kHolidayListKey);
    QCOMPARE(calls, before);
    QCOMPARE(copy.calendar->publicHolidays().size(), 2);
    QVERIFY(copy.calendar->isPublicHoliday(QDate(2027, 10, 3)));
}

void TestCalendarModel::holidaySets()
{
    // All three holidays fall on 3 March, in different years. Recurring holidays are found by day
    // and month, so they compete for the same day in 2027.
    CalendarHoliday *birthday = holiday(QDate(2020, 3, 3), QStringLiteral("Anna"), CalendarHoliday::Birthday);
    CalendarHoliday *sameDay = holiday(QDate(2021, 3, 3), QStringLiteral("Ben"));
    CalendarHoliday *wedding =
        holiday(QDate(2019, 3, 3), QStringLiteral("Wedding"), CalendarHoliday::Wedding);
    CalendarHolidaySet *a = savedSet(QStringLiteral("A"), {birthday, sameDay});
    CalendarHolidaySet *b = savedSet(QStringLiteral("B"), {wedding});

    CalendarProject fixture;
    Calendar *calendar = fixture.calendar;
    calendar->setHolidaySetActive(a, true);
    calendar->setHolidaySetActive(b, true);
    // The key lists the hashes in the order the sets were switched on, each followed by a
    // semicolon.
    QCOMPARE(calendar->holidaySetKey(), a->hash() + ';' + b->hash() + ';');
    QCOMPARE(fixture.project.undoStack()->count(), 2);
    // The set is active already: its hash is not added a second time and no command is pushed.
    calendar->setHolidaySetActive(a, true);
    QCOMPARE(calendar->holidaySetKey(), a->hash() + ';' + b->hash() + ';');
    QCOMPARE(fixture.project.undoStack()->count(), 2);
    QCOMPARE(calendar->activeHolidaySets(), (QList<CalendarHolidaySet *>{a, b}));

    // First match in set order, then in holiday order.
    QCOMPARE(calendar->calendarHolidayAt(QDate(2027, 3, 3)), birthday);
    QCOMPARE(calendar->calendarHolidayAt(QDate(2027, 3, 4)), nullptr);
    calendar->setHolidaySetActive(a, false);
    // With the first set off, the holiday of the second one shows through on the same day.
    QCOMPARE(calendar->calendarHolidayAt(QDate(2027, 3, 3)), wedding);
    calendar->setHolidaySetActive(b, false);
    // Removing a hash takes its semicolon along, so the key ends up empty and not as a lone
    // separator.
    QCOMPARE(calendar->holidaySetKey(), QString());

    // Unknown hashes and empty parts are skipped.
    fixture.project.suspendUndo();
    // The order in the key decides, not the order in which the sets were saved: the second set
    // comes first here. The last hash counts without a closing semicolon.
    calendar->setHolidaySetKey(QStringLiteral(";;") + b->hash() + QStringLiteral(";unknown;;") + a->hash());
    QCOMPARE(calendar->activeHolidaySets(), (QList<CalendarHolidaySet *>{b, a}));
    calendar->setHolidaySetKey(QStringLiteral(";;;"));
    QVERIFY(calendar->activeHolidaySets().isEmpty());
    calendar->setHolidaySetKey(QStringLiteral("unknown;other;"));
    QVERIFY(calendar->activeHolidaySets().isEmpty());
    QCOMPARE(calendar->calendarHolidayAt(QDate(2027, 3, 3)), nullptr);
    fixture.project.resumeUndo();
}

void TestCalendarModel::copyAndApplyValues()
{
    // Needed for both calendars, since the list key is set on the source and then applied to the
    // other one.
    injectHolidayLists();
    CalendarProject source;
    source.chooseStyle(QStringLiteral("familyPlanner"));
    Calendar *other = source.calendar;
    source.project.suspendUndo();
    other->setStartMonth(5);
    other->setBackgroundOpacity(0.25);
    other->setMarginRight(0.2);
    other->setHeaderColor(QColor(Qt::blue));
    other->setGridColor(QColor(Qt::green));
    other->setShowHolidays(1);
    other->setHolidayListKey(kHolidayListKey);
    other->setCountFamilyMember(3);
    other->setHolidaySetKey(QStringLiteral("x;"));
    source.project.resumeUndo();

    CalendarProject fixture;
    fixture.chooseStyle(QStringLiteral("bottomBig"));
    Calendar *calendar = fixture.calendar;
    fixture.project.suspendUndo();
    // Differs from the source's 5 and from the default 1, so the check below can tell a reset from
    // a copy and from no change at all.
    calendar->setStartMonth(7);
    fixture.project.resumeUndo();
    // Works through the undoable setters, unlike copyValuesFrom, so the user can take back a
    // design step by step.
    calendar->applyValuesFrom(other, false);

    QUndoStack *stack = fixture.project.undoStack();
    QStringList texts;
    for (int i = 0; i < stack->count(); ++i)
        texts.append(stack->text(i));
    // One command appears per value that differs. Colours and margins that are equal in both
    // calendars add none, and neither does the start month, although the source had changed it.
    // This makes eight commands from nine setters.
    QCOMPARE(texts, (QStringList{"Calendar background opacity changed", "Calendar margin right changed",
                                 "Calendar header color changed", "Calendar grid color changed",
                                 "Calendar show Holidays changed", "Holiday List Key Changed",
                                 "Calendar count family member changed", "Holiday Set Key Changed"}));
    // The start values are reset, not taken over; the list follows the new key.
    QCOMPARE(calendar->startMonth(), 1);
    QCOMPARE(calendar->publicHolidays().size(), 2);
    // With false the style stays. The next call with true takes the style of the source's option.
    QCOMPARE(calendar->calendarStyle()->metaObject()->className(), "CalendarStyleBottomBig");
    calendar->applyValuesFrom(other, true);
    QCOMPARE(calendar->calendarStyle()->metaObject()->className(), "CalendarStyleFamilyPlanner");
    // The second call finds the values equal already, and the change of style is not put on the
    // undo stack, so the count remains 8.
    QCOMPARE(stack->count(), 8);
}

VELMORA_TEST_MAIN(TestCalendarModel)

#include "tst_calendarmodel.moc"
