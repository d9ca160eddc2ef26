// The magnetic-grid pop-over on real projects: its controls and their bounds, the margin labels
// of flat and bound products, the mode switches with their analytics, settings and enabling
// rule, the R key, which of the project's grids an edit writes and what is shown after it, the
// saved-style chooser, "Reset All", stored values beyond the controls' bounds, a project without
// current sheet, presses inside and outside, and the background in both application styles.
#include "PanelFixture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/CheckBox.h"
#include "gui/ColorPicker.h"
#include "gui/ComboBox.h"
#include "gui/FlatImageButton.h"
#include "gui/HighlightContainerWidget.h"
#include "gui/MagnetPopoverWidget.h"
#include "gui/RadioButton.h"
#include "gui/SavedMagneticDefinitionChanger.h"
#include "gui/SpinBox.h"
#include "model/Product.h"
#include "model/SavedMagneticGridDefinition.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace velmora::test;

namespace {

// Goes past the setters of UserDefault, so a test can put any value under a key, even text such as
// "abc" where a number is expected. The sync() writes the value out at once instead of leaving it
// to a later turn of the event loop.
void storeRaw(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

// The label left of a control in its section's grid.
QString labelOf(QWidget *control)
{
    // Climbs from the control through all its ancestors, because a control may sit in a plain
    // container inside the section, or sections may be nested.
    for (QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        auto *section = qobject_cast<HighlightContainerWidget *>(parent);
        if (!section)
            continue;
        QGridLayout *grid = section->gridLayout();
        const int index = grid->indexOf(control);
        // indexOf() is negative when the section's grid does not hold the control directly; the
        // search then goes on with the next ancestor.
        if (index < 0)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // Only the row of the control matters: the text is read from column 0 of that row,
        // whatever column the control is in. An empty cell gives a null item, and a widget that is
        // no QLabel fails the cast; both end as an empty string.
        QLayoutItem *item = grid->itemAtPosition(row, 0);
        auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        return label ? label->text() : QString();
    }
    // A control in no section gives an empty string too, so a comparison with an expected label
    // fails just as it does for a missing label.
    return QString();
}

// Builds a definition for the tests with one margin for all four sides. Fields not set here keep
// what a default-constructed definition has, so two calls with the same arguments can be compared
// as equal.
MagneticGridDefinition grid(int rows, int columns, double gap, double margin = 0)
{
    MagneticGridDefinition definition;
    definition.rows = rows;
    definition.columns = columns;
    definition.gap = gap;
    definition.top = definition.left = definition.right = definition.bottom = margin;
    return definition;
}

// The colour most pixels of the picture have.
QColor dominantColor(const QImage &image)
{
    // Counts each exact pixel value, so two nearly equal shades are separate entries. When two
    // colours tie, the winner depends on the order of the hash, so this is meant for pictures with
    // one clear background.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // For an image without pixels the loop below never runs and the result is this 0, a fully
    // transparent black.
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgba(best);
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and around every row of a
// data-driven one, so each run gets its own project and pop-over. The settings in UserDefault are
// shared by all runs, which is why init() puts them back to known values. A test calls make()
// first, or after storing whatever the pop-over has to find when it is built.
class TestMagnetPopover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionOnAnA4Page();
    void marginLabelsFollowTheProduct_data();
    void marginLabelsFollowTheProduct();
    void storedModeIsChecked_data();
    void storedModeIsChecked();
    void modeSwitchesSendEventsAndStoreTheMode_data();
    void modeSwitchesSendEventsAndStoreTheMode();
    void keyRCyclesTheModes();
    void checkBoxesStoreTheirSettings();
    void editOnASingleCoverWritesTheCoverGrid();
    void editOnADoublePageWritesThePageGrid();
    void resetAllLetsTheProductGridApply();
    void pickingNoStyleIsAReset();
    void pickingASavedStyleStoresIt();
    void storedValuesBeyondTheBoundsAreShownClamped();
    void withoutCurrentSheetNothingIsWritten();
    void pressesInsideKeepItOpen();
    void backgroundInBothStyles_data();
    void backgroundInBothStyles();

private:
    // A project of the product on its first sheet of `sheetType` (any sheet when -1) and a
    // pop-over for it.
    void make(const QString &productId, int sheetType = Sheet::DoublePage);

    // Owns the project that the pop-over works on. It is declared before the pop-over, so the
    // pop-over is destroyed first.
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<MagnetPopoverWidget> popover;
    // Points to a sheet owned by the fixture's project; it is valid only as long as the fixture
    // lives.
    Sheet *shown = nullptr;
    // Analytics events since init(), each as "category/action/label/value".
    QStringList events;
};

// Runs once before all tests. Several of them compare the recorded events, so a failure here stops
// the whole run instead of letting those tests fail one by one.
void TestMagnetPopover::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

void TestMagnetPopover::init()
{
    events.clear();
    // The sink captures this object and stays installed until cleanup() replaces it with an empty
    // function.
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            // The first arg() fills %1 to %3 with the three strings and the second puts the number
            // into %4. An event with an empty label and the value -1 becomes
            // "App/ActivateGrid//-1".
            events.append(QStringLiteral("%1/%2/%3/%4")
                              .arg(GoogleAnalyticsManager::categoryName(category), action, label)
                              .arg(value));
        });
    // Mode 2 is the grid mode, the one in which the spin boxes, the check boxes and "Reset All"
    // are enabled. Tests that edit the grid depend on this start.
    UserDefault::setMagnetMode(2);
    UserDefault::setMagnetGridAlwaysOn(false);
    UserDefault::setUseMagnetism(true);
    UserDefault *settings = UserDefault::instance();
    // Styles saved by one test would still be there in the next. Entry 0 stands for no saved style
    // and is kept; removing entry 1 moves the later ones down, so the same index is removed until
    // one entry is left.
    while (settings->savedMagneticGridDefinitions().size() > 1)
        settings->removeSavedMagneticGridDefinition(1);
}

