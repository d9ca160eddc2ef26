// "Optimize Project": the checks before the compaction (never saved, declined, failed save,
// already optimised, free space), the compaction behind the progress overlay with its report, a
// file locked by another connection, and the compaction's guard: a close waits for it, a second
// start is ignored.
#include "TestMain.h"

#include "DialogResponder.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "RegistryFixture.h"

#include "core/DbFile.h"
#include "core/DbFileTesting.h"
#include "gui/ProgressOverlayWidget.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/ImageManager.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QUndoStack>

#include <atomic>
#include <memory>

using namespace velmora::test;

namespace {

// A 64-bit constant, so sums and products such as 3 * kMiB stay in qint64, the type the file sizes
// and the "freeable" column use.
constexpr qint64 kMiB = 1048576;

// Free pages of exactly `bytes` in the closed file: tables made and dropped (each gives its page
// back; the schema's own pages come on top), their number corrected until the count is exact.
bool addExactFreeable(const QString &path, qint64 bytes)
{
    // Works straight on the file, so it has to run before the document manager opens it.
    RawDb db(path);
    const qint64 pageSize = db.value(QStringLiteral("PRAGMA page_size")).toLongLong();
    if (pageSize <= 0)
        return false;
    // With 4096-byte pages, 1 MiB is 256 pages. A byte count that is no multiple of the page size
    // can never pass the comparison below and gives false.
    const qint64 target = bytes / pageSize;
    qint64 tables = target;
    for (int attempt = 0; attempt < 10 && tables > 0; ++attempt) {
        // Empties the free list left by the previous attempt; otherwise its pages would be counted
        // again.
        db.exec(QStringLiteral("VACUUM"));
        for (qint64 i = 0; i < tables; ++i)
            db.exec(QStringLiteral("CREATE TABLE pad%1(x)").arg(i));
        for (qint64 i = 0; i < tables; ++i)
            db.exec(QStringLiteral("DROP TABLE pad%1").arg(i));
        // The dropped tables' root pages and the schema pages that held their entries are both on
        // the free list now.
        const qint64 free = db.value(QStringLiteral("PRAGMA freelist_count")).toLongLong();
        if (free == target)
            return free * pageSize == bytes;
        // Corrects by the overshoot: if 256 tables leave 259 free pages, the next attempt makes
        // 253. After ten attempts without a match the function gives up.
        tables += target - free;
    }
    return false;
}

// `kept` bytes that stay and `freeable` bytes that a compaction gives back.
bool addContent(const QString &path, qint64 kept, qint64 freeable)
{
    // Dropping the table moves its pages to the free list but does not shorten the file, so the
    // size still includes them until a VACUUM. The amount is only approximate, since SQLite adds
    // page overhead; addExactFreeable serves where the count matters. The chain stops at the first
    // failing statement.
    RawDb db(path);
    return db.exec(QStringLiteral("CREATE TABLE keep(x BLOB)")) &&
           db.exec(QStringLiteral("INSERT INTO keep VALUES(zeroblob(%1))").arg(kept)) &&
           db.exec(QStringLiteral("CREATE TABLE pad(x BLOB)")) &&
           db.exec(QStringLiteral("INSERT INTO pad VALUES(zeroblob(%1))").arg(freeable)) &&
           db.exec(QStringLiteral("DROP TABLE pad"));
}

QString report(qint64 before, qint64 after)
{
    return QStringLiteral("Optimize Project|Optimization complete.\n%1 MB freed.\nNew project size: %2 MB.")
        .arg((before - after) / kMiB)
        .arg(after / kMiB);
}

// A photo box on the design's second sheet with a photo of its own; the photo's id.
QString addPhoto(Project *design, const QColor &color)
{
    ImageManager *manager = design->imageManager();
    const QString id =
        manager->registerImageData(jpegBytes(QSize(64, 48), color), DbFile::PhotoImage, design->documentId());
    // value(1) gives null rather than failing when there are fewer than two sheets; the caller
    // sees that as an empty id.
    Sheet *inner = design->sheets().value(1);
    if (id.isEmpty() || !inner || !inner->contentLayer())
        return QString();
    auto *box = new ImageItem;
    // Adding the box and its photo is test setup, so it is kept off the undo stack.
    design->suspendUndo();
    box->setSize(QSizeF(200, 150));
    inner->contentLayer()->addItem(box);
    box->setImageHash(id);
    design->resumeUndo();
    return id;
}

// Joins title and text with "|", the form that report() and kQuestion use, so one comparison
// covers both. The order is that in which the responder recorded the boxes.
QStringList boxTexts(const DialogResponder &responder)
{
    QStringList texts;
    for (const DialogRecord &record : responder.records())
        texts << record.title + QStringLiteral("|") + record.text;
    return texts;
}

// Compared character by character with the first box of a run, line breaks and the mixed spelling
// included.
const QString kQuestion = QStringLiteral(
    "Optimize Project|Optimisation cleans up and reduces the size of your project file. Once optimised, you "
    "cannot revert it to its previous state.\n\nDo you wish to continue?");

} // namespace

