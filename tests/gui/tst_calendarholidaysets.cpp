// The calendar panel's holidays: the holiday list chooser over the list tree (keys, levels, the
// default list of "Show Holidays"), one row per saved holiday set (active state and its undo,
// names), and adding, modifying and removing sets through the dialog and the question box.
#include "CalendarFixture.h"
#include "DialogResponder.h"
#include "TestMain.h"
#include "UserDefaultProbe.h"

#include "core/Clock.h"
#include "core/UserDefault.h"
#include "gui/CalendarHolidaySetSettingsWidget.h"
#include "gui/CalendarPropertyWidget.h"
#include "gui/CalendarSetWidget.h"
#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FlatImageButton.h"
#include "gui/HolidayListChooser.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "model/CalendarHoliday.h"
#include "model/CalendarHolidaySet.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "util/HolidayListLoader.h"

#include <QLayout>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

namespace {

HolidayList list(const QString &key, const QList<HolidayList> &regions = {})
{
    return HolidayList(key, {{QStringLiteral("en"), key.toUpper()}}, authoredPublicHolidays(), regions);
}

// A (regions B, C), D (none), E (region F).
QList<HolidayList> tree()
{
    return {list("A", {list("B"), list("C")}), list("D"), list("E", {list("F")})};
}

// A calendar project in an editor page, active in the controller, with the panel on it.
struct Panel
{
    explicit Panel(const QString &style = QStringLiteral("bottomShort"))
    {
        fixture.chooseStyle(style);
        fixture.addPages(2);
        editor = std::make_unique<DrawingProjectWidget>(&fixture.project);
        DocumentManager::instance()->setActiveProjectWidgetForTesting(editor.get());
        panel = std::make_unique<CalendarPropertyWidget>();
        refresh();
        panel->resize(320, 900);
        panel->show();
    }
    ~Panel() { DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr); }

    void refresh()
    {
        const EditorSelectionState state(editor.get());
        panel->setSelectionState(state);
        panel->updateFromSelection(state);
    }
    QList<CalendarSetWidget *> rows() const
    {
        return panel->holidaySetContainer()->findChildren<CalendarSetWidget *>(Qt::FindDirectChildrenOnly);
    }
    QStringList rowTexts() const
    {
        QStringList texts;
        for (CalendarSetWidget *row : rows())
            texts.append(row->activeBox()->text());
        return texts;
    }
    QUndoStack *stack() const { return fixture.project.undoStack(); }

    CalendarProject fixture;
    std::unique_ptr<DrawingProjectWidget> editor;
    std::unique_ptr<CalendarPropertyWidget> panel;
};

CalendarHolidaySet *saveSet(const QString &name, int entries = 1)
{
    auto *set = new CalendarHolidaySet;
    set->initDefaults();
    set->setName(name);
    for (int i = 0; i < entries; ++i) {
        auto *holiday = new CalendarHoliday;
        holiday->initDefaults();
        set->addHoliday(holiday);
    }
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

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A chain of `depth` lists, each the only region of the one before ("L0;L1;...").
HolidayList chain(int depth, int level = 0)
{
    return list(QStringLiteral("L%1").arg(level),
                level + 1 < depth ? QList<HolidayList>{chain(depth, level + 1)} : QList<HolidayList>{});
}

} // namespace

class TestCalendarHolidaySets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void chooserKeys_data();
    void chooserKeys();
    void chooserLevels();
    void chooserReachesThePanel();
    void showHolidaysTakesTheChosenList();
    void chooserOfLargeTrees();
    void rows();
    void tickingIsOneStep();
    void noSavedSets();
    void unreadableSavedSets();
    void addSet();
    void addSetCancelled();
    void modifySet();
    void removeSet_data();
    void removeSet();

private:
    DialogResponder *mResponder = nullptr;
};

void TestCalendarHolidaySets::initTestCase()
{
    Clock::setCurrentDateForTesting(QDate(2025, 6, 15));
    mResponder = new DialogResponder;
}

void TestCalendarHolidaySets::cleanupTestCase()
{
    removeAllSavedSets();
    delete mResponder;
    HolidayListLoader::setListsForTesting(std::nullopt);
    HolidayListLoader::setLookupForTesting({});
    Clock::setCurrentDateForTesting(std::nullopt);
}

void TestCalendarHolidaySets::init()
{
    mResponder->clear();
    removeAllSavedSets();
    HolidayListLoader::setListsForTesting(tree());
    HolidayListLoader::setLookupForTesting({});
}

void TestCalendarHolidaySets::cleanup()
{
    QCOMPARE(mResponder->pendingAnswers(), 0);
    QCOMPARE(mResponder->unexpectedCount(), 0);
    settle();
}

