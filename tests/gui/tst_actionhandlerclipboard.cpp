// The clipboard commands of the edit command handler on an editor page with the offscreen system
// clipboard: Copy, Cut, Delete, Paste of texts, items and sheets, "Paste Image content", Select
// All, "Add To Global Clipboard", "Delete Item under Cursor" and the emoji filter.
#include "DialogResponder.h"
#include "EditCommandPage.h"
#include "ProjectFileFixtures.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "graphics/InputValidatingTextItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/PreviewSheetGraphics.h"
#include "graphics/ReferenceLineGraphics.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ItemGroup.h"
#include "model/MaterialCoverSheet.h"
#include "model/ReferenceLine.h"
#include "model/TextItem.h"
#include "util/ApplicationClipboard.h"
#include "util/MimeTypes.h"
#include "util/ThemePackManager.h"
#include "util/ThemePackSheetApplier.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QGraphicsSceneContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>

using namespace velmora::test;
using H = ActionHandler;

namespace {

// Reads the clipboard through the application's own wrapper. The refresh comes first so that
// flags, text and items match what is on the system clipboard now; tests therefore call this again
// after each copy instead of relying on an earlier pointer. The wrapper is a shared instance, so
// callers never delete it.
ApplicationClipboard *clip()
{
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    return clipboard;
}

// Puts foreign content on the system clipboard, as another program would.
void setSystemClipboard(const QString &text, const QString &html = QString())
{
    auto *data = new QMimeData;
    if (!text.isNull())
        data->setText(text);
    if (!html.isNull())
        data->setHtml(html);
    // The clipboard takes ownership of the mime data, so it must not be deleted or reused here.
    QGuiApplication::clipboard()->setMimeData(data);
}

// Starts editing the text box; its in-place editor's graphics.
TextItemGraphics *editText(EditCommandPage &page, TextItem *text)
{
    auto *graphics = dynamic_cast<TextItemGraphics *>(page.graphicsOf(text));
    if (!graphics)
        return nullptr;
    page.scene()->setEditingItemGraphics(graphics, QPointF(0, 0), false);
    return graphics;
}

// Selects the characters [from, to) of the edited text.
void selectRange(TextItemGraphics *graphics, int from, int to)
{
    QTextCursor cursor = graphics->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // The cursor read above is a copy; without handing it back the editor would keep its old
    // selection.
    graphics->setTextCursor(cursor);
}

// The emoji code points of the case texts, written as escapes.
QString u(const char32_t *codePoints)
{
    return QString::fromUcs4(codePoints);
}

// These point at the lists of the living RecordedAutoLayout and are null otherwise. They are
// globals because the recorders are created through a factory that captures nothing, so an
// instance has no other way to its test's lists. Only one RecordedAutoLayout may live at a time,
// since a second one would redirect both pointers and clear them when it ends.
QList<int> *g_sides = nullptr;
QList<Sheet *> *g_laidOutSheets = nullptr;

// Notes the sides the automatic layout is run for.
class SideRecorder : public ThemePackSheetApplier
{
public:
    using ThemePackSheetApplier::ThemePackSheetApplier;
    // Stands in for the real layout of one side: it notes the request, leaves the sheet and the
    // placement list alone and reports true. One call adds one entry to each list, so the order
    // and the number of entries are those of the layout requests.
    bool autoLayoutSide(Sheet *sheet, int elementType, ImagePlacementList &) override
    {
        if (g_sides)
            g_sides->append(elementType);
        if (g_laidOutSheets)
            g_laidOutSheets->append(sheet);
        return true;
    }
};

// While it lives: the automatic layout on, run by a recorder that changes nothing and notes the
// sides and sheets it was asked to lay out.
struct RecordedAutoLayout
{
    explicit RecordedAutoLayout(EditCommandPage &page)
    {
        // Switching the layout on must not become an undo step of its own: callers count the steps
        // before the paste and expect exactly one more afterwards.
        page.project().suspendUndo();
        page.project().setAutoLayoutActive(true);
        page.project().resumeUndo();
        g_sides = &sides;
        g_laidOutSheets = &sheets;
        master.setProduct(page.project().product());
        ThemePackSheetApplier::setFactoryForTesting([](Project *templateProject, Project *project) {
            return new SideRecorder(templateProject, project);
        });
        // The lookup captures this object and returns its member, whatever product is asked for.
        // That is why the struct must not be copied and why the destructor has to clear the lookup
        // before the master project goes away.
        ThemePackManager::setMasterProjectLookupForTesting([this](const Product *) { return &master; });
    }
    ~RecordedAutoLayout()
    {
        ThemePackSheetApplier::setFactoryForTesting({});
        ThemePackManager::setMasterProjectLookupForTesting({});
        // The product was borrowed from the page's project, so the master lets go of it before it
        // is destroyed as a member.
        master.setProduct(nullptr);
        g_sides = nullptr;
        g_laidOutSheets = nullptr;
    }
    RecordedAutoLayout(const RecordedAutoLayout &) = delete;
    RecordedAutoLayout &operator=(const RecordedAutoLayout &) = delete;

    QList<int> sides;
    QList<Sheet *> sheets;
    Project master;
};

// Turns the automatic layout on and pastes; the sides laid out.
QList<int> pasteWithAutoLayout(EditCommandPage &page)
{
    RecordedAutoLayout recording(page);
    EditCommandPage::handler()->onPaste();
    return recording.sides;
}

} // namespace

// Qt Test runs init and cleanup around every test function and every data row, and initTestCase
// once before them all. A slot whose name ends in _data supplies the rows for the slot of the same
// name without it, so the two must be renamed together. The Q_OBJECT macro in a source file is why
// the moc output is included at the end.
class TestActionHandlerClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void copyItemsBackToFront();
    void copySheetsAndText();
    void copyAndCutKeysOfTheEditedText();
    void menuWrappers_data();
    void menuWrappers();
    void deleteSteps_data();
    void deleteSteps();
    void deleteRefusalsAndOverview();
    void removeEmoticons_data();
    void removeEmoticons();
    void pasteText_data();
    void pasteText();
    void pasteOverSelectionTakesItsFormat();
    void pasteRefusedByValidatingBox();
    void pastedRichTextLoadsNoFile();
    void largeRichTextStaysResponsive();
    void pasteItems();
    void pasteItemsWithAutoLayout_data();
    void pasteItemsWithAutoLayout();
    void pasteGroupWithAutoLayoutUndoes();
    void pasteItemsRefusals();
    void pasteItemsRepointsImages();
    void pastedGroupBringsItsPhotos();
    void pasteSheets();
    void pasteSheetsRefusals();
    void pasteImageContent();
    void selectAllAndItemClipboard();
    void deleteItemUnderCursor_data();
    void deleteItemUnderCursor();
};

// The tests compare recorded analytics events, and copyItemsBackToFront expects none at all, so
// analytics is confirmed to be on before any of them runs.
void TestActionHandlerClipboard::initTestCase()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->isEnabled());
}

// The clipboard outlives each test's page, so content left by an earlier test could otherwise be
// pasted by the next one.
void TestActionHandlerClipboard::init()
{
    QGuiApplication::clipboard()->clear();
}

void TestActionHandlerClipboard::cleanup()
{
    QGuiApplication::clipboard()->clear();
    // A failing check returns from its test at once and would skip the reset written at the end of
    // pasteSheetsRefusals; resetting here keeps designer mode from leaking into later tests.
    setThemePackDesignerModeForTesting(std::nullopt);
}

