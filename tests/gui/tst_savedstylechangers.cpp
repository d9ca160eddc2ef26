// The choosers of saved magnetic grid styles and of saved text styles: filling and button rules,
// saving under a new name with its refusals and the overwrite question, removing, and what a later
// start of the program reads. The real settings store in the test's own HOME; the dialogs answered
// by the responder.
#include "../core/UserDefaultProbe.h"
#include "DialogResponder.h"
#include "LogCapture.h"
#include "TestMain.h"

#include "core/SavedTextStyle.h"
#include "core/UserDefault.h"
#include "gui/ComboBox.h"
#include "gui/SavedMagneticDefinitionChanger.h"
#include "gui/SavedTextStyleChanger.h"
#include "gui/SvgImageButton.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ModelClassFactory.h"
#include "model/SavedMagneticGridDefinition.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>
#include <vector>

using velmora::test::DialogAnswer;
using velmora::test::DialogResponder;
using velmora::test::LogCapture;

namespace {

// One margin and one count settle the whole grid, so two results differ as soon as either argument
// does. The margin goes to all four sides, the gap stays at 2, and rows equal columns: grid(5, 3)
// is a 3 by 3 grid with margins of 5.
MagneticGridDefinition grid(double margin, int columns)
{
    MagneticGridDefinition definition;
    definition.top = definition.left = definition.right = definition.bottom = margin;
    definition.gap = 2;
    definition.columns = columns;
    definition.rows = columns;
    return definition;
}

// A and B are the grids that saveGrids stores. G is left out there on purpose, so a chooser given
// index 0 and G shows a grid that matches no saved entry and can be saved.
const MagneticGridDefinition kGridA = grid(10, 2);
const MagneticGridDefinition kGridB = grid(5, 3);
const MagneticGridDefinition kGridG = grid(7, 4);

// Reads the rows as the user sees them, in order and including the rows that are not saved entries
// ("No Style" and, for a mixed selection, "--"). The result can therefore differ from the names in
// the store.
QStringList shownEntries(const QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    return entries;
}

// Asks the store afresh on each call. Position 0 is the store's placeholder "No Definition", so a
// position in this list is also the index that the store and the choosers use for the entry.
QStringList gridNames()
{
    QStringList names;
    for (const SavedMagneticGridDefinition &entry : UserDefault::instance()->savedMagneticGridDefinitions())
        names.append(entry.name);
    return names;
}

// The counterpart of gridNames for text styles; here the placeholder at position 0 is called "No
// Style", the same text the chooser shows.
QStringList textStyleNames()
{
    QStringList names;
    for (const SavedTextStyle &entry : UserDefault::instance()->savedTextStyles())
        names.append(entry.name);
    return names;
}

// Starts from the default format of a new style and changes just size, colour and weight, so two
// styles made here differ in nothing else. The caller owns the result and must keep it alive while
// a chooser shows it, since choosers are handed the bare pointer.
std::unique_ptr<DefaultTextItemStyle> textStyle(int pointSize, const QColor &color, bool bold)
{
    auto style = std::make_unique<DefaultTextItemStyle>();
    QTextCharFormat format = style->format();
    format.setFontPointSize(pointSize);
    format.setForeground(color);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    style->setFormat(format);
    return style;
}

// A store that refuses to save.
class RefusingTextStyleChanger : public SavedTextStyleChanger
{
public:
    using SavedTextStyleChanger::SavedTextStyleChanger;

protected:
    // A successful save gives the index of the entry, which is 1 or more because 0 is the
    // placeholder. Returning 0 is therefore how a store reports failure to the code that adds a
    // style.
    int store(const QString &) override { return 0; }
};

// The user picks a combo entry.
void pick(QComboBox *combo, int row)
{
    // QComboBox reports a new index but not the setting of the one it already has. Tests that want
    // to pick the row already shown first set the combo to -1, so that a change really arrives at
    // the chooser.
    combo->setCurrentIndex(row);
}

} // namespace

// The data tables carry lists of answers through QVariant, which needs the type known to the
// meta-object system. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(DialogAnswer)

class TestSavedStyleChangers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before each test function and again before each row of a data-driven one,
    // so no row sees what an earlier row saved.
    void init();

    void gridStates();
    void gridPlaceholderNameShowsAsNoStyle();
    // Qt Test finds the rows for a test by name: the slot with the same name plus _data. If one of
    // the two is renamed alone, the test loses its table and QFETCH finds no columns.
    void gridAdd_data();
    void gridAdd();
    void gridAddNeedsTheUnmatchedGrid_data();
    void gridAddNeedsTheUnmatchedGrid();
    void gridRemove_data();
    void gridRemove();

    void textStates();
    void textAdd_data();
    void textAdd();
    void textAddWithDeletedStyle();
    void textRemove();
    void textFailedStoreChangesNothing();

    void namesAreKeptLiterally();
    void unreadableStyleIsListedAndPicked();
    void longListFillsOnce();
    void indexBeyondTheList();

    void removedThenSavedUnderAnotherName_data();
    void removedThenSavedUnderAnotherName();
    void storeChangedByAnotherChooser_data();
    void storeChangedByAnotherChooser();

private:
    // Kept out of the slots section, or Qt Test would run them as tests of their own. Tests that
    // need a filled store call them first, as init has just emptied it.
    void saveGrids();
    void saveTextStyles();

    // Owned by the test object and so alive through all tests; the choosers and the store calls
    // get the bare pointers.
    std::unique_ptr<DefaultTextItemStyle> mBold14;
    std::unique_ptr<DefaultTextItemStyle> mRed;
};

