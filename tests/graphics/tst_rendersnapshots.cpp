// Rendering off the GUI thread: workers draw read-only snapshots of a project while the GUI
// thread keeps editing it; a worker never gets graphics of the live project.
#include "LogCapture.h"
#include "PosterTree.h"
#include "ProductFixture.h"
#include "TestMain.h"
#include "WorkerThread.h"

#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/ProjectSnapshotJob.h"
#include "model/RootPropertyObserver.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <vector>

using namespace velmora::test;

namespace {

// The tests' shared subject: a small project whose content follows from fixed numbers, together
// with the product it points at. Building it by number and changing it through edit() makes each
// run go through the same states for the same steps.
struct EditedProject
{
    EditedProject()
    {
        product = makeProductOfKind(1);
        project.setProduct(product.get());
        for (int i = 0; i < 4; ++i)
            project.addSheet(makeSheet(i));
        project.connectToRoot();
    }
    // Runs before any member is destroyed, so the project lets go of the product while both still
    // exist. The members then go in reverse order, the project first and the product after it.
    ~EditedProject() { project.setProduct(nullptr); }

    // The new sheet belongs to no project yet; callers hand it on to addSheet or
    // insertIndexedSheets. The number goes into both places and texts, so sheets differ from each
    // other: box 1 of sheet 2 sits at (70, 40) and reads "Page 2 box 1". High numbers put the
    // boxes below the 140 high page, which the tests accept.
    Sheet *makeSheet(int number)
    {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::Poster, QSizeF(200, 140), QRectF(3, 3, 194, 134));
        for (int i = 0; i < 3; ++i) {
            auto *text = new TextItem;
            text->initialize(QPointF(10 + 60 * i, 20 + 10 * number), QSizeF(55, 40));
            text->setHtmlStringNoUndo(QStringLiteral("<p>Page %1 box %2</p>").arg(number).arg(i));
            sheet->contentLayer()->addItem(text);
        }
        return sheet;
    }

    // One edit of the kind `step` chooses: a move, a text change, a sheet inserted or removed.
    void edit(int step)
    {
        // A copy from before the edit, so the sizes below are the old count. The modulo needs at
        // least one sheet; the removal case keeps that true, as it leaves three or more.
        const QList<Sheet *> sheets = project.sheets();
        Sheet *sheet = sheets.at(step % sheets.size());
        const QList<Item *> items = sheet->contentLayer()->items();
        // One number picks both the sheet and the kind of edit. With four sheets, step 5 changes a
        // text on the sheet at index 1. In a run of consecutive steps the insertion at 2 and the
        // removal at 3 cancel out, so the list doesn't grow without end.
        switch (step % 4) {
        case 0:
            if (!items.isEmpty())
                items.constFirst()->setPos(items.constFirst()->pos() + QPointF(1, 0.5));
            break;
        case 1:
            // The cast gives null for a last box that isn't a text, and the step then changes
            // nothing.
            if (auto *text = items.isEmpty() ? nullptr : qobject_cast<TextItem *>(items.constLast()))
                text->setHtmlString(QStringLiteral("<p>Edit %1</p>").arg(step));
            break;
        case 2:
            // The old count is the index after the last sheet, so the new sheet is appended.
            project.insertIndexedSheets({{int(sheets.size()), makeSheet(step)}});
            break;
        default:
            // Index and pointer must name the same sheet; both are read from the list taken before
            // the change.
            if (sheets.size() > 3)
                project.removeIndexedSheets({{int(sheets.size()) - 1, sheets.constLast()}});
            break;
        }
    }

    std::unique_ptr<Product> product;
    CountedProject project;
};

// Used on workers and on the GUI thread alike, so that the two results can be compared. A sheet
// that fails to draw still adds its null image, which keeps image i belonging to sheet i.
QList<QImage> renderSheets(const QList<Sheet *> &sheets)
{
    QList<QImage> images;
    for (Sheet *sheet : sheets)
        images.append(sheet->createThumbnail(QSizeF(120, 120), GraphicsScene::ThumbnailContext));
    return images;
}

} // namespace

// Covers the two ways to a snapshot: createSnapshot(), which copies at once, and
// ProjectSnapshotJob, which copies in steps and starts a new round when the project changes under
// it. Both are held against the live project's content.
class TestRenderSnapshots : public QObject
{
    Q_OBJECT

private slots:
    void snapshotIsAReadOnlyCopy();
    void workersRenderSnapshotsWhileTheProjectChanges();
    void workerGetsNoGraphicsOfTheLiveProject();
    void steppedSnapshotCopiesEverySheet();
    void editWhileWritingGivesTheLaterState_data();
    void editWhileWritingGivesTheLaterState();
    void endlessEditsEndAfterTheLastRound();
    void projectGoingAwayEndsTheJob();
};

