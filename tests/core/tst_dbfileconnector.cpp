// Per-thread connections with real threads: the GUI thread's kept connection, worker connections
// that end with their connectors (also nested ones), closing that waits for workers (numbered 1
// and 10), refusals while closing and for missing files, and the close time-out after which a
// worker's connector still ends cleanly although its file is gone.
#include "HostileProjectFiles.h"
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "util/Utilities.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

#include <sqlite3.h>

using velmora::test::LogCapture;

namespace {

// A thread with an event loop that runs the jobs given to it, one after the other.
class Worker
{
public:
    // Starts the thread first and then hands the context object to it, so that functors invoked on
    // the context run in the event loop of mThread. The hand-over is done here because an object
    // can only be pushed to another thread from the thread it lives in.
    Worker()
    {
        mThread.start();
        mContext.moveToThread(&mThread);
    }
    // Ends the event loop and waits for the thread. A job that is running is finished first, and
    // without the wait mThread would be destroyed while still running.
    ~Worker()
    {
        mThread.quit();
        mThread.wait();
    }
    // Returns at once and leaves the job to the worker. Locals a job captures by reference have to
    // outlive its use of them, so the tests pair this with semaphores or with a close that waits.
    template <typename Job> void post(Job job)
    {
        QMetaObject::invokeMethod(&mContext, std::move(job), Qt::QueuedConnection);
    }
    // Blocks the caller until the job has returned, which makes captures by reference harmless and
    // lets results be read straight afterwards. Called from the worker's own thread it would
    // deadlock.
    template <typename Job> void run(Job job)
    {
        QMetaObject::invokeMethod(&mContext, std::move(job), Qt::BlockingQueuedConnection);
    }
    // Asks for the number on the worker's thread, not on the caller's. As run() blocks, the value
    // is written before it is returned.
    int number()
    {
        int value = -1;
        run([&value] { value = currentThreadNumber(); });
        return value;
    }

private:
    // mContext is declared after mThread and so destroyed before it; by then the destructor body
    // has already ended the thread.
    QThread mThread;
    QObject mContext;
};

// A store operation as the store writes them: the document type in the info row, or -1.
int storedType(DbFile *file)
{
    // The connector lives until the return, so on a worker without an outer connector the
    // connection ends with this call. The query is declared later and therefore destroyed earlier,
    // while its connection still exists.
    DbFileConnector connector(file);
    // A refused or missing connection gives the same -1 as a failed query; the tests for refusals
    // and missing files compare with it.
    if (!connector.isValid())
        return -1;
    QSqlQuery query(connector.database());
    if (!query.exec(QStringLiteral("select doc_type from info")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Looks through Qt's whole list of connections, not just those of one file. The suffix "-1"
// matches the connection of thread 1 but not "-10", because only the end of the name counts; a
// full name works too.
bool connectionRegistered(const QString &suffixOrName)
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.endsWith(suffixOrName))
            return true;
    }
    return false;
}

} // namespace

// Connection names are built as file name, "-" and thread number, so the tests depend on fixed
// numbers: 0 for the GUI thread, 1 and 10 for the two workers shared by the tests. initTestCase()
// sets these up once.
class DbFileConnectorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void guiConnectionIsKeptAndListedOnce();
    void workerConnectionEndsWithItsConnector();
    void nestedWorkerConnectorsShareOneConnection();
    void closeWithOnlyTheGuiConnectionReturnsAtOnce_data();
    void closeWithOnlyTheGuiConnectionReturnsAtOnce();
    void closeWaitsForAWorkerHoldingItsConnector();
    void closeWaitsForWorkersNumberedOneAndTen();
    void requestWhileClosingIsRefused();
    void missingFileGivesInvalidConnector_data();
    void missingFileGivesInvalidConnector();
    void timeOutLeavesTheWorkerToItsConnector();
    void foreignConnectionUnderTheNameIsLeftAlone();
    void connectionsWorkUnderTheLimitsForOutsideFiles_data();
    void connectionsWorkUnderTheLimitsForOutsideFiles();