void TestSavedStyleChangers::initTestCase()
{
    ModelClassFactory::registerClasses();
    mBold14 = textStyle(14, Qt::black, true);
    mRed = textStyle(11, Qt::red, false);
}

// Gives each test the same start: the saved lists are removed from the settings and the store in
// memory is told to read them again. What remains is the placeholder alone, which the two checks
// confirm. If one of them fails, Qt Test does not go on to the test function.
void TestSavedStyleChangers::init()
{
    // Both lists emptied in one write, as a fresh installation starts.
    {
        // The block ends the QSettings object, and with it writes out the pending removal, before
        // the store reads again. Without the reload the store would still hold the previous test's
        // entries in memory.
        QSettings settings;
        settings.remove(QStringLiteral("savedMagneticGridDefinitions"));
        settings.remove(QStringLiteral("savedTextStyles"));
    }
    UserDefault::instance()->reloadSavedLibrariesForTesting();
    QCOMPARE(gridNames(), QStringList{"No Definition"});
    QCOMPARE(textStyleNames(), QStringList{"No Style"});
}

// The returned indexes are part of the fixture: tests address A as 1 and B as 2. Call it once on
// an empty store; on a filled one the numbers would not hold.
void TestSavedStyleChangers::saveGrids()
{
    QCOMPARE(UserDefault::instance()->addSavedMagneticGridDefinition("A", kGridA), 1);
    QCOMPARE(UserDefault::instance()->addSavedMagneticGridDefinition("B", kGridB), 2);
}

// Gives "Bold 14" index 1 and "Red" index 2, which the text style tests use as plain numbers.
void TestSavedStyleChangers::saveTextStyles()
{
    QCOMPARE(UserDefault::instance()->addSavedTextStyle("Bold 14", mBold14.get()), 1);
    QCOMPARE(UserDefault::instance()->addSavedTextStyle("Red", mRed.get()), 2);
}

// Walks one chooser from an empty store to a filled one. The spy lives through the whole test, so
// its count also proves that setCurrent does not emit changed: after three such calls and one pick
// it stands at 1.
void TestSavedStyleChangers::gridStates()
{
    SavedMagneticDefinitionChanger changer;
    QSignalSpy changed(&changer, &SavedStyleChanger::changed);
    ComboBox *combo = changer.comboBox();
    QCOMPARE(combo->toolTip(), QStringLiteral("selection from saved magnetic grid styles"));
    QCOMPARE(combo->focusPolicy(), Qt::NoFocus);
    QCOMPARE(changer.addButton()->objectName(), QStringLiteral("addTextStyleButton"));
    QCOMPARE(changer.removeButton()->objectName(), QStringLiteral("removeTextStyleButton"));

    // Nothing saved.
    changer.setCurrent(0, kGridG);
    QCOMPARE(shownEntries(combo), QStringList{"No Style"});
    QVERIFY(!combo->isEnabled());
    QVERIFY(changer.addButton()->isEnabled());
    QVERIFY(!changer.removeButton()->isEnabled());

    saveGrids();
    // The chooser was built while the store was empty, yet it has to offer both entries now. Index
    // 2 is B with B's own grid, so add goes off and remove comes on.
    changer.setCurrent(2, kGridB);
    QCOMPARE(shownEntries(combo), (QStringList{"No Style", "A", "B"}));
    QCOMPARE(combo->currentIndex(), 2);
    QVERIFY(combo->isEnabled());
    QVERIFY(!changer.addButton()->isEnabled());
    QVERIFY(changer.removeButton()->isEnabled());

    // The same again is not refilled.
    QSignalSpy inserted(combo->model(), &QAbstractItemModel::rowsInserted);
    // Watches the model for inserted rows, since a needless refill would end with the same texts
    // and could not be seen from them.
    changer.setCurrent(2, kGridB);
    QCOMPARE(inserted.count(), 0);

    pick(combo, 1);
    QCOMPARE(changer.currentIndex(), 1);
    QVERIFY(!changer.addButton()->isEnabled());
    QVERIFY(changer.removeButton()->isEnabled());
    QCOMPARE(changed.count(), 1);
    // The entry already shown.
    combo->setCurrentIndex(-1);
    // Going through -1 makes the combo report row 1 again, but the chooser compares with the index
    // it already holds. Neither the step to -1 nor the pick counts as a change, so the spy stays
    // at 1.
    pick(combo, 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changer.currentIndex(), 1);
}

// The name is given straight to the store, without the chooser's checks. It differs from the
// placeholder in letter case and is still displayed as "No Style", so the display name goes by the
// text without regard to case and not by index 0. Two rows then look alike and just their index
// tells them apart. The combo is filled by the constructor; no setCurrent is needed.
void TestSavedStyleChangers::gridPlaceholderNameShowsAsNoStyle()
{
    QVERIFY(UserDefault::instance()->addSavedMagneticGridDefinition("no definition", kGridA) > 0);
    SavedMagneticDefinitionChanger changer;
    QCOMPARE(shownEntries(changer.comboBox()), (QStringList{"No Style", "No Style"}));
}

