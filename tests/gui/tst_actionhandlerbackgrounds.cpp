// The background commands of the edit command handler on an editor page, run with the Edit menu's
// entries as senders: which background box a page position names on each kind of sheet, removing
// the background photos of the selected sheets as one undo step, and opening the effect editor on
// one of them.
#include "EditCommandPage.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/EffectDisplayGraphics.h"
#include "model/BackgroundImageItem.h"
#include "model/BookEndLeafSheet.h"
#include "model/DoublePageSheet.h"
#include "model/MaterialCoverSheet.h"

#include <QAction>

using namespace velmora::test;
using H = ActionHandler;

namespace {

// The data rows carry these values as int and cast them back. DoublePage has to stay first: it is
// 0, the value that QList::value() returns for an index past the end, so asking for one sheet too
// many gives an ordinary double page.
enum SheetKind
{
    DoublePage,
    MaterialCover,
    EndLeafFirst,
    EndLeafLast,
};

// Returns a new, initialised sheet of the kind, which the caller takes over. The sizes are fixed
// because the tests look only at which background boxes exist and whether they show a photo.
Sheet *makeSheet(SheetKind kind)
{
    switch (kind) {
    case MaterialCover: {
        auto *cover = new MaterialCoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5.0);
        return cover;
    }
    case EndLeafFirst:
    case EndLeafLast: {
        auto *leaf = new BookEndLeafSheet;
        leaf->initialize(kind == EndLeafFirst ? Sheet::FirstPage : Sheet::LastPage, QSizeF(416, 156),
                         QRectF(0, 0, 416, 156));
        return leaf;
    }
    // Leaves the switch rather than returning, so an int cast to no listed kind also ends in a
    // double page and every path returns a sheet.
    case DoublePage:
        break;
    }
    auto *sheet = new DoublePageSheet;
    sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(0, 0, 420, 297));
    return sheet;
}

// Describes a page with one sheet per entry of `kinds`, in that order, so that sheet(i) in a test
// is the sheet of kinds[i].
EditorSetup setupOf(const QList<SheetKind> &kinds)
{
    EditorSetup setup;
    setup.sheetCount = int(kinds.size());
    // The counter sits behind a shared pointer because the lambda is not mutable and may be copied
    // with the setup: all copies advance the same count. For {DoublePage, MaterialCover} the first
    // call makes the double page and the second the cover.
    auto next = std::make_shared<int>(0);
    setup.makeSheet = [kinds, next] { return makeSheet(kinds.value((*next)++)); };
    return setup;
}

// The order matters twice: filledPositions() writes its letters in it, and the "FLR" lookups use
// the position's integer value as index, so FullPage, LeftPage and RightPage must be 0, 1 and 2.
const DataTypes::BackgroundPosition kPositions[] = {DataTypes::FullPage, DataTypes::LeftPage,
                                                    DataTypes::RightPage};

// Gives the sheet's background box of the position a photo, outside the undo history; false when
// the sheet has no such box.
bool fillBackground(EditCommandPage &page, Sheet *sheet, DataTypes::BackgroundPosition position)
{
    BackgroundImageItem *box = sheet->backgroundImageItem(position);
    if (!box)
        return false;
    // The name joins the sheet's address in hexadecimal and the position's number, so boxes of one
    // page get names that differ: a sheet at 0x7f10 gives "7f102" for its right page.
    page.givePhoto(box, QStringLiteral("%1%2").arg(quintptr(sheet), 0, 16).arg(int(position)));
    return true;
}

// The positions of the sheet whose background box shows a photo, as "FLR" letters.
QString filledPositions(const Sheet *sheet)
{
    QString letters;
    const char names[] = "FLR";
    for (DataTypes::BackgroundPosition position : kPositions) {
        const BackgroundImageItem *box = sheet->backgroundImageItem(position);
        // A sheet without a box at the position and a box without a photo read the same here. A
        // test that needs the box to exist has to check the result of fillBackground().
        if (box && box->hasImage())
            letters.append(QLatin1Char(names[int(position)]));
    }
    return letters;
}

} // namespace