private:
    // Gives a new project file, or null when create() fails. QVERIFY cannot be used in a function
    // that returns a value, so the callers check the pointer.
    std::unique_ptr<DbFile> createdFile();

    std::unique_ptr<Worker> mWorker1;
    std::unique_ptr<Worker> mWorker10;
    // Finished threads for the numbers 2 to 9, kept as objects until the test object goes.
    std::vector<std::unique_ptr<QThread>> mNumberedThreads;
};

// Numbers are given in the order in which threads ask for them, so the order of these steps is
// what gives the workers 1 and 10. A change here breaks the connection names that the tests
// expect.
void DbFileConnectorTest::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    QCOMPARE(currentThreadNumber(), 0);
    mWorker1 = std::make_unique<Worker>();
    // Asking at once makes the worker take its number before the loop below starts further
    // threads.
    QCOMPARE(mWorker1->number(), 1);
    // Threads 2 to 9 only take their numbers; they stay objects so that none comes back.
    for (int i = 2; i <= 9; ++i) {
        mNumberedThreads.emplace_back(QThread::create([] { currentThreadNumber(); }));
        mNumberedThreads.back()->start();
        // Waiting inside the loop lets each thread take its number before the next one starts;
        // after eight of them the next number is 10.
        mNumberedThreads.back()->wait();
    }
    mWorker10 = std::make_unique<Worker>();
    QCOMPARE(mWorker10->number(), 10);
}

// Runs after each test and each data row, failed ones too, so the 300 ms of the time-out test do
// not carry over.
void DbFileConnectorTest::cleanup()
{
    DbFileConnector::setCloseTimeoutForTesting(0);
}

// Ends both worker threads here, not in the destructor of the test object.
void DbFileConnectorTest::cleanupTestCase()
{
    mWorker1.reset();
    mWorker10.reset();
}

std::unique_ptr<DbFile> DbFileConnectorTest::createdFile()
{
    auto file = std::make_unique<DbFile>();
    QString error;
    if (!file->create(DbFile::ProjectDocument, error))
        return nullptr;
    return file;
}

// Creating the file, two store operations and two nested connectors together must log one connect
// on the GUI thread and leave one name in the file's list.
void DbFileConnectorTest::guiConnectionIsKeptAndListedOnce()
{
    // Starts before the file is created, since the connect made during creation is the one counted
    // below.
    LogCapture log;
    auto file = createdFile();
    QVERIFY(file);
    QCOMPARE(storedType(file.get()), 1);
    QCOMPARE(storedType(file.get()), 1);
    {
        // Nested on the GUI thread: the same connection.
        DbFileConnector outer(file.get());
        DbFileConnector inner(file.get());
        QVERIFY(outer.isValid() && inner.isValid());
        QCOMPARE(inner.connectionName(), outer.connectionName());
    }
    const QString name = file->fileName() + QStringLiteral("-0");
    QCOMPARE(log.countContaining(QStringLiteral("DbFileConnector::requestDb() - main thread:")), 1);
    QCOMPARE(file->connectionNames(), QStringList{name});
    QVERIFY(QSqlDatabase::contains(name));
    // The false keeps database() from opening the connection itself, which would make the isOpen()
    // check meaningless.
    QVERIFY(QSqlDatabase::database(name, false).isOpen());
}

// Reads the list of names twice: inside the job, while the connector is alive, and after run() has
// returned, when the connector has been destroyed on its own thread.
void DbFileConnectorTest::workerConnectionEndsWithItsConnector()
{
    auto file = createdFile();
    QVERIFY(file);
    const QString name = file->fileName() + QStringLiteral("-1");
    int type = 0;
    QStringList listedMeanwhile;
    mWorker1->run([&] {
        DbFileConnector connector(file.get());
        QSqlQuery query(connector.database());
        if (connector.isValid() && query.exec(QStringLiteral("select doc_type from info")) && query.next())
            type = query.value(0).toInt();
        listedMeanwhile = file->connectionNames();
    });
    QCOMPARE(type, 1);
    QVERIFY(listedMeanwhile.contains(name));
    // What remains is the GUI thread's connection, which creating the file had opened.
    QCOMPARE(file->connectionNames(), QStringList{file->fileName() + QStringLiteral("-0")});
    QVERIFY(!QSqlDatabase::connectionNames().contains(name));
}

