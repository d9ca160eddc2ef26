// The automatic save of a project of 100 sheets with 3 000 items (it runs on the GUI thread at every
// change of the undo index), against the least such a save has to do: the project's XML, its
// AES-256-CBC encryption and two raw blob writes in one transaction, interleaved in one run
// (median times and their ratio).
#include "core/DbFile.h"
#include "core/Encryption.h"
#include "core/Storable.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kSheets = 100;
// The count only comes out even because groups start at 7, 17 and 27 and count three each, so the
// last one ends exactly on 30. With 28 here, the last group would still run to 30 while the
// printed total counted 28 per sheet.
constexpr int kItemsPerSheet = 30;
constexpr int kRuns = 15;
// Upper limit for the median automatic save divided by the median baseline: 12 ms against 10 ms
// gives 1.2 and passes, 16 ms gives 1.6 and fails.
constexpr double kBar = 1.5;

// Gives each sheet 7 text boxes, 14 single image boxes and 3 groups of two image boxes. A group
// counts as three items, itself and its two members, which makes 30 per sheet.
void buildProject(Project &project)
{
    int photo = 0;
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        int placed = 0;
        while (placed < kItemsPerSheet) {
            const QPointF pos(1.5 * placed, 2.25 * placed);
            if (placed % 10 == 7) {
                auto *group = new ItemGroup;
                group->initialize(pos, QSizeF(80, 60));
                for (int i = 0; i < 2; ++i) {
                    auto *box = new ImageItem;
                    box->initialize(QPointF(i * 40, 0), QSizeF(40, 30));
                    // The counter runs on across the sheets and wraps at 500. With 20 image boxes
                    // per sheet, the 2000 boxes share 500 ids, each used four times.
                    box->setImageUniqueId(QStringLiteral("photo-%1").arg(photo++ % 500));
                    group->addItem(box);
                }
                sheet->contentLayer()->addItem(group);
                placed += 3;
                continue;
            }
            Item *item = nullptr;
            // Positions 0, 3, 6, 12, 15, 21 and 24 become text. The other multiples of three, 9,
            // 18 and 27, are taken up by groups and do not get here.
            if (placed % 3 == 0) {
                auto *text = new TextItem;
                text->initialize(pos, QSizeF(40, 30));
                text->setHtmlStringNoUndo(QStringLiteral("<p>Text %1 on sheet %2</p>").arg(placed).arg(s));
                item = text;
            } else {
                auto *box = new ImageItem;
                box->initialize(pos, QSizeF(40, 30));
                box->setImageUniqueId(QStringLiteral("photo-%1").arg(photo++ % 500));
                item = box;
            }
            sheet->contentLayer()->addItem(item);
            ++placed;
        }
        project.addSheet(sheet);
    }
    project.connectToRoot();
}

} // namespace

int main(int argc, char *argv[])
{
    // Folders of the run's own: settings, the temporary folder and, outside it, the saved project
    // (the automatic save does not write in the temporary folder).
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/bench-projectautosave-XXXXXX"));
    // Exit code 2 means that the setup failed, which keeps it apart from 1, the code for a missed
    // bar or an automatic save that left the project modified.
    if (!root.isValid())
        return 2;
    bench::useFoldersBelow(root);

    QApplication app(argc, argv);
    bench::nameApplication();
    ModelClassFactory::registerClasses();
    // The thumbnail of the explicit save is stored, so that every automatic save drops it.
    ImageManager::registerProjectFileHooks();

    const QString projectPath = root.filePath(QStringLiteral("home/project.velmora"));
    // Kept in the same folder as the project file, so both sides of the comparison write to the
    // same file system.
    const QString rawPath = root.filePath(QStringLiteral("home/raw.sqlite"));

    int status = 0;
    {
        Project project;
        QString error;
        if (!project.createFile(error)) {
            std::fprintf(stderr, "cannot create the project file: %s\n", qPrintable(error));
            return 2;
        }
        // The sheets are the bench's own; the product only names what is designed.
        ProductManager::instance()->loadProducts();
        project.setProduct(ProductManager::instance()->product(QStringLiteral("Premium_A4_Portrait")));
        if (!project.product()) {
            std::fprintf(stderr, "no catalogue product\n");
            return 2;
        }
        buildProject(project);
        if (!project.saveAs(projectPath, error)) {
            std::fprintf(stderr, "cannot save the project: %s\n", qPrintable(error));
            return 2;
        }

        {
            // The connection has a name of its own, so it does not become the application's
            // default connection.
            QSqlDatabase raw =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-raw"));
            raw.setDatabaseName(rawPath);
            if (!raw.open() || !QSqlQuery(raw).exec(QStringLiteral(
                                   "create table blobs (id integer primary key, data blob)"))) {
                std::fprintf(stderr, "cannot create the raw file\n");
                return 2;
            }

            std::vector<double> saveTimes;
            std::vector<double> baseTimes;
            qsizetype bytes = 0;
            bool allSaved = true;
            for (int run = 0; run < kRuns; ++run) {
                // Marked before the timer starts. The flag also serves as the check below: if it
                // is still set after autoSave(), that run did not save and allSaved stays false
                // for good.
                project.setModified(true);
                QElapsedTimer timer;
                timer.start();
                project.autoSave();
                saveTimes.push_back(bench::ms(timer));
                allSaved = allSaved && !project.isModified();

                timer.restart();
                const QByteArray xml = project.toXmlData(Storable::File);
                bool ok = false;
                const QByteArray sealed = encryptDocumentData(xml, &ok);
                raw.transaction();
                // The first run inserts rows 1 and 2 and later runs replace them, so the table
                // stays at two rows however many runs there are.
                for (int id : {1, 2}) {
                    QSqlQuery query(raw);
                    query.prepare(
                        QStringLiteral("insert or replace into blobs (id, data) values (:id, :data)"));
                    query.bindValue(QStringLiteral(":id"), id);
                    query.bindValue(QStringLiteral(":data"), sealed);
                    // The query is executed before ok is looked at, so an earlier failure does not
                    // skip this write and shorten the timed work.
                    ok = query.exec() && ok;
                }
                // The commit belongs to the timed part, because that is where SQLite makes the
                // transaction's writes permanent.
                ok = raw.commit() && ok;
                baseTimes.push_back(bench::ms(timer));
                bytes = xml.size();
                if (!ok)
                    std::fprintf(stderr, "baseline write failed: %s\n", qPrintable(raw.lastError().text()));
            }
            const double ours = bench::median(saveTimes);
            const double base = bench::median(baseTimes);
            const double ratio = ours / base;
            std::printf("project of %d sheets, %d items, %lld bytes of XML; every automatic save wrote: %s\n",
                        kSheets, kSheets * kItemsPerSheet, static_cast<long long>(bytes),
                        allSaved ? "yes" : "NO");
            std::printf(
                "Project::autoSave %.3f ms, XML + encryption + two blob writes %.3f ms, ratio %.2f (bar "
                "%.1f): %s\n",
                ours, base, ratio, kBar, ratio <= kBar ? "within" : "ABOVE");
            status = ratio <= kBar && allSaved ? 0 : 1;
            raw.close();
        }
        // Qt wants no handle to the connection left when it is removed, so this stands outside the
        // block that holds raw and its queries.
        QSqlDatabase::removeDatabase(QStringLiteral("bench-raw"));
        project.closeDatabase();
    }
    return status;
}
