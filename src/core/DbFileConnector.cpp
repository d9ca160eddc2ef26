// Per-thread connections to a project file and closing them all.
#include "core/DbFileConnector.h"

#include "core/DbFile.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

namespace {

constexpr int kCloseTimeoutMs = 30000;
// The close loop advances its count by this step on each pass, so the default time-out of 30000
// allows at most 300 waits.
constexpr int kCloseStepMs = 100;
const QString kDriver = QStringLiteral("QSQLITE");

std::atomic<int> g_closeTimeoutMs{kCloseTimeoutMs};

// Thread 3 gives "-3". closeAllConnections matches names by this ending, and the dash keeps thread
// 10 ("-10") from passing for the GUI thread ("-0").
QString threadSuffix(int threadNumber)
{
    return QStringLiteral("-%1").arg(threadNumber);
}

// 1 when the library is built thread-safe, 0 when it is not, -1 when the connection could not
// tell (it did not open or the query failed).
int threadSafety(const QSqlDatabase &db)
{
    // Unknown is kept apart from unsafe because requestDb ends the program on 0 only; a file that
    // does not open must not do that.
    if (!db.isOpen())
        return -1;
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("PRAGMA compile_options")))
        return -1;
    probe.finish();
    return DbFile::isThreadSafe(db) ? 1 : 0;
}

} // namespace

DbFileConnector::DbFileConnector(DbFile *file, bool allowMissingFile)
    : mAllowMissingFile(allowMissingFile), mFile(file)
{
    // Without a file mConnections stays null, requestDb returns at once and the connector is never
    // granted.
    if (mFile) {
        mConnections = mFile->mConnections;
        // The GUI thread changes the path; others read the copy it keeps under the lock.
        const QCoreApplication *app = QCoreApplication::instance();
        if (app && app->thread() == QThread::currentThread()) {
            mPath = mFile->fileName();
        } else {
            QMutexLocker lock(&mConnections->lock);
            mPath = mConnections->path;
        }
    }
    requestDb();
}

DbFileConnector::~DbFileConnector()
{
    // The GUI thread's connection outlives its connectors, and a refused connector was never
    // counted, so releasing here would take away a count that belongs to another connector.
    if (mThreadNumber == 0 || !mGranted || !mConnections)
        return;
    releaseConnection();
    // The lock is free again by now, so a waiting closeAllConnections can take it and check the
    // names anew; a wake-up while an outer connector remains just makes it wait again.
    mConnections->released.wakeAll();
}

void DbFileConnector::setCloseTimeoutForTesting(int milliseconds)
{
    g_closeTimeoutMs.store(milliseconds > 0 ? milliseconds : kCloseTimeoutMs);
}

void DbFileConnector::requestDb()
{
    if (!mConnections)
        return;
    // SQLite creates a missing file when it opens one, so without this check a deleted project
    // would come back as an empty database.
    if (mPath.isEmpty() || (!mAllowMissingFile && !QFileInfo::exists(mPath))) {
        qWarning() << "DbFileConnector::requestDb() - file does not exist:" << mPath;
        return;
    }
    // A cheap early refusal; it is repeated under the lock because a close can begin between the
    // two checks.
    if (mConnections->pendingClose.loadAcquire() != 0) {
        qWarning() << "DbFileConnector::requestDb() - connection refused, DbFile is closing:" << mPath;
        return;
    }

    mThreadNumber = currentThreadNumber();
    mConnectionName = mPath + threadSuffix(mThreadNumber);
    const bool mainThread = mThreadNumber == 0;

    // The GUI thread keeps its connection open: reuse it without locking.
    if (mainThread && QSqlDatabase::contains(mConnectionName)) {
        mGranted = true;
        return;
    }

    QMutexLocker lock(&mConnections->lock);
    if (mConnections->pendingClose.loadAcquire() != 0) {
        qWarning() << "DbFileConnector::requestDb() - connection refused (under lock), DbFile is closing:"
                   << mPath;
        return;
    }

    // The two can differ: a close that timed out clears the names while a worker's connection is
    // still registered with the toolkit.
    const bool listed = mConnections->names.contains(mConnectionName);
    const bool registered = QSqlDatabase::contains(mConnectionName);
    if (!mainThread) {
        const auto users = mConnections->users.find(mConnectionName);
        if (users != mConnections->users.end() && registered) {
            // A nested connector of this thread: share the connection it opened.
            ++users.value();
            // The name is missing here after a timed-out close; listing it again makes the next
            // close wait for this worker.
            if (!listed)
                mConnections->names.append(mConnectionName);
            mGranted = true;
            return;
        }
        if (registered)
            qWarning() << "DbFileConnector::requestDb() - SQL connection already exists:" << mConnectionName;
        if (listed)
            qWarning() << "DbFileConnector::requestDb() - DBF connection already exists:" << mConnectionName;
        if (registered) {
            // Somebody else's connection under this name: registering anew would end it under
            // its holder.
            return;
        }
    } else {
        qInfo() << "DbFileConnector::requestDb() - main thread:" << mConnectionName;
    }

    bool driverValid = false;
    bool restricted = true;
    {
        // The handle lives in its own block because removeDatabase below must not run while a
        // QSqlDatabase copy still refers to the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, mConnectionName);
        driverValid = db.isValid();
        if (driverValid) {
            db.setDatabaseName(mPath);
            // A failed open is reported by isValid; an open connection works only under the limits
            // for files from outside.
            if (db.open())
                restricted = DbFile::restrictConnection(db);
            if (!restricted)
                db.close();
        }
    }
    if (!driverValid || !restricted) {
        qWarning() << "DbFileConnector::requestDb() - invalid connection:" << mConnectionName;
        QSqlDatabase::removeDatabase(mConnectionName);
        return;
    }
    // A connection whose open failed gets here too, since restricted is still true: it is listed
    // and granted, so that the destructor unregisters it on a worker.
    if (!listed)
        mConnections->names.append(mConnectionName);
    if (!mainThread)
        mConnections->users.insert(mConnectionName, 1);
    mGranted = true;

    if (mainThread && threadSafety(QSqlDatabase::database(mConnectionName, false)) == 0)
        qFatal("DbFileConnector::requestDb() - not thread safe: %s", qUtf8Printable(mConnectionName));
}