// The boxes are selected as C, A, B but must arrive in the order in which they lie on the sheet,
// seen here by their x values 10, 60 and 110. Copying is also expected to add no undo step and to
// record no analytics event.
void TestActionHandlerClipboard::copyItemsBackToFront()
{
    EditCommandPage page;
    QVERIFY(page.exposed);
    EditorFixture &f = page.editor;
    auto *a = f.addBox<ImageItem>(QStringLiteral("A"), QRectF(10, 10, 40, 30));
    auto *b = f.addBox<TextItem>(QStringLiteral("B"), QRectF(60, 10, 40, 30));
    auto *c = f.addBox<ImageItem>(QStringLiteral("C"), QRectF(110, 10, 40, 30));
    page.select({c, a, b});
    const int steps = page.stack()->count();
    EventRecorder events;
    EditCommandPage::handler()->onCopy();

    ApplicationClipboard *clipboard = clip();
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasItems));
    const QList<Item *> copied = clipboard->items();
    QCOMPARE(copied.size(), 3);
    QList<double> xs;
    for (const Item *item : copied)
        xs.append(item->x());
    QCOMPARE(xs, (QList<double>{10, 60, 110}));
    QCOMPARE(QString::fromLatin1(copied.at(1)->metaObject()->className()), QStringLiteral("TextItem"));
    // The wrapper builds new items from the clipboard data and hands them to the caller, who has
    // to delete them; they are not the boxes on the page.
    qDeleteAll(copied);
    QCOMPARE(clipboard->itemScreenshots().size(), 3);
    QCOMPARE(page.stack()->count(), steps);
    QVERIFY(events.events.isEmpty());
}

void TestActionHandlerClipboard::copySheetsAndText()
{
    EditorSetup setup;
    setup.productPages = 20;
    EditCommandPage page(setup);
    QVERIFY(page.exposed);
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(10, 10, 200, 60));
    page.project().setCurrentSheet(page.editor.sheet(0));
    page.setDisplayMode(1);
    // Undo is suspended while the text is prepared, so that the set-up leaves no step on the
    // stack. The other tests prepare their texts and groups in the same way.
    page.project().suspendUndo();
    text->setHtmlString(QStringLiteral("<p>Hello <b>bold</b> world</p>"));
    page.project().resumeUndo();

    // A fragment of the edited text: plain text, HTML and the same HTML for the application.
    TextItemGraphics *graphics = editText(page, text);
    QVERIFY(graphics);
    // In "Hello bold world" the word starts at 6, after five letters and a space, and ends before
    // 10, so exactly its four letters are copied.
    selectRange(graphics, 6, 10);
    EditCommandPage::handler()->onCopy();
    ApplicationClipboard *clipboard = clip();
    QCOMPARE(clipboard->text(), QStringLiteral("bold"));
    QVERIFY(clipboard->html().contains(QStringLiteral("bold")));
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasApplicationHtml));
    QCOMPARE(clipboard->applicationHtml(), clipboard->html());
    // Editing has to end before the overview is shown, so that the next Copy acts on the selected
    // sheets and not on a text selection.
    page.scene()->setEditingItemGraphics(nullptr, QPointF(), false);

    // Sheets of the overview.
    page.setDisplayMode(0);
    page.scene()->selectOverviewSheets({page.editor.sheet(3), page.editor.sheet(4)});
    EditCommandPage::handler()->onCopy();
    clipboard = clip();
    QVERIFY(clipboard->contentFlags().testFlag(ApplicationClipboard::HasSheets));
    QCOMPARE(clipboard->descriptor().sheetCount, 2);
}

// Copy and Cut typed in the edited text run the edit commands on its selection.
void TestActionHandlerClipboard::copyAndCutKeysOfTheEditedText()
{
    EditCommandPage page;
    QVERIFY(page.exposed);
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(10, 10, 200, 60));
    page.project().setCurrentSheet(page.editor.sheet(0));
    page.setDisplayMode(1);
    page.project().suspendUndo();
    text->setHtmlString(QStringLiteral("<p>Hello brave world</p>"));
    page.project().resumeUndo();
    TextItemGraphics *graphics = editText(page, text);
    QVERIFY(graphics);
    // The key press goes through the scene to the graphics of the text content, the way a typed
    // key arrives, instead of calling the handler. The shortcut is taken from the platform's
    // standard sequence, of which the first combination is used, so no key is hard-coded.
    auto key = [&](const QKeySequence &sequence) {
        QKeyEvent event(QEvent::KeyPress, sequence[0].key(), sequence[0].keyboardModifiers());
        page.scene()->sendEvent(graphics->content(), &event);
    };
    selectRange(graphics, 6, 11);
    key(QKeySequence(QKeySequence::Copy));
    QCOMPARE(clip()->text(), QStringLiteral("brave"));
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Hello brave world"));
    // The range 0 to 6 includes the space after "Hello". Copy left the text whole, so the
    // positions still count from the original text; after Cut only "brave world" may remain.
    selectRange(graphics, 0, 6);
    key(QKeySequence(QKeySequence::Cut));
    QCOMPARE(clip()->text(), QStringLiteral("Hello "));
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("brave world"));
    page.scene()->setEditingItemGraphics(nullptr, QPointF(), false);
    // The item's own text is read only after editing has ended, which shows that the cut reached
    // the model and not just the editor's document.
    QCOMPARE(text->plainText(), QStringLiteral("brave world"));
}

void TestActionHandlerClipboard::menuWrappers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("category");
    // The display mode is 1 for the single sheet, 0 for the overview and 2 for the effects. A
    // category of -1 stands for a mode in which the menu commands are expected to record no event.
    QTest::newRow("single sheet") << 1 << int(AnalyticsCategory::Detailview);
    QTest::newRow("overview") << 0 << int(AnalyticsCategory::Overview);
    QTest::newRow("effects") << 2 << -1;
}

// Triggers the menu actions instead of calling the slots directly as most tests here do, because
// the analytics events belong to the menu route. The events are compared as a whole list, so an
// extra, missing or reordered one fails too.
void TestActionHandlerClipboard::menuWrappers()
{
    QFETCH(int, mode);
    QFETCH(int, category);
    EditCommandPage page;
    QVERIFY(page.exposed);
    page.setDisplayMode(mode);
    EventRecorder events;
    QStringList commands;
    // The observer writes into a local list by reference, so it has to be removed before this
    // function returns; it is cleared right after the last trigger, ahead of the checks that may
    // return early.
    H::setCommandObserverForTesting([&commands](const char *command) { commands.append(command); });
    EditCommandPage::trigger(H::CopyAction);
    EditCommandPage::trigger(H::CutAction);
    EditCommandPage::trigger(H::PasteAction);
    EditCommandPage::trigger(H::DeleteAction);
    H::setCommandObserverForTesting({});
    QStringList expected;
    if (category >= 0) {
        for (const char *action :
             {"ContextMenuCopy", "ContextMenuCut", "ContextMenuPaste", "ContextMenuDelete"})
            expected.append(EventRecorder::event(AnalyticsCategory(category), QString::fromLatin1(action)));
    }
    QCOMPARE(events.events, expected);
    // The commands run in every mode; Delete with isCut false.
    for (const char *command : {"onCopy", "onCut", "onPaste", "onDelete(false)"})
        QVERIFY2(commands.contains(QString::fromLatin1(command)), command);
}

