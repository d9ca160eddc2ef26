// Opening a theme pack of 50 designs with 20 sheets each and asking it for the designs of one
// product family, against the least an opening has to do: opening the container and decrypting
// the pack's own document row. Interleaved runs on the same file; median times, their ratio and
// the number of designs the question loaded.
#include "core/DbFile.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

// Writes a pack of generated designs to a temporary folder and then opens that file again in each
// run. A run times the bare container read, the full opening and the question for one product's
// designs, then looks through the pack's entries to see which projects are loaded. The opening and
// the question are timed apart, so designs loaded by the question do not count towards the
// opening. Speed and loading both decide the exit code.
constexpr int kDesigns = 50;
constexpr int kSheets = 20;
constexpr int kRuns = 15;
constexpr double kBar = 1.5;
// Designs of ten product families, five of each.
const char *const kProducts[] = {
    "Premium_A4_Portrait",  "Panorama",          "Premium_Square_30", "Softcover_A5_Portrait",
    "Calendar_A4_Portrait", "Wired_A4_Portrait", "Photo_Card_A6",     "Poster_A3",
    "Canvas_30x20",         "Folded_Card_A6"};

// Makes 20 sheets with five image boxes in a row and one text below. The boxes start at x = 10,
// 90, 170, 250 and 330 and are 70 wide, so they end at 400 on a sheet 420 wide. The caller owns
// the result.
std::unique_ptr<Project> design(Product *product)
{
    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(product, true, error));
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        for (int i = 0; i < 6; ++i) {
            Item *item = nullptr;
            if (i == 5) {
                auto *text = new TextItem;
                text->initialize(QPointF(10, 250), QSizeF(200, 30));
                text->setHtmlStringNoUndo(QStringLiteral("<p>Sheet %1</p>").arg(s));
                item = text;
            } else {
                auto *box = new ImageItem;
                box->initialize(QPointF(10 + 80 * i, 20), QSizeF(70, 100));
                item = box;
            }
            sheet->contentLayer()->addItem(item);
        }
        project->addSheet(sheet);
    }
    return project;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    // Classes, file hooks and products are set up before the first pack is created, because the
    // code below writes, reads and looks up all three kinds.
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    ProductManager::instance()->loadProducts();

    // Deletes the folder with the pack in it when main ends, so it has to outlive the runs.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("bench.themepack"));
    QString error;
    {
        // The enclosing block destroys this pack before the timing starts, so the runs work from
        // the saved file and not from objects still in memory.
        std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
        if (!pack) {
            std::printf("cannot create the pack: %s\n", qPrintable(error));
            return 1;
        }
        for (int i = 0; i < kDesigns; ++i) {
            // i % 10 goes through the product list five times, so the first product gets designs
            // 0, 10, 20, 30 and 40.
            Product *product = ProductManager::instance()->product(QString::fromLatin1(kProducts[i % 10]));
            std::unique_ptr<Project> source = design(product);
            // source still owns the project after the call and frees it at the end of the pass, so
            // addProject must not take it over.
            if (!source || !pack->addProject(source.get())) {
                std::printf("cannot add design %d\n", i);
                return 1;
            }
        }
        if (!pack->saveAs(path, error)) {
            std::printf("cannot save the pack: %s\n", qPrintable(error));
            return 1;
        }
    }
    Product *asked = ProductManager::instance()->product(QString::fromLatin1(kProducts[0]));

    std::vector<double> opens;
    std::vector<double> baselines;
    std::vector<double> questions;
    int loaded = 0;
    int matching = 0;
    int loadedOthers = 0;
    QString packId;
    for (int run = 0; run < kRuns; ++run) {
        // The files are closed outside the timings; which comes first alternates.
        const auto baselineRun = [&] {
            DbFile file;
            baselines.push_back(bench::ms([&] {
                QString text;
                file.open(path, text);
                packId = file.documentId();
                if (file.documentData(packId).isEmpty())
                    std::printf("the pack's row does not read\n");
            }));
            file.close();
        };
        // Even runs do the baseline first and odd runs do it after the opening, so the gain from a
        // file already cached does not go to one side alone.
        if (run % 2 == 0)
            baselineRun();
        std::unique_ptr<ThemePack> pack;
        // The cast gives null both when nothing was opened and when the document is not a theme
        // pack, and the check below ends the program in either case.
        opens.push_back(
            bench::ms([&] { pack.reset(dynamic_cast<ThemePack *>(Document::createFromFile(path, error))); }));
        if (!pack) {
            std::printf("cannot open the pack: %s\n", qPrintable(error));
            return 1;
        }
        if (run % 2 == 1)
            baselineRun();
        QList<Project *> designs;
        questions.push_back(bench::ms([&] { designs = pack->projectsForProduct(asked); }));
        loaded = int(designs.size());
        // The counters restart in each run, so the report shows the last run and not a sum.
        matching = 0;
        loadedOthers = 0;
        for (const ThemePack::ProjectInfo &entry : pack->projectEntries()) {
            const bool match = entry.themePackKey == asked->themePackKey();
            matching += match ? 1 : 0;
            // Counts entries of other products that hold a project, meaning the question loaded
            // more than it was asked for.
            loadedOthers += !match && entry.project ? 1 : 0;
        }
    }

    const double open = bench::median(opens);
    const double baseline = bench::median(baselines);
    const double ratio = baseline > 0 ? open / baseline : 0.0;
    std::printf("themepack_open: %d designs of %d sheets, file %lld bytes\n", kDesigns, kSheets,
                QFileInfo(path).size());
    std::printf("  baseline (container open + pack row decrypted): %.2f ms\n", baseline);
    std::printf("  open (ThemePack from the file):                 %.2f ms  ratio %.2f (bar %.1f)\n", open,
                ratio, kBar);
    std::printf("  projectsForProduct(%s): %.2f ms, %d designs loaded of %d matching, %d others loaded\n",
                qPrintable(asked->themePackKey()), bench::median(questions), loaded, matching, loadedOthers);
    // Passes if the opening takes at most 1.5 times the baseline (30 ms against 20 ms is still
    // within), all matching designs came back and no others were loaded. Otherwise the exit code
    // is 1.
    const bool ok = ratio <= kBar && loaded == matching && loadedOthers == 0;
    std::printf("  %s\n", ok ? "within the bar" : "OUTSIDE THE BAR");
    return ok ? 0 : 1;
}
