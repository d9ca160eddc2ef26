// The holiday set dialog: how it ends in create and edit mode (questions, messages, what is
// stored and what the next start reads), its entries (start date, type, dates in the calendar
// year, sorting, icons, removing, editing), the date chooser, and large or odd sets.
#include "CalendarFixture.h"
#include "DialogResponder.h"
#include "ProgramStyles.h"
#include "TestMain.h"
#include "UserDefaultProbe.h"

#include "core/Clock.h"
#include "core/UserDefault.h"
#include "gui/CalendarHolidaySetSettingsWidget.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/FlatImageButton.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace velmora::test;

namespace {

// A calendar project in an editor page that the controller holds as the active project.
struct ActiveCalendar
{
    explicit ActiveCalendar(int startYear = 2025, int startMonth = 1)
    {
        fixture.chooseStyle(QStringLiteral("bottomShort"));
        fixture.addPages(12);
        fixture.calendar->updateStartValues(startYear, startMonth, QLocale(QLocale::English));
        editor = std::make_unique<DrawingProjectWidget>(&fixture.project);
        DocumentManager::instance()->setActiveProjectWidgetForTesting(editor.get());
    }
    ~ActiveCalendar() { DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr); }

    CalendarProject fixture;
    std::unique_ptr<DrawingProjectWidget> editor;
};

CalendarHoliday *makeHoliday(const QDate &date, const QString &text, int type = CalendarHoliday::Event)
{
    auto *holiday = new CalendarHoliday;
    holiday->setDate(date);
    holiday->setHolidayDescription(text);
    holiday->setHolidayType(type);
    return holiday;
}

// A saved set with the entries (the store takes it over).
CalendarHolidaySet *saveSet(const QString &name, const QList<CalendarHoliday *> &holidays)
{
    auto *set = new CalendarHolidaySet;
    set->initDefaults();
    set->setName(name);
    for (CalendarHoliday *holiday : holidays)
        set->addHoliday(holiday);
    UserDefault::instance()->addSavedCalendarSet(set);
    return set;
}

void removeAllSavedSets()
{
    UserDefault *store = UserDefault::instance();
    const QList<CalendarHolidaySet *> sets = store->savedCalendarSets();
    for (CalendarHolidaySet *set : sets) {
        store->removeSavedCalendarSet(set);
        delete set;
    }
}

auto *dialogOf(QWidget *window)
{
    return qobject_cast<CalendarHolidaySetSettingsWidget *>(window);
}

// Column texts of the rows, top to bottom.
QStringList columnTexts(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

// Performs the steps of a case on an open dialog: "name:<text>", "add", "save", "removeAll",
// and one final way to end it: "close", "escape", "reject", "accept". `stillOpen` notes whether
// the dialog was open after every "save".
void perform(CalendarHolidaySetSettingsWidget *dialog, const QStringList &steps, QList<bool> *stillOpen)
{
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("name:"))) {
            dialog->nameEdit()->setText(step.mid(5));
        } else if (step == QLatin1String("add")) {
            QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        } else if (step == QLatin1String("save")) {
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
            stillOpen->append(dialog->isVisible());
        } else if (step == QLatin1String("removeAll")) {
            while (dialog->table()->rowCount() > 0) {
                dialog->table()->selectRow(0);
                QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
            }
        } else if (step == QLatin1String("close")) {
            dialog->close();
        } else if (step == QLatin1String("escape")) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (step == QLatin1String("reject")) {
            dialog->reject();
        } else if (step == QLatin1String("accept")) {
            dialog->accept();
        }
    }
}

} // namespace

class TestHolidaySetDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void endings_data();
    void endings();
    void storedFormForTheNextStart();
    void newEntryStart_data();
    void newEntryStart();
    void defaultTypeLeavesEntries();
    void datesInTheCalendarYear_data();
    void datesInTheCalendarYear();
    void entryAddedInEditModeTakesItsPlace();
    void icons();
    void removeHoliday();
    void editingCells();
    void returnInTheNameField();
    void dateChooser();
    void withoutCalendar();
    void oddEntries();
    void largeSet();
    void headersTakeTheStyle_data();
    void headersTakeTheStyle();

