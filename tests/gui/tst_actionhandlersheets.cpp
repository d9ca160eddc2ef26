// The sheet commands of the edit command handler on a book in an editor page: adding sheets from
// the "%1 pages" entries, removing sheets with their question and refusals, "Apply Layout" in its
// GUI-thread steps, and the designer's background commands.
#include "DialogResponder.h"
#include "EditCommandPage.h"
#include "ProductFixture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGapGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/SheetWidget.h"
#include "gui/Menu.h"
#include "gui/SvgImageButton.h"
#include "model/BackgroundImageItem.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/ThemePack.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QMenu>
#include <QSignalSpy>
#include <QThread>

using namespace velmora::test;
using H = ActionHandler;

namespace {

// One record for each layout the command hands to the applier. RecordingApplier fills it by
// position in a braced list, so the order of these members has to match the order of the values
// there.
struct LayoutCall
{
    Sheet *sheet = nullptr;
    Sheet *templateSheet = nullptr;
    int elementType = 0;
    bool keepItemStyles = true;
    bool useTemplateColors = false;
    bool onGuiThread = false;
};

// Where RecordingApplier writes its records. The factory passes the applier two projects and
// nothing else, so the list reaches it through this global. init() points it at the test object's
// mCalls and cleanup() sets it back to null.
QList<LayoutCall> *g_calls = nullptr;

// Notes every layout and changes the sheet's mode as one undoable step, so that undo shows what
// the command recorded.
class RecordingApplier : public ThemePackSheetApplier
{
public:
    using ThemePackSheetApplier::ThemePackSheetApplier;

    void applyLayoutToSheet(Sheet *sheet, Sheet *templateSheet, int elementType, bool keepItemStyles,
                            bool useTemplateColors) override
    {
        // Outside a test the pointer is null. The sheet is then still changed, but nothing is
        // noted.
        if (g_calls) {
            // The thread is compared during the call itself, because that is the moment at which
            // the tests require the GUI thread.
            g_calls->append({sheet, templateSheet, elementType, keepItemStyles, useTemplateColors,
                             QThread::currentThread() == QCoreApplication::instance()->thread()});
        }
        // A fixed offset shows how often a sheet was laid out: mode 1 becomes 8 after one layout
        // and 15 after two. applyLayout compares against the old mode plus 7.
        sheet->setMode(sheet->mode() + 7);
    }
};

// Describes the product an editor page is opened with. The defaults are a step of 2 pages and a
// minimum of 16, so book(20) has 4 pages to spare, enough to remove two double pages, while a book
// of 16 can give up none.
EditorSetup book(int pages, int productKind = 1, int pageStep = 2, int pageMin = 16)
{
    EditorSetup setup;
    setup.productKind = productKind;
    setup.productPages = pages;
    setup.productPageStep = pageStep;
    setup.productPageMin = pageMin;
    return setup;
}

// Keeps the order of the given sheets. A sheet that is not in the project appears as -1, so it
// makes a comparison with expected places fail instead of dropping out.
QList<int> indexesOf(const Project &project, const QList<Sheet *> &sheets)
{
    QList<int> indexes;
    for (Sheet *sheet : sheets)
        indexes.append(int(project.sheets().indexOf(sheet)));
    return indexes;
}

QList<int> typesOf(const QList<Sheet *> &sheets)
{
    QList<int> types;
    for (const Sheet *sheet : sheets)
        types.append(sheet->type());
    return types;
}

} // namespace

// Each test opens its own page, but the command handler, the product catalogue and the theme pack
// manager are shared by all of them. What a test changes there has to be put back in cleanup(), or
// the next test starts with it.
class TestActionHandlerSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void addSheetsFromEntry();
    void addSheetsWithoutSelection();
    void tilesOfAnotherProjectLeaveTheActiveOneAlone();
    void addSheetRefusedAtTheMostPages();
    void removeSheets_data();
    void removeSheets();
    void applyLayout_data();
    void applyLayout();
    void applyLayoutDeclinedOrWithoutSelection();
    void applyLayoutOnALargeBookStaysResponsive();
    void applyLayoutEndsWhenTheProjectStops();
    void changeBackgroundMode();
    void pasteBackground();

