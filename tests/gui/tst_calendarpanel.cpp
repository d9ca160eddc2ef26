// The calendar panel: the binding of every control with its undo step, the colour-conflict rule,
// the opacity drag, the year list, the visibility rules, the colour presets and their buttons,
// the family-planner column editors, and damaged calendars.
#include "CalendarFixture.h"
#include "DialogResponder.h"
#include "LogCapture.h"
#include "PairTranslator.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/Clock.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/CalendarColorPreset.h"
#include "gui/CalendarColorPresetWidget.h"
#include "gui/CalendarPropertyWidget.h"
#include "gui/CheckBox.h"
#include "gui/ColorPicker.h"
#include "gui/ComboBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FlatImageButton.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "model/CalendarStyleFamilyPlanner.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "util/HolidayListLoader.h"
#include "util/LocalisationUtilities.h"

#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

const QColor kDark(0x42, 0x42, 0x42);

// A calendar project in an editor page with the panel on it.
struct CalendarPanel
{
    explicit CalendarPanel(const QString &style = QStringLiteral("bottomShort"),
                           const std::function<void(Calendar *)> &prepare = {})
    {
        fixture.chooseStyle(style);
        fixture.addPages(2);
        if (prepare) {
            fixture.project.suspendUndo();
            prepare(fixture.calendar);
            fixture.project.resumeUndo();
        }
        editor = std::make_unique<DrawingProjectWidget>(&fixture.project);
        panel = std::make_unique<CalendarPropertyWidget>();
        const EditorSelectionState state(editor.get());
        panel->setSelectionState(state);
        panel->updateFromSelection(state);
        panel->resize(320, 900);
        panel->show();
    }

    void refresh() { panel->updateFromSelection(EditorSelectionState(editor.get())); }
    QUndoStack *stack() const { return fixture.project.undoStack(); }
    Calendar *calendar() const { return fixture.calendar; }
    QWidget *control(PropertyKeyType key) const { return panel->controlOf(key); }
    template <class T> T *control(PropertyKeyType key) const { return qobject_cast<T *>(control(key)); }
    QList<ControlChoice> choices(PropertyKeyType key) const
    {
        for (const ControlBinding &binding : panel->controls()) {
            if (binding.key == key)
                return binding.choices;
        }
        return {};
    }

    CalendarProject fixture;
    std::unique_ptr<DrawingProjectWidget> editor;
    std::unique_ptr<CalendarPropertyWidget> panel;
};

// Chooses the value on the control as a user would (the control's own change signal).
void chooseOnControl(CalendarPanel &setup, PropertyKeyType key, const QVariant &value)
{
    QWidget *widget = setup.control(key);
    if (auto *box = qobject_cast<ComboBox *>(widget)) {
        const QList<ControlChoice> choices = setup.choices(key);
        for (int i = 0; i < choices.size(); ++i) {
            if (choices.at(i).value == value) {
                box->setCurrentIndex(i);
                return;
            }
        }
        QFAIL("no such choice");
    } else if (auto *picker = qobject_cast<ColorPicker *>(widget)) {
        QVERIFY(QMetaObject::invokeMethod(picker, "onColorSelected", Q_ARG(QColor, value.value<QColor>())));
    } else if (auto *checkBox = qobject_cast<CheckBox *>(widget)) {
        checkBox->setChecked(value.toBool());
    } else {
        QFAIL("unknown control");
    }
}

// What the control shows, as the value it would write.
QVariant shownValue(const CalendarPanel &setup, PropertyKeyType key)
{
    QWidget *widget = setup.control(key);
    if (auto *box = qobject_cast<ComboBox *>(widget))
        return setup.choices(key).value(box->currentIndex()).value;
    if (auto *picker = qobject_cast<ColorPicker *>(widget))
        return picker->color();
    if (auto *checkBox = qobject_cast<CheckBox *>(widget))
        return checkBox->isChecked();
    if (auto *slider = qobject_cast<SliderValueWidget *>(widget))
        return slider->value();
    return {};
}

// A value as comparable text: locales by name, colours with alpha, booleans as numbers.
QString valueText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QLocale:
        return value.toLocale().name();
    case QMetaType::QColor:
        return value.value<QColor>().name(QColor::HexArgb);
    case QMetaType::Bool:
        return QString::number(int(value.toBool()));
    default:
        return value.toString();
    }
}

PropertyKeyType keyNamed(const QByteArray &name)
{
    static const PropertyKeyType keys[] = {
        PropertyKey::startMonth,      PropertyKey::startYear,         PropertyKey::language,
        PropertyKey::headerColor,     PropertyKey::yearColor,         PropertyKey::weekdayColor,
        PropertyKey::weekNumberColor, PropertyKey::saturdayColor,     PropertyKey::sundayColor,
        PropertyKey::holidayColor,    PropertyKey::gridColor,         PropertyKey::familyMemberColor,
        PropertyKey::backgroundColor, PropertyKey::countFamilyMember, PropertyKey::showWeekNumber,
        PropertyKey::showHolidays,    PropertyKey::backgroundOpacity, PropertyKey::calendarStyle,
    };
    for (PropertyKeyType key : keys) {
        if (name == key.name())
            return key;
    }
    return {};
}

QString calendarText(const char *text)
{
    return PairTranslator::marker(QStringLiteral("Calendar"), QString::fromLatin1(text));
}