// With an outer and a nested connector the count is 2: the inner one lowers it to 1 and returns,
// the outer one reaches 0 and closes. Closing and unlisting happen under one lock, so a waiting
// close never sees the name gone while the connection is open.
void DbFileConnector::releaseConnection()
{
    QMutexLocker lock(&mConnections->lock);
    const auto users = mConnections->users.find(mConnectionName);
    if (users != mConnections->users.end() && --users.value() > 0)
        return; // an outer connector of this thread still uses it
    if (users != mConnections->users.end())
        mConnections->users.erase(users);
    closeDb(mConnectionName);
    mConnections->names.removeAll(mConnectionName);
}

bool DbFileConnector::isValid() const
{
    if (mGranted && QSqlDatabase::contains(mConnectionName) &&
        QSqlDatabase::database(mConnectionName).isOpen())
        return true;
    qWarning() << "DbFileConnector::isValid() - invalid connection:" << mConnectionName;
    return false;
}

QSqlDatabase DbFileConnector::database() const
{
    if (!mGranted)
        return QSqlDatabase();
    return QSqlDatabase::database(mConnectionName);
}

void DbFileConnector::closeDb(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName)) {
        qWarning() << "DbFileConnector::closeDb() - connection does not exist:" << connectionName;
        return;
    }
    {
        // Passing false keeps the toolkit from opening a closed connection just to close it; the
        // block ends the handle before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void DbFileConnector::closeAllConnections(DbFile *file)
{
    if (!file)
        return;
    // An own reference keeps the lock and the wait condition alive for the whole call.
    const std::shared_ptr<DbFileConnections> connections = file->mConnections;
    const QString path = file->fileName();
    const QString mainSuffix = threadSuffix(0);
    const QString ownSuffix = threadSuffix(currentThreadNumber());

    // Set before the lock is taken, because the wait below gives the lock up and a worker could
    // otherwise connect in between.
    connections->pendingClose.storeRelease(1);
    QMutexLocker lock(&connections->lock);

    const auto onlyMainThread = [&]() {
        for (const QString &name : std::as_const(connections->names)) {
            if (!name.endsWith(mainSuffix))
                return false;
        }
        return true;
    };
    const int timeout = g_closeTimeoutMs.load();
    int waited = 0;
    while (!onlyMainThread()) {
        // This counts passes, not measured time: a wake-up before 100 ms still adds a full step,
        // so the loop can give up earlier than the time-out.
        waited += kCloseStepMs;
        if (waited > timeout) {
            qWarning()
                << "DbFileConnector::closeAllConnections() - timeout waiting for worker connections to "
                   "drain for DbFile:"
                << path;
            break;
        }
        // Waiting releases the lock, which workers need in releaseConnection to remove their
        // names.
        connections->released.wait(&connections->lock, kCloseStepMs);
    }

    // Only this thread's own connection is closed here; a worker connection that outlived the
    // wait is closed by its connector on its own thread.
    const QStringList names = connections->names;
    for (const QString &name : names) {
        if (name.endsWith(ownSuffix))
            closeDb(name);
    }
    // After a time-out this also drops names of live worker connections. Their entries in users
    // stay, so their connectors still count down and close them.
    connections->names.clear();
    connections->pendingClose.storeRelease(0);
    qInfo() << "DbFileConnector::closeAllConnections() - all connections closed for DbFile:" << path;
}
