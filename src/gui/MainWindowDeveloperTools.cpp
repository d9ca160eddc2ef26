// The main window's developer tools: a layout-debugging style sheet, preview images of a theme
// pack's presets, a stress test of the project file and the image loading, and maintenance of
// the theme packs in the developer's folder. Nothing of the application invokes them.
#include "gui/MainWindow.h"

#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "core/SingleBackgroundThread.h"
#include "core/UserDefault.h"
#include "gui/DocumentManager.h"
#include "model/Document.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "model/ThemePackPreset.h"
#include "util/CacheKey.h"
#include "util/ImageManager.h"
#include "util/ThemePackSheetApplier.h"
#include "util/Utilities.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// These four values are atomic so that they can be set and read from different threads. A test run
// reads the first three once when it starts, so a change made later affects only the next run.
std::atomic<int> gDatabaseTestPasses{1000};
std::atomic<int> gDatabaseTestSaveWaitMs{300};
std::atomic<int> gDatabaseTestImageWaitMs{1000};
std::atomic<int> gThumbnailEdge{6000};
// The render context of the preview images (a print-like rendering).
constexpr int kPreviewRenderContext = 6;

// This is the id under which ProductManager is asked for the product. The two tools that extend
// the theme packs in the developer folder both use it.
const QString kFamilyPlanner = QStringLiteral("Family_Planner_Calendar_A3_Portrait");

// A name from a theme pack (its title, a preset's identifier) as one file-name component:
// separators, control characters and leading dots become "_", so nothing lands outside the
// export folder.
QString singleFileNameComponent(const QString &name)
{
    QString component = name;
    // Separators go first and leading dots second, so "../a\b" becomes ".._a_b" here and "___a_b"
    // after the next loop.
    for (QChar &c : component) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    // The loop stops at the first character that is not a dot, so "v1.2" keeps its dot while ".."
    // becomes "__" and can no longer mean the parent folder.
    for (qsizetype i = 0; i < component.size() && component.at(i) == QLatin1Char('.'); ++i)
        component[i] = QLatin1Char('_');
    // An empty component would make the path collapse into its parent folder, so a single "_"
    // stands in for it.
    return component.isEmpty() ? QStringLiteral("_") : component;
}

QString developerFolder()
{
    return UserDefault::developerThemePackFolder();
}

// The document of a theme-pack file as the program opens it; null (logged) when it is none.
std::unique_ptr<ThemePack> openThemePackFile(const QString &path, const char *signature)
{
    // An unset path in the developer settings counts as nothing to open and is not logged here.
    if (path.isEmpty())
        return nullptr;
    QString error;
    Document *document = Document::createFromFile(path, error);
    // A failed open (null) and a document of another class both give a null pack, so one branch
    // handles both. The log line there needs a document that reports the theme pack type; a null
    // document passes without it, and deleting null does nothing.
    auto *pack = dynamic_cast<ThemePack *>(document);
    if (!pack) {
        if (document && document->documentType() == DbFile::ThemePackDocument)
            qDebug() << signature << "can not create ThemePackTemplate.themepack" << error;
        delete document;
        return nullptr;
    }
    // The caller now owns the pack, which is deleted when the caller's pointer goes out of scope.
    // Changes must therefore be saved before that.
    return std::unique_ptr<ThemePack>(pack);
}

std::unique_ptr<ThemePack> openMasterThemePack(const char *signature)
{
    // The master file goes through the same type check as any other pack. Callers must test the
    // result and stop on null.
    std::unique_ptr<ThemePack> master =
        openThemePackFile(UserDefault::developerMasterThemePackFile(), signature);
    if (!master)
        qDebug() << "Cannot load masterthemepack";
    return master;
}

// The "*.themepack" files of the developer folder, in the folder's order.
QFileInfoList themePackFiles()
{
    const QString folder = developerFolder();
    // The test for an empty name matters because QDir takes an empty path as the current
    // directory, whose packs would then be processed.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    // Subfolders are not searched, and a folder that happens to be named like a pack is left out
    // by the Files filter.
    return QDir(folder).entryInfoList({QStringLiteral("*.themepack")}, QDir::Files);
}