// Each test function builds its own EditCommandPage, so sheets, selection and undo history never
// pass from one row to the next. A function ending in _data supplies the rows of the test it is
// named after.
class TestActionHandlerBackgrounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deleteByPosition_data();
    void deleteByPosition();
    void deleteOnSeveralSheetsIsOneStep();
    void deleteEventAndForeignSender_data();
    void deleteEventAndForeignSender();
    void effectEditor_data();
    void effectEditor();
};

// Usage events are sent only with the user's consent. Without it the event comparisons further
// down would find empty lists, so a failure here stops the run before any of them.
void TestActionHandlerBackgrounds::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

// `filled` and `left` are the letters expected from filledPositions() before and after the
// command. They must be written in the order F, L, R, since they are compared as plain strings.
void TestActionHandlerBackgrounds::deleteByPosition_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("left");

    // An end paper's one box lies at the full-page position and counts for its visible side only.
    QTest::newRow("front end paper, left page")
        << int(EndLeafFirst) << "F" << int(H::DeleteBackgroundLeftAction) << "F";
    // The visible side of a front end paper is its right page and that of a back one its left
    // page, so only the matching entry clears the box.
    QTest::newRow("front end paper, right page")
        << int(EndLeafFirst) << "F" << int(H::DeleteBackgroundRightAction) << "";
    QTest::newRow("front end paper, double page")
        << int(EndLeafFirst) << "F" << int(H::DeleteBackgroundDoubleAction) << "F";
    QTest::newRow("back end paper, left page")
        << int(EndLeafLast) << "F" << int(H::DeleteBackgroundLeftAction) << "";
    QTest::newRow("back end paper, right page")
        << int(EndLeafLast) << "F" << int(H::DeleteBackgroundRightAction) << "F";
    // A material cover keeps one full-page box, which no command takes.
    QTest::newRow("material cover, double page")
        << int(MaterialCover) << "F" << int(H::DeleteBackgroundDoubleAction) << "F";
    QTest::newRow("material cover, plain entry")
        << int(MaterialCover) << "F" << int(H::DeleteBackgroundAction) << "F";
    QTest::newRow("double page, left page")
        << int(DoublePage) << "FLR" << int(H::DeleteBackgroundLeftAction) << "FR";
    QTest::newRow("double page, right page")
        << int(DoublePage) << "FLR" << int(H::DeleteBackgroundRightAction) << "FL";
    // The double-page entry means the full-page box alone, not both halves: "FLR" becomes "LR".
    QTest::newRow("double page, double page")
        << int(DoublePage) << "FLR" << int(H::DeleteBackgroundDoubleAction) << "LR";
    // The plain entry names no side and acts on the full-page box as well, so "FL" becomes "L".
    QTest::newRow("double page, plain entry")
        << int(DoublePage) << "FL" << int(H::DeleteBackgroundAction) << "L";
    QTest::newRow("double page without the photo")
        << int(DoublePage) << "F" << int(H::DeleteBackgroundLeftAction) << "F";
}

// Fills the row's boxes, triggers the entry once and compares letters and undo count. For "double
// page, left page" the letters go from "FLR" to "FR", the count grows by one, and a single undo
// brings back "FLR".
void TestActionHandlerBackgrounds::deleteByPosition()
{
    QFETCH(int, kind);
    QFETCH(QString, filled);
    QFETCH(int, entry);
    QFETCH(QString, left);

    EditCommandPage page(setupOf({SheetKind(kind)}));
    QVERIFY(page.exposed);
    Sheet *sheet = page.editor.sheet(0);
    for (DataTypes::BackgroundPosition position : kPositions) {
        if (filled.contains(QLatin1Char("FLR"[int(position)])))
            QVERIFY(fillBackground(page, sheet, position));
    }
    // Confirms the starting state before the command runs; otherwise a row expecting no photo
    // could pass because none was ever set.
    const QString before = filledPositions(sheet);
    QCOMPARE(before, filled);
    // Taken after the photos are in place, so only what the command itself records is measured.
    const int steps = page.stack()->count();

    EditCommandPage::trigger(H::ActionId(entry));
    QCOMPARE(filledPositions(sheet), left);
    // A removal is one step of its own, with the box's own step inside; nothing else records one.
    if (left == before) {
        // Rows whose letters stay the same also require that no empty step is left in the history.
        QCOMPARE(page.stack()->count(), steps);
    } else {
        QCOMPARE(page.stack()->count(), steps + 1);
        QCOMPARE(page.stack()->undoText(), QStringLiteral("Background Image removed"));
        page.stack()->undo();
        QCOMPARE(filledPositions(sheet), before);
    }
}

