// The text style panel on the panel fixture's offscreen editor: `updateFromSelection` with 50
// selected text boxes of 2,000 characters in 20 formatting runs each (not editing), and one refresh
// after a cursor move in a box being edited whose 20,000 characters (200 runs) are all selected.
// The baseline of each is the distinct character and block formats of the same documents, collected
// by walking their text fragments. The per-position walk the fragment walk stands for is timed
// once for the edited box, for comparison. Bars: 3x the baseline each, and no refresh above 50 ms.
#include "PanelFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "graphics/GraphicsScene.h"
#include "graphics/TextItemGraphics.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/FontSizeComboBox.h"
#include "gui/LineHeightComboBox.h"
#include "gui/TextStyleWidget.h"
#include "model/DefaultTextItemStyle.h"
#include "model/TextItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kBoxes = 50;
constexpr int kRunsPerBox = 20;
// Both texts are built from runs of this length: 20 runs make the 2,000 characters of a selected
// box, 200 runs the 20,000 of the edited one. Some printed lines spell out "50 boxes" and "20,000
// characters", so they have to be changed together with these constants.
constexpr int kCharactersPerRun = 100;
constexpr int kEditedRuns = 200;
// Each repeat times the baseline and then the panel, so both medians come from the same stretch of
// the run.
constexpr int kRepeats = 15;

// Spins the event loop for the whole time instead of sleeping: processEvents returns as soon as
// nothing is pending, and the 5 ms only caps one pass. It lets layouts, paints and queued calls of
// the setup finish before anything is timed.
void settle(int milliseconds = 50)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// `runs` runs of `kCharactersPerRun` characters, sizes and weights varying, a paragraph every five
// runs.
QString textHtml(int runs, int seed)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int run = 0; run < runs; ++run) {
        // The test for run 0 avoids an empty first paragraph. 20 runs give 4 paragraphs, 200 runs
        // give 40.
        if (run > 0 && run % 5 == 0)
            cursor.insertBlock();
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Arial")});
        // The seed shifts the cycle of sizes from 9 to 14 points and of weights, so boxes with
        // neighbouring seeds differ at the same run. With seed 7, run 0 is 10 points at weight 400
        // and run 2 is 12 points at weight 700.
        format.setFontPointSize(9 + (run + seed) % 6);
        format.setFontWeight((run + seed) % 3 == 0 ? 700 : 400);
        // 37 and 360 have no common factor, so a hue returns only after 360 runs. All 200 runs of
        // the edited box therefore differ in colour, which keeps neighbouring runs from merging
        // into one fragment and makes every run a distinct format.
        format.setForeground(QBrush(QColor::fromHsv((run * 37 + seed) % 360, 200, 180)));
        QString text(kCharactersPerRun, QLatin1Char('a' + run % 26));
        // Spaces at 9, 19 and so on up to 99 make words of nine letters, so the layout can wrap
        // the lines.
        for (int i = 9; i < text.size(); i += 10)
            text[i] = QLatin1Char(' ');
        cursor.insertText(text, format);
    }
    return document.toHtml();
}

// The baseline: the distinct formats of a document's fragments and blocks.
int fragmentFormats(const QTextDocument *document)
{
    // The lists are searched linearly, so the cost grows with the fragments times the distinct
    // formats found so far. In the edited box each of the 200 fragments is new and is compared
    // with all before it, about 19,900 comparisons.
    QList<QTextCharFormat> chars;
    QList<QTextBlockFormat> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!blocks.contains(block.blockFormat()))
            blocks.append(block.blockFormat());
        // An empty paragraph has no fragments and adds only its block format.
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!chars.contains(format))
                chars.append(format);
        }
    }
    return int(chars.size() + blocks.size());
}