// Each row holds the answers in the order the dialogs appear, the store's names afterwards, the
// index then shown and a piece of the expected log, empty where none is checked. A cancelled
// dialog ends like an empty name. Overwriting "A" leaves the names as they are and shows index 1;
// "a" is another name than "A", so it is appended as index 3 without a question.
void TestSavedStyleChangers::gridAdd_data()
{
    QTest::addColumn<QList<DialogAnswer>>("answers");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("logLine");
    const QStringList unchanged{"No Definition", "A", "B"};
    const QString invalid = QStringLiteral("can not save textstyle invalid name");
    QTest::newRow("cancelled") << QList<DialogAnswer>{DialogAnswer::cancel()} << unchanged << 0 << invalid;
    QTest::newRow("empty") << QList<DialogAnswer>{DialogAnswer::typeText("")} << unchanged << 0 << invalid;
    QTest::newRow("--") << QList<DialogAnswer>{DialogAnswer::typeText("--")} << unchanged << 0 << invalid;
    QTest::newRow("the placeholder's name")
        << QList<DialogAnswer>{DialogAnswer::typeText("No Definition")} << unchanged << 0 << invalid;
    QTest::newRow("existing name, no overwrite")
        << QList<DialogAnswer>{DialogAnswer::typeText("A"), DialogAnswer::button(QMessageBox::No)}
        << unchanged << 0 << QStringLiteral("no overwrite");
    QTest::newRow("existing name, overwrite")
        << QList<DialogAnswer>{DialogAnswer::typeText("A"), DialogAnswer::button(QMessageBox::Yes)}
        << unchanged << 1 << QString();
    QTest::newRow("other letter case, no question")
        << QList<DialogAnswer>{DialogAnswer::typeText("a")} << QStringList{"No Definition", "A", "B", "a"}
        << 3 << QString();
}

// Starts from a grid that matches nothing saved, answers the dialogs as the row says, and then
// compares three views of the result: the store in memory, the chooser, and what the probe reads
// back from the settings.
void TestSavedStyleChangers::gridAdd()
{
    QFETCH(QList<DialogAnswer>, answers);
    QFETCH(QStringList, names);
    QFETCH(int, shown);
    QFETCH(QString, logLine);
    saveGrids();
    SavedMagneticDefinitionChanger changer;
    changer.setCurrent(0, kGridG);
    QSignalSpy changed(&changer, &SavedStyleChanger::changed);
    // The answers must be queued before the click, because the dialogs come up while it is being
    // handled and the checks directly after it expect them to be over.
    DialogResponder responder;
    for (const DialogAnswer &answer : answers)
        responder.answer(answer);
    LogCapture log;
    changer.addButton()->click();

    // Taken together these two checks say that exactly the planned dialogs appeared: none without
    // an answer, and no answer left over. A missing overwrite question would show up as a pending
    // answer.
    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.records().first().kind, QStringLiteral("QInputDialog"));
    QCOMPARE(responder.records().first().title, QStringLiteral("New magnetic grid style"));
    QCOMPARE(responder.records().first().text, QStringLiteral("Name for new magnetic grid style:"));
    QVERIFY(responder.records().first().informativeText.isEmpty());
    // A second answer exists just in the rows that type an existing name, so the second record
    // must be the overwrite question.
    if (answers.size() > 1) {
        const auto question = responder.records().at(1);
        QCOMPARE(question.title, QStringLiteral("Overwrite magnetic grid style?"));
        QCOMPARE(question.text,
                 QStringLiteral("A magnetic grid style with this name already exists. Would you "
                                "like to overwrite the style?"));
        QCOMPARE(question.defaultButton, QStringLiteral("Yes"));
    }
    QCOMPARE(gridNames(), names);
    if (!logLine.isEmpty())
        QVERIFY2(log.contains(logLine), qPrintable(logLine));
    QCOMPARE(changer.currentIndex(), shown);
    // Saving gives the shown grid a name but leaves the grid itself as it was, so listeners are
    // not told of a change.
    QCOMPARE(changed.count(), 0);
    if (shown > 0) {
        QCOMPARE(changer.comboBox()->currentIndex(), shown);
        QVERIFY(changer.removeButton()->isEnabled());
        // For the overwrite row this reads index 1, where A's grid with margin 10 has given way to
        // G with margin 7. For the row that types "a" it reads the new entry at index 3.
        QCOMPARE(UserDefault::instance()->savedMagneticGridDefinition(shown).definition, kGridG);
        // A later start reads it.
        const velmora::test::ProbeResult probe = velmora::test::runUserDefaultProbe({"libraries"});
        QCOMPARE(probe.exitCode, 0);
        const QJsonArray grids = probe.output.value("grids").toArray();
        QCOMPARE(grids.size(), names.size());
        // The probe gives each grid as an array with the name first and the top margin second, the
        // latter as text, hence the conversion before comparing it with G's 7.
        QCOMPARE(grids.at(shown).toArray().at(0).toString(), names.at(shown));
        QCOMPARE(grids.at(shown).toArray().at(1).toString().toDouble(), kGridG.top);
    } else {
        // A refusal must not touch the entry whose name was typed. This matters most when the
        // overwrite question is answered with No: "A" has to keep its old grid.
        QCOMPARE(UserDefault::instance()->savedMagneticGridDefinition(1).definition, kGridA);
    }
}

void TestSavedStyleChangers::gridAddNeedsTheUnmatchedGrid_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("emptyGrid");
    QTest::newRow("empty grid") << 0 << true;
    QTest::newRow("a saved style shown") << 2 << false;
}

