// The project element of a generated 100-sheet project with 3 000 items (300 of them text boxes):
// reading it (every object built, the upgrade's font repair included) against parsing the same
// bytes into a bare DOM, the font repair of the 300 unchanged texts against filling text
// documents from the same strings, and writing against serialising the DOM of the written bytes.
#include "BenchSupport.h"

#include "core/Storable.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/BuiltInFonts.h"

#include <QApplication>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Builds a project in memory, writes it once to XML bytes, then times reading and writing beside
// plain Qt work on the same input. The strings given to the text boxes are kept in a list, so the
// setHtml baseline works on the same texts as the font repair. A round opens the bytes, repairs
// the opened project, writes it and serialises a DOM of what was written, so its steps depend on
// that order. Item counts are checked before a round's figures are kept, and medians are printed
// at the end.
constexpr int kSheets = 100;
constexpr int kItemsPerSheet = 30;
constexpr int kTextsPerSheet = 3;
constexpr int kRuns = 5;

// Chained arg calls fill the lowest numbered place first, so the size goes into the first place
// and the seed into the second. Seed 25 gives 11pt (10 + 25 % 12) and "Caption 25".
QString text(int seed)
{
    return QStringLiteral(
               "<p><span style=\"font-family:'Arial'; font-size:%1pt;\">Caption %2 of the page</span> "
               "<span style=\"font-family:'Lato'; font-weight:700;\">in bold</span></p>")
        .arg(10 + seed % 12)
        .arg(seed);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0.3"));
    ModelClassFactory::registerClasses();
    builtInFontFamilies();
    ProductManager::instance()->loadProducts();
    Product *product = ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait"));
    if (!product) {
        std::printf("no product\n");
        return 1;
    }

    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(product, true, error));
    if (!project) {
        std::printf("no project: %s\n", qPrintable(error));
        return 1;
    }
    // Undo stays suspended while sheets and items are added and is resumed before the project is
    // written.
    project->suspendUndo();
    QList<Sheet *> sheets;
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        sheets << sheet;
    }
    project->appendSheets(sheets);
    QStringList texts;
    int count = 0;
    for (Sheet *sheet : std::as_const(sheets)) {
        for (int i = 0; i < kItemsPerSheet; ++i, ++count) {
            // Six columns by five rows, with the integer division i / 6 picking the row: i = 29
            // lands at (300, 200).
            const QPointF pos((i % 6) * 60.0, (i / 6) * 50.0);
            // The first three places of a sheet become texts, the other 27 images. count runs on
            // across sheets, so the second sheet's texts get the seeds 30, 31 and 32.
            if (i < kTextsPerSheet) {
                auto *item = new TextItem;
                item->initialize(pos, QSizeF(55, 20));
                texts << text(count);
                item->setHtmlString(texts.constLast());
                sheet->contentLayer()->addItem(item);
            } else {
                auto *item = new ImageItem;
                item->initialize(pos, QSizeF(55, 45));
                item->setImageUniqueId(QStringLiteral("photo-%1").arg(count));
                sheet->contentLayer()->addItem(item);
            }
        }
    }
    project->resumeUndo();
    const QByteArray bytes = project->toXmlData(Storable::File);

    std::vector<double> openTimes, domTimes, repairTimes, htmlTimes, writeTimes, serialiseTimes;
    std::unique_ptr<Project> opened;
    QDomDocument written;
    // One round more than kRuns: round 0 warms up and is dropped below, which leaves five samples
    // for each median.
    for (int r = 0; r < kRuns + 1; ++r) {
        // The previous run's objects go outside the measured parts.
        opened.reset();
        written = QDomDocument();
        // Hides the outer project of the same name. The object is created outside the timing and
        // handed to opened right after the read, which then owns it until the next round.
        auto *project = new Project;
        const double open = bench::ms([&] { project->initFromData(bytes, Storable::File); });
        opened.reset(project);
        // The document lives inside the lambda, so tearing it down is timed along with the parse.
        const double dom = bench::ms([&] {
            QDomDocument document;
            document.setContent(bytes);
        });
        const double repair = bench::ms([&] { opened->repairTextFonts(); });
        const double html = bench::ms([&] {
            for (const QString &t : std::as_const(texts)) {
                QTextDocument document;
                document.setHtml(t);
            }
        });
        QByteArray out;
        // Building the elements and turning them into bytes are timed together. The bytes leave
        // the lambda through out, because they are parsed below to give the serialising baseline
        // its DOM; both sides use an indent of 4.
        const double write = bench::ms([&] {
            XmlTree tree;
            XmlElement root = tree.createDocumentElement(QStringLiteral("Project"));
            opened->saveToNode(root, Storable::File);
            out = tree.toByteArray(4);
        });
        written.setContent(out);
        const double serialise = bench::ms([&] { out = written.toByteArray(4); });
        // Runs in the warm-up round too: 300 texts and 100 * 27 = 2 700 images must come back, or
        // the program ends with 1 before it prints a ratio.
        if (opened->textItems().size() != texts.size() ||
            opened->imageItems(QStringLiteral("ImageItem")).size() !=
                kSheets * (kItemsPerSheet - kTextsPerSheet)) {
            std::printf("the project did not read back\n");
            return 1;
        }
        if (r == 0)
            continue;
        openTimes.push_back(open);
        domTimes.push_back(dom);
        repairTimes.push_back(repair);
        htmlTimes.push_back(html);
        writeTimes.push_back(write);
        serialiseTimes.push_back(serialise);
    }
    const double open = bench::median(openTimes), dom = bench::median(domTimes);
    const double repair = bench::median(repairTimes), html = bench::median(htmlTimes);
    const double write = bench::median(writeTimes), serialise = bench::median(serialiseTimes);
    std::printf("project of %d sheets, %d items, %d texts, %lld bytes\n", kSheets, kSheets * kItemsPerSheet,
                int(texts.size()), qlonglong(bytes.size()));
    // A ratio of 2 means twice the baseline's median time. The bars are printed for the reader and
    // do not change the exit code.
    std::printf("open: %.1f ms, QDomDocument::setContent %.1f ms, ratio %.2f (bar 4)\n", open, dom,
                open / dom);
    std::printf("font repair: %.1f ms, QTextDocument::setHtml %.1f ms, ratio %.2f (bar 1.2)\n", repair, html,
                repair / html);
    std::printf("write: %.1f ms, QDomDocument::toByteArray %.1f ms, ratio %.2f (bar 1.5)\n", write, serialise,
                write / serialise);
    return 0;
}
