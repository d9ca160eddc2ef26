// The image fill of 100 boxes with 100 generated 6000 x 4000 JPEGs from local files, against the
// bare work in the same run on the same files: reading each file, its MD5 and a prepared insert of
// the raw bytes into a fresh file with the same image table. Also the longest stretch the GUI
// thread was busy during the fill (a 1 ms timer's longest gap), which bounds its longest step.
#include "core/DbFile.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchSupport.h"

namespace {

constexpr int kPhotos = 100;
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr double kBar = 1.5;
constexpr qint64 kStepBarMs = 100;

// Reads each file, takes its MD5 and inserts the raw bytes into a fresh file with the image table.
double runBaseline(const QString &databasePath, const QStringList &files, bool &ok)
{
    const QString plainName = QStringLiteral("bench-plain");
    double baseMs = 0;
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), plainName);
        plain.setDatabaseName(databasePath);
        ok = plain.open() && ok;
        ok = QSqlQuery(plain).exec(DbFile::tableStatements().value(QStringLiteral("image"))) && ok;
        QSqlQuery insert(plain);
        ok = insert.prepare(QStringLiteral(
                 "insert into image (img_id, img_refid, img_type, img_width, img_height, img_data) "
                 "values (:imageId, :refid, :imageType, :width, :height, :data)")) &&
             ok;
        QElapsedTimer timer;
        timer.start();
        for (const QString &path : files) {
            const QByteArray bytes = bench::readFile(path);
            insert.bindValue(QStringLiteral(":imageId"), md5Hex(bytes));
            insert.bindValue(QStringLiteral(":refid"), QString());
            insert.bindValue(QStringLiteral(":imageType"), 0);
            insert.bindValue(QStringLiteral(":width"), kWidth);
            insert.bindValue(QStringLiteral(":height"), kHeight);
            insert.bindValue(QStringLiteral(":data"), bytes);
            ok = insert.exec() && ok;
        }
        baseMs = timer.nsecsElapsed() / 1e6;
    }
    QSqlDatabase::removeDatabase(plainName);
    return baseMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-imagefill-XXXXXX"));
    if (!root.isValid())
        return 1;
    bench::useFoldersBelow(root);

    ImageHelper::applyImageAllocationLimit();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));

    bool ok = true;
    const QStringList files = bench::photoFiles(QStringLiteral(VELMORA_BENCH_DATA_DIR "/imagefill"), kPhotos,
                                                kWidth, kHeight, 17, ok);
    qint64 totalBytes = 0;
    // Both runs find the files in the page cache.
    for (const QString &path : files)
        totalBytes += bench::readFile(path).size();

    // The bare work, before and after the fill; the faster run counts.
    double baseMs = runBaseline(root.filePath(QStringLiteral("plain-1.sqlite")), files, ok);
    // The fill: 34 double pages with three boxes each, the last page with one.
    double fillMs = 0;
    qint64 longestGap = 0;
    int filled = 0;
    {
        Project project;
        QString error;
        ok = project.createFile(error) && ok;
        project.connectToRoot();
        project.suspendUndo();
        QList<ImageItem *> boxes;
        Sheet *page = nullptr;
        for (int i = 0; i < kPhotos; ++i) {
            if (i % 3 == 0) {
                page = new Sheet;
                page->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
                project.addSheet(page);
            }
            auto *box = new ImageItem;
            box->initialize(QPointF(20 + 130 * (i % 3), 20), QSizeF(120, 80));
            page->contentLayer()->addItem(box);
            boxes << box;
        }
        project.resumeUndo();
        QList<LinkInformation> links;
        for (const QString &path : files) {
            LinkInformation link;
            link.url = QUrl::fromLocalFile(path);
            links << link;
        }

        QEventLoop loop;
        QObject::connect(&project, &Project::imageFillFinished, &loop, &QEventLoop::quit);
        bench::LoopGapMeter meter;
        QElapsedTimer timer;
        timer.start();
        meter.start();
        project.updateWithLinkList(links);
        loop.exec();
        fillMs = timer.nsecsElapsed() / 1e6;
        meter.stop();
        longestGap = meter.longestGapMs();
        for (const ImageItem *box : std::as_const(boxes))
            filled += box->hasContent() ? 1 : 0;
        ok = ok && project.dbFile()->imageIds(DbFile::PhotoImage).size() == kPhotos &&
             project.imageManager()->imageSize(boxes.at(7)->imageHash()) == QSize(kWidth, kHeight);
    }
    ok = ok && filled == kPhotos;
    baseMs = qMin(baseMs, runBaseline(root.filePath(QStringLiteral("plain-2.sqlite")), files, ok));

    const double mb = totalBytes / 1e6;
    const double ratio = fillMs / baseMs;
    std::printf("image_fill: %d photos of %dx%d, %.2f MB each, into %d boxes\n", kPhotos, kWidth, kHeight,
                mb / kPhotos, kPhotos);
    std::printf("  fill: %.0f ms (%.1f MB/s)\n", fillMs, mb / (fillMs / 1000));
    std::printf("  read + MD5 + plain insert: %.0f ms (%.1f MB/s)\n", baseMs, mb / (baseMs / 1000));
    std::printf("  ratio %.3f (bar %.1f)\n", ratio, kBar);
    std::printf("  longest GUI-thread stretch: %lld ms (bar %lld)\n", static_cast<long long>(longestGap),
                static_cast<long long>(kStepBarMs));
    const bool passed = ok && ratio <= kBar && longestGap <= kStepBarMs;
    std::printf("%s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
