// The combo boxes of the widget kit: the font size box's lists, typing and validator; the line
// height box's rows and its process-wide table; the font family box's groups, selection and
// popup; the popup delegates' looks and sizes; what every box does with the wheel, the arrow keys,
// the Undo and Redo keys and its arrow button.
#include "TestMain.h"

#include "PairTranslator.h"
#include "ReferenceImage.h"
#include "SignalRecorder.h"

#include "gui/ActionHandler.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/ComboBox.h"
#include "gui/ComboMenuDelegate.h"
#include "gui/DocumentManager.h"
#include "gui/FontComboMenuDelegate.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/FontSizeComboBox.h"
#include "gui/LineHeightComboBox.h"
#include "gui/SvgImageButton.h"
#include "gui/WidgetStyles.h"
#include "util/BuiltInFonts.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QValidator>
#include <QtTest/qtestspontaneevent.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using velmora::test::PairTranslator;
using velmora::test::SignalRecorder;

namespace {

// NaN compares unequal to everything, itself included, so no equality test or range check written
// the usual way catches it. The tests pass it as a size or line height and expect the box to keep
// what it showed.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cast to int drops the decimals, so 12.0 gives "12", the form in which the size rows are
// compared.
QStringList standardTexts()
{
    QStringList texts;
    for (double size : standardFontSizes())
        texts.append(QString::number(int(size)));
    return texts;
}

// The rows of a box, a separator as "|".
QStringList rowsOf(const QComboBox *box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i) {
        // QComboBox marks a separator only by this accessible description on the item. Its text is
        // empty, so the role is what tells it apart from a row with a blank text.
        const bool separator =
            box->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
        rows.append(separator ? QStringLiteral("|") : box->itemText(i));
    }
    return rows;
}

// A wheel notch down over the box, delivered as the window system delivers it.
void wheelOver(QWidget *target)
{
    const QPointF local = QRectF(target->rect()).center();
    // The angle delta counts eighths of a degree: -120 is 15 degrees, one notch of a common wheel,
    // and the negative sign turns it towards the user.
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The flag marks the event as coming from the window system. QCoreApplication::sendEvent would
    // reset it, so the event goes to notify directly.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
}

// The list sits inside the popup's container window, so it counts as visible only while that
// window is shown. Asking for the view creates it if there is none yet, which does not open the
// popup.
bool popupShown(QComboBox *box)
{
    return box->view()->isVisible();
}