// The walk of every position.
int positionFormats(const QTextCursor &cursor)
{
    QList<QTextCharFormat> chars;
    // A cursor's charFormat is that of the character before it, or of the one after it at the
    // start of a non-empty paragraph. The walk therefore begins one past the selection's start and
    // includes its end: a selection from 3 to 5 looks at positions 4 and 5. An empty selection
    // gives 0.
    for (int position = cursor.selectionStart() + 1; position <= cursor.selectionEnd(); ++position) {
        // Moving a copy leaves the caller's selection as it is; setPosition would drop it.
        QTextCursor at(cursor);
        at.setPosition(position);
        const QTextCharFormat format = at.charFormat();
        if (!chars.contains(format))
            chars.append(format);
    }
    return int(chars.size());
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared first, the folder is destroyed last, after the panel, the fixture and the
    // application.
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    QApplication app(argc, argv);
    bench::nameApplication();
    velmora::test::registerApplicationClasses();

    velmora::test::PanelFixture fixture;
    if (!fixture.isValid()) {
        std::printf("fixture: %s\n", qPrintable(fixture.error()));
        return 1;
    }
    fixture.showSheet(0);
    QList<Item *> boxes;
    fixture.project()->suspendUndo();
    for (int i = 0; i < kBoxes; ++i) {
        // Ten boxes per row with gaps of 2: box 23 lands at (84, 80). The last row ends at 198,
        // above the edited box that starts at 220.
        auto *box = fixture.addBox<TextItem>(QRectF((i % 10) * 28, (i / 10) * 40, 26, 38));
        box->setHtmlString(textHtml(kRunsPerBox, i));
        boxes.append(box);
    }
    // Left out of `boxes`, so the first measurement does not include this much longer text.
    auto *edited = fixture.addBox<TextItem>(QRectF(10, 220, 250, 150));
    edited->setHtmlString(textHtml(kEditedRuns, 7));
    fixture.project()->resumeUndo();
    fixture.selectItems(boxes);
    settle();

    std::printf("text style panel: %d boxes of %d characters in %d runs; one edited box of %d characters "
                "(%d runs) all selected (%d repeats)\n",
                kBoxes, kRunsPerBox * kCharactersPerRun, kRunsPerBox, kEditedRuns * kCharactersPerRun,
                kEditedRuns, kRepeats);

    TextStyleWidget panel;
    panel.resize(320, 900);
    panel.setSelectionState(fixture.selectionState());
    panel.show();
    settle();

    velmora::test::StallProbe probe;
    // 1. the 50 boxes.
    std::vector<double> baseline;
    std::vector<double> update;
    // Taken once, so every repeat hands the panel the same selection.
    const EditorSelectionState state = fixture.selectionState();
    int sink = 0;
    probe.start();
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        baseline.push_back(bench::ms([&] {
            for (Item *box : std::as_const(boxes)) {
                const TextItemGraphics *graphics =
                    static_cast<TextItem *>(box)->textItemGraphics(fixture.scene());
                sink += fragmentFormats(graphics->document());
            }
        }));
        update.push_back(bench::ms([&] { panel.updateFromSelection(state); }));
        // Work that the update only queued runs here, outside its timed call but still under the
        // probe, so it can show in the longest busy time.
        QApplication::processEvents();
    }
    probe.stop();
    const qint64 busySelection = probe.longestBusyMs();
    // The breakdown runs after the probe has stopped and so cannot lengthen the busy time reported
    // below. Its timings are arguments of one call, evaluated in no fixed order, so none may rely
    // on another having run before it.
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_PARTS")) {
        std::printf(
            "  parts: gather %.3f ms, box style panel %.3f ms, controls %.3f ms, saved style %.3f ms\n",
            bench::ms([&] { sink += int(panel.gatherFormatState().horizontalAlignments.size()); }),
            bench::ms([&] { panel.itemStylePanel()->updateFromSelection(state); }),
            bench::ms([&] { panel.updateControls(); }), bench::ms([&] { panel.updateSavedTextStyle(); }));
        TextFormatState parts;
        std::printf("  parts: item styles %.3f ms\n", bench::ms([&] { panel.summarizeItemStyles(parts); }));
        QList<QTextCharFormat> chars;
        QList<QTextBlockFormat> blocks;
        const double walk = bench::ms([&] {
            for (Item *box : std::as_const(boxes)) {
                QTextCursor cursor(
                    static_cast<TextItem *>(box)->textItemGraphics(fixture.scene())->document());
                cursor.select(QTextCursor::Document);
                // The lists of the boxes are appended without merging, so a format found in two
                // boxes is counted twice in the number printed below.
                chars.append(TextStyleWidget::charFormatsOfCursor(cursor));
                blocks.append(TextStyleWidget::blockFormatsOfCursor(cursor));
            }
        });
        std::printf("  parts: walk %.3f ms, summaries %.3f ms + %.3f ms (%lld formats)\n", walk,
                    bench::ms([&] { panel.summarizeCharFormats(chars, parts); }),
                    bench::ms([&] { panel.summarizeBlockFormats(blocks, parts); }),
                    static_cast<long long>(chars.size()));
    }

    // 2. the edited box with everything selected.
    fixture.selectItems({edited});
    // The panel is brought to the single box before editing starts, so the timed refreshes do not
    // pay for the change of selection.
    panel.updateFromSelection(fixture.selectionState());
    TextItemGraphics *editor = edited->textItemGraphics(fixture.scene());
    fixture.scene()->setEditingItemGraphics(editor, QPointF(), false);
    QTextCursor all(editor->document());
    all.select(QTextCursor::Document);
    // The cursor is set once editing is on, and the settling after it takes up whatever refresh
    // this causes before the timing starts.
    editor->setTextCursor(all);
    settle();
    std::vector<double> editBaseline;
    std::vector<double> refresh;
    probe.start();
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        editBaseline.push_back(bench::ms([&] { sink += fragmentFormats(editor->document()); }));
        // Emitting the signal stands for a cursor move without changing the selection, so every
        // repeat handles the same 20,000 characters. Only slots that run directly are inside the
        // time; queued ones run in the processEvents that follows.
        refresh.push_back(bench::ms([&] { emit editor->cursorPositionChanged(); }));
        QApplication::processEvents();
    }
    probe.stop();
    const qint64 busyEditing = probe.longestBusyMs();
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_PARTS")) {
        std::printf("  editing parts: gather %.3f ms, saved style %.3f ms, size box %.3f ms, line height box "
                    "%.3f ms, "
                    "family box %.3f ms, clone %.3f ms\n",
                    bench::ms([&] { sink += int(panel.gatherFormatState().horizontalAlignments.size()); }),
                    bench::ms([&] { panel.updateSavedTextStyle(); }),
                    bench::ms([&] { panel.sizeBox()->setFontSize(12); }),
                    bench::ms([&] { panel.lineHeightBox()->setLineHeight(1.0); }),
                    bench::ms([&] { panel.familyBox()->setFontFamily(QStringLiteral("Arial")); }),
                    bench::ms([&] { delete DefaultTextItemStyle::clone(edited->textItemStyle()); }));
    }
    // Read before editing is ended below. With "NO" the refresh times say nothing about the
    // panel's work on this editor.
    const bool editorFollowed = panel.editor() == editor;
    // Timed only once because it makes a cursor for each of the about 20,000 positions.
    const double positionWalk = bench::ms([&] { sink += positionFormats(editor->textCursor()); });
    fixture.scene()->setEditingItemGraphics(nullptr, QPointF(), false);

    const double selectionRatio = bench::median(update) / bench::median(baseline);
    const double editRatio = bench::median(refresh) / bench::median(editBaseline);
    std::printf("  baseline: fragment formats of the 50 documents   median %8.3f ms\n",
                bench::median(baseline));
    std::printf("  updateFromSelection, 50 boxes                    median %8.3f ms   longest %8.3f ms\n",
                bench::median(update), *std::max_element(update.begin(), update.end()));
    std::printf("  ratio %.2f (bar 3)\n", selectionRatio);
    std::printf("  baseline: fragment formats of the edited document median %8.3f ms\n",
                bench::median(editBaseline));
    std::printf("  cursor-move refresh, 20,000 characters selected  median %8.3f ms   longest %8.3f ms\n",
                bench::median(refresh), *std::max_element(refresh.begin(), refresh.end()));
    std::printf("  ratio %.2f (bar 3); the panel followed the editor: %s\n", editRatio,
                editorFollowed ? "yes" : "NO");
    std::printf("  for comparison: the per-position walk of the selection %8.3f ms\n", positionWalk);
    std::printf("  GUI thread: longest busy %lld ms (selection), %lld ms (editing); bar 50 ms\n",
                static_cast<long long>(busySelection), static_cast<long long>(busyEditing));
    // Using `sink`, a sum of counts, in the result keeps the compiler from dropping the walks. The
    // bars are there for reading the output; the exit code does not depend on them.
    return sink < 0 ? 1 : 0;
}