// The number of undo texts is also the number of times the command is run. "delete twice" needs
// two rounds because a box with content is emptied first and removed by the next Delete, while Cut
// and Delete with automatic layout take both boxes away in a single step.
void TestActionHandlerClipboard::deleteSteps_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<QStringList>("undoTexts");
    QTest::addColumn<int>("boxesLeft");
    QTest::newRow("delete twice") << false << false
                                  << QStringList{QStringLiteral("Items removed"),
                                                 QStringLiteral("2 items removed")}
                                  << 0;
    QTest::newRow("cut") << true << false << QStringList{QStringLiteral("2 items removed")} << 0;
    QTest::newRow("automatic layout") << false << true << QStringList{QStringLiteral("Auto Layout")} << 0;
}

void TestActionHandlerClipboard::deleteSteps()
{
    QFETCH(bool, cut);
    QFETCH(bool, autoLayout);
    QFETCH(QStringList, undoTexts);
    QFETCH(int, boxesLeft);
    EditCommandPage page;
    QVERIFY(page.exposed);
    EditorFixture &f = page.editor;
    auto *filled = f.addBox<ImageItem>(QStringLiteral("filled"), QRectF(10, 10, 60, 40));
    auto *empty = f.addBox<ImageItem>(QStringLiteral("empty"), QRectF(100, 10, 60, 40));
    // Only this box gets content. The mix of a filled and an empty box is what separates emptying
    // from removing in the first round.
    page.givePhoto(filled, QStringLiteral("photo"));
    if (autoLayout) {
        page.project().suspendUndo();
        page.project().setAutoLayoutActive(true);
        page.project().resumeUndo();
    }
    QStringList texts;
    for (int i = 0; i < undoTexts.size(); ++i) {
        // The selection is made anew in each round so that every command starts from both boxes,
        // whatever the previous one left selected.
        page.select({filled, empty});
        QVERIFY(f.box(QStringLiteral("filled")));
        if (cut)
            EditCommandPage::handler()->onCut();
        else
            EditCommandPage::handler()->onDelete(false);
        texts.append(page.stack()->undoText());
        if (i == 0 && !cut && !autoLayout) {
            // The first Delete empties the box with content; both boxes stay.
            QVERIFY(f.box(QStringLiteral("filled")));
            QVERIFY(!filled->hasContent());
        }
    }
    // The texts are those on top of the stack after each round, for example "Items removed" after
    // the first Delete and "2 items removed" after the second.
    QCOMPARE(texts, undoTexts);
    QCOMPARE(page.editor.sheet()->contentLayer()->items().size(), boxesLeft);
    // Undo brings everything back.
    while (page.stack()->canUndo())
        page.stack()->undo();
    // Undoing until nothing is left still ends with two boxes and not none, so placing them
    // through the fixture is not itself an undoable step.
    QCOMPARE(page.editor.sheet()->contentLayer()->items().size(), 2);
}

// Each block opens its own page, so neither the selection nor the undo stack of one case reaches
// the next.
void TestActionHandlerClipboard::deleteRefusalsAndOverview()
{
    {
        // One box: its own removal step.
        EditCommandPage page;
        // The box has no photo, so the first Delete already removes it; compare deleteSteps, where
        // a filled box needs two.
        auto *box = page.editor.addBox<ImageItem>(QStringLiteral("one"), QRectF(10, 10, 60, 40));
        page.select({box});
        const int steps = page.stack()->count();
        EditCommandPage::handler()->onDelete(false);
        QCOMPARE(page.stack()->count(), steps + 1);
        // A removed box has no layer any more, while the object itself still exists and can be
        // asked.
        QVERIFY(!box->layer());
    }
    {
        // A geometry change in progress is finished first.
        EditCommandPage page;
        auto *box = page.editor.addBox<ImageItem>(QStringLiteral("one"), QRectF(10, 10, 60, 40));
        page.select({box});
        page.scene()->setGeometryChangeItem(page.graphicsOf(box));
        // Confirms that a change really is in progress, since otherwise the check after Delete
        // would hold without Delete having done anything.
        QVERIFY(page.scene()->geometryChangeItem());
        EditCommandPage::handler()->onDelete(false);
        QVERIFY(!page.scene()->geometryChangeItem());
    }
    {
        // Only a guide selected: nothing.
        EditCommandPage page;
        auto *box = page.editor.addBox<ImageItem>(QStringLiteral("one"), QRectF(10, 10, 60, 40));
        auto *line = new ReferenceLine;
        line->setParent(&page.project());
        line->setLine(40, true);
        auto *graphics = new ReferenceLineGraphics(line, page.scene(), nullptr);
        page.scene()->addItem(graphics);
        page.scene()->clearSelection();
        graphics->setSelected(true);
        // Makes sure the handler sees the guide as selected. Without this an unchanged stack could
        // simply mean that nothing was selected.
        QVERIFY(EditCommandPage::handler()->actionContext().selection.has(SelectionSummary::ReferenceLines));
        const int steps = page.stack()->count();
        EditCommandPage::handler()->onDelete(false);
        QCOMPARE(page.stack()->count(), steps);
        QVERIFY(box->layer());
        QVERIFY(graphics->scene());
    }
    {
        // A locked advent calendar changes nothing.
        EditorSetup setup;
        setup.productKind = 31;
        EditCommandPage page(setup);
        auto *box = page.editor.addBox<ImageItem>(QStringLiteral("one"), QRectF(10, 10, 60, 40));
        // The refusal checked below rests on the lock, so the fixture's project is first shown to
        // be locked. Delete and Cut are then run one after the other and together may not add a
        // step.
        QVERIFY(page.project().isEditingLocked());
        page.select({box});
        const int steps = page.stack()->count();
        EditCommandPage::handler()->onDelete(false);
        EditCommandPage::handler()->onCut();
        QCOMPARE(page.stack()->count(), steps);
        QVERIFY(page.editor.box(QStringLiteral("one")));
    }
    {
        // In the overview Delete removes sheets.
        EditorSetup setup;
        setup.sheetCount = 3;
        EditCommandPage page(setup);
        page.setDisplayMode(0);
        page.scene()->selectOverviewSheets({page.editor.sheet(1)});
        QStringList commands;
        H::setCommandObserverForTesting([&commands](const char *command) { commands.append(command); });
        // The answer is queued before the command, because a modal dialog would otherwise wait for
        // a user. The check is on the hand-over to onRemoveSheet, not on the sheet count.
        DialogResponder responder;
        responder.answer(DialogAnswer::button(QMessageBox::Ok));
        EditCommandPage::handler()->onDelete(false);
        H::setCommandObserverForTesting({});
        QVERIFY(commands.contains(QStringLiteral("onRemoveSheet")));
    }
}

