// The automatic save of a project and when it refuses, the modified flag of a design inside a
// theme pack, and the end of a project's background work and file connections.
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/AsyncRunnerList.h"
#include "core/DbFile.h"
#include "core/SingleBackgroundThread.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QThread>

#include <atomic>
#include <memory>

using namespace velmora::test;

namespace {

// initTestCase() checks that the catalogue has this product, so the tests pass the lookup result
// on without a check of their own.
const QString kBook = QStringLiteral("Premium_A4_Portrait");

// Finds a product only after loadProducts() has run, which initTestCase() does before the first
// test.
Product *catalogueProduct(const QString &id)
{
    return ProductManager::instance()->product(id);
}

// Builds the path only. The projects folder below the home folder is made once, in initTestCase().
QString savedPath(const QString &name)
{
    return QDir::home().filePath(QStringLiteral("projects/") + name);
}

// A reply that is not a number becomes 0 through toInt(), so the tests compare counts from before
// and after a save instead of relying on one value.
int backupCount(const QString &path)
{
    return sqlite3(path, QStringLiteral("select count(*) from document_backup")).trimmed().toInt();
}

// A short fingerprint of the stored document, for example "1:2048" for row 1 with 2048 units of
// data. It shows a replaced row or a changed length; guards() compares the data itself after a
// successful save.
QString documentRow(const QString &path)
{
    return sqlite3(path, QStringLiteral("select rowid || ':' || length(doc_data) from document")).trimmed();
}

// Counts the type 1 images that refer to the document's id. A saved project has one, and an
// automatic save that succeeds takes it down to 0.
int thumbnailRows(const QString &path, const QString &documentId)
{
    return sqlite3(path, QStringLiteral("select count(*) from image where img_type = 1 and img_refid = '%1'")
                             .arg(documentId))
        .trimmed()
        .toInt();
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls guards() once for
// each row of guards_data(). savedProject() is no slot, so it is not taken for a test.
class TestProjectAutoSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void guards_data();
    void guards();
    void failedSaveKeepsTheState();
    void designMarksItsThemePackFirst();

    void stopBackgroundWork();
    void stopBackgroundWorkTimesOut();
    void closeDatabase();

private:
    // A saved book at `name`, modified, with its thumbnail stored.
    std::unique_ptr<Project> savedProject(const QString &name);
};

void TestProjectAutoSave::initTestCase()
{
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    QVERIFY(catalogueProduct(kBook));
    QVERIFY(QDir().mkpath(QDir::home().filePath(QStringLiteral("projects"))));
}

void TestProjectAutoSave::cleanup()
{
    // Both hooks are static and outlive the test that set them. The dirty flag hook refers to a
    // list on the stack of designMarksItsThemePackFirst(), so it must be gone before another test
    // changes a document. Doing this in cleanup() also covers a test that a failed check ended
    // early.
    DbFile::setWritableCheckForTesting({});
    Document::setDirtyFlagHook({});
    QVERIFY(settleQueueManager());
}

// Returns null when creating or saving fails, because QVERIFY returns without a value and cannot
// be used in a function with a result. Callers check the pointer themselves.
std::unique_ptr<Project> TestProjectAutoSave::savedProject(const QString &name)
{
    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(catalogueProduct(kBook), false, error));
    if (!project || !project->saveAs(savedPath(name), error))
        return nullptr;
    // Set after saveAs(), so that there is something to save. Without the flag autoSave() does
    // nothing, as the "not modified" row shows.
    project->setModified(true);
    return project;
}

void TestProjectAutoSave::guards_data()
{
    // The state picks the branch in guards() and also names the file, so the rows do not share
    // one. The other two columns say whether the document is stored and whether the warning about
    // the path appears.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("warned");

    QTest::newRow("not modified") << "clean" << false << false;
    QTest::newRow("write-protected copy") << "readOnly" << false << false;
    QTest::newRow("temporary folder") << "temporary" << false << false;
    QTest::newRow("design in a theme pack") << "design" << false << false;
    // In this row and the next two the path no longer leads to the file the project opened. Only
    // these expect the warning; the other refusals are silent about the path.
    QTest::newRow("file deleted") << "deleted" << false << true;
    QTest::newRow("file replaced") << "replaced" << false << true;
    QTest::newRow("path became a folder") << "folder" << false << true;
    QTest::newRow("being closed") << "stopped" << false << false;
    QTest::newRow("save succeeds") << "ok" << true << false;
}