class TestProjectOptimisation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, whereas init() and cleanup() run around each
    // test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void neverSavedProjectIsLeftAlone();
    void checksBeforeTheCompaction_data();
    void checksBeforeTheCompaction();
    void failedSaveEndsBeforeChecks();
    void compactionReport();
    void lockedFileIsReportedAndKept();
    void closeWaitsForTheCompaction();
    void nothingIsWrittenDuringTheCompaction();
    void secondStartIgnored();
    void notDuringAnImageFill();
    void notWhilePhotosArrive_data();
    void notWhilePhotosArrive();
    void designKeepsTheOtherDesignsPhotos();
    void designIsSavedWithItsPack_data();
    void designIsSavedWithItsPack();

private:
    // A saved project file with the content, opened as the active project.
    Project *openProject(const QString &name, qint64 kept, qint64 freeable, QString *path = nullptr);
    // A theme pack of two designs, saved in the projects folder under the name and opened; with
    // `photos`, each design gets a photo of its own, whose id is listed there.
    ThemePack *openSavedPack(const QString &name, QStringList *photos = nullptr);
    // True only says that the manager's slot was called, not that a compaction began: it is also
    // true when the start is refused or ignored. Tests look at isOptimizingProject() and the
    // recorded boxes for the outcome.
    bool optimise();
    // False when the compaction is still running after 30 seconds; true at once when none was
    // started.
    bool waitForEnd();

    std::unique_ptr<RegistryFixture> mFixture;
    // Made in init() and deleted in cleanup(), so the recorded boxes and queued answers of one
    // test do not reach the next.
    DialogResponder *mResponder = nullptr;
};

void TestProjectOptimisation::initTestCase()
{
    RegistryFixture::setUpProcess();
}

void TestProjectOptimisation::init()
{
    mFixture = std::make_unique<RegistryFixture>();
    mResponder = new DialogResponder;
}

void TestProjectOptimisation::cleanup()
{
    // The hooks hold references to local variables of the test that has just ended, so they are
    // dropped before anything else. Qt Test also calls cleanup() after a failed test, which covers
    // tests that return early.
    DbFileTesting::setAvailableSpace({});
    DbFileTesting::setVacuumHook({});
    QCOMPARE(mResponder->unexpectedCount(), 0);
    delete mResponder;
    mResponder = nullptr;
    mFixture.reset();
}

Project *TestProjectOptimisation::openProject(const QString &name, qint64 kept, qint64 freeable,
                                              QString *path)
{
    // The content goes in through a separate connection before the manager opens the file. Null is
    // returned if a step fails, so callers verify the result before using it.
    const QString file = RegistryFixture::savedProjectFile(name);
    if (file.isEmpty() || !addContent(file, kept, freeable))
        return nullptr;
    if (path)
        *path = file;
    DocumentManager *manager = RegistryFixture::manager();
    return manager->openDocument(file) ? manager->activeProject() : nullptr;
}

ThemePack *TestProjectOptimisation::openSavedPack(const QString &name, QStringList *photos)
{
    QString error;
    const QString path = QDir(RegistryFixture::projectsFolder()).filePath(name);
    {
        // This pack exists only to write the file. The block ends its life before the manager
        // opens the same path below.
        std::unique_ptr<ThemePack> pack(ThemePack::createNew(error));
        if (!pack)
            return nullptr;
        for (const QColor &color : {QColor(Qt::red), QColor(Qt::blue)}) {
            // The source project lives for one turn of the loop, so the photo is put on the design
            // that addProject returned.
            std::unique_ptr<Project> source(
                RegistryFixture::newProject(QStringLiteral("Design %1").arg(pack->projects().size())));
            Project *design = source ? pack->addProject(source.get()) : nullptr;
            if (!design)
                return nullptr;
            if (photos) {
                photos->append(addPhoto(design, color));
                if (photos->last().isEmpty())
                    return nullptr;
            }
        }
        // The data rows of one test use the same name, so a file may already be there. Removing a
        // missing file merely returns false.
        QFile::remove(path);
        if (!pack->saveAs(path, error)) {
            qWarning() << "the theme pack could not be saved:" << error;
            return nullptr;
        }
    }
    DocumentManager *manager = RegistryFixture::manager();
    return manager->openDocument(path) ? manager->themePack() : nullptr;
}

