// Text box graphics: the in-place editor's round trip and typing history, spell marks, layout in
// the text area, format repair, the model's reactions, local files in rich text, and the
// validating, spine and embossed texts with their key filter, shake and badge.
#include "LogCapture.h"
#include "PosterTree.h"
#include "ProductFixture.h"
#include "ReferenceImage.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/EmbossingTextItemGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/InputValidatingTextItemGraphics.h"
#include "graphics/OutstandingErrorItem.h"
#include "graphics/SheetOrbit.h"
#include "graphics/SpineTextItemGraphics.h"
#include "graphics/TextItemContentGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "model/AttributeValue.h"
#include "model/Calendar.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/AnimationTiming.h"
#include "util/SpellChecker.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUndoStack>
#include <QVariantAnimation>

#include <memory>

using namespace velmora::test;

namespace {

// Plain text goes through a QTextDocument because the model stores Qt's full HTML form, with its
// header and paragraph styles. Each line break in the input becomes a paragraph of its own, so
// "One\nTwo" comes out as two blocks.
QString htmlOf(const QString &plain)
{
    QTextDocument document;
    document.setPlainText(plain);
    return document.toHtml();
}

// The fixture of most tests here: the project and sheet come from the base, the scene that shows
// them is its own. A test adds a box with addText(), fetches its graphics with graphicsOf(), opens
// the editor with setEditing() and sends keys with press() or type(). Undo steps are then read
// from the project's stack, typing steps from its separate text edit stack.
struct TextTree : PosterTree
{
    TextTree() : scene(GraphicsScene::EditorContext)
    {
        // Single-sheet mode goes with a current sheet, so both are set here, before a box is
        // added.
        scene.setDisplayMode(GraphicsScene::SingleSheetMode);
        project.setCurrentSheet(sheet);
    }
    // The text is put in with undo suspended, so that it is not a step of its own for a test to
    // undo by mistake. With an empty plain text the setter is not called at all, which leaves the
    // box as it was created; storing the HTML of an empty document would be something else, since
    // that HTML is not an empty string.
    template <class T = TextItem>
    T *addText(const QRectF &rect = QRectF(20, 20, 80, 40), const QString &plain = {})
    {
        T *text = add<T>(rect);
        if (!plain.isEmpty()) {
            project.suspendUndo();
            text->setHtmlString(htmlOf(plain));
            project.resumeUndo();
        }
        // The sheet's graphics enter the scene once, with the first box. Boxes added later join a
        // sheet that is already shown, so both ways of getting graphics are exercised. Tests that
        // build a TextItem by hand must have called addText() before if they need the sheet in the
        // scene.
        if (!shown) {
            scene.addItem(sheet->graphics(&scene));
            shown = true;
        }
        return text;
    }
    // An item has separate graphics for each scene, so the scene passed in chooses which one comes
    // back; without one it is the fixture's editor scene. The result is null when the graphics is
    // not of class G, which is why many callers check it first.
    template <class G = TextItemGraphics> G *graphicsOf(Item *item, GraphicsScene *in = nullptr)
    {
        return dynamic_cast<G *>(item->graphics(in ? in : &scene));
    }
    // The point is in scene coordinates, as setEditing() takes it. It is mapped from the content
    // item, since that one has a scale and a position of its own inside the box.
    QPointF centreOf(TextItemGraphics *graphics) const
    {
        return graphics->content()->mapToScene(graphics->content()->boundingRect().center());
    }
    // Keys go through the scene's delivery, so that the scene event filters see them.
    void press(TextItemGraphics *graphics, int key, const QString &text = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Only the press is sent, with no release. The content item must belong to this fixture's
        // scene: QGraphicsScene::sendEvent() refuses an item of another scene, so keys cannot be
        // sent to the graphics of a render scene this way.
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        scene.sendEvent(graphics->content(), &event);
    }
    void type(TextItemGraphics *graphics, const QString &text)
    {
        // Qt numbers the keys A to Z in a row, so the key follows from the letter: 'H' is 7 after
        // 'A' and gives Key_A + 7, which is Key_H. Characters that are not letters go out as
        // Key_Space with the character itself as the event's text, and it is the text that gets
        // inserted.
        for (const QChar c : text)
            press(graphics, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : Qt::Key_Space,
                  QString(c));
    }
    QUndoStack *stack() const { return project.undoStack(); }

    // Declared here and not in the base, so it is built after the project and sheet and destroyed
    // before them. The graphics in it therefore do not outlive the model they show.
    GraphicsScene scene;
    bool shown = false;
};

// Counts pixels that are clearly red: pure red (255, 0, 0) counts, while white (255, 255, 255)
// fails on green and blue. A half-covered edge pixel of red on white, about (255, 127, 127), fails
// as well, so thin antialiased strokes count for less than they cover.
int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.alpha() > 100 && c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    }
    return count;
}

// The editor of the graphics painted alone, in its own pixels.
QImage paintEditor(TextItemGraphics *graphics)
{
    TextItemContentGraphics *editor = graphics->content();
    const QRectF bounds = editor->boundingRect();
    QImage image(bounds.size().toSize() + QSize(4, 4), QImage::Format_ARGB32_Premultiplied);
    // The white ground matters to the counters: an untouched transparent pixel reads as (0, 0, 0)
    // and would count as dark text.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    option.exposedRect = bounds;
    editor->paint(&painter, &option, nullptr);
    painter.end();
    return image;
}

// The near-black pixels of a painted editor and those with a colour cast (red and blue apart).
QPair<int, int> darkAndTintedPixels(const QImage &image)
{
    int dark = 0;
    int tinted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            dark += c.red() < 60 && c.green() < 60 && c.blue() < 60;
            tinted += qAbs(c.red() - c.blue()) > 60;
        }
    }
    return qMakePair(dark, tinted);
}

// Language 3 is the one the spelling tests switch on. The answer is false when the language is
// unknown as well as when it has no dictionary, and those tests then skip instead of failing. The
// call has to come first in the condition, since it fills the info that is asked next.
bool englishAvailable()
{
    SpellCheckLanguageInfo info;
    return SpellChecker::languageInfo(3, &info) && info.hasDictionary();
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot ending in _data only supplies rows
// for the test of the same name. init() and cleanup() run around every row, not just around every
// function, so settings changed in one row do not reach the next.
class TestTextItemGraphics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editingRoundTrip();
    void textEditStack();
    void undoAndRedoThroughAnEmptyText_data();
    void undoAndRedoThroughAnEmptyText();
    void spellMarks_data();
    void spellMarks();
    void cursorOnMisspelledWord();
    void layout_data();
    void layout();
    void formatRepair();
    void overflowWarning_data();
    void overflowWarning();
    void selectAllKey();
    void propertyReactions();
    void styleChangeUndoRestoresText_data();
    void styleChangeUndoRestoresText();
    void styleReactions_data();
    void styleReactions();
    void localFilesStayUnread();
    void embossingPrintsBlack();
    void unstyledText_data();
    void unstyledText();
    void drop_data();
    void drop();
    void overlap();
    void inputValidation_data();
    void inputValidation();
    void shakeMovesOnlyTheGraphics();
    void embossingBadge_data();
    void embossingBadge();
    void embossingColourAndFont();
    void embossingColourWhileTyping();
    void reloadWhileEditing_data();
    void reloadWhileEditing();
    void badInput();
    void overlongWord_data();
    void overlongWord();
};

// Qt Test calls this once, ahead of the first init(), so the variable is in place before any test
// asks for a language.
void TestTextItemGraphics::initTestCase()
{
    // The dictionaries the build stages (the language list is made once, on first use).
    qputenv("VELMORA_RESOURCES_DIR", qgetenv("VELMORA_BUILD_DIR"));
}

// UserDefault is one object shared by the whole process, so every row begins from the same
// settings: preview drawing off and spell checking off. The time factor of 1 keeps animations at
// their real length, which the check for a 700 ms shake relies on.
void TestTextItemGraphics::init()
{
    UserDefault::instance()->setPreviewDrawingMode(false);
    UserDefault::instance()->setSpellCheckLanguage(0);
    setAnimationTimeFactorForTesting(1);
}

// Both hooks are lambdas that hold references to local variables of a test, so they must be gone
// before another test can trigger them. Doing it here also covers a test that a failed check ended
// early, because cleanup() still runs then. The preview mode is reset for the same reason.
void TestTextItemGraphics::cleanup()
{
    TextItem::setCopyTextItemAppearanceHook({});
    ActionHandler::setCommandObserverForTesting({});
    UserDefault::instance()->setPreviewDrawingMode(false);
}

