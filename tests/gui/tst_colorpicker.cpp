// The colour picker: the palette, the sizes, choosing colours and the recent colours, grid input,
// the system colour dialog with its custom colours, the screen magnifier and the looks.
#include "TestMain.h"

#include "DialogResponder.h"
#include "ReferenceImage.h"
#include "SignalRecorder.h"

#include "core/UserDefault.h"
#include "gui/ColorGrid.h"
#include "gui/ColorMagnifier.h"
#include "gui/ColorPicker.h"
#include "gui/ColorPickerMenu.h"
#include "gui/FlatImageButton.h"
#include "gui/SvgImageButton.h"
#include "platform/MouseHookBackend.h"

#include <QColorDialog>
#include <QDataStream>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <memory>

using velmora::test::DialogAnswer;
using velmora::test::DialogResponder;
using velmora::test::SignalRecorder;

namespace {

// These two keys have to match the ones UserDefault reads, because storedListsOfBadData() writes
// raw bytes under them, past the typed setters.
const QString kUserColorsKey = QStringLiteral("userColors");
const QString kCustomColorsKey = QStringLiteral("colorPickerCustomColors");

// QColor keeps 16 bits per channel, so a colour made from fractions differs from the same colour
// read back through 8 bits. For example .47 is held as 0x7851, is reduced to 0x78 and comes back
// as 0x7878. The expected colours take the same trip, so they compare equal to the palette.
QColor eightBit(double r, double g, double b)
{
    return QColor::fromRgba(QColor::fromRgbF(r, g, b, 1).rgba());
}

// Turns a cell index into a point in the grid: 12 columns, 12 pixels from cell to cell, 6 pixels
// to the middle. Index 17 is row 1, column 5, so the point is (66, 18).
QPoint cellCentre(int index)
{
    return QPoint((index % 12) * 12 + 6, (index / 12) * 12 + 6);
}

// Lets the tests write lists of colours as palette indexes; at() requires them to be below 120.
QList<QColor> paletteColors(const QList<int> &indexes)
{
    QList<QColor> colors;
    for (int index : indexes)
        colors.append(ColorPickerMenu::colorPalette().at(index));
    return colors;
}

// The menu class keeps the recent colours in memory for the whole process, so storing them is not
// enough: without the reload, the list left by an earlier test would still be used.
void storeRecentColors(const QList<QColor> &colors)
{
    UserDefault::setUserColors(colors);
    ColorPickerMenu::reloadRecentColorsForTesting();
}

// A mouse hook that the test drives: it keeps the procedure and calls it on request.
class ScriptedMouseHook : public MouseHookBackend
{
public:
    // Always succeeds and keeps the procedure, so no real hook on the mouse is needed.
    bool install(Procedure procedure) override
    {
        mProcedure = std::move(procedure);
        return true;
    }
    // Without a procedure, press() and move() answer false and installed() tells that the
    // magnifier has let go of the hook.
    void remove() override { mProcedure = nullptr; }
    // The first argument tells a press (false) from a move (true), and the procedure's answer is
    // handed back. In these tests a move is answered with false and the press that picks a colour
    // with true.
    bool press(const QPoint &pos) { return mProcedure && mProcedure(false, pos); }
    bool move(const QPoint &pos) { return mProcedure && mProcedure(true, pos); }
    bool installed() const { return bool(mProcedure); }

private:
    Procedure mProcedure;
};

// A shown picker with its menu popped up below it.
struct OpenPicker
{
    // `menu` is initialised from `picker`, so the picker has to stay declared before it.
    ColorPicker picker;
    ColorPickerMenu *menu = picker.pickerMenu();

    bool open()
    {
        // A fixed place near the top left keeps the picker and its menu away from the window that
        // magnifierPicksFromTheScreen() puts at (300, 200).
        picker.move(40, 40);
        picker.show();
        if (!QTest::qWaitForWindowExposed(&picker))
            return false;
        // popup() returns at once, while a click on the button may wait until the menu closes; the
        // tests need control while it is open.
        menu->popup(picker.mapToGlobal(QPoint(0, picker.height())));
        return QTest::qWaitForWindowExposed(menu);
    }
};

} // namespace

// Every test starts from an empty recent list, default custom colours and a scripted mouse hook,
// and reaches the menu's parts through OpenPicker or a bare ColorPickerMenu. Expected colours are
// mostly given as palette indexes, so the palette tests carry the others.
class TestColorPicker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void paletteRows_data();
    void paletteRows();
    void paletteEntriesAreEightBit();
    void sizes();

    void choosing_data();
    void choosing();
    void setColorMarksWithoutSignal();

    void gridHitTest_data();
    void gridHitTest();
    void gridPressesOnNothing();
    void gridHover();
    void menuPresses();

    void systemDialogLoadsCustomColors();
    void systemDialogAccepted();
    void systemDialogCancelledStoresCustomColors();

    void magnifierStartsAndStops();
    void magnifierPicksFromTheScreen();
    void magnifierWithoutPicture();
    void snapshotClamping_data();
    void snapshotClamping();

    void storedListsOfBadData_data();
    void storedListsOfBadData();

    void looks();