private:
    QList<LayoutCall> mCalls;
    // The project that the master lookup hands out as a raw pointer. It is owned here from
    // initTestCase() to cleanupTestCase(), so the pointer stays valid through every test.
    std::unique_ptr<Project> mMaster;
};

void TestActionHandlerSheets::initTestCase()
{
    // Several tests compare the recorded analytics events as a whole list, so reporting has to be
    // allowed before the first command runs.
    UserDefault::setGoogleAnalyticsAllowed(true);
    // The handler is made once: in the designer mode it has the designer's entries as well.
    setThemePackDesignerModeForTesting(true);
    // This first access has to come while the designer mode is on. The check makes sure that the
    // background entry exists, since pasteBackground() triggers it later with the mode switched
    // back.
    QVERIFY(DocumentManager::instance()->actionHandler()->action(H::ThemePackBackgroundToProjectAction));
    // Lifts the override again. The handler keeps the entries it was made with, so the tests run
    // in the normal mode and still find the designer's commands.
    setThemePackDesignerModeForTesting(std::nullopt);
    mMaster = std::make_unique<Project>();
    // The catalogue knows the fixture's book, so that the layout pack can hold a design of it.
    ProductManager::instance()->adoptProductsForTesting({makeProductOfKind(1).release()});
}

void TestActionHandlerSheets::cleanupTestCase()
{
    // The master project goes before the catalogue is reset, so no project of this class is left
    // that could still refer to one of its products.
    mMaster.reset();
    ProductManager::instance()->resetForTesting();
}

void TestActionHandlerSheets::init()
{
    mCalls.clear();
    // Set after the list is cleared and before the factory is installed, so the first applier of a
    // test already finds an empty list to write to.
    g_calls = &mCalls;
    ThemePackSheetApplier::setFactoryForTesting([](Project *templateProject, Project *project) {
        return new RecordingApplier(templateProject, project);
    });
    // Answers every lookup with the same master project, switched to the product asked for. A
    // caller that keeps the pointer sees the product change at the next lookup. The const_cast is
    // needed because the lookup receives a const product while setProduct() takes a mutable one.
    ThemePackManager::setMasterProjectLookupForTesting([this](const Product *product) {
        mMaster->setProduct(const_cast<Product *>(product));
        return mMaster.get();
    });
}

void TestActionHandlerSheets::cleanup()
{
    // Empty functions remove both hooks. The lookup captures this object, so it must not stay
    // installed once the tests are over.
    ThemePackSheetApplier::setFactoryForTesting({});
    ThemePackManager::setMasterProjectLookupForTesting({});
    // Takes the last product out of the master, so that one test's product is not carried into the
    // next.
    mMaster->setProduct(nullptr);
    g_calls = nullptr;
    setThemePackDesignerModeForTesting(std::nullopt);
}