// Covers the two cases with nothing to save: index 0 with a default-constructed grid, and index 2
// with the grid saved there. The refusal has to come before the name is asked for, so no dialog
// may appear.
void TestSavedStyleChangers::gridAddNeedsTheUnmatchedGrid()
{
    QFETCH(int, index);
    QFETCH(bool, emptyGrid);
    saveGrids();
    SavedMagneticDefinitionChanger changer;
    changer.setCurrent(index, emptyGrid ? MagneticGridDefinition() : kGridB);
    DialogResponder responder;
    LogCapture log;
    // Called as the button's slot: a disabled button would not click.
    QMetaObject::invokeMethod(&changer, "onAddClicked");
    // The slot is looked up by its name at run time, so renaming it would still compile. The
    // missing log line is what would then make this test fail.
    QVERIFY(log.contains("can not save textstyle"));
    QVERIFY(responder.records().isEmpty());
    QCOMPARE(gridNames(), (QStringList{"No Definition", "A", "B"}));
}

// After a confirmed removal the chooser falls back to index 0 and not to a neighbouring entry. The
// placeholder row has no answers because a removal at index 0 must end without a question.
void TestSavedStyleChangers::gridRemove_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<DialogAnswer>>("answers");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("shown");
    QTest::newRow("yes") << 2 << QList<DialogAnswer>{DialogAnswer::button(QMessageBox::Yes)}
                         << QStringList{"No Definition", "A"} << 0;
    QTest::newRow("no") << 2 << QList<DialogAnswer>{DialogAnswer::button(QMessageBox::No)}
                        << QStringList{"No Definition", "A", "B"} << 2;
    QTest::newRow("placeholder") << 0 << QList<DialogAnswer>{} << QStringList{"No Definition", "A", "B"} << 0;
}

void TestSavedStyleChangers::gridRemove()
{
    QFETCH(int, index);
    QFETCH(QList<DialogAnswer>, answers);
    QFETCH(QStringList, names);
    QFETCH(int, shown);
    saveGrids();
    SavedMagneticDefinitionChanger changer;
    // Index 2 gets the grid saved there, index 0 one that matches nothing, so index and grid agree
    // as they would in use.
    changer.setCurrent(index, index ? kGridB : kGridG);
    QSignalSpy changed(&changer, &SavedStyleChanger::changed);
    DialogResponder responder;
    for (const DialogAnswer &answer : answers)
        responder.answer(answer);
    LogCapture log;
    QMetaObject::invokeMethod(&changer, "onRemoveClicked");
    // The index is logged for the placeholder as well, which shows that the slot ran and declined
    // by itself. Without this check that row would pass even if the slot had not been called.
    QVERIFY(log.contains(QStringLiteral("remove saved style index: %1").arg(index)));
    QCOMPARE(responder.records().size(), int(answers.size()));
    if (!answers.isEmpty()) {
        QCOMPARE(responder.records().first().title, QStringLiteral("Do you really want to delete?"));
        QCOMPARE(responder.records().first().text,
                 QStringLiteral("Do you really want to delete this magnetic grid style?"));
        QCOMPARE(responder.records().first().defaultButton, QStringLiteral("Yes"));
    }
    QCOMPARE(gridNames(), names);
    QCOMPARE(changer.currentIndex(), shown);
    // The index goes from 2 to 0 on a confirmed removal, but the grid shown stays the same, so
    // this is no change for listeners.
    QCOMPARE(changed.count(), 0);
    if (shown == 0)
        QCOMPARE(changer.comboBox()->currentText(), QStringLiteral("No Style"));
}

// The counterpart of gridStates, with the mixed selection added. While "--" is in front, each row
// number is one above the index it stands for.
void TestSavedStyleChangers::textStates()
{
    SavedTextStyleChanger changer;
    QSignalSpy changed(&changer, &SavedStyleChanger::changed);
    ComboBox *combo = changer.comboBox();
    QCOMPARE(combo->toolTip(), QStringLiteral("selection from saved text styles"));
    QCOMPARE(changer.addButton()->toolTip(), QStringLiteral("save settings as text style"));
    QCOMPARE(changer.removeButton()->toolTip(), QStringLiteral("delete selected text style"));

    changer.setTextStyle(0, mBold14.get());
    QCOMPARE(shownEntries(combo), QStringList{"No Style"});
    QVERIFY(!combo->isEnabled());
    QVERIFY(changer.addButton()->isEnabled());
    QVERIFY(!changer.removeButton()->isEnabled());

    saveTextStyles();
    // Index -1 stands for a selection with differing styles, for which there is no single style to
    // pass. It puts "--" in front as row 0 and turns both buttons off: there is neither one style
    // to save nor one entry to delete.
    changer.setTextStyle(-1, nullptr);
    QCOMPARE(shownEntries(combo), (QStringList{"--", "No Style", "Bold 14", "Red"}));
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!changer.addButton()->isEnabled());
    QVERIFY(!changer.removeButton()->isEnabled());

    // "--" picked again: nothing.
    combo->setCurrentIndex(-1);
    pick(combo, 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(changer.index(), -1);

    // With "--" in front, row 1 is "No Style", index 0. The step from -1 to 0 counts as a change,
    // and add comes on by the index, although the last style passed was null.
    pick(combo, 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changer.index(), 0);
    QVERIFY(changer.addButton()->isEnabled());
    QVERIFY(!changer.removeButton()->isEnabled());

    changer.setTextStyle(2, mRed.get());
    QCOMPARE(combo->currentText(), QStringLiteral("Red"));
    QVERIFY(!changer.addButton()->isEnabled());
    QVERIFY(changer.removeButton()->isEnabled());
    QCOMPARE(changed.count(), 1);
}