// Chooses the row `row` of the box's open popup with the keyboard, as a user picks a row.
void choosePopupRow(QComboBox *box, int row)
{
    QAbstractItemView *view = box->view();
    // This moves only the highlight in the list; the box keeps its index until Return commits the
    // row. Return commits only a row that is enabled and selectable, so a group row of the font
    // family box cannot be chosen this way.
    view->setCurrentIndex(box->model()->index(row, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

using BoxMaker = std::function<ComboBox *()>;

} // namespace

// QFETCH and addColumn need a metatype for the column's type. The macro specializes a Qt template,
// so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(BoxMaker)

class TestComboBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // Qt Test runs the slots in the order of their declaration, and this one needs a process in
    // which no line height box was made yet. Keep it ahead of every test that makes one, and make
    // none in initTestCase.
    void lineHeightTableIsBuiltOnce();
    void lineHeightSelection_data();
    void lineHeightSelection();
    void lineHeightReadsItsRows();

    void fontSizeLists_data();
    void fontSizeLists();
    void fontSizeTyping();
    void fontSizeChoosingMixed();
    void fontSizeValidator_data();
    void fontSizeValidator();
    void fontSizeReturnGivesUpFocus();
    void fontSizeBadInput();

    void fontFamilyGroups();
    void fontFamilySelection_data();
    void fontFamilySelection();
    void fontFamilyUserChoice();

    void delegateRows_data();
    void delegateRows();
    void delegateSizeHints();
    void fontPopupLooks();

    // Qt Test finds a test's table by the name of the test plus "_data", so each test of this kind
    // needs its own forwarding slot. The shared function is no slot, or it would run as a test
    // itself.
    void everyBoxWheel_data() { everyBox(); }
    void everyBoxWheel();
    void everyBoxArrowKeys_data() { everyBox(); }
    void everyBoxArrowKeys();
    void everyBoxUndoRedo_data() { everyBox(); }
    void everyBoxUndoRedo();
    void everyBoxArrowButton_data() { everyBox(); }
    void everyBoxArrowButton();
    void everyBoxPopupRowDelegate_data() { everyBox(); }
    void everyBoxPopupRowDelegate();

private:
    // The table of the tests that every box passes.
    static void everyBox();

    // The names of the commands in the order they were triggered. The observer set in initTestCase
    // appends to it, and cleanup empties it.
    QStringList mCommands;
};

void TestComboBoxes::initTestCase()
{
    initializeFonts();
    ApplicationStyleLoader::instance()->reloadStyleSheets(false);
    DocumentManager::instance();
    // The observer captures this object and stays set for the whole run, so it relies on the test
    // object outliving every command.
    ActionHandler::setCommandObserverForTesting([this](const char *command) { mCommands.append(command); });
}

void TestComboBoxes::cleanup()
{
    // This runs after each row of a table, not only after each test, so a row can compare the
    // whole list with the commands it caused itself.
    mCommands.clear();
}

// The first box of the process builds the table with the texts translated at that moment; later
// boxes keep them.
void TestComboBoxes::lineHeightTableIsBuiltOnce()
{
    // The precondition of the test: it fails here if anything earlier in the process has already
    // built the table.
    QVERIFY(LineHeightComboBox::lineHeights().isEmpty());
    auto translator = std::make_unique<PairTranslator>();
    translator->map("LineHeightComboBox", "1.0 - Default");
    // The translator is in place only while the first box is constructed. A text that was looked
    // up later would come back untranslated and fail the comparisons below.
    QCoreApplication::installTranslator(translator.get());
    LineHeightComboBox first;
    QCoreApplication::removeTranslator(translator.get());
    const QString translated = PairTranslator::marker(QStringLiteral("LineHeightComboBox"), "1.0 - Default");
    QCOMPARE(LineHeightComboBox::lineHeights().size(), 16);
    QCOMPARE(LineHeightComboBox::lineHeights().at(5).first, translated);

    LineHeightComboBox second;
    QCOMPARE(LineHeightComboBox::lineHeights().size(), 16);
    // A new box is in the mixed state and has "--" as an extra row on top, so table entry 5 is row
    // 6 here. No translator is installed any more, so the marker text can only come from the
    // table.
    QCOMPARE(second.itemText(6), translated);
    QCOMPARE(second.currentText(), QStringLiteral("--"));
}

void TestComboBoxes::lineHeightSelection_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("current");
    QTest::addColumn<double>("reported");
    // The translated texts are the source texts here (no translator).
    QTest::newRow("default") << 1.0 << 16 << "1.0" << 1.0;
    // 1.05 matches no entry, so the box falls back to row 0 and then reports 0.5, not the value it
    // was given.
    QTest::newRow("between rows: the first") << 1.05 << 16 << "0.5 - Half" << 0.5;
    // -1 stands for the mixed state. It adds the "--" row to the 16 of the table, which makes 17.
    QTest::newRow("mixed") << -1.0 << 17 << "--" << -1.0;
    QTest::newRow("double") << 2.0 << 16 << "2.0 - Double" << 2.0;
    QTest::newRow("step") << 1.3 << 16 << "1.3" << 1.3;
    QTest::newRow("0.7") << 0.7 << 16 << "0.7" << 0.7;
}