void TestActionHandlerClipboard::removeEmoticons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Each row is a different way to build an emoji, and all its code points must go together. A
    // leftover modifier, joiner or variation selector would show up as an extra character in the
    // result.
    QTest::newRow("face") << u(U"a\U0001F600b") << QStringLiteral("ab");
    QTest::newRow("skin tone") << u(U"\U0001F44D\U0001F3FDok") << QStringLiteral("ok");
    QTest::newRow("flag") << u(U"x\U0001F1E9\U0001F1EAy") << QStringLiteral("xy");
    // The digit is an ordinary character that becomes a keycap only through the two code points
    // after it, so it is dropped here along with them while the text " one" stays.
    QTest::newRow("keycap") << u(U"1\uFE0F\u20E3 one") << QStringLiteral(" one");
    // Three faces linked by the joiner U+200D form one picture; the joiners have to go with them
    // so that only the exclamation mark is left.
    QTest::newRow("family") << u(U"\U0001F469\u200D\U0001F469\u200D\U0001F467!") << QStringLiteral("!");
    QTest::newRow("airplane") << u(U"fly \u2708\uFE0F") << QStringLiteral("fly ");
    QTest::newRow("text characters stay") << u(U"\u00E9 \u00A9 2024") << u(U"\u00E9 \u00A9 2024");
}

void TestActionHandlerClipboard::removeEmoticons()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(EditCommandPage::handler()->removeEmoticons(text), expected);
}

void TestActionHandlerClipboard::pasteText_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("bold");
    // 0: this application's text box (application HTML), 1: HTML of another program, 2: plain text.
    QTest::newRow("application html keeps bold")
        << 0 << QStringLiteral("<b>Strong</b>") << QStringLiteral("Strong") << true;
    QTest::newRow("foreign html is plain")
        << 1 << QStringLiteral("<b>Strong</b>") << QStringLiteral("Strong") << false;
    QTest::newRow("foreign emoji dropped") << 1 << u(U"<i>Hi\U0001F600</i>") << QStringLiteral("Hi") << false;
    QTest::newRow("plain emoji dropped")
        << 2 << u(U"Hi \U0001F44D\U0001F3FD") << QStringLiteral("Hi ") << false;
    QTest::newRow("application emoji dropped")
        << 0 << u(U"<b>A\U0001F1E9\U0001F1EA</b>") << QStringLiteral("A") << true;
}

void TestActionHandlerClipboard::pasteText()
{
    QFETCH(int, source);
    QFETCH(QString, payload);
    QFETCH(QString, inserted);
    QFETCH(bool, bold);
    EditCommandPage page;
    QVERIFY(page.exposed);
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(10, 10, 200, 60));
    page.project().suspendUndo();
    text->setHtmlString(QStringLiteral("<p>ab</p>"));
    page.project().resumeUndo();
    if (source == 0) {
        // As a copy from another text box of the application publishes it.
        ApplicationClipboard *clipboard = ApplicationClipboard::instance();
        // The formats set between begin and commit reach the clipboard together. All three are
        // given so that the paste can choose, and the bold check tells which one it took.
        clipboard->begin();
        clipboard->setText(QTextDocumentFragment::fromHtml(payload).toPlainText());
        clipboard->setHtml(payload);
        clipboard->setApplicationHtml(payload);
        clipboard->commit();
    } else if (source == 1) {
        setSystemClipboard(QTextDocumentFragment::fromHtml(payload).toPlainText(), payload);
    } else {
        setSystemClipboard(payload);
    }
    TextItemGraphics *graphics = editText(page, text);
    QVERIFY(graphics);
    QTextCursor cursor = graphics->textCursor();
    // The caret stands between "a" and "b", so the result has to be "aStrongb" for the first row:
    // nothing of the old text is replaced and no paragraph break is added.
    cursor.setPosition(1);
    graphics->setTextCursor(cursor);
    EditCommandPage::handler()->onPaste();
    QTextDocument *document = graphics->document();
    QCOMPARE(document->toPlainText(), QStringLiteral("a") + inserted + QStringLiteral("b"));
    QTextCursor probe(document);
    // A cursor reports the format of the character before it, so position 2 gives that of the
    // first inserted character, at index 1. Position 1 would describe the old "a" instead.
    probe.setPosition(2);
    QCOMPARE(probe.charFormat().fontWeight() >= QFont::Bold, bold);
}

void TestActionHandlerClipboard::pasteOverSelectionTakesItsFormat()
{
    EditCommandPage page;
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(10, 10, 200, 60));
    page.project().suspendUndo();
    text->setHtmlString(QStringLiteral("<p>one <i>two</i> three</p>"));
    page.project().resumeUndo();
    setSystemClipboard(QStringLiteral("zwei"), QStringLiteral("<b>zwei</b>"));
    TextItemGraphics *graphics = editText(page, text);
    QVERIFY(graphics);
    // Selected from its end to its start: the format is still the word's.
    selectRange(graphics, 7, 4);
    EditCommandPage::handler()->onPaste();
    QTextDocument *document = graphics->document();
    QCOMPARE(document->toPlainText(), QStringLiteral("one zwei three"));
    // Positions 5 to 8 look back at the four letters of "zwei", at indexes 4 to 7. All have to be
    // italic like the replaced word, and none bold, although the foreign HTML asked for bold.
    for (int position = 5; position <= 8; ++position) {
        QTextCursor probe(document);
        probe.setPosition(position);
        QVERIFY2(probe.charFormat().fontItalic(), qPrintable(QString::number(position)));
        QVERIFY(probe.charFormat().fontWeight() < QFont::Bold);
    }
    QTextCursor after(document);
    // Position 10 looks back at the "t" of "three", showing that the italic format does not run on
    // past the pasted word.
    after.setPosition(10);
    QVERIFY(!after.charFormat().fontItalic());
    // The caret is expected at the start of the pasted word, 4, and not behind it at 8.
    QCOMPARE(graphics->textCursor().position(), 4);
    QVERIFY(!graphics->textCursor().hasSelection());
}

void TestActionHandlerClipboard::pasteRefusedByValidatingBox()
{
    EditCommandPage page;
    auto *embossing = page.editor.addBox<EmbossingTextItem>(QStringLiteral("e"), QRectF(10, 10, 200, 40));
    page.project().suspendUndo();
    embossing->setHtmlString(QStringLiteral("<p>Name</p>"));
    page.project().resumeUndo();
    setSystemClipboard(QStringLiteral("{#}"));
    TextItemGraphics *graphics = editText(page, embossing);
    // The cast gives null both for graphics of another class and for a failed editText, so the one
    // check below covers the two cases before the pointer is used.
    auto *validating = qobject_cast<InputValidatingTextItemGraphics *>(graphics);
    QVERIFY(validating);
    EditCommandPage::handler()->onPaste();
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Name"));
    // A refused paste leaves the text as it was and answers with the shake animation; the
    // animation is what distinguishes a refusal from a paste that never ran.
    QVERIFY(validating->shakeAnimation());
}