// The columns are the same as for grids. "--" and "No Style" are refused because the chooser uses
// these texts for rows that are not saved entries; here the expected log includes the quoted name,
// so the two cases are told apart.
void TestSavedStyleChangers::textAdd_data()
{
    QTest::addColumn<QList<DialogAnswer>>("answers");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("logLine");
    const QStringList unchanged{"No Style", "Bold 14", "Red"};
    const QString invalid = QStringLiteral("can not save textstyle invalid name");
    QTest::newRow("cancelled") << QList<DialogAnswer>{DialogAnswer::cancel()} << unchanged << 0 << invalid;
    QTest::newRow("empty") << QList<DialogAnswer>{DialogAnswer::typeText("")} << unchanged << 0 << invalid;
    QTest::newRow("--") << QList<DialogAnswer>{DialogAnswer::typeText("--")} << unchanged << 0
                        << QStringLiteral("can not save textstyle invalid name \"--\"");
    QTest::newRow("No Style") << QList<DialogAnswer>{DialogAnswer::typeText("No Style")} << unchanged << 0
                              << QStringLiteral("can not save textstyle invalid name \"No Style\"");
    QTest::newRow("existing name, overwrite")
        << QList<DialogAnswer>{DialogAnswer::typeText("Red"), DialogAnswer::button(QMessageBox::Yes)}
        << unchanged << 2 << QString();
    QTest::newRow("existing name, no overwrite")
        << QList<DialogAnswer>{DialogAnswer::typeText("Red"), DialogAnswer::button(QMessageBox::No)}
        << unchanged << 0 << QStringLiteral("no overwrite");
    QTest::newRow("other letter case") << QList<DialogAnswer>{DialogAnswer::typeText("red")}
                                       << QStringList{"No Style", "Bold 14", "Red", "red"} << 3 << QString();
}

void TestSavedStyleChangers::textAdd()
{
    QFETCH(QList<DialogAnswer>, answers);
    QFETCH(QStringList, names);
    QFETCH(int, shown);
    QFETCH(QString, logLine);
    saveTextStyles();
    // Taken before anything is saved, so that the check at the end can tell an untouched "Red"
    // from an overwritten one.
    const QByteArray redData = UserDefault::instance()->savedTextStyle(2).data;
    SavedTextStyleChanger changer;
    // Shows the style already saved as "Bold 14", but as index 0, so it may be saved again. Unlike
    // the grids, two equal text styles may stand in the list, as the row that adds "red" relies
    // on.
    changer.setTextStyle(0, mBold14.get());
    QSignalSpy changed(&changer, &SavedStyleChanger::changed);
    DialogResponder responder;
    for (const DialogAnswer &answer : answers)
        responder.answer(answer);
    LogCapture log;
    changer.addButton()->click();

    QCOMPARE(responder.unexpectedCount(), 0);
    QCOMPARE(responder.pendingAnswers(), 0);
    QCOMPARE(responder.records().first().title, QStringLiteral("New text style"));
    QCOMPARE(responder.records().first().text, QStringLiteral("Name for new text style:"));
    if (answers.size() > 1) {
        QCOMPARE(responder.records().at(1).title, QStringLiteral("Overwrite text style?"));
        QCOMPARE(responder.records().at(1).text,
                 QStringLiteral(
                     "A text style with this name already exists. Would you like to overwrite the style?"));
    }
    QCOMPARE(textStyleNames(), names);
    if (!logLine.isEmpty())
        QVERIFY2(log.contains(logLine), qPrintable(logLine));
    QCOMPARE(changer.index(), shown);
    QCOMPARE(changed.count(), 0);
    // Overwritten in place, or kept.
    const QByteArray bold14Data = UserDefault::instance()->savedTextStyle(1).data;
    // Overwriting "Red" stores the bold style at index 2, so its data must equal that of entry 1.
    // In the other rows, including the one that adds "red" as index 3, entry 2 must still hold the
    // bytes read at the start.
    QCOMPARE(UserDefault::instance()->savedTextStyle(2).data, shown == 2 ? bold14Data : redData);
    if (shown > 0) {
        QCOMPARE(changer.comboBox()->currentText(), names.at(shown));
        const velmora::test::ProbeResult probe = velmora::test::runUserDefaultProbe({"libraries"});
        QCOMPARE(probe.exitCode, 0);
        QCOMPARE(probe.output.value("textStyles").toArray().size(), names.size());
    }
}

// The chooser does not own the style and has to notice that it has gone. The button can still be
// clicked, so it is the handler that finds nothing to save, logs it and returns before asking for
// a name.
void TestSavedStyleChangers::textAddWithDeletedStyle()
{
    auto kept = textStyle(20, Qt::blue, true);
    SavedTextStyleChanger changer;
    changer.setTextStyle(0, kept.get());
    kept.reset();
    DialogResponder responder;
    LogCapture log;
    changer.addButton()->click();
    QVERIFY(log.contains("can not save textstyle"));
    QVERIFY(responder.records().isEmpty());
    QCOMPARE(textStyleNames(), QStringList{"No Style"});
}