// Also runs after a failed test. The pop-over goes before the fixture whose project it was built
// on.
void TestMagnetPopover::cleanup()
{
    popover.reset();
    fixture.reset();
    shown = nullptr;
    GoogleAnalyticsManager::setEventSinkForTesting({});
}

void TestMagnetPopover::make(const QString &productId, int sheetType)
{
    PanelSetup setup;
    setup.productId = productId;
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    shown = nullptr;
    for (Sheet *sheet : fixture->project()->sheets()) {
        // A negative type accepts the first sheet of any type; the flat-sheet row of the margin
        // label test uses this.
        if (sheetType < 0 || sheet->type() == sheetType) {
            shown = sheet;
            break;
        }
    }
    QVERIFY2(shown, "no sheet of that type");
    // Has to come before the pop-over is built: without a current sheet it shows an empty
    // definition and takes 100 as the upper bound of its margins, as
    // withoutCurrentSheetNothingIsWritten() checks.
    fixture->project()->setCurrentSheet(shown);
    popover = std::make_unique<MagnetPopoverWidget>(fixture->project());
}

void TestMagnetPopover::constructionOnAnA4Page()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    QVERIFY(popover->windowFlags().testFlag(Qt::Popup));
    QCOMPARE(popover->minimumWidth(), 220);
    QCOMPARE(popover->maximumWidth(), 220);
    struct Range
    {
        SpinBox *box;
        int minimum;
        int maximum;
        QString suffix;
    };
    const QString mm = QStringLiteral(" mm");
    // The margin bounds are the size of one A4 portrait page in millimetres: 297 for top and
    // bottom, 210 for left and right. The sheet shown is a double page, yet the horizontal bound
    // stays the width of a single page.
    const QList<Range> ranges{{popover->rowsBox(), 1, 30, QString()},   {popover->columnsBox(), 1, 30, QString()},
                              {popover->gapBox(), 0, 25, mm},           {popover->topBox(), 0, 297, mm},
                              {popover->bottomBox(), 0, 297, mm},       {popover->leftBox(), 0, 210, mm},
                              {popover->rightBox(), 0, 210, mm}};
    for (const Range &range : ranges) {
        QCOMPARE(range.box->minimum(), range.minimum);
        QCOMPARE(range.box->maximum(), range.maximum);
        QCOMPARE(range.box->suffix(), range.suffix);
        QCOMPARE(range.box->width(), 80);
    }
    // These checks also prove that each control lies in the grid of a section, since labelOf()
    // returns an empty string otherwise. The labels of the left and right margins depend on the
    // product and have their own test.
    QCOMPARE(labelOf(popover->definitionChanger()), QStringLiteral("Custom Style:"));
    QCOMPARE(labelOf(popover->colorPicker()), QStringLiteral("Color:"));
    QCOMPARE(labelOf(popover->rowsBox()), QStringLiteral("Rows:"));
    QCOMPARE(labelOf(popover->columnsBox()), QStringLiteral("Columns:"));
    QCOMPARE(labelOf(popover->gapBox()), QStringLiteral("Gap:"));
    QCOMPARE(labelOf(popover->topBox()), QStringLiteral("Top:"));
    QCOMPARE(labelOf(popover->bottomBox()), QStringLiteral("Bottom:"));
    QCOMPARE(popover->resetButton()->text(), QStringLiteral("Reset All"));
    QCOMPARE(popover->resetButton()->width(), 175);
    QCOMPARE(popover->gridButton()->text(), QStringLiteral("Grid"));
    QCOMPARE(popover->snapToAllButton()->text(), QStringLiteral("Snap to all"));
    QCOMPARE(popover->offButton()->text(), QStringLiteral("off"));
    QCOMPARE(popover->showGridAlwaysBox()->text(), QStringLiteral("Show grid always"));
    QCOMPARE(popover->useMagnetismBox()->text(), QStringLiteral("Use Magnetism"));
    for (QWidget *unfocused : std::initializer_list<QWidget *>{popover->showGridAlwaysBox(), popover->useMagnetismBox(),
                                                                popover->resetButton(), popover->definitionChanger()})
        QCOMPARE(unfocused->focusPolicy(), Qt::NoFocus);
    // The button ids run against the stored modes, with id = 3 - mode: Grid is id 1 and mode 2,
    // "Snap to all" is id 2 and mode 1, "off" is id 3 and mode 0.
    QCOMPARE(popover->modeGroup()->id(popover->gridButton()), 1);
    QCOMPARE(popover->modeGroup()->id(popover->snapToAllButton()), 2);
    QCOMPARE(popover->modeGroup()->id(popover->offButton()), 3);
    // The grid shown is the one the project uses for the sheet; constructing writes nothing.
    QCOMPARE(popover->definition(), fixture->project()->magnetDefinitionFor(shown));
    // Filling the spin boxes changes their values. If the pop-over took that for user edits, one
    // of these two grids would no longer be empty.
    QVERIFY(fixture->project()->magnetDefinition().isEmpty());
    QVERIFY(fixture->project()->coverMagnetDefinition().isEmpty());
}