// Entering starts with the style's format; typing then leaving is one "Text edited" step, leaving
// unchanged none, an emptied box stores "", U+0000 never reaches the model, and the appearance goes
// to the clipboard on leaving (not for embossed texts).
void TestTextItemGraphics::editingRoundTrip()
{
    TextTree t;
    TextItem *text = t.addText();
    QList<TextItem *> appearances;
    // Collects the boxes whose appearance is handed to the clipboard. An empty list later means
    // the hook was not called, a list with one entry that it was called exactly once.
    TextItem::setCopyTextItemAppearanceHook([&](TextItem *item) { appearances.append(item); });
    auto *graphics = t.graphicsOf(text);
    QVERIFY(graphics);

    graphics->setEditing(true, t.centreOf(graphics), false);
    QVERIFY(text->isEditing());
    // Read before anything is typed: the box is empty, so there is no character to take a format
    // from and the cursor itself must carry the style's font and colour.
    QCOMPARE(graphics->textCursor().charFormat().fontFamilies().toStringList(),
             text->charFormat().fontFamilies().toStringList());
    QCOMPARE(graphics->textCursor().charFormat().foreground().color(),
             text->charFormat().foreground().color());
    t.type(graphics, QStringLiteral("Hello"));
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Hello"));
    // Counted after the typing and before leaving, so the one extra step checked below can only
    // come from setEditing(false).
    const int steps = t.stack()->count();
    graphics->setEditing(false, QPointF(), false);
    QCOMPARE(t.stack()->count(), steps + 1);
    QCOMPARE(t.stack()->text(steps), QStringLiteral("Text edited"));
    QCOMPARE(text->plainText(), QStringLiteral("Hello"));
    QCOMPARE(appearances, QList<TextItem *>{text});
    // The typing steps belong to the session. Once it has ended, its result is a single step on
    // the project's stack and the typing stack is empty.
    QCOMPARE(t.project.textEditUndoStack()->count(), 0);

    // Unchanged: no step.
    graphics->setEditing(true, t.centreOf(graphics), false);
    graphics->setEditing(false, QPointF(), false);
    QCOMPARE(t.stack()->count(), steps + 1);

    // U+0000 is dropped.
    graphics->setEditing(true, t.centreOf(graphics), false);
    QTextCursor cursor = graphics->textCursor();
    cursor.movePosition(QTextCursor::End);
    // The text is put in through the document and not by keys, so the U+0000 reaches the editor.
    // Leaving must take it out: "Hello" followed by 'a', U+0000 and 'b' arrives in the model as
    // "Helloab".
    cursor.insertText(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    graphics->setEditing(false, QPointF(), false);
    QVERIFY(!text->htmlString().contains(QChar(0)));
    QCOMPARE(text->plainText(), QStringLiteral("Helloab"));

    // Emptied: the empty string.
    graphics->setEditing(true, t.centreOf(graphics), false);
    cursor = graphics->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    graphics->setEditing(false, QPointF(), false);
    // QTextDocument::toHtml() gives a full HTML skeleton even for an empty document, so storing it
    // unchanged would fail here. The model has to receive an empty string instead.
    QCOMPARE(text->htmlString(), QString());

    // Embossed texts keep the clipboard's appearance.
    auto *embossed = t.addText<EmbossingTextItem>(QRectF(120, 20, 60, 20));
    auto *embossing = t.graphicsOf(embossed);
    // The list still holds the plain box from the earlier sessions, so it is cleared to make the
    // final check speak of the embossed text alone.
    appearances.clear();
    embossing->setEditing(true, t.centreOf(embossing), false);
    t.type(embossing, QStringLiteral("Gold"));
    embossing->setEditing(false, QPointF(), false);
    QCOMPARE(embossed->plainText(), QStringLiteral("Gold"));
    QVERIFY(appearances.isEmpty());
}

// Each document step is one "TextBox edited" command; Enter then Undo removes the paragraph in one
// step; the editor never undoes by key; Copy and Cut go to the handler; the stack ends empty.
void TestTextItemGraphics::textEditStack()
{
    DocumentManager::instance();
    QStringList commands;
    // The observer records the names of the commands that the editor's keys lead to, in the order
    // they arrive. Copy and Cut are checked by this list and not by the content of the clipboard.
    ActionHandler::setCommandObserverForTesting([&](const char *command) { commands.append(command); });
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 40), QStringLiteral("Line"));
    auto *graphics = t.graphicsOf(text);
    QUndoStack *typing = t.project.textEditUndoStack();
    graphics->setEditing(true, t.centreOf(graphics), false);
    QTextCursor cursor = graphics->textCursor();
    cursor.movePosition(QTextCursor::End);
    // textCursor() returns a copy. Moving the copy changes nothing in the editor until it is set
    // back, and the next key would otherwise be typed at the old place.
    graphics->setTextCursor(cursor);
    t.type(graphics, QStringLiteral("s"));
    QCOMPARE(typing->count(), 1);
    QCOMPARE(typing->text(0), QStringLiteral("TextBox edited"));
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Lines"));

    // The trace of the typing stack: "s" makes one step, Return the second. Undo joins the two
    // blocks again and leaves "Lines", redo splits them, and the last undo returns to "Lines" with
    // the "s" step still there to be undone.
    t.press(graphics, Qt::Key_Return, QStringLiteral("\r"));
    QCOMPARE(graphics->document()->blockCount(), 2);
    QCOMPARE(typing->count(), 2);
    typing->undo();
    QCOMPARE(graphics->document()->blockCount(), 1);
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Lines"));
    typing->redo();
    QCOMPARE(graphics->document()->blockCount(), 2);
    typing->undo();

    // Undo and Redo keys leave the document alone.
    t.press(graphics, Qt::Key_Z, QString(), Qt::ControlModifier);
    // The "s" could still be undone at this point, so a document that reacted to the key by itself
    // would read "Line" here.
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Lines"));
    t.press(graphics, Qt::Key_C, QString(), Qt::ControlModifier);
    t.press(graphics, Qt::Key_X, QString(), Qt::ControlModifier);
    QCOMPARE(commands, (QStringList{"onCopy", "onCut"}));
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Lines"));

    graphics->setEditing(false, QPointF(), false);
    // Leaving drops the typing steps, including the undone paragraph that could still have been
    // redone.
    QCOMPARE(typing->count(), 0);
    QCOMPARE(text->plainText(), QStringLiteral("Lines"));
}

// The first row reaches the empty text by undoing back to the start of the session, where no step
// exists yet. The second reaches it in the middle of the history, after a step that removed
// "Line", so there is something left to undo on the far side of the empty text.
void TestTextItemGraphics::undoAndRedoThroughAnEmptyText_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<QString>("typed");
    QTest::newRow("typed into an empty box") << QString() << false << "abc";
    QTest::newRow("a text removed and typed anew") << "Line" << true << "ab";
}

void TestTextItemGraphics::undoAndRedoThroughAnEmptyText()
{
    // An empty text gets the style's formats; the empty text an undo brings back has them
    // already, and formatting it again would end what can be redone.
    QFETCH(QString, initial);
    QFETCH(bool, clearFirst);
    QFETCH(QString, typed);
    DocumentManager::instance();
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 40), initial);
    auto *graphics = t.graphicsOf(text);
    QUndoStack *typing = t.project.textEditUndoStack();
    graphics->setEditing(true, t.centreOf(graphics), false);
    QTextCursor cursor = graphics->textCursor();
    // The whole text is selected and removed with one key, so the removal goes through the same
    // path as a user's and lands on the typing stack.
    if (clearFirst) {
        cursor.select(QTextCursor::Document);
        graphics->setTextCursor(cursor);
        t.press(graphics, Qt::Key_Backspace);
        QVERIFY(graphics->document()->isEmpty());
    }
    // Taken after the removal, so going back to this index gives an empty document in both rows.
    // In the second row the removal lies below the index and is undone only by the last loop.
    const int before = typing->index();
    t.type(graphics, typed);
    QCOMPARE(graphics->document()->toPlainText(), typed);
    const int after = typing->index();
    // How many steps the typed letters make is left open. The loops below go by the stack's index,
    // so the test holds whether letters share a step or have one each.
    QVERIFY(after > before);

    while (typing->index() > before)
        typing->undo();
    QVERIFY(graphics->document()->isEmpty());
    // The document keeps an undo history of its own next to the typing stack. Any new change to
    // it, a format on an empty text included, would discard what can be redone, and the redo steps
    // of the stack would then do nothing.
    QVERIFY(graphics->document()->isRedoAvailable());
    while (typing->index() < after)
        typing->redo();
    QCOMPARE(graphics->document()->toPlainText(), typed);
    // The two histories still go in step: undoing everything gives the text that was there.
    while (typing->canUndo())
        typing->undo();
    QCOMPARE(graphics->document()->toPlainText(), initial);
}

// The segments column is the number of marks expected, all on the first line. The value -1 stands
// for the preview case, where marks are still worked out but must not be painted. The row with
// exactly one mark also runs the check of a wrapped word.
void TestTextItemGraphics::spellMarks_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<int>("segments");
    QTest::newRow("two wrong words") << "Thiss sentence is wrongg" << 3 << false << 2;
    QTest::newRow("whole words only") << "becaus because becaus" << 3 << false << 2;
    QTest::newRow("exact case") << "Becaus" << 3 << false << 1;
    QTest::newRow("all correct") << "This sentence is right" << 3 << false << 0;
    QTest::newRow("language none") << "Thiss is wrongg" << 0 << false << 0;
    QTest::newRow("preview drawing") << "Thiss is wrongg" << 3 << true << -1;
}