// Removes the last entry while it is shown. The chooser drops to "No Style", and since its style
// now matches no entry, add comes on again without a change being reported.
void TestSavedStyleChangers::textRemove()
{
    saveTextStyles();
    SavedTextStyleChanger changer;
    changer.setTextStyle(2, mRed.get());
    QSignalSpy changed(&changer, &SavedStyleChanger::changed);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    changer.removeButton()->click();
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.records().first().text,
             QStringLiteral("Do you really want to delete this text style?"));
    QCOMPARE(textStyleNames(), (QStringList{"No Style", "Bold 14"}));
    QCOMPARE(changer.comboBox()->currentText(), QStringLiteral("No Style"));
    QCOMPARE(changer.index(), 0);
    QVERIFY(changer.addButton()->isEnabled());
    QCOMPARE(changed.count(), 0);
}

// "Fresh" is a valid and unused name, so the one dialog is answered and the failure comes from the
// store itself. The chooser may then move neither its index nor its rows, or it would show an
// entry that does not exist.
void TestSavedStyleChangers::textFailedStoreChangesNothing()
{
    saveTextStyles();
    RefusingTextStyleChanger changer;
    changer.setTextStyle(0, mBold14.get());
    DialogResponder responder;
    responder.answer(DialogAnswer::typeText("Fresh"));
    LogCapture log;
    changer.addButton()->click();
    QVERIFY(log.contains("can not save textstyle UserDefault returned false \"Fresh\""));
    QCOMPARE(textStyleNames(), (QStringList{"No Style", "Bold 14", "Red"}));
    QCOMPARE(changer.index(), 0);
    QCOMPARE(shownEntries(changer.comboBox()), (QStringList{"No Style", "Bold 14", "Red"}));
}

// Saves a very long name, one with a line break and one with markup, and expects each unchanged in
// the store, in the combo and in the probe's output. Nothing may be trimmed, cut or unescaped on
// the way.
void TestSavedStyleChangers::namesAreKeptLiterally()
{
    const QStringList odd{QString(10000, QLatin1Char('n')), QStringLiteral("two\nlines"),
                          QStringLiteral("<b>&amp;</b>")};
    SavedTextStyleChanger changer;
    changer.setTextStyle(0, mRed.get());
    for (const QString &name : odd) {
        DialogResponder responder;
        responder.answer(DialogAnswer::typeText(name));
        // After a save the chooser shows the new entry and its add button is disabled, so the next
        // click would do nothing. Setting index 0 again makes the same style savable for the next
        // name.
        changer.setTextStyle(0, mRed.get());
        changer.addButton()->click();
        QCOMPARE(responder.unexpectedCount(), 0);
    }
    QCOMPARE(textStyleNames().mid(1), odd);
    QCOMPARE(shownEntries(changer.comboBox()).mid(1), odd);
    const velmora::test::ProbeResult probe = velmora::test::runUserDefaultProbe({"libraries"});
    QCOMPARE(probe.exitCode, 0);
    const QJsonArray styles = probe.output.value("textStyles").toArray();
    // Three names and the placeholder at position 0, which is why the loop compares position i + 1
    // with name i.
    QCOMPARE(styles.size(), 4);
    for (int i = 0; i < odd.size(); ++i) {
        QCOMPARE(styles.at(i + 1).toString(), odd.at(i));
    }
}