void TestComboBoxes::lineHeightSelection()
{
    QFETCH(double, value);
    QFETCH(int, rows);
    // Compared for each value but 1.0. The text of that row depends on whether the first test ran
    // in this process, so its index is checked instead.
    QFETCH(QString, current);
    QFETCH(double, reported);
    // The rows depend on the value alone, not on what the box showed before.
    for (const double before : {qQNaN(), 1.0, 1.3, -1.0, value}) {
        // Each starting value gets a new box. NaN leaves it as constructed, and the last entry
        // sets the same value twice, which has to give the same rows as setting it once.
        LineHeightComboBox box;
        box.setLineHeight(before);
        // Connected after the starting value is set, so only the second call is watched. Setting a
        // value from code has to stay silent; the signal is for the user's choices.
        SignalRecorder signals_;
        signals_.record("lineHeightChanged", &box, &LineHeightComboBox::lineHeightChanged);
        box.setLineHeight(value);
        QCOMPARE(box.count(), rows);
        // Row texts of the default come from the table built by the first test.
        if (value != 1.0)
            QCOMPARE(box.currentText(), current);
        else
            QCOMPARE(box.currentIndex(), 5);
        QCOMPARE(box.lineHeight(), reported);
        QVERIFY(signals_.emissions().isEmpty());
    }
}

// Every row's text maps back to its value; a text of no row, "--" and a value that is no number
// give the mixed state, without a signal.
void TestComboBoxes::lineHeightReadsItsRows()
{
    LineHeightComboBox box;
    // Leaving the mixed state removes the "--" row. Only then do the rows of the box and the
    // entries of the table share their indexes, which the loop relies on.
    box.setLineHeight(1.0);
    const auto &table = LineHeightComboBox::lineHeights();
    for (int row = 0; row < table.size(); ++row) {
        box.setCurrentIndex(row);
        QCOMPARE(box.lineHeight(), table.at(row).second);
    }
    // The new row is a well-formed number but has no entry in the table, so the box reports -1 and
    // not 3.0: the value is looked up by text, not parsed.
    box.addItem(QStringLiteral("3.0"));
    box.setCurrentIndex(box.count() - 1);
    QCOMPARE(box.lineHeight(), -1.0);

    SignalRecorder signals_;
    signals_.record("lineHeightChanged", &box, &LineHeightComboBox::lineHeightChanged);
    box.setLineHeight(1.5);
    // NaN is ignored: the box stays at 1.5 with its 16 rows, where the mixed state would show "--"
    // and 17.
    box.setLineHeight(kNaN);
    QCOMPARE(box.currentText(), QStringLiteral("1.5"));
    QCOMPARE(box.count(), 16);
    QVERIFY(signals_.emissions().isEmpty());
}

void TestComboBoxes::fontSizeLists_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("current");
    const QStringList standard = standardTexts();
    QTest::newRow("standard") << 12.0 << standard << "12";
    // A size outside the standard list gets a row of its own on top, with a separator between it
    // and the list.
    QTest::newRow("another size") << 15.0 << (QStringList{"15", "|"} + standard) << "15";
    // 10.5 is cut to 10, not rounded to 11. As 10 is no standard size, it gets its own row like 15
    // does.
    QTest::newRow("fraction truncated") << 10.5 << (QStringList{"10", "|"} + standard) << "10";
    QTest::newRow("too large") << 500.0 << (QStringList{"300", "|"} + standard) << "300";
    // 1e12 does not fit an int, and converting such a double is undefined in C++, so the clamp to
    // 300 has to come before the conversion.
    QTest::newRow("far too large") << 1e12 << (QStringList{"300", "|"} + standard) << "300";
    // Only -1 means mixed; another negative size is clamped to 0. The box can show this 0 although
    // its validator does not accept it as typed text.
    QTest::newRow("negative") << -7.0 << (QStringList{"0", "|"} + standard) << "0";
    // The mixed row stands directly above the standard sizes, without the separator that a size of
    // its own gets.
    QTest::newRow("mixed") << -1.0 << (QStringList{"--"} + standard) << "--";
    QTest::newRow("largest standard") << 288.0 << standard << "288";
}