void TestMagnetPopover::marginLabelsFollowTheProduct_data()
{
    QTest::addColumn<QString>("productId");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // The sheet type is streamed as an int in both rows, because QTest requires the type of each
    // value to match its column; the enum value below is cast for that reason.
    QTest::newRow("a flat-sheet product") << "Poster_A3" << -1 << "Left:" << "Right:";
    QTest::newRow("a book") << "Premium_A4_Portrait" << int(Sheet::DoublePage) << "Outside:" << "Inside:";
}

void TestMagnetPopover::marginLabelsFollowTheProduct()
{
    QFETCH(QString, productId);
    QFETCH(int, sheetType);
    QFETCH(QString, left);
    QFETCH(QString, right);
    make(productId, sheetType);
    QCOMPARE(labelOf(popover->leftBox()), left);
    QCOMPARE(labelOf(popover->rightBox()), right);
}

void TestMagnetPopover::storedModeIsChecked_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("checkedId");
    QTest::newRow("2: grid") << QVariant(2) << 1;
    QTest::newRow("1: snap to all") << QVariant(1) << 2;
    QTest::newRow("0: off") << QVariant(0) << 3;
    // No button belongs to this value or to the two after it, and checkedId() of a button group is
    // -1 when nothing is checked.
    QTest::newRow("7") << QVariant(7) << -1;
    QTest::newRow("-1") << QVariant(-1) << -1;
    QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << -1;
}