private:
    // Shows the dialog without running it; the responder lets it be.
    void open(CalendarHolidaySetSettingsWidget &dialog);

    DialogResponder *mResponder = nullptr;
};

void TestHolidaySetDialog::open(CalendarHolidaySetSettingsWidget &dialog)
{
    mResponder->answer(DialogAnswer::run([](QWidget *) {}));
    dialog.show();
    QTRY_COMPARE(mResponder->pendingAnswers(), 0);
}

void TestHolidaySetDialog::initTestCase()
{
    Clock::setCurrentDateForTesting(QDate(2025, 6, 15));
    mResponder = new DialogResponder;
}

void TestHolidaySetDialog::cleanupTestCase()
{
    removeAllSavedSets();
    delete mResponder;
    Clock::setCurrentDateForTesting(std::nullopt);
}

void TestHolidaySetDialog::init()
{
    mResponder->clear();
    removeAllSavedSets();
}

void TestHolidaySetDialog::cleanup()
{
    QCOMPARE(mResponder->pendingAnswers(), 0);
    QCOMPARE(mResponder->unexpectedCount(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHolidaySetDialog::endings_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QStringList>("steps");
    // Answers to the boxes, in order: "Yes", "No", "OK".
    QTest::addColumn<QStringList>("answers");
    // The texts of the boxes shown, in order.
    QTest::addColumn<QStringList>("boxTexts");
    QTest::addColumn<QList<bool>>("openAfterSave");
    QTest::addColumn<bool>("saved");
    // The stored sets afterwards: "name:count" each.
    QTest::addColumn<QStringList>("stored");

    const QString question = QStringLiteral("Save Calendar Style");
    const QString noName = QStringLiteral("You haven't specified a name.");
    const QString noDates = QStringLiteral("You haven't added dates. Please add at least one!");

    QTest::newRow("create, save without name or entries")
        << false << QStringList{"save", "close"} << QStringList{"Yes", "OK", "No"}
        << QStringList{question, noName, question} << QList<bool>{true} << false << QStringList{};
    QTest::newRow("create, save with a name and no entries")
        << false << QStringList{"name:Family", "save", "close"} << QStringList{"Yes", "OK", "No"}
        << QStringList{question, noDates, question} << QList<bool>{true} << false << QStringList{};
    QTest::newRow("create, closed, No")
        << false << QStringList{"name:Family", "add", "close"} << QStringList{"No"} << QStringList{question}
        << QList<bool>{} << false << QStringList{};
    // Keeping a set that cannot be stored yet keeps the dialog open with its entries, to be named.
    QTest::newRow("create, closed, Yes without name")
        << false << QStringList{"add", "close", "name:Family", "close"} << QStringList{"Yes", "OK", "Yes"}
        << QStringList{question, noName, question} << QList<bool>{} << true << QStringList{"Family:1"};
    QTest::newRow("create, Escape, Yes without entries, then No")
        << false << QStringList{"name:Family", "escape", "close"} << QStringList{"Yes", "OK", "No"}
        << QStringList{question, noDates, question} << QList<bool>{} << false << QStringList{};
    QTest::newRow("create, save valid")
        << false << QStringList{"name:Family", "add", "save"} << QStringList{"Yes"} << QStringList{question}
        << QList<bool>{false} << true << QStringList{"Family:1"};
    QTest::newRow("create, save answered No stays open")
        << false << QStringList{"name:Family", "add", "save", "close"} << QStringList{"No", "No"}
        << QStringList{question, question} << QList<bool>{true} << false << QStringList{};
    // Escape and reject end the dialog without a close event: the question comes all the same.
    QTest::newRow("create, Escape, Yes")
        << false << QStringList{"name:Trips", "add", "escape"} << QStringList{"Yes"} << QStringList{question}
        << QList<bool>{} << true << QStringList{"Trips:1"};
    QTest::newRow("create, reject, No")
        << false << QStringList{"name:Trips", "add", "reject"} << QStringList{"No"} << QStringList{question}
        << QList<bool>{} << false << QStringList{};
    QTest::newRow("edit, cleared, closed")
        << true << QStringList{"name:", "removeAll", "close"} << QStringList{} << QStringList{}
        << QList<bool>{} << false << QStringList{":0"};
    QTest::newRow("edit, renamed, Escape")
        << true << QStringList{"name:Renamed", "add", "escape"} << QStringList{} << QStringList{}
        << QList<bool>{} << false << QStringList{"Renamed:3"};
    QTest::newRow("edit, renamed, accept")
        << true << QStringList{"name:Renamed", "accept"} << QStringList{} << QStringList{} << QList<bool>{}
        << false << QStringList{"Renamed:2"};
}

void TestHolidaySetDialog::endings()
{
    QFETCH(bool, editMode);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, boxTexts);
    QFETCH(QList<bool>, openAfterSave);
    QFETCH(bool, saved);
    QFETCH(QStringList, stored);

    ActiveCalendar active;
    CalendarHolidaySet *set = nullptr;
    if (editMode)
        set = saveSet(QStringLiteral("Birthdays"), {makeHoliday(QDate(2000, 3, 4), QStringLiteral("Ann")),
                                                    makeHoliday(QDate(1990, 8, 9), QStringLiteral("Ben"))});

    QList<bool> stillOpen;
    int closedSignals = 0;
    mResponder->answer(DialogAnswer::run([&](QWidget *window) {
        auto *dialog = dialogOf(window);
        QVERIFY(dialog);
        connect(dialog, &CalendarHolidaySetSettingsWidget::closed, this,
                [&closedSignals] { ++closedSignals; });
        perform(dialog, steps, &stillOpen);
    }));
    for (const QString &answer : answers)
        mResponder->answer(answer == QLatin1String("OK") ? DialogAnswer::button(QMessageBox::Ok)
                                                         : DialogAnswer::button(answer));

    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    dialog.exec();

    QStringList shown;
    for (const DialogRecord &record : mResponder->records().mid(1))
        shown.append(record.text);
    QCOMPARE(shown, boxTexts);
    QCOMPARE(mResponder->unexpectedCount(), 0);
    QCOMPARE(stillOpen, openAfterSave);
    QCOMPARE(dialog.isSaved(), saved);
    QCOMPARE(closedSignals, 1);
    QVERIFY(!dialog.isVisible());

    // What the next start reads.
    const ProbeResult probe = runUserDefaultProbe({QStringLiteral("calendar-sets")});
    QCOMPARE(probe.exitCode, 0);
    QStringList read;
    for (const QJsonValue &value : probe.output.value("sets").toArray()) {
        const QJsonObject object = value.toObject();
        read.append(object.value("name").toString() + ':' +
                    QString::number(object.value("entries").toArray().size()));
    }
    QCOMPARE(read, stored);
    if (saved)
        QCOMPARE(UserDefault::instance()->savedCalendarSets(),
                 QList<CalendarHolidaySet *>{dialog.holidaySet()});
}

void TestHolidaySetDialog::storedFormForTheNextStart()
{
    ActiveCalendar active;
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Birthdays"), {makeHoliday(QDate(2000, 3, 4), QStringLiteral("Ann"))});
    saveSet(QStringLiteral("Events"), {});
    mResponder->answer(DialogAnswer::run([](QWidget *window) {
        auto *dialog = dialogOf(window);
        dialog->nameEdit()->setText(QStringLiteral("Family & friends"));
        auto *name = dialog->table()->item(0, CalendarHolidaySetSettingsWidget::NameColumn);
        name->setText(QStringLiteral("Ann <b>M.</b>"));
        dialog->close();
    }));
    {
        CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
        dialog.exec();
    }

    ProbeResult probe = runUserDefaultProbe({QStringLiteral("calendar-sets")});
    QCOMPARE(probe.exitCode, 0);
    const QJsonArray sets = probe.output.value("sets").toArray();
    QCOMPARE(sets.size(), 2);
    const QJsonObject first = sets.at(0).toObject();
    QCOMPARE(first.value("name").toString(), QStringLiteral("Family & friends"));
    QCOMPARE(first.value("hash").toString(), set->hash());
    QCOMPARE(first.value("entries").toArray().at(0).toArray().at(1).toString(),
             QStringLiteral("Ann <b>M.</b>"));
    QCOMPARE(sets.at(1).toObject().value("name").toString(), QStringLiteral("Events"));
    // One element per set under the root, indented by four.
    const QString stored = probe.output.value("stored").toString();
    QVERIFY2(stored.contains(QLatin1String("<CalendarHolidaySetRoot>\n    <CalendarHolidaySet ")),
             qPrintable(stored));
    QCOMPARE(stored.count(QLatin1String("\n    <CalendarHolidaySet ")), 2);

    // No set: the value is empty.
    removeAllSavedSets();
    probe = runUserDefaultProbe({QStringLiteral("calendar-sets")});
    QCOMPARE(probe.output.value("stored").toString(), QString());
    QCOMPARE(probe.output.value("sets").toArray().size(), 0);
}

void TestHolidaySetDialog::newEntryStart_data()
{
    QTest::addColumn<int>("pageIndex"); // -1: no context
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<int>("defaultType");
    QTest::addColumn<QDate>("expected");

    // The fixture's calendar starts in July 2025; page 1 is the first month page.
    QTest::newRow("month page") << 3 << true << int(CalendarHoliday::Birthday) << QDate(2025, 9, 1);
    QTest::newRow("front page") << 0 << true << int(CalendarHoliday::Wedding) << QDate(2025, 7, 1);
    QTest::newRow("no context") << -1 << true << int(CalendarHoliday::NoType) << QDate(2025, 7, 1);
    QTest::newRow("no active project") << -1 << false << int(CalendarHoliday::Dead) << QDate(2025, 6, 15);
}

void TestHolidaySetDialog::newEntryStart()
{
    QFETCH(int, pageIndex);
    QFETCH(bool, withProject);
    QFETCH(int, defaultType);
    QFETCH(QDate, expected);

    ActiveCalendar active(2025, 7);
    if (!withProject)
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    QObject *context = pageIndex >= 0 ? active.fixture.project.sheets().value(pageIndex) : nullptr;
    if (auto *page = qobject_cast<CalendarPageSheet *>(context))
        QCOMPARE(page->monthDate(), expected);

    CalendarHolidaySetSettingsWidget dialog(nullptr, context, nullptr);
    open(dialog);
    QComboBox *types = dialog.defaultTypeComboBox();
    types->setCurrentIndex(types->findData(defaultType));
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    const QList<CalendarHoliday *> holidays = dialog.holidaySet()->calendarHolidays();
    QCOMPARE(holidays.size(), 1);
    QCOMPARE(holidays.first()->date(), expected);
    QCOMPARE(holidays.first()->holidayType(), defaultType);
    auto *box = qobject_cast<QComboBox *>(
        dialog.table()->cellWidget(0, CalendarHolidaySetSettingsWidget::TypeColumn));
    QVERIFY(box);
    QCOMPARE(box->currentData().toInt(), defaultType);
    QCOMPARE(dialog.table()->item(0, CalendarHolidaySetSettingsWidget::DateColumn)->text(),
             expected.toString(QStringLiteral("ddd MMMM d")));
}

void TestHolidaySetDialog::defaultTypeLeavesEntries()
{
    ActiveCalendar active;
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Mixed"),
                {makeHoliday(QDate(2000, 3, 4), QStringLiteral("Ann"), CalendarHoliday::Birthday),
                 makeHoliday(QDate(2000, 5, 6), QStringLiteral("Trip"), CalendarHoliday::Event)});
    set->setStandardType(CalendarHoliday::Birthday);
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    QCOMPARE(dialog.defaultTypeComboBox()->currentData().toInt(), int(CalendarHoliday::Birthday));
    QVERIFY(!dialog.typeIconButton()->icon().isNull());

    dialog.defaultTypeComboBox()->setCurrentIndex(
        dialog.defaultTypeComboBox()->findData(CalendarHoliday::Dead));
    QCOMPARE(set->standardType(), int(CalendarHoliday::Dead));
    QCOMPARE(set->calendarHolidays().at(0)->holidayType(), int(CalendarHoliday::Birthday));
    QCOMPARE(set->calendarHolidays().at(1)->holidayType(), int(CalendarHoliday::Event));
    QList<int> shown;
    for (int row = 0; row < dialog.table()->rowCount(); ++row)
        shown.append(qobject_cast<QComboBox *>(dialog.table()->cellWidget(row, 1))->currentData().toInt());
    QCOMPARE(shown, (QList<int>{CalendarHoliday::Birthday, CalendarHoliday::Event}));

    // A set whose default type is "No Icon" shows no icon.
    set->setStandardType(CalendarHoliday::NoType);
    CalendarHolidaySetSettingsWidget plain(set, nullptr, nullptr);
    QCOMPARE(plain.defaultTypeComboBox()->currentIndex(), 0);
    QVERIFY(plain.typeIconButton()->icon().isNull());
}