QString panelText(const char *text)
{
    return PairTranslator::marker(QStringLiteral("CalendarPropertyWidget"), QString::fromLatin1(text));
}

QImage renderButtons(const QList<CalendarColorPresetWidget *> &buttons)
{
    QImage image(
        QSize(CalendarColorPresetWidget::ButtonSize * int(buttons.size()) + 10 * int(buttons.size() - 1),
              CalendarColorPresetWidget::ButtonSize),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x3C, 0x3C, 0x3C));
    QPainter painter(&image);
    int x = 0;
    for (CalendarColorPresetWidget *button : buttons) {
        button->render(&painter, QPoint(x, 0), QRegion(), QWidget::DrawChildren);
        x += CalendarColorPresetWidget::ButtonSize + 10;
    }
    return image;
}

} // namespace

class TestCalendarPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void registration();
    void binding_data();
    void binding();
    void listsAndStyleEntries();
    void colorConflict_data();
    void colorConflict();
    void styleSwitchesWhileConflictBoxIsOpen();
    void opacityDrag();
    void opacityDragEndsWithThePanel();
    void yearList();
    void visibility_data();
    void visibility();
    void styleNotOffered();
    void presetMatching_data();
    void presetMatching();
    void presetClickAndUndo_data();
    void presetClickAndUndo();
    void customPresetButton();
    void presetButtonLooks();
    void familyMemberColumns();
    void familyMemberNamesKeepTheirColumns_data();
    void familyMemberNamesKeepTheirColumns();
    void familyMemberCountChanges();
    void familyMemberCountIsBounded();
    void damagedCalendar_data();
    void damagedCalendar();

private:
    PairTranslator mTranslator;
    DialogResponder *mResponder = nullptr;
};

void TestCalendarPanel::initTestCase()
{
    Clock::setCurrentDateForTesting(QDate(2025, 6, 15));
    for (const char *text :
         {"Calendar start month changed", "Calendar start year changed", "Calendar language changed",
          "Calendar header color changed", "Calendar year color changed", "Calendar weekday color changed",
          "Calendar weeknumber color changed", "Calendar saturday color changed",
          "Calendar sunday color changed", "Calendar holiday color changed", "Calendar grid color changed",
          "Family Member color changed", "Calendar background color changed",
          "Calendar count family member changed", "Calendar show week number changed",
          "Calendar show Holidays changed", "Calendar background opacity changed", "Family Members Changed"})
        mTranslator.map("Calendar", text);
    for (const char *text : {"Calendar Color Changed", "Change Calendar Preset"})
        mTranslator.map("CalendarPropertyWidget", text);
    QCoreApplication::installTranslator(&mTranslator);
    mResponder = new DialogResponder;
}

void TestCalendarPanel::cleanupTestCase()
{
    delete mResponder;
    QCoreApplication::removeTranslator(&mTranslator);
    HolidayListLoader::setListsForTesting(std::nullopt);
    Clock::setCurrentDateForTesting(std::nullopt);
}

void TestCalendarPanel::init()
{
    mResponder->clear();
    HolidayListLoader::setListsForTesting(QList<HolidayList>{
        HolidayList(QStringLiteral("de"), {{QStringLiteral("en"), QStringLiteral("Germany")}},
                    authoredPublicHolidays(), {})});
}

void TestCalendarPanel::registration()
{
    std::unique_ptr<PropertyWidget> panel(
        PropertyWidgetRegistry::create(QStringLiteral("CalendarPropertyWidget")));
    QVERIFY(qobject_cast<CalendarPropertyWidget *>(panel.get()));
}

void TestCalendarPanel::binding_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("undoText");

    const QString grid = QStringLiteral("bottomShort");
    QTest::newRow("start month") << QByteArray("startMonth") << grid << QVariant(5)
                                 << calendarText("Calendar start month changed");
    QTest::newRow("year") << QByteArray("startYear") << grid << QVariant(2028)
                          << calendarText("Calendar start year changed");
    QTest::newRow("language") << QByteArray("language") << grid
                              << QVariant::fromValue(QLocale(QLocale::French))
                              << calendarText("Calendar language changed");
    QTest::newRow("header colour") << QByteArray("headerColor") << grid << QVariant(QColor(Qt::red))
                                   << calendarText("Calendar header color changed");
    QTest::newRow("background colour")
        << QByteArray("backgroundColor") << grid << QVariant(QColor(Qt::yellow))
        << calendarText("Calendar background color changed");
    QTest::newRow("sunday colour") << QByteArray("sundayColor") << grid << QVariant(QColor(Qt::green))
                                   << calendarText("Calendar sunday color changed");
    QTest::newRow("grid colour") << QByteArray("gridColor") << QStringLiteral("none")
                                 << QVariant(QColor(Qt::cyan)) << calendarText("Calendar grid color changed");
    QTest::newRow("family member colour")
        << QByteArray("familyMemberColor") << QStringLiteral("familyPlanner") << QVariant(QColor(Qt::magenta))
        << calendarText("Family Member color changed");
    QTest::newRow("count columns") << QByteArray("countFamilyMember") << QStringLiteral("familyPlanner")
                                   << QVariant(4) << calendarText("Calendar count family member changed");
    QTest::newRow("week numbers") << QByteArray("showWeekNumber") << grid << QVariant(true)
                                  << calendarText("Calendar show week number changed");
    QTest::newRow("holidays") << QByteArray("showHolidays") << grid << QVariant(true)
                              << calendarText("Calendar show Holidays changed");
}

