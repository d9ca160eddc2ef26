// A background photo for the whole project: one 6000 x 4000 JPEG dropped in the page overview of
// a generated photo book (a cover and 50 double pages) and answered "Whole project", through the
// drop actor's background handler. Baseline in the same run: one registration of that photo
// (stored in the project file, read once) followed by the assignment of the stored image to the
// background box of every sheet, in one macro. Each run takes a new project file, so that every
// run stores the photo anew; runs alternate, five each, median. The question's own round trip (an
// empty box answered the same way) is timed apart and reported. Everything runs on the GUI
// thread: its wall and CPU times are reported.
// Bar: the drop at most 1.5 x the baseline (the photo is read and stored once, then shared).
#include "DialogResponder.h"

#include "graphics/DragDropActor.h"
#include "graphics/DrawingView.h"
#include "graphics/DropState.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "graphics/SheetOrbit.h"
#include "model/BackgroundImageItem.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ModelClassFactory.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QMessageBox>

#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "BookSupport.h"

namespace {

constexpr int kDoublePages = 50;
constexpr int kRuns = 5;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Book
{
    explicit Book(Product *product)
    {
        QString error;
        if (!project.createFile(error))
            std::fprintf(stderr, "no project file: %s\n", qPrintable(error));
        bench::finishBook(project, bench::startBook(project, product, kDoublePages));
    }
    ~Book() { project.setProduct(nullptr); }
    // Every sheet shows the photo.
    bool allAssigned(const QString &hash) const
    {
        const QList<Sheet *> sheets = project.sheets();
        for (const Sheet *sheet : sheets) {
            const BackgroundImageItem *item = sheet->backgroundImageItem(DataTypes::FullPage);
            if (!item || item->imageHash() != hash)
                return false;
        }
        return true;
    }
    Project project;
};

struct Timing
{
    double wall = 0;
    double cpu = 0;
};

template <typename Work> Timing timed(Work work)
{
    const double cpu = threadCpuMs();
    Timing timing;
    timing.wall = bench::ms(std::function<void()>(work));
    timing.cpu = threadCpuMs() - cpu;
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-backgrounddrop-XXXXXX"));
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);
    QApplication app(argc, argv);
    bench::nameApplication();
    GoogleAnalyticsManager::setEventSinkForTesting(
        [](AnalyticsCategory, const QString &, const QString &, int) {});
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    ProductManager::instance()->loadProducts();
    Product *product = ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait"));
    if (!product) {
        std::fprintf(stderr, "no catalogue product\n");
        return 2;
    }
    bool ok = true;
    const QStringList files =
        bench::photoFiles(root.filePath(QStringLiteral("photos")), 1, 6000, 4000, 7, ok);
    if (!ok || files.isEmpty()) {
        std::fprintf(stderr, "no photo\n");
        return 2;
    }
    const QUrl url = QUrl::fromLocalFile(files.constFirst());
    QString expectedHash;
    QSize pixelSize;
    ImageManager::identifyImageData(bench::readFile(files.constFirst()), expectedHash, pixelSize);

    std::vector<double> dropWall, dropCpu, baseWall, baseCpu, questionWall;
    bool allShared = true;
    for (int run = 0; run < kRuns + 1; ++run) {
        const bool measured = run > 0;
        {
            Book book(product);
            auto view = std::make_unique<DrawingView>(&book.project);
            GraphicsScene *scene = view->graphicsScene();
            scene->setDisplayMode(GraphicsScene::OverviewMode, true);
            view->resize(1600, 1000);
            view->show();
            for (int i = 0; i < 10; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            DragDropActor *actor = scene->dragDropActor();
            SheetOrbit *orbit = scene->findSheetOrbit(book.project.sheets().at(1));
            DropState state;
            state.scene = scene;
            state.sheetGraphics = orbit ? orbit->sheetGraphics() : nullptr;
            state.sheetPos = QPointF(213, 150);
            state.backgroundTarget = true;
            state.urls = {url};
            QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
            event.setDropAction(Qt::CopyAction);
            velmora::test::DialogResponder responder;
            responder.answer(velmora::test::DialogAnswer::button(QStringLiteral("Whole project")));
            const Timing drop = timed([&] { actor->dropBackground(state, &event); });
            allShared = allShared && book.allAssigned(expectedHash);
            if (measured) {
                dropWall.push_back(drop.wall);
                dropCpu.push_back(drop.cpu);
            }
            // The question alone, answered the same way.
            responder.answer(velmora::test::DialogAnswer::button(QStringLiteral("Whole project")));
            const Timing question = timed([&] {
                QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Cancel);
                box.addButton(QStringLiteral("This page"), QMessageBox::NoRole);
                box.addButton(QStringLiteral("Whole project"), QMessageBox::YesRole);
                box.exec();
            });
            if (measured)
                questionWall.push_back(question.wall);
        }
        {
            Book book(product);
            ImageManager *manager = book.project.imageManager();
            const Timing base = timed([&] {
                DbFile::FaceInfo face;
                const QString id = ImageItem::storeUrlImage(manager, url, true, false, &face);
                book.project.beginMacro(QStringLiteral("baseline"));
                const QList<Sheet *> sheets = book.project.sheets();
                for (Sheet *sheet : sheets) {
                    if (BackgroundImageItem *item = sheet->backgroundImageItem(DataTypes::FullPage))
                        item->assignStoredUrlImage(url, id, face, false);
                }
                book.project.endMacro();
            });
            allShared = allShared && book.allAssigned(expectedHash);
            if (measured) {
                baseWall.push_back(base.wall);
                baseCpu.push_back(base.cpu);
            }
        }
    }

    const double drop = bench::median(dropWall);
    const double base = bench::median(baseWall);
    const double question = bench::median(questionWall);
    const double ratio = base > 0 ? drop / base : 0;
    const bool pass = allShared && ratio <= 1.5;
    std::printf("photo book: cover + %d double pages; one %dx%d JPEG (%lld bytes) as background of the whole "
                "project, %d runs each\n",
                kDoublePages, pixelSize.width(), pixelSize.height(),
                static_cast<long long>(QFileInfo(files.constFirst()).size()), kRuns);
    std::printf(
        "drop (question included) median %.1f ms wall, %.1f ms GUI-thread CPU; question alone %.1f ms\n",
        drop, bench::median(dropCpu), question);
    std::printf("baseline (one registration + %d assignments) median %.1f ms wall, %.1f ms GUI-thread CPU\n",
                kDoublePages + 1, base, bench::median(baseCpu));
    std::printf("every sheet shows the photo: %s; ratio %.2f (bar 1.5): %s\n", allShared ? "yes" : "no",
                ratio, pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