void TestHolidaySetDialog::datesInTheCalendarYear_data()
{
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("dateTexts");
    QTest::addColumn<QStringList>("names");

    // Entries: 15 March, 1 December, 1 February, 1 January (years of their own).
    QTest::newRow("July start") << 7 << QStringLiteral("en")
                                << QStringList{"Mon December 1", "Thu January 1", "Sun February 1",
                                               "Sun March 15"}
                                << QStringList{"Dec", "Jan", "Feb", "Mar"};
    QTest::newRow("January start") << 1 << QStringLiteral("en")
                                   << QStringList{"Wed January 1", "Sat February 1", "Sat March 15",
                                                  "Mon December 1"}
                                   << QStringList{"Jan", "Feb", "Mar", "Dec"};
    QTest::newRow("July start, French interface")
        << 7 << QStringLiteral("fr")
        << QStringList{"lun. décembre 1", "jeu. janvier 1", "dim. février 1", "dim. mars 15"}
        << QStringList{"Dec", "Jan", "Feb", "Mar"};
    QTest::newRow("January start, German interface")
        << 1 << QStringLiteral("de")
        << QStringList{"Mi. Januar 1", "Sa. Februar 1", "Sa. März 15", "Mo. Dezember 1"}
        << QStringList{"Jan", "Feb", "Mar", "Dec"};
}