// Dotted red segments under misspelled words at the bottom of their lines, only where drawn.
void TestTextItemGraphics::spellMarks()
{
    QFETCH(QString, plain);
    QFETCH(int, language);
    QFETCH(bool, preview);
    QFETCH(int, segments);
    if (!englishAvailable())
        QSKIP("no English dictionary staged");
    // The language is set before the box exists, so its graphics are built with the checker
    // already in the state the row asks for.
    UserDefault::instance()->setSpellCheckLanguage(language);
    TextTree t;
    TextItem *text = t.addText(QRectF(10, 10, 150, 40), plain);
    auto *graphics = t.graphicsOf(text);
    UserDefault::instance()->setPreviewDrawingMode(preview);
    const QList<QLineF> lines = graphics->content()->spellErrorLines();
    const QImage painted = paintEditor(graphics);
    // In preview drawing the list of marks and the painted picture differ on purpose: the list is
    // not empty, yet no red pixel appears. In the other rows red pixels appear exactly when marks
    // are expected.
    if (segments < 0) {
        QVERIFY(!lines.isEmpty());
        QCOMPARE(redPixels(painted), 0);
    } else {
        QCOMPARE(lines.size(), segments);
        QCOMPARE(redPixels(painted) > 0, segments > 0);
    }
    const QTextBlock block = graphics->document()->firstBlock();
    for (const QLineF &line : lines) {
        QCOMPARE(line.y1(), line.y2());
        // A line's rectangle is relative to its block's layout, so the layout's own position is
        // added to reach the coordinates the marks use. The box is 150 mm wide and the texts are
        // short, hence the first line serves for each mark.
        QCOMPARE(line.y1(), block.layout()->lineAt(0).rect().bottom() + block.layout()->position().y());
    }
    if (plain.startsWith(QLatin1String("becaus "))) {
        // Not under "because".
        QTextCursor inside = graphics->document()->find(QStringLiteral("because"));
        const QTextLine line = block.layout()->lineAt(0);
        const double from = line.cursorToX(inside.selectionStart());
        const double to = line.cursorToX(inside.selectionEnd());
        // Each mark must end before the correct word or begin after it. The 0.01 allows for
        // rounding, since a mark may touch the edge exactly.
        for (const QLineF &segment : lines)
            QVERIFY(segment.x2() <= from + 0.01 || segment.x1() >= to - 0.01);
    }

    // No marks in render scenes.
    GraphicsScene render(GraphicsScene::PreviewPdfContext);
    // The same text gets a second graphics object for this scene. The marks must be missing from
    // the list itself here, not merely left unpainted as in the preview mode.
    QVERIFY(t.graphicsOf(text, &render)->content()->spellErrorLines().isEmpty());

    // A wrapped word: one segment per line.
    if (segments == 1) {
        // Thirty letters without a space cannot fit into 30 mm, so the word has to break. The
        // number of marks is compared with the lines the layout really made, because that number
        // depends on the font.
        TextItem *narrow = t.addText(QRectF(10, 60, 30, 30), QString(30, QLatin1Char('q')));
        auto *wrapped = t.graphicsOf(narrow);
        const int count = wrapped->document()->firstBlock().layout()->lineCount();
        QVERIFY(count >= 2);
        QCOMPARE(wrapped->content()->spellErrorLines().size(), count);
    }
    UserDefault::instance()->setPreviewDrawingMode(false);
}

void TestTextItemGraphics::cursorOnMisspelledWord()
{
    if (!englishAvailable())
        QSKIP("no English dictionary staged");
    UserDefault::instance()->setSpellCheckLanguage(3);
    TextTree t;
    TextItem *text = t.addText(QRectF(10, 10, 150, 40), QStringLiteral("wrongg right"));
    auto *graphics = t.graphicsOf(text);
    graphics->setEditing(true, t.centreOf(graphics), false);
    // Gives the scene point inside a word: one character in from its start and at half the line's
    // height. In "wrongg right" that is position 1 for the first word and 8 for the second. The
    // line's coordinates are relative to the block's layout, so its position is added before
    // mapping to the scene.
    auto sceneAt = [&](const QString &word) {
        const QTextCursor found = graphics->document()->find(word);
        const QTextLine line = graphics->document()->firstBlock().layout()->lineAt(0);
        const QPointF local(line.cursorToX(found.selectionStart() + 1), line.y() + line.height() / 2);
        return graphics->content()->mapToScene(local +
                                               graphics->document()->firstBlock().layout()->position());
    };
    graphics->setCursorAt(sceneAt(QStringLiteral("wrongg")), true);
    QCOMPARE(graphics->textCursor().selectedText(), QStringLiteral("wrongg"));
    // The first call left "wrongg" selected. The selection is dropped by hand so that the check
    // after the second call cannot be met or missed because of the old one.
    QTextCursor collapse = graphics->textCursor();
    collapse.clearSelection();
    graphics->setTextCursor(collapse);
    graphics->setCursorAt(sceneAt(QStringLiteral("right")), true);
    QVERIFY(!graphics->textCursor().hasSelection());
    graphics->setEditing(false, QPointF(), false);
}

// The last row has 30 line breaks in a box 30 mm high. It is centred on purpose: with no free
// height the text must stay at the top instead of being pushed above it by half of a negative
// rest.
void TestTextItemGraphics::layout_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("vAlignment");
    QTest::addColumn<bool>("overflow");
    QTest::newRow("short, top") << "Short" << int(Qt::AlignTop) << false;
    QTest::newRow("short, centred") << "Short" << int(Qt::AlignVCenter) << false;
    QTest::newRow("short, bottom") << "Short" << int(Qt::AlignBottom) << false;
    QTest::newRow("tall, centred") << QString("Line\n").repeated(30) << int(Qt::AlignVCenter) << true;
}

// The editor's scale, text width, overflow, bounding rectangle and vertical place.
void TestTextItemGraphics::layout()
{
    QFETCH(QString, plain);
    QFETCH(int, vAlignment);
    QFETCH(bool, overflow);
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 30), plain);
    t.project.suspendUndo();
    text->textItemStyle()->setVAlignment(Qt::Alignment(vAlignment));
    t.project.resumeUndo();
    auto *graphics = t.graphicsOf(text);
    TextItemContentGraphics *editor = graphics->content();
    // The document is laid out in pixels while the scene is in millimetres, and the editor's scale
    // joins the two. That is why widths and heights below are multiplied by pixelsPerMillimeter()
    // and positions by millimetersPerPixel().
    QCOMPARE(editor->scale(), millimetersPerPixel());
    const QRectF area = text->textRect();
    const double width = area.width() * pixelsPerMillimeter();
    const double height = area.height() * pixelsPerMillimeter();
    QVERIFY(qAbs(graphics->document()->textWidth() - width) < 1e-6);
    QCOMPARE(text->hasTextOverFlow(), overflow);
    QVERIFY(editor->boundingRect().height() <= height + 1e-6);
    // The free height is what the text leaves over, in pixels. With 40 pixels free a centred text
    // starts 20 pixels down and a bottom one 40, turned into millimetres for the position. When
    // nothing is free, the expected offset stays 0 whatever the alignment.
    const double free = height - graphics->document()->size().height();
    double expected = 0;
    if (free > 0 && vAlignment == Qt::AlignVCenter)
        expected = free * 0.5 * millimetersPerPixel();
    else if (free > 0 && vAlignment == Qt::AlignBottom)
        expected = free * millimetersPerPixel();
    QVERIFY(qAbs(editor->pos().y() - (area.top() + expected)) < 1e-6);
    if (overflow) {
        // The text is taller, but the editor's bounds are cut to the height of the text area and
        // do not grow with the document.
        QCOMPARE(editor->boundingRect().height(), height);
        // Only the editor scene reports the overflow.
        t.project.suspendUndo();
        // The flag is cleared by hand, then graphics are made for a render scene. They lay out the
        // same overlong text, so a flag that is set again would have come from them.
        text->setHasTextOverFlow(false);
        t.project.resumeUndo();
        GraphicsScene render(GraphicsScene::OrderPdfContext);
        QVERIFY(t.graphicsOf(text, &render));
        QVERIFY(!text->hasTextOverFlow());
    }
}

// After deleting all text the next character still has a real font.
void TestTextItemGraphics::formatRepair()
{
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 30), QStringLiteral("ab"));
    auto *graphics = t.graphicsOf(text);
    graphics->setEditing(true, t.centreOf(graphics), false);
    QTextCursor cursor = graphics->textCursor();
    cursor.movePosition(QTextCursor::End);
    graphics->setTextCursor(cursor);
    // Two keys for the two letters of "ab". Removing the last character is the delicate step,
    // because the format goes with the text it belonged to.
    t.press(graphics, Qt::Key_Backspace);
    t.press(graphics, Qt::Key_Backspace);
    QVERIFY(graphics->document()->isEmpty());
    t.type(graphics, QStringLiteral("x"));
    QTextCursor check(graphics->document());
    // A cursor's charFormat() is the format of the character before it. Position 1 therefore reads
    // the first character, the "x" just typed; the other checks at position 1 in these tests work
    // the same way.
    check.setPosition(1);
    const QTextCharFormat format = check.charFormat();
    QVERIFY(format.fontPointSize() > 0);
    const QStringList families = format.fontFamilies().toStringList();
    // A family that is missing, empty or begins with a dot does not count as a real font here.
    QVERIFY(!families.isEmpty() && !families.constFirst().isEmpty() &&
            !families.constFirst().startsWith('.'));
    graphics->setEditing(false, QPointF(), false);
}

