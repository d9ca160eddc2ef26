// The copies and collections behind sheet drags and drops: `copiedSheets` of 50 double pages with
// 10 boxes each against copying the same sheets through their clipboard XML into objects made by
// the model factory, and `collectImageItems("ImageItem")` over a 100-sheet project against
// findChildren<ImageItem *> over the same sheets filtered by class name. Passes alternate in one
// run (a loaded machine shifts both alike); the figures are medians and their ratios.
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "util/DragMimeData.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

// The collection test uses twice as many sheets as the copy test because a single collecting pass
// is far shorter than a copying one.
constexpr int kCopiedSheets = 50;
constexpr int kCollectedSheets = 100;
constexpr int kBoxesPerSheet = 10;
constexpr int kCopyRuns = 9;
constexpr int kCollectRuns = 41;
// Largest accepted ratio of our median to the baseline's, used for both tests: 11 ms against 10 ms
// gives 1.1 and passes, 13 ms against 10 ms gives 1.3 and fails.
constexpr double kBar = 1.2;

// A double page with ten boxes: six image boxes, two text boxes, a sticker and a group of two
// image boxes.
Sheet *makeSheet(int index)
{
    auto *sheet = new DoublePageSheet;
    sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
    // Runs nine times: indexes 0 to 7 give one box each and index 8 gives a group of two, so the
    // ten boxes are counted without the group itself.
    for (int i = 0; i < kBoxesPerSheet - 1; ++i) {
        const QPointF pos(10 + 40 * i, 20 + 5 * i);
        Item *item = nullptr;
        if (i == 2 || i == 6) {
            item = new TextItem;
        } else if (i == 4) {
            item = new StickerItem;
        } else if (i == 8) {
            auto *group = new ItemGroup;
            group->initialize(pos, QSizeF(80, 40));
            for (int g = 0; g < 2; ++g) {
                auto *box = new ImageItem;
                box->initialize(QPointF(40 * g, 0), QSizeF(40, 40));
                // The 90 keeps grouped boxes apart from the direct ones: sheet 3 gives 390 and 391
                // here and 300 to 307 below, each padded with zeros to 32 digits. No two image
                // boxes of one project share a hash.
                box->setImageHash(QStringLiteral("%1").arg(index * 100 + 90 + g, 32, 10, QLatin1Char('0')));
                group->addItem(box);
            }
            sheet->contentLayer()->addItem(group);
            // The group already has its own place and its 80 x 40 size; the shared code after the
            // branches would initialize it again with 40 x 30 and add it a second time.
            continue;
        } else {
            auto *box = new ImageItem;
            box->setImageHash(QStringLiteral("%1").arg(index * 100 + i, 32, 10, QLatin1Char('0')));
            box->setImageSize(QSizeF(40, 30));
            item = box;
        }
        item->initialize(pos, QSizeF(40, 30));
        sheet->contentLayer()->addItem(item);
    }
    return sheet;
}

// The baseline copy: an object made by the factory, read through the clipboard XML.
QList<Sheet *> plainCopies(const QList<Sheet *> &sheets)
{
    // The caller owns the returned sheets; main deletes them after each pass.
    QList<Sheet *> copies;
    for (const Sheet *sheet : sheets) {
        // The class name is looked up at run time, so the copy gets the concrete type of its
        // source without this function naming DoublePageSheet.
        auto *copy = dynamic_cast<Sheet *>(Storable::createFromClassName(sheet->className()));
        Storable::copyThroughClipboard(sheet, copy);
        copies.append(copy);
    }
    return copies;
}