void TestActionHandlerSheets::addSheetsFromEntry()
{
    EditCommandPage page(book(20));
    QVERIFY(page.exposed);
    page.setDisplayMode(0);
    const QList<Sheet *> before = page.project().sheets();
    // The selection decides the place: with sheet 3 selected, the new sheets are expected directly
    // behind it, from index 4 on.
    page.scene()->selectOverviewSheets({page.editor.sheet(3)});
    EventRecorder events;
    const int steps = page.stack()->count();
    // The entry "8 pages": four double pages.
    QAction *entry = EditCommandPage::handler()->addSheetActions().value(2);
    // value(2) gives null when there are fewer than three entries. The check ends the test before
    // the pointer is used.
    QVERIFY(entry);
    // The refresh gives the entries their page counts.
    emit EditCommandPage::handler()->editMenu()->aboutToShow();
    QCOMPARE(entry->text(), QStringLiteral("8 pages"));
    // A disabled action ignores trigger(). Enabling it by hand keeps this test about the command
    // and independent of the rules that enable the entry.
    entry->setEnabled(true);
    entry->trigger();

    const QList<Sheet *> after = page.project().sheets();
    QCOMPARE(after.size(), before.size() + 4);
    QList<Sheet *> added;
    // New sheets are found by pointer, since an index would shift with the insertion. Walking the
    // new list keeps them in book order, which the comparisons below depend on.
    for (Sheet *sheet : after) {
        if (!before.contains(sheet))
            added.append(sheet);
    }
    // 8 pages at two pages for each double page make 4 sheets, and behind sheet 3 they take the
    // places 4 to 7.
    QCOMPARE(indexesOf(page.project(), added), (QList<int>{4, 5, 6, 7}));
    QCOMPARE(typesOf(added), (QList<int>(4, Sheet::DoublePage)));
    QCOMPARE(page.stack()->count(), steps + 1);
    QCOMPARE(page.stack()->undoText(), QStringLiteral("8 Sheets added"));
    // The added sheets become the selection, so a following command works on them and no longer on
    // sheet 3.
    QCOMPARE(EditCommandPage::handler()->actionContext().selection.sheets(), added);
    QCOMPARE(events.events,
             QStringList{EventRecorder::event(AnalyticsCategory::Overview, QStringLiteral("SheetAdd"))});
    page.stack()->undo();
    // The lists hold pointers, so this asks for the same sheet objects in the same order, not just
    // for the old number of sheets.
    QCOMPARE(page.project().sheets(), before);
}

void TestActionHandlerSheets::addSheetsWithoutSelection()
{
    EditCommandPage page(book(20));
    page.setDisplayMode(0);
    page.scene()->clearSelection();
    // Read before adding, because the range moves as the book grows. Without a selection the new
    // sheet is expected at the end of this range.
    const int last = page.project().insertableSheetRange().second;
    const QList<Sheet *> before = page.project().sheets();
    EditCommandPage::handler()->onAddSheet();
    QCOMPARE(page.project().sheets().size(), before.size() + 1);
    Sheet *added = page.project().sheets().value(last);
    QVERIFY(!before.contains(added));
    // The text counts pages although it says sheets: one double page is reported as 2.
    QCOMPARE(page.stack()->undoText(), QStringLiteral("2 Sheets added"));
    // An explicit index: the gap the add-page button stands in.
    EditCommandPage::handler()->onAddSheet(2);
    QVERIFY(!before.contains(page.project().sheets().value(2)));

    // After a right-click in a gap of the overview: at the overview's drop index there, not behind
    // the selection.
    OverviewDisplayGraphics *overview = page.scene()->overviewDisplay();
    PreviewSheetGraphics *tile = overview->previewSheets().value(5);
    QVERIFY(tile && tile->previousGap());
    const QPointF gap = tile->previousGap()->sceneBoundingRect().center();
    const int gapIndex = overview->dropIndexAt(overview->mapFromScene(gap));
    // The gap must lie strictly inside the book. If its index were equal to the last place, the
    // insertion below could not be told apart from the one without a selection.
    QVERIFY(gapIndex > 0 && gapIndex < last);
    const QList<Sheet *> now = page.project().sheets();
    H *handler = EditCommandPage::handler();
    // The position counts between begin and end. The result of beginContextPos() has to be passed
    // back to endContextPos(), so the two calls belong together around the command.
    const bool setHere = handler->beginContextPos();
    handler->setContextScenePos(gap);
    handler->onAddSheet();
    handler->endContextPos(setHere);
    QCOMPARE(page.project().sheets().size(), now.size() + 1);
    // The list was read again after the two earlier insertions. A sheet missing from it at the
    // gap's index can therefore only come from the command with the context position.
    QVERIFY(!now.contains(page.project().sheets().value(gapIndex)));
}

