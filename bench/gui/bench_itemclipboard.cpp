// The item clipboard panel holding 20 entries: adding one photo box whose photo is a 20 MB JPEG,
// then deleting it again, each timed until its save, pruning and compaction are done. The
// baseline of each change, in the same run: on a copy of the clipboard file as it was before the
// change, a plain SQLite connection writes the document data the change stored and inserts (or
// deletes) the photo's image row, then runs VACUUM. Runs alternate between the panel and its
// baseline; the longest GUI-thread block of each change is reported beside the ratio.
#include "PanelFixture.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "graphics/GridGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/ItemClipboardEntry.h"
#include "gui/ItemClipboardWidget.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/TextItem.h"
#include "util/AnimationTiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kEntries = 20;
constexpr int kRuns = 5;
constexpr qint64 kPhotoBytes = 20 * 1024 * 1024;

// Keeps the loop turning for at least the given time, even when no event is pending, so that short
// timers and queued calls get their turn.
void settle(int milliseconds = 30)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

void waitForGrid(ItemClipboardWidget *panel)
{
    QElapsedTimer timer;
    timer.start();
    // Both conditions are needed: an addition can still be pending while no tile moves, and tiles
    // can still move after the last addition. After 20 s the wait ends regardless.
    while ((panel->grid()->isAnimating() || panel->pendingAdditionCount() > 0) && timer.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    settle();
}

// A JPEG of per-pixel noise of about `bytes`: its size grows with the pixel count.
QByteArray noiseJpeg(qint64 bytes)
{
    // Each pass encodes a picture of side x 3/4 side and, if it is too small, scales the side by
    // the square root of the missing factor, since the size follows the area. With 5 MB at side
    // 2000 and 20 MB wanted, the next side is 2000 * 2 * 1.02 = 4080. The extra 2 % helps the
    // second pass to reach the target. Above side 8000 the result is returned even if it is
    // smaller than asked.
    int side = 2000;
    for (;;) {
        QImage image(side, side * 3 / 4, QImage::Format_RGB32);
        // The fixed seed, set anew in each pass, makes the same picture in every execution of the
        // benchmark, so results stay comparable.
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = 0xff000000u | (random.generate() & 0xffffffu);
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 92);
        if (jpeg.size() >= bytes || side > 8000)
            return jpeg;
        side = int(side * std::sqrt(double(bytes) / double(jpeg.size())) * 1.02);
    }
}

// The connection is returned even when opening failed. Queries on it then fail, which leaves the
// rows empty or marks the baseline step as failed.
QSqlDatabase openPlain(const QString &name, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    if (!db.open())
        std::printf("cannot open %s: %s\n", qPrintable(path), qPrintable(db.lastError().text()));
    return db;
}

struct Rows
{
    QString docId;
    QByteArray docData;
    QList<QVariant> image;
};

// The document row and the photo's image row of the clipboard file.
Rows readRows(const QString &path, const QString &imageId)
{
    Rows rows;
    {
        // The inner block destroys the queries and the handle before `removeDatabase` is called.
        // Qt requires this: a connection still referenced there is reported as in use.
        QSqlDatabase db = openPlain(QStringLiteral("bench_reader"), path);
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("select doc_id, doc_data from document")) && query.next()) {
            rows.docId = query.value(0).toString();
            rows.docData = query.value(1).toByteArray();
        }
        QSqlQuery image(db);
        // The order of these nine columns must match the insert in `baseline`, which binds the
        // values by position. If no row has this id, `image` stays empty, and the delete check in
        // `main` relies on that.
        image.prepare(
            QStringLiteral("select img_id, img_refid, img_type, img_width, img_height, face_cx, face_cy, "
                           "face_state, img_data from image where img_id = ?"));
        image.addBindValue(imageId);
        if (image.exec() && image.next()) {
            for (int i = 0; i < 9; ++i)
                rows.image << image.value(i);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_reader"));
    return rows;
}