// Sheets 0 and 2 have a left photo and sheet 1 only a right one. All three are selected, so the
// command has to pass over sheet 1 and still gather the other two removals into one step.
void TestActionHandlerBackgrounds::deleteOnSeveralSheetsIsOneStep()
{
    EditCommandPage page(setupOf({DoublePage, DoublePage, DoublePage}));
    QVERIFY(page.exposed);
    QVERIFY(fillBackground(page, page.editor.sheet(0), DataTypes::LeftPage));
    QVERIFY(fillBackground(page, page.editor.sheet(2), DataTypes::LeftPage));
    QVERIFY(fillBackground(page, page.editor.sheet(1), DataTypes::RightPage));
    // Mode 0 is the overview, where several sheets can be selected; it is entered before the
    // selection is made.
    page.setDisplayMode(0);
    page.scene()->selectOverviewSheets({page.editor.sheet(0), page.editor.sheet(1), page.editor.sheet(2)});
    const int steps = page.stack()->count();

    EditCommandPage::trigger(H::DeleteBackgroundLeftAction);
    QCOMPARE(filledPositions(page.editor.sheet(0)), QString());
    QCOMPARE(filledPositions(page.editor.sheet(1)), QStringLiteral("R"));
    QCOMPARE(filledPositions(page.editor.sheet(2)), QString());
    QCOMPARE(page.stack()->count(), steps + 1);
    QCOMPARE(page.stack()->undoText(), QStringLiteral("Background Image removed"));

    page.stack()->undo();
    QCOMPARE(filledPositions(page.editor.sheet(0)), QStringLiteral("L"));
    QCOMPARE(filledPositions(page.editor.sheet(1)), QStringLiteral("R"));
    QCOMPARE(filledPositions(page.editor.sheet(2)), QStringLiteral("L"));
    page.stack()->redo();
    // The joined string is empty only if both sheets lost their photo again.
    QCOMPARE(filledPositions(page.editor.sheet(0)) + filledPositions(page.editor.sheet(2)), QString());
}

// The expected category follows the display mode, not the sender. Whether the photo goes depends
// on the sender alone.
void TestActionHandlerBackgrounds::deleteEventAndForeignSender_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("foreignSender");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<int>("category");

    QTest::newRow("single sheet") << 1 << false << true << int(AnalyticsCategory::Detailview);
    QTest::newRow("overview") << 0 << false << true << int(AnalyticsCategory::Overview);
    QTest::newRow("foreign sender, single sheet") << 1 << true << false << int(AnalyticsCategory::Detailview);
    QTest::newRow("foreign sender, overview") << 0 << true << false << int(AnalyticsCategory::Overview);
}