void TestCalendarHolidaySets::chooserKeys_data()
{
    QTest::addColumn<QStringList>("keys"); // given one after the other
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("topIndex");
    QTest::addColumn<int>("subIndex"); // -1: no sub-chooser shown

    QTest::newRow("list and region") << QStringList{"A;C;"} << "A;C;" << 0 << 1;
    QTest::newRow("region of another list") << QStringList{"E;F;"} << "E;F;" << 2 << 0;
    QTest::newRow("without the last separator") << QStringList{"E;F"} << "E;F;" << 2 << 0;
    QTest::newRow("unknown first part") << QStringList{"A;C;", "X;B;"} << "A;C;" << 0 << 1;
    QTest::newRow("empty key") << QStringList{"A;C;", ""} << "A;C;" << 0 << 1;
    QTest::newRow("unknown region") << QStringList{"A;Z;"} << "A;B;" << 0 << 0;
}

void TestCalendarHolidaySets::chooserKeys()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, selected);
    QFETCH(int, topIndex);
    QFETCH(int, subIndex);

    HolidayListChooser chooser(tree());
    chooser.show();
    QSignalSpy changes(&chooser, &HolidayListChooser::selectionChanged);
    for (const QString &key : keys)
        chooser.setSelectedKey(key);
    QCOMPARE(chooser.selectedKey(), selected);
    QCOMPARE(chooser.comboBox()->currentIndex(), topIndex);
    QVERIFY(chooser.subChooser());
    QCOMPARE(chooser.subChooser()->isVisible(), subIndex >= 0);
    if (subIndex >= 0)
        QCOMPARE(chooser.subChooser()->comboBox()->currentIndex(), subIndex);
    // Keys set by the program are no user choice.
    QCOMPARE(changes.count(), 0);
}

void TestCalendarHolidaySets::chooserLevels()
{
    HolidayListChooser chooser(tree());
    chooser.show();
    QCOMPARE(chooser.comboBox()->count(), 3);
    QCOMPARE(chooser.comboBox()->itemText(1), QStringLiteral("D"));
    // The first entry has regions: its chooser is there from the start.
    QCOMPARE(chooser.selectedKey(), QStringLiteral("A;B;"));
    QVERIFY(chooser.subChooser()->isVisible());

    QSignalSpy changes(&chooser, &HolidayListChooser::selectionChanged);
    chooser.comboBox()->setCurrentIndex(1);
    QVERIFY(!chooser.subChooser()->isVisible());
    QVERIFY(chooser.selectedKey().startsWith(QLatin1String("D;")));
    // Another list with regions: the lower box shows that list's regions and the key follows it.
    chooser.comboBox()->setCurrentIndex(2);
    QVERIFY(chooser.subChooser()->isVisible());
    QCOMPARE(chooser.subChooser()->comboBox()->count(), 1);
    QCOMPARE(chooser.selectedKey(), QStringLiteral("E;F;"));
    chooser.subChooser()->comboBox()->setCurrentIndex(0);
    chooser.comboBox()->setCurrentIndex(0);
    chooser.subChooser()->comboBox()->setCurrentIndex(1);
    QCOMPARE(chooser.selectedKey(), QStringLiteral("A;C;"));
    // Every choice of a level is reported, also one of the level below.
    QCOMPARE(changes.count(), 4);

    // No lists: nothing selected.
    HolidayListChooser empty({});
    QCOMPARE(empty.selectedKey(), QString());
    QVERIFY(!empty.subChooser());
}

void TestCalendarHolidaySets::chooserReachesThePanel()
{
    Panel setup;
    HolidayListChooser *chooser = setup.panel->holidayListChooser();
    QVERIFY(chooser);
    QVERIFY(chooser->isHidden());
    QCOMPARE(setup.panel->controlOf(PropertyKey::holidayListKey), chooser);
    const int steps = setup.stack()->count();
    chooser->comboBox()->setCurrentIndex(2);
    QCOMPARE(setup.fixture.calendar->holidayListKey(), QStringLiteral("E;F;"));
    QCOMPARE(setup.stack()->count(), steps + 1);
    // A choice in the region box reaches the panel as well.
    chooser->comboBox()->setCurrentIndex(0);
    chooser->subChooser()->comboBox()->setCurrentIndex(1);
    QCOMPARE(setup.fixture.calendar->holidayListKey(), QStringLiteral("A;C;"));

    // Undo shows the calendar's key in the chooser again.
    setup.stack()->undo();
    QCOMPARE(chooser->selectedKey(), setup.fixture.calendar->holidayListKey());
    QVERIFY(chooser->isHidden());
}