void TestActionHandlerClipboard::pastedRichTextLoadsNoFile()
{
    const QString path = QDir::temp().filePath(QStringLiteral("outside.png"));
    // The picture really exists and is solid red, so a paste that did load it would show both in
    // the document's resources and in the painted pixels.
    QVERIFY(writeWholeFile(path, pngBytes(QSize(64, 64), Qt::red)));
    const QUrl url = QUrl::fromLocalFile(path);
    EditCommandPage page;
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(10, 10, 200, 60));
    const QString html =
        QStringLiteral("<p>x<img src=\"%1\" width=\"64\" height=\"64\">y</p>").arg(url.toString());
    ApplicationClipboard::instance()->begin();
    ApplicationClipboard::instance()->setHtml(html);
    // The HTML is published as the application's own format, the one whose markup a paste keeps,
    // as pasteText shows. Foreign HTML arrives as plain text and would never get as far as the
    // picture.
    ApplicationClipboard::instance()->setApplicationHtml(html);
    ApplicationClipboard::instance()->commit();
    QVERIFY(clip()->contentFlags().testFlag(ApplicationClipboard::HasApplicationHtml));
    TextItemGraphics *graphics = editText(page, text);
    QVERIFY(graphics);
    EditCommandPage::handler()->onPaste();
    QTextDocument *document = graphics->document();
    QVERIFY(document->toPlainText().startsWith(QLatin1Char('x')));
    // The named file is never read: the document holds no picture of its size.
    QCOMPARE(document->resource(QTextDocument::ImageResource, url).value<QImage>().size() == QSize(64, 64),
             false);
    // The second check paints the document onto white and looks for pure red at every pixel, which
    // would also reveal a picture that was drawn without being listed under this address.
    QImage painted(200, 60, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        document->drawContents(&painter);
    }
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x)
            QVERIFY(painted.pixelColor(x, y) != QColor(Qt::red));
    }
}

void TestActionHandlerClipboard::largeRichTextStaysResponsive()
{
    EditCommandPage page;
    auto *text = page.editor.addBox<TextItem>(QStringLiteral("text"), QRectF(10, 10, 200, 60));
    // The repeated piece is 19 characters long and 5242880 / 18 gives 291271 repeats, so the HTML
    // comes to 5534149 characters, a little over 5 * 1024 * 1024.
    const QString html = QStringLiteral("<p><b>word</b> </p>").repeated(5 * 1024 * 1024 / 18);
    ApplicationClipboard::instance()->begin();
    // The plain text differs on purpose from the words in the HTML. Finding "plain" in the
    // document afterwards shows that the paste used the text format for input of this size.
    ApplicationClipboard::instance()->setText(QStringLiteral("plain"));
    ApplicationClipboard::instance()->setHtml(html);
    ApplicationClipboard::instance()->setApplicationHtml(html);
    ApplicationClipboard::instance()->commit();
    QVERIFY(clip()->contentFlags().testFlag(ApplicationClipboard::HasApplicationHtml));
    TextItemGraphics *graphics = editText(page, text);
    QVERIFY(graphics);
    QElapsedTimer timer;
    timer.start();
    EditCommandPage::handler()->onPaste();
    // The limit covers the paste alone; building the HTML and publishing it happen before the
    // timer starts. The measured milliseconds become the failure message.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(graphics->document()->toPlainText().contains(QStringLiteral("plain")));
}

void TestActionHandlerClipboard::pasteItems()
{
    EditCommandPage page;
    QVERIFY(page.exposed);
    auto *a = page.editor.addBox<ImageItem>(QStringLiteral("A"), QRectF(10, 10, 40, 30));
    auto *b = page.editor.addBox<TextItem>(QStringLiteral("B"), QRectF(60, 10, 40, 30));
    page.select({a, b});
    EditCommandPage::handler()->onCopy();
    EditCommandPage::handler()->onPaste();
    QCOMPARE(page.stack()->undoText(), QStringLiteral("2 items added"));
    QCOMPARE(page.editor.sheet()->contentLayer()->items().size(), 4);
    // One undo takes both pasted boxes away, so a paste of several items counts as a single step.
    page.stack()->undo();
    QCOMPARE(page.editor.sheet()->contentLayer()->items().size(), 2);

    // From the context menu at a point outside every sheet: nothing.
    H *handler = EditCommandPage::handler();
    // The returned value has to be passed back to endContextPos, and the paste must run between
    // the two calls so that it uses the context position. The clipboard still holds the two boxes,
    // so it is only the position that keeps them off the sheet.
    const bool setHere = handler->beginContextPos();
    handler->setContextScenePos(QPointF(-5000, -5000));
    const int steps = page.stack()->count();
    handler->onPaste();
    handler->endContextPos(setHere);
    QCOMPARE(page.stack()->count(), steps);
    QCOMPARE(page.editor.sheet()->contentLayer()->items().size(), 2);
}

void TestActionHandlerClipboard::pasteItemsWithAutoLayout_data()
{
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<QList<int>>("sides");
    // A double page of 422 mm: its left page is side 2, its right page side 4.
    QTest::newRow("one box on the left page")
        << QList<double>{20} << QStringLiteral("item added") << QList<int>{2};
    // The boxes span 250 to 310 and 320 to 380, both right of 211. Two boxes on one page are
    // expected to cause one layout of that side, not two.
    QTest::newRow("two boxes on the right page")
        << QList<double>{250, 320} << QStringLiteral("2 items added") << QList<int>{4};
    // The expected list is ordered: the right side, 4, is laid out before the left side, 2. A
    // change in that order fails this row.
    QTest::newRow("boxes on both pages")
        << QList<double>{20, 300} << QStringLiteral("2 items added") << QList<int>{4, 2};
}

void TestActionHandlerClipboard::pasteItemsWithAutoLayout()
{
    QFETCH(QList<double>, xs);
    QFETCH(QString, undoText);
    QFETCH(QList<int>, sides);
    EditorSetup setup;
    setup.productPages = 20;
    EditCommandPage page(setup);
    QVERIFY(page.exposed);
    Sheet *sheet = page.editor.sheet(3);
    QCOMPARE(sheet->type(), int(Sheet::DoublePage));
    page.project().setCurrentSheet(sheet);
    page.setDisplayMode(1);
    QList<Item *> boxes;
    for (double x : std::as_const(xs))
        boxes.append(page.editor.addBox<ImageItem>(QStringLiteral("b%1").arg(x), QRectF(x, 30, 60, 40), 3));
    page.select(boxes);
    EditCommandPage::handler()->onCopy();
    // Counted before the automatic layout is switched on, so the one step allowed below has to
    // cover the paste together with the layout it causes.
    const int steps = page.stack()->count();
    const QList<int> laidOut = pasteWithAutoLayout(page);

    QCOMPARE(page.stack()->count(), steps + 1);
    QCOMPARE(page.stack()->undoText(), undoText);
    // The originals stay, so the sheet holds every box twice. The recorder moves nothing, which
    // keeps this count independent of any real layout result.
    QCOMPARE(sheet->contentLayer()->items().size(), 2 * xs.size());
    QCOMPARE(laidOut, sides);
}

