// The numeric controls: the slider's groove, handle and wheel; the spin boxes' arrows, keys, wheel,
// menu and separators; the slider-and-spin-box pair with its bounds, steps, drags and delayed
// reports; the zoom slider's steps and buttons.
#include "TestMain.h"

#include "SignalRecorder.h"

#include "DialogResponder.h"
#include "gui/DoubleSpinBox.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SpinBox.h"
#include "gui/SvgImageButton.h"
#include "gui/ZoomSlider.h"
#include "util/AnimationTiming.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <limits>

using velmora::test::SignalRecorder;

namespace {

// NaN compares false with every number, itself included, so a plain range check lets it pass. The
// bounds table therefore feeds it in as step, value and bound.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// QAbstractSpinBox keeps its lineEdit() accessor protected, so the editor is looked up as a child
// object. The result belongs to the box and must not outlive it.
QLineEdit *editorOf(QAbstractSpinBox *box)
{
    return box->findChild<QLineEdit *>();
}

// A wheel notch down over `target`, delivered as the window system delivers it (it travels to
// the parents while ignored).
void wheelOver(QWidget *target)
{
    // The wheel event needs the same point twice, in the target's own coordinates and in screen
    // coordinates. The angle delta of -120 is one notch of 15 degrees, counted in eighths of a
    // degree; negative means towards the user, which scrolls down.
    const QPointF local = QRectF(target->rect()).center();
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // A plain constructed event counts as sent by the program. The mark makes the application
    // treat it as one that came from the window system.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // Not sendEvent: it would take the spontaneous mark away again.
    qApp->notify(target, &wheel);
}

// Replaces the spin box's text as typed and confirms it with Return.
void typeInto(QAbstractSpinBox *box, const QString &text)
{
    // Focus only takes effect in a window that is shown, so callers show the box first. Selecting
    // everything makes the first typed key replace the old text instead of adding to it.
    box->setFocus();
    editorOf(box)->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Presses on the slider's handle, moves it by `offsets` (pixels from the press) and releases.
void dragHandle(Slider *slider, const QList<int> &offsets, bool release = true)
{
    // The start point is taken once, before the press, because the handle moves away during the
    // drag. Offsets count from this point, not from the previous move: {20, 40, 60} is three moves
    // of 20 pixels each.
    const QPoint start = slider->handleRect().center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    for (int offset : offsets)
        QTest::mouseMove(slider, start + QPoint(offset, 0));
    // With `release` false the button stays down, so a caller can look at the state in the middle
    // of a drag and must release it itself. The release lands on the last offset; for an empty
    // list value(-1) yields 0, which is the press point.
    if (release)
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier,
                            start + QPoint(offsets.value(offsets.size() - 1), 0));
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot named like a test plus `_data`
// fills the table, and the test then runs once for each row. Each test builds its own widgets, so
// what carries over between them is process-wide: the default locale, which cleanup() restores,
// and the animation factor, which initTestCase() sets. Q_OBJECT in a .cpp file is why the
// generated .moc is included at the end.
class TestNumericControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void sliderPaintsGrooveAndHandle();
    void sliderLeavesTheWheelToItsParent();
    void spinBoxesKeepWheelAndMenu();
    void spinBoxesLeaveUndoAndRedoToTheWindow_data();
    void spinBoxesLeaveUndoAndRedoToTheWindow();
    void spinBoxesKeepReturnFromWindowShortcuts_data();
    void spinBoxesKeepReturnFromWindowShortcuts();
    void spinBoxArrows();
    void spinBoxArrowsTakeTypedText_data();
    void spinBoxArrowsTakeTypedText();
    void doubleSpinBoxSeparators_data();
    void doubleSpinBoxSeparators();
    void doubleSpinBoxRefusesBadText_data();
    void doubleSpinBoxRefusesBadText();

    void sliderValueWidgetBounds_data();
    void sliderValueWidgetBounds();
    void sliderValueWidgetSetters();
    void sliderValueWidgetTyping();
    void sliderValueWidgetDrag();
    void sliderValueWidgetDelayedDrag();
    void sliderValueWidgetDelayedReleaseReportsFirst();

    void zoomSliderSteps_data();
    void zoomSliderSteps();
    void zoomSliderButtonsAndLayout();
};

void TestNumericControls::initTestCase()
{
    // Runs once before the first test, so all of them share the same animation factor.
    setAnimationTimeFactorForTesting(1.0);
}

void TestNumericControls::cleanup()
{
    // Runs after each test and each table row, failed ones included. Without it the German or
    // French default set by the separator tests would reach the widgets of later tests, which take
    // their locale from the default when constructed.
    QLocale::setDefault(QLocale::c());
}

// Renders the slider into an image without showing it and samples single pixels, first enabled and
// then disabled.
void TestNumericControls::sliderPaintsGrooveAndHandle()
{
    Slider slider(Qt::Horizontal);
    // The style sheet gives groove and handle a size but no colour of their own, so the colours
    // sampled below must come from the slider's own painting. The groove is 14 px high while the
    // painted bar is expected to be only 4.
    slider.setStyleSheet(
        QStringLiteral("Slider::groove:horizontal { height: 14px; background: transparent; border: none; }"
                       "Slider::handle { width: 14px; height: 14px; margin: 0px; background: "
                       "transparent; border: none; }"));
    slider.resize(120, 20);
    slider.setRange(0, 100);
    // At its maximum the 14 px handle sits at the right end and cannot cover the point sampled 10
    // px from the bar's left end.
    slider.setValue(100);
    slider.setFilePath(QStringLiteral(":/images/slider_knob.svg"));
    // Four different colours, so each sampled pixel tells both which part was painted there and in
    // which state.
    slider.setSvgFillColor(QColor(0, 0, 255));
    slider.setSvgDisabledColor(QColor(0, 255, 0));
    slider.setGrooveColor(QColor(255, 0, 0));
    slider.setGrooveColorDisabled(QColor(128, 128, 128));

    const QRect bar = slider.grooveBarRect();
    QCOMPARE(bar.height(), 4);
    const QRect handle = slider.handleRect();
    QCOMPARE(handle.size(), QSize(14, 14));
    // Makes sure the sample point lies on the bar, so that a wrong colour later means wrong
    // painting and not a wrong spot.
    QVERIFY(bar.contains(QPoint(bar.left() + 10, bar.center().y())));

    // The widget's logical coordinates are used directly as image pixels, which holds at a device
    // pixel ratio of 1.
    QImage image = slider.grab().toImage();
    QCOMPARE(image.pixelColor(bar.left() + 10, bar.center().y()), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(handle.center()), QColor(0, 0, 255));
    // Above and below the bar the groove stays clear.
    QVERIFY(image.pixelColor(bar.left() + 10, bar.top() - 2) != QColor(255, 0, 0));

    // The image is a snapshot, so the slider has to be grabbed again after its state changes.
    slider.setEnabled(false);
    image = slider.grab().toImage();
    QCOMPARE(image.pixelColor(bar.left() + 10, bar.center().y()), QColor(128, 128, 128));
    QCOMPARE(image.pixelColor(handle.center()), QColor(0, 255, 0));
}

void TestNumericControls::sliderLeavesTheWheelToItsParent()
{
    QScrollArea area;
    auto *content = new QWidget;
    // 2000 px of content in an area 200 px high gives the vertical scroll bar room to move. The
    // area takes ownership of the content, and with it the slider.
    content->setFixedSize(200, 2000);
    auto *slider = new Slider(Qt::Horizontal, content);
    slider->setGeometry(10, 10, 150, 20);
    slider->setRange(0, 100);
    // In the middle of the range a step either way would show; at an end, clamping could hide it.
    slider->setValue(50);
    area.setWidget(content);
    area.resize(240, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    // The slider has to ignore the event for it to climb to the scroll area. Both halves are
    // checked: the slider keeps its 50 and the area scrolls.
    wheelOver(slider);
    QCOMPARE(slider->value(), 50);
    QVERIFY(area.verticalScrollBar()->value() > 0);
}

// The opposite of the slider's rule: a spin box swallows the wheel, neither stepping nor letting
// the page scroll beneath it. The same goes for the context menu request.
void TestNumericControls::spinBoxesKeepWheelAndMenu()
{
    QScrollArea area;
    auto *content = new QWidget;
    content->setFixedSize(200, 2000);
    auto *integer = new SpinBox(content);
    integer->setGeometry(10, 10, 80, 24);
    integer->setValue(5);
    auto *real = new DoubleSpinBox(content);
    real->setGeometry(10, 50, 80, 24);
    real->setValue(2.5);
    area.setWidget(content);
    area.resize(240, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    for (QAbstractSpinBox *box :
         {static_cast<QAbstractSpinBox *>(integer), static_cast<QAbstractSpinBox *>(real)}) {
        // The pointer is normally over the inner line edit, whose ignored wheel events climb to
        // the box. The second call hits the box itself, so both entry points are covered.
        wheelOver(editorOf(box));
        wheelOver(box);
    }
    QCOMPARE(integer->value(), 5);
    QCOMPARE(real->value(), 2.5);
    // Still 0 after four notches down, so the boxes consumed the wheel instead of passing it up.
    QCOMPARE(area.verticalScrollBar()->value(), 0);

    // A right click's menu request, as the window system sends it over the text: no menu opens.
    velmora::test::DialogResponder responder;
    for (QAbstractSpinBox *box :
         {static_cast<QAbstractSpinBox *>(integer), static_cast<QAbstractSpinBox *>(real)}) {
        QLineEdit *editor = editorOf(box);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
        QSpontaneKeyEvent::setSpontaneous(&menu);
        qApp->notify(editor, &menu);
        // Runs the event loop briefly, so a menu opened with a delay would be there for the checks
        // that follow.
        QTest::qWait(20);
    }
    QCOMPARE(responder.records().size(), 0);
    QVERIFY(!QApplication::activePopupWidget());
}

void TestNumericControls::spinBoxesLeaveUndoAndRedoToTheWindow_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<int>("standardKey");
    // The key is stored as a plain int to fit the column and cast back to
    // QKeySequence::StandardKey in the test.
    QTest::newRow("SpinBox, Undo") << false << int(QKeySequence::Undo);
    QTest::newRow("SpinBox, Redo") << false << int(QKeySequence::Redo);
    QTest::newRow("DoubleSpinBox, Undo") << true << int(QKeySequence::Undo);
    QTest::newRow("DoubleSpinBox, Redo") << true << int(QKeySequence::Redo);
}

void TestNumericControls::spinBoxesLeaveUndoAndRedoToTheWindow()
{
    QFETCH(bool, real);
    QFETCH(int, standardKey);
    // The keys bound to Undo and Redo differ between platforms, so they are asked for instead of
    // written out. The emptiness check guards the calls to first() below.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::StandardKey(standardKey));
    QVERIFY(!bindings.isEmpty());

    QMainWindow window;
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    QAbstractSpinBox *box = real ? static_cast<QAbstractSpinBox *>(new DoubleSpinBox)
                                 : static_cast<QAbstractSpinBox *>(new SpinBox);
    layout->addWidget(box);
    window.setCentralWidget(central);
    auto *action = new QAction(QStringLiteral("Undo or Redo"), &window);
    action->setShortcut(bindings.first());
    window.addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    window.show();
    window.activateWindow();
    // Shortcuts fire only in the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    box->setFocus();
    editorOf(box)->selectAll();
    // Typing gives the line edit something to undo. If the box handled the key itself, the text
    // compared at the end would differ.
    QTest::keyClicks(box, QStringLiteral("12"));
    const QString text = editorOf(box)->text();
    // Qt first offers a shortcut key to the focused widget, and a line edit normally claims Undo
    // and Redo at that point. The window's action can trigger only if the box declines the offer.
    QTest::keySequence(box, bindings.first());
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(editorOf(box)->text(), text);
}

void TestNumericControls::spinBoxesKeepReturnFromWindowShortcuts_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<int>("key");
    // Return on the main keys and Enter on the keypad are two separate key codes, so each needs
    // its own row.
    QTest::newRow("SpinBox, Return") << false << int(Qt::Key_Return);
    QTest::newRow("DoubleSpinBox, Return") << true << int(Qt::Key_Return);
    QTest::newRow("DoubleSpinBox, Enter") << true << int(Qt::Key_Enter);
}

// A window shortcut on Return (the editor's way back to the overview) must not take the key that
// commits a typed value.
void TestNumericControls::spinBoxesKeepReturnFromWindowShortcuts()
{
    QFETCH(bool, real);
    QFETCH(int, key);

    QMainWindow window;
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    QAbstractSpinBox *box = real ? static_cast<QAbstractSpinBox *>(new DoubleSpinBox)
                                 : static_cast<QAbstractSpinBox *>(new SpinBox);
    // Without keyboard tracking the typed digits do not change the reported value one by one, so
    // the 12 checked at the end is owed to the commit.
    box->setKeyboardTracking(false);
    layout->addWidget(box);
    auto *button = new QPushButton(QStringLiteral("Overview"));
    button->setShortcut(QKeySequence(key));
    layout->addWidget(button);
    window.setCentralWidget(central);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy committed(box, &QAbstractSpinBox::editingFinished);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    box->setFocus();
    editorOf(box)->selectAll();
    QTest::keyClicks(box, QStringLiteral("12"));
    // Both outcomes matter: the button bound to the same key stays unclicked, and the box finishes
    // editing exactly once.
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(committed.count(), 1);
    // QAbstractSpinBox has no value() of its own. Reading the property serves the int and the
    // double box alike.
    QCOMPARE(box->property("value").toDouble(), 12.0);
}

void TestNumericControls::spinBoxArrows()
{
    QWidget window;
    auto *integer = new SpinBox(&window);
    integer->setGeometry(10, 10, 90, 26);
    // The numbers make both ends of the clamp visible: 8 + 3 = 11 is cut to 10, and the next step
    // down starts from that 10 and gives 7, not from 11, which would give 8.
    integer->setRange(0, 10);
    integer->setSingleStep(3);
    integer->setValue(8);
    auto *real = new DoubleSpinBox(&window);
    real->setGeometry(10, 50, 90, 26);
    real->setSingleStep(0.5);
    real->setValue(1499.25);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(integer->upButton()->objectName(), QStringLiteral("SpinBoxUpArrowButton"));
    QCOMPARE(integer->downButton()->objectName(), QStringLiteral("SpinBoxDownArrowButton"));
    // The arrows take no focus, so a click on one does not pull the focus out of the box.
    QCOMPARE(real->upButton()->focusPolicy(), Qt::NoFocus);
    // The box's own default range, wider than the 0 to 99.99 of a plain QDoubleSpinBox. The test
    // sets no range, and the value 1499.25 above depends on this one.
    QCOMPARE(real->minimum(), -1500.0);
    QCOMPARE(real->maximum(), 1500.0);
    // The buttons lie on the native arrows: the up one above the down one, at the right end.
    QVERIFY(!integer->upButton()->geometry().isEmpty());
    // QRect::bottom() is the last row inside the rectangle, so equality here would allow the two
    // buttons to share one pixel row.
    QVERIFY(integer->upButton()->geometry().bottom() <= integer->downButton()->geometry().top());
    // The box is 90 px wide, so the button's last column must be 86 or beyond, with 89 being the
    // box's own last column.
    QVERIFY(integer->upButton()->geometry().right() >= integer->width() - 4);

    QTest::mouseClick(integer->upButton(), Qt::LeftButton);
    QCOMPARE(integer->value(), 10);
    QTest::mouseClick(integer->downButton(), Qt::LeftButton);
    QCOMPARE(integer->value(), 7);
    // 1499.25 goes to 1499.75, then 1500.25 is cut to 1500, and one step down gives 1499.5. All of
    // these are exact in binary, so they can be compared directly.
    QTest::mouseClick(real->upButton(), Qt::LeftButton);
    QCOMPARE(real->value(), 1499.75);
    QTest::mouseClick(real->upButton(), Qt::LeftButton);
    QCOMPARE(real->value(), 1500.0);
    QTest::mouseClick(real->downButton(), Qt::LeftButton);
    QCOMPARE(real->value(), 1499.5);
}

void TestNumericControls::spinBoxArrowsTakeTypedText_data()
{
    QTest::addColumn<bool>("real");
    QTest::addColumn<bool>("up");
    QTest::addColumn<double>("value");
    // The box holds 10 and "25" is typed over it, then one step of 1 is taken: 26 or 24. Stepping
    // from the old value would give 11 or 9 instead.
    QTest::newRow("whole numbers, up") << false << true << 26.0;
    QTest::newRow("whole numbers, down") << false << false << 24.0;
    QTest::newRow("decimals, up") << true << true << 26.0;
    QTest::newRow("decimals, down") << true << false << 24.0;
}

void TestNumericControls::spinBoxArrowsTakeTypedText()
{
    QFETCH(bool, real);
    QFETCH(bool, up);
    QFETCH(double, value);

    // The kit's boxes commit typed text only on Return, an arrow or the focus leaving them.
    QWidget window;
    // The two box classes share no base with arrow buttons and a value, so each branch fills in
    // these three and the rest of the test is common. The lambdas hold a pointer to a box owned by
    // `window`, which outlives them.
    QAbstractSpinBox *box = nullptr;
    SvgImageButton *arrow = nullptr;
    std::function<double()> current;
    if (real) {
        auto *spin = new DoubleSpinBox(&window);
        spin->setRange(0, 100);
        spin->setDecimals(0);
        spin->setValue(10);
        box = spin;
        arrow = up ? spin->upButton() : spin->downButton();
        current = [spin] { return spin->value(); };
    } else {
        auto *spin = new SpinBox(&window);
        spin->setRange(0, 100);
        spin->setValue(10);
        box = spin;
        arrow = up ? spin->upButton() : spin->downButton();
        current = [spin] { return double(spin->value()); };
    }
    box->setGeometry(10, 10, 90, 26);
    window.resize(200, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("25"));
    // Shows that the typed text is still pending. Otherwise the step below would prove nothing
    // about the arrow committing it.
    QCOMPARE(current(), 10.0);

    // The arrow, which takes no focus, steps from the typed number.
    QTest::mouseClick(arrow, Qt::LeftButton);
    QCOMPARE(current(), value);
}

void TestNumericControls::doubleSpinBoxSeparators_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French, QLocale::France);
    // In German the point groups thousands and the comma marks decimals, yet "1.5" must be read as
    // 1.5. Either separator works as the decimal one, whatever the locale.
    QTest::newRow("German, point") << german << "1.5" << 1.5;
    QTest::newRow("German, comma") << german << "1,5" << 1.5;
    QTest::newRow("German, negative point") << german << "-12.25" << -12.25;
    QTest::newRow("English, point") << english << "1.5" << 1.5;
    QTest::newRow("French, point") << french << "1.5" << 1.5;
    QTest::newRow("French, comma") << french << "1,5" << 1.5;
}