void TestCalendarPanel::binding()
{
    QFETCH(QByteArray, key);
    QFETCH(QString, style);
    QFETCH(QVariant, value);
    QFETCH(QString, undoText);
    const PropertyKeyType propertyKey = keyNamed(key);
    QVERIFY(!propertyKey.isNull());

    // A calendar that names its holiday list keeps it when holidays are switched on: one step.
    std::function<void(Calendar *)> prepare;
    if (propertyKey == PropertyKey::showHolidays)
        prepare = [](Calendar *calendar) { calendar->setHolidayListKey(QStringLiteral("de;")); };
    CalendarPanel setup(style, prepare);
    const QVariant before = setup.calendar()->property(key.constData());
    QCOMPARE(valueText(shownValue(setup, propertyKey)), valueText(before));
    const int steps = setup.stack()->count();

    chooseOnControl(setup, propertyKey, value);
    QCOMPARE(valueText(setup.calendar()->property(key.constData())), valueText(value));
    QCOMPARE(setup.stack()->count(), steps + 1);
    QCOMPARE(setup.stack()->text(steps), undoText);
    QCOMPARE(mResponder->records().size(), 0);

    // Undo puts the control back and writes nothing of its own.
    setup.stack()->undo();
    QCOMPARE(valueText(setup.calendar()->property(key.constData())), valueText(before));
    QCOMPARE(valueText(shownValue(setup, propertyKey)), valueText(before));
    QCOMPARE(setup.stack()->count(), steps + 1);
    QCOMPARE(setup.stack()->index(), steps);
}

void TestCalendarPanel::listsAndStyleEntries()
{
    CalendarPanel setup;
    auto *months = setup.control<ComboBox>(PropertyKey::startMonth);
    QCOMPARE(months->count(), 12);
    const QLocale locale = LocalisationUtilities::currentLocale();
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(months->itemText(month - 1), locale.standaloneMonthName(month, QLocale::LongFormat));

    const QList<CalendarLanguage> languages = Calendar::supportedLanguages();
    auto *languageBox = setup.control<ComboBox>(PropertyKey::language);
    QCOMPARE(languageBox->count(), languages.size());
    for (int i = 0; i < languages.size(); ++i)
        QCOMPARE(languageBox->itemText(i), languages.at(i).name);

    // The style box: the product's options in order, labelled as for an unknown page count.
    const QList<AttributeValue> options =
        setup.fixture.product->attributeValues(ProductAttribute::calendarStyle);
    QVERIFY(options.size() > 3);
    QCOMPARE(setup.panel->styleComboBox()->count(), options.size());
    for (int i = 0; i < options.size(); ++i)
        QCOMPARE(setup.panel->styleComboBox()->itemText(i),
                 setup.fixture.product->attributeValueLabel(options.at(i), -1));
    QCOMPARE(setup.choices(PropertyKey::calendarStyle)
                 .value(setup.panel->styleComboBox()->currentIndex())
                 .value.value<AttributeValue>()
                 .id(),
             QStringLiteral("bottomShort"));

    // Choosing a style writes the project option as one step; undo brings the box back.
    const int steps = setup.stack()->count();
    chooseOnControl(setup, PropertyKey::calendarStyle,
                    QVariant::fromValue(setup.fixture.option("familyPlanner")));
    QCOMPARE(setup.fixture.project.attribute(ProductAttribute::calendarStyle).id(),
             QStringLiteral("familyPlanner"));
    QVERIFY(qobject_cast<CalendarStyleFamilyPlanner *>(setup.calendar()->calendarStyle()));
    QCOMPARE(setup.stack()->count(), steps + 1);
    QVERIFY(!setup.panel->countColumnsWidget()->isHidden());
    setup.stack()->undo();
    QCOMPARE(shownValue(setup, PropertyKey::calendarStyle).value<AttributeValue>().id(),
             QStringLiteral("bottomShort"));
    QVERIFY(setup.panel->countColumnsWidget()->isHidden());
    QCOMPARE(setup.stack()->count(), steps + 1);
}

void TestCalendarPanel::colorConflict_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QByteArray>("chosenKey");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QColor>("otherAfter");

    QTest::newRow("header like background")
        << QStringLiteral("bottomShort") << QByteArray("headerColor") << QColor(Qt::white)
        << QStringLiteral("Background") << QColor(Qt::black);
    QTest::newRow("background like header")
        << QStringLiteral("desk") << QByteArray("backgroundColor") << kDark << QStringLiteral("Header")
        << QColor(255 - kDark.red(), 255 - kDark.green(), 255 - kDark.blue());
    // The monthly planner has no coloured header: no rule.
    QTest::newRow("monthly planner") << QStringLiteral("monthlyPlanner") << QByteArray("headerColor")
                                     << QColor(Qt::white) << QString() << QColor(Qt::white);
}