bool TestProjectOptimisation::optimise()
{
    // The manager lives on the calling thread, so the slot runs inside this call. The question is
    // therefore asked and answered before it returns, while the compaction goes on afterwards.
    return QMetaObject::invokeMethod(RegistryFixture::manager(), "onOptimizeProject");
}

bool TestProjectOptimisation::waitForEnd()
{
    DocumentManager *manager = RegistryFixture::manager();
    // qWaitFor keeps processing events. That is essential here: the end of the compaction is
    // reported on the main thread, and two of the hooks block until that thread answers them.
    return QTest::qWaitFor([manager] { return !manager->isOptimizingProject(); }, 30000);
}

void TestProjectOptimisation::neverSavedProjectIsLeftAlone()
{
    DocumentManager *manager = RegistryFixture::manager();
    // A new project that was never written has no file to compact, so neither the question nor any
    // other box may appear.
    QVERIFY(manager->addDocument(RegistryFixture::newProject(), false));
    QVERIFY(optimise());
    QVERIFY(mResponder->records().isEmpty());
    QVERIFY(!manager->isOptimizingProject());
}

void TestProjectOptimisation::checksBeforeTheCompaction_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<qint64>("freeable");
    // Free space against the file's size: the difference, or none for the volume's own answer.
    QTest::addColumn<int>("spaceOffset");
    QTest::addColumn<QString>("outcome");
    // There is plenty to free and enough space, so the answer "No" is the only thing that can stop
    // this run.
    QTest::newRow("declined") << "No" << 3 * kMiB << 0 << "";
    // The limit itself counts as optimised: freeable space has to exceed 1 MiB before a compaction
    // starts.
    QTest::newRow("exactly 1 MiB freeable") << "Yes" << kMiB << 0 << "Your project is already optimized.";
    // Together with the next row this pins the space check to the byte: size - 1 is refused and
    // exactly the size is enough.
    QTest::newRow("one byte short") << "Yes" << 3 * kMiB << -1 << "space";
    QTest::newRow("space equal to the size") << "Yes" << 3 * kMiB << 0 << "report";
}

void TestProjectOptimisation::checksBeforeTheCompaction()
{
    QFETCH(QString, answer);
    QFETCH(qint64, freeable);
    QFETCH(int, spaceOffset);
    QFETCH(QString, outcome);
    QString path;
    Project *project = nullptr;
    // addContent cannot hit the limit exactly, because a 1 MiB blob needs slightly more than 1 MiB
    // of pages. This row therefore builds its free pages by count.
    if (freeable == kMiB) {
        path = RegistryFixture::savedProjectFile(QStringLiteral("exact"));
        QVERIFY(addExactFreeable(path, kMiB));
        QVERIFY(RegistryFixture::manager()->openDocument(path));
        project = RegistryFixture::manager()->activeProject();
    } else {
        project = openProject(QStringLiteral("checks"), kMiB, freeable, &path);
    }
    QVERIFY(project);
    // Size and hash are taken with the project already open, so whatever opening may do to the
    // file is not mistaken for an effect of the run.
    const qint64 size = QFileInfo(path).size();
    const QByteArray hash = fileSha256(path);
    DbFileTesting::setAvailableSpace([size, spaceOffset](const QString &) { return size + spaceOffset; });

    LogCapture log;
    // Answers are used up in order: the first goes to the question, the second to the closing
    // message.
    mResponder->answer(
        DialogAnswer::button(answer == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No));
    // Declining brings no second box. An answer queued for it would never be used, and the wait
    // for pendingAnswers() to reach 0 would run out.
    if (!outcome.isEmpty())
        mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(optimise());
    QVERIFY(waitForEnd());
    // The end of the compaction and the closing of the last box are separate events, so both are
    // awaited before the records are read.
    QVERIFY(QTest::qWaitFor([this] { return mResponder->pendingAnswers() == 0; }, 30000));
    const QStringList texts = boxTexts(*mResponder);
    // value() gives an empty string for a box that never came, so the comparison fails with a
    // readable message instead of reading past the list.
    QCOMPARE(texts.value(0), kQuestion);
    QCOMPARE(mResponder->records().value(0).defaultButton, QStringLiteral("Yes"));
    if (outcome.isEmpty()) {
        QCOMPARE(texts.size(), 1);
        QCOMPARE(fileSha256(path), hash);
    } else if (outcome == QLatin1String("space")) {
        // The required size is the whole file's, rounded down: a file of 4.3 MiB is named as 4 MB,
        // although the check itself works in bytes.
        QCOMPARE(texts.value(1),
                 QStringLiteral("Optimize Project|Not enough disk space available. The optimization "
                                "requires at least %1 MB of free disk space.")
                     .arg(size / kMiB));
        QCOMPARE(mResponder->records().value(1).icon, QMessageBox::Warning);
        QCOMPARE(fileSha256(path), hash);
    } else if (outcome == QLatin1String("report")) {
        // The new size is read from disk after the run, so the figures in the message are checked
        // against the real file.
        QCOMPARE(texts.value(1), report(size, QFileInfo(path).size()));
        QVERIFY(QFileInfo(path).size() < size);
    } else {
        QCOMPARE(texts.value(1), QStringLiteral("Optimize Project|") + outcome);
        QVERIFY(log.contains(QStringLiteral("skipped, already optimized, dbSize:")));
        QVERIFY(log.contains(QStringLiteral("[OPTIMIZE]")));
        // The start line must be missing: the run ended at the free-page check and did not get as
        // far as the compaction.
        QVERIFY(!log.contains(QStringLiteral("starting, availableSpace:")));
    }
}