void DbFileConnectorTest::nestedWorkerConnectorsShareOneConnection()
{
    auto file = createdFile();
    QVERIFY(file);
    bool innerWorked = false;
    bool outerWorkedAfterInner = false;
    bool sameName = false;
    mWorker1->run([&] {
        DbFileConnector outer(file.get());
        {
            DbFileConnector inner(file.get());
            sameName = inner.connectionName() == outer.connectionName();
            // storedType() adds a third connector inside the other two. Neither its end nor that
            // of the inner one may close the connection that the outer one still uses.
            innerWorked = storedType(file.get()) == 1 && inner.isValid();
        }
        // Runs after both nested connectors have ended; it would fail if the first of them to end
        // had taken the connection along.
        QSqlQuery query(outer.database());
        outerWorkedAfterInner = outer.isValid() && query.exec(QStringLiteral("select count(*) from info")) &&
                                query.next() && query.value(0).toInt() == 1;
    });
    QVERIFY(sameName);
    QVERIFY(innerWorked);
    QVERIFY(outerWorkedAfterInner);
    QVERIFY(!connectionRegistered(QStringLiteral("-1")));
    QCOMPARE(file->connectionNames(), QStringList{file->fileName() + QStringLiteral("-0")});
}

void DbFileConnectorTest::closeWithOnlyTheGuiConnectionReturnsAtOnce_data()
{
    QTest::addColumn<bool>("keepFile");
    QTest::newRow("close") << false;
    QTest::newRow("closeConnections") << true;
}

