// The issue check before an order, on the GUI thread: a book of 100 sheets with 600 image boxes
// (300 photos, each shown twice) and 300 text boxes. The baseline, timed in the same run, is one
// walk over the same items asking each box `hasContent` and `isOutstanding`. Bars: the check takes
// at most 50 ms and at most 10 times the baseline (the duplicate-photo rule must not make it
// quadratic in the number of boxes). Median times of interleaved runs.
#include "ProductFixture.h"

#include "core/Storable.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectIssues.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kSheets = 100;
constexpr int kImageBoxesPerSheet = 6;
constexpr int kTextBoxesPerSheet = 3;
// The 600 image boxes are exactly twice this number. The printed text and the expected 600
// duplicates depend on each photo being used more than once.
constexpr int kPhotos = 300;
constexpr int kRuns = 31;
constexpr double kTimeBarMs = 50.0;
// Both bars have to hold: with a baseline of 2 ms, a check of 15 ms passes at 7.5 times, while one
// of 30 ms fails at 15 times although it is below 50 ms.
constexpr double kRatioBar = 10.0;

// Patches the fixture's XML as text, parses it and constructs the product from the root element.
// The caller owns the result.
std::unique_ptr<Product> bookProduct()
{
    velmora::test::ProductFixture fixture;
    fixture.pageMin = 2;
    fixture.pageMax = 400;
    QString xml = fixture.xml();
    // Puts the minimum resolution in front of every price element; if the fixture had none, the
    // text would stay unchanged and the product would have no such limit from here.
    xml.replace("<price>", "<minImageResolution>150</minImageResolution><price>");
    QDomDocument document;
    Storable::parseDocument(xml.toUtf8(), &document);
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("bench"));
}

// Expects a project that already has its product and is connected to its root. The boxes are laid
// out without overlap, images at y 10 to 30 and texts at y 80 to 100, since main() accepts no
// issue besides the duplicate photos.
void buildBook(Project &project)
{
    // Undo stays suspended until the whole book is built, so resumeUndo() has to be reached at the
    // end.
    project.suspendUndo();
    int box = 0;
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        // Sheet 0 is the first page, sheet 99 the last, and the 98 between them are double pages.
        // The sizes below leave a margin of 3 on each side: 410 + 6 = 416 and 205 + 6 = 211.
        const int type = s == 0 ? Sheet::FirstPage : s == kSheets - 1 ? Sheet::LastPage : Sheet::DoublePage;
        sheet->initialize(type, type == Sheet::DoublePage ? QSizeF(416, 156) : QSizeF(211, 156),
                          type == Sheet::DoublePage ? QRectF(3, 3, 410, 150) : QRectF(3, 3, 205, 150));
        project.addSheet(sheet);
        for (int i = 0; i < kImageBoxesPerSheet; ++i, ++box) {
            auto *image = new ImageItem;
            image->initialize(QPointF(10 + 30 * i, 10), QSizeF(25, 20));
            sheet->contentLayer()->addItem(image);
            // Box 0 and box 300 both get benchphoto0. With six boxes per sheet, the two uses of a
            // photo lie 50 sheets apart.
            const QString hash = QStringLiteral("benchphoto%1").arg(box % kPhotos);
            // The bench creates no photo files, so the size is supplied here and must agree with
            // the one in the content below.
            ImageManager::cacheImageSize(hash, QSize(3000, 2000));
            ImageItemContent content;
            content.imageHash = hash;
            content.imageSize = QSize(3000, 2000);
            image->assignImage(content);
        }
        for (int i = 0; i < kTextBoxesPerSheet; ++i) {
            auto *text = new TextItem;
            text->initialize(QPointF(10 + 40 * i, 80), QSizeF(35, 20));
            text->setHtmlString(QStringLiteral("<p>Page %1</p>").arg(s));
            sheet->contentLayer()->addItem(text);
        }
    }
    project.resumeUndo();
}