void TestProjectOptimisation::failedSaveEndsBeforeChecks()
{
    QString path;
    Project *project = openProject(QStringLiteral("failing"), kMiB, 3 * kMiB, &path);
    QVERIFY(project);
    // The unsaved change makes the run save first, which is the step this test lets fail.
    project->setModified(true);
    // A second connection holds the write lock: the save cannot write.
    RawDb other(path);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without any write of its own; other
    // connections can then no longer write.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    std::atomic<int> spaceQuestions{0};
    DbFileTesting::setAvailableSpace([&spaceQuestions](const QString &) {
        ++spaceQuestions;
        // 1 TiB, so a space check reached by mistake would pass and show up in the counter rather
        // than end the run.
        return qint64(1) << 40;
    });
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(optimise());
    // The failed save and its message are handled inside optimise(), so the lock can be released
    // without waiting.
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    const QStringList texts = boxTexts(*mResponder);
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts.value(1).contains(QStringLiteral("could not be written")), qPrintable(texts.value(1)));
    // Zero calls show that the run stopped at the save and did not go on to the checks with an
    // outdated file.
    QCOMPARE(spaceQuestions.load(), 0);
    QVERIFY(!RegistryFixture::manager()->isOptimizingProject());
}

void TestProjectOptimisation::compactionReport()
{
    DocumentManager *manager = RegistryFixture::manager();
    // 5 MiB that shrink to about 2.6 MiB.
    QString path;
    // 2600 KiB kept plus 2400 KiB to free make 5000 KiB before the project's own tables.
    Project *project = openProject(QStringLiteral("report"), 2600 * 1024, 2400 * 1024, &path);
    QVERIFY(project);
    // An unused photo in the file and an undo step before the run.
    {
        // A row that nothing in the project refers to. The run must delete it, not just pack the
        // file. The block closes this connection before the run.
        RawDb db(path);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO image(img_id, img_type, img_width, img_height, img_data) "
                                       "VALUES('unused', 0, 1, 1, zeroblob(10))")));
    }
    Sheet *sheet = project->sheets().first();
    BackgroundColorMap colors = sheet->backgroundColorMap();
    colors.insert(DataTypes::FullPage, QColor(Qt::red));
    sheet->setBackgroundColorMap(colors);
    // Makes sure there is a step to lose, so that the empty stack after the run means something.
    QVERIFY(project->undoStack()->count() > 0);
    const qint64 before = QFileInfo(path).size();
    // The lower bound is 5120 - 200 = 4920 KiB, just under the 5000 KiB of added content. Between
    // these bounds the rounded figures expected below hold.
    QVERIFY(before >= 5 * kMiB - 200 * 1024 && before < 6 * kMiB);

    // Atomic because the hook writes it on the compaction's thread. The two variables below are
    // written and read on the GUI thread only.
    std::atomic<bool> overlayDuringWork{false};
    ProgressOverlayWidget *overlay = mFixture->window->progressOverlay();
    QPointer<ProgressOverlayWidget> guardedOverlay(overlay);
    // Read on the GUI thread while the work waits for it: the overlay is up, animated and titled.
    bool overlayAnimated = false;
    QString overlayTitle;
    // Called on the compaction's thread just before the VACUUM. The blocking call would deadlock
    // if it came from the GUI thread itself, and it finishes only while that thread processes
    // events, as waitForEnd() does. Because it blocks, the inner function may safely refer to the
    // local `visible`.
    DbFileTesting::setVacuumHook([&, guardedOverlay, manager](const QString &) {
        bool visible = false;
        QMetaObject::invokeMethod(
            manager,
            [&visible, &overlayAnimated, &overlayTitle, guardedOverlay, manager] {
                visible = guardedOverlay && guardedOverlay->isVisible() && manager->isOptimizingProject();
                if (visible) {
                    overlayAnimated = guardedOverlay->animationTimer().isActive();
                    overlayTitle = guardedOverlay->title();
                }
            },
            Qt::BlockingQueuedConnection);
        overlayDuringWork = visible;
    });
    LogCapture log;
    RegistryFixture::events().clear();
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(optimise());
    // The hook is still waiting for the GUI thread to process events, so the compaction cannot
    // have ended yet.
    QVERIFY(manager->isOptimizingProject());
    QVERIFY(overlay->isVisible());
    QVERIFY(waitForEnd());
    QVERIFY(QTest::qWaitFor([this] { return mResponder->pendingAnswers() == 0; }, 30000));

    const qint64 after = QFileInfo(path).size();
    QCOMPARE(boxTexts(*mResponder).value(1), report(before, after));
    // The literal text guards against report() and the program making the same mistake: 2.4 MiB
    // freed and 2.6 MiB left both round down to 2.
    QCOMPARE(boxTexts(*mResponder).value(1),
             QStringLiteral("Optimize Project|Optimization complete.\n2 MB freed.\nNew project size: 2 MB."));
    QVERIFY(overlayDuringWork.load());
    QVERIFY(overlayAnimated);
    QCOMPARE(overlayTitle, QStringLiteral("Optimize Project"));
    QVERIFY(!overlay->isVisible());
    // The steps from before the run are gone, in line with the question's warning that the project
    // cannot be reverted.
    QCOMPARE(project->undoStack()->count(), 0);
    QVERIFY(!project->isModified());
    QVERIFY(RegistryFixture::events().contains(QStringLiteral("0/OptimizeProject/")));
    {
        RawDb db(path);
        QCOMPARE(db.value(QStringLiteral("select count(*) from image where img_id = 'unused'")),
                 QStringLiteral("0"));
    }
    // The lines of the run in their order.
    QStringList steps;
    for (const QString &line : log.texts()) {
        // Every match is appended, so a step logged twice or in the wrong order breaks the
        // comparison as surely as a missing one.
        for (const char *step :
             {"starting, availableSpace:", "vacuum finished, elapsed:", "callback on main thread"}) {
            if (line.contains(QStringLiteral("[OPTIMIZE]")) && line.contains(QLatin1String(step)))
                steps << QLatin1String(step);
        }
    }
    // The parentheses around the list keep the macro from taking its commas as argument
    // separators.
    QCOMPARE(
        steps,
        (QStringList{"starting, availableSpace:", "vacuum finished, elapsed:", "callback on main thread"}));
    // The project reads its file again.
    QVERIFY(project->dbFile()->documentData(project->documentId()).size() > 0);
}