void TestActionHandlerSheets::tilesOfAnotherProjectLeaveTheActiveOneAlone()
{
    // The active editor's book, and a second view over another book (as a preview shows a copy):
    // the second view's add-page buttons and "Delete page" must not change the active book.
    EditCommandPage page(book(20));
    page.setDisplayMode(0);
    page.scene()->selectOverviewSheets({page.editor.sheet(3)});
    EditorFixture other(book(20));
    QVERIFY(other.show());
    other.setDisplayMode(0);
    PreviewSheetGraphics *foreign = other.scene->overviewDisplay()->previewSheets().value(3);
    QVERIFY(foreign);
    foreign->setSelected(true);
    SheetWidget *widget = foreign->sheetWidget();
    QVERIFY(widget);
    // The button is looked up by its object name, so renaming it in the widget makes the check
    // below fail.
    auto *remove = widget->findChild<SvgImageButton *>(QStringLiteral("SheetWidgetToolButtonDelete"));
    QVERIFY(remove);

    const QList<Sheet *> active = page.project().sheets();
    const QList<Sheet *> shown = other.project.sheets();
    const int steps = page.stack()->count();
    // No answer is prepared, so a question raised by either of the two clicks would be counted as
    // unexpected.
    DialogResponder responder;
    foreign->addSheet(true);
    remove->click();
    // Gives queued events and short timers a chance to run. A change made with a delay would
    // otherwise arrive after the comparisons and go unnoticed.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QCOMPARE(page.project().sheets(), active);
    QCOMPARE(page.stack()->count(), steps);
    QCOMPARE(other.project.sheets(), shown);
    QCOMPARE(responder.unexpectedCount(), 0);

    // The active editor's own tile still adds.
    PreviewSheetGraphics *own = page.scene()->overviewDisplay()->previewSheets().value(3);
    QVERIFY(own);
    // The counterpart to the calls above: the same call on a tile of the active editor does add a
    // sheet. This shows that the book did not stay unchanged merely because addSheet() has no
    // effect here.
    own->addSheet(true);
    QCOMPARE(page.project().sheets().size(), active.size() + 1);
}

void TestActionHandlerSheets::addSheetRefusedAtTheMostPages()
{
    // Two pages below the most: the first request adds a double page, the second is refused
    // without an empty undo step or an analytics event.
    EditorSetup setup = book(20);
    // The book starts at 20 pages. The first request brings it to exactly 22, and the second would
    // need 24.
    setup.productPageMax = 22;
    EditCommandPage page(setup);
    page.setDisplayMode(0);
    const int steps = page.stack()->count();
    const qsizetype sheets = page.project().sheets().size();
    EventRecorder events;
    EditCommandPage::handler()->onAddSheet(2);
    QCOMPARE(page.project().sheets().size(), sheets + 1);
    QCOMPARE(page.stack()->count(), steps + 1);
    EditCommandPage::handler()->onAddSheet(2);
    QCOMPARE(page.project().sheets().size(), sheets + 1);
    QCOMPARE(page.stack()->count(), steps + 1);
    QCOMPARE(events.events,
             QStringList{EventRecorder::event(AnalyticsCategory::Overview, QStringLiteral("SheetAdd"))});
}

void TestActionHandlerSheets::removeSheets_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("pageStep");
    QTest::addColumn<QList<int>>("selected");
    // The button that closes the dialog. 0 stands for rows without a Yes or No question, where a
    // refusal is closed with OK or no dialog appears at all.
    QTest::addColumn<int>("answer");
    // Title and text joined by a bar, as the test builds them from the responder's record. An
    // empty string means that no dialog may appear.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("removed");

    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const QString one = QStringLiteral("Remove Sheet|Do you really want to remove the selected sheet?");
    const QString two = QStringLiteral("Remove Sheet|Do you really want to remove the selected sheets?");
    const QString refused = QStringLiteral("Sheet cant be removed|");
    // Removing one double page takes 20 pages to 18, which is still above the minimum of 16 and
    // fits the step of 2, so the question is the only hurdle.
    QTest::newRow("question, yes") << 1 << 20 << 2 << QList<int>{3} << yes << one << 1;
    QTest::newRow("question, no") << 1 << 20 << 2 << QList<int>{3} << no << one << 0;
    QTest::newRow("two sheets") << 1 << 24 << 2 << QList<int>{3, 4} << yes << two << 2;
    QTest::newRow("step 1 asks nothing") << 1 << 20 << 1 << QList<int>{3} << 0 << QString() << 1;
    // Sheet 3 could be removed by itself, but the cover in the same selection refuses the whole
    // command: nothing is removed, not even the allowed part.
    QTest::newRow("cover first") << 1 << 20 << 2 << QList<int>{0, 3} << 0
                                 << refused + QStringLiteral("The Cover can not be removed.") << 0;
    QTest::newRow("first page") << 1 << 20 << 2 << QList<int>{1} << 0
                                << refused + QStringLiteral("The first or last page can not be removed.")
                                << 0;
    // One double page less would leave 14 pages, under the minimum of 16. The step of 2 is met, so
    // the minimum alone is the reason for the refusal.
    QTest::newRow("below the minimum")
        << 1 << 16 << 2 << QList<int>{3} << 0
        << refused + QStringLiteral("The minimum number of pages may not be exceeded. "
                                    "Please select less pages.")
        << 0;
    // One double page is 2 pages, which is not a multiple of 4. The remaining 18 pages would
    // satisfy the minimum, so this row reaches the step rule.
    QTest::newRow("page step") << 1 << 20 << 4 << QList<int>{3} << 0
                               << refused +
                                      QStringLiteral(
                                          "Die Änderung der Seitenzahl ist nur in 4er-Schritten möglich. "
                                          "Mit der Taste Strg + Mausklick können Sie mehrere "
                                          "Doppelseiten auswählen.")
                               << 0;
}

