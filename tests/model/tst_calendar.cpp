// The calendar: construction state, exact comparisons without validation, undo of a change,
// changes without a root, the calendar style classes and style steps left after a replacement.
#include "LogCapture.h"
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "core/Storable.h"
#include "model/Calendar.h"
#include "model/CalendarStyle.h"
#include "model/PropertyKeys.h"

#include <QPointer>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// Checks how a calendar stores values, records undo steps and reports changes, and how its styles
// are created and replaced. The undo tests share one pattern: a calendar is placed under a
// TestRoot, the root is connected, the starting state is set while undo is suspended, and the
// steps on the root's stack are counted after the change under test. Signal recorders attached
// late see just the notifications that matter. One test leaves out the root and looks at what the
// topmost observer receives instead.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Goes through the class factory, as loading by name does, and casts across from Storable to the
// style. An object of another type is deleted and null returned, so callers check the result or
// hand it straight on. The caller owns the style.
CalendarStyle *createStyle(const char *className)
{
    Storable *created = Storable::createFromClassName(QString::fromLatin1(className));
    auto *style = dynamic_cast<CalendarStyle *>(created);
    if (!style)
        delete created;
    return style;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, with initTestCase() first; a slot
// ending in _data supplies the rows for the slot of the same name.
class TestCalendar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void construction();
    void constructionTakesTheDefaultLocale();
    void valuesAreStoredAsGiven_data();
    void valuesAreStoredAsGiven();
    void undoReportsTheRestoredValue();
    void withoutRootStoresAndReportsToTheTopmostObserver();

    void styleClasses_data();
    void styleClasses();
    void styleStepAfterTheStyleWasReplaced();

private:
    // A member, so that it lives as long as the test object while the application uses it.
    PairTranslator mTranslator;
};

void TestCalendar::initTestCase()
{
    // Gives the undo text a recognisable translation, which lets undoReportsTheRestoredValue()
    // prove that the text was looked up under the "Calendar" context.
    mTranslator.map("Calendar", "Calendar start month changed");
    QCoreApplication::installTranslator(&mTranslator);
}

void TestCalendar::construction()
{
    // The Storable pointer owns the object; `calendar` below is a borrowed view of it.
    std::unique_ptr<Storable> created(Storable::createFromClassName(QStringLiteral("Calendar")));
    auto *calendar = dynamic_cast<Calendar *>(created.get());
    QVERIFY(calendar);
    QVERIFY(!calendar->parent());
    // An invalid colour means that none was set, which differs from black or transparent.
    for (const QColor &color : {calendar->familyMemberColor(), calendar->backgroundColor(),
                                calendar->headerColor(), calendar->weekdayColor(), calendar->saturdayColor(),
                                calendar->sundayColor(), calendar->holidayColor(), calendar->gridColor(),
                                calendar->yearColor(), calendar->weekNumberColor()})
        QVERIFY(!color.isValid());
    QVERIFY(!calendar->calendarStyle());
    QCOMPARE(calendar->language(), QLocale());
    QVERIFY(calendar->familyMembers().isEmpty());
    QVERIFY(calendar->holidayListKey().isEmpty());
    QVERIFY(calendar->holidaySetKey().isEmpty());
}

void TestCalendar::constructionTakesTheDefaultLocale()
{
    // A default-constructed QLocale copies the current default, so this must come before
    // setDefault().
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Calendar calendar;
    // Restored ahead of the comparison, because a failing QCOMPARE returns at once and would leave
    // French as the default for later tests. It also shows that the calendar keeps the locale it
    // was constructed with.
    QLocale::setDefault(previous);
    QCOMPARE(calendar.language(), QLocale(QLocale::French, QLocale::France));
}