void TestProjectOptimisation::lockedFileIsReportedAndKept()
{
    QString path;
    Project *project = openProject(QStringLiteral("locked"), kMiB, 3 * kMiB, &path);
    QVERIFY(project);
    project->setModified(false);
    RawDb other(path);
    std::atomic<bool> locked{false};
    QByteArray hash;
    // The lock is taken once the controller has let go of the file, just before the VACUUM.
    DbFileTesting::setVacuumHook([&locked, &other, &hash, path](const QString &) {
        // The connection was made on the GUI thread, so the lock is taken there. Blocking the
        // compaction's thread meanwhile guarantees that the VACUUM meets the lock.
        QMetaObject::invokeMethod(
            qApp,
            [&locked, &other, &hash, path] {
                locked = other.exec(QStringLiteral("BEGIN IMMEDIATE"));
                // Hashed at this point and not before the run, since earlier steps may rightly
                // change the file. The comparison then covers the failed VACUUM alone.
                hash = fileSha256(path);
            },
            Qt::BlockingQueuedConnection);
    });
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(optimise());
    QVERIFY(waitForEnd());
    QVERIFY(QTest::qWaitFor([this] { return mResponder->pendingAnswers() == 0; }, 30000));
    // Without this, a lock that was never obtained could go unnoticed and the reported failure
    // would have some other cause.
    QVERIFY(locked.load());
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(boxTexts(*mResponder).value(1),
             QStringLiteral("Optimize Project|The optimization could not be completed."));
    QCOMPARE(mResponder->records().value(1).icon, QMessageBox::Warning);
    QCOMPARE(fileSha256(path), hash);
    QVERIFY(!mFixture->window->progressOverlay()->isVisible());
    // The file still reads, in the project and opened again.
    QVERIFY(project->dbFile()->documentData(project->documentId()).size() > 0);
    DbFile reopened;
    QString error;
    QCOMPARE(reopened.open(path, error), int(DbFile::ProjectDocument));
}