void TestCalendarHolidaySets::showHolidaysTakesTheChosenList()
{
    QStringList asked;
    HolidayListLoader::setLookupForTesting([&asked](const QString &key) {
        asked.append(key);
        return key == QLatin1String("E;F;") ? authoredPublicHolidays() : QList<HolidayDate>();
    });
    Panel setup;
    setup.panel->holidayListChooser()->setSelectedKey(QStringLiteral("E;F;"));
    QCOMPARE(setup.fixture.calendar->holidayListKey(), QString());
    const int steps = setup.stack()->count();
    auto *box = qobject_cast<CheckBox *>(setup.panel->controlOf(PropertyKey::showHolidays));
    QVERIFY(box && box->isVisible());
    box->setChecked(true);
    QCOMPARE(setup.fixture.calendar->holidayListKey(), QStringLiteral("E;F;"));
    QVERIFY(setup.fixture.calendar->showHolidays());
    QCOMPARE(setup.fixture.calendar->publicHolidays().size(), authoredPublicHolidays().size());
    QCOMPARE(setup.stack()->count(), steps + 2);
    setup.stack()->undo();
    QVERIFY(!setup.fixture.calendar->showHolidays());
    QCOMPARE(setup.fixture.calendar->holidayListKey(), QStringLiteral("E;F;"));
    setup.stack()->undo();
    QCOMPARE(setup.fixture.calendar->holidayListKey(), QString());

    // With a key of its own the calendar keeps it.
    setup.fixture.project.suspendUndo();
    setup.fixture.calendar->setHolidayListKey(QStringLiteral("A;B;"));
    setup.fixture.project.resumeUndo();
    setup.refresh();
    setup.panel->holidayListChooser()->setSelectedKey(QStringLiteral("D;"));
    box->setChecked(true);
    QCOMPARE(setup.fixture.calendar->holidayListKey(), QStringLiteral("A;B;"));
    QVERIFY(asked.contains(QStringLiteral("E;F;")));

    // A calendar that shows holidays without naming a list shows those of the chooser's list;
    // its key stays empty.
    setup.fixture.project.suspendUndo();
    setup.fixture.calendar->setHolidayListKey(QString());
    setup.fixture.calendar->setShowHolidays(1);
    setup.fixture.project.resumeUndo();
    setup.fixture.calendar->reloadPublicHolidays(QString());
    QVERIFY(setup.fixture.calendar->publicHolidays().isEmpty());
    setup.panel->holidayListChooser()->setSelectedKey(QStringLiteral("E;F;"));
    const int before = setup.stack()->count();
    setup.refresh();
    QCOMPARE(setup.fixture.calendar->publicHolidays().size(), authoredPublicHolidays().size());
    QCOMPARE(setup.fixture.calendar->holidayListKey(), QString());
    QCOMPARE(setup.stack()->count(), before);
}

void TestCalendarHolidaySets::chooserOfLargeTrees()
{
    // 50 levels: the key of the deepest path selects every level.
    QString deepKey;
    for (int level = 0; level < 50; ++level)
        deepKey += QStringLiteral("L%1;").arg(level);
    HolidayListChooser deep({chain(50)});
    deep.setSelectedKey(deepKey);
    QCOMPARE(deep.selectedKey(), deepKey);

    // 5 000 lists at one level.
    QList<HolidayList> many;
    for (int i = 0; i < 5000; ++i)
        many.append(list(QStringLiteral("K%1").arg(i)));
    HolidayListChooser wide(many);
    QCOMPARE(wide.comboBox()->count(), 5000);
    wide.setSelectedKey(QStringLiteral("K4999;"));
    QCOMPARE(wide.selectedKey(), QStringLiteral("K4999;"));
    QCOMPARE(wide.comboBox()->currentIndex(), 4999);
}

void TestCalendarHolidaySets::rows()
{
    CalendarHolidaySet *first = saveSet(QStringLiteral("Family"));
    saveSet(QStringLiteral("A&B"));
    CalendarHolidaySet *third = saveSet(QStringLiteral("Family"));
    Panel setup;
    setup.fixture.project.suspendUndo();
    setup.fixture.calendar->setHolidaySetKey(third->hash() + ";unknown;");
    setup.fixture.project.resumeUndo();
    setup.refresh();
    settle();
    // In stored order; "&&" shows one "&".
    QCOMPARE(setup.rowTexts(), (QStringList{"Family", "A&&B", "Family"}));
    const QList<CalendarSetWidget *> rows = setup.rows();
    QCOMPARE(rows.at(0)->holidaySet(), first);
    QCOMPARE(rows.at(0)->activeBox()->isChecked(), false);
    QCOMPARE(rows.at(2)->activeBox()->isChecked(), true);
    QCOMPARE(rows.at(0)->removeButton()->objectName(), QStringLiteral("RemoveCalendarSet"));
    QCOMPARE(rows.at(0)->modifyButton()->objectName(), QStringLiteral("ModifyCalendarSet"));
    QLayout *rowLayout = rows.at(0)->layout();
    QVERIFY(rowLayout->indexOf(rows.at(0)->modifyButton()) < rowLayout->indexOf(rows.at(0)->removeButton()));
    QVERIFY(setup.panel->addSetButton()->isVisible());
}