void TestComboBoxes::fontSizeLists()
{
    QFETCH(double, size);
    QFETCH(QStringList, rows);
    QFETCH(QString, current);
    // The rows depend on the size alone, not on what the box showed before.
    for (const double before : {qQNaN(), 12.0, 14.0, 15.0, 300.0, -1.0, size}) {
        FontSizeComboBox box;
        box.setFontSize(before);
        SignalRecorder signals_;
        signals_.record("fontSizeChanged", &box, &FontSizeComboBox::fontSizeChanged);
        box.setFontSize(size);
        QCOMPARE(rowsOf(&box), rows);
        QCOMPARE(box.currentText(), current);
        // The expected size follows from the text shown, so 10.5 has to read back as 10 and 500 as
        // 300. Only "--" reads back as -1.
        QCOMPARE(box.fontSize(), current == QLatin1String("--") ? -1.0 : current.toDouble());
        QVERIFY(signals_.emissions().isEmpty());
    }
}

// "7" is too small to act on; going on to "72" rebuilds the list and reports 72 once.
void TestComboBoxes::fontSizeTyping()
{
    FontSizeComboBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    SignalRecorder signals_;
    signals_.record("fontSizeChanged", &box, &FontSizeComboBox::fontSizeChanged);
    // A new box starts mixed, so these rows are "--" and the standard sizes. They are kept to show
    // that typing "7" does not rebuild the list.
    const QStringList mixedRows = rowsOf(&box);
    // With the text selected, the key replaces "--"; otherwise the digit would be added to it.
    box.lineEdit()->selectAll();
    QTest::keyClick(&box, Qt::Key_7);
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("7"));
    QCOMPARE(rowsOf(&box), mixedRows);
    QVERIFY(signals_.emissions().isEmpty());
    // A refresh to the state shown before replaces the typed text.
    box.setFontSize(-1);
    // The box was mixed all along as far as its rows go, so setFontSize may not return early just
    // because the size is the same: the typed "7" would stay in the field.
    QCOMPARE(box.lineEdit()->text(), QStringLiteral("--"));
    box.lineEdit()->selectAll();
    QTest::keyClick(&box, Qt::Key_7);

    QTest::keyClick(&box, Qt::Key_2);
    // 72 is a standard size, so the rebuilt list has neither "--" nor a row of its own. The
    // recorder has been connected since before the first "7", so the count of 1 also shows that
    // neither "7" reported anything.
    QCOMPARE(rowsOf(&box), standardTexts());
    QCOMPARE(box.currentText(), QStringLiteral("72"));
    QCOMPARE(signals_.count("fontSizeChanged"), 1);
    QCOMPARE(signals_.lastArguments("fontSizeChanged"), QVariantList{72});
}

void TestComboBoxes::fontSizeChoosingMixed()
{
    FontSizeComboBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    SignalRecorder signals_;
    signals_.record("fontSizeChanged", &box, &FontSizeComboBox::fontSizeChanged);
    box.showPopup();
    QTRY_VERIFY(popupShown(&box));
    // Row 0 is "--", which is already current in a new box. Choosing it must report all the same,
    // so the report cannot depend on a change of the index.
    choosePopupRow(&box, 0);
    QTRY_COMPARE(signals_.count("fontSizeChanged"), 1);
    QCOMPARE(signals_.lastArguments("fontSizeChanged"), QVariantList{-1});
}

void TestComboBoxes::fontSizeValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    // The accepted range is 1 to 300, checked on both sides of each end. A text that is merely
    // intermediate, one that might still become valid, counts as not acceptable here.
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("300") << "300" << true;
    QTest::newRow("301") << "301" << false;
    QTest::newRow("letters") << "1a" << false;
    QTest::newRow("negative") << "-5" << false;
}

void TestComboBoxes::fontSizeValidator()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    FontSizeComboBox box;
    QVERIFY(box.validator());
    // QValidator::validate takes the text and the cursor position by reference and may change
    // both, so they have to be variables.
    int position = 0;
    QCOMPARE(box.validator()->validate(text, position) == QValidator::Acceptable, acceptable);
}

void TestComboBoxes::fontSizeReturnGivesUpFocus()
{
    QWidget window;
    auto *box = new FontSizeComboBox(&window);
    window.show();
    // A widget gets the keyboard focus only in the active window, so waiting for exposure would
    // not be enough for the focus checks below.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("14"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(!box->hasFocus());
}