void TestHolidaySetDialog::datesInTheCalendarYear()
{
    QFETCH(int, startMonth);
    QFETCH(QString, language);
    QFETCH(QStringList, dateTexts);
    QFETCH(QStringList, names);

    const QLocale previous;
    QLocale::setDefault(QLocale(language));
    ActiveCalendar active(2025, startMonth);
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Year"), {makeHoliday(QDate(1999, 3, 15), QStringLiteral("Mar")),
                                         makeHoliday(QDate(1980, 12, 1), QStringLiteral("Dec")),
                                         makeHoliday(QDate(2010, 2, 1), QStringLiteral("Feb")),
                                         makeHoliday(QDate(1970, 1, 1), QStringLiteral("Jan"))});
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    QLocale::setDefault(previous);
    QCOMPARE(columnTexts(dialog.table(), CalendarHolidaySetSettingsWidget::DateColumn), dateTexts);
    QCOMPARE(columnTexts(dialog.table(), CalendarHolidaySetSettingsWidget::NameColumn), names);
    // The entries keep their own dates.
    QCOMPARE(set->calendarHolidays().first()->date(), QDate(1999, 3, 15));
}

void TestHolidaySetDialog::entryAddedInEditModeTakesItsPlace()
{
    ActiveCalendar active(2025, 1);
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Year"), {makeHoliday(QDate(1999, 3, 15), QStringLiteral("Mar")),
                                         makeHoliday(QDate(1980, 1, 20), QStringLiteral("Jan"))});
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    open(dialog);
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    QCOMPARE(columnTexts(dialog.table(), CalendarHolidaySetSettingsWidget::NameColumn),
             (QStringList{QString(), "Jan", "Mar"}));
    QCOMPARE(set->calendarHolidays().size(), 3);
    // Every row's cells belong to one entry, also after sorting.
    for (int row = 0; row < dialog.table()->rowCount(); ++row) {
        auto *icon = dynamic_cast<OrvaneTableItem *>(dialog.table()->item(row, 0));
        auto *date = dynamic_cast<OrvaneTableItem *>(dialog.table()->item(row, 2));
        auto *box = qobject_cast<HolidayComboBox *>(dialog.table()->cellWidget(row, 1));
        QVERIFY(icon && date && box);
        QCOMPARE(icon->holiday(), date->holiday());
        QCOMPARE(box->holiday(), date->holiday());
    }
}