void TestActionHandlerSheets::removeSheets()
{
    QFETCH(int, productKind);
    QFETCH(int, pages);
    QFETCH(int, pageStep);
    QFETCH(QList<int>, selected);
    QFETCH(int, answer);
    QFETCH(QString, dialog);
    QFETCH(int, removed);
    EditCommandPage page(book(pages, productKind, pageStep));
    QVERIFY(page.exposed);
    page.setDisplayMode(0);
    QList<Sheet *> sheets;
    for (int index : selected)
        sheets.append(page.editor.sheet(index));
    page.scene()->selectOverviewSheets(sheets);
    // Makes sure that the handler sees exactly the sheets of the row before the command runs.
    // Otherwise a wrong refusal could come from a wrong selection.
    QCOMPARE(EditCommandPage::handler()->actionContext().selection.sheets(), sheets);
    const qsizetype count = page.project().sheets().size();

    DialogResponder responder;
    // The answer has to be queued before the command, because the dialog opens and closes within
    // the call.
    if (!dialog.isEmpty())
        responder.answer(
            DialogAnswer::button(answer ? QMessageBox::StandardButton(answer) : QMessageBox::Ok));
    EventRecorder events;
    EditCommandPage::handler()->onRemoveSheet(false);
    QCOMPARE(responder.unexpectedCount(), 0);
    if (dialog.isEmpty()) {
        QVERIFY(responder.records().isEmpty());
    } else {
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(responder.lastRecord().title + QLatin1Char('|') + responder.lastRecord().text, dialog);
    }
    QCOMPARE(page.project().sheets().size(), count - removed);
    // The event has to appear exactly when sheets were removed. A refusal or a No must not be
    // reported.
    QCOMPARE(events.events.contains(
                 EventRecorder::event(AnalyticsCategory::Overview, QStringLiteral("SheetDelete"))),
             removed > 0);
}

void TestActionHandlerSheets::applyLayout_data()
{
    QTest::addColumn<int>("productKind");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("elementType");
    QTest::addColumn<QString>("event");
    // The sheet types of the book that take the layout (the source, the first double page, never).
    QTest::addColumn<QList<int>>("types");
    QTest::newRow("double pages") << 1 << int(H::ApplyLayoutDoubleAction) << 8
                                  << QStringLiteral("ChangeGlobalDoublePageLayout")
                                  << QList<int>{Sheet::DoublePage};
    QTest::newRow("left pages") << 1 << int(H::ApplyLayoutLeftAction) << 2
                                << QStringLiteral("ChangeGlobalSinglePageLayout")
                                << QList<int>{Sheet::DoublePage, Sheet::LastPage};
    QTest::newRow("right pages") << 1 << int(H::ApplyLayoutRightAction) << 4
                                 << QStringLiteral("ChangeGlobalSinglePageLayout")
                                 << QList<int>{Sheet::FirstPage, Sheet::DoublePage};
    // An empty list means that no sheet is laid out. The question and both analytics events are
    // expected all the same.
    QTest::newRow("folded card, left") << 9 << int(H::ApplyLayoutLeftAction) << 2
                                       << QStringLiteral("ChangeGlobalSinglePageLayout") << QList<int>{};
}