void TestCalendarPanel::colorConflict()
{
    QFETCH(QString, style);
    QFETCH(QByteArray, chosenKey);
    QFETCH(QColor, chosen);
    QFETCH(QString, part);
    QFETCH(QColor, otherAfter);

    CalendarPanel setup(style);
    const bool headerChosen = chosenKey == "headerColor";
    const PropertyKeyType key = headerChosen ? PropertyKey::headerColor : PropertyKey::backgroundColor;
    const PropertyKeyType other = headerChosen ? PropertyKey::backgroundColor : PropertyKey::headerColor;
    const QColor chosenBefore = setup.calendar()->property(key.name()).value<QColor>();
    const QColor otherBefore = setup.calendar()->property(other.name()).value<QColor>();
    const int steps = setup.stack()->count();

    if (!part.isEmpty())
        mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    chooseOnControl(setup, key, chosen);

    QCOMPARE(setup.calendar()->property(key.name()).value<QColor>(), chosen);
    QCOMPARE(setup.calendar()->property(other.name()).value<QColor>(), otherAfter);
    QCOMPARE(shownValue(setup, other).value<QColor>(), otherAfter);
    QCOMPARE(setup.stack()->count(), steps + 1);
    if (part.isEmpty()) {
        QCOMPARE(mResponder->records().size(), 0);
        return;
    }
    QCOMPARE(mResponder->records().size(), 1);
    const DialogRecord box = mResponder->lastRecord();
    QVERIFY(box.expected);
    QCOMPARE(box.title, QStringLiteral("Invalid Color"));
    QCOMPARE(box.text,
             QStringLiteral("The selected color is the same as your %1 color.\nWe automatically adjusted "
                            "the color.")
                 .arg(part));
    QCOMPARE(box.buttons.size(), 1);
    QCOMPARE(setup.stack()->text(steps), panelText("Calendar Color Changed"));

    setup.stack()->undo();
    QCOMPARE(setup.calendar()->property(key.name()).value<QColor>(), chosenBefore);
    QCOMPARE(setup.calendar()->property(other.name()).value<QColor>(), otherBefore);
    QCOMPARE(shownValue(setup, key).value<QColor>(), chosenBefore);
    QCOMPARE(shownValue(setup, other).value<QColor>(), otherBefore);
}

void TestCalendarPanel::styleSwitchesWhileConflictBoxIsOpen()
{
    CalendarPanel setup;
    Project *project = &setup.fixture.project;
    const AttributeValue family = setup.fixture.option("familyPlanner");
    const AttributeValue planner = setup.fixture.option("monthlyPlanner");
    const AttributeValue desk = setup.fixture.option("desk");
    // Runs inside the warning box's event loop, before the box is answered.
    QTimer::singleShot(0, project, [project, family, planner, desk] {
        project->setAttribute(ProductAttribute::calendarStyle, family);
        project->setAttribute(ProductAttribute::calendarStyle, planner);
        project->setAttribute(ProductAttribute::calendarStyle, desk);
    });
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    const int steps = setup.stack()->count();
    chooseOnControl(setup, PropertyKey::headerColor, QColor(Qt::white));

    QCOMPARE(mResponder->records().size(), 1);
    QCOMPARE(setup.calendar()->headerColor(), QColor(Qt::white));
    QCOMPARE(setup.calendar()->backgroundColor(), QColor(Qt::black));
    QCOMPARE(setup.stack()->count(), steps + 4);
    QCOMPARE(setup.stack()->text(steps + 3), panelText("Calendar Color Changed"));
    // The box shows the style the project has now.
    QCOMPARE(shownValue(setup, PropertyKey::calendarStyle).value<AttributeValue>().id(),
             QStringLiteral("desk"));
    QVERIFY(setup.panel->countColumnsWidget()->isHidden());
    // The panel goes on working.
    chooseOnControl(setup, PropertyKey::startMonth, 3);
    QCOMPARE(setup.calendar()->startMonth(), 3);
}

void TestCalendarPanel::opacityDrag()
{
    CalendarPanel setup;
    auto *opacity = setup.control<SliderValueWidget>(PropertyKey::backgroundOpacity);
    QVERIFY(opacity);
    QCOMPARE(opacity->value(), 100.0);
    const int steps = setup.stack()->count();

    opacity->slider()->setSliderDown(true);
    for (int position : {90, 70, 55, 40})
        opacity->slider()->setValue(position);
    QVERIFY(PropertyObserver::isGroupedChangeOpen(setup.calendar()));
    opacity->slider()->setSliderDown(false);

    QVERIFY(!PropertyObserver::isGroupedChangeOpen(setup.calendar()));
    QCOMPARE(setup.calendar()->backgroundOpacity(), 0.4);
    QCOMPARE(setup.stack()->count(), steps + 1);
    QCOMPARE(setup.stack()->text(steps), calendarText("Calendar background opacity changed"));

    setup.stack()->undo();
    QCOMPARE(setup.calendar()->backgroundOpacity(), 1.0);
    QCOMPARE(opacity->value(), 100.0);
}

void TestCalendarPanel::opacityDragEndsWithThePanel()
{
    CalendarPanel setup;
    auto *opacity = setup.control<SliderValueWidget>(PropertyKey::backgroundOpacity);
    const int steps = setup.stack()->count();
    opacity->slider()->setSliderDown(true);
    opacity->slider()->setValue(60);
    setup.panel.reset();

    QVERIFY(!PropertyObserver::isGroupedChangeOpen(setup.calendar()));
    QCOMPARE(setup.calendar()->backgroundOpacity(), 0.6);
    QCOMPARE(setup.stack()->count(), steps + 1);
    setup.stack()->undo();
    QCOMPARE(setup.calendar()->backgroundOpacity(), 1.0);
}