// Separates the two effects of the command: the event is sent on every call, while the photo and
// the undo step depend on a known sender and on there being something to remove.
void TestActionHandlerBackgrounds::deleteEventAndForeignSender()
{
    QFETCH(int, mode);
    QFETCH(bool, foreignSender);
    QFETCH(bool, removed);
    QFETCH(int, category);

    EditCommandPage page(setupOf({DoublePage, DoublePage}));
    QVERIFY(page.exposed);
    QVERIFY(fillBackground(page, page.editor.sheet(0), DataTypes::FullPage));
    page.setDisplayMode(mode);
    if (mode == 0)
        page.scene()->selectOverviewSheets({page.editor.sheet(0)});
    // Created after the mode switch and the selection, so nothing those might send is among the
    // events compared below.
    EventRecorder recorder;
    const int steps = page.stack()->count();

    if (foreignSender) {
        QAction foreign(QStringLiteral("This Double page"));
        // Connects an action that is not one of the handler's own entries to the same slot. The
        // slot runs, but this sender names no position, so the photo stays.
        QObject::connect(&foreign, &QAction::triggered, EditCommandPage::handler(), &H::onDeleteBackground);
        foreign.trigger();
    } else {
        EditCommandPage::trigger(H::DeleteBackgroundDoubleAction);
    }
    QCOMPARE(filledPositions(page.editor.sheet(0)), removed ? QString() : QStringLiteral("F"));
    QCOMPARE(page.stack()->count(), steps + (removed ? 1 : 0));
    const QString event =
        EventRecorder::event(AnalyticsCategory(category), QStringLiteral("RemoveBackgroundImage"));
    // Exactly one event is expected, also in the foreign sender rows where nothing was removed.
    QCOMPARE(recorder.events, QStringList{event});

    // Nothing left to remove: the event all the same, no step.
    if (!removed)
        EditCommandPage::trigger(H::DeleteBackgroundDoubleAction);
    QCOMPARE(filledPositions(page.editor.sheet(0)), QString());
    // Counted anew, because in the foreign sender rows the handler's own entry has just removed
    // the photo and added a step.
    const int after = page.stack()->count();
    // Those same rows have sent two events by now; clearing the list lets the last comparison
    // expect exactly one in every row.
    recorder.events.clear();
    EditCommandPage::trigger(H::DeleteBackgroundDoubleAction);
    QCOMPARE(page.stack()->count(), after);
    QCOMPARE(recorder.events, QStringList{event});
}

// `kinds` lists the sheets of the page and `selected` the indexes the command applies to. `mode`
// is 0 for the overview and 1 for a single sheet.
void TestActionHandlerBackgrounds::effectEditor_data()
{
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("fromContextMenu");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("category");

    const int left = int(H::BackgroundEffectLeftAction);
    const int right = int(H::BackgroundEffectRightAction);
    const int full = int(H::BackgroundEffectDoubleAction);
    const int detail = int(AnalyticsCategory::Detailview);
    // `opened`: the position whose box the effect mode shows; -1 for nothing.
    QTest::newRow("left page, single sheet")
        << QList<int>{DoublePage} << QList<int>{0} << 1 << left << true << int(DataTypes::LeftPage) << detail;
    // Selects the second of two sheets, so an editor that simply took the first sheet would fail.
    QTest::newRow("left page, overview")
        << QList<int>{DoublePage, DoublePage} << QList<int>{1} << 0 << left << true
        << int(DataTypes::LeftPage) << int(AnalyticsCategory::Overview);
    QTest::newRow("plain entry") << QList<int>{DoublePage} << QList<int>{0} << 1
                                 << int(H::DefineBackgroundEffectAction) << true << int(DataTypes::FullPage)
                                 << detail;
    // The category is SideBar although a single sheet is displayed: a call from a panel is counted
    // by its origin, not by the display mode.
    QTest::newRow("from a panel") << QList<int>{DoublePage} << QList<int>{0} << 1 << right << false
                                  << int(DataTypes::RightPage) << int(AnalyticsCategory::SideBar);
    // The right page of a front end paper resolves to its one box, which lies at the full-page
    // position; the left page in the next row resolves to nothing.
    QTest::newRow("front end paper, right page") << QList<int>{EndLeafFirst} << QList<int>{0} << 1 << right
                                                 << true << int(DataTypes::FullPage) << detail;
    QTest::newRow("front end paper, left page")
        << QList<int>{EndLeafFirst} << QList<int>{0} << 1 << left << true << -1 << detail;
    QTest::newRow("material cover") << QList<int>{MaterialCover} << QList<int>{0} << 1 << full << true << -1
                                    << detail;
    // Both sheets have a left photo, so it is the number of selected sheets that keeps the editor
    // closed.
    QTest::newRow("two sheets") << QList<int>{DoublePage, DoublePage} << QList<int>{0, 1} << 0 << left << true
                                << -1 << detail;
    // The test recognises this row by its name. If it were renamed in one place only, the full
    // page would get a photo and the editor would open.
    QTest::newRow("no photo there") << QList<int>{DoublePage} << QList<int>{0} << 1
                                    << int(H::DefineBackgroundEffectAction) << true << -1 << detail;
}