void TestHolidaySetDialog::icons()
{
    ActiveCalendar active;
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Types"),
                {makeHoliday(QDate(2000, 1, 2), QStringLiteral("plain"), CalendarHoliday::NoType),
                 makeHoliday(QDate(2000, 1, 3), QStringLiteral("birthday"), CalendarHoliday::Birthday)});
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    QTableWidget *table = dialog.table();
    QVERIFY(table->item(0, 0)->icon().isNull());
    QVERIFY(!table->item(1, 0)->icon().isNull());
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
    QCOMPARE(table->item(0, 0)->text(), QString());

    // Choosing a type in a row changes that entry and its icon.
    auto *box = qobject_cast<QComboBox *>(table->cellWidget(0, 1));
    box->setCurrentIndex(box->findData(CalendarHoliday::Wedding));
    QCOMPARE(set->calendarHolidays().at(0)->holidayType(), int(CalendarHoliday::Wedding));
    QVERIFY(!table->item(0, 0)->icon().isNull());
    QCOMPARE(table->rowCount(), 2);
    box->setCurrentIndex(0);
    QVERIFY(table->item(0, 0)->icon().isNull());
}

void TestHolidaySetDialog::removeHoliday()
{
    ActiveCalendar active;
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Two"), {makeHoliday(QDate(2000, 1, 2), QStringLiteral("a")),
                                        makeHoliday(QDate(2000, 1, 3), QStringLiteral("b"))});
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    open(dialog);
    dialog.table()->clearSelection();
    QTest::mouseClick(dialog.removeButton(), Qt::LeftButton);
    QCOMPARE(dialog.table()->rowCount(), 2);
    QCOMPARE(set->calendarHolidays().size(), 2);

    dialog.table()->selectRow(1);
    QTest::mouseClick(dialog.removeButton(), Qt::LeftButton);
    QCOMPARE(columnTexts(dialog.table(), 3), QStringList{"a"});
    QCOMPARE(set->calendarHolidays().size(), 1);
    QCOMPARE(set->calendarHolidays().first()->holidayDescription(), QStringLiteral("a"));
}