void TestCalendarPanel::yearList()
{
    CalendarPanel setup(QStringLiteral("bottomShort"),
                        [](Calendar *calendar) { calendar->setStartYear(2023); });
    ComboBox *years = setup.panel->yearComboBox();
    QStringList texts;
    for (int i = 0; i < years->count(); ++i)
        texts.append(years->itemText(i));
    QCOMPARE(texts, QStringList({"2023", "2025", "2026", "2027", "2028", "2029"}));
    QCOMPARE(years->currentText(), QStringLiteral("2023"));
    QCOMPARE(years->property("showsInactiveValue").toString(), QStringLiteral("true"));
    auto *model = qobject_cast<QStandardItemModel *>(years->model());
    QVERIFY(model);
    QVERIFY(!model->item(0)->isEnabled());
    for (int i = 1; i < years->count(); ++i)
        QVERIFY(model->item(i)->isEnabled());

    // The application style draws the inactive year in its disabled foreground colour.
    const ApplicationStyle style = ApplicationStyleLoader::instance()->style(2);
    QVERIFY(!style.styleSheet.isEmpty());
    setup.panel->setStyleSheet(style.styleSheet);
    const QColor inactive = style.color(QStringLiteral("$disabledForegroundColor"));
    const QColor active = style.color(QStringLiteral("$controlForegroundColor"));
    QVERIFY(inactive.isValid() && active.isValid() && inactive != active);
    QCOMPARE(years->palette().color(QPalette::Text), inactive);

    chooseOnControl(setup, PropertyKey::startYear, 2026);
    QCOMPARE(setup.calendar()->startYear(), 2026);
    QCOMPARE(years->property("showsInactiveValue").toString(), QStringLiteral("false"));
    QCOMPARE(years->palette().color(QPalette::Text), active);
    // The list is rebuilt in the next turn of the event loop: the old year is gone.
    QTRY_COMPARE(years->count(), 5);
    QCOMPARE(years->currentText(), QStringLiteral("2026"));

    // Undo brings the old year back, inactive again.
    setup.stack()->undo();
    QCOMPARE(years->count(), 6);
    QCOMPARE(years->currentText(), QStringLiteral("2023"));
    QCOMPARE(years->property("showsInactiveValue").toString(), QStringLiteral("true"));
}

void TestCalendarPanel::visibility_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("listsLoaded");
    QTest::addColumn<bool>("hasStyle");
    QTest::addColumn<bool>("familyPlanner");

    QTest::newRow("no style") << QString() << true << false << false;
    QTest::newRow("style without grid") << QStringLiteral("none") << true << false << false;
    QTest::newRow("wall") << QStringLiteral("bottomBig") << true << true << false;
    QTest::newRow("family planner") << QStringLiteral("familyPlanner") << true << true << true;
    QTest::newRow("wall without lists") << QStringLiteral("bottomBig") << false << true << false;
    QTest::newRow("family planner without lists") << QStringLiteral("familyPlanner") << false << true << true;
    QTest::newRow("style without grid nor lists") << QStringLiteral("none") << false << false << false;
}

void TestCalendarPanel::visibility()
{
    QFETCH(QString, style);
    QFETCH(bool, listsLoaded);
    QFETCH(bool, hasStyle);
    QFETCH(bool, familyPlanner);
    if (!listsLoaded)
        HolidayListLoader::setListsForTesting(QList<HolidayList>());

    CalendarPanel setup(style);
    QCOMPARE(setup.calendar()->hasCalendarStyle(), hasStyle);
    for (const ControlBinding &binding : setup.panel->controls()) {
        bool shown = hasStyle;
        if (binding.key == PropertyKey::calendarStyle || binding.key == PropertyKey::gridColor)
            shown = true;
        if (!listsLoaded &&
            (binding.key == PropertyKey::showHolidays || binding.key == PropertyKey::holidayColor))
            shown = false;
        // The holiday list chooser only supplies the default list; it is never shown.
        if (binding.key == PropertyKey::holidayListKey)
            shown = false;
        QVERIFY2(binding.widget->isHidden() != shown, binding.key.name());
    }
    QCOMPARE(!setup.panel->holidaySetContainer()->isHidden(), hasStyle);
    QCOMPARE(!setup.panel->addSetButton()->isHidden(), hasStyle);
    QCOMPARE(!setup.panel->countColumnsWidget()->isHidden(), familyPlanner);
    QCOMPARE(!setup.panel->familyMemberContainer()->isHidden(), familyPlanner);
    QCOMPARE(!setup.panel->familyMemberColorRow()->isHidden(), familyPlanner);
    QCOMPARE(setup.panel->familyMemberEdits().size(), 1);
    QVERIFY(setup.panel->holidayListRow()->isHidden());
}

void TestCalendarPanel::styleNotOffered()
{
    CalendarPanel setup(QStringLiteral("desk"));
    const int index = setup.panel->styleComboBox()->currentIndex();
    QVERIFY(index >= 0);
    AttributeValue foreign = setup.fixture.option("desk");
    foreign.setValue(AttributeValueKeys::id, QStringLiteral("ghost"));
    LogCapture log;
    setup.fixture.project.setAttribute(ProductAttribute::calendarStyle, foreign);
    QVERIFY(log.contains(QStringLiteral("not have")));
    QCOMPARE(setup.panel->styleComboBox()->currentIndex(), index);
}