// Prepares photos and selection, starts the command from the menu or directly, then checks either
// that nothing happened or that the scene shows the expected box in effect mode.
void TestActionHandlerBackgrounds::effectEditor()
{
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, selected);
    QFETCH(int, mode);
    QFETCH(int, entry);
    QFETCH(bool, fromContextMenu);
    QFETCH(int, opened);
    QFETCH(int, category);

    QList<SheetKind> sheetKinds;
    for (int kind : kinds)
        sheetKinds.append(SheetKind(kind));
    EditCommandPage page(setupOf(sheetKinds));
    QVERIFY(page.exposed);
    // Every sheet shows a photo at each of its boxes but the full page of an ordinary sheet in
    // the "no photo there" row.
    const bool fullPageEmpty = QByteArray(QTest::currentDataTag()) == "no photo there";
    for (int i = 0; i < kinds.size(); ++i) {
        for (DataTypes::BackgroundPosition position : kPositions) {
            // The result is ignored on purpose: the kinds differ in the boxes they have, and a
            // missing one is simply skipped.
            if (!(fullPageEmpty && position == DataTypes::FullPage))
                fillBackground(page, page.editor.sheet(i), position);
        }
    }
    if (mode == 0) {
        page.setDisplayMode(0);
        QList<Sheet *> sheets;
        for (int index : selected)
            sheets.append(page.editor.sheet(index));
        page.scene()->selectOverviewSheets(sheets);
    } else {
        // With a single sheet displayed, the current sheet takes the place of the selection, so it
        // is set instead of selecting in the overview.
        page.project().setCurrentSheet(page.editor.sheet(selected.value(0)));
        page.setDisplayMode(1);
    }
    EventRecorder recorder;

    if (fromContextMenu) {
        EditCommandPage::trigger(H::ActionId(entry));
    } else {
        // Only the right entry is told apart here; any other would count as the left page. A new
        // panel row for the full page needs this choice extended.
        const DataTypes::BackgroundPosition position =
            entry == int(H::BackgroundEffectRightAction) ? DataTypes::RightPage : DataTypes::LeftPage;
        EditCommandPage::handler()->onDefineBackgrondEffect(position, false);
    }

    // A refused command leaves the mode as it was and sends no event, unlike a removal, which
    // reports even when nothing is removed. The category of these rows is therefore not compared.
    if (opened < 0) {
        QCOMPARE(page.scene()->displayMode(), mode);
        QVERIFY(recorder.events.isEmpty());
        return;
    }
    Sheet *sheet = page.editor.sheet(selected.value(0));
    QCOMPARE(page.scene()->displayMode(), int(GraphicsScene::EffectMode));
    // Compares the objects themselves, not their photos, so another box would not pass. The cast
    // gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(page.scene()->effectDisplay()->imageItem(),
             static_cast<ImageItem *>(sheet->backgroundImageItem(DataTypes::BackgroundPosition(opened))));
    // In the overview row the test never sets the current sheet, so this shows that opening the
    // editor leaves the edited sheet current.
    QCOMPARE(page.project().currentSheet(), sheet);
    QCOMPARE(recorder.events,
             QStringList{EventRecorder::event(AnalyticsCategory(category),
                                              QStringLiteral("ShowBackgroundImageEffectEditor"))});
}

VELMORA_TEST_MAIN(TestActionHandlerBackgrounds)
#include "tst_actionhandlerbackgrounds.moc"