void TestProjectOptimisation::closeWaitsForTheCompaction()
{
    DocumentManager *manager = RegistryFixture::manager();
    QString path;
    // QPointer turns null when the project is deleted, which is how the test sees that the close
    // has been completed.
    QPointer<Project> project = openProject(QStringLiteral("closing"), kMiB, 3 * kMiB, &path);
    QVERIFY(project);
    project->setModified(false);
    std::atomic<bool> entered{false};
    DbFileTesting::setVacuumHook([&entered](const QString &) {
        entered = true;
        // Keeps the compaction busy long enough for the close to fall into it.
        QThread::msleep(600);
    });
    // Only the question gets an answer: once the project is closed, no second box is expected.
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    QVERIFY(optimise());
    QVERIFY(QTest::qWaitFor([&entered] { return entered.load(); }, 10000));
    // The close is accepted, not refused, while the compaction runs; the project is deleted later.
    QVERIFY(manager->onCloseAll(false));
    // The project went once the compaction had ended; the overlay went with it.
    QVERIFY(QTest::qWaitFor([&project] { return project.isNull(); }, 30000));
    QVERIFY(!manager->isOptimizingProject());
    QVERIFY(!mFixture->window->progressOverlay()->isVisible());
    // No report for a project that is gone.
    QCOMPARE(mResponder->records().size(), 1);
    DbFile reopened;
    QString error;
    QCOMPARE(reopened.open(path, error), int(DbFile::ProjectDocument));
}

// The compaction holds the file while it rewrites it: a save, a Save As or an automatic save of
// that project meanwhile would wait for it and fail, or copy a file half rewritten.
void TestProjectOptimisation::nothingIsWrittenDuringTheCompaction()
{
    DocumentManager *manager = RegistryFixture::manager();
    // Opened first, so that "holding" becomes the active project and is the one optimised.
    Project *other = openProject(QStringLiteral("beside"), kMiB, 0);
    QVERIFY(other);
    other->setModified(false);
    QString path;
    Project *project = openProject(QStringLiteral("holding"), kMiB, 3 * kMiB, &path);
    QVERIFY(project);
    project->setModified(false);
    manager->updateMenus();
    const auto action = [manager](const QString &text) -> QAction * {
        for (QAction *candidate : manager->fileMenu()->actions()) {
            // The entry may carry the project's name, as in Save "holding". Asking for a space and
            // a quotation mark after the text keeps "Save" from matching "Save As...".
            if (candidate->text() == text || candidate->text().startsWith(text + " \""))
                return candidate;
        }
        return nullptr;
    };
    QAction *save = action(QStringLiteral("Save"));
    QAction *saveAs = action(QStringLiteral("Save As..."));
    QVERIFY(save && saveAs);
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    // Holds the compaction at a known point until the test lets go, so the checks in between do
    // not depend on timing.
    DbFileTesting::setVacuumHook([&entered, &release](const QString &) {
        entered = true;
        while (!release.load())
            QThread::msleep(5);
    });
    // A failed check ends the compaction before the next test.
    const auto released = qScopeGuard([this, &release] {
        release = true;
        waitForEnd();
        QTest::qWaitFor([this] { return mResponder->pendingAnswers() == 0; }, 30000);
    });
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(optimise());
    QVERIFY(QTest::qWaitFor([&entered] { return entered.load(); }, 10000));

    // A change made meanwhile (the keyboard reaches the editor under the overlay).
    project->setModified(true);
    QVERIFY(!save->isEnabled());
    QVERIFY(!saveAs->isEnabled());
    QElapsedTimer clock;
    clock.start();
    // The menu entries are disabled, but the slots can be called in other ways, so they have to
    // refuse by themselves as well.
    QVERIFY(!manager->onSave(project));
    manager->onSaveAs(project);
    // Under a second means the save was turned down at once and did not sit waiting for the file's
    // lock.
    QVERIFY(clock.elapsed() < 1000);
    // A refused save must leave the mark, or the change would count as saved and be lost.
    QVERIFY(project->isModified());
    QCOMPARE(mResponder->records().size(), 1); // the question before the compaction only
    // Another project's file is not held: it is saved as ever.
    other->setModified(true);
    QVERIFY(manager->onSave(other));
    QVERIFY(!other->isModified());

    release = true;
    QVERIFY(waitForEnd());
    QVERIFY(QTest::qWaitFor([this] { return mResponder->pendingAnswers() == 0; }, 30000));
    QVERIFY(saveAs->isEnabled());
    QVERIFY(save->isEnabled());
    // The change made during the compaction is still there and can be saved now that the file is
    // free.
    QVERIFY(manager->onSave(project));
    QVERIFY(!project->isModified());
}