void TestActionHandlerClipboard::pasteGroupWithAutoLayoutUndoes()
{
    // The automatic layout dissolves the groups of the side, the pasted one too; undoing the
    // paste takes the pasted members off the page and forms the side's group again, redoing it
    // lays the side out once more.
    EditorSetup setup;
    setup.productPages = 20;
    EditCommandPage page(setup);
    QVERIFY(page.exposed);
    Sheet *sheet = page.editor.sheet(3);
    page.project().setCurrentSheet(sheet);
    page.setDisplayMode(1);
    auto *group = page.editor.addBox<ItemGroup>(QStringLiteral("group"), QRectF(20, 30, 120, 50), 3);
    page.project().suspendUndo();
    for (int i = 0; i < 2; ++i) {
        auto *member = new ImageItem;
        // The positions are relative to the group: the members lie at x 0 and x 60, each 50 wide,
        // and so fit into the group's width of 120.
        member->initialize(QPointF(60 * i, 0), QSizeF(50, 40));
        group->addItem(member);
    }
    page.project().resumeUndo();
    page.select({group});
    EditCommandPage::handler()->onCopy();
    const int steps = page.stack()->count();
    const QList<int> laidOut = pasteWithAutoLayout(page);

    // Lists the class names of the top-level items only. A group counts as one "ItemGroup" entry,
    // and its members show up just when it has been dissolved.
    const auto contentClasses = [sheet] {
        QStringList classes;
        for (const Item *item : sheet->contentLayer()->items())
            classes.append(QLatin1String(item->metaObject()->className()));
        return classes;
    };
    QCOMPARE(laidOut, QList<int>{2});
    QCOMPARE(page.stack()->count(), steps + 1);
    // Both groups of the side are dissolved into their members.
    const QStringList laidOutClasses(4, QStringLiteral("ImageItem"));
    QCOMPARE(contentClasses(), laidOutClasses);
    page.stack()->undo();
    QCOMPARE(contentClasses(), QStringList{"ItemGroup"});
    // The same group object has to come back, not an equal copy, so pointers held elsewhere remain
    // usable after undo.
    QCOMPARE(sheet->contentLayer()->items().constFirst(), group);
    QCOMPARE(group->items().size(), 2);
    // The recorder is no longer installed at this point, because pasteWithAutoLayout has ended.
    // The second undo after this redo shows that the cycle can be repeated without losing members.
    page.stack()->redo();
    QCOMPARE(contentClasses(), laidOutClasses);
    page.stack()->undo();
    QCOMPARE(contentClasses(), QStringList{"ItemGroup"});
    QCOMPARE(group->items().size(), 2);
}

void TestActionHandlerClipboard::pasteItemsRefusals()
{
    EditCommandPage page;
    auto *a = page.editor.addBox<ImageItem>(QStringLiteral("A"), QRectF(10, 10, 40, 30));
    page.select({a});
    // All three blocks below start from this one copied image box; only the target sheet or the
    // clipboard data changes between them.
    EditCommandPage::handler()->onCopy();
    {
        // Onto a material cover only embossings go.
        auto *cover = new MaterialCoverSheet;
        cover->initializeCover(QSizeF(430, 310), QRectF(10, 10, 410, 290), 5.0);
        page.project().suspendUndo();
        page.project().insertSheet(1, cover);
        page.project().resumeUndo();
        page.project().setCurrentSheet(cover);
        page.setDisplayMode(1);
        const qsizetype before = cover->contentLayer()->items().size();
        EditCommandPage::handler()->onPaste();
        QCOMPARE(cover->contentLayer()->items().size(), before);
        page.project().setCurrentSheet(page.editor.sheet(0));
        page.setDisplayMode(1);
    }
    {
        // A sheet read without layers (a damaged file, another program's data) takes no items.
        auto *bare = new Sheet;
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral(R"x(<Sheet type="1" size="QSizeF(210, 297)"/>)x")));
        bare->initFromNode(document.documentElement(), Storable::File);
        // The premise of this case: the XML gives a type and a size but no layer, so reading it
        // leaves the sheet without a content layer. Any command that takes the layer for granted
        // would fail on it.
        QVERIFY(!bare->contentLayer());
        page.project().suspendUndo();
        page.project().insertSheet(1, bare);
        page.project().resumeUndo();
        page.project().setCurrentSheet(bare);
        page.setDisplayMode(1);
        const int steps = page.stack()->count();
        EditCommandPage::handler()->onPaste();
        // Adding a text box goes through another command but needs the same layer, so it is
        // covered here too and may not add a step either.
        EditCommandPage::handler()->onAddTextItem();
        QCOMPARE(page.stack()->count(), steps);
        QVERIFY(bare->itemsOfClass(QString()).isEmpty());
        page.project().setCurrentSheet(page.editor.sheet(0));
        page.setDisplayMode(1);
    }
    {
        // Items whose geometry is no number are left out; a descriptor promising items without
        // their XML pastes nothing.
        QByteArray xml = QGuiApplication::clipboard()->mimeData()->data(mimeTypeCopyItem());
        QVERIFY(!xml.isEmpty());
        // The present clipboard data belongs to the clipboard and is replaced by the call below,
        // so its formats are copied into a new object first. Every format stays as it was except
        // the item XML, which is emptied.
        auto *data = new QMimeData;
        const QMimeData *current = QGuiApplication::clipboard()->mimeData();
        for (const QString &format : current->formats())
            data->setData(format, current->data(format));
        data->setData(mimeTypeCopyItem(), QByteArray());
        QGuiApplication::clipboard()->setMimeData(data);
        const qsizetype before = page.editor.sheet()->contentLayer()->items().size();
        EditCommandPage::handler()->onPaste();
        QCOMPARE(page.editor.sheet()->contentLayer()->items().size(), before);
    }
}

void TestActionHandlerClipboard::pastedGroupBringsItsPhotos()
{
    // A group pasted into another project brings the photos of its members with it.
    EditCommandPage page;
    QVERIFY(page.editor.isValid());
    auto *group = page.editor.addBox<ItemGroup>(QStringLiteral("group"), QRectF(10, 10, 100, 50));
    auto *member = new ImageItem;
    member->initialize(QPointF(0, 0), QSizeF(40, 30));
    page.project().suspendUndo();
    group->addItem(member);
    page.project().resumeUndo();
    // The result maps the caller's key, here "x", to the identifier under which the project stored
    // the bytes. That identifier, not the key, is what a box refers to.
    const QString id = page.project()
                           .registerImages({ImageDataEntry{QStringLiteral("x"), QString(),
                                                           pngBytes(QSize(32, 24), Qt::blue)}})
                           .value(QStringLiteral("x"));
    QVERIFY(!id.isEmpty());
    page.givePhoto(member, id, QSize(32, 24));
    page.select({group});
    EditCommandPage::handler()->onCopy();
    // The photo is counted although the selection is only the group, so copying has to look inside
    // groups for images.
    QCOMPARE(clip()->descriptor().imageCount, 1);

    // The second page is opened after the copy and becomes the target of the handler's paste,
    // while the first one stays alive. The clipboard is the only thing the two projects pass
    // between them.
    EditCommandPage other;
    QVERIFY(other.editor.isValid());
    EditCommandPage::handler()->onPaste();
    const QList<ImageItem *> pasted = other.project().imageItems(QStringLiteral("ImageItem"));
    QCOMPARE(pasted.size(), 1);
    // The other project is expected to store the photo under the same identifier and to hold it in
    // its own file; a box pointing at an image that is not there would be of no use.
    QCOMPARE(pasted.constFirst()->imageHash(), id);
    QVERIFY(other.project().dbFile()->hasImage(id));
}