// Both calls return the path and drop the GUI thread's connection. close() also forgets the file,
// so the name is empty, the type 0 and a store operation gives -1; closeConnections() keeps name
// and type.
void DbFileConnectorTest::closeWithOnlyTheGuiConnectionReturnsAtOnce()
{
    QFETCH(bool, keepFile);
    auto file = createdFile();
    QVERIFY(file);
    // Copied beforehand, because fileName() is empty after close().
    const QString path = file->fileName();

    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(keepFile ? file->closeConnections() : file->close(), path);
    // No worker holds a connection, so there is nothing to wait for.
    QVERIFY2(timer.elapsed() < 100, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(log.contains(
        QStringLiteral("DbFileConnector::closeAllConnections() - all connections closed for DbFile:")));
    QVERIFY(log.contains(path));
    QVERIFY(!QSqlDatabase::contains(path + QStringLiteral("-0")));
    QVERIFY(file->connectionNames().isEmpty());

    QCOMPARE(file->fileName(), keepFile ? path : QString());
    QCOMPARE(file->documentType(), keepFile ? 1 : 0);
    // Kept: the next operation connects again.
    QCOMPARE(storedType(file.get()), keepFile ? 1 : -1);
}

// The worker sets the flag while its connector is still alive. If the flag is set when close()
// returns, the close has waited.
void DbFileConnectorTest::closeWaitsForAWorkerHoldingItsConnector()
{
    auto file = createdFile();
    QVERIFY(file);
    QSemaphore started;
    std::atomic<bool> done{false};
    mWorker1->post([&] {
        DbFileConnector connector(file.get());
        started.release();
        QThread::msleep(1000);
        done = true;
    });
    // Without this the close could run before the worker has its connector, and there would be
    // nothing to wait for.
    started.acquire();

    QElapsedTimer timer;
    timer.start();
    file->close();
    const qint64 elapsed = timer.elapsed();
    QVERIFY(done);
    // The worker's sleep begins before the timer does, so a little less than 1000 ms can be
    // measured; the lower bound leaves 200 ms for that.
    QVERIFY2(elapsed >= 800 && elapsed < 3000, qPrintable(QString::number(elapsed)));
    QVERIFY(!connectionRegistered(QStringLiteral("-1")));
}

// The name ending in "-1" is a prefix of the one ending in "-10", so a comparison by prefix would
// mix up the two workers. Both have to be listed, waited for and removed on their own.
void DbFileConnectorTest::closeWaitsForWorkersNumberedOneAndTen()
{
    auto file = createdFile();
    QVERIFY(file);
    QSemaphore started;
    std::atomic<bool> done1{false};
    std::atomic<bool> done10{false};
    mWorker1->post([&] {
        DbFileConnector connector(file.get());
        started.release();
        QThread::msleep(300);
        done1 = true;
    });
    mWorker10->post([&] {
        DbFileConnector connector(file.get());
        started.release();
        QThread::msleep(600);
        done10 = true;
    });
    // Two permits, one from each worker: both connectors exist before the names are read and the
    // close begins.
    started.acquire(2);
    const QString path = file->fileName();
    const QStringList listed = file->connectionNames();
    QVERIFY(listed.contains(path + QStringLiteral("-1")));
    QVERIFY(listed.contains(path + QStringLiteral("-10")));

    QElapsedTimer timer;
    timer.start();
    file->close();
    QVERIFY(done1);
    QVERIFY(done10);
    // The first worker is done after about 300 ms, the second after about 600. A close that waited
    // for the first alone would stay under 450.
    QVERIFY2(timer.elapsed() >= 450, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!QSqlDatabase::contains(path + QStringLiteral("-1")));
    QVERIFY(!QSqlDatabase::contains(path + QStringLiteral("-10")));
    QVERIFY(!QSqlDatabase::contains(path + QStringLiteral("-0")));
}

// Worker 1 keeps the close waiting for about 800 ms. Worker 10 asks for a connection about 200 ms
// after the close was announced, so the request falls into that wait and has to come back as -1.
void DbFileConnectorTest::requestWhileClosingIsRefused()
{
    auto file = createdFile();
    QVERIFY(file);
    QSemaphore started;
    QSemaphore refusedDone;
    int result = 0;
    mWorker1->post([&] {
        DbFileConnector connector(file.get());
        started.release();
        QThread::msleep(800);
    });
    started.acquire();
    QSemaphore closing;
    mWorker10->post([&] {
        closing.acquire();
        QThread::msleep(200); // the GUI thread is waiting in the close by now
        result = storedType(file.get());
        refusedDone.release();
    });

    LogCapture log;
    // Released right before close(), as the GUI thread can signal nothing once it is waiting
    // there.
    closing.release();
    file->close();
    // The limit turns a hanging worker into a failed test. The semaphore also orders the worker's
    // write of the plain int result before the read below.
    QVERIFY(refusedDone.tryAcquire(1, 5000));
    QCOMPARE(result, -1);
    // The request can be turned down before the lock is taken or under it, depending on timing, so
    // either text will do.
    QVERIFY(
        log.contains(QStringLiteral("DbFileConnector::requestDb() - connection refused, DbFile is closing:"),
                     QtWarningMsg) ||
        log.contains(
            QStringLiteral("DbFileConnector::requestDb() - connection refused (under lock), DbFile is "
                           "closing:"),
            QtWarningMsg));
    QVERIFY(!connectionRegistered(QStringLiteral("-10")));
}

void DbFileConnectorTest::missingFileGivesInvalidConnector_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("onWorker");

    QTest::newRow("file removed, GUI thread") << "removed" << false;
    QTest::newRow("file removed, worker") << "removed" << true;
    QTest::newRow("nothing open") << "empty" << false;
}