void TestMagnetPopover::storedModeIsChecked()
{
    QFETCH(QVariant, stored);
    QFETCH(int, checkedId);
    // Stored before make(), as the pop-over reads the mode while it is built, and stored raw so
    // that the text "abc" can be used as well.
    storeRaw(QStringLiteral("magnetMode"), stored);
    make(QStringLiteral("Premium_A4_Portrait"));
    QCOMPARE(popover->modeGroup()->checkedId(), checkedId);
    // The enabling rule follows the checked button, so the rows 7, -1 and "abc" expect disabled
    // controls just like "off" does. The name hides the helper grid() inside this function.
    const bool grid = checkedId == 1;
    for (QWidget *control : std::initializer_list<QWidget *>{
             popover->rowsBox(), popover->columnsBox(), popover->gapBox(), popover->topBox(), popover->leftBox(),
             popover->rightBox(), popover->bottomBox(), popover->showGridAlwaysBox(), popover->useMagnetismBox(),
             popover->resetButton()})
        QCOMPARE(control->isEnabled(), grid);
    // The style chooser and the colour picker are outside the rule and stay usable in every mode.
    QVERIFY(popover->definitionChanger()->isEnabled());
    QVERIFY(popover->colorPicker()->isEnabled());
    // Showing the stored mode stores nothing.
    QCOMPARE(QSettings().value(QStringLiteral("magnetMode")), stored);
    // Checking the button from the stored value must not look like a click, which would send an
    // event.
    QVERIFY(events.isEmpty());
}

void TestMagnetPopover::modeSwitchesSendEventsAndStoreTheMode_data()
{
    QTest::addColumn<int>("buttonId");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("event");
    QTest::newRow("Grid") << 1 << 2 << "App/ActivateGrid//-1";
    QTest::newRow("Snap to all") << 2 << 1 << "App/ActivateMagneticGrid//-1";
    QTest::newRow("off") << 3 << 0 << "App/DeactivateGrid//-1";
}

void TestMagnetPopover::modeSwitchesSendEventsAndStoreTheMode()
{
    QFETCH(int, buttonId);
    QFETCH(int, mode);
    QFETCH(QString, event);
    // With an unknown mode no button is checked at first, so a click is a real change in every
    // row. From the mode 2 set by init(), the click on Grid would hit a button that is already
    // checked.
    storeRaw(QStringLiteral("magnetMode"), QStringLiteral("abc"));
    make(QStringLiteral("Premium_A4_Portrait"));
    // Created after make(), so that only signals caused by the click are counted.
    QSignalSpy changed(UserDefault::instance(), &UserDefault::magnetSettingsChanged);
    popover->modeGroup()->button(buttonId)->click();
    QCOMPARE(UserDefault::magnetMode(), mode);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(events, QStringList{event});
    // Only the Grid row expects enabled controls; the other two modes leave them disabled. This
    // shows that the rule is applied on a switch, not just on construction.
    QCOMPARE(popover->rowsBox()->isEnabled(), mode == 2);
    QCOMPARE(popover->resetButton()->isEnabled(), mode == 2);
}

void TestMagnetPopover::keyRCyclesTheModes()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    QCOMPARE(popover->modeGroup()->checkedId(), 1);
    // Open, as from its tool-bar button: the key goes to the pop-over, not to the shortcut of the
    // editor window's grid button.
    popover->show();
    QVERIFY(QTest::qWaitForWindowExposed(popover.get()));
    QSignalSpy changed(UserDefault::instance(), &UserDefault::magnetSettingsChanged);
    // Holds the stored mode after each press. Starting from mode 2, three presses give 1, 0 and 2,
    // which is the order of the buttons Grid, "Snap to all", "off" and back to Grid.
    QList<int> modes;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(popover.get(), Qt::Key_R);
        modes.append(UserDefault::magnetMode());
    }
    QCOMPARE(modes, (QList<int>{1, 0, 2}));
    QCOMPARE(popover->modeGroup()->checkedId(), 1);
    // The key sends the same events as clicks on the buttons, one for each press.
    QCOMPARE(events, (QStringList{"App/ActivateMagneticGrid//-1", "App/DeactivateGrid//-1", "App/ActivateGrid//-1"}));
    QCOMPARE(changed.count(), 3);
    // Other keys switch nothing.
    QTest::keyClick(popover.get(), Qt::Key_T);
    QCOMPARE(events.size(), 3);
    QCOMPARE(UserDefault::magnetMode(), 2);
}

void TestMagnetPopover::checkBoxesStoreTheirSettings()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    // Both start values come from init(), so each click below turns its setting to the opposite.
    QVERIFY(!popover->showGridAlwaysBox()->isChecked());
    QVERIFY(popover->useMagnetismBox()->isChecked());
    QSignalSpy changed(UserDefault::instance(), &UserDefault::magnetSettingsChanged);
    popover->useMagnetismBox()->click();
    QVERIFY(!UserDefault::useMagnetism());
    // Switching magnetism is stored without magnetSettingsChanged; only the "Show grid always" box
    // below raises it, which makes the count 1 in the end.
    QCOMPARE(changed.count(), 0);
    popover->showGridAlwaysBox()->click();
    QVERIFY(UserDefault::magnetGridAlwaysOn());
    QCOMPARE(changed.count(), 1);
    // A new pop-over starts from the stored values.
    MagnetPopoverWidget second(fixture->project());
    QVERIFY(second.showGridAlwaysBox()->isChecked());
    QVERIFY(!second.useMagnetismBox()->isChecked());
}

