// Typing in a text box through the project's text-edit undo stack, and the functions on
// rich-text documents and formats with their debug dumps.
#include "LogCapture.h"
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "model/DefaultTextItemStyle.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/TextDocumentFunctions.h"
#include "util/TextEditUndoTrackingCommand2.h"

#include <QCoreApplication>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <cmath>
#include <memory>

using namespace velmora::test;

namespace {

// A text box on a page of a project with active undo stacks, and the editor's document.
struct Editing : TextEditUndoTrackingCommand2::TextGraphics
{
    // The box joins the page with undo suspended, so both stacks start empty. The connection is
    // made last and runs the handler for each step the document adds to its history, which turns
    // typing into steps on the project's text stack.
    Editing()
    {
        project.connectToRoot();
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::FirstPage, QSizeF(210, 297), QRectF(3, 3, 204, 291));
        project.addSheet(sheet);
        item = new TextItem;
        item->initialize(QPointF(10, 10), QSizeF(100, 40));
        project.suspendUndo();
        sheet->contentLayer()->addItem(item);
        project.resumeUndo();
        text = std::make_unique<QTextDocument>();
        // What the text graphics do for every step of their document's history.
        QObject::connect(text.get(), &QTextDocument::undoCommandAdded, &context,
                         [this] { TextEditUndoTrackingCommand2::pushDocumentStep(this); });
    }
    // Both getters return the current members, so a test can swap the item or drop the document
    // and later calls see the change.
    TextItem *textItem() const override { return item; }
    QTextDocument *document() const override { return text.get(); }

    // One character at the end, one step of the document's history.
    void type(const QString &character)
    {
        QTextCursor cursor(text.get());
        cursor.movePosition(QTextCursor::End);
        // The edit block makes the insertion a unit of its own, so typing a, b and c leaves three
        // steps in the history and not one merged insertion.
        cursor.beginEditBlock();
        cursor.insertText(character);
        cursor.endEditBlock();
    }
    QUndoStack *textStack() const { return project.textEditUndoStack(); }

    Project project;
    TextItem *item = nullptr;
    // Destroyed before the project, whose text stack may still hold steps made for this document.
    // Those steps must therefore cope with a document that is gone.
    std::unique_ptr<QTextDocument> text;
    // Receiver of the connection. As the last member it is destroyed first, which cuts the
    // connection before the document goes.
    QObject context;
};

// The weight is always set, even when normal, so two formats from here differ in values and not in
// which properties they have.
QTextCharFormat format(const QString &family, double size, const QColor &color, int weight = QFont::Normal)
{
    QTextCharFormat result;
    result.setFontFamilies({family});
    result.setFontPointSize(size);
    result.setForeground(color);
    result.setFontWeight(weight);
    return result;
}

// A document of runs of text, each with its format.
std::unique_ptr<QTextDocument> documentOf(const QList<QPair<QString, QTextCharFormat>> &runs)
{
    // The runs follow one another without a break: "abc" and "de" take the positions 0 to 3 and 3
    // to 5.
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (const auto &run : runs)
        cursor.insertText(run.first, run.second);
    return document;
}

} // namespace

// The first group of tests goes through the project's stack with an Editing of its own; the second
// calls the free functions on documents and formats directly.
class TestTextEditUndo : public QObject
{
    Q_OBJECT

private slots:
    void typingAddsStepsToTheTextStack();
    void undoAndRedoThroughTheProject();
    void nothingWhileUndoIsSuspended();
    void documentGoneLeavesTheStepsIdle();
    void textTranslatesInQObject();

    void collectCharFormats_data();
    void collectCharFormats();
    void sameCharFormat_data();
    void sameCharFormat();
    void lineHeightFactors();
    void dumps();
};