// In the removed state the GUI thread still has its connection from creating the file. It is
// refused all the same, so a kept connection does not replace the check that the file exists.
void DbFileConnectorTest::missingFileGivesInvalidConnector()
{
    QFETCH(QString, state);
    QFETCH(bool, onWorker);

    std::unique_ptr<DbFile> file =
        state == QLatin1String("empty") ? std::make_unique<DbFile>() : createdFile();
    QVERIFY(file);
    if (state == QLatin1String("removed"))
        QVERIFY(QFile::remove(file->fileName()));

    LogCapture log;
    int result = 0;
    // Starts as true, so the check below fails if the operation never ran.
    bool valid = true;
    // The first connector ends with its block, so storedType() makes a request of its own and is
    // not nested in it.
    const auto operation = [&] {
        {
            DbFileConnector connector(file.get());
            valid = connector.isValid();
        }
        result = storedType(file.get());
    };
    if (onWorker)
        mWorker1->run(operation);
    else
        operation();
    QVERIFY(!valid);
    QCOMPARE(result, -1);
    QVERIFY(
        log.contains(QStringLiteral("DbFileConnector::requestDb() - file does not exist:"), QtWarningMsg));
    QVERIFY(log.contains(QStringLiteral("DbFileConnector::isValid() - invalid connection:"), QtWarningMsg));
    QVERIFY(!connectionRegistered(QStringLiteral("-1")));
}

void DbFileConnectorTest::timeOutLeavesTheWorkerToItsConnector()
{
    DbFileConnector::setCloseTimeoutForTesting(300);
    // Released from the smart pointer because the test deletes the object itself, in the middle,
    // while the worker's connector is still alive.
    DbFile *file = createdFile().release();
    QVERIFY(file);
    const QString path = file->fileName();
    QSemaphore started;
    QSemaphore proceed;
    QSemaphore finished;
    bool queryAfterClose = false;
    mWorker1->post([&, file] {
        {
            DbFileConnector connector(file);
            started.release();
            // Holds the connector open until the GUI thread has timed out, closed and deleted the
            // file object.
            proceed.acquire();
            // Its file was closed and deleted meanwhile; the connection is still this thread's.
            QSqlQuery query(connector.database());
            queryAfterClose = query.exec(QStringLiteral("select count(*) from info")) && query.next();
        }
        // Signalled after the block, that is once the connector has been destroyed, so the GUI
        // thread can expect the worker's name to be gone.
        finished.release();
    });
    started.acquire();

    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(file->close(), path);
    const qint64 elapsed = timer.elapsed();
    // The limit is set to 300 ms; the bounds leave room for timer precision below and a slow
    // machine above.
    QVERIFY2(elapsed >= 250 && elapsed < 2000, qPrintable(QString::number(elapsed)));
    QVERIFY(log.contains(
        QStringLiteral(
            "DbFileConnector::closeAllConnections() - timeout waiting for worker connections to drain "
            "for DbFile:"),
        QtWarningMsg));
    QVERIFY(log.contains(QStringLiteral("all connections closed for DbFile:")));
    QVERIFY(!QSqlDatabase::contains(path + QStringLiteral("-0")));
    // After the time-out the GUI thread's connection is gone but the worker's is still registered;
    // closing it is left to the worker's connector.
    QVERIFY(QSqlDatabase::contains(path + QStringLiteral("-1")));
    delete file;

    proceed.release();
    QVERIFY(finished.tryAcquire(1, 5000));
    QVERIFY(queryAfterClose);
    QVERIFY(!QSqlDatabase::contains(path + QStringLiteral("-1")));
    QVERIFY(!log.contains(QStringLiteral("DbFileConnector::closeDb() - connection does not exist:")));
}