// "size" lays out again, "htmlString" reloads (logged while editing), "itemStyle" puts the new
// format over the text without an undo step, "opacity" reaches the editor.
void TestTextItemGraphics::propertyReactions()
{
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 30), QStringLiteral("Text"));
    auto *graphics = t.graphicsOf(text);
    text->setSize(QSizeF(100, 30));
    QVERIFY(qAbs(graphics->document()->textWidth() - text->textRect().width() * pixelsPerMillimeter()) <
            1e-6);

    // Capturing starts before the session, as only messages logged while the object lives can be
    // found in it.
    LogCapture log;
    graphics->setEditing(true, t.centreOf(graphics), false);
    // Replacing the text during a session is allowed but leaves a log entry. The editor must show
    // the new text at once and not keep what it was showing.
    text->setHtmlString(htmlOf(QStringLiteral("Replaced")));
    QVERIFY(log.contains(QStringLiteral("onPropChange Text item htmlChange during editing")));
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Replaced"));
    graphics->setEditing(false, QPointF(), false);

    auto *style = new DefaultTextItemStyle;
    style->initDefaults();
    QTextCharFormat big = style->format();
    big.setFontPointSize(30);
    style->setFormatDirect(big);
    // The same change on a box without graphics: the model's own steps.
    TextItem *bare = t.add<TextItem>(QRectF(20, 60, 80, 30));
    t.project.suspendUndo();
    bare->setHtmlString(htmlOf(QStringLiteral("Text")));
    t.project.resumeUndo();
    // Each box is given its own style object, set up alike. Handing one object to both boxes would
    // make them share it.
    auto *bareStyle = new DefaultTextItemStyle;
    bareStyle->initDefaults();
    bareStyle->setFormatDirect(big);
    // Gives the number of steps that setItemStyle() makes for a box by itself. The text box below
    // must add exactly as many: if the plain change makes one step, one is expected there too, and
    // a second would be the reformatted text recorded as an edit.
    int steps = t.stack()->count();
    bare->setItemStyle(bareStyle);
    const int modelSteps = t.stack()->count() - steps;
    steps = t.stack()->count();
    text->setItemStyle(style);
    QTextCursor check(graphics->document());
    check.setPosition(1);
    QCOMPARE(check.charFormat().fontPointSize(), 30.0);
    // The stored HTML is read back through a fresh document, so this shows that the 30 points are
    // in the model's text and not only in the editor.
    QTextDocument stored;
    stored.setHtml(text->htmlString());
    QTextCursor storedCheck(&stored);
    storedCheck.setPosition(1);
    QCOMPARE(storedCheck.charFormat().fontPointSize(), 30.0);
    // The format over the text adds no step of its own.
    QCOMPARE(t.stack()->count(), steps + modelSteps);

    text->textItemStyle()->setOpacity(0.25);
    QCOMPARE(graphics->content()->opacity(), 0.25);

    // The calendar year box shows the start year while empty and follows it.
    auto *calendar = new Calendar;
    // The calendar is given to the project before its defaults are made, and the year follows
    // after them so that the defaults cannot overwrite it. The box is created last and finds 2031
    // already there.
    t.project.setCalendar(calendar);
    calendar->initDefaults();
    t.project.suspendUndo();
    calendar->setStartYear(2031);
    t.project.resumeUndo();
    // A year box from a layout comes with its kind.
    auto *year = new TextItem;
    year->initialize(QPointF(120, 20), QSizeF(60, 20));
    year->setTypeNumber(TextItem::CalendarYearText);
    t.project.suspendUndo();
    t.sheet->contentLayer()->addItem(year);
    t.project.resumeUndo();
    auto *yearGraphics = t.graphicsOf(year);
    QCOMPARE(yearGraphics->document()->toPlainText(), QStringLiteral("2031"));
    // The year box already has graphics at this point, so the second year can only appear if the
    // graphics follow the calendar's change.
    calendar->setStartYear(2032);
    QCOMPARE(yearGraphics->document()->toPlainText(), QStringLiteral("2032"));
    // What the box shows is a placeholder: the year is in the editor's document, but the item
    // still counts as having no content.
    QVERIFY(!year->hasContent());
}

// The same change is made on a box in the shown sheet and on one whose sheet has not been put into
// the scene, because the graphics take part in putting the format over the text.
void TestTextItemGraphics::styleChangeUndoRestoresText_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("box in the scene") << true;
    QTest::newRow("box without graphics") << false;
}

// A new style puts its format over the whole text; undoing the change brings back the text as it
// was, with the formatting of its own words, and redoing it gives the styled text again.
void TestTextItemGraphics::styleChangeUndoRestoresText()
{
    QFETCH(bool, shown);
    TextTree t;
    const QRectF rect(20, 20, 120, 40);
    TextItem *text = shown ? t.addText(rect, QStringLiteral("plain bold")) : t.add<TextItem>(rect);
    QTextDocument own;
    own.setHtml(shown ? text->htmlString() : htmlOf(QStringLiteral("plain bold")));
    QTextCursor word(&own);
    // In "plain bold" the second word runs from position 6 to 10. It alone is made bold and red,
    // so that restoring the text can be told apart from restoring just its characters.
    word.setPosition(6);
    word.setPosition(10, QTextCursor::KeepAnchor);
    QTextCharFormat marked;
    marked.setFontWeight(QFont::Bold);
    marked.setForeground(QColor(Qt::red));
    word.mergeCharFormat(marked);
    t.project.suspendUndo();
    text->setHtmlString(own.toHtml());
    t.project.resumeUndo();
    // Read back from the model and not taken from the document above, so the comparison after undo
    // is with exactly what the model held.
    const QString before = text->htmlString();

    auto *style = new DefaultTextItemStyle;
    style->initDefaults();
    QTextCharFormat format = style->format();
    format.setFontWeight(QFont::Normal);
    format.setForeground(QColor(Qt::blue));
    format.setFontPointSize(30);
    style->setFormatDirect(format);
    // As the style commands do: one step.
    t.project.beginMacro(QStringLiteral("Style changed"));
    text->setItemStyle(style);
    t.project.endMacro();
    const QString styled = text->htmlString();
    QVERIFY(styled != before);

    // Position 8 lies within the second word, whose characters have the indexes 6 to 9; the format
    // read is that of the 'o' at index 7. Parsing into a temporary document keeps the check away
    // from the editor's own.
    auto formatAt = [](const QString &html, int position) {
        QTextDocument document;
        document.setHtml(html);
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        return cursor.charFormat();
    };
    t.stack()->undo();
    QCOMPARE(text->htmlString(), before);
    QCOMPARE(formatAt(text->htmlString(), 8).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(text->htmlString(), 8).foreground().color(), QColor(Qt::red));
    // With graphics there are two copies of the text, and undo must bring back the editor's as
    // well as the model's.
    if (shown) {
        QTextCursor check(t.graphicsOf(text)->document());
        check.setPosition(8);
        QCOMPARE(check.charFormat().fontWeight(), int(QFont::Bold));
    }
    t.stack()->redo();
    QCOMPARE(text->htmlString(), styled);
    // The 30 points are in the stored text only when graphics were there to apply them. Without
    // graphics the size stays the one from before the change, although the HTML as a whole must
    // still differ from it, as checked earlier.
    QCOMPARE(formatAt(text->htmlString(), 8).fontPointSize(),
             shown ? 30.0 : formatAt(before, 8).fontPointSize());
}

// Rich text naming a local picture neither shows nor prints it.
void TestTextItemGraphics::overflowWarning_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("striped");
    const QString tall = QStringLiteral("One\nTwo\nThree\nFour\nFive\nSix\nSeven\nEight");
    QTest::newRow("too tall, editor") << tall << "editor" << true;
    QTest::newRow("too tall, preview drawing mode") << tall << "preview" << false;
    QTest::newRow("too tall, order PDF") << tall << "render" << false;
    QTest::newRow("fits, editor") << QStringLiteral("One") << "editor" << false;
}

// Text taller than its box is struck through with red stripes in the editor only.
void TestTextItemGraphics::overflowWarning()
{
    QFETCH(QString, plain);
    QFETCH(QString, where);
    QFETCH(bool, striped);
    TextTree t;
    const QRectF box(20, 20, 80, 20);
    TextItem *text = t.addText(box, plain);
    QVERIFY(t.graphicsOf(text));
    // Only the tall text contains line breaks, so looking for one gives the expected overflow
    // without another column. The flag is set in each tall row, even where no stripes may be
    // drawn.
    QCOMPARE(text->hasTextOverFlow(), plain.contains(QLatin1Char('\n')));
    UserDefault::instance()->setPreviewDrawingMode(where == QLatin1String("preview"));
    GraphicsScene render(GraphicsScene::OrderPdfContext);
    GraphicsScene *scene = &t.scene;
    // A render scene starts empty and needs graphics of the sheet made for it. The fixture's scene
    // has them already from addText().
    if (where == QLatin1String("render")) {
        render.addItem(t.sheet->graphics(&render));
        scene = &render;
    }
    // 80 by 20 millimetres go to 160 by 40 pixels, so 2 pixels stand for a millimetre both ways.
    const QImage image = renderSceneRegion(scene, box, QSize(160, 40));
    UserDefault::instance()->setPreviewDrawingMode(false);
    const int red = redPixels(image);
    // The two limits are far apart on purpose: more than 100 red pixels with stripes, not a single
    // one without.
    QVERIFY2(striped ? red > 100 : red == 0, qPrintable(QString::number(red)));
    if (striped)
        VELMORA_COMPARE_REFERENCE(image, QStringLiteral("graphics/reference/text_overflow_warning.png"));
}

// Select All takes the whole text; on an empty text it does nothing at all.
void TestTextItemGraphics::selectAllKey()
{
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 30), QStringLiteral("Hello world"));
    TextItem *empty = t.addText(QRectF(20, 60, 80, 30));
    const QKeySequence selectAll(QKeySequence::SelectAll);
    // The key is taken from Qt's standard sequence for the platform, so the test presses whatever
    // Select All is there and does not assume a fixed combination.
    const int key = selectAll[0].key();
    const Qt::KeyboardModifiers modifiers = selectAll[0].keyboardModifiers();
    for (TextItem *item : {text, empty}) {
        auto *graphics = t.graphicsOf(item);
        graphics->setEditing(true, t.centreOf(graphics), false);
        // The spy is made after editing has begun, so cursor moves caused by entering are not
        // counted. On the empty text the list must stay empty: selecting nothing may not even
        // report a cursor change.
        QSignalSpy moved(graphics, &TextItemGraphics::cursorPositionChanged);
        t.press(graphics, key, QString(), modifiers);
        if (item == text) {
            QCOMPARE(graphics->textCursor().selectedText(), QStringLiteral("Hello world"));
            QVERIFY(!moved.isEmpty());
        } else {
            QVERIFY(!graphics->textCursor().hasSelection());
            QVERIFY(moved.isEmpty());
        }
        graphics->setEditing(false, QPointF(), false);
    }
}