void TestTextEditUndo::typingAddsStepsToTheTextStack()
{
    Editing t;
    SignalRecorder recorder;
    // Listens to the project's announcement of a new step. Text steps go to their own stack and
    // must not cause it.
    recorder.record(QStringLiteral("will"), &t.project, &PropertyObserver::willAddNewUndoCommand);
    t.type(QStringLiteral("a"));
    t.type(QStringLiteral("b"));
    t.type(QStringLiteral("c"));
    // The document's history and the project's text stack have to stay in step, one entry for each
    // typed character.
    QCOMPARE(t.text->availableUndoSteps(), 3);
    QCOMPARE(t.textStack()->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(t.textStack()->text(i), QStringLiteral("TextBox edited"));
    QCOMPARE(t.project.undoStack()->count(), 0);
    QCOMPARE(recorder.count(QStringLiteral("will")), 0);
    // The push's own redo changed nothing: the document had made the change already.
    QCOMPARE(t.text->toPlainText(), QStringLiteral("abc"));
}

void TestTextEditUndo::undoAndRedoThroughTheProject()
{
    Editing t;
    t.type(QStringLiteral("a"));
    t.type(QStringLiteral("b"));
    t.type(QStringLiteral("c"));
    t.textStack()->undo();
    QCOMPARE(t.text->toPlainText(), QStringLiteral("ab"));
    // Undo changes the document, but that must not come back as a new step: the count stays 3
    // while the index drops to 2.
    QCOMPARE(t.textStack()->count(), 3);
    QCOMPARE(t.textStack()->index(), 2);
    QCOMPARE(t.project.undoStack()->count(), 0);
    t.textStack()->undo();
    QCOMPARE(t.text->toPlainText(), QStringLiteral("a"));
    t.textStack()->redo();
    QCOMPARE(t.text->toPlainText(), QStringLiteral("ab"));
    QCOMPARE(t.textStack()->count(), 3);
    // Undo is suspended for the item while the document changes.
    QVERIFY(!t.project.isUndoSuspended());
}

void TestTextEditUndo::nothingWhileUndoIsSuspended()
{
    Editing t;
    t.project.suspendUndo();
    // The document still records the character and the handler still runs; it just pushes nothing.
    t.type(QStringLiteral("a"));
    t.project.resumeUndo();
    QCOMPARE(t.textStack()->count(), 0);
    // Nor for a box outside a project.
    TextItem loose;
    loose.initialize(QPointF(0, 0), QSizeF(10, 10));
    // Undo is active again, so the missing project is the sole reason why no step is added.
    t.item = &loose;
    t.type(QStringLiteral("b"));
    QCOMPARE(t.textStack()->count(), 0);
}

void TestTextEditUndo::documentGoneLeavesTheStepsIdle()
{
    Editing t;
    t.type(QStringLiteral("a"));
    t.type(QStringLiteral("b"));
    // The steps stay on the stack after their document is deleted, so they must notice this before
    // using it.
    t.text.reset();
    t.textStack()->undo();
    t.textStack()->undo();
    t.textStack()->redo();
    // The stack still counts: two undos take the index from 2 to 0 and the redo to 1, although no
    // text changes.
    QCOMPARE(t.textStack()->index(), 1);
    t.textStack()->clear();
}

void TestTextEditUndo::textTranslatesInQObject()
{
    PairTranslator translator;
    translator.map("QObject", "TextBox edited");
    QCoreApplication::installTranslator(&translator);
    Editing t;
    t.type(QStringLiteral("a"));
    // The translator goes before the comparison, so the marker is found only if the text was
    // translated when the step was pushed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(t.textStack()->text(0),
             PairTranslator::marker(QStringLiteral("QObject"), QStringLiteral("TextBox edited")));
}

void TestTextEditUndo::collectCharFormats_data()
{
    // The number of different formats in the document. 0 stands for an empty document and -1 for a
    // null pointer; neither counts as uniform.
    QTest::addColumn<int>("formats");
    QTest::addColumn<bool>("uniform");

    QTest::newRow("one format") << 1 << true;
    QTest::newRow("two formats") << 2 << false;
    QTest::newRow("three formats") << 3 << false;
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("no document") << -1 << false;
}

void TestTextEditUndo::collectCharFormats()
{
    QFETCH(int, formats);
    QFETCH(bool, uniform);

    const QTextCharFormat plain = format(QStringLiteral("Lato"), 12, Qt::black);
    const QTextCharFormat bold = format(QStringLiteral("Lato"), 12, Qt::black, QFont::Bold);
    const QTextCharFormat large = format(QStringLiteral("Lato"), 30, Qt::red);
    QList<QPair<QString, QTextCharFormat>> runs{{QStringLiteral("one "), plain}};
    if (formats >= 2)
        runs.append({QStringLiteral("two"), bold});
    if (formats >= 3)
        runs.append({QStringLiteral("three"), large});
    // Adds a second run in the same format, so the uniform case also covers text that was inserted
    // in two pieces.
    if (formats == 1)
        runs.append({QStringLiteral("more"), plain});
    // For 0 and -1 the prepared runs are ignored and the document stays empty.
    std::unique_ptr<QTextDocument> document =
        formats > 0 ? documentOf(runs) : std::make_unique<QTextDocument>();

    QTextCharFormat found;
    // The leading :: is needed: inside the class the plain name would find the test slot of the
    // same name, not the function under test.
    QCOMPARE(::collectCharFormats(formats < 0 ? nullptr : document.get(), &found), uniform);
    if (uniform) {
        QCOMPARE(firstFontFamily(found), QStringLiteral("Lato"));
        QCOMPARE(found.fontPointSize(), 12.0);
        // The output argument can be left out when just the answer matters.
        QVERIFY(::collectCharFormats(document.get()));
    } else {
        // Without a common format the output must stay untouched, not hold the first format that
        // was met.
        QVERIFY(found.properties().isEmpty());
    }
}