// Registers an in-memory database under exactly the name that worker 1 would use for this file.
// The connector must become invalid and neither take over, close nor remove that connection.
void DbFileConnectorTest::foreignConnectionUnderTheNameIsLeftAlone()
{
    auto file = createdFile();
    QVERIFY(file);
    const QString name = file->fileName() + QStringLiteral("-1");
    LogCapture log;
    bool valid = true;
    bool foreignStillOpen = false;
    mWorker1->run([&] {
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(QStringLiteral(":memory:"));
            other.open();
        }
        {
            DbFileConnector connector(file.get());
            valid = connector.isValid();
        }
        foreignStillOpen = QSqlDatabase::database(name, false).isOpen() &&
                           QSqlDatabase::database(name, false).databaseName() == QStringLiteral(":memory:");
        // Closed and removed on the worker, since a Qt connection may only be used by the thread
        // that created it. The handles from database() are temporaries and gone before
        // removeDatabase() runs.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    });
    QVERIFY(!valid);
    QVERIFY(foreignStillOpen);
    QVERIFY(log.contains(QStringLiteral("DbFileConnector::requestDb() - SQL connection already exists:"),
                         QtWarningMsg));
    QCOMPARE(file->connectionNames(), QStringList{file->fileName() + QStringLiteral("-0")});
}

void DbFileConnectorTest::connectionsWorkUnderTheLimitsForOutsideFiles_data()
{
    QTest::addColumn<QString>("headerStatement"); // run on the file before it is opened
    QTest::addColumn<bool>("onWorker");

    QTest::newRow("the GUI thread's connection") << QString() << false;
    QTest::newRow("a worker's connection") << QString() << true;
    QTest::newRow("a header asking for a page cache of a million pages")
        << QStringLiteral("PRAGMA default_cache_size = 1000000") << false;
}

void DbFileConnectorTest::connectionsWorkUnderTheLimitsForOutsideFiles()
{
    QFETCH(QString, headerStatement);
    QFETCH(bool, onWorker);
    const QString path = QDir::temp().filePath(QStringLiteral("limits.velmora"));
    QVERIFY(velmora::test::writeSoundProjectFile(path));
    if (!headerStatement.isEmpty()) {
        velmora::test::RawDb raw(path);
        QVERIFY(raw.exec(headerStatement));
    }
    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);

    // What the connection of the thread reports, in the order checked below.
    QList<int> seen;
    const auto inspect = [&file, &seen] {
        DbFileConnector connector(&file);
        // Leaves the list empty, which makes the comparison at the end fail.
        if (!connector.isValid())
            return;
        // The variant holds a sqlite3 pointer, so constData() points to that pointer and has to be
        // dereferenced once more.
        const QVariant handle = connector.database().driver()->handle();
        sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
        for (const int option : {SQLITE_DBCONFIG_DEFENSIVE, SQLITE_DBCONFIG_TRUSTED_SCHEMA,
                                 SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW}) {
            int value = -1;
            // With -1 as the new value SQLite only reports the setting. The same holds for the
            // negative limit passed to sqlite3_limit() below.
            sqlite3_db_config(connection, option, -1, &value);
            seen.append(value);
        }
        seen.append(sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, -1));
        QSqlQuery query(connector.database());
        for (const char *pragma : {"cache_size", "foreign_keys", "ignore_check_constraints"})
            seen.append(query.exec(QStringLiteral("PRAGMA ") + QLatin1String(pragma)) && query.next()
                            ? query.value(0).toInt()
                            : -12345);
        // Views and triggers stay dead even where they came in after the structure check.
        const bool created =
            query.exec(QStringLiteral("create view images_seen as select img_id from image")) &&
            query.exec(QStringLiteral("create table fired (x)")) &&
            query.exec(QStringLiteral(
                "create trigger on_delete after delete on image begin insert into fired values (1); end")) &&
            query.exec(QStringLiteral("delete from image"));
        seen.append(created ? 1 : 0);
        seen.append(query.exec(QStringLiteral("select * from images_seen")) ? 1 : 0);
        // A trigger that fired would have left rows in this table; -1 means that the count itself
        // failed.
        seen.append(query.exec(QStringLiteral("select count(*) from fired")) && query.next()
                        ? query.value(0).toInt()
                        : -1);
    };
    if (onWorker) {
        // A worker of its own, whose number does not matter here; its thread has ended before the
        // values are compared.
        Worker worker;
        worker.run(inspect);
    } else {
        inspect();
    }
    // In order: defensive on; trusted schema, triggers and views off; the value limit; the page
    // cache, negative because SQLite counts KiB that way; foreign keys off; CHECK constraints
    // ignored; view and trigger created; the view not readable; no row from the trigger.
    const QList<int> expected{1, 0, 0, 0, DbFile::MaximumValueBytes, -DbFile::PageCacheKib, 0, 1, 1, 0, 0};
    QCOMPARE(seen, expected);
    file.close();
    QFile::remove(path);
}

VELMORA_TEST_MAIN(DbFileConnectorTest)
#include "tst_dbfileconnector.moc"