// Numbers that are none, huge sizes and a long typed text: clamped or ignored, a few reports at
// most.
void TestComboBoxes::fontSizeBadInput()
{
    FontSizeComboBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    SignalRecorder signals_;
    signals_.record("fontSizeChanged", &box, &FontSizeComboBox::fontSizeChanged);
    box.setFontSize(24);
    box.setFontSize(kNaN);
    QCOMPARE(box.currentText(), QStringLiteral("24"));
    // Infinity, unlike NaN, has an order: it is above 300 and is clamped to it.
    box.setFontSize(std::numeric_limits<double>::infinity());
    QCOMPARE(box.currentText(), QStringLiteral("300"));
    QVERIFY(signals_.emissions().isEmpty());

    box.lineEdit()->selectAll();
    // The digits arrive one key at a time: 9 and 99 are within the range, 999 is above it. The
    // limit of 3 makes sure that the rest of the 1000 keys cause no further reports.
    QTest::keyClicks(&box, QString(1000, QLatin1Char('9')));
    QVERIFY(signals_.count("fontSizeChanged") <= 3);
    QVERIFY(box.fontSize() <= 300);
    signals_.clear();
    // Around the validator: a text of no integer is no size.
    box.lineEdit()->setText(QString(1000, QLatin1Char('9')));
    // QLineEdit does not apply its validator to setText, so the field really holds the 1000 digits
    // here. They overflow an int and read as -1, and the change is not taken for typing.
    QVERIFY(signals_.emissions().isEmpty());
    QCOMPARE(box.fontSize(), -1.0);
}

// Five group rows that cannot be chosen, each followed by its families in the table's order;
// families of no group are left out.
void TestComboBoxes::fontFamilyGroups()
{
    FontFamilyComboBox box;
    // The expected order of the groups. The families come from the same functions that the rest of
    // the program can call, so a family added to a list needs no change here.
    const QList<QPair<QString, QStringList>> groups = {
        {QStringLiteral("SERIF"), serifFontFamilies()},
        {QStringLiteral("SANS SERIF"), sansSerifFontFamilies()},
        {QStringLiteral("DISPLAY"), displayFontFamilies()},
        {QStringLiteral("HANDWRITING"), handwritingFontFamilies()},
        {QStringLiteral("MONOSPACE"), monospaceFontFamilies()},
    };
    auto *model = qobject_cast<QStandardItemModel *>(box.model());
    QVERIFY(model);
    // Runs on over group rows and family rows alike. At the end it has to equal the row count,
    // which shows that nothing follows the last family.
    int row = 0;
    for (const auto &group : groups) {
        QStandardItem *item = model->item(row++);
        QCOMPARE(item->text(), group.first);
        QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("parent"));
        QVERIFY(!item->flags().testFlag(Qt::ItemIsSelectable));
        // The toolkit picks the first enabled row when a box is filled, and Return in the popup
        // skips disabled ones, so the group rows need this flag cleared as well.
        QVERIFY(!item->flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(item->font().italic());
        QVERIFY(!group.second.isEmpty());
        for (const QString &family : group.second) {
            QStandardItem *familyItem = model->item(row++);
            QCOMPARE(familyItem->text(), family);
            QCOMPARE(familyItem->data(Qt::UserRole).toString(), family);
            QCOMPARE(familyItem->data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("child"));
            QVERIFY(familyItem->flags().testFlag(Qt::ItemIsSelectable));
            // The text and the user data keep a family's name as the table has it, while the font
            // gets it without outer blanks: "Sue Ellen Francisco " is drawn with "Sue Ellen
            // Francisco".
            QCOMPARE(familyItem->font().family(), family.trimmed());
        }
    }
    QCOMPARE(model->rowCount(), row);
    // The first family is chosen, not the group row above it.
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(box.fontFamily(), serifFontFamilies().first());
    for (const char *ungrouped : {"Macondo", "Piloti"})
        QCOMPARE(box.findData(QString::fromLatin1(ungrouped), Qt::UserRole), -1);
    // A family with blanks of its own has its row.
    QVERIFY(box.findData(QStringLiteral("Sue Ellen Francisco "), Qt::UserRole) > 0);
}