// The baseline: the document data written and the image row inserted (or deleted) on the copy,
// then VACUUM; the milliseconds it took.
double baseline(const QString &copy, const Rows &rows, bool insert, const QString &imageId)
{
    // The clock also covers opening, closing and removing the connection, as it is read only at
    // the return.
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    {
        QSqlDatabase db = openPlain(QStringLiteral("bench_baseline"), copy);
        ok = db.transaction();
        QSqlQuery document(db);
        document.prepare(QStringLiteral("update document set doc_data = ? where doc_id = ?"));
        document.addBindValue(rows.docData);
        document.addBindValue(rows.docId);
        // The call stands before `ok` on purpose: the other way round, an earlier failure would
        // skip the statement. The same holds for the steps below.
        ok = document.exec() && ok;
        QSqlQuery image(db);
        if (insert) {
            image.prepare(
                QStringLiteral("insert into image (img_id, img_refid, img_type, img_width, img_height, "
                               "face_cx, face_cy, face_state, img_data) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant &value : rows.image)
                image.addBindValue(value);
        } else {
            image.prepare(QStringLiteral("delete from image where img_id = ?"));
            image.addBindValue(imageId);
        }
        ok = image.exec() && ok;
        ok = db.commit() && ok;
        // SQLite refuses VACUUM inside a transaction, so it can only follow the commit. It
        // rebuilds the whole file, so its cost grows with the content that remains, and the pages
        // of a deleted photo are given back.
        QSqlQuery vacuum(db);
        ok = vacuum.exec(QStringLiteral("VACUUM")) && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_baseline"));
    if (!ok)
        std::printf("  baseline step failed\n");
    return bench::ms(timer);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    bench::useFoldersBelow(home);
    QApplication app(argc, argv);
    bench::nameApplication();
    velmora::test::registerApplicationClasses();
    // The width and tile slides are not what is measured.
    setAnimationTimeFactorForTesting(0.01);

    velmora::test::PanelFixture fixture;
    if (!fixture.isValid()) {
        std::printf("fixture: %s\n", qPrintable(fixture.error()));
        return 1;
    }
    fixture.showSheet(0);
    DocumentManager::instance()->setActiveProjectWidgetForTesting(fixture.editor());

    ItemClipboardWidget panel;
    panel.setCustomHeight(600);
    panel.show();
    panel.loadClipboard();
    // The entries below reach the panel through the manager, so the panel has to be registered
    // before the first of them is added.
    DocumentManager::instance()->setItemClipboardWidget(&panel);
    for (int i = 0; i < kEntries; ++i) {
        auto *text = fixture.addBox<TextItem>(QRectF(10 + i, 10 + i, 40, 20));
        DocumentManager::instance()->addItemsToItemClipboard({text});
        // Waiting after each entry lets its addition finish before the next one starts, so the
        // measured runs begin with a panel at rest.
        waitForGrid(&panel);
    }

    const QString photoPath = home.filePath(QStringLiteral("large.jpg"));
    const QByteArray jpeg = noiseJpeg(kPhotoBytes);
    {
        // The block closes the file, and so flushes it, before the image box reads it by its path.
        QFile file(photoPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            return 1;
    }
    auto *box = fixture.addBox<ImageItem>(QRectF(50, 50, 120, 90));
    box->registerImageUrl(QUrl::fromLocalFile(photoPath), false);
    if (!box->hasContent()) {
        std::printf("the photo was not registered\n");
        return 1;
    }
    // The hash is also the `img_id` of the photo's row in the clipboard file, which is how the
    // queries find it. The picture is rendered once here, so no run pays for it.
    const QString hash = box->imageHash();
    const QPixmap picture = box->renderToPixmap(true);
    const QString file = ItemClipboardWidget::clipboardFilePath();
    std::printf("item clipboard: %d entries, adding and deleting a photo box of a %.1f MB JPEG (%d runs)\n",
                int(panel.entries().size()), double(jpeg.size()) / (1024.0 * 1024.0), kRuns);

    std::vector<double> adds, deletes, baseAdds, baseDeletes;
    qint64 addBusy = 0, deleteBusy = 0, addGap = 0, deleteGap = 0;
    velmora::test::StallProbe probe;
    bool sound = true;
    for (int run = 0; run < kRuns; ++run) {
        // ---- adding
        const QString beforeAdd = home.filePath(QStringLiteral("before_add.bin"));
        // `QFile::copy` does not overwrite an existing file, so an old copy has to go first. The
        // copy must be taken before the panel changes the file, or the baseline would start from
        // the wrong state.
        QFile::remove(beforeAdd);
        QFile::copy(file, beforeAdd);
        // The clone and the image records are prepared outside the timed call. Each run hands over
        // a clone of its own.
        Item *copy = cloneItem(box);
        const QList<ImageDataEntry> records = fixture.project()->imageDataForItems({box});
        probe.start();
        // The recorded time is that of the `addItem` call. The turn of the event loop after it
        // counts for the probe only.
        adds.push_back(bench::ms([&] { panel.addItem({copy}, {picture}, records); }));
        QApplication::processEvents();
        probe.stop();
        addBusy = std::max(addBusy, probe.longestBusyMs());
        addGap = std::max(addGap, probe.longestGapMs());
        // Tested before any waiting, so the new entry must already be the last in the list when
        // the call returns. One failed check keeps `sound` false for all later runs.
        sound = sound && panel.entries().size() == kEntries + 1 &&
                panel.entries().constLast()->imageHash() == hash;
        waitForGrid(&panel);
        // The rows are read from the changed file and written to the copy made before the change,
        // so both sides store the same data. They are read as an argument, before the baseline's
        // clock starts.
        baseAdds.push_back(baseline(beforeAdd, readRows(file, hash), true, hash));

        // ---- deleting
        const QString beforeDelete = home.filePath(QStringLiteral("before_delete.bin"));
        QFile::remove(beforeDelete);
        QFile::copy(file, beforeDelete);
        probe.start();
        // Indexes count from 0, so `kEntries` (20) is the 21st entry, the photo just added.
        // Deleting it restores the 20 entries with which each run begins.
        deletes.push_back(bench::ms([&] { panel.gridDeleteIndexes({kEntries}); }));
        QApplication::processEvents();
        probe.stop();
        deleteBusy = std::max(deleteBusy, probe.longestBusyMs());
        deleteGap = std::max(deleteGap, probe.longestGapMs());
        sound = sound && panel.entries().size() == kEntries && readRows(file, hash).image.isEmpty();
        waitForGrid(&panel);
        // The photo's row is gone by now, so `image` is empty here. The delete branch does not
        // need it and uses only the document data and the id.
        baseDeletes.push_back(baseline(beforeDelete, readRows(file, hash), false, hash));
        QFile::remove(beforeAdd);
        QFile::remove(beforeDelete);
    }

    // Above 1 the panel took longer than the plain connection: 300 ms against 250 ms gives 1.20.
    const double addRatio = bench::median(adds) / bench::median(baseAdds);
    const double deleteRatio = bench::median(deletes) / bench::median(baseDeletes);
    std::printf("  add:    median %8.2f ms   baseline %8.2f ms   ratio %.2f (bar 1.5)   GUI block: busy %lld "
                "ms, gap %lld ms\n",
                bench::median(adds), bench::median(baseAdds), addRatio, static_cast<long long>(addBusy),
                static_cast<long long>(addGap));
    std::printf("  delete: median %8.2f ms   baseline %8.2f ms   ratio %.2f (bar 1.5)   GUI block: busy %lld "
                "ms, gap %lld ms\n",
                bench::median(deletes), bench::median(baseDeletes), deleteRatio,
                static_cast<long long>(deleteBusy), static_cast<long long>(deleteGap));
    std::printf("  file size after the runs: %.1f MB; entries and rows as expected: %s\n",
                double(QFileInfo(file).size()) / (1024.0 * 1024.0), sound ? "yes" : "NO");
    // The manager outlives the panel and the fixture, which are destroyed when `main` returns, so
    // both pointers are cleared first.
    DocumentManager::instance()->setItemClipboardWidget(nullptr);
    DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
    // Only the checks on entries and rows decide the exit code. The ratios are printed next to
    // their bar and do not change it.
    return sound ? 0 : 1;
}