void TestRenderSnapshots::snapshotIsAReadOnlyCopy()
{
    EditedProject edited;
    Project &project = edited.project;
    // Counted before the snapshot exists, so the comparison near the end covers the copying as
    // well as the drawing.
    const int receivers = edited.project.changeReceivers();
    std::unique_ptr<Project> snapshot(project.createSnapshot());
    QVERIFY(snapshot);
    QVERIFY(snapshot->isSnapshot());
    QVERIFY(!project.isSnapshot());
    QCOMPARE(snapshot->product(), project.product());
    QCOMPARE(snapshot->imageManager(), project.imageManager());
    QCOMPARE(snapshot->dbFile(), project.dbFile());
    QCOMPARE(snapshot->documentId(), project.documentId());
    QVERIFY(!snapshot->undoStack());
    QVERIFY(!snapshot->runnerList());
    QCOMPARE(snapshot->sheets().size(), project.sheets().size());
    for (int i = 0; i < project.sheets().size(); ++i) {
        const QList<Item *> live = project.sheets().at(i)->contentLayer()->items();
        const QList<Item *> copied = snapshot->sheets().at(i)->contentLayer()->items();
        QCOMPARE(copied.size(), live.size());
        for (int k = 0; k < live.size(); ++k) {
            // Different objects with equal content: a snapshot sharing its items with the project
            // would pass the comparisons below but fail here.
            QVERIFY(copied.at(k) != live.at(k));
            QCOMPARE(copied.at(k)->size(), live.at(k)->size());
            QCOMPARE(copied.at(k)->pos(), live.at(k)->pos());
            QCOMPARE(qobject_cast<TextItem *>(copied.at(k))->htmlString(),
                     qobject_cast<TextItem *>(live.at(k))->htmlString());
        }
    }
    // Changing the project leaves the snapshot as it was, and the snapshot marks nothing.
    project.setModified(false);
    // Step 0 moves the first box of the first sheet by (1, 0.5), so this is the one position that
    // would change if the snapshot followed the project.
    const QPointF before = snapshot->sheets().constFirst()->contentLayer()->items().constFirst()->pos();
    edited.edit(0);
    QCOMPARE(snapshot->sheets().constFirst()->contentLayer()->items().constFirst()->pos(), before);
    snapshot->setModified(true);
    QVERIFY(!snapshot->isModified());
    // Rendering the snapshot connects nothing to the project.
    const QList<Sheet *> sheets = snapshot->sheets();
    // The worker gets bare sheet pointers; the snapshot declared above keeps them alive until the
    // call has returned its images.
    QVERIFY(!runOnWorkerThread([sheets] { return renderSheets(sheets); }).constFirst().isNull());
    QCOMPARE(edited.project.changeReceivers(), receivers);
    // Only the GUI thread makes snapshots.
    LogCapture log;
    // Off the GUI thread the call yields null and a warning. The log capture has to exist before
    // the call to catch that line.
    QVERIFY(!runOnWorkerThread([&project] { return project.createSnapshot(); }));
    QVERIFY(log.contains(QStringLiteral("only the GUI thread"), QtWarningMsg));
}

void TestRenderSnapshots::workersRenderSnapshotsWhileTheProjectChanges()
{
    EditedProject edited;
    LogCapture log;
    int step = 0;
    for (int round = 0; round < 5; ++round) {
        // One snapshot per worker: a snapshot is drawn by one thread at a time.
        std::vector<std::unique_ptr<Project>> snapshots;
        // Sized once, before any worker starts: each thread writes through a pointer to its own
        // element, and growing the vector would move the elements away under it.
        std::vector<QList<QImage>> results(4);
        std::vector<std::unique_ptr<QThread>> workers;
        for (int w = 0; w < 4; ++w) {
            // Taken on the GUI thread before the worker starts, and kept in the vector so that the
            // sheets outlive the thread drawing them.
            snapshots.emplace_back(edited.project.createSnapshot());
            const QList<Sheet *> sheets = snapshots.back()->sheets();
            QList<QImage> *result = &results[w];
            workers.emplace_back(QThread::create([sheets, result] { *result = renderSheets(sheets); }));
            workers.back()->start();
        }
        // The GUI thread keeps editing until every worker is done (and at least a few times).
        auto running = [&workers] {
            return std::any_of(workers.begin(), workers.end(),
                               [](const std::unique_ptr<QThread> &worker) { return !worker->isFinished(); });
        };
        // Eight edits are made in any case, and more while a worker still draws. Edits and drawing
        // thus overlap for as long as the slowest worker needs.
        for (int edits = 0; edits < 8 || running(); ++edits)
            edited.edit(step++);
        for (int w = 0; w < 4; ++w) {
            // The result may be read, and the snapshot drawn again here, once its worker has
            // ended.
            workers[w]->wait();
            const QList<Sheet *> sheets = snapshots.at(w)->sheets();
            const QList<QImage> expected = renderSheets(sheets);
            // Without this check two lists of null images would compare equal and hide a failed
            // drawing.
            for (const QImage &image : expected)
                QVERIFY(!image.isNull());
            QCOMPARE(results[w], expected);
            // Neither the worker's drawing nor the one above may leave graphics behind in the
            // snapshot's sheets.
            for (Sheet *sheet : sheets)
                QVERIFY(sheet->graphicsCache().isEmpty());
        }
    }
    // Five rounds of eight edits make 40, so passing 40 means that in some round a worker was
    // still drawing after the eighth edit.
    QVERIFY(step > 40);
    QVERIFY(edited.project.undoStack()->count() > 0);
    for (const QString &line : log.texts()) {
        QVERIFY2(!line.contains(QStringLiteral("pixmap"), Qt::CaseInsensitive), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("live project")), qPrintable(line));
    }
}