void TestNumericControls::doubleSpinBoxSeparators()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(double, value);
    // Must come before the box is constructed, since a widget picks up the default locale at that
    // moment.
    QLocale::setDefault(locale);
    DoubleSpinBox box;
    // None of the rows expects 7, so text that was refused or never committed cannot pass as a
    // success.
    box.setValue(7.0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    typeInto(&box, typed);
    QCOMPARE(box.value(), value);
}

void TestNumericControls::doubleSpinBoxRefusesBadText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Far longer than any number within the box's range, to exercise validation with oversized
    // input.
    const QString digits(10000, QLatin1Char('7'));
    QTest::newRow("German, 10000 digits") << german << digits;
    QTest::newRow("English, 10000 digits") << english << digits;
    QTest::newRow("German, two points") << german << "1.2.3";
    QTest::newRow("English, two points") << english << "1.2.3";
    QTest::newRow("German, two minus signs") << german << "--";
    QTest::newRow("English, two minus signs") << english << "--";
}

void TestNumericControls::doubleSpinBoxRefusesBadText()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    DoubleSpinBox box;
    box.setValue(3.25);
    // Connected after setValue(), so the change to 3.25 is not recorded.
    QSignalSpy changed(&box, &QDoubleSpinBox::valueChanged);

    // validate() takes the text and the cursor position by reference and may change them, so it
    // gets a copy and `text` stays intact for the second half.
    QString copy = text;
    int position = 0;
    // Invalid, not Intermediate: the text is refused outright and not treated as the beginning of
    // a number.
    QCOMPARE(box.validate(copy, position), QValidator::Invalid);

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    // Typed characters would be stopped one by one by the editor's validator. setText() puts the
    // whole text in at once, so Return meets a complete bad entry.
    editorOf(&box)->setText(text);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.value(), 3.25);
    // Return confirms the value it kept.
    for (const QList<QVariant> &arguments : std::as_const(changed))
        QCOMPARE(arguments.at(0).toDouble(), 3.25);
}