void TestHolidaySetDialog::editingCells()
{
    ActiveCalendar active;
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Old"), {makeHoliday(QDate(2000, 1, 2), QStringLiteral("a"))});
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    open(dialog);

    // A committed edit of the Name cell, typed.
    QTableWidget *table = dialog.table();
    QTableWidgetItem *name = table->item(0, 3);
    table->setCurrentItem(name);
    table->editItem(name);
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("Grandma"));
    QVERIFY(QMetaObject::invokeMethod(table, "commitData", Q_ARG(QWidget *, editor)));
    QCOMPARE(set->calendarHolidays().first()->holidayDescription(), QStringLiteral("Grandma"));

    dialog.nameEdit()->insert(QStringLiteral("er"));
    QCOMPARE(set->name(), QStringLiteral("Older"));
    dialog.reject();
}

void TestHolidaySetDialog::returnInTheNameField()
{
    // Return ends the typing of a name; it presses no button of the dialog.
    ActiveCalendar active;
    CalendarHolidaySetSettingsWidget dialog(nullptr, nullptr, nullptr);
    open(dialog);
    dialog.nameEdit()->setText(QStringLiteral("Family"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog.nameEdit(), &press);
    QApplication::processEvents();
    QVERIFY(dialog.isVisible());
    QCOMPARE(mResponder->records().size(), 1);
    QVERIFY(dialog.holidaySet()->calendarHolidays().isEmpty());
    mResponder->answer(DialogAnswer::button(QMessageBox::No));
    dialog.reject();
    QVERIFY(!dialog.isSaved());
}

void TestHolidaySetDialog::dateChooser()
{
    ActiveCalendar active(2025, 7);
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("One"), {makeHoliday(QDate(1990, 3, 15), QStringLiteral("a")),
                                        makeHoliday(QDate(1990, 12, 1), QStringLiteral("b"))});
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    open(dialog);
    QTableWidget *table = dialog.table();
    // Row 1 is 15 March (after December in this calendar).
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("a"));
    const QRect cell = table->visualItemRect(table->item(1, 2));
    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(dialog.datePopover());
    QPointer<HolidayDateChooser> chooser = dialog.datePopover()->findChild<HolidayDateChooser *>();
    QVERIFY(chooser);
    QCOMPARE(chooser->holiday(), set->calendarHolidays().first());
    QCOMPARE(chooser->selectedDate(), QDate(2026, 3, 15));
    QCOMPARE(chooser->minimumDate(), QDate(2025, 7, 1));
    QCOMPARE(chooser->maximumDate(), QDate(2026, 7, 1));

    // Choosing a date changes the entry and its row; the chooser stays open.
    QVERIFY(QMetaObject::invokeMethod(chooser.data(), "clicked", Q_ARG(QDate, QDate(2025, 8, 20))));
    QCOMPARE(set->calendarHolidays().first()->date(), QDate(2025, 8, 20));
    QCOMPARE(columnTexts(table, 3), (QStringList{"a", "b"}));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Wed August 20"));
    QVERIFY(dialog.datePopover() && dialog.datePopover()->isVisible());

    // An entry removed while its chooser is open is not written to.
    table->selectRow(0);
    QVERIFY(QMetaObject::invokeMethod(&dialog, "onRemoveHoliday"));
    QVERIFY(chooser);
    QVERIFY(QMetaObject::invokeMethod(chooser.data(), "clicked", Q_ARG(QDate, QDate(2025, 9, 1))));
    QCOMPARE(columnTexts(table, 3), QStringList{"b"});
    dialog.reject();
    QVERIFY(!dialog.datePopover() || !dialog.datePopover()->isVisible());
}