void TestActionHandlerClipboard::pasteItemsRepointsImages()
{
    // The image records of a copy name their own hashes: the pasted box points at what the store
    // made of the bytes, and at nothing when they are no image.
    EditCommandPage page;
    QVERIFY(page.editor.isValid());
    auto *a = page.editor.addBox<ImageItem>(QStringLiteral("A"), QRectF(10, 10, 40, 30));
    const QByteArray png = pngBytes(QSize(32, 24), Qt::blue);
    const QString id = page.project()
                           .registerImages({ImageDataEntry{QStringLiteral("x"), QString(), png}})
                           .value(QStringLiteral("x"));
    QVERIFY(!id.isEmpty());
    page.givePhoto(a, id, QSize(32, 24));
    page.select({a});
    EditCommandPage::handler()->onCopy();
    QCOMPARE(clip()->descriptor().imageCount, 1);
    const QByteArray otherPng = pngBytes(QSize(20, 20), Qt::yellow);
    const QString otherId = page.project()
                                .registerImages({ImageDataEntry{QStringLiteral("y"), QString(), otherPng}})
                                .value(QStringLiteral("y"));
    QVERIFY(!otherId.isEmpty() && otherId != id);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    // The formats are copied by value because the loop replaces the clipboard content, which ends
    // the life of the mime data they come from.
    QHash<QString, QByteArray> formats;
    for (const QString &format : copied->formats())
        formats.insert(format, copied->data(format));

    struct Case
    {
        QByteArray bytes;
        QString expected;
    };
    // In all three cases the record names the first image's hash, but the bytes differ: matching
    // bytes keep that hash, those of the yellow picture must lead to its own, and bytes that are
    // no picture must leave the box without one.
    const QList<Case> cases{
        {png, id}, {otherPng, otherId}, {QByteArrayLiteral("no image at all"), QString()}};
    for (const Case &c : cases) {
        auto *data = new QMimeData;
        for (auto it = formats.cbegin(); it != formats.cend(); ++it)
            data->setData(it.key(), it.value());
        QByteArray records;
        {
            QDataStream stream(&records, QIODevice::WriteOnly);
            // The order and the types of these fields are the binary layout the paste reads: a
            // quint32, two strings, of which the first is the hash the copied box refers to, then
            // the bytes. A change of layout in the application has to be repeated here.
            stream << quint32(1) << id << QStringLiteral("unique") << c.bytes;
        }
        data->setData(mimeTypeCopyImageData(), records);
        QGuiApplication::clipboard()->setMimeData(data);

        EditCommandPage other;
        QVERIFY(other.editor.isValid());
        EditCommandPage::handler()->onPaste();
        const QList<ImageItem *> pasted = other.project().imageItems(QStringLiteral("ImageItem"));
        QCOMPARE(pasted.size(), 1);
        QCOMPARE(pasted.constFirst()->imageHash(), c.expected);
        // In the case without a valid picture the expected hash is empty, so there is no stored
        // image to look for.
        if (!c.expected.isEmpty())
            QVERIFY(other.project().dbFile()->hasImage(c.expected));
    }
}

void TestActionHandlerClipboard::pasteSheets()
{
    EditorSetup setup;
    setup.productPages = 20;
    EditCommandPage page(setup);
    QVERIFY(page.exposed);
    const int sheetCount = int(page.project().sheets().size());
    page.setDisplayMode(0);
    Sheet *copied = page.editor.sheet(3);
    page.scene()->selectOverviewSheets({copied});
    EditCommandPage::handler()->onCopy();
    QVERIFY(clip()->contentFlags().testFlag(ApplicationClipboard::HasSheets));
    const int steps = page.stack()->count();
    EditCommandPage::handler()->onPaste();
    QCOMPARE(page.project().sheets().size(), sheetCount + 1);
    QCOMPARE(page.stack()->count(), steps + 1);
    // The sheet copied from index 3 is also the selected one, and the new sheet must stand
    // directly behind it, at index 4.
    Sheet *pasted = page.editor.sheet(4);
    QVERIFY(pasted != copied);
    QCOMPARE(pasted->type(), copied->type());
    // Without an overview display the list stays empty and the comparison below fails cleanly
    // instead of reading a display that is not there. The new sheet alone has to be selected after
    // the paste.
    const QList<Sheet *> selected = page.scene()->overviewDisplay()
                                        ? EditorSelectionState(page.page.get()).selection.sheets()
                                        : QList<Sheet *>();
    QCOMPARE(selected, QList<Sheet *>{pasted});
    page.stack()->undo();
    QCOMPARE(page.project().sheets().size(), sheetCount);
}

void TestActionHandlerClipboard::pasteSheetsRefusals()
{
    EditorSetup setup;
    setup.productPages = 20;
    EditCommandPage page(setup);
    page.setDisplayMode(0);
    page.scene()->selectOverviewSheets({page.editor.sheet(3)});
    EditCommandPage::handler()->onCopy();
    const int sheetCount = int(page.project().sheets().size());
    {
        // A descriptor written by another program may promise what the sheets do not keep: the
        // cover sheet itself may not be inserted.
        page.scene()->selectOverviewSheets({page.editor.sheet(0)});
        page.scene()->selectOverviewSheets({page.editor.sheet(3)});
        auto *data = new QMimeData;
        // The formats of the copied page have to be saved before the cover is published below,
        // since that commit replaces the clipboard content they come from.
        const QMimeData *current = QGuiApplication::clipboard()->mimeData();
        for (const QString &format : current->formats())
            data->setData(format, current->data(format));
        // The sheet payload of a copied cover, with the descriptor of the copied page.
        ApplicationClipboard::instance()->begin();
        ApplicationClipboard::instance()->setSheets({page.editor.sheet(0)});
        ApplicationClipboard::instance()->commit();
        data->setData(mimeTypeCopySheet(),
                      QGuiApplication::clipboard()->mimeData()->data(mimeTypeCopySheet()));
        QGuiApplication::clipboard()->setMimeData(data);
        const int steps = page.stack()->count();
        EditCommandPage::handler()->onPaste();
        // Neither a sheet nor an undo step may appear: a refused paste must not leave an empty
        // step for the user to undo.
        QCOMPARE(page.project().sheets().size(), sheetCount);
        QCOMPARE(page.stack()->count(), steps);
    }
    {
        // Designer mode without room for sheets: the created sheets are deleted.
        setThemePackDesignerModeForTesting(true);
        EditorSetup card;
        card.productKind = 9;
        card.productPages = 4;
        EditCommandPage fixed(card);
        fixed.setDisplayMode(0);
        ApplicationClipboard::instance()->begin();
        // The sheet comes from the first page, whose project is still alive, and is pasted into
        // the second one, whose sheet count must stay the same.
        ApplicationClipboard::instance()->setSheets({page.editor.sheet(3)});
        ApplicationClipboard::instance()->commit();
        const int before = int(fixed.project().sheets().size());
        EditCommandPage::handler()->onPaste();
        QCOMPARE(fixed.project().sheets().size(), before);
        setThemePackDesignerModeForTesting(std::nullopt);
    }
}