private:
    // Registered with MouseHookBackend by plain pointer, so it has to live until cleanup() has
    // taken it out again.
    std::unique_ptr<ScriptedMouseHook> mHook;
};

void TestColorPicker::init()
{
    // Resets both the stored list and the one in memory.
    storeRecentColors({});
    UserDefault::setColorPickerCustomColors({});
    // QColorDialog keeps its custom colours for the whole process, so they are overwritten before
    // each test; otherwise the colours of one test would show up in the lists another test stores.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    mHook = std::make_unique<ScriptedMouseHook>();
    // In place before any magnifier can start, so none reaches the platform's own hook.
    MouseHookBackend::setCurrentForTesting(mHook.get());
}

void TestColorPicker::cleanup()
{
    // Undoes the replaced grab function even when a test ended early at a failed check.
    ColorMagnifier::setGrabFunctionForTesting({});
    // The backend has to forget the hook before it is destroyed; the other way round it would hold
    // a dangling pointer.
    MouseHookBackend::setCurrentForTesting(nullptr);
    mHook.reset();
    // Override cursors form a stack. A test that fails while magnifying may leave some behind, so
    // the loop takes them off until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestColorPicker::paletteRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<QColor>>("colors");
    // The first row is special: a transparent cell followed by eleven greys from white to black,
    // twelve cells in all.
    QList<QColor> greys{QColor(Qt::transparent)};
    for (double grey : {1., .92, .83, .75, .66, .57, .47, .37, .26, .13, 0.})
        greys.append(eightBit(grey, grey, grey));
    QTest::newRow("greys") << 0 << greys;
    // Rows 1, 5 and 9 are written out as fixed points; the rows between them are expected to be
    // blended from these, as the last two data rows check.
    QTest::newRow("darkest") << 1 << QList<QColor>{eightBit(.01, .21, .28), eightBit(.01, .12, .33),
                                                   eightBit(.07, .02, .22), eightBit(.18, .03, .23),
                                                   eightBit(.23, .02, .1),  eightBit(.35, .02, .01),
                                                   eightBit(.34, .1, .01),  eightBit(.33, .2, .01),
                                                   eightBit(.32, .23, .02), eightBit(.39, .38, .05),
                                                   eightBit(.3, .33, .04),  eightBit(.14, .23, .07)};
    QTest::newRow("middle") << 5 << QList<QColor>{eightBit(.09, .64, .83), eightBit(.12, .39, .98),
                                                  eightBit(.3, .15, .69),  eightBit(.59, .18, .73),
                                                  eightBit(.71, .18, .36), eightBit(.99, .25, .14),
                                                  eightBit(.99, .41, .12), eightBit(.98, .66, .14),
                                                  eightBit(.98, .77, .15), eightBit(.99, .98, .32),
                                                  eightBit(.84, .91, .28), eightBit(.47, .72, .28)};
    QTest::newRow("lightest") << 9 << QList<QColor>{eightBit(.8, .94, .99),  eightBit(.83, .89, .99),
                                                    eightBit(.85, .79, .99), eightBit(.94, .79, .99),
                                                    eightBit(.97, .82, .87), eightBit(.99, .85, .84),
                                                    eightBit(1, .88, .84),   eightBit(1, .92, .83),
                                                    eightBit(.99, .94, .83), eightBit(.99, .98, .87),
                                                    eightBit(.96, .98, .86), eightBit(.87, .92, .83)};
    // Halfway between the listed rows, column by column; a quarter of the way for the others.
    QTest::newRow("halfway dark") << 3
                                  << QList<QColor>{eightBit(.05, .425, .555),  eightBit(.065, .255, .655),
                                                   eightBit(.185, .085, .455), eightBit(.385, .105, .48),
                                                   eightBit(.47, .1, .23),     eightBit(.67, .135, .075),
                                                   eightBit(.665, .255, .065), eightBit(.655, .43, .075),
                                                   eightBit(.65, .5, .085),    eightBit(.69, .68, .185),
                                                   eightBit(.57, .62, .16),    eightBit(.305, .475, .175)};
    // Row 6 is one of four steps from row 5 to row 9, so each channel moves a quarter of the way.
    // For the first cell, red is .09 + .25 * (.8 - .09) = .2675.
    QList<QColor> quarter;
    const QList<QList<double>> middle = {{.09, .64, .83}, {.12, .39, .98}, {.3, .15, .69},  {.59, .18, .73},
                                         {.71, .18, .36}, {.99, .25, .14}, {.99, .41, .12}, {.98, .66, .14},
                                         {.98, .77, .15}, {.99, .98, .32}, {.84, .91, .28}, {.47, .72, .28}};
    const QList<QList<double>> light = {{.8, .94, .99},  {.83, .89, .99}, {.85, .79, .99}, {.94, .79, .99},
                                        {.97, .82, .87}, {.99, .85, .84}, {1, .88, .84},   {1, .92, .83},
                                        {.99, .94, .83}, {.99, .98, .87}, {.96, .98, .86}, {.87, .92, .83}};
    for (int column = 0; column < 12; ++column) {
        // The blend is done on the fractions, and eightBit() rounds once at the end; rounding the
        // two rows first could shift a channel by one.
        double rgb[3];
        for (int channel = 0; channel < 3; ++channel)
            rgb[channel] =
                middle[column][channel] + 0.25 * (light[column][channel] - middle[column][channel]);
        quarter.append(eightBit(rgb[0], rgb[1], rgb[2]));
    }
    QTest::newRow("a quarter towards light") << 6 << quarter;
}