void TestCalendar::valuesAreStoredAsGiven_data()
{
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("set");
    // Undo steps expected from the second write: 1 when the value counts as changed, 0 when it
    // equals the stored one.
    QTest::addColumn<int>("steps");
    // The two values differ by the smallest possible amount, so a comparison with a tolerance
    // would call them equal and record no step.
    QTest::newRow("margin to the next double")
        << PropertyKey::marginLeft << QVariant(0.1) << QVariant(std::nextafter(0.1, 1.0)) << 1;
    QTest::newRow("opacity to the next double")
        << PropertyKey::backgroundOpacity << QVariant(1.0) << QVariant(std::nextafter(1.0, 0.0)) << 1;
    // 0.0 and -0.0 compare equal as doubles although their sign bits differ, hence no step.
    QTest::newRow("negative zero equals zero")
        << PropertyKey::marginRight << QVariant(0.0) << QVariant(-0.0) << 0;
    // A month outside 1 to 12 is neither rejected nor clamped: 13 is stored, with one step.
    QTest::newRow("start month 13") << PropertyKey::startMonth << QVariant(1) << QVariant(13) << 1;
    QTest::newRow("negative margin") << PropertyKey::marginLeft << QVariant(0.0) << QVariant(-0.5) << 1;
    QTest::newRow("opacity above one")
        << PropertyKey::backgroundOpacity << QVariant(1.0) << QVariant(1.5) << 1;
    QTest::newRow("infinite margin") << PropertyKey::marginRight << QVariant(0.0) << QVariant(Inf) << 1;
    QTest::newRow("empty locale name")
        << PropertyKey::language << QVariant(QLocale(QLocale::German)) << QVariant(QLocale(QString())) << 1;
}

void TestCalendar::valuesAreStoredAsGiven()
{
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, set);
    QFETCH(int, steps);

    TestRoot root;
    auto *calendar = new Calendar;
    PropertyObserver::setObserverParent(calendar, &root);
    root.connectToRoot();
    // Without the suspension, writing the starting value could add a step of its own and spoil the
    // count below.
    root.suspendUndo();
    // setProperty() returns false for a name that is not a declared property, so this also proves
    // that the key's name matches one.
    QVERIFY(calendar->setProperty(key.name(), stored));
    root.resumeUndo();

    QVERIFY(calendar->setProperty(key.name(), set));
    QCOMPARE(root.undoStack()->count(), steps);
    // For a row without a step the starting value must still be in place.
    QCOMPARE(calendar->property(key.name()), steps ? set : stored);
}

void TestCalendar::undoReportsTheRestoredValue()
{
    TestRoot root;
    auto *calendar = new Calendar;
    PropertyObserver::setObserverParent(calendar, &root);
    root.connectToRoot();
    root.suspendUndo();
    calendar->setStartMonth(1);
    root.resumeUndo();

    calendar->setStartMonth(3);
    QCOMPARE(root.undoStack()->count(), 1);
    QCOMPARE(
        root.undoStack()->text(0),
        PairTranslator::marker(QStringLiteral("Calendar"), QStringLiteral("Calendar start month changed")));
    QCOMPARE(calendar->startMonth(), 3);

    // Attached after the change from 1 to 3, so the one notification counted belongs to the undo.
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);
    root.undoStack()->undo();
    QCOMPARE(calendar->startMonth(), 1);
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
    const QVariantList args = recorder.lastArguments(QStringLiteral("change"));
    QCOMPARE(args.at(0).value<PropertyObserver *>(), calendar);
    QVERIFY(args.at(1).value<PropertyKeyType>() == PropertyKey::startMonth);
    // The old value comes before the new one. Undo reports the move it makes, from 3 back to 1,
    // not the original change.
    QCOMPARE(args.at(2), QVariant(3));
    QCOMPARE(args.at(3), QVariant(1));
}

void TestCalendar::withoutRootStoresAndReportsToTheTopmostObserver()
{
    // Created before the changes so that it can catch messages they log.
    LogCapture log;
    TestShape top;
    // Two levels of observers, to show that a change goes to the top of the chain and is not
    // recorded by the one in between.
    auto *middle = new TestShape(&top);
    auto *calendar = new Calendar;
    PropertyObserver::setObserverParent(calendar, middle);

    calendar->setStartMonth(5);
    calendar->setMarginLeft(NaN);
    QCOMPARE(calendar->startMonth(), 5);
    // NaN is unequal to itself, so the stored value is tested with isnan() instead of a
    // comparison.
    QVERIFY(std::isnan(calendar->marginLeft()));
    QCOMPARE(top.unrootedChanges.size(), 2);
    QVERIFY(middle->unrootedChanges.isEmpty());
    const ObservedChange &change = top.unrootedChanges.first();
    QCOMPARE(change.object, calendar);
    QVERIFY(change.key == PropertyKey::startMonth);
    // The old value shows that a new calendar's start month is 0, not January.
    QCOMPARE(change.oldValue, QVariant(0));
    QCOMPARE(change.newValue, QVariant(5));
    QVERIFY(!log.contains(QStringLiteral("COMMAND DELETED")));
}