void TestComboBoxes::fontFamilySelection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected");
    // Blanks around the name do not count, on either side of the comparison: here they are in the
    // request, in the last row of this table they are in the box's own name.
    QTest::newRow("blanks around") << "  Lato "
                                   << "Lato";
    QTest::newRow("exact") << "Courier New"
                           << "Courier New";
    // Names are compared with their letter case. A name that matches no row leaves the selection
    // alone, so the "Arvo" set beforehand stays.
    QTest::newRow("letter case differs") << "lato"
                                         << "Arvo";
    QTest::newRow("unknown") << "No Such Family"
                             << "Arvo";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Ünïcødé Sans") << "Arvo";
    QTest::newRow("empty") << ""
                           << "Arvo";
    QTest::newRow("table name with a blank of its own") << "Sue Ellen Francisco"
                                                        << "Sue Ellen Francisco ";
}

void TestComboBoxes::fontFamilySelection()
{
    QFETCH(QString, name);
    QFETCH(QString, selected);
    FontFamilyComboBox box;
    SignalRecorder signals_;
    signals_.record("fontFamilyChanged", &box, &FontFamilyComboBox::fontFamilyChanged);
    // The starting family is deliberately not the first one in the list, Abhaya Libre. A box that
    // fell back to its first family for an unknown name would fail, where starting from the first
    // would hide it.
    box.setFontFamily(QStringLiteral("Arvo"));
    QCOMPARE(box.fontFamily(), QStringLiteral("Arvo"));
    box.setFontFamily(name);
    QCOMPARE(box.fontFamily(), selected);
    QVERIFY(signals_.emissions().isEmpty());
}

// The popup opens at its top whatever is selected; a click on a family reports it.
void TestComboBoxes::fontFamilyUserChoice()
{
    FontFamilyComboBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // A family far from the top of the list. The toolkit scrolls an opening popup to the current
    // row, so the scroll position of 0 below is the box's own doing.
    box.setFontFamily(QStringLiteral("Source Code Pro"));
    SignalRecorder signals_;
    signals_.record("fontFamilyChanged", &box, &FontFamilyComboBox::fontFamilyChanged);
    box.showPopup();
    QTRY_VERIFY(popupShown(&box));
    QCOMPARE(box.view()->verticalScrollBar()->value(), 0);
    // The list has to be longer than the popup; otherwise the position would be 0 in any case and
    // the check before it would prove nothing.
    QVERIFY(box.view()->verticalScrollBar()->maximum() > 0);
    const int first = box.findData(QStringLiteral("Abhaya Libre"), Qt::UserRole);
    QCOMPARE(first, 1);
    choosePopupRow(&box, first);
    QTRY_COMPARE(signals_.count("fontFamilyChanged"), 1);
    QCOMPARE(signals_.lastArguments("fontFamilyChanged"), QVariantList{QStringLiteral("Abhaya Libre")});
    QCOMPARE(box.fontFamily(), QStringLiteral("Abhaya Libre"));
}

void TestComboBoxes::delegateRows_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    // The pixel size depends on the family: three of these faces expect a larger one than the 16
    // of Lato.
    QTest::newRow("Cookie") << "Cookie" << 20;
    QTest::newRow("Italianno") << "Italianno" << 24;
    QTest::newRow("Condiment") << "Condiment" << 18;
    QTest::newRow("Lato") << "Lato" << 16;
}