void TestRenderSnapshots::workerGetsNoGraphicsOfTheLiveProject()
{
    EditedProject edited;
    Sheet *live = edited.project.sheets().constFirst();
    LogCapture log;
    // The live sheet is handed to the worker on purpose. The request must end in a null image and
    // a warning, with nothing added to the sheet's cache.
    const QImage image = runOnWorkerThread(
        [live] { return live->createThumbnail(QSizeF(120, 120), GraphicsScene::ThumbnailContext); });
    QVERIFY(image.isNull());
    QVERIFY(log.contains(QStringLiteral("live project"), QtWarningMsg));
    QVERIFY(live->graphicsCache().isEmpty());
    // On the GUI thread the same request draws.
    QVERIFY(!live->createThumbnail(QSizeF(120, 120), GraphicsScene::ThumbnailContext).isNull());
}

namespace {

// Each sheet's written XML, in order: two projects with equal lists hold the same sheets.
QList<QByteArray> sheetXml(const Project &project)
{
    QList<QByteArray> xml;
    const QList<Sheet *> sheets = project.sheets();
    for (Sheet *sheet : sheets)
        xml.append(sheet->toXmlData(Storable::File));
    return xml;
}

// Waiting has to keep the event loop turning, since the job does its steps there. Returns false
// when the job isn't done after ten seconds.
bool waitForJob(ProjectSnapshotJob &job)
{
    return QTest::qWaitFor([&job] { return job.isFinished(); }, 10000);
}

} // namespace

void TestRenderSnapshots::steppedSnapshotCopiesEverySheet()
{
    EditedProject edited;
    // Brings the four sheets up to 40, enough for the copy to need many steps.
    for (int i = 4; i < 40; ++i)
        edited.project.addSheet(edited.makeSheet(i));
    edited.project.setCurrentSheet(edited.project.sheets().at(7));
    const int receivers = edited.project.changeReceivers();
    ProjectSnapshotJob job(&edited.project);
    // With no time to spend, a step ends after the least amount of work, which makes the number of
    // steps predictable.
    job.setStepBudget(0);
    QSignalSpy finished(&job, &ProjectSnapshotJob::finished);
    job.start();
    // One sheet per step: the start returns long before the copy is done.
    QVERIFY(!job.isFinished());
    QVERIFY(finished.isEmpty());
    QVERIFY(waitForJob(job));
    QCOMPARE(finished.size(), 1);
    // Each of the 40 sheets is handled twice, once when written and once when read back, so at
    // least 80 steps are due. Without an edit in between, one round is enough.
    QVERIFY(job.stepCount() >= 2 * 40);
    QCOMPARE(job.roundCount(), 1);
    std::unique_ptr<Project> snapshot(job.takeSnapshot());
    QVERIFY(snapshot && snapshot->isSnapshot());
    // The first call handed the snapshot over to the caller, so there is nothing left for a second
    // one.
    QVERIFY(!job.takeSnapshot());
    QCOMPARE(sheetXml(*snapshot), sheetXml(edited.project));
    // The current sheet is compared by its index, because the copy's sheets are other objects than
    // the project's.
    QCOMPARE(snapshot->sheets().indexOf(snapshot->currentSheet()), 7);
    QVERIFY(!snapshot->undoStack());
    QCOMPARE(edited.project.changeReceivers(), receivers);
    // The same copy as the one made at once.
    std::unique_ptr<Project> atOnce(edited.project.createSnapshot());
    QCOMPARE(sheetXml(*atOnce), sheetXml(*snapshot));

    // With the default budget no step comes near the GUI thread's 50 ms.
    ProjectSnapshotJob budgeted(&edited.project);
    budgeted.start();
    QVERIFY(waitForJob(budgeted));
    QVERIFY2(budgeted.longestStepMs() < 50, qPrintable(QString::number(budgeted.longestStepMs())));
    // The caller owns what it takes; only the timing mattered here.
    delete budgeted.takeSnapshot();
}