void TestTextItemGraphics::styleReactions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("follows");
    // The style's alignment reaches the blocks of a placeholder box and of embossed text; a text
    // of the user's keeps the alignment it was written with.
    QTest::newRow("alignment, a text with its own text") << "text"
                                                         << "alignment" << false << false;
    QTest::newRow("alignment, an empty headline box") << "headline"
                                                      << "alignment" << false << true;
    QTest::newRow("alignment, embossed text") << "embossing"
                                              << "alignment" << false << true;
    // A new style format shows in the calendar year box's placeholder, but never while it is
    // being edited.
    QTest::newRow("format, year box") << "year"
                                      << "format" << false << true;
    QTest::newRow("format, year box being edited") << "year"
                                                   << "format" << true << false;
}

// Builds one of four kinds of box, changes the alignment or the format of its style object, and
// checks whether the editor's document went along. The style is changed in place, so the reaction
// comes from the style's own change and not from setItemStyle().
void TestTextItemGraphics::styleReactions()
{
    QFETCH(QString, box);
    QFETCH(QString, change);
    QFETCH(bool, editing);
    QFETCH(bool, follows);
    TextTree t;
    // The year box takes its placeholder from the calendar, so the calendar with its year has to
    // exist before the box does.
    if (box == QLatin1String("year")) {
        auto *calendar = new Calendar;
        t.project.setCalendar(calendar);
        calendar->initDefaults();
        t.project.suspendUndo();
        calendar->setStartYear(2031);
        t.project.resumeUndo();
    }
    TextItem *text = nullptr;
    if (box == QLatin1String("embossing")) {
        text = t.addText<EmbossingTextItem>(QRectF(20, 20, 80, 20), QStringLiteral("Name"));
    } else if (box == QLatin1String("text")) {
        text = t.addText(QRectF(20, 20, 80, 20), QStringLiteral("Text"));
    } else {
        // A box of a layout comes with its kind.
        t.addText(QRectF(120, 60, 20, 10));
        text = new TextItem;
        text->initialize(QPointF(20, 20), QSizeF(80, 20));
        text->setTypeNumber(box == QLatin1String("year") ? TextItem::CalendarYearText
                                                         : TextItem::HeadlineText);
        t.project.suspendUndo();
        t.sheet->contentLayer()->addItem(text);
        t.project.resumeUndo();
    }
    auto *graphics = t.graphicsOf(text);
    QVERIFY(graphics);
    if (box == QLatin1String("year"))
        QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("2031"));
    if (editing)
        graphics->setEditing(true, t.centreOf(graphics), false);
    DefaultTextItemStyle *style = text->textItemStyle();
    QVERIFY(style);
    auto blockAlignment = [graphics] {
        // The mask leaves only the horizontal part, so a vertical flag in the alignment cannot
        // spoil the comparison.
        return graphics->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    };
    auto pointSizeAt = [graphics](int position) {
        QTextCursor cursor(graphics->document());
        cursor.setPosition(position);
        return cursor.charFormat().fontPointSize();
    };
    if (change == QLatin1String("alignment")) {
        // Makes sure the text is not right-aligned to begin with. Otherwise the next comparison
        // would be true without any reaction.
        QVERIFY(blockAlignment() != Qt::AlignRight);
        style->setAlignment(Qt::AlignRight);
        QCOMPARE(blockAlignment() == Qt::AlignRight, follows);
    } else {
        QTextCharFormat big = style->format();
        QVERIFY(big.fontPointSize() != 31);
        big.setFontPointSize(31);
        // The size of 31 was checked not to be the style's own already, so finding it in the
        // document proves that the new format arrived. While the year box is being edited it must
        // not arrive.
        style->setFormat(big);
        QCOMPARE(pointSizeAt(1) == 31, follows);
    }
    if (editing)
        graphics->setEditing(false, QPointF(), false);
}

void TestTextItemGraphics::localFilesStayUnread()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("red.png"));
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // The file has to exist for the test to mean anything: were it missing, no red would be
    // painted whatever the text did.
    QVERIFY(red.save(path));
    const QString html =
        QStringLiteral("<html><body><p><img src=\"%1\" width=\"40\" height=\"40\"/>"
                       "<img src=\"file://%1\" width=\"40\" height=\"40\"/></p></body></html>")
            .arg(path);
    TextTree t;
    TextItem *text = t.addText(QRectF(10, 10, 150, 60));
    t.project.suspendUndo();
    text->setHtmlString(html);
    t.project.resumeUndo();
    for (const int context : {int(GraphicsScene::EditorContext), int(GraphicsScene::OrderPdfContext)}) {
        GraphicsScene render(context);
        auto *graphics = t.graphicsOf(text, context == GraphicsScene::EditorContext ? &t.scene : &render);
        QVERIFY(graphics);
        QCOMPARE(redPixels(paintEditor(graphics)), 0);
        // Asks the document for the picture directly, in case it was loaded but not painted. A
        // missing or a substitute picture passes; one of 40 by 40 pixels, the size of the real
        // file, does not.
        const QVariant picture =
            graphics->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(path));
        QVERIFY(picture.value<QImage>().size() != red.size());
    }
}

void TestTextItemGraphics::embossingPrintsBlack()
{
    TextTree t;
    AttributeValue gold(ProductAttribute::embossingColor);
    gold.setValue(AttributeValueKeys::id, QStringLiteral("gold"));
    // Red is 200 and blue 0, far beyond the distance of 60 that darkAndTintedPixels() calls
    // tinted, so gold letters cannot be taken for black or grey ones.
    gold.setValue(AttributeValueKeys::color, QStringLiteral("#c8a000"));
    t.project.setAttributeValue(ProductAttribute::embossingColor, gold);
    auto *embossed = t.addText<EmbossingTextItem>(QRectF(20, 20, 80, 30));
    t.project.suspendUndo();
    QTextDocument coloured;
    QTextCursor cursor(&coloured);
    QTextCharFormat large;
    large.setFontPointSize(28);
    cursor.insertText(QStringLiteral("GOLD"), large);
    embossed->setHtmlString(coloured.toHtml());
    t.project.resumeUndo();
    // Each call uses a scene of its own, so the graphics are made anew for that context. The
    // pixels are counted before the scene goes away at the end of the lambda.
    auto colours = [&](int context) {
        GraphicsScene render(context);
        return darkAndTintedPixels(paintEditor(t.graphicsOf(embossed, &render)));
    };
    // The order PDF must hold dark pixels and no tinted ones; the preview PDF must hold tinted
    // ones. The second check shows that the colour is really set, without which the first would
    // prove little.
    const auto pdf = colours(GraphicsScene::OrderPdfContext);
    QVERIFY(pdf.first > 0);
    QCOMPARE(pdf.second, 0);
    const auto preview = colours(GraphicsScene::PreviewPdfContext);
    QVERIFY(preview.second > 0);
    // The box's region of the order PDF's page.
    GraphicsScene order(GraphicsScene::OrderPdfContext);
    order.addItem(t.sheet->graphics(&order));
    VELMORA_COMPARE_REFERENCE(renderSceneRegion(&order, QRectF(20, 20, 80, 30), QSize(160, 60)),
                              QStringLiteral("graphics/reference/embossing_order_pdf.png"));
}

void TestTextItemGraphics::unstyledText_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("a paragraph") << QStringLiteral("<p>Hello world</p>");
    QTest::newRow("a size alone") << QStringLiteral(
        "<p><span style=\"font-size:20pt\">Hello world</span></p>");
    QTest::newRow("two paragraphs") << QStringLiteral("<p>Hello</p><p>world</p>");
}

// A text whose formats name no font (an older file, a design, pasted rich text) takes the box's
// style. It is painted as text, never highlighted as a selection, on screen and in the rendered
// pages, and typing into it adds to it.
void TestTextItemGraphics::unstyledText()
{
    QFETCH(QString, html);
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 30));
    t.project.suspendUndo();
    text->setHtmlString(html);
    t.project.resumeUndo();
    // The length after typing is compared with this text, read from the model before a scene has
    // built graphics for it.
    const QString plain = text->plainText();

    for (int context : {int(GraphicsScene::EditorContext), int(GraphicsScene::PreviewPdfContext),
                        int(GraphicsScene::OrderPdfContext)}) {
        GraphicsScene render(context);
        TextItemGraphics *graphics =
            t.graphicsOf(text, context == GraphicsScene::EditorContext ? nullptr : &render);
        QVERIFY(graphics);
        QVERIFY2(!graphics->textCursor().hasSelection(), qPrintable(QString::number(context)));
        QTextCursor first(graphics->document());
        first.setPosition(1);
        QCOMPARE(first.charFormat().fontFamilies().toStringList(),
                 text->charFormat().fontFamilies().toStringList());
        // A selection highlight would usually bring coloured pixels with it. Dark pixels with no
        // tinted ones mean the letters were painted in the text colour on a plain ground.
        const auto [dark, tinted] = darkAndTintedPixels(paintEditor(graphics));
        QVERIFY2(dark > 0, qPrintable(QString::number(context)));
        QVERIFY2(tinted == 0, qPrintable(QStringLiteral("%1: %2 tinted pixels").arg(context).arg(tinted)));
    }

    auto *graphics = t.graphicsOf(text);
    graphics->setEditing(true, t.centreOf(graphics), false);
    t.type(graphics, QStringLiteral("x"));
    graphics->setEditing(false, QPointF(), false);
    // Exactly one character more: for "Hello world" 12 after 11. Had the whole text been selected
    // on entering, the "x" would have replaced it and one character would be left.
    QCOMPARE(text->plainText().size(), plain.size() + 1);
    // Where the "x" went is left open. It is taken out again, and the first five characters,
    // "Hello" in each row, must still stand together.
    QVERIFY(text->plainText().remove(QLatin1Char('x')).contains(plain.left(5)));
}