void TestActionHandlerSheets::applyLayout()
{
    QFETCH(int, productKind);
    QFETCH(int, entry);
    QFETCH(int, elementType);
    QFETCH(QString, event);
    QFETCH(QList<int>, types);
    EditCommandPage page(book(productKind == 9 ? 4 : 20, productKind));
    QVERIFY(page.exposed);
    Project &project = page.project();
    // The source: the first double page (the card's only inner sheet), shown alone.
    Sheet *source = nullptr;
    for (Sheet *sheet : project.sheets()) {
        // The check for a null source keeps the first match. For the card the type is not looked
        // at, so its first sheet is taken.
        if (!source && (sheet->type() == Sheet::DoublePage || productKind == 9))
            source = sheet;
    }
    QVERIFY(source);
    project.setCurrentSheet(source);
    page.setDisplayMode(1);
    // With the selection cleared, the command has to take its source from the sheet that is shown.
    // The next line checks that the handler reports this sheet as the selection.
    page.scene()->clearSelection();
    QCOMPARE(EditCommandPage::handler()->actionContext().selection.sheets(), QList<Sheet *>{source});
    QMap<Sheet *, int> modes;
    for (Sheet *sheet : project.sheets())
        modes.insert(sheet, sheet->mode());

    ThemePack *layouts = ThemePackManager::instance()->layoutThemePack();
    QVERIFY(layouts);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("longRunningProcessStarted"), &project,
                    &Project::longRunningProcessStarted);
    recorder.record(QStringLiteral("longRunningProcessFinished"), &project,
                    &Project::longRunningProcessFinished);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    EventRecorder events;
    const int steps = page.stack()->count();
    EditCommandPage::trigger(H::ActionId(entry));
    QCOMPARE(responder.records().size(), 1);
    QCOMPARE(responder.lastRecord().title, QStringLiteral("Apply Layout"));
    QCOMPARE(responder.lastRecord().text,
             QStringLiteral("By applying the layout the current Layout will be overwritten! Are you sure ?"));
    // The trigger returns while the sheets may still be waiting for their turn. This wait runs the
    // event loop in which they are handled.
    QTRY_VERIFY(!EditCommandPage::handler()->isLayoutApplyRunning());

    QCOMPARE(events.events,
             (QStringList{EventRecorder::event(AnalyticsCategory::Detailview, QStringLiteral("ApplyLayout")),
                          EventRecorder::event(AnalyticsCategory::Project, event)}));
    // Built in book order and compared as a list, so the order of the layouts is checked as well
    // as which sheets receive one. The source is left out even though its type matches.
    QList<Sheet *> expected;
    for (Sheet *sheet : project.sheets()) {
        if (sheet != source && types.contains(sheet->type()))
            expected.append(sheet);
    }
    QList<Sheet *> laidOut;
    for (const LayoutCall &call : std::as_const(mCalls)) {
        laidOut.append(call.sheet);
        QCOMPARE(call.elementType, elementType);
        QVERIFY(!call.keepItemStyles);
        QVERIFY(call.useTemplateColors);
        QVERIFY(call.onGuiThread);
        // The template has to be a sheet of its own. Laying out from the source itself would tie
        // the run to a sheet of the edited project.
        QVERIFY(call.templateSheet && call.templateSheet != source);
    }
    QCOMPARE(laidOut, expected);
    // For the card nothing was laid out, so the checks for the undo step and the signals do not
    // apply.
    if (types.isEmpty())
        return;
    // One step around the steps' signals; the layout sheet left the template again.
    QCOMPARE(page.stack()->count(), steps + 1);
    QCOMPARE(page.stack()->undoText(), QStringLiteral("Apply Layout"));
    const QStringList emitted = recorder.names();
    QCOMPARE(emitted, (QStringList{QStringLiteral("longRunningProcessStarted"),
                                   QStringLiteral("longRunningProcessFinished")}));
    for (Project *design : layouts->projectsForProduct(project.product()))
        QVERIFY(design->sheets().isEmpty());
    // Exactly one layout for each sheet: a second one would show as 14 above the old mode.
    for (const LayoutCall &call : std::as_const(mCalls))
        QCOMPARE(call.sheet->mode(), modes.value(call.sheet) + 7);
    page.stack()->undo();
    for (Sheet *sheet : project.sheets())
        QCOMPARE(sheet->mode(), modes.value(sheet));
}