// Family rows in their own face at the menu size; group rows in the fixed face on Dark, drawn as
// enabled.
void TestComboBoxes::delegateRows()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    FontFamilyComboBox box;
    auto *delegate = qobject_cast<FontComboMenuDelegate *>(box.itemDelegate());
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    option.initFrom(box.view());
    delegate->initStyleOption(&option, box.model()->index(box.findData(family, Qt::UserRole), 0));
    QCOMPARE(option.font.family(), family);
    QCOMPARE(option.font.pixelSize(), pixelSize);
    QCOMPARE(option.text, family);

    QStyleOptionViewItem group;
    group.initFrom(box.view());
    // Group rows are disabled items, and a style would draw them greyed. The flag is cleared first
    // so that the check below shows the delegate setting it, not initFrom.
    group.state &= ~QStyle::State_Enabled;
    delegate->initStyleOption(&group, box.model()->index(0, 0));
    QCOMPARE(group.font.family(), QStringLiteral("Courier New"));
    QCOMPARE(group.font.pixelSize(), 15);
    QCOMPARE(group.backgroundBrush.color(), group.palette.color(QPalette::Dark));
    QVERIFY(group.state.testFlag(QStyle::State_Enabled));
    QCOMPARE(group.text, QStringLiteral("SERIF"));
}

void TestComboBoxes::delegateSizeHints()
{
    ComboBox plain;
    plain.addItems({QStringLiteral("a"), QStringLiteral("b")});
    auto *plainDelegate = qobject_cast<ComboMenuDelegate *>(plain.itemDelegate());
    QVERIFY(plainDelegate);
    QStyleOptionViewItem option;
    option.initFrom(plain.view());
    // Text of 8 pixels needs far less than 30, so a height of 30 can only come from the delegate's
    // own minimum.
    option.font.setPixelSize(8);
    QVERIFY(plainDelegate->sizeHint(option, plain.model()->index(0, 0)).height() >= 30);

    FontFamilyComboBox fonts;
    auto *delegate = qobject_cast<FontComboMenuDelegate *>(fonts.itemDelegate());
    QVERIFY(delegate);
    // A group row, an ordinary family and the family with the largest pixel size in the table
    // above: the width hint must be 350 for all three, whatever the text or face.
    for (int row : {0, 1, fonts.findData(QStringLiteral("Italianno"), Qt::UserRole)}) {
        QStyleOptionViewItem rowOption;
        rowOption.initFrom(fonts.view());
        const QSize hint = delegate->sizeHint(rowOption, fonts.model()->index(row, 0));
        QCOMPARE(hint.width(), 350);
        QVERIFY(hint.height() >= 30);
    }
}

// The open font popup: at least 300 px wide; its first rows a group row on Dark, families in
// their own faces.
void TestComboBoxes::fontPopupLooks()
{
    QWidget window;
    // A fixed family and pixel size keep the reference image independent of the system's default
    // font.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    window.setFont(font);
    applyStyleSheet(&window);
    auto *box = new FontFamilyComboBox(&window);
    window.resize(320, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    QTRY_VERIFY(popupShown(box));
    QAbstractItemView *view = box->view();
    // The style sheet's minimum width of the font list holds for a box narrower than it.
    QVERIFY(box->width() < 300);
    QCOMPARE(view->window()->width(), 300);
    // A fixed area from the top left of the viewport. It leaves out the frame and the scroll bar,
    // whose looks would otherwise enter the image.
    const QImage rows = view->viewport()->grab(QRect(0, 0, 256, 120)).toImage();
    VELMORA_COMPARE_REFERENCE(rows, "gui/reference/font_popup_rows.png");
    box->hidePopup();
}

void TestComboBoxes::everyBox()
{
    QTest::addColumn<BoxMaker>("make");
    // The table holds functions, not widgets: each test makes its own box and owns it, so no state
    // passes from one test to another.
    QTest::newRow("ComboBox") << BoxMaker([] {
        auto *box = new ComboBox();
        box->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        // The middle row leaves room on both sides, so a step in either direction would show as a
        // changed index.
        box->setCurrentIndex(1);
        return box;
    });
    QTest::newRow("FontFamilyComboBox") << BoxMaker([] {
        auto *box = new FontFamilyComboBox();
        box->setFontFamily(QStringLiteral("Lato"));
        return static_cast<ComboBox *>(box);
    });
    QTest::newRow("FontSizeComboBox") << BoxMaker([] {
        auto *box = new FontSizeComboBox();
        box->setFontSize(12);
        return static_cast<ComboBox *>(box);
    });
    QTest::newRow("LineHeightComboBox") << BoxMaker([] {
        auto *box = new LineHeightComboBox();
        box->setLineHeight(1.2);
        return static_cast<ComboBox *>(box);
    });
}

void TestComboBoxes::everyBoxWheel()
{
    QFETCH(BoxMaker, make);
    std::unique_ptr<ComboBox> box(make());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const int index = box->currentIndex();
    const QString text = box->currentText();
    wheelOver(box.get());
    wheelOver(box.get());
    QCOMPARE(box->currentIndex(), index);
    // The text is compared besides the index because an editable box, such as the font size box,
    // can show a text that differs from its current row.
    QCOMPARE(box->currentText(), text);
}

// Up and Down open the popup and leave the selection as it is.
void TestComboBoxes::everyBoxArrowKeys()
{
    QFETCH(BoxMaker, make);
    std::unique_ptr<ComboBox> box(make());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const int index = box->currentIndex();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        QTest::keyClick(box.get(), key);
        QTRY_VERIFY(popupShown(box.get()));
        QCOMPARE(box->currentIndex(), index);
        // The popup has to be closed before the next key, since in an open popup Up and Down move
        // the highlight instead of opening it.
        box->hidePopup();
        QTRY_VERIFY(!popupShown(box.get()));
    }
}