void TestCalendarHolidaySets::tickingIsOneStep()
{
    CalendarHolidaySet *first = saveSet(QStringLiteral("One"));
    CalendarHolidaySet *second = saveSet(QStringLiteral("Two"));
    Panel setup;
    settle();
    const QList<CalendarSetWidget *> rows = setup.rows();
    QCOMPARE(rows.size(), 2);
    const int steps = setup.stack()->count();
    rows.at(1)->activeBox()->click();
    QCOMPARE(setup.fixture.calendar->holidaySetKey(), second->hash() + ';');
    rows.at(0)->activeBox()->click();
    QCOMPARE(setup.fixture.calendar->holidaySetKey(), second->hash() + ';' + first->hash() + ';');
    rows.at(1)->activeBox()->click();
    QCOMPARE(setup.fixture.calendar->holidaySetKey(), first->hash() + ';');
    QCOMPARE(setup.stack()->count(), steps + 3);
    QCOMPARE(setup.fixture.calendar->activeHolidaySets(), QList<CalendarHolidaySet *>{first});

    // Undo shows the state in the boxes without a report of them.
    QSignalSpy firstChanges(rows.at(0)->activeBox(), &QCheckBox::stateChanged);
    QSignalSpy secondChanges(rows.at(1)->activeBox(), &QCheckBox::stateChanged);
    setup.stack()->undo();
    QVERIFY(rows.at(1)->activeBox()->isChecked());
    setup.stack()->undo();
    QVERIFY(!rows.at(0)->activeBox()->isChecked());
    QCOMPARE(setup.fixture.calendar->holidaySetKey(), second->hash() + ';');
    QCOMPARE(firstChanges.count() + secondChanges.count(), 0);
    QCOMPARE(setup.stack()->count(), steps + 3);
}

void TestCalendarHolidaySets::noSavedSets()
{
    {
        Panel setup;
        settle();
        QVERIFY(setup.rows().isEmpty());
        QVERIFY(!setup.panel->holidaySetContainer()->layout());
        QVERIFY(setup.panel->addSetButton()->isVisible());
    }
    // Without a style there is nothing to add a set to.
    Panel none(QStringLiteral("none"));
    QVERIFY(!none.panel->addSetButton()->isVisible());
    QVERIFY(!none.panel->holidaySetContainer()->isVisible());
}

void TestCalendarHolidaySets::unreadableSavedSets()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("savedCalendarSets"),
                          QByteArray("<CalendarHolidaySetRoot><Calendar"));
        settings.sync();
    }
    UserDefault::instance()->reloadSavedLibrariesForTesting();
    Panel setup;
    settle();
    QVERIFY(setup.rows().isEmpty());
    QVERIFY(setup.panel->addSetButton()->isVisible());
}

void TestCalendarHolidaySets::addSet()
{
    saveSet(QStringLiteral("Old"));
    Panel setup;
    settle();
    mResponder->answer(DialogAnswer::run([](QWidget *window) {
        auto *dialog = qobject_cast<CalendarHolidaySetSettingsWidget *>(window);
        QVERIFY(dialog && dialog->isCreateMode());
        dialog->nameEdit()->setText(QStringLiteral("New"));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    }));
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    QTest::mouseClick(setup.panel->addSetButton(), Qt::LeftButton);
    settle();
    QCOMPARE(setup.rowTexts(), (QStringList{"Old", "New"}));
    QVERIFY(!setup.rows().at(0)->activeBox()->isChecked());
    QVERIFY(setup.rows().at(1)->activeBox()->isChecked());
    CalendarHolidaySet *created = UserDefault::instance()->savedCalendarSets().value(1);
    QCOMPARE(setup.fixture.calendar->activeHolidaySets(), QList<CalendarHolidaySet *>{created});
    QCOMPARE(created->calendarHolidays().size(), 1);
}