void TestTextEditUndo::sameCharFormat_data()
{
    QTest::addColumn<QTextCharFormat>("a");
    QTest::addColumn<QTextCharFormat>("b");
    QTest::addColumn<bool>("same");

    const QTextCharFormat base = format(QStringLiteral("Lato"), 12, QColor(10, 20, 30));
    QTest::newRow("equal") << base << base << true;
    // Alpha 40 against the opaque default of 255 with equal red, green and blue: transparency is
    // left out of the comparison.
    QTest::newRow("only alpha differs")
        << base << format(QStringLiteral("Lato"), 12, QColor(10, 20, 30, 40)) << true;
    QTest::newRow("weight") << base << format(QStringLiteral("Lato"), 12, QColor(10, 20, 30), QFont::Bold)
                            << false;
    QTest::newRow("family") << base << format(QStringLiteral("Lora"), 12, QColor(10, 20, 30)) << false;
    QTest::newRow("size") << base << format(QStringLiteral("Lato"), 13, QColor(10, 20, 30)) << false;
    // NaN is unequal even to itself, so a format with such a size is not the same as its own copy.
    // A shortcut that compares the whole formats first could change this result.
    const QTextCharFormat notANumber = format(QStringLiteral("Lato"), std::nan(""), QColor(10, 20, 30));
    QTest::newRow("NaN size") << notANumber << notANumber << false;
    QTextCharFormat italic = base;
    italic.setFontItalic(true);
    QTest::newRow("italic") << base << italic << false;
    QTextCharFormat struck = base;
    struck.setFontStrikeOut(true);
    QTest::newRow("strike-out") << base << struck << false;
}

void TestTextEditUndo::sameCharFormat()
{
    QFETCH(QTextCharFormat, a);
    QFETCH(QTextCharFormat, b);
    QFETCH(bool, same);
    // Checked in both orders, as the answer must not depend on which format comes first.
    QCOMPARE(isSameCharFormat(a, b), same);
    QCOMPARE(isSameCharFormat(b, a), same);
}

void TestTextEditUndo::lineHeightFactors()
{
    QTextBlockFormat block;
    // A fresh block format has no line height set, and the factor must then be 1.0 and not 0.
    QCOMPARE(lineHeightFactor(block), 1.0);
    // Proportional heights are percentages: 150 / 100 gives 1.5, and setting 1.5 below stores 150
    // again.
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    QCOMPARE(lineHeightFactor(block), 1.5);
    QTextBlockFormat set;
    setLineHeightFactor(1.5, set);
    QCOMPARE(set.lineHeight(), 150.0);
    // The cast is there because lineHeightType() returns an int, not the enumeration.
    QCOMPARE(set.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
}

void TestTextEditUndo::dumps()
{
    LogCapture log;
    // The size with a fraction shows that 12.5 keeps its decimal while 12 is written without one.
    QTextCharFormat strong = format(QStringLiteral("Lato"), 12.5, QColor(255, 0, 0), QFont::Bold);
    strong.setFontItalic(true);
    strong.setFontUnderline(true);
    strong.setFontStrikeOut(true);
    const QTextCharFormat plain = format(QStringLiteral("Lato"), 12, Qt::black);
    std::unique_ptr<QTextDocument> document = documentOf(
        {{QStringLiteral("abc"), plain}, {QStringLiteral("de"), strong}, {QStringLiteral("f"), plain}});
    dumpTextDocument(document.get());
    // The ranges give the start and the position after the last character. The style letters
    // follow the color, and with none set the space before them remains, so the plain line ends in
    // a blank.
    QCOMPARE(log.texts(), (QStringList{"BEG document", "TC(0-3): Lato 12 #000000 ",
                                       "TC(3-5): Lato 12.5 #ff0000 BIUS", "END document"}));

    log.clear();
    QTextDocument empty;
    dumpTextDocument(&empty);
    dumpCharFormat(plain);
    dumpTextOption(nullptr);
    DefaultTextItemStyle style;
    // Defaults first, then the two alignments, which would otherwise be overwritten.
    style.initDefaults();
    style.setAlignment(Qt::AlignLeft);
    style.setVAlignment(Qt::AlignTop);
    dumpTextOption(&style);
    const QStringList texts = log.texts();
    // Three lines for the empty document, one for the format and one for the null style, which
    // puts the real style at index 5.
    QCOMPARE(texts.mid(0, 5),
             (QStringList{"BEG document", "-> empty", "END document", "TCF: Lato 12 #000000 ", "TS(null)"}));
    // value() returns an empty string when the list is too short, so a missing line fails the
    // check and does not read past the end. The part between the prefix and the alignments is left
    // open.
    QVERIFY2(texts.value(5).startsWith(QLatin1String("TS: ")), qPrintable(texts.value(5)));
    QVERIFY2(texts.value(5).endsWith(QLatin1String(" Left|Top")), qPrintable(texts.value(5)));

    log.clear();
    dumpTextDocumentHtml(document.get());
    // The HTML is logged as one message with its line breaks inside, not line by line. The next
    // check looks for the head element indented by four spaces on a line of its own.
    QCOMPARE(log.texts().size(), 1);
    QVERIFY(log.texts().constFirst().contains(QLatin1String("\n    <head>")));
}

VELMORA_TEST_MAIN(TestTextEditUndo)
#include "tst_texteditundo.moc"