// Size and crop box of a sheet of that type in the product.
void sheetGeometry(const Product *product, int type, QSizeF *size, QRectF *crop)
{
    // Types named in neither condition fall through to the single-page size. The last page and the
    // combined first and last sheet count as double pages here. Both output pointers are written
    // unconditionally and must not be null.
    if (type == Sheet::Cover || type == Sheet::CalenderCover || type == Sheet::BackCover ||
        type == Sheet::SingleCover) {
        *size = product->coverSize();
        *crop = product->coverCropBox();
    } else if (type == Sheet::DoublePage || type == Sheet::LastPage || type == Sheet::FirstAndLast) {
        *size = product->doublePageSize();
        *crop = product->doublePageCropBox();
    } else {
        *size = product->pageSize();
        *crop = product->pageCropBox();
    }
}

// A new sheet of the template sheet's class for the target product, holding its content.
Sheet *copiedSheet(ThemePackSheetApplier &applier, const Sheet *source, Project *sourceProject,
                   Project *target, const Product *product, int type)
{
    // The class name comes from the sheet's runtime meta-object, so a subclass of Sheet is
    // recreated as that subclass. A name that yields no Sheet gives null, and callers leave that
    // sheet out of their list.
    auto *sheet = dynamic_cast<Sheet *>(
        Storable::createFromClassName(QString::fromLatin1(source->metaObject()->className())));
    if (!sheet)
        return nullptr;
    QSizeF size;
    QRectF crop;
    sheetGeometry(product, type, &size, &crop);
    // Geometry and project are set before the content is copied, so the applier works on a sheet
    // that already has the target product's dimensions and belongs to the target project.
    sheet->initialize(type, size, crop);
    sheet->setProject(target);
    applier.copySheetContent(source, sheet, sourceProject);
    // The type is set again after copying, so the requested type holds whatever the content copy
    // did to it. The caller receives a raw pointer and has to hand the sheet to a project.
    sheet->setType(type);
    return sheet;
}

} // namespace

// A negative argument restores that value's default, while zero is accepted as it is. For example
// (5, -1, 0) gives 5 passes, a 300 ms save wait and no image wait; 0 passes make both loops of the
// test end at once.
void MainWindow::setDatabaseTestTimingForTesting(int passes, int saveWaitMs, int imageWaitMs)
{
    gDatabaseTestPasses = passes < 0 ? 1000 : passes;
    gDatabaseTestSaveWaitMs = saveWaitMs < 0 ? 300 : saveWaitMs;
    gDatabaseTestImageWaitMs = imageWaitMs < 0 ? 1000 : imageWaitMs;
}

// Zero also restores the default here, because an image with an edge of 0 would be empty.
void MainWindow::setThumbnailEdgeForTesting(int edge)
{
    gThumbnailEdge = edge <= 0 ? 6000 : edge;
}

// The selector matches the central widget and all widgets below it, so every nested area shows its
// outline. Setting it replaces any style sheet the central widget had, and nothing here puts the
// old one back.
void MainWindow::setDevStyleSheet()
{
    if (QWidget *central = centralWidget())
        central->setStyleSheet(QStringLiteral("QWidget { border: 1px solid black; }"));
}