void TestComboBoxes::everyBoxUndoRedo()
{
    QFETCH(BoxMaker, make);
    std::unique_ptr<ComboBox> box(make());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QString text = box->currentText();
    // The key sequence is the platform's own for Undo, so the test holds where the keys differ.
    QTest::keySequence(box.get(), QKeySequence(QKeySequence::Undo));
    QTest::keySequence(box.get(), QKeySequence(QKeySequence::Redo));
    QTest::keySequence(box.get(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(mCommands, (QStringList{"undo", "redo", "undo"}));
    // A line edit has an undo history of its own and takes these keys by default. The unchanged
    // text shows that the keys reached the application's commands instead.
    QCOMPARE(box->currentText(), text);
}

void TestComboBoxes::everyBoxArrowButton()
{
    QFETCH(BoxMaker, make);
    std::unique_ptr<ComboBox> box(make());
    // Applied before the box is shown, as the height of 24 and the arrow's place are measured on
    // the styled box.
    applyStyleSheet(box.get());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    SvgImageButton *arrow = box->findChild<SvgImageButton *>(QStringLiteral("ComboBoxDownArrowButton"));
    QVERIFY(arrow);
    QCOMPARE(arrow, box->arrowButton());
    QVERIFY(arrow->isVisible());
    QCOMPARE(box->height(), 24);
    QVERIFY(arrow->svgRenderer());
    QVERIFY(box->rect().contains(arrow->geometry()));
    QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
    QTRY_VERIFY(popupShown(box.get()));
    box->hidePopup();
}

// The popup list is made late; whoever makes it first (here the toolkit's own `view`, before the
// box has handed its delegate over), the open popup draws its rows with the box's delegate.
void TestComboBoxes::everyBoxPopupRowDelegate()
{
    QFETCH(BoxMaker, make);
    std::unique_ptr<ComboBox> box(make());
    // Searched among the direct children before the list is made, so the delegate is found without
    // calling anything that might set up the popup.
    auto *expected = box->findChild<ComboMenuDelegate *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(expected);
    // The cast makes the call resolve to QComboBox::view, which makes the list and gives it the
    // toolkit's default delegate.
    QAbstractItemView *list = static_cast<QComboBox *>(box.get())->view();
    QVERIFY(list);
    applyStyleSheet(box.get());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    box->showPopup();
    QTRY_VERIFY(popupShown(box.get()));
    // This is the list fetched before the box was shown, so the check also fails if the delegate
    // was given to some other list.
    QCOMPARE(list->itemDelegate(), expected);
    QCOMPARE(box->itemDelegate(), expected);
    box->hidePopup();
}

// The include after this pulls in the moc output for the class with Q_OBJECT in this source file;
// it needs the complete class and so has to come after it.
VELMORA_TEST_MAIN(TestComboBoxes)
#include "tst_comboboxes.moc"