// Two classes do not derive directly from CalendarStyle: BottomBig extends BottomShort, and
// LeftList extends RightList.
void TestCalendar::styleClasses_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("CalendarStyleNone") << "CalendarStyleNone"
                                       << "CalendarStyle";
    QTest::newRow("CalendarStyleBottomShort") << "CalendarStyleBottomShort"
                                              << "CalendarStyle";
    QTest::newRow("CalendarStyleBottomBig") << "CalendarStyleBottomBig"
                                            << "CalendarStyleBottomShort";
    QTest::newRow("CalendarStyleDesk") << "CalendarStyleDesk"
                                       << "CalendarStyle";
    QTest::newRow("CalendarStyleFamilyPlanner") << "CalendarStyleFamilyPlanner"
                                                << "CalendarStyle";
    QTest::newRow("CalendarStyleRightList") << "CalendarStyleRightList"
                                            << "CalendarStyle";
    QTest::newRow("CalendarStyleLeftList") << "CalendarStyleLeftList"
                                           << "CalendarStyleRightList";
    QTest::newRow("CalendarStyleMonthlyPlanner") << "CalendarStyleMonthlyPlanner"
                                                 << "CalendarStyle";
}

void TestCalendar::styleClasses()
{
    QFETCH(QString, className);
    QFETCH(QString, baseName);
    std::unique_ptr<CalendarStyle> style(createStyle(qPrintable(className)));
    QVERIFY(style);
    // The meta-object names the class itself only if it has its own Q_OBJECT; otherwise the name
    // of a base would appear here.
    QCOMPARE(QString::fromLatin1(style->metaObject()->className()), className);
    QCOMPARE(QString::fromLatin1(style->metaObject()->superClass()->className()), baseName);
    QVERIFY(style->inherits("ItemStyle"));
    QVERIFY(dynamic_cast<Storable *>(style.get()));
    // Nothing beyond the item style's construction.
    QCOMPARE(style->metaObject()->propertyCount(), ItemStyle::staticMetaObject.propertyCount());
    QVERIFY(!style->shapePath());
    QVERIFY(!style->shadowColor().isValid());
    QCOMPARE(style->useOwnProperty(), quint64(0));
}

void TestCalendar::styleStepAfterTheStyleWasReplaced()
{
    TestRoot root;
    auto *calendar = new Calendar;
    PropertyObserver::setObserverParent(calendar, &root);
    root.connectToRoot();
    root.suspendUndo();
    calendar->replaceCalendarStyle(createStyle("CalendarStyleBottomShort"));
    root.resumeUndo();
    // A QPointer, as the style is deleted further down and the test must notice that without
    // touching freed memory.
    QPointer<CalendarStyle> first = calendar->calendarStyle();
    QVERIFY(first);
    QCOMPARE(first->parent(), calendar);

    // Puts one step on the stack that refers to the first style, the step that must later outlive
    // its target.
    first->setUseOwnProperty(0x100000);
    QCOMPARE(root.undoStack()->count(), 1);

    // The style follows a project attribute: replaced and deleted without a step of its own.
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);
    CalendarStyle *second = createStyle("CalendarStyleLeftList");
    calendar->replaceCalendarStyle(second);
    QCOMPARE(root.undoStack()->count(), 1);
    // Already null here, with no event loop run in between: the old style is deleted during the
    // replacement itself.
    QVERIFY(first.isNull());
    QCOMPARE(calendar->calendarStyle(), second);
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
    QVERIFY(recorder.lastArguments(QStringLiteral("change")).at(1).value<PropertyKeyType>() ==
            PropertyKey::calendarStyle);
    QCOMPARE(recorder.lastArguments(QStringLiteral("change")).at(3).value<CalendarStyle *>(), second);

    // The step of the deleted style does nothing, in both directions, and touches the new style.
    LogCapture log;
    root.undoStack()->undo();
    root.undoStack()->redo();
    // One message for the undo and one for the redo.
    QCOMPARE(log.countContaining(QStringLiteral("no longer exists")), 2);
    // The first style was given 0x100000; a 0 here shows that the step was not applied to its
    // successor.
    QCOMPARE(second->useOwnProperty(), quint64(0));
    QCOMPARE(calendar->calendarStyle(), second);
}

// The moc file is included below because a class with Q_OBJECT is declared in this source file
// rather than in a header.
VELMORA_TEST_MAIN(TestCalendar)
#include "tst_calendar.moc"