// A slider position is a value divided by the step, so with a step of 0.5 the range 0…10 becomes
// 0…20. In the rows with an accepted step, the slider's singleStep is its whole span, maximum
// minus minimum. `spinValue` is what the spin box holds, `result` what value() returns; they can
// differ.
void TestNumericControls::sliderValueWidgetBounds_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("sliderMinimum");
    QTest::addColumn<int>("sliderMaximum");
    QTest::addColumn<int>("singleStep");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("spinValue");
    QTest::addColumn<double>("result");

    QTest::newRow("0…100 by 1") << 0.0 << 100.0 << 1.0 << 0.0 << 0 << 0 << 100 << 100 << 0 << 0.0 << 0.0;
    // 2.7 / 0.5 = 5.4 puts the slider at 5, so value() is 5 × 0.5 = 2.5, while the spin box goes
    // on showing 2.7.
    QTest::newRow("0…10 by 0.5, between steps")
        << 0.0 << 10.0 << 0.5 << 2.7 << 0 << 0 << 20 << 20 << 5 << 2.7 << 2.5;
    QTest::newRow("1…2 by 0.01") << 1.0 << 2.0 << 0.01 << 1.0 << 0 << 100 << 200 << 100 << 100 << 1.0 << 1.0;
    // A multiple of the step whose quotient falls just short in floating point.
    QTest::newRow("1.15 by 0.01") << 1.0 << 2.0 << 0.01 << 1.15 << 0 << 100 << 200 << 100 << 115 << 1.15
                                  << 1.15;
    // -2.7 / 0.5 = -5.4 becomes -5 and gives -2.5. Rounding down would give -6 and -3.0.
    QTest::newRow("negative value by 0.5")
        << -10.0 << 10.0 << 0.5 << -2.7 << 0 << -20 << 20 << 40 << -5 << -2.7 << -2.5;
    // A refused step costs one warning and leaves a step of 1: positions equal values, 4 stays 4,
    // and singleStep is 1 instead of the span of 10. The next three rows end the same way.
    QTest::newRow("step 0 refused") << 0.0 << 10.0 << 0.0 << 4.0 << 1 << 0 << 10 << 1 << 4 << 4.0 << 4.0;
    QTest::newRow("negative step refused")
        << 0.0 << 10.0 << -0.5 << 4.0 << 1 << 0 << 10 << 1 << 4 << 4.0 << 4.0;
    QTest::newRow("NaN step refused") << 0.0 << 10.0 << kNaN << 4.0 << 1 << 0 << 10 << 1 << 4 << 4.0 << 4.0;
    QTest::newRow("infinite step refused")
        << 0.0 << 10.0 << kInfinity << 4.0 << 1 << 0 << 10 << 1 << 4 << 4.0 << 4.0;
    // The maximum is raised to the minimum without a warning. That leaves 10…10, a span of 0, and
    // 7 is pulled up to 10.
    QTest::newRow("minimum above maximum")
        << 10.0 << 5.0 << 1.0 << 7.0 << 0 << 10 << 10 << 0 << 10 << 10.0 << 10.0;
    QTest::newRow("NaN value refused") << 0.0 << 10.0 << 1.0 << kNaN << 1 << 0 << 10 << 10 << 0 << 0.0 << 0.0;
    // Unlike NaN, infinity has a place in the order of numbers, so it is clamped to the nearer
    // bound without a warning.
    QTest::newRow("infinite value clamped")
        << 0.0 << 10.0 << 1.0 << kInfinity << 0 << 0 << 10 << 10 << 10 << 10.0 << 10.0;
    QTest::newRow("minus infinity clamped")
        << 0.0 << 10.0 << 1.0 << -kInfinity << 0 << 0 << 10 << 10 << 0 << 0.0 << 0.0;
    // Infinite bounds are accepted but cut to 1073741823, which is 2^30 - 1 and fits an int slider
    // position. The value 3 is then lifted to that minimum.
    QTest::newRow("both bounds infinite") << kInfinity << kInfinity << 1.0 << 3.0 << 0 << 1073741823
                                          << 1073741823 << 0 << 1073741823 << 1073741823.0 << 1073741823.0;
    // Each NaN bound is refused with its own warning, hence 2, and the range stays at 0…100.
    QTest::newRow("NaN bounds refused")
        << kNaN << kNaN << 1.0 << 3.0 << 2 << 0 << 100 << 100 << 3 << 3.0 << 3.0;
    QTest::newRow("value above maximum clamped")
        << 0.0 << 10.0 << 0.5 << 25.0 << 0 << 0 << 20 << 20 << 20 << 10.0 << 10.0;
}