void TestCalendarHolidaySets::addSetCancelled()
{
    Panel setup;
    const int steps = setup.stack()->count();
    // Escape asks whether to save; No stores nothing.
    mResponder->answer(DialogAnswer::escape());
    mResponder->answer(DialogAnswer::button(QMessageBox::No));
    QTest::mouseClick(setup.panel->addSetButton(), Qt::LeftButton);
    settle();
    QVERIFY(setup.rows().isEmpty());
    QVERIFY(UserDefault::instance()->savedCalendarSets().isEmpty());
    QCOMPARE(setup.stack()->count(), steps);
    QCOMPARE(setup.fixture.calendar->holidaySetKey(), QString());
}

void TestCalendarHolidaySets::modifySet()
{
    CalendarHolidaySet *set = saveSet(QStringLiteral("Before"));
    Panel setup;
    settle();
    setup.rows().first()->activeBox()->click();
    const QString key = setup.fixture.calendar->holidaySetKey();
    const int steps = setup.stack()->count();
    mResponder->answer(DialogAnswer::run([set](QWidget *window) {
        auto *dialog = qobject_cast<CalendarHolidaySetSettingsWidget *>(window);
        QVERIFY(dialog && !dialog->isCreateMode());
        QCOMPARE(dialog->holidaySet(), set);
        dialog->nameEdit()->setText(QStringLiteral("After & more"));
        dialog->close();
    }));
    QPointer<CalendarSetWidget> oldRow = setup.rows().first();
    QTest::mousePress(oldRow->modifyButton(), Qt::LeftButton);
    settle();
    QVERIFY(!oldRow);
    QCOMPARE(setup.rowTexts(), QStringList{"After && more"});
    QVERIFY(setup.rows().first()->activeBox()->isChecked());
    QCOMPARE(setup.stack()->count(), steps);
    QCOMPARE(setup.fixture.calendar->holidaySetKey(), key);
    // The edit is what the next start reads.
    const ProbeResult probe = runUserDefaultProbe({QStringLiteral("calendar-sets")});
    QCOMPARE(probe.output.value("sets").toArray().at(0).toObject().value("name").toString(),
             QStringLiteral("After & more"));
}

void TestCalendarHolidaySets::removeSet_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestCalendarHolidaySets::removeSet()
{
    QFETCH(bool, confirm);
    CalendarHolidaySet *kept = saveSet(QStringLiteral("Kept"));
    CalendarHolidaySet *removed = saveSet(QStringLiteral("Removed"));
    Panel setup;
    settle();
    setup.rows().at(0)->activeBox()->click();
    setup.rows().at(1)->activeBox()->click();
    const QString key = setup.fixture.calendar->holidaySetKey();
    const int steps = setup.stack()->count();
    // What the calendar reports to its pages, which paint its holidays again on any report.
    int calendarReports = 0;
    QObject::connect(
        &setup.fixture.project, &PropertyObserver::propertyDidChange, &setup.fixture.project,
        [&](PropertyObserver *property) { calendarReports += property == setup.fixture.calendar; });

    mResponder->answer(DialogAnswer::button(confirm ? QMessageBox::Yes : QMessageBox::No));
    QTest::mousePress(setup.rows().at(1)->removeButton(), Qt::LeftButton);
    settle();
    QCOMPARE(calendarReports > 0, confirm);
    const DialogRecord record = mResponder->lastRecord();
    QCOMPARE(record.text, QStringLiteral("Remove Calendar Style"));
    QCOMPARE(record.informativeText, QStringLiteral("Do you really want to remove this Calendar Style?"));
    QCOMPARE(record.defaultButton, QStringLiteral("Yes"));

    if (confirm) {
        QCOMPARE(setup.rowTexts(), QStringList{"Kept"});
        QCOMPARE(setup.fixture.calendar->activeHolidaySets(), QList<CalendarHolidaySet *>{kept});
        QCOMPARE(UserDefault::instance()->savedCalendarSets(), QList<CalendarHolidaySet *>{kept});
        delete removed;
    } else {
        QCOMPARE(setup.rowTexts(), (QStringList{"Kept", "Removed"}));
        QCOMPARE(setup.fixture.calendar->activeHolidaySets(), (QList<CalendarHolidaySet *>{kept, removed}));
    }
    // The calendar's own key stays as it was, and no step is recorded.
    QCOMPARE(setup.fixture.calendar->holidaySetKey(), key);
    QCOMPARE(setup.stack()->count(), steps);
    const ProbeResult probe = runUserDefaultProbe({QStringLiteral("calendar-sets")});
    QCOMPARE(probe.output.value("sets").toArray().size(), confirm ? 1 : 2);
}

VELMORA_TEST_MAIN(TestCalendarHolidaySets)
#include "tst_calendarholidaysets.moc"