// Renders up to three double pages of the active project for each preset of its theme pack, into
// one subfolder per preset. It ends quietly when there is no active project or the project has no
// pack.
void MainWindow::saveThemePackThumbnails()
{
    Project *project = mDocumentManager ? mDocumentManager->activeProject() : nullptr;
    ThemePack *pack = project ? Project::themePackOf(project) : nullptr;
    if (!pack)
        return;
    // The title and the identifiers come from the pack: each is one name inside the export folder.
    const QString exportFolder = documentsDirectory() + QStringLiteral("/ThumbnailPreview/") +
                                 singleFileNameComponent(pack->titleEN()) + QStringLiteral("/");
    ensureDir(exportFolder);
    // The dialog's answer is tested only for being empty, which means cancelled. Otherwise the
    // images go below exportFolder.
    if (QFileDialog::getExistingDirectory(this, tr("Choose Dir"), exportFolder).isEmpty())
        return;

    // The lambda rereads the sheet list through this guard on every call, so a project deleted in
    // the meantime yields an empty list and no images.
    QPointer<Project> guarded(project);
    const double edge = gThumbnailEdge;
    // Counts double pages but names files by the sheet's position in the project. With the types
    // Cover, DoublePage, DoublePage, LastPage, DoublePage it writes sheet_1, sheet_2 and sheet_4.
    // A null preset leaves the sheet's colours as they are.
    const auto renderDoublePages = [&](const ThemePackPreset *preset, const QString &folder) {
        int rendered = 0;
        const QList<Sheet *> sheets = guarded ? guarded->sheets() : QList<Sheet *>();
        for (qsizetype index = 0; index < sheets.size() && rendered < 3; ++index) {
            Sheet *sheet = sheets.at(index);
            if (!sheet || sheet->type() != Sheet::DoublePage)
                continue;
            // Counted before rendering, so a page whose image comes back null still uses up one of
            // the three.
            ++rendered;
            // This acts on the project's own sheet, not on a copy, and has to precede
            // createThumbnail for the image to show the preset.
            if (preset)
                sheet->applyPresetBackgroundColors(preset);
            const QImage image = sheet->createThumbnail(QSizeF(edge, edge), kPreviewRenderContext);
            if (!image.isNull())
                image.save(folder + QStringLiteral("/sheet_%1.png").arg(index));
        }
    };
    const ThemePackPresetList presets = pack->presets();
    // Without presets the pages are rendered once in their current colours, straight into the
    // export folder.
    if (presets.isEmpty()) {
        renderDoublePages(nullptr, exportFolder);
        return;
    }
    for (ThemePackPreset *preset : presets) {
        if (!preset)
            continue;
        const QString folder =
            exportFolder + singleFileNameComponent(preset->identifier()) + QStringLiteral("/");
        // QImage::save creates no directories, so the preset's folder must exist before the first
        // image is written.
        ensureDir(folder);
        renderDoublePages(preset, folder);
    }
}

// Prepares the list of image ids for startDatabaseImageTest, then hands two loops to the
// background: one saves the current document again and again, the other triggers image loads.
void MainWindow::startDatabaseTest()
{
    Project *project = mDocumentManager ? mDocumentManager->activeProject() : nullptr;
    QStringList ids;
    if (project) {
        const QSet<QString> unique = project->uniqueImageIds();
        ids = QStringList(unique.begin(), unique.end());
        // A QSet has no dependable order; sorting makes each run walk through the images in the
        // same sequence.
        std::sort(ids.begin(), ids.end());
    }
    mDatabaseTestImageIds = ids;
    // Forgetting the last id makes the walk begin at the first image again.
    mDatabaseTestImageId.clear();
    qDebug() << "Starting tests...";

    // The saves run on the GUI thread, where every model change happens; the passes' threads only
    // wait, count and hand the save over.
    QPointer<MainWindow> window(this);
    // Plain copies are captured by the loops, so the setters cannot change a test that is under
    // way.
    const int passes = gDatabaseTestPasses;
    const int saveWaitMs = gDatabaseTestSaveWaitMs;
    const int imageWaitMs = gDatabaseTestImageWaitMs;
    SingleBackgroundThread::runInBackground(
        QThread::LowPriority,
        [window, passes, saveWaitMs] {
            for (int i = 0; i < passes; ++i) {
                // Each pass has its own pool and waits for it below, so a pass starts only after
                // the previous save has finished. With the defaults the 1000 waits of 300 ms alone
                // take 300 seconds.
                QThreadPool pool;
                pool.start([window, i, saveWaitMs] {
                    qDebug() << "Loop count " << i;
                    qDebug() << currentThreadNumber();
                    QThread::msleep(ulong(saveWaitMs));
                    // The blocking connection holds the worker until the GUI thread has finished
                    // the save. It would deadlock if this ran on the GUI thread itself. The call
                    // targets qApp, and the window is checked inside the lambda, on the GUI
                    // thread.
                    QMetaObject::invokeMethod(
                        qApp,
                        [window] {
                            DocumentManager *manager = window ? window->documentManager() : nullptr;
                            if (Document *document = manager ? manager->currentDocument() : nullptr) {
                                document->setModified(true);
                                document->save();
                            }
                        },
                        Qt::BlockingQueuedConnection);
                });
                pool.waitForDone();
            }
        },
        {});
    qDebug() << "Ending tests...";
    SingleBackgroundThread::runInBackground(QThread::LowPriority,
                                            [window, passes, imageWaitMs] {
                                                // Unlike the save loop, this one does not wait for
                                                // its work: it sleeps, queues a request and goes on.
                                                // The slot is invoked by its name as text, so
                                                // renaming it or changing its int parameter breaks
                                                // the call at run time, not at compile time.
                                                for (int i = 0; i < passes; ++i) {
                                                    QThread::msleep(ulong(imageWaitMs));
                                                    QThreadPool::globalInstance()->start([window, i] {
                                                        if (window)
                                                            QMetaObject::invokeMethod(
                                                                window, "startDatabaseImageTest",
                                                                Qt::QueuedConnection, Q_ARG(int, i));
                                                    });
                                                }
                                            },
                                            {});
}