void TestTextItemGraphics::drop_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("result"); // empty: refused
    QTest::newRow("while editing") << "text" << true << "b"
                                   << "abc";
    QTest::newRow("not editing") << "text" << false << "b"
                                 << "abc";
    QTest::newRow("embossing takes letters") << "embossing" << false << "b"
                                             << "abc";
    QTest::newRow("embossing refuses a question mark") << "embossing" << true << "?"
                                                       << "";
    QTest::newRow("embossing refuses a line break") << "embossing" << false << "x\ny"
                                                    << "";
    QTest::newRow("spine refuses a tab") << "spine" << true << "\t"
                                         << "";
    // what an editor makes a new line or paragraph of
    QTest::newRow("spine refuses a line separator")
        << "spine" << false << QString("x") + QChar::LineSeparator + "y"
        << "";
    QTest::newRow("spine refuses a paragraph separator")
        << "spine" << true << QString("x") + QChar::ParagraphSeparator + "y"
        << "";
    // The box already holds the two letters "ac", so 39 more make 41, one over the limit of 40.
    QTest::newRow("embossing refuses a 41st character")
        << "embossing" << false << QString(39, QLatin1Char('x')) << "";
}

// Dropped text goes in at the text cursor and reaches the model: at the end of an editing session,
// or at once as one step outside one; the validating boxes refuse what they would refuse typed.
void TestTextItemGraphics::drop()
{
    QFETCH(QString, kind);
    QFETCH(bool, editing);
    QFETCH(QString, dropped);
    QFETCH(QString, result);
    TextTree t;
    AttributeValue box(ProductAttribute::embossingBox);
    // With maxChars at 0 the product sets no smaller limit, and the 40 characters that the last
    // row counts on apply. The value is set before the box is created.
    box.setValue(AttributeValueKeys::maxChars, 0);
    t.project.setAttributeValue(ProductAttribute::embossingBox, box);
    TextItem *text = nullptr;
    if (kind == "spine")
        text = t.addText<SpineTextItem>(QRectF(20, 20, 150, 10));
    else if (kind == "embossing")
        text = t.addText<EmbossingTextItem>(QRectF(20, 20, 150, 10));
    else
        text = t.addText(QRectF(20, 20, 80, 30), QStringLiteral("ac"));
    auto *graphics = t.graphicsOf(text);
    QVERIFY(graphics);
    // The validating boxes get their "ac" through an editing session and the plain box through
    // addText(). The text goes in by the document's cursor, so no key filter is involved.
    if (kind != "text") {
        graphics->setEditing(true, t.centreOf(graphics), false);
        graphics->textCursor().insertText(QStringLiteral("ac"));
        graphics->setEditing(false, QPointF(), false);
    }
    QCOMPARE(text->plainText(), QStringLiteral("ac"));
    if (editing)
        graphics->setEditing(true, t.centreOf(graphics), false);
    QTextCursor cursor = graphics->textCursor();
    // Between the 'a' and the 'c', so a dropped "b" gives "abc".
    cursor.setPosition(1);
    graphics->setTextCursor(cursor);
    const int steps = t.stack()->count();
    QMimeData data;
    data.setText(dropped);
    QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
    event.setMimeData(&data);
    // The point lies towards the far corner of the plain box and not at the text cursor. The
    // result "abc" therefore shows that the text cursor decides the place, not the mouse.
    event.setScenePos(QPointF(95, 45));
    graphics->handleDrop(&event);
    const QString expected = result.isEmpty() ? QStringLiteral("ac") : result;
    QCOMPARE(graphics->document()->toPlainText(), expected);
    // The cast gives null for the plain box, which has no shake to look at. For the others a
    // running shake and a refused drop must go together.
    if (auto *validating = qobject_cast<InputValidatingTextItemGraphics *>(graphics))
        QCOMPARE(validating->shakeAnimation() != nullptr, result.isEmpty());
    if (editing)
        graphics->setEditing(false, QPointF(), false);
    QCOMPARE(text->plainText(), expected);
    // One step whether the drop was stored at once or on leaving the editor. The count was taken
    // after the first session, so the step that stored "ac" is not in it.
    QCOMPARE(t.stack()->count(), result.isEmpty() ? steps : steps + 1);
    // A refused drop left no step, so an undo here would take back the earlier edit instead.
    if (result.isEmpty())
        return;
    t.stack()->undo();
    QCOMPARE(text->plainText(), QStringLiteral("ac"));
}

// The near box is shifted by 2 mm only and overlaps the first; the far one starts at x 150, beyond
// the first box's right edge at 100. Null counts as no overlap.
void TestTextItemGraphics::overlap()
{
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 30), QStringLiteral("ac"));
    auto *graphics = t.graphicsOf(text);
    TextItem *near = t.addText(QRectF(22, 22, 80, 30), QStringLiteral("near"));
    TextItem *far = t.addText(QRectF(150, 70, 30, 20), QStringLiteral("far"));
    QVERIFY(graphics->textOverlaps(t.graphicsOf(near)));
    QVERIFY(!graphics->textOverlaps(t.graphicsOf(far)));
    QVERIFY(!graphics->textOverlaps(nullptr));
}

void TestTextItemGraphics::inputValidation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("embossing letter") << "embossing" << int(Qt::Key_A) << "a" << true;
    QTest::newRow("embossing digit") << "embossing" << int(Qt::Key_5) << "5" << true;
    QTest::newRow("embossing accent") << "embossing" << int(Qt::Key_unknown) << QString(QChar(0xE9)) << true;
    QTest::newRow("embossing infinity")
        << "embossing" << int(Qt::Key_unknown) << QString(QChar(0x221E)) << true;
    QTest::newRow("embossing space") << "embossing" << int(Qt::Key_Space) << " " << true;
    // A capital N with tilde is refused while the small accented letter above is taken, so being a
    // letter is not enough for embossing: the character has to be among those allowed.
    QTest::newRow("embossing N tilde")
        << "embossing" << int(Qt::Key_unknown) << QString(QChar(0xD1)) << false;
    QTest::newRow("embossing question mark") << "embossing" << int(Qt::Key_Question) << "?" << false;
    QTest::newRow("embossing enter") << "embossing" << int(Qt::Key_Return) << "\r" << false;
    QTest::newRow("embossing tab") << "embossing" << int(Qt::Key_Tab) << "\t" << false;
    // The question mark is one that embossing refuses. The spine takes it, so its filter does not
    // share the embossing's set of characters.
    QTest::newRow("spine letter") << "spine" << int(Qt::Key_Q) << "?" << true;
    QTest::newRow("spine enter") << "spine" << int(Qt::Key_Return) << "\r" << false;
    QTest::newRow("spine tab") << "spine" << int(Qt::Key_Tab) << "\t" << false;
    // "full" starts with 40 characters and "over" with 41. At the limit only keys that add text
    // are refused. Above it the filter is stricter: Home is refused too, while Left still gets
    // through.
    QTest::newRow("41st character") << "full" << int(Qt::Key_A) << "a" << false;
    QTest::newRow("backspace when full") << "full" << int(Qt::Key_Backspace) << "" << true;
    QTest::newRow("home when full") << "full" << int(Qt::Key_Home) << "" << true;
    QTest::newRow("home when over") << "over" << int(Qt::Key_Home) << "" << false;
    QTest::newRow("left when over") << "over" << int(Qt::Key_Left) << "" << true;
}

// The key filter of validating texts: refused keys never reach the editor and shake the box.
void TestTextItemGraphics::inputValidation()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    TextTree t;
    AttributeValue box(ProductAttribute::embossingBox);
    box.setValue(AttributeValueKeys::maxChars, 0);
    t.project.setAttributeValue(ProductAttribute::embossingBox, box);
    const QString start = kind == "full"   ? QString(40, QLatin1Char('a'))
                          : kind == "over" ? QString(41, QLatin1Char('a'))
                                           : QStringLiteral("ab");
    InputValidatingTextItem *item = nullptr;
    if (kind == "spine")
        item = t.addText<SpineTextItem>(QRectF(20, 20, 150, 10));
    else
        item = t.addText<EmbossingTextItem>(QRectF(20, 20, 150, 10));
    auto *graphics = t.graphicsOf<InputValidatingTextItemGraphics>(item);
    QVERIFY(graphics);
    graphics->setEditing(true, t.centreOf(graphics), false);
    QTextCursor cursor = graphics->textCursor();
    // Inserted through the document, past the key filter. This is the only way to get the 41
    // characters of the "over" rows into the editor.
    cursor.insertText(start);
    // At position 1 Left can move and Backspace can delete, so an accepted key of that sort leaves
    // a visible trace in the text or the cursor.
    cursor.setPosition(1);
    graphics->setTextCursor(cursor);
    const QString before = graphics->document()->toPlainText();
    const int position = graphics->textCursor().position();
    t.press(graphics, key, text);
    const bool changed =
        graphics->document()->toPlainText() != before || graphics->textCursor().position() != position;
    // An accepted key must change the text or move the cursor. Home is let off: when accepted it
    // passes here whether or not the cursor moved, and the shake check that follows is what tells
    // acceptance from refusal.
    QCOMPARE(changed || (key == Qt::Key_Home && accepted), accepted);
    QCOMPARE(graphics->shakeAnimation() != nullptr, !accepted);
    if (!accepted)
        QCOMPARE(graphics->shakeAnimation()->duration(), 700);

    // Composed input never enters; a refused paste inserts nothing.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("z"));
    t.scene.sendEvent(graphics->content(), &composed);
    QCOMPARE(graphics->document()->toPlainText().contains('z'), false);
    QVERIFY(!graphics->validateInput(QStringLiteral("\n")));
    graphics->setEditing(false, QPointF(), false);
}