void TestRenderSnapshots::editWhileWritingGivesTheLaterState_data()
{
    // The value is passed to edit() as its step. With the test's five sheets, 0 moves a box on the
    // first sheet, 1 changes a text on the second, 2 inserts at index 5 and 3 removes the sheet at
    // index 4.
    QTest::addColumn<int>("edit");
    QTest::newRow("move") << 0;
    QTest::newRow("text") << 1;
    QTest::newRow("sheet inserted") << 2;
    QTest::newRow("sheet removed") << 3;
}

void TestRenderSnapshots::editWhileWritingGivesTheLaterState()
{
    QFETCH(int, edit);
    EditedProject edited;
    edited.project.addSheet(edited.makeSheet(4));
    ProjectSnapshotJob job(&edited.project);
    job.setStepBudget(0);
    job.start();
    // The edit below must meet a job still at work, or it would come too late to call for a second
    // round.
    QVERIFY(!job.isFinished());
    // The first sheet is written; the edit falls on it (or on the sheet list).
    edited.edit(edit);
    QVERIFY(waitForJob(job));
    QCOMPARE(job.roundCount(), 2);
    std::unique_ptr<Project> snapshot(job.takeSnapshot());
    QVERIFY(snapshot);
    QCOMPARE(sheetXml(*snapshot), sheetXml(edited.project));
    // The job also tells which live sheet each copied sheet came from. After an insertion or a
    // removal this list must match the project's new order, not the one at the start.
    const QList<QPointer<Sheet>> sources = job.sourceSheets();
    QCOMPARE(sources.size(), edited.project.sheets().size());
    for (int i = 0; i < sources.size(); ++i)
        QCOMPARE(sources.at(i).data(), edited.project.sheets().at(i));
}

void TestRenderSnapshots::endlessEditsEndAfterTheLastRound()
{
    EditedProject edited;
    ProjectSnapshotJob job(&edited.project);
    job.setStepBudget(0);
    // An edit at every turn of the event loop, until the last round has begun: that round is
    // written in the step that begins it, so the project as it stands then is the copy.
    QTimer editor;
    int step = 0;
    QList<QByteArray> expected;
    // Everything is captured by reference, which holds because the timer fires only while this
    // function waits in the event loop.
    connect(&editor, &QTimer::timeout, [&] {
        if (job.roundCount() < ProjectSnapshotJob::MaximumRounds) {
            // Multiples of 4 choose the move each time, and with four sheets also the first sheet
            // (0, 4 and 8 all leave 0). The sheet list therefore stays as it is.
            edited.edit(4 * step++);
            return;
        }
        // Taken once, in the first turn that sees the last round begun; stopping the timer keeps
        // the project in that state for the comparison.
        expected = sheetXml(edited.project);
        editor.stop();
    });
    editor.start(0);
    job.start();
    QVERIFY(waitForJob(job));
    QCOMPARE(job.roundCount(), ProjectSnapshotJob::MaximumRounds);
    // Shows that the branch above did run, so the comparison below isn't made with a list that was
    // never filled.
    QVERIFY(!expected.isEmpty());
    std::unique_ptr<Project> snapshot(job.takeSnapshot());
    QVERIFY(snapshot);
    QCOMPARE(sheetXml(*snapshot), expected);
}

void TestRenderSnapshots::projectGoingAwayEndsTheJob()
{
    // The project goes away once right after the start and once in the later phase. With 12 sheets
    // and one sheet per step, more than 12 steps means that writing is over and reading has begun.
    for (const bool whileReading : {false, true}) {
        auto edited = std::make_unique<EditedProject>();
        for (int i = 4; i < 12; ++i)
            edited->project.addSheet(edited->makeSheet(i));
        ProjectSnapshotJob job(&edited->project);
        job.setStepBudget(0);
        QSignalSpy finished(&job, &ProjectSnapshotJob::finished);
        job.start();
        if (whileReading)
            QVERIFY(QTest::qWaitFor([&job] { return job.stepCount() > 12; }, 10000));
        // Destroys the project while the job still works on it. The job must notice, still send
        // finished() and offer no snapshot.
        edited.reset();
        QVERIFY(QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, 10000));
        QVERIFY(job.isFinished());
        QVERIFY(!job.takeSnapshot());
    }
}

VELMORA_TEST_MAIN(TestRenderSnapshots)
#include "tst_rendersnapshots.moc"