void TestProjectOptimisation::secondStartIgnored()
{
    DocumentManager *manager = RegistryFixture::manager();
    Project *project = openProject(QStringLiteral("twice"), kMiB, 3 * kMiB);
    QVERIFY(project);
    project->setModified(false);
    std::atomic<bool> entered{false};
    std::atomic<int> vacuums{0};
    DbFileTesting::setVacuumHook([&entered, &vacuums](const QString &) {
        ++vacuums;
        entered = true;
        // Leaves time for the second start while the first compaction is still in its hook.
        QThread::msleep(300);
    });
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(optimise());
    QVERIFY(QTest::qWaitFor([&entered] { return entered.load(); }, 10000));
    QVERIFY(manager->isOptimizingProject());
    QVERIFY(optimise());
    QVERIFY(waitForEnd());
    QVERIFY(QTest::qWaitFor([this] { return mResponder->pendingAnswers() == 0; }, 30000));
    QCOMPARE(vacuums.load(), 1);
    // One question and one report: the second start neither asked again nor brought a message of
    // its own.
    QCOMPARE(mResponder->records().size(), 2);
    QCOMPARE(boxTexts(*mResponder).value(0), kQuestion);
}

void TestProjectOptimisation::notDuringAnImageFill()
{
    Project *project = openProject(QStringLiteral("filling"), kMiB, 3 * kMiB);
    QVERIFY(project);
    project->setModified(false);
    bool finished = false;
    // Connected before the fill starts, so its end cannot be missed.
    connect(project, &Project::imageFillFinished, this, [&finished] { finished = true; });

    ImageItem *box = RegistryFixture::startImageFill(project);
    QVERIFY(box);
    QVERIFY(project->isImageFillRunning());
    // Neither asked nor started while the fill places its photos.
    QVERIFY(optimise());
    QVERIFY(mResponder->records().isEmpty());
    QVERIFY(!RegistryFixture::manager()->isOptimizingProject());
    QVERIFY(QTest::qWaitFor([&finished] { return finished; }, 20000));
    QVERIFY(box->hasContent());
    QVERIFY(!project->imageManager()->imageSize(box->imageHash()).isEmpty());
    // The single undo step is the fill's own. A compaction would have emptied the stack, so this
    // also shows that none ran.
    QCOMPARE(project->undoStack()->count(), 1);
    QCOMPARE(project->undoStack()->text(0), QStringLiteral("Image Fill"));
}

void TestProjectOptimisation::notWhilePhotosArrive_data()
{
    QTest::addColumn<bool>("duringTheQuestion");
    QTest::newRow("dropped before") << false;
    QTest::newRow("dropped while the question is open") << true;
}