// A refusal moves the graphics, never the model: three in a row leave the box in place, add no
// undo step and leave undo working; the box may go away mid-shake.
void TestTextItemGraphics::shakeMovesOnlyTheGraphics()
{
    TextTree t;
    auto *item = t.addText<EmbossingTextItem>(QRectF(20, 20, 150, 10));
    auto *graphics = t.graphicsOf<InputValidatingTextItemGraphics>(item);
    const QPointF rest = item->pos();
    const int steps = t.stack()->count();
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!graphics->validateInput(QStringLiteral("?")));
        // A short wait lets the animation run a few frames, so the model is looked at while the
        // graphics is moving. The next refusal then arrives during the shake of the one before.
        QTest::qWait(30);
        QCOMPARE(item->pos(), rest);
        // Undo must not be suspended while a shake runs, or an edit made in that time would go
        // unrecorded.
        QVERIFY(!t.project.isUndoSuspended());
    }
    QVERIFY(graphics->pos() != rest);
    // shakeAnimation() is null once the shake is over. A shake lasts 700 ms, so 2 seconds leave a
    // wide margin. The graphics has to be back exactly at its place, even though the later shakes
    // began while it was away from it.
    QTRY_VERIFY_WITH_TIMEOUT(!graphics->shakeAnimation(), 2000);
    QCOMPARE(graphics->pos(), rest);
    QCOMPARE(t.stack()->count(), steps);

    // Removed mid-shake: later edits record and undo normally.
    QVERIFY(!graphics->validateInput(QStringLiteral("?")));
    // The wait that follows is much shorter than the shake, so the animation's time runs on after
    // the box has been removed. The graphics pointer is not used again from here.
    t.sheet->contentLayer()->removeItem(item);
    QTest::qWait(50);
    TextItem *plain = t.addText(QRectF(20, 40, 60, 20), QStringLiteral("x"));
    const int before = t.stack()->count();
    plain->setHtmlString(htmlOf(QStringLiteral("y")));
    QCOMPARE(t.stack()->count(), before + 1);
    t.stack()->undo();
    QCOMPARE(plain->plainText(), QStringLiteral("x"));

    // Without a project there is no shake, but the input is refused.
    EmbossingTextItem loose;
    loose.initialize(QPointF(), QSizeF(50, 10));
    GraphicsScene scene(GraphicsScene::EditorContext);
    auto *alone = dynamic_cast<InputValidatingTextItemGraphics *>(loose.graphics(&scene));
    QVERIFY(alone);
    QVERIFY(!alone->validateInput(QStringLiteral("\r")));
    QVERIFY(!alone->shakeAnimation());
}

// outstanding is the state of the model, shown what the badge does. The state stays true while
// another sheet is shown, while editing and in preview drawing; only the badge is hidden in these
// cases. A text on the spine is not outstanding even when it lies beyond the page's area.
void TestTextItemGraphics::embossingBadge_data()
{
    QTest::addColumn<bool>("pokesOut");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("onSpine");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("outstanding");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("otherSheetShown");
    QTest::newRow("inside") << false << 0 << false << false << false << false << false << false;
    QTest::newRow("outside, overview") << true << 0 << false << false << false << true << true << false;
    QTest::newRow("outside, own sheet") << true << 1 << false << false << false << true << true << false;
    QTest::newRow("outside, another sheet shown")
        << true << 1 << false << false << false << true << false << true;
    QTest::newRow("outside, editing") << true << 1 << false << true << false << true << false << false;
    QTest::newRow("outside, preview") << true << 0 << false << false << true << true << false << false;
    QTest::newRow("on the spine") << true << 0 << true << false << false << false << false << false;
}

void TestTextItemGraphics::embossingBadge()
{
    QFETCH(bool, pokesOut);
    QFETCH(int, mode);
    QFETCH(bool, onSpine);
    QFETCH(bool, editing);
    QFETCH(bool, preview);
    QFETCH(bool, outstanding);
    QFETCH(bool, shown);
    QFETCH(bool, otherSheetShown);
    auto product = makeProductOfKind(3);
    Project project;
    project.setProduct(product.get());
    auto *cover = new MaterialCoverSheet;
    cover->initializeCover(QSizeF(200, 100), QRectF(8, 8, 184, 84), 10);
    project.addSheet(cover);
    auto *other = new Sheet;
    other->initialize(Sheet::DoublePage, QSizeF(200, 100), QRectF(0, 0, 200, 100));
    project.addSheet(other);
    project.connectToRoot();
    // In single-sheet mode the current sheet is the one on show. Choosing the other sheet hides
    // the cover without changing anything about the text on it.
    project.setCurrentSheet(otherSheetShown ? other : cover);
    auto *embossed = new EmbossingTextItem;
    embossed->initialize(QPointF(140, 30), QSizeF(50, 12));
    project.suspendUndo();
    cover->contentLayer()->addItem(embossed);
    embossed->setHtmlString(htmlOf(QStringLiteral("Name")));
    if (onSpine)
        embossed->setIsOnSpine(true);
    project.resumeUndo();
    // The editor scene of a view: in single-sheet mode it shows the project's current sheet.
    auto view = std::make_unique<DrawingView>(&project);
    GraphicsScene &scene = *view->graphicsScene();
    scene.setDisplayMode(mode, true);
    scene.addItem(scene.sheetOrbit(cover));
    auto *graphics = dynamic_cast<EmbossingTextItemGraphics *>(embossed->graphics(&scene));
    QVERIFY(graphics && graphics->errorBadge());
    // The text starts inside the area, so an outstanding state found later is due to the move.
    QCOMPARE(embossed->isOutstanding(), false);
    if (pokesOut) {
        // The text's right edge 1 mm beyond the front page's area (already inset by 6 mm).
        const QRectF area = cover->embossingAreas().constLast();
        // The text's rectangle is mapped from the editor to the box and then to the cover, so that
        // it can be compared with the area, which is in the cover's coordinates. It is the text
        // itself that counts, not the box around it.
        const QRectF text = graphics->mapRectToItem(
            cover->graphics(&scene),
            graphics->mapRectFromItem(graphics->content(), graphics->content()->documentRect()));
        // Moves the box by the distance that puts the text's right edge 1 mm past the area's. With
        // the area ending at 180 and the text at 170, the shift is 180 + 1 - 170 = 11, and the
        // text ends at 181.
        embossed->setPos(embossed->pos() + QPointF(area.right() + 1 - text.right(), 0));
    }
    QCOMPARE(embossed->isOutstanding(), outstanding);
    UserDefault::instance()->setPreviewDrawingMode(preview);
    if (editing)
        graphics->setEditing(true, graphics->content()->mapToScene(QPointF(5, 5)), false);
    // Called directly after the settings are made, so the check does not depend on which of the
    // changes above updates the badge by itself.
    graphics->updateWarningVisibility();
    QCOMPARE(graphics->errorBadge()->isVisible(), shown);
    QVERIFY(!graphics->errorBadge()->isWarning());
    QCOMPARE(graphics->errorBadge()->toolTip(),
             QStringLiteral("Embossing Text is too close on cropbox. Click for more information"));
    if (editing)
        graphics->setEditing(false, QPointF(), false);
    UserDefault::instance()->setPreviewDrawingMode(false);

    // Render scenes carry no badge.
    GraphicsScene render(GraphicsScene::OrderPdfContext);
    QVERIFY(!dynamic_cast<EmbossingTextItemGraphics *>(embossed->graphics(&render))->errorBadge());
    // The view goes before the product is taken from the project, so no scene is left to react to
    // that. The scene reference from above is invalid from here on.
    view.reset();
    project.setProduct(nullptr);
}

// The product's embossing colour and font reach every embossed text at once.
// A colour chosen while the embossing is typed leaves the typing steps as they were and shows once
// the typing ends.
void TestTextItemGraphics::embossingColourWhileTyping()
{
    TextTree t;
    auto *embossing = t.addText<EmbossingTextItem>(QRectF(20, 20, 60, 10), QStringLiteral("Ann"));
    auto *graphics = t.graphicsOf(embossing);
    QVERIFY(graphics);
    QUndoStack *typing = t.project.textEditUndoStack();
    graphics->setEditing(true, t.centreOf(graphics), false);
    QVERIFY(embossing->isEditing());
    QTextCursor cursor = graphics->textCursor();
    cursor.movePosition(QTextCursor::End);
    graphics->setTextCursor(cursor);
    t.type(graphics, QStringLiteral("a"));
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Anna"));
    QCOMPARE(typing->count(), 1);

    AttributeValue silver(ProductAttribute::embossingColor);
    silver.setValue(AttributeValueKeys::id, QStringLiteral("silver"));
    silver.setValue(AttributeValueKeys::color, QStringLiteral("#a0a0b0"));
    // The colour changes in the middle of a session with one typing step. Recolouring the document
    // now would put a change of its own into its history, and the undo and redo below would no
    // longer match "Ann" and "Anna".
    t.project.setAttribute(ProductAttribute::embossingColor, silver);
    typing->undo();
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Ann"));
    typing->redo();
    QCOMPARE(graphics->document()->toPlainText(), QStringLiteral("Anna"));

    graphics->setEditing(false, QPointF(), false);
    QCOMPARE(embossing->plainText(), QStringLiteral("Anna"));
    QTextCursor check(graphics->document());
    check.setPosition(1);
    // The colour was held back while typing, so after leaving the first character must have it
    // although nothing set it again.
    QCOMPARE(check.charFormat().foreground().color(), QColor(QStringLiteral("#a0a0b0")));
}