void TestCalendarPanel::presetMatching_data()
{
    QTest::addColumn<QColor>("weekNumberColor");
    QTest::addColumn<QColor>("sundayColor");
    QTest::addColumn<int>("selected");

    QTest::newRow("preset 1") << kDark << kDark << 1;
    QTest::newRow("preset 1, other week numbers") << QColor(Qt::red) << kDark << 1;
    QTest::newRow("own colours") << kDark << QColor(Qt::red) << int(CalendarColorPresetWidget::CustomId);
}

void TestCalendarPanel::presetMatching()
{
    QFETCH(QColor, weekNumberColor);
    QFETCH(QColor, sundayColor);
    QFETCH(int, selected);

    CalendarPanel setup(QStringLiteral("bottomShort"), [&](Calendar *calendar) {
        calendar->setWeekNumberColor(weekNumberColor);
        calendar->setSundayColor(sundayColor);
    });
    for (int id : {1, 2, int(CalendarColorPresetWidget::CustomId)})
        QCOMPARE(setup.panel->presetWidget(id)->isSelected(), id == selected);
    QCOMPARE(setup.panel->customColorContainer()->isHidden(),
             selected != CalendarColorPresetWidget::CustomId);
}

void TestCalendarPanel::presetClickAndUndo_data()
{
    QTest::addColumn<QColor>("sundayColor");
    QTest::addColumn<int>("selectedAfterUndo");

    QTest::newRow("from preset 1") << kDark << 1;
    QTest::newRow("from own colours") << QColor(Qt::red) << int(CalendarColorPresetWidget::CustomId);
}

void TestCalendarPanel::presetClickAndUndo()
{
    QFETCH(QColor, sundayColor);
    QFETCH(int, selectedAfterUndo);

    CalendarPanel setup(QStringLiteral("bottomShort"),
                        [&](Calendar *calendar) { calendar->setSundayColor(sundayColor); });
    const int steps = setup.stack()->count();
    QTest::mouseClick(setup.panel->presetWidget(2), Qt::LeftButton);

    const CalendarColorPreset *dark = setup.panel->presets().value(1);
    QCOMPARE(dark->id(), 2);
    Calendar *calendar = setup.calendar();
    QCOMPARE(calendar->backgroundColor(), QColor(Qt::black));
    QCOMPARE(calendar->headerColor(), QColor(Qt::white));
    QCOMPARE(calendar->weekdayColor(), QColor(0xEB, 0xEB, 0xEB));
    QCOMPARE(calendar->weekNumberColor(), QColor(0xEB, 0xEB, 0xEB));
    QCOMPARE(calendar->saturdayColor(), QColor(0xEB, 0xEB, 0xEB));
    QCOMPARE(calendar->holidayColor(), QColor(Qt::white));
    QCOMPARE(calendar->yearColor(), QColor(0xA8, 0xA8, 0xA8));
    QCOMPARE(calendar->gridColor(), QColor(0x21, 0x21, 0x21));
    QCOMPARE(calendar->sundayColor(), QColor(Qt::white));
    QCOMPARE(calendar->familyMemberColor(), QColor(0xEB, 0xEB, 0xEB));
    QCOMPARE(setup.stack()->count(), steps + 1);
    QCOMPARE(setup.stack()->text(steps), panelText("Change Calendar Preset"));
    QVERIFY(setup.panel->presetWidget(2)->isSelected());
    QVERIFY(!setup.panel->presetWidget(1)->isSelected());
    QVERIFY(setup.panel->customColorContainer()->isHidden());
    QCOMPARE(shownValue(setup, PropertyKey::gridColor).value<QColor>(), QColor(0x21, 0x21, 0x21));
    QCOMPARE(mResponder->records().size(), 0);
    // The preset shown already: a second click records nothing.
    QTest::mouseClick(setup.panel->presetWidget(2), Qt::LeftButton);
    QCOMPARE(setup.stack()->count(), steps + 1);

    setup.stack()->undo();
    QCOMPARE(calendar->sundayColor(), sundayColor);
    QCOMPARE(calendar->backgroundColor(), QColor(Qt::white));
    QCOMPARE(calendar->gridColor(), QColor(0xEB, 0xEB, 0xEB));
    for (int id : {1, 2, int(CalendarColorPresetWidget::CustomId)})
        QCOMPARE(setup.panel->presetWidget(id)->isSelected(), id == selectedAfterUndo);
    QCOMPARE(setup.panel->customColorContainer()->isHidden(),
             selectedAfterUndo != CalendarColorPresetWidget::CustomId);
    // A click on the button shown selected keeps the step to redo.
    QTest::mouseClick(setup.panel->presetWidget(selectedAfterUndo), Qt::LeftButton);
    QVERIFY(setup.stack()->canRedo());
    QCOMPARE(setup.stack()->count(), steps + 1);
}

