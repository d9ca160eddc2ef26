// A project of 100 sheets with 3 000 items (image boxes, text boxes and groups of boxes): the
// project's image-box collection plus a rebuild of its unique-image index, against the toolkit's
// findChildren over the same tree, interleaved in one run (median times and their ratio).
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kSheets = 100;
constexpr int kItemsPerSheet = 30;
constexpr int kRuns = 41;
// Highest accepted ratio of the project's median time to that of findChildren.
constexpr double kBar = 1.5;

// Returns the number of content items (group members included).
int buildProject(Project &project)
{
    int photo = 0;
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        int placed = 0;
        while (placed < kItemsPerSheet) {
            const QPointF pos(1.5 * placed, 2.25 * placed);
            // Positions 7, 17 and 27 start a group and skip ahead by three, to 10, 20 and 30, so
            // the loop ends on exactly 30 items.
            if (placed % 10 == 7) {
                // A group with two boxes: three items.
                auto *group = new ItemGroup;
                group->initialize(pos, QSizeF(80, 60));
                for (int i = 0; i < 2; ++i) {
                    auto *box = new ImageItem;
                    box->initialize(QPointF(i * 40, 0), QSizeF(40, 30));
                    box->setImageUniqueId(QStringLiteral("photo-%1").arg(photo++ % 500));
                    group->addItem(box);
                }
                sheet->contentLayer()->addItem(group);
                placed += 3;
                continue;
            }
            Item *item = nullptr;
            if (placed % 3 == 0) {
                item = new TextItem;
            } else {
                auto *box = new ImageItem;
                // Each sheet has 20 image boxes, 14 single and 6 in groups. Over 100 sheets that
                // makes 2000 boxes with 500 different ids.
                box->setImageUniqueId(QStringLiteral("photo-%1").arg(photo++ % 500));
                item = box;
            }
            // Shared by both kinds of box, which is why the pointer is of the base type; group
            // members get their geometry in the branch above.
            item->initialize(pos, QSizeF(40, 30));
            sheet->contentLayer()->addItem(item);
            ++placed;
        }
        project.addSheet(sheet);
    }
    project.connectToRoot();
    // Computed, not counted. It is right only as long as the groups fill each sheet to exactly
    // kItemsPerSheet.
    return kSheets * kItemsPerSheet;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ModelClassFactory::registerClasses();

    Project project;
    const int items = buildProject(project);

    std::vector<double> projectTimes;
    std::vector<double> toolkitTimes;
    qsizetype boxes = 0;
    qsizetype found = 0;
    qsizetype ids = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        boxes = project.imageItems().size();
        // Without this, runs after the first could be answered from the index built earlier, and
        // the time would no longer include a rebuild.
        project.invalidateUniqueImageIds();
        ids = project.uniqueImageIds().size();
        projectTimes.push_back(bench::ms(timer));

        timer.restart();
        // Qt searches the object tree recursively by default, so boxes inside groups are found
        // too. The count is printed next to that of imageItems(), where both should read 2000.
        found = project.findChildren<ImageItem *>().size();
        toolkitTimes.push_back(bench::ms(timer));
    }
    const double ours = bench::median(projectTimes);
    const double toolkit = bench::median(toolkitTimes);
    // With medians of 0.6 ms and 0.5 ms the ratio is 1.2, within the bar; 0.8 ms against 0.5 ms
    // gives 1.6 and exit code 1.
    const double ratio = ours / toolkit;
    std::printf("project of %d sheets, %d items, %lld image boxes (findChildren %lld), %lld unique ids\n",
                kSheets, items, static_cast<long long>(boxes), static_cast<long long>(found),
                static_cast<long long>(ids));
    std::printf("imageItems() + index rebuild %.3f ms, findChildren<ImageItem*>() %.3f ms, ratio %.2f (bar "
                "%.1f): %s\n",
                ours, toolkit, ratio, kBar, ratio <= kBar ? "within" : "ABOVE");
    return ratio <= kBar ? 0 : 1;
}