void TestActionHandlerSheets::applyLayoutDeclinedOrWithoutSelection()
{
    EditCommandPage page(book(20));
    page.project().setCurrentSheet(page.editor.sheet(3));
    page.setDisplayMode(1);
    {
        DialogResponder responder;
        responder.answer(DialogAnswer::button(QMessageBox::No));
        const int steps = page.stack()->count();
        EditCommandPage::trigger(H::ApplyLayoutDoubleAction);
        QCOMPARE(responder.records().size(), 1);
        QCOMPARE(page.stack()->count(), steps);
        QVERIFY(mCalls.isEmpty());
    }
    {
        // Two sheets in the overview: no question, nothing.
        page.setDisplayMode(0);
        page.scene()->selectOverviewSheets({page.editor.sheet(3), page.editor.sheet(4)});
        // No answer is queued, and the empty record below shows that the command gave up before
        // asking.
        DialogResponder responder;
        EditCommandPage::handler()->onLayoutApply(DataTypes::FullPage);
        QVERIFY(responder.records().isEmpty());
        QVERIFY(!EditCommandPage::handler()->isLayoutApplyRunning());
    }
}

void TestActionHandlerSheets::applyLayoutOnALargeBookStaysResponsive()
{
    EditCommandPage page(book(80));
    QVERIFY(page.exposed);
    Project &project = page.project();
    QVERIFY(project.sheets().size() >= 40);
    project.setCurrentSheet(page.editor.sheet(3));
    page.setDisplayMode(1);
    QSignalSpy progress(&project, &Project::longRunningProcessStep);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    const int steps = page.stack()->count();
    // Started before the command, so the preparation inside the first call is measured together
    // with the steps.
    StallProbe probe;
    probe.start();
    EditCommandPage::handler()->onLayoutApply(DataTypes::FullPage);
    QVERIFY(EditCommandPage::handler()->isLayoutApplyRunning());
    // While the macro is open no other command changes the project: none sees an editor.
    QVERIFY(!EditCommandPage::handler()->actionContext().editorWidget);
    const qsizetype sheets = project.sheets().size();
    // Both calls are made in the middle of the run, and the number of sheets must stay as it is.
    // The editor is back in the context once the run is over.
    EditCommandPage::handler()->onAddSheet();
    EditCommandPage::handler()->undoRedoHelper(true);
    QCOMPARE(project.sheets().size(), sheets);
    QTRY_VERIFY(!EditCommandPage::handler()->isLayoutApplyRunning());
    probe.stop();
    QVERIFY(EditCommandPage::handler()->actionContext().editorWidget);
    // With one first and one last page, 78 of the 80 pages remain for 39 double pages. Without the
    // source that leaves 38.
    QVERIFY(mCalls.size() >= 38);
    // One progress signal for each sheet, and the last one has to report the full share of 1.0.
    QCOMPARE(progress.size(), mCalls.size());
    QCOMPARE(progress.constLast().at(0).toDouble(), 1.0);
    for (const LayoutCall &call : std::as_const(mCalls))
        QVERIFY(call.onGuiThread);
    QCOMPARE(page.stack()->count(), steps + 1);
    // The limit applies to the longest single stretch without a return to the event loop, not to
    // the whole run, so it holds for large books as long as one step stays short.
    QVERIFY2(probe.longestBusyMs() < 50, qPrintable(QString::number(probe.longestBusyMs())));
}

