// Text boxes: applying the project design style to 300 boxes of five formatted paragraphs each,
// against filling a text document from the same texts, selecting everything, merging the format
// and writing the HTML again in a plain loop.
#include "BenchSupport.h"

#include "model/DefaultTextItemStyle.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Gives one set of generated HTML strings to the project's text boxes and to a loop over plain
// text documents. A round first changes the shared design, copies its font, size and colour into a
// character format and puts the original HTML back into the boxes; then it times both sides. The
// two lambdas see the current design and format because they work on state that main changes
// between rounds.
constexpr int kItems = 300;
constexpr int kRuns = 7;

// Even paragraphs are centred, odd ones left-aligned, and sizes run from 10 to 29. The colour is
// padded to six hex digits: seed 1 with p = 0 gives 11pt and #001eef, from 7919.
QString formattedText(int seed)
{
    QString html;
    for (int p = 0; p < 5; ++p) {
        html += QStringLiteral("<p align=\"%1\"><span style=\"font-size:%2pt; color:#%3\">Paragraph %4 "
                               "of box %5 </span><b>with bold</b>, <i>italic</i> and "
                               "<span style=\"font-family:Courier\">mono</span> words.</p>")
                    .arg(p % 2 ? QStringLiteral("left") : QStringLiteral("center"))
                    .arg(10 + (seed + p) % 20)
                    .arg((seed * 7919 + p * 104729) % 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(p)
                    .arg(seed);
    }
    return html;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ModelClassFactory::registerClasses();

    Project project;
    project.connectToRoot();
    // The pointer is kept after the design is handed to the project, because the rounds below
    // change the design through it.
    auto *design = new ProjectDesignStyle;
    design->initDefaults();
    project.setDesignStyle(design);
    auto *sheet = new Sheet;
    sheet->initialize(Sheet::FirstPage, QSizeF(500, 500), QRectF(0, 0, 500, 500));
    project.addSheet(sheet);
    project.suspendUndo();
    std::vector<TextItem *> items;
    QStringList texts;
    for (int i = 0; i < kItems; ++i) {
        auto *item = new TextItem;
        // Twenty columns by fifteen rows with a step of 25: item 45 sits at (125, 50).
        item->initialize(QPointF((i % 20) * 25, (i / 20) * 25), QSizeF(24, 24));
        sheet->contentLayer()->addItem(item);
        texts << formattedText(i);
        item->setHtmlString(texts.last());
        items.push_back(item);
    }

    // Captured by reference in the plain lambda, so the values assigned in a round are the ones
    // that round merges.
    QTextCharFormat format;
    int run = 0;
    auto styled = [&]() {
        for (TextItem *item : items)
            item->resetStyleOwnProperties();
    };
    auto plain = [&]() {
        for (const QString &text : std::as_const(texts)) {
            QTextDocument document;
            document.setHtml(text);
            QTextCursor cursor(&document);
            // The merge reaches the whole text only through this selection. It overwrites just the
            // properties set in format, so bold and italic stay.
            cursor.select(QTextCursor::Document);
            cursor.mergeCharFormat(format);
            const QString html = document.toHtml();
            if (html.isEmpty())
                std::printf("!");
        }
    };
    std::vector<double> styledTimes;
    std::vector<double> plainTimes;
    // Eight rounds, of which the first is a warm-up and is not recorded.
    for (int r = 0; r < kRuns + 1; ++r) {
        // A new design each run, so that every run changes the style and every character.
        ++run;
        // Run 1 uses Courier, size 11 and hue 40; run 2 uses Arial, size 12 and hue 80.
        // Neighbouring runs therefore differ in all three values.
        design->setFontFamily(run % 2 ? QStringLiteral("Courier") : QStringLiteral("Arial"));
        design->setFontSize(10 + run);
        design->setTextColor(QColor::fromHsv((run * 40) % 360, 200, 200));
        // Starts from an empty format and reads the values back from the design, so both sides
        // apply the same ones.
        format = QTextCharFormat();
        format.setFontFamilies(QStringList{design->fontFamily()});
        format.setFontPointSize(design->fontSize());
        format.setForeground(QBrush(design->textColor()));
        // Puts the unstyled text back outside the timing; otherwise a run would start from the
        // HTML the run before had styled.
        for (int i = 0; i < kItems; ++i)
            items[size_t(i)]->setHtmlString(texts.at(i));
        const double s = bench::ms(styled);
        const double p = bench::ms(plain);
        if (r > 0) {
            styledTimes.push_back(s);
            plainTimes.push_back(p);
        }
    }
    // Undo was suspended before the boxes were filled, so the timed runs work without it as well.
    project.resumeUndo();
    const double s = bench::median(styledTimes);
    const double p = bench::median(plainTimes);
    std::printf(
        "design style on %d text boxes of 5 paragraphs: %.1f ms, QTextDocument merge baseline %.1f ms, "
        "ratio %.2f (bar 1.5)\n",
        kItems, s, p, s / p);
    return 0;
}