void MainWindow::startDatabaseImageTest(int loopcount)
{
    qDebug() << "load image " << loopcount;
    if (mDatabaseTestImageIds.isEmpty())
        return;
    // Steps through the ids in a circle. With a, b and c the calls request a, b, c, then a again;
    // an id that is not in the list also leads back to the first.
    const qsizetype at = mDatabaseTestImageIds.indexOf(mDatabaseTestImageId);
    const QString next = at < 0 || at + 1 >= mDatabaseTestImageIds.size() ? mDatabaseTestImageIds.first()
                                                                          : mDatabaseTestImageIds.at(at + 1);
    // Stored before the document is looked up, so the walk advances even when no image manager is
    // available.
    mDatabaseTestImageId = next;
    Document *document = mDocumentManager ? mDocumentManager->currentDocument() : nullptr;
    ImageManager *images = document ? document->imageManager() : nullptr;
    if (!images)
        return;
    // The result arrives later in onDidHashPixmap, whose signature must match the text in SLOT.
    const HashPixmapLoadPayload payload(this, SLOT(onDidHashPixmap(HashPixmapLoadPayload)), CacheKey(next));
    images->loadPixmapAsync(payload);
}

// Only the hash is logged and the pixmap is not used, since the test is about the loading itself.
// Stale and cancelled results are dropped without a log line.
void MainWindow::onDidHashPixmap(HashPixmapLoadPayload payload)
{
    if (payload.stale || payload.isCancelled())
        return;
    qDebug() << "Did load image hash " << payload.cacheKey().hash();
}

// Puts the master pack's first design for the family planner into each pack of the developer
// folder. The master stays open through the whole loop because the designs come from it.
void MainWindow::addMasterProjectToThemePacks()
{
    std::unique_ptr<ThemePack> master = openMasterThemePack(Q_FUNC_INFO);
    if (!master)
        return;
    for (const QFileInfo &info : themePackFiles()) {
        qDebug() << "processing " << info.fileName();
        std::unique_ptr<ThemePack> pack = openThemePackFile(info.filePath(), Q_FUNC_INFO);
        if (!pack)
            continue;
        Product *product = ProductManager::instance()->product(kFamilyPlanner);
        // The product is the same for every pack, so a failed lookup ends the run instead of
        // moving on to the next file.
        if (!product) {
            qDebug() << "cannot find source product";
            return;
        }
        const QList<Project *> designs = master->projectsForProduct(product);
        if (designs.isEmpty())
            continue;
        // The file is written only when the pack accepted the design.
        if (pack->addProject(designs.first()))
            pack->save();
    }
}