void TestNumericControls::sliderValueWidgetBounds()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, step);
    QFETCH(double, value);
    QFETCH(int, warnings);
    QFETCH(int, sliderMinimum);
    QFETCH(int, sliderMaximum);
    QFETCH(int, singleStep);
    QFETCH(int, position);
    QFETCH(double, spinValue);
    QFETCH(double, result);

    // The warnings come from the constructor, so they must be announced before it. Qt Test fails a
    // test whose announced message never arrives, which makes this a check that each expected
    // warning is really given.
    for (int i = 0; i < warnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SliderValueWidget::set")));
    SliderValueWidget widget(minimum, maximum, step, QStringLiteral(" mm"), value);
    QSignalSpy changed(&widget, &SliderValueWidget::valueChanged);
    QCOMPARE(widget.slider()->minimum(), sliderMinimum);
    QCOMPARE(widget.slider()->maximum(), sliderMaximum);
    QCOMPARE(widget.slider()->singleStep(), singleStep);
    QCOMPARE(widget.slider()->value(), position);
    QCOMPARE(widget.spinBox()->value(), spinValue);
    QCOMPARE(widget.spinBox()->suffix(), QStringLiteral(" mm"));
    // qFuzzyCompare works relative to the size of its operands and is of no use around 0, where
    // several rows end. Adding 1 to both sides moves the comparison away from it.
    QVERIFY(qFuzzyCompare(widget.value() + 1.0, result + 1.0));
    QVERIFY(widget.minimum() <= widget.maximum());
    QCOMPARE(changed.count(), 0);
}