// A stored style whose data does not read is still listed and can be picked; applying it is the
// model's to refuse.
void TestSavedStyleChangers::unreadableStyleIsListedAndPicked()
{
    // The length is passed explicitly because the data begins with a zero byte, where a plain C
    // string would already end.
    const QByteArray garbage("\x00\x00\x00\x05not a map", 14);
    QVERIFY(!isReadableSavedTextStyleData(garbage));
    QByteArray value;
    {
        QDataStream stream(&value, QIODevice::WriteOnly);
        // Writes the list in the store's own form: the count as a 32-bit number, then for the one
        // entry an empty string, the name and the data. The types matter, as a QDataStream is read
        // back without any type marks.
        stream << qint32(1) << QString() << QStringLiteral("Broken") << garbage;
    }
    {
        QSettings settings;
        settings.setValue(QStringLiteral("savedTextStyles"), value);
    }
    // The settings were written past the store, so it must read them again. The block before has
    // ended by now, which makes the value available to it.
    UserDefault::instance()->reloadSavedLibrariesForTesting();
    SavedTextStyleChanger changer;
    changer.setTextStyle(0, mRed.get());
    QCOMPARE(shownEntries(changer.comboBox()), (QStringList{"No Style", "Broken"}));
    QSignalSpy changed(&changer, &SavedStyleChanger::changed);
    pick(changer.comboBox(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changer.index(), 1);
}

void TestSavedStyleChangers::longListFillsOnce()
{
    // A thousand entries written at once in the store's form (a count, then an empty string, the
    // name and the data per entry; the data a streamed attribute map): saving them one by one
    // would rewrite the settings file each time. The grids differ in their top margin, as the
    // store keeps no two equal grids.
    QVERIFY(UserDefault::instance()->addSavedMagneticGridDefinition(QStringLiteral("Grid 0"), kGridA) > 0);
    // One grid is saved the normal way and its attributes read back as a pattern, so the test need
    // not know which attributes a grid has besides "top".
    QMap<QString, QVariant> attributes;
    {
        QDataStream stream(UserDefault::instance()->savedMagneticGridDefinition(1).data);
        stream >> attributes;
    }
    // If the attribute had another name, the loop would add a useless key and leave all grids
    // equal, and the store would not keep them apart.
    QVERIFY(attributes.contains(QStringLiteral("top")));
    QByteArray value;
    {
        QDataStream stream(&value, QIODevice::WriteOnly);
        stream << qint32(1000);
        for (int i = 0; i < 1000; ++i) {
            // The margins run from 1 to 10.99 in steps of 0.01, which the default six digits of
            // QString::number still tell apart.
            attributes.insert(QStringLiteral("top"), QString::number(1 + i * 0.01));
            QByteArray data;
            QDataStream entry(&data, QIODevice::WriteOnly);
            entry << attributes;
            stream << QString() << QStringLiteral("Grid %1").arg(i) << data;
        }
    }
    {
        QSettings settings;
        settings.setValue(QStringLiteral("savedMagneticGridDefinitions"), value);
    }
    UserDefault::instance()->reloadSavedLibrariesForTesting();
    // A thousand grids and the placeholder. A smaller number would mean that entries were dropped
    // while reading.
    QCOMPARE(gridNames().size(), 1001);
    SavedMagneticDefinitionChanger changer;
    // The constructor has already filled the combo, so the spy begins at zero with the list in
    // place.
    QSignalSpy inserted(changer.comboBox()->model(), &QAbstractItemModel::rowsInserted);
    QElapsedTimer timer;
    timer.start();
    // Store indexes start at 1 for saved entries, so index 500 is "Grid 499" with a top margin of
    // 5.99.
    const MagneticGridDefinition picked = UserDefault::instance()->savedMagneticGridDefinition(500).definition;
    changer.setCurrent(500, picked);
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    // The same list again keeps its rows.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changer.comboBox()->count(), 1001);
    QCOMPARE(changer.comboBox()->currentIndex(), 500);
    // Another list (the mixed entry in front, then without it) is inserted at once each time.
    changer.setCurrent(SavedStyleChanger::Mixed, picked);
    // Counts insert operations, not rows: filling row by row would give a count of 1002. Going
    // back to the plain list gives a second insertion, so leaving the mixed state refills the list
    // and does not merely take out its first row.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(changer.comboBox()->count(), 1002);
    changer.setCurrent(500, picked);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(changer.comboBox()->count(), 1001);
    QCOMPARE(changer.comboBox()->currentIndex(), 500);
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

// An index past the end selects no row, and the buttons go by the index alone: it is not 0, so add
// is off, and it is above 0, so remove is on. Index 7 stands against three grid rows, index 9
// against a text list with just "No Style".
void TestSavedStyleChangers::indexBeyondTheList()
{
    saveGrids();
    SavedMagneticDefinitionChanger grids;
    grids.setCurrent(7, kGridA);
    QCOMPARE(grids.comboBox()->currentIndex(), -1);
    QVERIFY(!grids.addButton()->isEnabled());
    QVERIFY(grids.removeButton()->isEnabled());

    SavedTextStyleChanger texts;
    texts.setTextStyle(9, mRed.get());
    QCOMPARE(texts.comboBox()->currentIndex(), -1);
    QVERIFY(!texts.addButton()->isEnabled());
    QVERIFY(texts.removeButton()->isEnabled());
}

// Each kind of chooser with four saved entries "One" … "Four", showing the one at `index` with
// its own grid or style.
struct ChooserKind
{
    // Relies on init having emptied the store, so that "One" to "Four" become indexes 1 to 4. Grid
    // i has margin i and i + 1 columns, text style i has size 10 + i; all differ, and none equals
    // kGridG or mRed, which stay free as unsaved examples.
    explicit ChooserKind(bool text) : isText(text)
    {
        for (int i = 1; i <= 4; ++i) {
            const QString name = QStringList{"One", "Two", "Three", "Four"}.at(i - 1);
            styles.push_back(textStyle(10 + i, Qt::black, false));
            if (isText)
                UserDefault::instance()->addSavedTextStyle(name, styles.back().get());
            else
                UserDefault::instance()->addSavedMagneticGridDefinition(name, grid(i, i + 1));
        }
    }
    // Entry n is kept at position n - 1 of the styles; index 0 has no entry and borrows the first
    // one's. A text chooser holds a pointer into this object, so the ChooserKind has to outlive
    // it. The tests declare it first, and it is therefore destroyed last.
    std::unique_ptr<SavedStyleChanger> chooser(int index) const
    {
        if (isText) {
            auto chooser = std::make_unique<SavedTextStyleChanger>();
            chooser->setTextStyle(index, styles.at(std::max(index, 1) - 1).get());
            return chooser;
        }
        auto chooser = std::make_unique<SavedMagneticDefinitionChanger>();
        chooser->setCurrent(index, grid(std::max(index, 1), std::max(index, 1) + 1));
        return chooser;
    }
    // Reads the store at the time of the call, so names and nameAt follow each removal and save. A
    // name needed afterwards must be fetched beforehand.
    QStringList names() const { return isText ? textStyleNames() : gridNames(); }
    QString nameAt(int index) const { return names().value(index); }

    bool isText;
    std::vector<std::unique_ptr<DefaultTextItemStyle>> styles;
};

void TestSavedStyleChangers::removedThenSavedUnderAnotherName_data()
{
    QTest::addColumn<bool>("text");
    QTest::newRow("magnetic grid") << false;
    QTest::newRow("text style") << true;
}

// Renaming by hand: delete the entry, then save what is still shown. Removing "Two" closes the
// gap, so "Three" and "Four" become 2 and 3, and "Renamed" is appended as 4. This works because
// the chooser keeps the grid or style after its entry has gone.
void TestSavedStyleChangers::removedThenSavedUnderAnotherName()
{
    QFETCH(bool, text);
    ChooserKind kind(text);
    const std::unique_ptr<SavedStyleChanger> chooser = kind.chooser(2);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    chooser->removeButton()->click();
    QCOMPARE(kind.names().mid(1), (QStringList{"One", "Three", "Four"}));
    QCOMPARE(chooser->currentIndex(), 0);
    QVERIFY(chooser->addButton()->isEnabled());

    // What is shown is still there to be saved under its new name.
    responder.answer(DialogAnswer::typeText("Renamed"));
    chooser->addButton()->click();
    QCOMPARE(kind.names().mid(1), (QStringList{"One", "Three", "Four", "Renamed"}));
    QCOMPARE(chooser->currentIndex(), 4);
    QCOMPARE(chooser->comboBox()->currentText(), QStringLiteral("Renamed"));
}

void TestSavedStyleChangers::storeChangedByAnotherChooser_data()
{
    QTest::addColumn<bool>("text");
    // The other chooser removes this entry (0: it saves a new one instead).
    QTest::addColumn<int>("removed");
    // What this chooser, showing "Three", shows afterwards.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    // Runs the four cases for both kinds. With "Three" shown at index 3, removing entry 1 moves it
    // to 2, removing entry 4 leaves it at 3, removing it drops to index 0, and a new entry goes to
    // the end and moves nothing.
    for (const bool text : {false, true}) {
        const char *kind = text ? "text style" : "magnetic grid";
        QTest::addRow("%s: an earlier one removed", kind) << text << 1 << 2 << "Three";
        QTest::addRow("%s: a later one removed", kind) << text << 4 << 3 << "Three";
        QTest::addRow("%s: the one shown removed", kind) << text << 3 << 0 << "No Style";
        QTest::addRow("%s: another one saved", kind) << text << 0 << 3 << "Three";
    }
}

// One chooser changes the store and the other, which is not called in between, has to follow. It
// must keep to the entry it shows and not to the number: a stale index 3 after "One" is removed
// would mean "Four", and the next removal would delete the wrong entry.
void TestSavedStyleChangers::storeChangedByAnotherChooser()
{
    QFETCH(bool, text);
    QFETCH(int, removed);
    QFETCH(int, index);
    QFETCH(QString, shown);
    // Two open projects, each with its own chooser.
    ChooserKind kind(text);
    const std::unique_ptr<SavedStyleChanger> here = kind.chooser(3);
    const std::unique_ptr<SavedStyleChanger> other = kind.chooser(std::max(removed, 1));
    DialogResponder responder;
    if (removed > 0) {
        responder.answer(DialogAnswer::button(QMessageBox::Yes));
        other->removeButton()->click();
    } else {
        // The other chooser shows a saved entry and could not add. It first gets an unsaved grid
        // or style at index 0, through the derived class, as this call depends on the kind.
        if (text)
            static_cast<SavedTextStyleChanger *>(other.get())->setTextStyle(0, mRed.get());
        else
            static_cast<SavedMagneticDefinitionChanger *>(other.get())->setCurrent(0, kGridG);
        responder.answer(DialogAnswer::typeText("Five"));
        other->addButton()->click();
    }
    // Five names at the start, counting the placeholder: one fewer after a removal, one more after
    // a save.
    QCOMPARE(kind.names().size(), removed > 0 ? 4 : 6);

    QCOMPARE(here->currentIndex(), index);
    QCOMPARE(here->comboBox()->currentText(), shown);
    // The first row is skipped because the grid store calls its placeholder "No Definition" while
    // the combo shows "No Style".
    QCOMPARE(shownEntries(here->comboBox()).mid(1), kind.names().mid(1));
    QCOMPARE(here->removeButton()->isEnabled(), index > 0);
    // A pick takes the entry of the row picked.
    QSignalSpy changed(here.get(), &SavedStyleChanger::changed);
    pick(here->comboBox(), 1);
    // The table leaves this chooser at index 2, 3 or 0, so picking row 1 is a change in each case.
    QCOMPARE(changed.count(), index == 1 ? 0 : 1);
    QCOMPARE(kind.nameAt(here->currentIndex()), kind.names().value(1));
    // Removing here removes the entry shown here.
    pick(here->comboBox(), 2);
    // Fetched before the removal, since afterwards index 2 is the next entry. If "One" was removed
    // earlier this is "Three", otherwise "Two".
    const QString doomed = kind.nameAt(2);
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    here->removeButton()->click();
    QVERIFY(!kind.names().contains(doomed));
    QCOMPARE(kind.names().size(), removed > 0 ? 3 : 5);
}

// The test class with its Q_OBJECT macro is defined in this source and not in a header, so the
// generated moc code has to be included at the end, after the class is complete.
VELMORA_TEST_MAIN(TestSavedStyleChangers)
#include "tst_savedstylechangers.moc"