void TestActionHandlerSheets::applyLayoutEndsWhenTheProjectStops()
{
    EditCommandPage page(book(40));
    Project &project = page.project();
    project.setCurrentSheet(page.editor.sheet(3));
    page.setDisplayMode(1);
    DialogResponder responder;
    responder.answer(DialogAnswer::button(QMessageBox::Yes));
    QSignalSpy finished(&project, &Project::longRunningProcessFinished);
    const int steps = page.stack()->count();
    // The project is closed after the second sheet.
    int seen = 0;
    bool stopped = false;
    // The stop is requested from inside a step's own signal, so the run has to cope with being
    // ended while it is still reporting that step.
    connect(&project, &Project::longRunningProcessStep, this, [&] {
        if (++seen == 2)
            stopped = project.stopBackgroundWork(1000);
    });
    EditCommandPage::handler()->onLayoutApply(DataTypes::FullPage);
    QTRY_VERIFY(!EditCommandPage::handler()->isLayoutApplyRunning());
    QVERIFY(stopped);
    // Lets events that are already queued run, so that a third sheet would be noticed by the count
    // below.
    QCoreApplication::processEvents();
    QCOMPARE(mCalls.size(), 2);
    // A stopped run still reports its end, and does so once. Whoever reacted to the start signal
    // can rely on it.
    QCOMPARE(finished.size(), 1);
    // The macro is closed: one step, and the stack takes steps again.
    QCOMPARE(page.stack()->count(), steps + 1);
    QCOMPARE(page.stack()->undoText(), QStringLiteral("Apply Layout"));
}

void TestActionHandlerSheets::changeBackgroundMode()
{
    EditCommandPage page(book(20));
    Sheet *sheet = page.editor.sheet(3);
    BackgroundImageItem *full = sheet->backgroundImageItem(DataTypes::FullPage);
    BackgroundImageItem *left = sheet->backgroundImageItem(DataTypes::LeftPage);
    BackgroundImageItem *right = sheet->backgroundImageItem(DataTypes::RightPage);
    if (!full || !left || !right)
        QSKIP("the double page has no background boxes of all three parts");
    QVERIFY(page.editor.isValid());
    const QString photo = page.project()
                              .registerImages({ImageDataEntry{QStringLiteral("x"), QString(),
                                                              pngBytes(QSize(80, 40), Qt::cyan)}})
                              .value(QStringLiteral("x"));
    QVERIFY(!photo.isEmpty());
    // Recording is suspended so that the preparation does not become an undo step of its own.
    page.project().suspendUndo();
    sheet->setMode(1);
    page.project().resumeUndo();
    page.givePhoto(full, photo, QSize(80, 40));
    page.setDisplayMode(0);
    page.scene()->selectOverviewSheets({sheet});
    EditCommandPage::trigger(H::ChangeBackgroundModeAction);
    // The photo of the full-page box has to arrive in both halves. The waiting form of the
    // comparison lets the event loop run until it does.
    QTRY_COMPARE(left->imageHash(), photo);
    QTRY_COMPARE(right->imageHash(), photo);
}

void TestActionHandlerSheets::pasteBackground()
{
    EditCommandPage page(book(20));
    Sheet *source = page.editor.sheet(3);
    page.project().suspendUndo();
    // Flips the mode between 0 and 1 so that the source differs from its starting value. Without
    // this the final comparison could hold although the command did nothing.
    source->setBackgroundColorMode(source->backgroundColorMode() == 0 ? 1 : 0);
    page.project().resumeUndo();
    page.setDisplayMode(0);
    page.scene()->selectOverviewSheets({source});
    const int steps = page.stack()->count();
    EditCommandPage::trigger(H::ThemePackBackgroundToProjectAction);
    QCOMPARE(page.stack()->count(), steps + 1);
    QCOMPARE(page.stack()->undoText(), QStringLiteral("Apply Background Style"));
    for (Sheet *sheet : page.project().sheets()) {
        // Other sheet types are left out of the comparison, so this test makes no statement about
        // what the command does to them.
        if (sheet->type() == source->type())
            QCOMPARE(sheet->backgroundColorMode(), source->backgroundColorMode());
    }
}

VELMORA_TEST_MAIN(TestActionHandlerSheets)
#include "tst_actionhandlersheets.moc"