void TestColorPicker::paletteRows()
{
    QFETCH(int, row);
    QFETCH(QList<QColor>, colors);
    const QList<QColor> &palette = ColorPickerMenu::colorPalette();
    // Ten rows of twelve cells.
    QCOMPARE(palette.size(), 120);
    QCOMPARE(palette.mid(row * 12, 12), colors);
}

// Every entry but the transparent first one compares equal to a colour read back from 8 bits.
void TestColorPicker::paletteEntriesAreEightBit()
{
    const QList<QColor> &palette = ColorPickerMenu::colorPalette();
    QCOMPARE(palette.first(), QColor(Qt::transparent));
    // Starts at 1 because the first entry has alpha 0 and would fail the opacity check.
    for (int i = 1; i < palette.size(); ++i) {
        QCOMPARE(palette.at(i), QColor::fromRgba(palette.at(i).rgba()));
        QCOMPARE(palette.at(i).alpha(), 255);
    }
}

void TestColorPicker::sizes()
{
    ColorPicker picker;
    QCOMPARE(picker.size(), QSize(30, 18));
    // An untouched picker is yellow, while its menu has no current colour yet, as checked further
    // down.
    QCOMPARE(picker.color(), QColor(Qt::yellow));
    ColorPickerMenu *menu = picker.pickerMenu();
    QCOMPARE(picker.menu(), menu);
    QCOMPARE(menu->size(), QSize(155, 173));
    QCOMPARE(menu->sizeHint(), QSize(155, 173));
    // Twelve cells of 12 pixels plus one closing line make 145, ten rows plus one line make 121.
    // The single recent row is 12 + 1 = 13 pixels high.
    QCOMPARE(menu->paletteGrid()->size(), QSize(145, 121));
    QCOMPARE(menu->recentGrid()->size(), QSize(145, 13));
    // As wide as the grids, whose place it takes while magnifying.
    QCOMPARE(menu->magnifier()->size(), QSize(145, 139));
    QVERIFY(!menu->currentColor().isValid());
    QVERIFY(menu->findChild<SvgImageButton *>(QStringLiteral("colorMagnifier")));
    QVERIFY(menu->findChild<FlatImageButton *>(QStringLiteral("colorPickerMenuSystemColorButton")));
}