void TestTextItemGraphics::reloadWhileEditing_data()
{
    QTest::addColumn<QString>("reload");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text replaced by a command") << "htmlString"
                                                << "Replaced";
    QTest::newRow("preview mode switched") << "preview"
                                           << "Hello world";
}

// The editor reloaded while text is typed still takes keys and input-method text.
void TestTextItemGraphics::reloadWhileEditing()
{
    QFETCH(QString, reload);
    QFETCH(QString, shown);
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 80, 40), QStringLiteral("Hello"));
    auto *graphics = t.graphicsOf(text);
    QVERIFY(graphics);
    graphics->setEditing(true, t.centreOf(graphics), false);
    QVERIFY(text->isEditing());
    // The pointer is kept across the reload on purpose: the same content item must go on as the
    // editor.
    TextItemContentGraphics *editor = graphics->content();
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor->setTextCursor(cursor);
    t.type(graphics, QStringLiteral(" world"));
    QCOMPARE(editor->document()->toPlainText(), QStringLiteral("Hello world"));

    // The first way brings a new text from outside, and what was typed is lost. The second only
    // changes how the box is drawn, and the typed " world" must still be there, though the model
    // has not received it yet.
    if (reload == QLatin1String("htmlString")) {
        t.project.suspendUndo();
        text->setHtmlString(htmlOf(QStringLiteral("Replaced")));
        t.project.resumeUndo();
    } else {
        // The mode is left on until the end of the test and switched off by cleanup().
        UserDefault::instance()->setPreviewDrawingMode(true);
    }
    // A reload may not cost the item its editing flags: without the focus flag keys would not
    // arrive, and without the input method flag composed text would not.
    QVERIFY(editor->flags() & QGraphicsItem::ItemIsFocusable);
    QVERIFY(editor->flags() & QGraphicsItem::ItemAcceptsInputMethod);
    QVERIFY(editor->flags() & QGraphicsItem::ItemUsesExtendedStyleOption);
    QCOMPARE(editor->document()->toPlainText(), shown);
    t.type(graphics, QStringLiteral("s"));
    // The letter must come last, so the text cursor has to be at the end after a reload.
    // "Replaced" is shorter than the "Hello world" it takes the place of, so the old cursor
    // position, 11, does not exist in it.
    QCOMPARE(editor->document()->toPlainText(), shown + QLatin1Char('s'));

    graphics->setEditing(false, t.centreOf(graphics), false);
    QCOMPARE(text->plainText(), shown + QLatin1Char('s'));
    // The input method flag belongs to the session and is gone after it.
    QVERIFY(!(editor->flags() & QGraphicsItem::ItemAcceptsInputMethod));
}

void TestTextItemGraphics::embossingColourAndFont()
{
    TextTree t;
    auto *first = t.addText<EmbossingTextItem>(QRectF(20, 20, 60, 10));
    auto *second = t.addText<EmbossingTextItem>(QRectF(20, 40, 60, 10));
    t.project.suspendUndo();
    first->setHtmlString(htmlOf(QStringLiteral("One")));
    second->setHtmlString(htmlOf(QStringLiteral("Two")));
    t.project.resumeUndo();
    AttributeValue silver(ProductAttribute::embossingColor);
    silver.setValue(AttributeValueKeys::id, QStringLiteral("silver"));
    silver.setValue(AttributeValueKeys::color, QStringLiteral("#a0a0b0"));
    t.project.suspendUndo();
    t.project.setAttribute(ProductAttribute::embossingColor, silver);
    t.project.resumeUndo();
    // The attribute is set once on the project, yet both boxes must show it without being touched
    // themselves.
    for (EmbossingTextItem *item : {first, second}) {
        QTextCursor check(t.graphicsOf(item)->document());
        check.setPosition(1);
        QCOMPARE(check.charFormat().foreground().color(), QColor(QStringLiteral("#a0a0b0")));
    }
    AttributeValue font(ProductAttribute::embossingFont);
    font.setValue(AttributeValueKeys::id, QStringLiteral("mono"));
    font.setValue(AttributeValueKeys::fontfamily, QStringLiteral("DejaVu Sans Mono"));
    font.setValue(AttributeValueKeys::pointsize, 20);
    t.project.suspendUndo();
    first->setEmbossingFont(font);
    t.project.resumeUndo();
    QTextCursor check(t.graphicsOf(first)->document());
    check.setPosition(1);
    // family() gives the name that was asked for, not the font the system found for it, so the
    // check holds on a machine without this font.
    QCOMPARE(check.charFormat().font().family(), QStringLiteral("DejaVu Sans Mono"));
}

// Hostile rich text and geometry: no crash, no negative width, no NaN position.
void TestTextItemGraphics::badInput()
{
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 10, 10));
    auto *style = text->textItemStyle();
    t.project.suspendUndo();
    // Margins of 40 mm on both sides of a box 10 mm wide would leave 10 - 80 = -70 mm. The text
    // area has to stop at zero width instead of turning negative.
    style->setHorizontalMargin(40);
    style->setVerticalMargin(40);
    text->setHtmlString(QStringLiteral("<p><b>broken <i>html</p></table></td>"));
    t.project.resumeUndo();
    auto *graphics = t.graphicsOf(text);
    QVERIFY(graphics->document()->textWidth() >= 0);
    QVERIFY(std::isfinite(graphics->content()->pos().x()) && std::isfinite(graphics->content()->pos().y()));
    QCOMPARE(graphics->content()->boundingRect().width(), 0.0);

    QString nested;
    // None of the 500 tables is closed, so the parser has to close them itself. The text in the
    // innermost cell must survive.
    for (int i = 0; i < 500; ++i)
        nested += QStringLiteral("<table><tr><td>");
    nested += QStringLiteral("deep");
    QElapsedTimer timer;
    // The clock covers both the nested tables and the long text after them, so the limit of 20
    // seconds is for the two together.
    timer.start();
    text->setHtmlString(nested);
    QVERIFY(graphics->document()->toPlainText().contains(QStringLiteral("deep")) ||
            graphics->document()->isEmpty());
    QVERIFY(graphics->document()->toPlainText().contains(QStringLiteral("deep")));
    // 6 characters taken 131072 times are 786432, so the document must report more than 524288.
    // The check shows that the text was neither cut short nor dropped.
    text->setHtmlString(htmlOf(QStringLiteral("words ").repeated(1 << 17)));
    QVERIFY(graphics->document()->characterCount() > (1 << 19));
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));

    // Boxes without an outline (no style, or no size from a file): the bounds are the box's own
    // and come back at once (the outline's fallback asked the bounds, which asked the outline).
    TextItem *unstyled = t.addText(QRectF(50, 50, 30, 20));
    TextItem *flat = t.addText(QRectF(90, 50, 30, 20));
    t.project.suspendUndo();
    unstyled->setItemStyle(nullptr);
    flat->setSize(QSizeF(0, 0));
    t.project.resumeUndo();
    for (TextItem *box : {unstyled, flat}) {
        ItemGraphics *boxGraphics = t.graphicsOf(box);
        QVERIFY(boxGraphics);
        const QRectF bounds = boxGraphics->boundingRect();
        QVERIFY(std::isfinite(bounds.width()) && std::isfinite(bounds.height()));
        // The bounds may be larger than the box but not smaller. The flat box has no size at all,
        // and its shape must still not be empty.
        QVERIFY(bounds.width() >= box->size().width() && bounds.height() >= box->size().height());
        QVERIFY(!boxGraphics->shape().isEmpty());
    }
}

void TestTextItemGraphics::overlongWord_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("stored") << false;
    QTest::newRow("pasted while editing") << true;
}

void TestTextItemGraphics::overlongWord()
{
    // A single word of a megabyte is laid out in seconds and broken across lines, as any word
    // wider than the box is.
    QFETCH(bool, pasted);
    TextTree t;
    TextItem *text = t.addText(QRectF(20, 20, 40, 40));
    auto *graphics = t.graphicsOf(text);
    // 1048576 letters without a space, so the layout finds no place where a line could end between
    // words.
    const QString word(1 << 20, QLatin1Char('x'));
    QElapsedTimer timer;
    timer.start();
    if (pasted) {
        graphics->setEditing(true, t.centreOf(graphics), false);
        QTextCursor cursor = graphics->textCursor();
        cursor.insertText(word);
        // Leaving the editor stores the word in the model, and that time counts too. The length
        // check proves that nothing was cut off on the way.
        graphics->setEditing(false, QPointF(), false);
        QCOMPARE(text->plainText().size(), word.size());
    } else {
        text->setHtmlString(htmlOf(word));
    }
    QTextDocument *doc = graphics->document();
    QVERIFY(doc->size().height() > 0);
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(doc->firstBlock().layout()->lineCount() > 1000);

    // Once the word is gone, ordinary words wrap at their ends again, never inside.
    text->setHtmlString(htmlOf(QStringLiteral("wrapping words stay whole at line ends ").repeated(20)));
    const QTextBlock block = doc->firstBlock();
    const QString plain = block.text();
    QTextLayout *layout = block.layout();
    QVERIFY(layout->lineCount() > 2);
    // The last line is left out, as it ends with the text and not with a wrap. For the others the
    // last character must be a space: a line "wrapping words " starts at 0, is 15 long, and its
    // character 14 is the space after "words".
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        QVERIFY2(plain.at(line.textStart() + line.textLength() - 1).isSpace(), qPrintable(QString::number(i)));
    }
}

// The test class with Q_OBJECT is declared in this source file and not in a header, so the
// generated moc code has to be included below for its signals, slots and test functions to be
// found.
VELMORA_TEST_MAIN(TestTextItemGraphics)
#include "tst_textitemgraphics.moc"