// Brings a project into the row's state, notes what its file holds, calls autoSave() and compares.
// A refusal must leave the backups, the document row, the thumbnail and the modified flag as they
// were.
void TestProjectAutoSave::guards()
{
    QFETCH(QString, state);
    QFETCH(bool, written);
    QFETCH(bool, warned);

    const QString path = savedPath(state + QStringLiteral(".velmora"));
    QFile::remove(path);
    std::unique_ptr<Project> project = savedProject(state + QStringLiteral(".velmora"));
    QVERIFY(project);
    // Read before the branches, because two of them destroy this project and the thumbnail queries
    // still need its id.
    const QString documentId = project->documentId();
    std::unique_ptr<Document> opened;
    // Declared before the design, which is built on a pointer to it. Locals are destroyed in
    // reverse order, so the design goes first.
    ThemePack pack;
    std::unique_ptr<Project> design;
    // Does not own anything. A branch that resets the project or tests another document must point
    // it at the new one.
    Project *subject = project.get();
    QString checked = path;
    QString error;

    if (state == QLatin1String("clean")) {
        project->setModified(false);
    } else if (state == QLatin1String("readOnly")) {
        // The first project is destroyed before the same file is opened again.
        project.reset();
        // Reports just this one path as not writable, without touching real file permissions. The
        // path is captured by value because the hook stays set after this branch.
        DbFile::setWritableCheckForTesting([path](const QString &candidate) { return candidate != path; });
        opened.reset(Document::createFromFile(path, error));
        QVERIFY2(opened, qPrintable(error));
        subject = opened->asProject();
        subject->setModified(true);
        // The copy is what would be written.
        checked = subject->dbFile()->fileName();
    } else if (state == QLatin1String("temporary")) {
        // Never given a path through saveAs(), so its database file is still the one createEmpty()
        // made.
        project.reset(Project::createEmpty(catalogueProduct(kBook), false, error));
        subject = project.get();
        checked = subject->dbFile()->fileName();
        // Saving first puts a document into the file to compare with; the flag is set afterwards,
        // so that a missing change is not the reason for the refusal.
        subject->save();
        subject->setModified(true);
    } else if (state == QLatin1String("design")) {
        QVERIFY(pack.createFile(error));
        QVERIFY(pack.saveAs(path + QStringLiteral(".themepack"), error));
        design = std::make_unique<Project>(&pack);
        design->setProduct(catalogueProduct(kBook));
        design->initDefaults();
        subject = design.get();
        // The design is stored within its theme pack, so the pack's file is the one that must stay
        // unchanged.
        checked = pack.dbFile()->fileName();
        subject->setModified(true);
    } else if (state == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(path));
    } else if (state == QLatin1String("replaced")) {
        // The same content ends up at the same path, but in a different file. A check for
        // existence alone would not notice it.
        const QString other = path + QStringLiteral(".other");
        QVERIFY(QFile::copy(path, other));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(other, path));
    } else if (state == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else if (state == QLatin1String("stopped")) {
        QVERIFY(project->stopBackgroundWork());
        // The flag is still set, so the refusal comes from the stopped state and not from a lack
        // of changes.
        QVERIFY(project->isModified());
    }

    // False for the deleted file and for the folder. There is nothing to query then: the counts
    // stay at -1 and the comparisons below are skipped.
    const bool fileThere = QFileInfo(checked).isFile();
    const int backupsBefore = fileThere ? backupCount(checked) : -1;
    const QString rowBefore = fileThere ? documentRow(checked) : QString();
    const int thumbnailsBefore = fileThere ? thumbnailRows(checked, documentId) : -1;
    const bool modifiedBefore = subject->isModified();

    // Starts after the setup, so that messages from the saves made there do not count.
    LogCapture log;
    subject->autoSave();

    QCOMPARE(log.contains(QStringLiteral("Project::autoSave() - file no longer at expected path, skipping"),
                          QtWarningMsg),
             warned);
    if (!written) {
        if (state != QLatin1String("deleted") && state != QLatin1String("folder"))
            QVERIFY(!log.contains(QStringLiteral("Saving project")));
        QCOMPARE(subject->isModified(), modifiedBefore);
        if (fileThere) {
            QCOMPARE(backupCount(checked), backupsBefore);
            QCOMPARE(documentRow(checked), rowBefore);
            QCOMPARE(thumbnailRows(checked, documentId), thumbnailsBefore);
        }
        // A refused save must not bring the deleted file back.
        if (state == QLatin1String("deleted"))
            QVERIFY(!QFile::exists(path));
        if (state == QLatin1String("readOnly"))
            QVERIFY(log.lines().isEmpty());
        return;
    }
    QVERIFY(!subject->isModified());
    // Relative to the earlier count, since the saves of the setup may have left backups of their
    // own.
    QCOMPARE(backupCount(path), backupsBefore + 1);
    // The document row is the new backup's data.
    QCOMPARE(
        sqlite3(path, QStringLiteral("select d.doc_data = (select doc_data from document_backup order by "
                                     "creation_date desc, rowid desc limit 1) from document d"))
            .trimmed(),
        QStringLiteral("1"));
    // Without this the 0 below could also mean that no thumbnail had ever been stored.
    QCOMPARE(thumbnailsBefore, 1);
    // The thumbnail no longer shows what is stored: it waits for the next explicit save.
    QCOMPARE(thumbnailRows(path, documentId), 0);
    // An explicit save stores the thumbnail again even though autoSave() has already cleared the
    // modified flag.
    QVERIFY(subject->save());
    QCOMPARE(thumbnailRows(path, documentId), 1);
}