// findChildren searches the whole object tree and also matches classes derived from ImageItem. The
// class name test then keeps only the boxes that report exactly "ImageItem", which is the question
// collectImageItems is asked.
QList<ImageItem *> toolkitImageBoxes(const QList<Sheet *> &sheets)
{
    QList<ImageItem *> found;
    for (const Sheet *sheet : sheets) {
        const QList<ImageItem *> boxes = sheet->findChildren<ImageItem *>();
        for (ImageItem *box : boxes) {
            if (box->className() == QLatin1String("ImageItem"))
                found.append(box);
        }
    }
    return found;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Comes before any copy is made, because plainCopies creates its sheets from class names.
    ModelClassFactory::registerClasses();

    Project copied;
    QList<Sheet *> dragged;
    for (int s = 0; s < kCopiedSheets; ++s) {
        Sheet *sheet = makeSheet(s);
        copied.addSheet(sheet);
        dragged.append(sheet);
    }
    copied.connectToRoot();
    // Built once and outside the timed calls, so the figure covers copiedSheets alone and not the
    // making of the record.
    const SheetDragMimeData record(dragged);

    std::vector<double> copyTimes;
    std::vector<double> plainCopyTimes;
    qsizetype copies = 0;
    for (int run = 0; run < kCopyRuns; ++run) {
        QList<Sheet *> made;
        copyTimes.push_back(bench::ms([&] { made = record.copiedSheets(); }));
        copies = made.size();
        // Deleting happens outside the timed call. qDeleteAll leaves the dangling pointers in the
        // list, which is fine only because the next pass assigns a new list before anything reads
        // it.
        qDeleteAll(made);
        plainCopyTimes.push_back(bench::ms([&] { made = plainCopies(dragged); }));
        qDeleteAll(made);
    }

    Project collected;
    QList<Sheet *> sheets;
    for (int s = 0; s < kCollectedSheets; ++s) {
        Sheet *sheet = makeSheet(s);
        collected.addSheet(sheet);
        sheets.append(sheet);
    }
    collected.connectToRoot();
    std::vector<double> collectTimes;
    std::vector<double> toolkitTimes;
    qsizetype ours = 0;
    qsizetype theirs = 0;
    for (int run = 0; run < kCollectRuns; ++run) {
        collectTimes.push_back(bench::ms([&] {
            qsizetype count = 0;
            for (const Sheet *sheet : std::as_const(sheets))
                count += collectImageItems(sheet, QStringLiteral("ImageItem")).size();
            // Written once per pass, after the local sum is complete. The value of the last pass
            // is the one printed and compared.
            ours = count;
        }));
        toolkitTimes.push_back(bench::ms([&] { theirs = toolkitImageBoxes(sheets).size(); }));
    }

    const double copyMs = bench::median(copyTimes);
    const double plainCopyMs = bench::median(plainCopyTimes);
    const double copyRatio = copyMs / plainCopyMs;
    const double collectMs = bench::median(collectTimes);
    const double toolkitMs = bench::median(toolkitTimes);
    const double collectRatio = collectMs / toolkitMs;
    std::printf("copiedSheets of %d double pages with %d boxes each (%lld copies): %.2f ms, factory + "
                "copyThroughClipboard %.2f ms, ratio %.2f (bar %.1f): %s\n",
                kCopiedSheets, kBoxesPerSheet, static_cast<long long>(copies), copyMs, plainCopyMs, copyRatio,
                kBar, copyRatio <= kBar ? "within" : "ABOVE");
    std::printf("collectImageItems over %d sheets (%lld image boxes, findChildren %lld): %.3f ms, "
                "findChildren<ImageItem*> + class name %.3f ms, ratio %.2f (bar %.1f): %s\n",
                kCollectedSheets, static_cast<long long>(ours), static_cast<long long>(theirs), collectMs,
                toolkitMs, collectRatio, kBar, collectRatio <= kBar ? "within" : "ABOVE");
    // Equal counts are part of passing, so a collector that is quick because it misses boxes still
    // fails. makeSheet creates seven ImageItem objects per sheet, 700 over the 100 sheets.
    return copyRatio <= kBar && collectRatio <= kBar && ours == theirs ? 0 : 1;
}