// The baseline: the same items, each asked for its content and whether it reaches the cropping.
int baselineWalk(const Project &project)
{
    int answers = 0;
    for (const Sheet *sheet : project.sheets()) {
        for (const Item *item : sheet->itemsOfClass(QString())) {
            if (!qobject_cast<const ImageItem *>(item) && !qobject_cast<const TextItem *>(item))
                continue;
            // The answers are summed and later printed, so the calls have a visible result and
            // cannot be dropped as unused work.
            answers += item->hasContent() ? 1 : 0;
            answers += item->isOutstanding() ? 1 : 0;
        }
    }
    return answers;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/bench-projectissues-XXXXXX"));
    if (!root.isValid())
        return 1;
    for (const char *sub : {"home", "config", "data", "cache", "tmp"})
        QDir().mkpath(root.filePath(QString::fromLatin1(sub)));
    // The variables are set before QApplication exists, so that paths derived from them during
    // startup already lead below the temporary root.
    qputenv("HOME", QFile::encodeName(root.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath("cache")));
    qputenv("TMPDIR", QFile::encodeName(root.filePath("tmp")));

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0.3"));
    // Only warnings and critical messages produce text with this pattern; debug and info messages
    // come out empty.
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));
    ModelClassFactory::registerClasses();

    std::unique_ptr<Product> product = bookProduct();
    auto project = std::make_unique<Project>();
    QString error;
    if (!project->createFile(error)) {
        std::printf("project file: %s\n", qPrintable(error));
        return 1;
    }
    project->setProduct(product.get());
    project->connectToRoot();
    buildBook(*project);

    std::vector<double> checkTimes;
    std::vector<double> baselineTimes;
    int answers = 0;
    qsizetype raised = 0;
    qsizetype duplicates = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Only the construction is timed; reading the issues afterwards falls outside the sample.
        const ProjectIssues issues(project.get());
        checkTimes.push_back(bench::ms(timer));
        raised = issues.issues().size();
        // Reset in each run, so the final value is the count of the last run and not a sum over 31
        // runs.
        duplicates = 0;
        for (const ProjectIssues::IssueInfo &issue : issues.issues()) {
            if (issue.code == ProjectIssues::ImageUsedTwice) {
                for (const IssueItem &entry : issue.items)
                    duplicates += entry.items.size();
            }
        }

        timer.restart();
        answers = baselineWalk(*project);
        baselineTimes.push_back(bench::ms(timer));
    }
    const double check = bench::median(checkTimes);
    const double baseline = bench::median(baselineTimes);
    // A baseline too short to measure gives ratio 0, which leaves the decision to the time bar.
    const double ratio = baseline > 0 ? check / baseline : 0;
    // Guards against a fast but wrong result: exactly one issue may be raised, and it must list
    // all 600 image boxes.
    const bool shapeOk = raised == 1 && duplicates == kSheets * kImageBoxesPerSheet;
    const bool passed = shapeOk && check <= kTimeBarMs && ratio <= kRatioBar;
    std::printf("book of %d sheets, %d image boxes (%d photos, each twice), %d text boxes; %d answers\n",
                kSheets, kSheets * kImageBoxesPerSheet, kPhotos, kSheets * kTextBoxesPerSheet, answers);
    std::printf("issues raised %lld, boxes listed under \"used more than once\" %lld%s\n",
                static_cast<long long>(raised), static_cast<long long>(duplicates),
                shapeOk ? "" : " (UNEXPECTED)");
    std::printf("ProjectIssues %.3f ms (bar %.0f ms), baseline walk %.3f ms, ratio %.2f (bar %.0f): %s\n",
                check, kTimeBarMs, baseline, ratio, kRatioBar, passed ? "within" : "ABOVE");
    // The project was given a plain pointer to the product, so it is destroyed first, while the
    // product still exists.
    project.reset();
    return passed ? 0 : 1;
}