void MainWindow::addMissingProductToThemePack() const
{
    const QStringList targets{kFamilyPlanner};
    const QStringList sources{kFamilyPlanner};
    // The two lists are read in pairs: the target at an index is built from the source at the same
    // index, and surplus entries of a longer list are ignored.
    for (qsizetype pair = 0; pair < targets.size() && pair < sources.size(); ++pair) {
        Product *target = ProductManager::instance()->product(targets.at(pair));
        Product *source = ProductManager::instance()->product(sources.at(pair));
        if (!target || !source) {
            qDebug() << "cannot find source product";
            return;
        }
        for (const QFileInfo &info : themePackFiles()) {
            qDebug() << "processing " << info.fileName();
            std::unique_ptr<ThemePack> pack = openThemePackFile(info.filePath(), Q_FUNC_INFO);
            if (!pack)
                continue;
            // A pack that already has a design for the target stays untouched, so repeated runs do
            // not add a second one.
            if (pack->hasProjectForProduct(target)) {
                qDebug() << "Thempack has product already" << info.fileName();
                continue;
            }
            QString error;
            std::unique_ptr<Project> made(Project::createEmpty(target, true, error));
            const QList<Project *> sourceDesigns = pack->projectsForProduct(source);
            if (sourceDesigns.isEmpty()) {
                qDebug() << "Found no products in src themepack" << info.fileName();
                continue;
            }
            if (!made)
                continue;
            Project *templateProject = sourceDesigns.first();
            // The pack's first design for the source product serves as the template. All its
            // sheets are copied, keeping their types but taking their sizes from the target
            // product.
            ThemePackSheetApplier applier(templateProject, made.get());
            QList<Sheet *> sheets;
            for (Sheet *sheet : templateProject->sheets()) {
                if (Sheet *copy =
                        copiedSheet(applier, sheet, templateProject, made.get(), target, sheet->type()))
                    sheets.append(copy);
            }
            // Suspending and resuming must stay paired around the append, with no early exit
            // between them.
            made->suspendUndo();
            made->appendSheets(sheets);
            made->resumeUndo();
            // The new project still belongs to `made`, which deletes it at the end of this
            // iteration, so the pack cannot rely on this pointer afterwards.
            pack->addProject(made.get());
            pack->save();
        }
    }
}

// Copies the double and last pages of the master pack's Standard_Portrait design to the front of
// the first design of each other product of the chosen type.
void MainWindow::copyStandardSheetsInMasterThemePack()
{
    std::unique_ptr<ThemePack> master = openMasterThemePack(Q_FUNC_INFO);
    if (!master)
        return;
    Product *source = ProductManager::instance()->product(QStringLiteral("Standard_Portrait"));
    if (!source) {
        qDebug() << "cannot find source product";
        return;
    }
    const int type = 2;
    qDebug() << "type is " << type;
    QList<Product *> others;
    for (Product *product : ProductManager::instance()->products()) {
        // Leaving out the source by its id prevents the template from being copied into itself.
        if (product && int(product->productType()) == type && product->productId() != source->productId())
            others.append(product);
    }
    qDebug() << "found " << others.size() << " other products for same type";
    for (Product *product : std::as_const(others)) {
        qDebug() << "working on " << product->productId();
        // value(0) gives null for an empty list where first() would not be allowed, so products
        // without a design are skipped below.
        Project *target = master->projectsForProduct(product).value(0);
        Project *templateProject = master->projectsForProduct(source).value(0);
        if (!target || !templateProject)
            continue;
        ThemePackSheetApplier applier(templateProject, target);
        QList<Sheet *> sheets;
        for (Sheet *sheet : templateProject->sheets()) {
            // Both accepted types get the double-page size in sheetGeometry; covers and single
            // pages of the template are not carried over.
            if (sheet->type() != Sheet::DoublePage && sheet->type() != Sheet::LastPage)
                continue;
            if (Sheet *copy = copiedSheet(applier, sheet, templateProject, target, product, sheet->type()))
                sheets.append(copy);
        }
        target->suspendUndo();
        // The existing sheets stay and move back: with three copies inserted, the former first
        // sheet is at index 3.
        target->insertSheets(0, sheets);
        target->resumeUndo();
        target->save();
    }
    // Each changed design was saved in the loop; the pack that holds them is saved once, after all
    // products.
    master->save();
}

// Works on the database file directly and changes no model object, so no save follows. A pack
// without a database file is left alone.
void MainWindow::vacuumMasterThemePack()
{
    std::unique_ptr<ThemePack> master = openMasterThemePack(Q_FUNC_INFO);
    if (master && master->dbFile())
        master->dbFile()->vacuum();
}