void TestHolidaySetDialog::withoutCalendar()
{
    // The active project has no calendar, or there is none: entries show their own dates.
    auto product = makeCalendarProduct();
    Project plain;
    plain.setProduct(product.get());
    plain.connectToRoot();
    DrawingProjectWidget editor(&plain);
    for (bool withProject : {true, false}) {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(withProject ? &editor : nullptr);
        CalendarHolidaySet *set =
            saveSet(QStringLiteral("Own"), {makeHoliday(QDate(1990, 3, 15), QStringLiteral("a")),
                                            makeHoliday(QDate(1980, 12, 1), QStringLiteral("b"))});
        CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
        open(dialog);
        QCOMPARE(columnTexts(dialog.table(), 2), (QStringList{"Mon December 1", "Thu March 15"}));
        QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        QCOMPARE(set->calendarHolidays().last()->date(), QDate(2025, 6, 15));
        QCOMPARE(columnTexts(dialog.table(), 2).last(), QStringLiteral("Sun June 15"));
        const QRect cell = dialog.table()->visualItemRect(dialog.table()->item(0, 2));
        QTest::mousePress(dialog.table()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(dialog.datePopover());
        dialog.reject();
    }
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
}

void TestHolidaySetDialog::oddEntries()
{
    ActiveCalendar active(2025, 1);
    const QString longText(10000, QLatin1Char('x'));
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Odd"),
                {makeHoliday(QDate(2024, 2, 29), QStringLiteral("leap")),
                 makeHoliday(QDate(2000, 5, 1), QStringLiteral("<b>bold</b> & co")),
                 makeHoliday(QDate(2000, 5, 2), longText), makeHoliday(QDate(), QStringLiteral("no date"))});
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    open(dialog);
    // No 29 February in 2025: empty date texts first.
    const QStringList dates = columnTexts(dialog.table(), 2);
    QCOMPARE(dates.mid(0, 2), (QStringList{QString(), QString()}));
    QCOMPARE(dates.mid(2), (QStringList{"Thu May 1", "Fri May 2"}));
    QCOMPARE(columnTexts(dialog.table(), 3).mid(2), (QStringList{"<b>bold</b> & co", longText}));
    // Its chooser opens on no date.
    const QRect cell = dialog.table()->visualItemRect(dialog.table()->item(0, 2));
    QTest::mousePress(dialog.table()->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(dialog.datePopover());
    dialog.reject();
}

void TestHolidaySetDialog::largeSet()
{
    ActiveCalendar active(2025, 1);
    QList<CalendarHoliday *> holidays;
    for (int i = 0; i < 2000; ++i)
        holidays.append(makeHoliday(QDate(2000, 1, 1).addDays((i * 7919) % 366), QString::number(i)));
    for (int i = 0; i < holidays.size(); ++i)
        holidays.at(i)->setHolidayType(i % 5);
    CalendarHolidaySet *set = saveSet(QStringLiteral("Many"), holidays);
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    open(dialog);
    QTableWidget *table = dialog.table();
    QCOMPARE(table->rowCount(), 2000);
    // Rows scrolled into view get their type box, showing their entry's type.
    const auto boxShowsItsEntry = [table](int row) {
        auto *box = qobject_cast<HolidayComboBox *>(table->cellWidget(row, 1));
        auto *item = dynamic_cast<OrvaneTableItem *>(table->item(row, 0));
        return box && item && box->holiday() == item->holiday() &&
               box->currentData().toInt() == item->holiday()->holidayType();
    };
    QVERIFY(boxShowsItsEntry(0));
    table->scrollToBottom();
    QTRY_VERIFY(boxShowsItsEntry(table->rowCount() - 1));
    table->scrollToItem(table->item(1000, 3));
    QTRY_VERIFY(boxShowsItsEntry(1000));
    QCOMPARE(table->rowHeight(1000), table->rowHeight(0));
    // A type chosen in such a box is the entry's.
    auto *box = qobject_cast<QComboBox *>(table->cellWidget(1000, 1));
    const int other = (box->currentIndex() + 1) % box->count();
    CalendarHoliday *changed = dynamic_cast<OrvaneTableItem *>(table->item(1000, 0))->holiday();
    box->setCurrentIndex(other);
    QCOMPARE(changed->holidayType(), box->itemData(other).toInt());
    QDate previous;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QDate date = table->item(row, 2)->data(Qt::UserRole).toDate();
        QVERIFY(!previous.isValid() || previous <= date);
        previous = date;
    }
    // Removing every entry of a set leaves it empty (the removed entries are freed).
    while (table->rowCount() > 0) {
        table->selectRow(0);
        QMetaObject::invokeMethod(&dialog, "onRemoveHoliday");
    }
    QVERIFY(set->calendarHolidays().isEmpty());
}