void TestProjectAutoSave::failedSaveKeepsTheState()
{
    std::unique_ptr<Project> project = savedProject(QStringLiteral("locked.velmora"));
    QVERIFY(project);
    const QString path = savedPath(QStringLiteral("locked.velmora"));
    // Read before the exclusive transaction begins and compared after its rollback, so the lock
    // does not get in the way of the queries.
    const int backups = backupCount(path);
    const QString row = documentRow(path);
    {
        // Another writer holds the file.
        RawDb other(path);
        QVERIFY(other.exec(QStringLiteral("begin exclusive")));
        LogCapture log;
        project->autoSave();
        QVERIFY(log.contains(QStringLiteral("Document::save() - could not write the document data to")));
        // The flag survives the failure, so a later save still has a reason to run.
        QVERIFY(project->isModified());
        QVERIFY(other.exec(QStringLiteral("rollback")));
    }
    QCOMPARE(backupCount(path), backups);
    QCOMPARE(documentRow(path), row);
    // A successful automatic save drops the thumbnail, so this shows that a failed one does not
    // lose it.
    QCOMPARE(thumbnailRows(path, project->documentId()), 1);
}

void TestProjectAutoSave::designMarksItsThemePackFirst()
{
    ThemePack pack;
    QString error;
    QVERIFY(pack.createFile(error));
    Project design(&pack);
    design.setProduct(catalogueProduct(kBook));
    design.initDefaults();
    // The setup may have set both flags. They are cleared so that the resize below is what sets
    // them, and before the hook is in place, so that the list starts empty.
    pack.setModified(false);
    design.setModified(false);

    QList<QPair<Document *, bool>> calls;
    Document::setDirtyFlagHook([&calls](Document *document) {
        // Notes the flag at the moment of the call, which shows that it is already set when the
        // hook runs.
        calls.append({document, document->isModified()});
    });
    QVERIFY(!design.sheets().isEmpty());
    design.sheets().constFirst()->setSize(QSizeF(100, 100));
    // One edit gives two reports, the theme pack's and then the design's. Code that reacts to the
    // design can thus rely on the pack being marked already.
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).first, static_cast<Document *>(&pack));
    QCOMPARE(calls.at(1).first, static_cast<Document *>(&design));
    QVERIFY(calls.at(0).second && calls.at(1).second);
    // Neither saves itself.
    LogCapture log;
    design.autoSave();
    QVERIFY(!log.contains(QStringLiteral("Saving project")));
    QVERIFY(design.isModified() && pack.isModified());
}