void TestCalendarPanel::customPresetButton()
{
    CalendarPanel setup;
    QVERIFY(setup.panel->customColorContainer()->isHidden());
    const int steps = setup.stack()->count();
    QTest::mouseClick(setup.panel->presetWidget(CalendarColorPresetWidget::CustomId), Qt::LeftButton);
    QVERIFY(!setup.panel->customColorContainer()->isHidden());
    QVERIFY(setup.panel->presetWidget(CalendarColorPresetWidget::CustomId)->isSelected());
    QVERIFY(!setup.panel->presetWidget(1)->isSelected());
    QCOMPARE(setup.stack()->count(), steps);

    // Editing there keeps the rows while the colours match no preset.
    chooseOnControl(setup, PropertyKey::sundayColor, QColor(Qt::red));
    QVERIFY(!setup.panel->customColorContainer()->isHidden());
    QVERIFY(setup.panel->presetWidget(CalendarColorPresetWidget::CustomId)->isSelected());
    // The panel's own edits keep them even when the colours equal a preset again.
    chooseOnControl(setup, PropertyKey::sundayColor, QColor(Qt::blue));
    QVERIFY(!setup.panel->customColorContainer()->isHidden());
    QCOMPARE(setup.stack()->count(), steps + 2);
    // A notification that finds no preset keeps them; one that finds a preset folds them.
    setup.stack()->undo();
    QCOMPARE(setup.calendar()->sundayColor(), QColor(Qt::red));
    QVERIFY(!setup.panel->customColorContainer()->isHidden());
    QVERIFY(setup.panel->presetWidget(CalendarColorPresetWidget::CustomId)->isSelected());
    setup.stack()->undo();
    QCOMPARE(setup.calendar()->sundayColor(), kDark);
    QVERIFY(setup.panel->customColorContainer()->isHidden());
    QVERIFY(setup.panel->presetWidget(1)->isSelected());
    QVERIFY(!setup.panel->presetWidget(CalendarColorPresetWidget::CustomId)->isSelected());
}

void TestCalendarPanel::presetButtonLooks()
{
    CalendarPanel setup;
    QList<CalendarColorPresetWidget *> buttons;
    for (int id : {1, 2, int(CalendarColorPresetWidget::CustomId)}) {
        CalendarColorPresetWidget *button = setup.panel->presetWidget(id);
        QCOMPARE(button->size(), QSize(30, 30));
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        button->setSelected(false);
        buttons.append(button);
    }
    VELMORA_COMPARE_REFERENCE(renderButtons(buttons), "gui/reference/calendar_presets_plain.png");

    // Entering draws the ring, leaving removes it.
    for (CalendarColorPresetWidget *button : buttons) {
        QEnterEvent enter(QPointF(15, 15), QPointF(15, 15), QPointF(15, 15));
        QApplication::sendEvent(button, &enter);
        QVERIFY(button->isHovered());
    }
    VELMORA_COMPARE_REFERENCE(renderButtons(buttons), "gui/reference/calendar_presets_hovered.png");
    for (CalendarColorPresetWidget *button : buttons) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QVERIFY(!button->isHovered());
    }
    VELMORA_COMPARE_REFERENCE(renderButtons(buttons), "gui/reference/calendar_presets_plain.png");

    for (CalendarColorPresetWidget *button : buttons)
        button->setSelected(true);
    VELMORA_COMPARE_REFERENCE(renderButtons(buttons), "gui/reference/calendar_presets_selected.png");
}

void TestCalendarPanel::familyMemberColumns()
{
    CalendarPanel setup(QStringLiteral("familyPlanner"), [](Calendar *calendar) {
        calendar->setCountFamilyMember(3);
        calendar->setFamilyMembers(QStringLiteral("Anna;Ben;"));
    });
    QList<QLineEdit *> edits = setup.panel->familyMemberEdits();
    QCOMPARE(edits.size(), 3);
    QStringList labels;
    for (QLabel *label : setup.panel->familyMemberContainer()->findChildren<QLabel *>())
        labels.append(label->text());
    QCOMPARE(labels, QStringList({"Title Column 1", "Title Column 2", "Title Column 3"}));
    QCOMPARE(edits.at(0)->text(), QStringLiteral("Anna"));
    QCOMPARE(edits.at(1)->text(), QStringLiteral("Ben"));
    QCOMPARE(edits.at(2)->text(), QString());

    const int steps = setup.stack()->count();
    edits.at(2)->setText(QStringLiteral("Cleo"));
    emit edits.at(2)->editingFinished();
    QCOMPARE(setup.calendar()->familyMembers(), QStringLiteral("Anna;Ben;Cleo;"));
    QCOMPARE(setup.stack()->count(), steps + 1);
    QCOMPARE(setup.stack()->text(steps), calendarText("Family Members Changed"));

    // Finishing without a change writes nothing.
    emit edits.at(0)->editingFinished();
    QCOMPARE(setup.stack()->count(), steps + 1);

    // Undoing the names shows the earlier ones again (a later commit must not write them back).
    setup.stack()->undo();
    edits = setup.panel->familyMemberEdits();
    QCOMPARE(edits.size(), 3);
    QCOMPARE(edits.at(2)->text(), QString());
    emit edits.at(1)->editingFinished();
    QCOMPARE(setup.calendar()->familyMembers(), QStringLiteral("Anna;Ben;;"));
}

void TestCalendarPanel::familyMemberNamesKeepTheirColumns_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typed") << "typed";
    QTest::newRow("pasted") << "pasted";
}

// A name cannot take the separator of the stored names: the names of the later columns stay in
// their columns.
void TestCalendarPanel::familyMemberNamesKeepTheirColumns()
{
    QFETCH(QString, how);
    CalendarPanel setup(QStringLiteral("familyPlanner"), [](Calendar *calendar) {
        calendar->setCountFamilyMember(3);
        calendar->setFamilyMembers(QStringLiteral("Anna;;Dan;"));
    });
    QLineEdit *second = setup.panel->familyMemberEdits().at(1);
    if (how == QLatin1String("typed")) {
        QTest::keyClicks(second, QStringLiteral("B;C"));
    } else {
        QGuiApplication::clipboard()->setText(QStringLiteral("B;C"));
        second->paste();
    }
    emit second->editingFinished();
    const QStringList parts = setup.calendar()->familyMembers().split(QLatin1Char(';'));
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0), QStringLiteral("Anna"));
    QVERIFY2(!parts.at(1).contains(QLatin1Char(';')), qPrintable(parts.at(1)));
    QCOMPARE(parts.at(2), QStringLiteral("Dan"));
}