void TestActionHandlerClipboard::pasteImageContent()
{
    EditCommandPage page;
    QVERIFY(page.editor.isValid());
    EditorFixture &f = page.editor;
    auto *source = f.addBox<ImageItem>(QStringLiteral("source"), QRectF(10, 10, 40, 30));
    const QByteArray png = pngBytes(QSize(40, 30), Qt::green);
    const QString id = page.project()
                           .registerImages({ImageDataEntry{QStringLiteral("x"), QString(), png}})
                           .value(QStringLiteral("x"));
    QVERIFY(!id.isEmpty());
    page.givePhoto(source, id, QSize(40, 30));
    auto *correction = new ImageCorrectionEffect;
    page.project().suspendUndo();
    source->setImageCorrectionEffect(correction);
    page.project().resumeUndo();
    page.select({source});
    EditCommandPage::handler()->onCopy();
    // The flag is expected because exactly one image box with a photo was copied; the command
    // triggered below works on that content.
    QVERIFY(clip()->contentFlags().testFlag(ApplicationClipboard::HasSingleImageData));

    QList<Item *> targets;
    // The targets stand side by side at x 60, 110 and 160 and have no photo, so after undo their
    // image hashes must be empty again.
    for (int i = 0; i < 3; ++i)
        targets.append(f.addBox<ImageItem>(QStringLiteral("t%1").arg(i), QRectF(60 + 50 * i, 60, 40, 30)));
    page.select(targets);
    const int steps = page.stack()->count();
    EditCommandPage::trigger(H::PasteImageContentAction);
    // Three boxes are filled by one command, and that has to be one undo step; the single undo
    // below clears all three.
    QCOMPARE(page.stack()->count(), steps + 1);
    QCOMPARE(page.stack()->undoText(), QStringLiteral("Image assigned"));
    for (Item *target : std::as_const(targets)) {
        auto *box = static_cast<ImageItem *>(target);
        QCOMPARE(box->imageHash(), id);
        QVERIFY(box->imageCorrectionEffect());
        // Each target needs an effect object of its own. If it shared the source's, changing or
        // deleting one of them would affect the other box as well.
        QVERIFY(box->imageCorrectionEffect() != correction);
    }
    page.stack()->undo();
    for (Item *target : std::as_const(targets))
        QVERIFY(static_cast<ImageItem *>(target)->imageHash().isEmpty());
}

void TestActionHandlerClipboard::selectAllAndItemClipboard()
{
    EditorSetup setup;
    setup.productPages = 20;
    EditCommandPage page(setup);
    QVERIFY(page.exposed);
    // Every content item of the current sheet.
    page.project().setCurrentSheet(page.editor.sheet(2));
    page.setDisplayMode(1);
    auto *a = page.editor.addBox<ImageItem>(QStringLiteral("A"), QRectF(10, 10, 40, 30), 2);
    auto *b = page.editor.addBox<TextItem>(QStringLiteral("B"), QRectF(60, 10, 40, 30), 2);
    EditCommandPage::trigger(H::SelectAllAction);
    const QList<Item *> selected = EditCommandPage::handler()->actionContext().selection.items(QString());
    // Compared as sets, because the order in which the selection lists its items does not matter
    // here.
    QCOMPARE(QSet<Item *>(selected.cbegin(), selected.cend()), (QSet<Item *>{a, b}));

    // "Add To Global Clipboard" hands them over.
    const qsizetype calls = DocumentManager::instance()->itemClipboardRequests().size();
    EditCommandPage::trigger(H::AddToGlobalClipboardAction);
    QCOMPARE(DocumentManager::instance()->itemClipboardRequests().size(), calls + 1);
    QCOMPARE(DocumentManager::instance()->itemClipboardRequests().constLast().size(), 2);

    // Every sheet of the overview, the cover included.
    page.setDisplayMode(0);
    // The selection is emptied first, so that the sheets found below can only come from Select
    // All. They are compared as a list, hence in the project's order too.
    page.scene()->clearSelection();
    EditCommandPage::trigger(H::SelectAllAction);
    QCOMPARE(EditCommandPage::handler()->actionContext().selection.sheets(), page.project().sheets());

    // All of an edited text, unless it is empty.
    page.setDisplayMode(1);
    page.project().suspendUndo();
    b->setHtmlString(QStringLiteral("<p>whole</p>"));
    page.project().resumeUndo();
    TextItemGraphics *graphics = editText(page, b);
    QVERIFY(graphics);
    EditCommandPage::trigger(H::SelectAllAction);
    QCOMPARE(graphics->textCursor().selectedText(), QStringLiteral("whole"));
}

void TestActionHandlerClipboard::deleteItemUnderCursor_data()
{
    QTest::addColumn<int>("boxSheet");
    QTest::addColumn<QList<int>>("selectedTiles");
    QTest::newRow("its sheet alone selected") << 1 << QList<int>{1};
    // Sheets 1 and 2 are both selected while the box lies on 2. A command that took the first
    // selected sheet instead of the box's own would lay out the wrong one.
    QTest::newRow("behind another selected sheet") << 2 << QList<int>{1, 2};
}

// The box under the pointer leaves its sheet, and that sheet is laid out again.
void TestActionHandlerClipboard::deleteItemUnderCursor()
{
    QFETCH(int, boxSheet);
    QFETCH(QList<int>, selectedTiles);
    EditorSetup setup;
    setup.sheetCount = 3;
    EditCommandPage page(setup);
    QVERIFY(page.exposed);
    // Each sheet keeps a box to lay out.
    page.editor.addBox<ImageItem>(QStringLiteral("other"), QRectF(10, 10, 40, 30), 1);
    page.editor.addBox<ImageItem>(QStringLiteral("rest"), QRectF(320, 200, 60, 60), boxSheet);
    auto *box = page.editor.addBox<ImageItem>(QStringLiteral("A"), QRectF(100, 80, 200, 150), boxSheet);
    // It lives to the end of the test, because the layout is started by the menu command and its
    // recorded sheets are read in the last check.
    RecordedAutoLayout recording(page);
    page.setDisplayMode(0);
    // The box's graphics on its overview tile.
    QPointF point;
    bool found = false;
    // The scene also holds tiles and other graphics, so each entry is cast and matched by its
    // item. Only visible graphics count, since the pointer could not be over a hidden one.
    for (QGraphicsItem *entry : page.scene()->items()) {
        auto *graphics = dynamic_cast<ItemGraphics *>(entry);
        if (graphics && graphics->item() == box && graphics->isVisible()) {
            // The box spans 100 to 300 by 80 to 230 on its sheet, clear of the boxes at 10 and at
            // 320, so its centre cannot hit either of them.
            point = graphics->sceneBoundingRect().center();
            found = true;
        }
    }
    if (!found)
        QSKIP("the overview shows no graphics of the box");
    DrawingView *view = page.page->drawingView();
    // The real pointer is moved to the same spot that the event below reports, so the command
    // finds the box whether it asks the cursor or the event.
    QCursor::setPos(view->viewport()->mapToGlobal(view->mapFromScene(point)));
    page.scene()->clearSelection();
    for (const int index : selectedTiles) {
        PreviewSheetGraphics *tile = page.scene()->overviewDisplay()->previewSheets().value(index);
        QVERIFY(tile);
        // Qt ignores setSelected on an item that is not selectable, so the flag must be set first.
        // A missing tile comes back as null and is caught above.
        tile->setFlag(QGraphicsItem::ItemIsSelectable);
        tile->setSelected(true);
    }

    DialogResponder responder;
    // The menu entry is chosen in advance, because the context menu runs its own event loop and
    // would otherwise wait for a click.
    responder.answer(DialogAnswer::menuAction(QStringLiteral("Delete Item under Cursor")));
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(point);
    event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(point)));
    EditCommandPage::handler()->execSceneContextMenu(&event);
    QCOMPARE(responder.unexpectedCount(), 0);
    QVERIFY(!box->layer());
    QCOMPARE(page.stack()->undoText(), QStringLiteral("Auto Layout"));
    // Exactly one entry: the sheet of the box is laid out once, and the other selected sheet of
    // the second row is left alone.
    QCOMPARE(recording.sheets, QList<Sheet *>{page.editor.sheet(boxSheet)});
}

VELMORA_TEST_MAIN(TestActionHandlerClipboard)
#include "tst_actionhandlerclipboard.moc"
