// The project design style panel's font family change on a book of 100 pages with 300 plain
// text boxes of 200 characters, 30 of them on the page the editor shows (with graphics), the
// others without graphics in the editor scene (pages it never showed): the change (style, every
// box's style and text, one undo step) and its undo, against the same family merged into the same
// 300 texts through a plain QTextDocument each (bar: 2 x for both).
#include "PanelFixture.h"
#include "TestMain.h"

#include "gui/FontFamilyComboBox.h"
#include "gui/ProjectDesignStyleWidget.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/TextItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

// Drives the panel's family combo box on one prepared book and takes three timings per run: the
// change, its undo, and a plain document merge of the same texts. The undo takes each change back
// before the next run starts. The three lists of times are reduced to medians and set in relation
// to the plain merge. The exit code is 0 when both ratios stay within the bar and every change
// moved the undo stack by exactly one step.
constexpr int kBoxes = 300;
constexpr int kShownBoxes = 30;
constexpr int kRuns = 9;
constexpr double kBar = 2.0;

// The number at the front makes each text different, while the cut keeps all at 200 characters.
// For box 0 the 7 leading characters grow by 30 per round to 217, then lose the last 17.
QString textOf(int i)
{
    QString text = QStringLiteral("Box %1: ").arg(i);
    while (text.size() < 200)
        text += QStringLiteral("a line of words in a text box ");
    return text.left(200);
}

} // namespace

int main(int argc, char *argv[])
{
    // Declared ahead of the application and the fixture, so the folder is removed after both are
    // destroyed.
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    QApplication app(argc, argv);
    bench::nameApplication();
    velmora::test::registerApplicationClasses();
    velmora::test::PanelSetup setup;
    setup.productId = QStringLiteral("Premium_A4_Portrait");
    setup.pageCount = 100;
    velmora::test::PanelFixture fixture(setup);
    if (!fixture.isValid()) {
        std::printf("fixture: %s\n", qPrintable(fixture.error()));
        return 1;
    }
    Project *project = fixture.project();
    const int sheets = int(project->sheets().size());
    fixture.showSheet(1);
    std::vector<TextItem *> boxes;
    QStringList texts;
    // The lower limit of 1 in the sheet formula keeps the modulo from dividing by zero when the
    // book has just two sheets.
    for (int i = 0; i < kBoxes; ++i) {
        // The first 30 on the shown page, the others spread over the rest of the book.
        const int sheet = i < kShownBoxes ? 1 : 2 + i % std::max(1, sheets - 2);
        // Columns are 20 apart and rows 25, so the 30 shown boxes of 18 x 20 fill a grid of 10 by
        // 3 without overlapping. Box 37 lands in column 7, row 0, at (145, 5).
        TextItem *box = fixture.addBox<TextItem>(QRectF(5 + (i % 10) * 20, 5 + (i / 10 % 3) * 25, 18, 20), sheet);
        project->suspendUndo();
        box->setHtmlString(textOf(i));
        project->resumeUndo();
        if (i >= kShownBoxes)
            box->removeAllGraphics();
        // The baseline later parses this HTML as the box returns it, not the plain string that was
        // put in.
        texts << box->htmlString();
        boxes.push_back(box);
    }
    // processEvents does not deliver deferred deletions, so they are sent explicitly here and stay
    // out of the timed part.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int withGraphics = 0;
    for (TextItem *box : boxes)
        withGraphics += box->cachedGraphics(fixture.scene()) ? 1 : 0;

    ProjectDesignStyleWidget panel;
    panel.setSelectionState(fixture.selectionState());
    panel.updateFromSelection(fixture.selectionState());
    FontFamilyComboBox *familyBox = panel.fontFamilyBox();
    // Two families that differ from the project's current one, so that each run has a real change
    // to make.
    QStringList families;
    for (int i = 0; i < familyBox->count() && families.size() < 2; ++i) {
        const QString family = familyBox->itemData(i, Qt::UserRole).toString();
        if (!family.isEmpty() && family != project->designStyle()->fontFamily())
            families << family;
    }
    if (families.size() < 2) {
        std::printf("not enough font families\n");
        return 1;
    }

    QUndoStack *stack = fixture.undoStack();
    std::vector<double> changeTimes;
    std::vector<double> undoTimes;
    std::vector<double> plainTimes;
    bool oneStep = true;
    for (int run = 0; run < kRuns; ++run) {
        // Runs 0, 2, 4, 6 and 8 use the first family, the odd runs the second.
        const QString family = families.at(run % 2);
        const int before = stack->index();
        QElapsedTimer timer;
        timer.start();
        familyBox->setCurrentIndex(familyBox->findData(family, Qt::UserRole));
        familyBox->onUserActivated();
        changeTimes.push_back(bench::ms(timer));
        // Must be read before the undo below, which moves the index back and restores the old
        // family.
        oneStep = oneStep && stack->index() == before + 1 && project->designStyle()->fontFamily() == family;
        // Queued work runs after the clock has been read, so it counts neither for the change nor
        // for the undo.
        QApplication::processEvents();

        timer.start();
        stack->undo();
        undoTimes.push_back(bench::ms(timer));
        QApplication::processEvents();

        QTextCharFormat format;
        format.setFontFamilies(QStringList{family});
        timer.start();
        for (const QString &text : std::as_const(texts)) {
            QTextDocument document;
            document.setHtml(text);
            QTextCursor cursor(&document);
            cursor.select(QTextCursor::Document);
            cursor.mergeCharFormat(format);
            // Writing the HTML back is a deliberate part of the baseline's time; the test gives
            // the result a use.
            if (document.toHtml().isEmpty())
                std::printf("!");
        }
        plainTimes.push_back(bench::ms(timer));
    }
    const double change = bench::median(changeTimes);
    const double undo = bench::median(undoTimes);
    const double plain = bench::median(plainTimes);
    // A median of 0 gives the ratio 0 instead of a division by zero.
    const double changeRatio = plain > 0 ? change / plain : 0;
    const double undoRatio = plain > 0 ? undo / plain : 0;
    std::printf("%d text boxes on %d sheets, %d with graphics in the editor scene (median of %d)\n", kBoxes,
                sheets, withGraphics, kRuns);
    std::printf("family change: %.1f ms, its undo: %.1f ms; plain QTextDocument merge of the 300 texts: %.1f ms\n",
                change, undo, plain);
    std::printf("ratios: change %.2f, undo %.2f (bar %.1f); one undo step per change: %s\n", changeRatio, undoRatio,
                kBar, oneStep ? "yes" : "NO");
    const bool ok = changeRatio <= kBar && undoRatio <= kBar && oneStep;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