// Covers two kinds of work at once: a runner that reports to a receiver's slot, and a function on
// a background thread with a closing callback. The runner is cut off from its receiver, while the
// thread is waited for.
void TestProjectAutoSave::stopBackgroundWork()
{
    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(catalogueProduct(kBook), false, error));
    QVERIFY(project);
    RunnerProbe probe;
    TestReceiver receiver;
    auto *runner = new TestRunner(project->runnerList(), &probe, "fill",
                                  AsyncPayload(&receiver, SLOT(onNotify(QString))));
    runner->start();
    // The runner must have started, so that the stop meets it in the middle of its work.
    QVERIFY(RunnerProbe::waitUntil([&probe] { return probe.starts.load() == 1; }));

    std::atomic<bool> threadDone{false};
    bool callbackRan = false;
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority,
        [&threadDone] {
            // Keeps the thread busy while the stop is requested. That threadDone is true
            // afterwards shows that the call waited for it.
            QThread::msleep(200);
            threadDone = true;
        },
        [&callbackRan] { callbackRan = true; }, nullptr, project.get());
    int stopping = 0;
    connect(project.get(), &Project::backgroundWorkStopping, this, [&stopping] { ++stopping; });

    LogCapture log;
    QVERIFY(project->stopBackgroundWork());
    QVERIFY(log.contains(QStringLiteral("[DESTROY] disconnectRunnerSignals: disconnected 1 runner(s)"),
                         QtInfoMsg));
    QVERIFY(threadDone);
    QCOMPARE(stopping, 1);
    QVERIFY(project->isBackgroundWorkStopped());

    // The runner is released only after the stop has returned. Its late result must then reach no
    // one, which is checked once the queue has settled.
    probe.release();
    QVERIFY(settleQueueManager());
    QVERIFY(receiver.received.isEmpty());
    QVERIFY(!callbackRan);
}

void TestProjectAutoSave::stopBackgroundWorkTimesOut()
{
    QString error;
    std::unique_ptr<Project> project(Project::createEmpty(catalogueProduct(kBook), false, error));
    QVERIFY(project);
    // Lives on this stack and is read by the thread, so the thread must end before the test does.
    // The second stop waits for that.
    std::atomic<bool> release{false};
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority,
        [&release] {
            while (!release)
                QThread::msleep(5);
        },
        {}, nullptr, project.get());
    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    // Still running: the caller must keep the project alive.
    QVERIFY(!project->stopBackgroundWork(100));
    // Far above the 100 ms limit, to leave room for a slow machine while still catching a call
    // that ignores its limit.
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(log.contains(QStringLiteral("Project::stopBackgroundWork - background work still runs after"),
                         QtWarningMsg));
    release = true;
    // A stop that timed out can be repeated and succeeds once the work has ended.
    QVERIFY(project->stopBackgroundWork(5000));
    QVERIFY(settleQueueManager());
    // Retried with the event loop running, because the count may reach 0 only after pending events
    // are handled.
    QTRY_COMPARE(SingleBackgroundThread::instanceCount(), 0);
}

void TestProjectAutoSave::closeDatabase()
{
    std::unique_ptr<Project> project = savedProject(QStringLiteral("closed.velmora"));
    QVERIFY(project);
    const QString path = project->dbFile()->fileName();
    // Connection names are global to the process. Those of this project begin with its file name,
    // which keeps other open databases out of the list.
    auto connectionsOf = [&path] {
        QStringList names;
        for (const QString &name : QSqlDatabase::connectionNames()) {
            if (name.startsWith(path))
                names << name;
        }
        return names;
    };
    // Makes sure there is a connection to close; otherwise the next check would pass without
    // proving anything.
    QVERIFY(!connectionsOf().isEmpty());
    project->closeDatabase();
    QVERIFY(connectionsOf().isEmpty());
    // Twice: nothing more to close.
    LogCapture log;
    project->closeDatabase();
    QVERIFY(connectionsOf().isEmpty());
    QVERIFY(!log.contains(QStringLiteral("error")));
}

VELMORA_TEST_MAIN(TestProjectAutoSave)
#include "tst_projectautosave.moc"