void TestProjectOptimisation::notWhilePhotosArrive()
{
    QFETCH(bool, duringTheQuestion);
    Project *project = openProject(QStringLiteral("arriving"), kMiB, 3 * kMiB);
    QVERIFY(project);
    Sheet *inner = project->sheets().value(1);
    QVERIFY(inner && inner->contentLayer());
    auto *box = new ImageItem;
    project->suspendUndo();
    box->setSize(QSizeF(200, 150));
    inner->contentLayer()->addItem(box);
    project->resumeUndo();
    project->setModified(false);
    const QString photo = QDir::temp().filePath(QStringLiteral("arriving.jpg"));
    QVERIFY(writeWholeFile(photo, jpegBytes(QSize(64, 48), Qt::darkCyan)));
    // Box and path are captured by value because the function may run later, from within the open
    // question.
    const auto drop = [box, photo] { box->registerImageUrlAsync(QUrl::fromLocalFile(photo), false); };

    if (duringTheQuestion) {
        // Runs while the question is on screen: the photo is dropped first, then the box is closed
        // with "Yes". A check made only before asking would miss this photo.
        mResponder->answer(DialogAnswer::run([drop](QWidget *dialog) {
            drop();
            static_cast<QMessageBox *>(dialog)->done(QMessageBox::Yes);
        }));
    } else {
        drop();
        // The photo must still be on its way when the run is requested, otherwise the test would
        // prove nothing.
        QVERIFY(box->isChangingImage());
    }
    QVERIFY(optimise());
    // A photo dropped earlier prevents even the question; one dropped meanwhile ends the run after
    // it, without a further box.
    QCOMPARE(mResponder->records().size(), duringTheQuestion ? 1 : 0);
    QVERIFY(!RegistryFixture::manager()->isOptimizingProject());
    // The photo still arrives in its box and in the file.
    QTRY_VERIFY_WITH_TIMEOUT(!box->isChangingImage(), 10000);
    QVERIFY(box->hasContent());
    QVERIFY(!project->imageManager()->imageSize(box->imageHash()).isEmpty());
}

// Qt Test finds the tests through the slots declared in the class, so the functions defined below
// this line run too.
VELMORA_TEST_MAIN(TestProjectOptimisation)
// The designs of a theme pack share its file: optimising the one shown keeps the photos of the
// others.
void TestProjectOptimisation::designKeepsTheOtherDesignsPhotos()
{
    QStringList photos;
    ThemePack *pack = openSavedPack(QStringLiteral("pack.themepack"), &photos);
    QVERIFY(pack);
    QCOMPARE(photos.size(), 2);
    // Fetched before the run and read after it, so the pack has to keep the same DbFile object
    // throughout.
    DbFile *file = pack->dbFile();
    QVERIFY(RegistryFixture::manager()->activeProject());
    DbFileTesting::setAvailableSpace([](const QString &) { return qint64(1) << 40; });
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(optimise());
    QVERIFY(waitForEnd());
    QCOMPARE(mResponder->records().size(), 2);
    // Read from the file after the compaction. The photo of the design not shown is the critical
    // one: judged by the active design alone, it would look unused.
    const QStringList kept = file->imageIds(DbFile::PhotoImage);
    for (const QString &photo : std::as_const(photos))
        QVERIFY2(kept.contains(photo), qPrintable(photo));
}

void TestProjectOptimisation::designIsSavedWithItsPack_data()
{
    QTest::addColumn<QString>("changed");
    QTest::newRow("the design optimised") << "active";
    QTest::newRow("another design") << "other";
    QTest::newRow("the pack's own title") << "pack";
}

// Optimising a changed design saves the whole pack first: every design's changes and the pack's
// own reach the file, and nothing is left marked unsaved.
void TestProjectOptimisation::designIsSavedWithItsPack()
{
    QFETCH(QString, changed);
    ThemePack *pack = openSavedPack(QStringLiteral("saved.themepack"));
    QVERIFY(pack);
    Project *active = RegistryFixture::manager()->activeProject();
    QVERIFY(active);
    Project *other = nullptr;
    for (Project *design : pack->projects()) {
        // The pack holds two designs, so this leaves the one that is not shown.
        if (design != active)
            other = design;
    }
    QVERIFY(other);
    QByteArray marker;
    QString documentId;
    if (changed == QLatin1String("pack")) {
        pack->setTitleEN(QStringLiteral("changed title"));
        // The title is looked for as an attribute in the pack's own document, which is stored
        // under the pack's id and not under a design's.
        marker = "titleEN=\"changed title\"";
        documentId = pack->documentId();
    } else {
        Project *design = changed == QLatin1String("active") ? active : other;
        design->setUsedThemePackPreset(QStringLiteral("changed-preset"));
        marker = "changed-preset";
        documentId = design->documentId();
    }
    // The optimised design itself is changed in every case.
    active->setModified(true);
    QVERIFY(pack->isModified());
    DbFileTesting::setAvailableSpace([](const QString &) { return qint64(1) << 40; });
    mResponder->answer(DialogAnswer::button(QMessageBox::Yes));
    mResponder->answer(DialogAnswer::button(QMessageBox::Ok));
    QVERIFY(optimise());
    QVERIFY(waitForEnd());
    // Read back from the file, so it shows that the change was written and not merely that the
    // marks were cleared.
    QVERIFY(pack->dbFile()->documentData(documentId).contains(marker));
    QVERIFY(!pack->isModified());
}

#include "tst_projectoptimisation.moc"