void TestCalendarPanel::familyMemberCountChanges()
{
    {
        CalendarPanel setup(QStringLiteral("familyPlanner"),
                            [](Calendar *calendar) { calendar->setCountFamilyMember(3); });
        const QList<QLineEdit *> edits = setup.panel->familyMemberEdits();
        QCOMPARE(edits.size(), 3);
        emit edits.at(1)->editingFinished();
        QCOMPARE(setup.calendar()->familyMembers(), QStringLiteral(";;;"));
    }
    CalendarPanel setup(QStringLiteral("familyPlanner"), [](Calendar *calendar) {
        calendar->setCountFamilyMember(3);
        calendar->setFamilyMembers(QStringLiteral("Anna;Ben;Cleo;"));
    });
    chooseOnControl(setup, PropertyKey::countFamilyMember, 2);
    QList<QLineEdit *> edits = setup.panel->familyMemberEdits();
    QCOMPARE(edits.size(), 2);
    QCOMPARE(setup.panel->familyMemberContainer()->findChildren<QLineEdit *>().size(), 2);
    QCOMPARE(edits.at(1)->text(), QStringLiteral("Ben"));
    // The name beyond the count stays until the next commit.
    QCOMPARE(setup.calendar()->familyMembers(), QStringLiteral("Anna;Ben;Cleo;"));
    emit edits.at(0)->editingFinished();
    QCOMPARE(setup.calendar()->familyMembers(), QStringLiteral("Anna;Ben;"));

    // Undoing the commit and the count rebuilds three editors.
    setup.stack()->undo();
    setup.stack()->undo();
    QCOMPARE(setup.calendar()->countFamilyMember(), 3);
    edits = setup.panel->familyMemberEdits();
    QCOMPARE(edits.size(), 3);
    QCOMPARE(edits.at(2)->text(), QStringLiteral("Cleo"));
    QCOMPARE(shownValue(setup, PropertyKey::countFamilyMember).toInt(), 3);
}

void TestCalendarPanel::familyMemberCountIsBounded()
{
    // A damaged file: a count that nothing bounds and ten thousand empty names.
    CalendarPanel setup(QStringLiteral("familyPlanner"), [](Calendar *calendar) {
        calendar->setCountFamilyMember(1000000);
        calendar->setFamilyMembers(QString(10000, QLatin1Char(';')));
    });
    QCOMPARE(setup.panel->familyMemberEdits().size(), CalendarPropertyWidget::MaximumFamilyMembers);
    QCOMPARE(setup.panel->familyMemberContainer()->findChildren<QLineEdit *>().size(),
             CalendarPropertyWidget::MaximumFamilyMembers);
    QCOMPARE(setup.calendar()->countFamilyMember(), 1000000);
}

void TestCalendarPanel::damagedCalendar_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("logged");

    QTest::newRow("start month 13") << 0 << QStringLiteral("not have");
    QTest::newRow("start month 0") << 1 << QStringLiteral("not have");
    QTest::newRow("invalid colours") << 2 << QString();
    QTest::newRow("opacity not a number") << 3 << QString();
    QTest::newRow("opacity 7") << 4 << QString();
    QTest::newRow("language not offered") << 5 << QStringLiteral("not have");
    QTest::newRow("count 0") << 6 << QStringLiteral("not have");
}

void TestCalendarPanel::damagedCalendar()
{
    QFETCH(int, damage);
    QFETCH(QString, logged);

    LogCapture log;
    CalendarPanel setup(QStringLiteral("familyPlanner"), [damage](Calendar *calendar) {
        switch (damage) {
        case 0:
            calendar->setStartMonth(13);
            break;
        case 1:
            calendar->setStartMonth(0);
            break;
        case 2:
            calendar->setHeaderColor(QColor());
            calendar->setBackgroundColor(QColor());
            calendar->setGridColor(QColor());
            break;
        case 3:
            calendar->setBackgroundOpacity(std::numeric_limits<double>::quiet_NaN());
            break;
        case 4:
            calendar->setBackgroundOpacity(7);
            break;
        case 5:
            calendar->setLanguage(QLocale(QLocale::Japanese));
            break;
        case 6:
            calendar->setCountFamilyMember(0);
            break;
        }
    });
    if (!logged.isEmpty())
        QVERIFY(log.contains(logged));
    auto *opacity = setup.control<SliderValueWidget>(PropertyKey::backgroundOpacity);
    QVERIFY(opacity->value() >= 0 && opacity->value() <= 100);
    if (damage == 4)
        QCOMPARE(opacity->value(), 100.0);
    if (damage == 6)
        QCOMPARE(setup.panel->familyMemberEdits().size(), 0);
    // The panel still writes.
    chooseOnControl(setup, PropertyKey::startYear, 2027);
    QCOMPARE(setup.calendar()->startYear(), 2027);
}

VELMORA_TEST_MAIN(TestCalendarPanel)
#include "tst_calendarpanel.moc"