void TestMagnetPopover::editOnASingleCoverWritesTheCoverGrid()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    // Changed after make(), which looks for a double page. The pop-over was built for the old
    // type, so it needs the reload() to pick up the new one.
    shown->setType(Sheet::SingleCover);
    popover->reload();
    // The grid in effect before the edit. An edit stores this whole definition with one field
    // replaced, so the expected cover grid differs from it only in its rows.
    const MagneticGridDefinition before = fixture->project()->magnetDefinitionFor(shown);
    popover->rowsBox()->setValue(4);
    MagneticGridDefinition expected = before;
    expected.rows = 4;
    QCOMPARE(fixture->project()->coverMagnetDefinition(), expected);
    QVERIFY(fixture->project()->magnetDefinition().isEmpty());
    // The value has to come back from the project now, not from what was typed into the box.
    popover->reload();
    QCOMPARE(popover->rowsBox()->value(), 4);
    QCOMPARE(popover->definition(), expected);
}

void TestMagnetPopover::editOnADoublePageWritesThePageGrid()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    MagneticGridDefinition start = fixture->project()->magnetDefinitionFor(shown);
    // Starts from the grid in effect for the sheet, so the colour and the margins match what the
    // pop-over works with. Only the gap then separates the start (2) from the expected grid (5).
    start.gap = 2;
    start.rows = 3;
    MagneticGridDefinition expected = start;
    expected.gap = 5;
    UserDefault *settings = UserDefault::instance();
    QVERIFY(settings->addSavedMagneticGridDefinition(QStringLiteral("other"), grid(3, 3, 1)) > 0);
    const int index = settings->addSavedMagneticGridDefinition(QStringLiteral("five"), expected);
    // "other" is saved first, so "five" gets a later index. A chooser that simply took the first
    // saved style would be caught.
    QVERIFY(index > 1);
    // The false selects the page grid, the one magnetDefinition() returns; the cover grid is
    // separate.
    fixture->project()->setMagnetDefinition(start, false);
    popover->reload();
    // The start grid equals neither saved style: "other" has gap 1 and "five" has gap 5, while
    // this one has gap 2.
    QCOMPARE(popover->definitionChanger()->currentIndex(), 0);
    // Going from 2 to 5 makes the stored grid equal to "five", and the chooser has to notice this
    // by itself.
    popover->gapBox()->setValue(5);
    QCOMPARE(fixture->project()->magnetDefinition(), expected);
    QVERIFY(fixture->project()->coverMagnetDefinition().isEmpty());
    QCOMPARE(popover->definitionChanger()->currentIndex(), index);
    QCOMPARE(popover->definitionChanger()->comboBox()->currentIndex(), index);
    // The colour is stored the same way.
    emit popover->colorPicker()->colorChanged(QColor(10, 20, 30));
    QCOMPARE(fixture->project()->magnetDefinition().color, QColor(10, 20, 30));
    // The colour is part of the comparison: with the new one the grid no longer equals "five", so
    // the chooser falls back to its first entry.
    QCOMPARE(popover->definitionChanger()->currentIndex(), 0);
}