void TestNumericControls::sliderValueWidgetSetters()
{
    SliderValueWidget widget(0.0, 100.0, 1.0, QString(), 10.0);
    QSignalSpy changed(&widget, &SliderValueWidget::valueChanged);

    // Three ways to set a value: setValue() moves slider and spin box silently,
    // setValueAndNotify() also emits once, and setSpinBoxValue() touches the spin box alone.
    widget.setValue(30.0);
    QCOMPARE(widget.slider()->value(), 30);
    QCOMPARE(widget.spinBox()->value(), 30.0);
    QCOMPARE(changed.count(), 0);

    widget.setValueAndNotify(40.0);
    QCOMPARE(widget.slider()->value(), 40);
    QCOMPARE(changed.count(), 1);
    // takeFirst() also empties the spy, so every later count in this test is expected to be 0.
    QCOMPARE(changed.takeFirst().at(0).toDouble(), 40.0);

    widget.setSpinBoxValue(55.0);
    QCOMPARE(widget.spinBox()->value(), 55.0);
    QCOMPARE(widget.slider()->value(), 40);
    // value() follows the slider, not the spin box: still 40 while the spin box shows 55.
    QCOMPARE(widget.value(), 40.0);
    QCOMPARE(changed.count(), 0);

    // A new step rescales both bounds; a refused one keeps everything.
    widget.setStep(0.5);
    // 100 / 0.5 = 200 positions. The maximum in real units, checked below, stays at 100.
    QCOMPARE(widget.slider()->maximum(), 200);
    QCOMPARE(widget.slider()->singleStep(), 200);
    QCOMPARE(widget.spinBox()->singleStep(), 0.5);
    QCOMPARE(widget.maximum(), 100.0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SliderValueWidget::setStep")));
    widget.setStep(0.0);
    QCOMPARE(widget.step(), 0.5);
    QCOMPARE(widget.slider()->maximum(), 200);

    widget.setMinimum(-10.0);
    // -10 / 0.5 = -20; the public bound and the spin box keep the unscaled -10.
    QCOMPARE(widget.slider()->minimum(), -20);
    QCOMPARE(widget.spinBox()->minimum(), -10.0);
    QCOMPARE(widget.minimum(), -10.0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SliderValueWidget::setMaximum")));
    widget.setMaximum(kNaN);
    QCOMPARE(widget.maximum(), 100.0);
    // Infinity is not refused like NaN but replaced by a large finite bound, so the maximum leaves
    // 100 without a warning.
    widget.setMaximum(kInfinity);
    QVERIFY(std::isfinite(widget.maximum()));
    QVERIFY(widget.maximum() > 1e6);

    widget.setDecimals(3);
    QCOMPARE(widget.spinBox()->decimals(), 3);
    QCOMPARE(changed.count(), 0);
}

void TestNumericControls::sliderValueWidgetTyping()
{
    SliderValueWidget widget(0.0, 100.0, 1.0, QString(), 0.0);
    widget.resize(260, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy changed(&widget, &SliderValueWidget::valueChanged);

    typeInto(widget.spinBox(), QStringLiteral("42"));
    QCOMPARE(widget.slider()->value(), 42);
    // Counts only the reports of 42, so a report of another value on the way there does no harm.
    // Return must not report 42 a second time.
    int at42 = 0;
    for (const QList<QVariant> &arguments : std::as_const(changed))
        at42 += arguments.at(0).toDouble() == 42.0 ? 1 : 0;
    QCOMPARE(at42, 1);
    QCOMPARE(changed.last().at(0).toDouble(), 42.0);
}

void TestNumericControls::sliderValueWidgetDrag()
{
    SliderValueWidget widget(0.0, 100.0, 1.0, QString(), 0.0);
    widget.resize(300, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // One recorder takes all three signals, so their order relative to each other can be checked;
    // separate spies would each see only their own.
    SignalRecorder recorder;
    recorder.record(QStringLiteral("started"), &widget, &SliderValueWidget::valueChangedStarted);
    recorder.record(QStringLiteral("changed"), &widget, &SliderValueWidget::valueChanged);
    recorder.record(QStringLiteral("finished"), &widget, &SliderValueWidget::valueChangedFinished);

    // 100 positions spread over less than 300 px make each 20 px move worth at least 6, so every
    // move changes the value. Three moves give three reports, and the release adds none.
    dragHandle(widget.slider(), {20, 40, 60});
    const QStringList names = recorder.names();
    QCOMPARE(names.first(), QStringLiteral("started"));
    QCOMPARE(names.last(), QStringLiteral("finished"));
    QCOMPARE(recorder.count(QStringLiteral("started")), 1);
    QCOMPARE(recorder.count(QStringLiteral("finished")), 1);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 3);
    // Each reported value is the slider's position at that moment; the spin box follows.
    QCOMPARE(recorder.lastArguments(QStringLiteral("changed")).at(0).toDouble(),
             double(widget.slider()->value()));
    QVERIFY(widget.slider()->value() > 0);
    QCOMPARE(widget.spinBox()->value(), double(widget.slider()->value()));
}

void TestNumericControls::sliderValueWidgetDelayedDrag()
{
    // The last constructor argument turns on delayed reports: moves during a drag are held back
    // until the slider has been still for a while.
    SliderValueWidget widget(0.0, 100.0, 1.0, QString(), 0.0, nullptr, true);
    widget.resize(300, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("changed"), &widget, &SliderValueWidget::valueChanged);
    recorder.record(QStringLiteral("finished"), &widget, &SliderValueWidget::valueChangedFinished);

    // The button stays down, so the report awaited below comes from the delay running out and not
    // from the end of the drag.
    dragHandle(widget.slider(), {20, 40, 60}, false);
    QElapsedTimer sinceLastMove;
    sinceLastMove.start();
    QCOMPARE(recorder.count(QStringLiteral("changed")), 0);
    QVERIFY(recorder.waitFor(QStringLiteral("changed"), 1, 3000));
    // The clock starts just after the last move and therefore reads slightly less than the widget
    // has waited. The lower limit shows that the report was really held back; the 3000 ms above is
    // only the longest wait allowed.
    QVERIFY2(sinceLastMove.elapsed() >= 190, qPrintable(QString::number(sinceLastMove.elapsed())));
    QCOMPARE(recorder.lastArguments(QStringLiteral("changed")).at(0).toDouble(),
             double(widget.slider()->value()));
    // Three moves were merged into one report, and waiting on brings no second one.
    QTest::qWait(250);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 1);

    // The handle is now where the drag left it. Releasing at its present centre moves nothing, so
    // only the end of the drag is added to the record.
    const QPoint at = widget.slider()->handleRect().center();
    QTest::mouseRelease(widget.slider(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(recorder.names(), QStringList({QStringLiteral("changed"), QStringLiteral("finished")}));
}

void TestNumericControls::sliderValueWidgetDelayedReleaseReportsFirst()
{
    // A drag released before the delay ran out reports its last value before it ends.
    SliderValueWidget widget(0.0, 100.0, 1.0, QString(), 0.0, nullptr, true);
    widget.resize(300, 30);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    SignalRecorder recorder;
    recorder.record(QStringLiteral("started"), &widget, &SliderValueWidget::valueChangedStarted);
    recorder.record(QStringLiteral("changed"), &widget, &SliderValueWidget::valueChanged);
    recorder.record(QStringLiteral("finished"), &widget, &SliderValueWidget::valueChangedFinished);

    // Moves and release follow each other at once, so the delay is still running when the button
    // goes up.
    dragHandle(widget.slider(), {30, 50});
    QCOMPARE(recorder.names(),
             QStringList({QStringLiteral("started"), QStringLiteral("changed"), QStringLiteral("finished")}));
    QCOMPARE(recorder.lastArguments(QStringLiteral("changed")).at(0).toDouble(),
             double(widget.slider()->value()));
    // Waits long enough for a delay left running to fire. The release must have cancelled it, or
    // the same value would be reported twice.
    QTest::qWait(300);
    QCOMPARE(recorder.count(QStringLiteral("changed")), 1);
}

void TestNumericControls::zoomSliderSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("emits");

    // Positions are percent, from 100 to 200. The "in" and "out" rows all fit one rule: add or
    // take 20, go down to a multiple of 20, clamp. So 130 in is 150, then 140; 130 out is 110,
    // then 100; 119 out is 99, then 80, clamped to 100.
    QTest::newRow("130 in") << 130 << "in" << 0 << 140 << true;
    QTest::newRow("130 out") << 130 << "out" << 0 << 100 << true;
    QTest::newRow("185 out") << 185 << "out" << 0 << 160 << true;
    QTest::newRow("140 in") << 140 << "in" << 0 << 160 << true;
    // Already at the end, so nothing moves and nothing is emitted. The same holds for the other
    // rows whose start equals the expected value.
    QTest::newRow("100 out") << 100 << "out" << 0 << 100 << false;
    QTest::newRow("105 out") << 105 << "out" << 0 << 100 << true;
    QTest::newRow("119 out") << 119 << "out" << 0 << 100 << true;
    QTest::newRow("200 in") << 200 << "in" << 0 << 200 << false;
    // The wheel delta is added directly but limited to 5 either way: 120 gives 155, while 3 gives
    // 153. From 102, a delta of -120 leads to 97, clamped to 100.
    QTest::newRow("wheel notch at 150") << 150 << "by" << 120 << 155 << true;
    QTest::newRow("small wheel delta at 150") << 150 << "by" << 3 << 153 << true;
    QTest::newRow("wheel back at 102") << 102 << "by" << -120 << 100 << true;
    QTest::newRow("no delta") << 150 << "by" << 0 << 150 << false;
    QTest::newRow("wheel at 200") << 200 << "by" << 120 << 200 << false;
    // The extremes of int must be limited before they are added to the position, or the sum would
    // overflow.
    QTest::newRow("largest delta") << 150 << "by" << std::numeric_limits<int>::max() << 155 << true;
    QTest::newRow("smallest delta") << 150 << "by" << std::numeric_limits<int>::min() << 145 << true;
}

void TestNumericControls::zoomSliderSteps()
{
    QFETCH(int, start);
    QFETCH(QString, action);
    QFETCH(int, delta);
    QFETCH(int, expected);
    QFETCH(bool, emits);

    ZoomSlider zoom;
    zoom.setValue(start / 100.0);
    // Checks the starting point, since 1.3 has to come out as position 130 through floating point
    // and not one below.
    QCOMPARE(zoom.slider()->value(), start);
    QSignalSpy changed(&zoom, &SliderValueWidget::valueChanged);
    if (action == QLatin1String("in"))
        zoom.zoomStep(true);
    else if (action == QLatin1String("out"))
        zoom.zoomStep(false);
    else
        zoom.wheelZoom(delta);
    QCOMPARE(zoom.slider()->value(), expected);
    QCOMPARE(changed.count(), emits ? 1 : 0);
    // No offset is needed in this comparison, as the values lie between 1.0 and 2.0 and never near
    // 0.
    if (emits)
        QVERIFY(qFuzzyCompare(changed.first().at(0).toDouble(), expected / 100.0));
}

void TestNumericControls::zoomSliderButtonsAndLayout()
{
    ZoomSlider zoom;
    zoom.setZoomInToolTip(QStringLiteral("Zoom in"));
    zoom.setZoomOutToolTip(QStringLiteral("Zoom out"));
    zoom.resize(300, 40);
    zoom.show();
    QVERIFY(QTest::qWaitForWindowExposed(&zoom));

    QCOMPARE(zoom.slider()->minimum(), 100);
    QCOMPARE(zoom.slider()->maximum(), 200);
    QCOMPARE(zoom.value(), 1.0);
    QVERIFY(!zoom.spinBox()->isVisible());
    // The slider keeps its own width of 100 px although the widget is 300 px wide.
    QCOMPARE(zoom.slider()->width(), 100);
    QCOMPARE(zoom.zoomInButton()->objectName(), QStringLiteral("zoomInButton"));
    QCOMPARE(zoom.zoomOutButton()->objectName(), QStringLiteral("zoomOutButton"));
    QVERIFY(zoom.zoomInButton()->isFlat());
    QCOMPARE(zoom.zoomInButton()->toolTip(), QStringLiteral("Zoom in"));
    QCOMPARE(zoom.zoomOutButton()->toolTip(), QStringLiteral("Zoom out"));
    QCOMPARE(zoom.zoomInButton()->shortcut(), QKeySequence(QKeySequence::ZoomIn));
    QCOMPARE(zoom.zoomOutButton()->shortcut(), QKeySequence(QKeySequence::ZoomOut));
    // Zoom-out button, slider, zoom-in button from left to right, 5 px apart.
    QCOMPARE(zoom.slider()->geometry().left() - zoom.zoomOutButton()->geometry().right() - 1, 5);
    QCOMPARE(zoom.zoomInButton()->geometry().left() - zoom.slider()->geometry().right() - 1, 5);

    // At the minimum only zooming in is possible.
    QVERIFY(zoom.zoomInButton()->isEnabled());
    QVERIFY(!zoom.zoomOutButton()->isEnabled());
    QSignalSpy changed(&zoom, &SliderValueWidget::valueChanged);
    // 100 + 20 = 120, the same step as zoomStep(true). Leaving the minimum also has to enable the
    // zoom-out button.
    QTest::mouseClick(zoom.zoomInButton(), Qt::LeftButton);
    QCOMPARE(zoom.slider()->value(), 120);
    QCOMPARE(changed.count(), 1);
    QVERIFY(zoom.zoomOutButton()->isEnabled());
    QTest::mouseClick(zoom.zoomOutButton(), Qt::LeftButton);
    QCOMPARE(zoom.slider()->value(), 100);

    // 2.0 is position 200, the upper end, so the buttons swap roles: only zooming out remains
    // possible.
    zoom.setValueAndNotify(2.0);
    QVERIFY(!zoom.zoomInButton()->isEnabled());
    QVERIFY(zoom.zoomOutButton()->isEnabled());

    zoom.setSliderWidth(160);
    QCOMPARE(zoom.slider()->width(), 160);
}

VELMORA_TEST_MAIN(TestNumericControls)
#include "tst_numericcontrols.moc"