void TestColorPicker::choosing_data()
{
    // A `shown` of -1 means that the picker keeps its initial colour. The other numbers are
    // palette indexes.
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("picked");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<int>>("recent");
    const QList<int> twelve{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    // Picking the colour already shown sends no signal, yet it still counts as used and goes to
    // the front of the recent colours.
    QTest::newRow("the shown colour") << 40 << QList<int>{50, 51} << 40 << false << QList<int>{40, 50, 51};
    QTest::newRow("a first colour") << -1 << QList<int>{} << 13 << true << QList<int>{13};
    // The list holds twelve: 60 comes in at the front and 31, the last one, drops out.
    QTest::newRow("a 13th distinct colour")
        << -1 << twelve << 60 << true << QList<int>{60, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    // A colour already in the list moves to the front and is not entered twice, so no other colour
    // is lost.
    QTest::newRow("a listed colour") << -1 << twelve << 25 << true
                                     << QList<int>{25, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31};
    QTest::newRow("the newest again") << 20 << twelve << 20 << false << twelve;
}

void TestColorPicker::choosing()
{
    QFETCH(int, shown);
    QFETCH(QList<int>, stored);
    QFETCH(int, picked);
    QFETCH(bool, changed);
    QFETCH(QList<int>, recent);
    // Stored before the menu is created, so the menu starts out with this list.
    storeRecentColors(paletteColors(stored));
    OpenPicker open;
    // Set before the recorder is attached, and setColor() is silent anyway; the recorder sees only
    // what the click causes.
    if (shown >= 0)
        open.picker.setColor(ColorPickerMenu::colorPalette().at(shown));
    QVERIFY(open.open());
    SignalRecorder signals_;
    signals_.record("colorChanged", &open.picker, &ColorPicker::colorChanged);
    const QColor color = ColorPickerMenu::colorPalette().at(picked);
    QTest::mouseClick(open.menu->paletteGrid(), Qt::LeftButton, {}, cellCentre(picked));
    // The menu may close a little after the click, so the test waits for it before looking at the
    // results.
    QTRY_VERIFY(!open.menu->isVisible());
    QCOMPARE(signals_.count("colorChanged"), changed ? 1 : 0);
    if (changed)
        QCOMPARE(signals_.lastArguments("colorChanged"), QVariantList{color});
    QCOMPARE(open.picker.color(), color);
    QCOMPARE(open.menu->currentColor(), color);
    // The list in memory and the stored one have to agree after each choice.
    QCOMPARE(ColorPickerMenu::recentColors(), paletteColors(recent));
    QCOMPARE(UserDefault::userColors(), paletteColors(recent));
}

void TestColorPicker::setColorMarksWithoutSignal()
{
    // Setting a colour from code differs from choosing one: it updates the picker and the mark in
    // the menu, but neither emits the signal nor touches the recent colours.
    storeRecentColors(paletteColors({3, 4}));
    ColorPicker picker;
    SignalRecorder signals_;
    signals_.record("colorChanged", &picker, &ColorPicker::colorChanged);
    const QColor color = ColorPickerMenu::colorPalette().at(70);
    picker.setColor(color);
    QCOMPARE(picker.color(), color);
    QCOMPARE(picker.pickerMenu()->currentColor(), color);
    QVERIFY(signals_.emissions().isEmpty());
    QCOMPARE(ColorPickerMenu::recentColors(), paletteColors({3, 4}));
    QCOMPARE(UserDefault::userColors(), paletteColors({3, 4}));
}

void TestColorPicker::gridHitTest_data()
{
    // Kind 0 is the palette and 1 the row of recent colours; -1 is the answer for a point that
    // hits no colour.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("index");
    QTest::newRow("first cell") << 0 << QPoint(0, 0) << 0;
    // Pixel 11 is the last one of a cell, and 12 already belongs to the next, as the following two
    // rows show.
    QTest::newRow("first cell, far corner") << 0 << QPoint(11, 11) << 0;
    QTest::newRow("second column") << 0 << QPoint(12, 0) << 1;
    QTest::newRow("second row") << 0 << QPoint(0, 12) << 12;
    // The point is (87, 57): 87 / 12 is column 7 and 57 / 12 is row 4, so the index is 4 * 12 + 7
    // = 55.
    QTest::newRow("row 4, column 7") << 0 << QPoint(7 * 12 + 3, 4 * 12 + 9) << 55;
    QTest::newRow("last cell") << 0 << QPoint(143, 119) << 119;
    // The closing line at 144 lies inside the widget but belongs to no cell; 144 / 12 would be
    // column 12, which in a plain calculation is the first cell of the next row.
    QTest::newRow("right closing line") << 0 << QPoint(144, 5) << -1;
    QTest::newRow("bottom closing line") << 0 << QPoint(5, 120) << -1;
    // In C++ -1 / 12 is 0, so division alone would report the first column; negative positions
    // need their own check.
    QTest::newRow("left of the grid") << 0 << QPoint(-1, 5) << -1;
    QTest::newRow("below the grid") << 0 << QPoint(5, 121) << -1;
    QTest::newRow("recent, listed") << 1 << QPoint(2 * 12 + 1, 1) << 2;
    // The test stores three recent colours, so column 3 is a drawn cell without a colour.
    QTest::newRow("recent, empty cell") << 1 << QPoint(3 * 12 + 1, 1) << -1;
}

void TestColorPicker::gridHitTest()
{
    QFETCH(int, kind);
    QFETCH(QPoint, pos);
    QFETCH(int, index);
    // Comes before the menu, which takes over the recent colours; three entries fill columns 0 to
    // 2.
    storeRecentColors(paletteColors({30, 31, 32}));
    ColorPickerMenu menu;
    ColorGrid *grid = kind == 0 ? menu.paletteGrid() : menu.recentGrid();
    // indexAt() works from the position alone, so the menu need not be shown.
    QCOMPARE(grid->indexAt(pos), index);
}

void TestColorPicker::gridPressesOnNothing()
{
    storeRecentColors(paletteColors({30, 31, 32}));
    OpenPicker open;
    QVERIFY(open.open());
    SignalRecorder signals_;
    signals_.record("palette", open.menu->paletteGrid(), &ColorGrid::colorClicked);
    signals_.record("recent", open.menu->recentGrid(), &ColorGrid::colorClicked);
    signals_.record("finished", open.menu, &ColorPickerMenu::finished);
    // Cell 7 is beyond the three stored colours, and the next press lands on the closing line at x
    // = 144. Neither may emit anything or close the menu.
    QTest::mouseClick(open.menu->recentGrid(), Qt::LeftButton, {}, cellCentre(7));
    QTest::mouseClick(open.menu->paletteGrid(), Qt::LeftButton, {}, QPoint(144, 60));
    QVERIFY(signals_.emissions().isEmpty());
    QVERIFY(open.menu->isVisible());
    // The counterpart: cell 1 holds palette colour 31, and a single click gives one signal from
    // the grid and one from the menu.
    QTest::mouseClick(open.menu->recentGrid(), Qt::LeftButton, {}, cellCentre(1));
    QCOMPARE(signals_.count("recent"), 1);
    QCOMPARE(signals_.count("finished"), 1);
    QCOMPARE(signals_.count("palette"), 0);
    QCOMPARE(signals_.lastArguments("recent"), QVariantList{ColorPickerMenu::colorPalette().at(31)});
}

void TestColorPicker::gridHover()
{
    OpenPicker open;
    QVERIFY(open.open());
    ColorGrid *grid = open.menu->paletteGrid();
    QTest::mouseMove(grid, cellCentre(17));
    // The first wait makes sure there is a value, so that the lines below may dereference it.
    QTRY_VERIFY(grid->hoveredColor().has_value());
    QCOMPARE(*grid->hoveredColor(), ColorPickerMenu::colorPalette().at(17));
    QTest::mouseMove(grid, cellCentre(18));
    QTRY_COMPARE(*grid->hoveredColor(), ColorPickerMenu::colorPalette().at(18));
    // The leave event is sent directly, which does not depend on where the real pointer is.
    // sendEvent() is synchronous, so the hover must be gone on the next line.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid, &leave);
    QVERIFY(!grid->hoveredColor().has_value());
}

// A click on the picker pops its menu up; a press on the menu between its parts keeps it open; a
// press outside closes it.
void TestColorPicker::menuPresses()
{
    ColorPicker picker;
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    bool shown = false;
    // Told once the menu is up, whether the button's click waits for it or not.
    QTimer::singleShot(50, picker.pickerMenu(), [&shown, &picker] {
        // Notes the state and then hides the menu. If the click is waiting inside the menu's own
        // event loop, this is what lets it return.
        shown = picker.pickerMenu()->isVisible();
        picker.pickerMenu()->hide();
    });
    QTest::mouseClick(&picker, Qt::LeftButton);
    QTRY_VERIFY(shown);

    OpenPicker open;
    QVERIFY(open.open());
    // These three points are inside the menu's 155 x 173 pixels but outside its grids and buttons.
    QTest::mouseClick(open.menu, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(open.menu, Qt::LeftButton, {}, QPoint(0, 0));
    QTest::mouseClick(open.menu, Qt::LeftButton, {}, QPoint(150, 140));
    // Gives a wrongly scheduled close the time to happen, since checking at once could miss it.
    QTest::qWait(20);
    QVERIFY(open.menu->isVisible());
    // (200, 250) is beyond the menu's size. A popup gets the mouse presses made outside it, so the
    // event is still sent to the menu.
    QTest::mouseClick(open.menu, Qt::LeftButton, {}, QPoint(200, 250));
    QTRY_VERIFY(!open.menu->isVisible());
}

// As many stored custom colours as the dialog holds are loaded; the rest are dropped.
void TestColorPicker::systemDialogLoadsCustomColors()
{
    // Four more colours than the dialog has slots. Every entry is different, so a colour in the
    // wrong slot would be noticed.
    QList<QColor> stored;
    for (int i = 0; i < QColorDialog::customCount() + 4; ++i)
        stored.append(QColor(i * 10, 255 - i * 10, 100));
    UserDefault::setColorPickerCustomColors(stored);
    OpenPicker open;
    QVERIFY(open.open());
    DialogResponder responder;
    // Queued before the click, because the modal dialog opens during it.
    responder.answer(DialogAnswer::cancel());
    QTest::mouseClick(
        open.menu->findChild<FlatImageButton *>(QStringLiteral("colorPickerMenuSystemColorButton")),
        Qt::LeftButton);
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().kind, QStringLiteral("QColorDialog"));
    QCOMPARE(responder.unexpectedCount(), 0);
    // The dialog's slots are static and can still be read after it has closed.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QCOMPARE(QColorDialog::customColor(i), stored.at(i));
    // On the way back, the stored list has been cut to the number of slots, so the four surplus
    // colours are gone from the settings too.
    QCOMPARE(UserDefault::colorPickerCustomColors(), stored.mid(0, QColorDialog::customCount()));
}

void TestColorPicker::systemDialogAccepted()
{
    storeRecentColors(paletteColors({5}));
    OpenPicker open;
    QVERIFY(open.open());
    SignalRecorder signals_;
    signals_.record("colorChanged", &open.picker, &ColorPicker::colorChanged);
    DialogResponder responder;
    // Not a palette colour, so it can only have come from the dialog.
    const QColor chosen(0xab, 0xcd, 0xef);
    responder.answer(DialogAnswer::chooseColor(chosen));
    QTest::mouseClick(
        open.menu->findChild<FlatImageButton *>(QStringLiteral("colorPickerMenuSystemColorButton")),
        Qt::LeftButton);
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(signals_.count("colorChanged"), 1);
    // The signal, the picker and the recent list must all carry the colour from the dialog,
    // exactly as after a click in the palette.
    QCOMPARE(signals_.lastArguments("colorChanged"), QVariantList{chosen});
    QCOMPARE(open.picker.color(), chosen);
    QCOMPARE(ColorPickerMenu::recentColors(), (QList<QColor>{chosen, ColorPickerMenu::colorPalette().at(5)}));
    QCOMPARE(UserDefault::colorPickerCustomColors().size(), QColorDialog::customCount());
}

// The dialog's custom colours are stored whatever the answer.
void TestColorPicker::systemDialogCancelledStoresCustomColors()
{
    // The invalid entry is in the middle to show that skipping it leaves no gap: blue, third in
    // the list, ends up in slot 1.
    const QList<QColor> stored{QColor(Qt::red), QColor(), QColor(Qt::blue)};
    UserDefault::setColorPickerCustomColors(stored);
    const QColor already(0x11, 0x22, 0x33);
    // Set in the last slot, which the short stored list does not reach. It has to survive the
    // loading and be stored with the others.
    QColorDialog::setCustomColor(QColorDialog::customCount() - 1, already);
    OpenPicker open;
    QVERIFY(open.open());
    SignalRecorder signals_;
    signals_.record("colorChanged", &open.picker, &ColorPicker::colorChanged);
    DialogResponder responder;
    responder.answer(DialogAnswer::cancel());
    QTest::mouseClick(
        open.menu->findChild<FlatImageButton *>(QStringLiteral("colorPickerMenuSystemColorButton")),
        Qt::LeftButton);
    QCOMPARE(responder.unexpectedCount(), 0);
    QVERIFY(signals_.emissions().isEmpty());
    const QList<QColor> custom = UserDefault::colorPickerCustomColors();
    // Cancelling still writes back the full set of slots, while the recent colours stay empty.
    QCOMPARE(custom.size(), QColorDialog::customCount());
    // The invalid stored colour is skipped.
    QCOMPARE(custom.at(0), QColor(Qt::red));
    QCOMPARE(custom.at(1), QColor(Qt::blue));
    QCOMPARE(custom.last(), already);
    QVERIFY(ColorPickerMenu::recentColors().isEmpty());
}

void TestColorPicker::magnifierStartsAndStops()
{
    OpenPicker open;
    QVERIFY(open.open());
    auto *button = open.menu->findChild<SvgImageButton *>(QStringLiteral("colorMagnifier"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(open.menu->isMagnifying());
    QVERIFY(mHook->installed());
    // The magnifier takes the place of both grids while it runs.
    QVERIFY(!open.menu->paletteGrid()->isVisible());
    QVERIFY(!open.menu->recentGrid()->isVisible());
    QVERIFY(open.menu->magnifier()->isVisible());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Moves fill the magnifier and keep it running.
    QVERIFY(!mHook->move(QPoint(100, 100)));
    QTRY_VERIFY(!open.menu->magnifier()->magnifiedPixmap().isNull());
    QVERIFY(open.menu->isMagnifying());

    // Escape leaves the magnifier and the menu in one step, and everything the start had changed
    // must be back: the hook, the cursor and the grids.
    QTest::keyClick(open.menu, Qt::Key_Escape);
    QTRY_VERIFY(!open.menu->isVisible());
    QVERIFY(!open.menu->isMagnifying());
    QVERIFY(!mHook->installed());
    QVERIFY(!QApplication::overrideCursor());
    // isVisibleTo() asks whether the grid would show if the menu did. With the menu hidden,
    // isVisible() would be false for every part of it.
    QVERIFY(open.menu->paletteGrid()->isVisibleTo(open.menu));
    QVERIFY(open.menu->recentGrid()->isVisibleTo(open.menu));
    QVERIFY(!open.menu->magnifier()->isVisibleTo(open.menu));
}

// A click over a shown window picks its colour from the screen and closes the menu.
void TestColorPicker::magnifierPicksFromTheScreen()
{
    const QColor fill(0x12, 0x34, 0x56);
    QWidget target;
    // The whole window is painted in one colour, so any pixel inside it gives the expected result.
    target.setAutoFillBackground(true);
    QPalette palette = target.palette();
    palette.setColor(QPalette::Window, fill);
    target.setPalette(palette);
    // The press at (330, 230) is the middle of this window. The 9 x 9 snapshot around it reaches 4
    // pixels to each side, well within the 60 x 60 area.
    target.setGeometry(300, 200, 60, 60);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    OpenPicker open;
    QVERIFY(open.open());
    SignalRecorder signals_;
    signals_.record("colorChanged", &open.picker, &ColorPicker::colorChanged);
    QTest::mouseClick(open.menu->findChild<SvgImageButton *>(QStringLiteral("colorMagnifier")),
                      Qt::LeftButton);
    // The press that picks the colour is answered with true, unlike a move.
    QVERIFY(mHook->press(QPoint(330, 230)));
    QTRY_VERIFY(!open.menu->isVisible());
    QVERIFY(!open.menu->isMagnifying());
    QCOMPARE(signals_.count("colorChanged"), 1);
    QCOMPARE(open.picker.color(), fill);
    // value(0) gives an invalid colour for an empty list, so a missing entry fails the comparison
    // instead of stopping the program.
    QCOMPARE(ColorPickerMenu::recentColors().value(0), fill);
    QCOMPARE(open.menu->magnifier()->magnifiedPixmap().size(), QSize(9, 9));
}

// A screen that gives no picture gives no colour: the magnifier stops and the menu hides.
void TestColorPicker::magnifierWithoutPicture()
{
    int grabs = 0;
    // A null pixmap stands for a screen that cannot be grabbed. The function refers to the local
    // counter, so it must not stay installed after this test; cleanup() takes it out.
    ColorMagnifier::setGrabFunctionForTesting([&grabs](QScreen *, const QRect &) {
        ++grabs;
        return QPixmap();
    });
    storeRecentColors(paletteColors({9}));
    OpenPicker open;
    QVERIFY(open.open());
    SignalRecorder signals_;
    signals_.record("colorChanged", &open.picker, &ColorPicker::colorChanged);
    signals_.record("finished", open.menu, &ColorPickerMenu::finished);
    QTest::mouseClick(open.menu->findChild<SvgImageButton *>(QStringLiteral("colorMagnifier")),
                      Qt::LeftButton);
    QVERIFY(mHook->press(QPoint(100, 100)));
    QTRY_VERIFY(!open.menu->isVisible());
    // The press makes one attempt and does not try again after the null picture.
    QCOMPARE(grabs, 1);
    QVERIFY(!open.menu->isMagnifying());
    QVERIFY(!QApplication::overrideCursor());
    // Neither the picker's nor the menu's signal may come, although the menu closes; closing alone
    // does not mean that a colour was chosen.
    QVERIFY(signals_.emissions().isEmpty());
    QCOMPARE(open.picker.color(), QColor(Qt::yellow));
    QCOMPARE(ColorPickerMenu::recentColors(), paletteColors({9}));
}

void TestColorPicker::snapshotClamping_data()
{
    // Each row gives the available area, the device pixel ratio, the cursor and the expected
    // square. At ratio 1 the square is 9 wide and starts 4 before the cursor, at ratio 2 it is 4
    // wide and starts 2 before it, as long as it fits.
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QRect>("snapshot");
    const QRect screen(0, 0, 640, 480);
    const QRect inner(100, 50, 200, 100);
    QTest::newRow("d=1 inside") << screen << 1.0 << QPoint(100, 100) << QRect(96, 96, 9, 9);
    QTest::newRow("d=1 left edge") << screen << 1.0 << QPoint(2, 100) << QRect(0, 96, 9, 9);
    // 638 - 4 would be 634 and the square would end beyond 640, so its left side moves back to 640
    // - 9 = 631.
    QTest::newRow("d=1 right edge") << screen << 1.0 << QPoint(638, 100) << QRect(631, 96, 9, 9);
    QTest::newRow("d=1 top edge") << screen << 1.0 << QPoint(100, 1) << QRect(96, 0, 9, 9);
    QTest::newRow("d=1 bottom edge") << screen << 1.0 << QPoint(100, 479) << QRect(96, 471, 9, 9);
    // The area does not start at zero here. 101 - 4 = 97 and 51 - 4 = 47 are both outside, so the
    // corner becomes (100, 50), the area's own.
    QTest::newRow("d=1 offset area, top left") << inner << 1.0 << QPoint(101, 51) << QRect(100, 50, 9, 9);
    QTest::newRow("d=1 offset area, bottom right")
        << inner << 1.0 << QPoint(299, 149) << QRect(291, 141, 9, 9);
    QTest::newRow("d=2 inside") << screen << 2.0 << QPoint(100, 100) << QRect(98, 98, 4, 4);
    QTest::newRow("d=2 left and top edges") << screen << 2.0 << QPoint(1, 1) << QRect(0, 0, 4, 4);
    // At ratio 2 the last position is 635 and 475, one less than a width of 4 would allow. This
    // fits a side of 9 / 2 = 4.5: 640 - 4.5 is 635.5, whose whole part is 635.
    QTest::newRow("d=2 right and bottom edges") << screen << 2.0 << QPoint(639, 479) << QRect(635, 475, 4, 4);
    // The cursor itself is left of the area, at 90; the square still has to lie inside, so it
    // starts at 100.
    QTest::newRow("d=2 offset area, left") << inner << 2.0 << QPoint(90, 100) << QRect(100, 98, 4, 4);
    QTest::newRow("d=2 offset area, bottom") << inner << 2.0 << QPoint(200, 160) << QRect(198, 145, 4, 4);
}

void TestColorPicker::snapshotClamping()
{
    QFETCH(QRect, available);
    QFETCH(double, ratio);
    QFETCH(QPoint, cursor);
    QFETCH(QRect, snapshot);
    // A pure calculation on its arguments, so every edge can be tested without a screen of that
    // size or ratio.
    QCOMPARE(ColorMagnifier::snapshotRect(cursor, available, ratio), snapshot);
}

void TestColorPicker::storedListsOfBadData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("recentCount");
    QByteArray random(4096, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. How many
    // colours they decode to is left open: -1 skips the exact count.
    QRandomGenerator generator(105);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QTest::newRow("random bytes") << random << -1;
    QByteArray many;
    {
        // The largest value, 9999 * 97 = 969,903, stays below 0x1000000, so the alpha byte remains
        // 0xff and all the colours are valid and distinct. Only twelve may be kept.
        QList<QColor> colors;
        for (int i = 0; i < 10000; ++i)
            colors.append(QColor::fromRgb(QRgb(0xff000000u | uint(i * 97))));
        QDataStream stream(&many, QIODevice::WriteOnly);
        stream << colors;
    }
    QTest::newRow("10,000 colours") << many << 12;
    QByteArray invalid;
    {
        QDataStream stream(&invalid, QIODevice::WriteOnly);
        // Two of the four entries are invalid and are dropped, which leaves two.
        stream << QList<QColor>{QColor(), QColor(Qt::red), QColor(), QColor(Qt::green)};
    }
    QTest::newRow("invalid colours") << invalid << 2;
    QByteArray huge;
    {
        QDataStream stream(&huge, QIODevice::WriteOnly);
        // The count claims 4,294,967,295 colours while one follows. Reading has to stop at the end
        // of the data, keep that one, and not reserve memory by the count.
        stream << quint32(0xffffffffu) << QColor(Qt::red);
    }
    QTest::newRow("count beyond the data") << huge << 1;
    // A colour record whose model byte names no colour model ends the list.
    for (const qint8 model : {qint8(-42), qint8(6), qint8(127)}) {
        QByteArray unknownModel;
        QDataStream stream(&unknownModel, QIODevice::WriteOnly);
        // The bad record has the length of a real one, one byte and five 16-bit words, so the
        // green after it would be readable. It is the model byte that ends the list, and only the
        // red before it remains.
        stream << quint32(3) << QColor(Qt::red) << model << quint16(0xffff) << quint16(0) << quint16(0)
               << quint16(0xffff) << quint16(0) << QColor(Qt::green);
        QTest::newRow(qPrintable(QStringLiteral("unknown colour model %1").arg(model))) << unknownModel << 1;
    }
}

// Read as an empty or shortened list without a crash; the dialog opens with what is readable.
void TestColorPicker::storedListsOfBadData()
{
    QFETCH(QByteArray, data);
    QFETCH(int, recentCount);
    {
        // The bytes go into the settings directly, since the typed setters could not write such
        // data. The same bytes serve both lists, and the settings object is gone before anything
        // is read.
        QSettings settings;
        settings.setValue(kUserColorsKey, data);
        settings.setValue(kCustomColorsKey, data);
    }
    ColorPickerMenu::reloadRecentColorsForTesting();
    const QList<QColor> recent = ColorPickerMenu::recentColors();
    if (recentCount >= 0)
        QCOMPARE(recent.size(), recentCount);
    // Holds for the random bytes as well, where no exact count is given.
    QVERIFY(recent.size() <= 12);
    for (const QColor &color : recent)
        QVERIFY(color.isValid());

    // The second half reads the damaged list of custom colours, which is loaded when the dialog
    // opens.
    OpenPicker open;
    QVERIFY(open.open());
    DialogResponder responder;
    responder.answer(DialogAnswer::cancel());
    QTest::mouseClick(
        open.menu->findChild<FlatImageButton *>(QStringLiteral("colorPickerMenuSystemColorButton")),
        Qt::LeftButton);
    QCOMPARE(responder.unexpectedCount(), 0);
    // Whatever could be read, closing the dialog stores a full set of slots again, so the damaged
    // data is replaced.
    QCOMPARE(UserDefault::colorPickerCustomColors().size(), QColorDialog::customCount());
}

// A transparent picker and the first palette cell: white with a red diagonal; a coloured picker's
// white frame, grey while disabled; the marked cell's frame in the selection colour.
void TestColorPicker::looks()
{
    ColorPicker picker;
    // Each picture is compared with a stored reference; the same picker is then recoloured and
    // disabled, so the last two show one colour in both states.
    picker.setColor(Qt::transparent);
    VELMORA_COMPARE_REFERENCE(picker.grab().toImage(), "gui/reference/color_picker_transparent.png");
    picker.setColor(QColor(0x20, 0x60, 0xc0));
    VELMORA_COMPARE_REFERENCE(picker.grab().toImage(), "gui/reference/color_picker_colored.png");
    picker.setEnabled(false);
    VELMORA_COMPARE_REFERENCE(picker.grab().toImage(), "gui/reference/color_picker_disabled.png");
    // Transparent white also counts as no colour.
    ColorPicker white;
    // Its colour channels differ from those of Qt::transparent, which is black with alpha 0; the
    // equal pictures show that the alpha decides.
    white.setColor(QColor(255, 255, 255, 0));
    ColorPicker none;
    none.setColor(Qt::transparent);
    QCOMPARE(white.grab().toImage(), none.grab().toImage());

    // The recent row gets the transparent entry and the colour to be marked, so one picture shows
    // both looks.
    storeRecentColors(paletteColors({0, 40}));
    ColorPickerMenu menu;
    // One call marks the colour wherever it appears, in the palette and in the recent row.
    menu.setCurrentColor(ColorPickerMenu::colorPalette().at(40));
    VELMORA_COMPARE_REFERENCE(menu.paletteGrid()->grab().toImage(), "gui/reference/color_palette_marked.png");
    VELMORA_COMPARE_REFERENCE(menu.recentGrid()->grab().toImage(), "gui/reference/color_recent_marked.png");
}

VELMORA_TEST_MAIN(TestColorPicker)
#include "tst_colorpicker.moc"