void TestMagnetPopover::resetAllLetsTheProductGridApply()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const MagneticGridDefinition productGrid = fixture->product()->pageMagneticGrid();
    // Differs from the defaults in every box, so the reset has something visible to undo.
    fixture->project()->setMagnetDefinition(grid(7, 6, 3, 11), false);
    popover->reload();
    QCOMPARE(popover->rowsBox()->value(), 7);
    // With a saved style equal to the product's grid, the chooser shows it after the reset.
    UserDefault *settings = UserDefault::instance();
    // A product without a grid of its own has nothing to save as a style; then the chooser is
    // expected at entry 0 in the first round as well.
    const int index = productGrid.isEmpty() ? 0 : settings->addSavedMagneticGridDefinition("product", productGrid);
    popover->resetButton()->click();
    QVERIFY(fixture->project()->magnetDefinition().isEmpty());
    QCOMPARE(popover->definition(), productGrid);
    // The box cannot go below 1, so an empty product grid with 0 rows is shown as 1.
    QCOMPARE(popover->rowsBox()->value(), std::max(1, productGrid.rows));
    // The boxes hold whole millimetres, so a fraction in the product's margin is cut off before
    // comparing.
    QCOMPARE(popover->topBox()->value(), int(productGrid.top));
    QCOMPARE(popover->definitionChanger()->currentIndex(), index);
    // Without one, its first entry.
    if (index > 0)
        settings->removeSavedMagneticGridDefinition(index);
    // The first reset emptied the project's grid, so a grid is stored again to give the second
    // reset something to remove.
    fixture->project()->setMagnetDefinition(grid(7, 6, 3, 11), false);
    popover->reload();
    popover->resetButton()->click();
    QCOMPARE(popover->definitionChanger()->currentIndex(), 0);
    QCOMPARE(popover->definitionChanger()->comboBox()->currentIndex(), 0);
}

void TestMagnetPopover::pickingNoStyleIsAReset()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    const int index = UserDefault::instance()->addSavedMagneticGridDefinition(QStringLiteral("four"), grid(4, 4, 2));
    // The stored grid equals the saved style, so the chooser starts on that style. Choosing entry
    // 0 below is then a real change of the combo box; without it no signal would follow and
    // nothing would be reset.
    fixture->project()->setMagnetDefinition(grid(4, 4, 2), false);
    popover->reload();
    QCOMPARE(popover->definitionChanger()->currentIndex(), index);
    popover->definitionChanger()->comboBox()->setCurrentIndex(0);
    QVERIFY(fixture->project()->magnetDefinition().isEmpty());
    // With no grid of its own left in the project, the pop-over falls back to the product's page
    // grid.
    QCOMPARE(popover->definition(), fixture->product()->pageMagneticGrid());
}

void TestMagnetPopover::pickingASavedStyleStoresIt()
{
    const MagneticGridDefinition saved = grid(5, 2, 4, 8);
    const int index = UserDefault::instance()->addSavedMagneticGridDefinition(QStringLiteral("saved"), saved);
    make(QStringLiteral("Premium_A4_Portrait"));
    // One entry for no style and one for the style saved above, which was added before the
    // pop-over was built.
    QCOMPARE(popover->definitionChanger()->comboBox()->count(), 2);
    popover->definitionChanger()->comboBox()->setCurrentIndex(index);
    QCOMPARE(fixture->project()->magnetDefinition(), saved);
    QCOMPARE(popover->rowsBox()->value(), 5);
    QCOMPARE(popover->columnsBox()->value(), 2);
    QCOMPARE(popover->gapBox()->value(), 4);
    QCOMPARE(popover->leftBox()->value(), 8);
    QCOMPARE(popover->definitionChanger()->currentIndex(), index);
}

void TestMagnetPopover::storedValuesBeyondTheBoundsAreShownClamped()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    // Covers both directions and the fractions. 1000 rows are shown as 30, the gap 12.7 as 12 and
    // the bottom margin 296.9 as 296, since fractions are cut off and not rounded. The negative
    // margins -5 and -0.5 are shown as 0, and 1e9 on the right as 210.
    MagneticGridDefinition stored = grid(1000, 12, 12.7);
    stored.top = -5;
    stored.left = -0.5;
    stored.right = 1e9;
    stored.bottom = 296.9;
    fixture->project()->setMagnetDefinition(stored, false);
    popover->reload();
    QCOMPARE(popover->rowsBox()->value(), 30);
    QCOMPARE(popover->columnsBox()->value(), 12);
    QCOMPARE(popover->gapBox()->value(), 12);
    QCOMPARE(popover->topBox()->value(), 0);
    QCOMPARE(popover->leftBox()->value(), 0);
    QCOMPARE(popover->rightBox()->value(), 210);
    QCOMPARE(popover->bottomBox()->value(), 296);
    // Showing them wrote nothing back.
    QCOMPARE(fixture->project()->magnetDefinition(), stored);
    // A user change writes its own field only.
    popover->columnsBox()->setValue(3);
    MagneticGridDefinition expected = stored;
    expected.columns = 3;
    // The rows stay 1000 and the gap 12.7 although the boxes show 30 and 12. Writing back all the
    // boxes on an edit would destroy the stored values that they can only show clamped.
    QCOMPARE(fixture->project()->magnetDefinition(), expected);
}