void TestHolidaySetDialog::headersTakeTheStyle_data()
{
    velmora::test::addProgramStyleRows();
}

// Under each of the program's styles the table's row numbers, the room below them and the corner
// between the two headers show the colour of the header sections, never the toolkit's grey.
void TestHolidaySetDialog::headersTakeTheStyle()
{
    QFETCH(int, styleId);
    ActiveCalendar active;
    CalendarHolidaySet *set =
        saveSet(QStringLiteral("Two"), {makeHoliday(QDate(2000, 3, 4), QStringLiteral("Ann")),
                                        makeHoliday(QDate(2000, 5, 6), QStringLiteral("Bo"))});
    CalendarHolidaySetSettingsWidget dialog(set, nullptr, nullptr);
    const ApplicationStyle style = velmora::test::programStyle(styleId);
    dialog.setStyleSheet(style.styleSheet);
    open(dialog);
    const QColor header = style.color(QStringLiteral("$sidebarTitleBarBackgroundColor"));
    QVERIFY(header.isValid());
    QTableWidget *table = dialog.table();
    QHeaderView *rows = table->verticalHeader();
    QVERIFY(rows->isVisible());
    const QImage shot = table->grab().toImage();
    const int below = rows->y() + rows->sectionViewportPosition(1) + rows->sectionSize(1) + 20;
    QVERIFY(below < rows->y() + rows->height());
    const QList<QPoint> points = {QPoint(rows->x() + rows->width() / 2, below),
                                  QPoint(rows->x() + rows->width() / 2, table->horizontalHeader()->y() + 2)};
    for (const QPoint &point : points)
        QCOMPARE(shot.pixelColor(point * shot.devicePixelRatio()).name(), header.name());
}

VELMORA_TEST_MAIN(TestHolidaySetDialog)
#include "tst_holidaysetdialog.moc"