void TestMagnetPopover::withoutCurrentSheetNothingIsWritten()
{
    const int index = UserDefault::instance()->addSavedMagneticGridDefinition(QStringLiteral("x"), grid(2, 2, 2));
    make(QStringLiteral("Premium_A4_Portrait"));
    fixture->project()->setMagnetDefinition(grid(3, 3, 1), false);
    // Cleared before the second pop-over is built, so this one never had a sheet to take its
    // bounds or its grid from.
    fixture->project()->setCurrentSheet(nullptr);
    MagnetPopoverWidget lone(fixture->project());
    QCOMPARE(lone.topBox()->maximum(), 100);
    QCOMPARE(lone.leftBox()->maximum(), 100);
    QVERIFY(lone.definition().isEmpty());
    // This and the next three steps try each way of changing the grid: a spin box, the colour, the
    // reset and a saved style. None may reach the project, whose 3 by 3 grid must survive.
    lone.rowsBox()->setValue(9);
    emit lone.colorPicker()->colorChanged(QColor(Qt::red));
    lone.resetButton()->click();
    lone.definitionChanger()->comboBox()->setCurrentIndex(index);
    QCOMPARE(fixture->project()->magnetDefinition(), grid(3, 3, 1));
    QVERIFY(fixture->project()->coverMagnetDefinition().isEmpty());
    // The mode switches still work.
    lone.offButton()->click();
    QCOMPARE(UserDefault::magnetMode(), 0);
    QVERIFY(!lone.rowsBox()->isEnabled());
    // Nor does a pop-over whose project has gone write anything.
    MagnetPopoverWidget orphan(fixture->project());
    popover.reset();
    fixture.reset();
    // The mode is "off" since the click above, so the controls are disabled. They are enabled by
    // hand because click() on a disabled button does nothing and the reset would go untested.
    orphan.rowsBox()->setEnabled(true);
    orphan.rowsBox()->setValue(5);
    orphan.resetButton()->setEnabled(true);
    orphan.resetButton()->click();
    orphan.reload();
    QVERIFY(orphan.definition().isEmpty());
}

void TestMagnetPopover::pressesInsideKeepItOpen()
{
    make(QStringLiteral("Premium_A4_Portrait"));
    popover->show();
    QVERIFY(QTest::qWaitForWindowExposed(popover.get()));
    // Three pixels above the lower edge, halfway across: inside the pop-over, near its border.
    const QPoint inside(popover->width() / 2, popover->height() - 3);
    QTest::mousePress(popover.get(), Qt::LeftButton, {}, inside);
    QVERIFY(popover->isVisible());
    // The negative coordinates lie outside the pop-over, and a press outside closes a Qt::Popup
    // window. The check below waits, as the closing need not be finished when the press returns.
    QTest::mousePress(popover.get(), Qt::LeftButton, {}, QPoint(-20, -20));
    QTRY_VERIFY(!popover->isVisible());
}

void TestMagnetPopover::backgroundInBothStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("background");
    QTest::newRow("bright") << 3 << QColor(0xF0, 0xF0, 0xF0);
    QTest::newRow("dark") << 2 << QColor(0x1E, 0x1D, 0x1E);
}

void TestMagnetPopover::backgroundInBothStyles()
{
    QFETCH(int, style);
    QFETCH(QColor, background);
    make(QStringLiteral("Premium_A4_Portrait"));
    const ApplicationStyle applied = ApplicationStyleLoader::instance()->style(style);
    QVERIFY(!applied.styleSheet.isEmpty());
    // Checks the colour by its name in the style first, so a wrong definition can be told apart
    // from a background that is not painted with it.
    QCOMPARE(applied.color(QStringLiteral("$magnetPopoverWidgetBackgroundColor")), background);
    popover->setStyleSheet(applied.styleSheet);
    // The pop-over is never shown here; it gets its size from its layout before grab() renders it.
    popover->adjustSize();
    const QImage image = popover->grab().toImage();
    // Labels and controls cover part of the picture, so the most frequent colour is taken for the
    // background. rgb() sets the alpha to opaque on both sides, leaving only red, green and blue
    // to compare.
    QCOMPARE(dominantColor(image).rgb(), background.rgb());
}

// The class with Q_OBJECT is defined in this .cpp and not in a header, so the code that moc
// generates for it has to be included below, after the class.
VELMORA_TEST_MAIN(TestMagnetPopover)
#include "tst_magnetpopover.moc"
