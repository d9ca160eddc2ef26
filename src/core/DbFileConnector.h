// The calling thread's connection to an open project file.
//
// Every store operation creates a connector on its stack, checks `isValid` and runs its
// statements on `database()`. A thread's connection is registered with the toolkit under the
// name "<working path>-<thread number>" (0 for the GUI thread). The GUI thread's connection stays
// open until the file closes; a worker's ends with the last of that thread's connectors to the
// file, so nested connectors on one worker share one connection.
//
// The bookkeeping a connector touches (names, per-name connector counts, the closing flag, the
// lock and the wait condition) is shared with its file and reference-counted: a worker connector
// that ends after its file was closed or deleted (a close that timed out) touches nothing freed.
// A connection is only ever closed on its own thread.
#pragma once

#include <QAtomicInt>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <memory>

class DbFile;

// Connection bookkeeping of one `DbFile`, shared with the connectors made for it.
struct DbFileConnections
{
    QMutex lock;               // held while a connection is added or released and while closing
    QWaitCondition released;   // woken each time a worker connection has ended
    QString path;              // the file's working path, for connectors made on workers
    QStringList names;         // connections to the file that are registered and not yet closed
    QHash<QString, int> users; // live connectors per worker connection name
    QAtomicInt pendingClose;   // 1 while all connections are being closed: requests are refused
};

class DbFileConnector
{
public:
    // `allowMissingFile` only for the connector that creates a new file.
    explicit DbFileConnector(DbFile *file, bool allowMissingFile = false);
    ~DbFileConnector();
    DbFileConnector(const DbFileConnector &) = delete;
    DbFileConnector &operator=(const DbFileConnector &) = delete;
    DbFileConnector(DbFileConnector &&) = delete;
    DbFileConnector &operator=(DbFileConnector &&) = delete;

    // Whether this connector was given the connection and it is open; logs a warning if not.
    bool isValid() const;
    // The connection (opened by the toolkit when it is closed); invalid when the request failed.
    QSqlDatabase database() const;
    QString connectionName() const { return mConnectionName; }
    int threadNumber() const { return mThreadNumber; }

    // Closes and unregisters the connection of that name; a warning when the toolkit has none.
    // Must run on the thread that owns the connection.
    static void closeDb(const QString &connectionName);

    // Closes every connection to `file`, on the GUI thread: new requests are refused meanwhile,
    // worker connections are waited for in steps of 100 ms up to the close time-out (30 s), then
    // the GUI thread's own connection is closed. Worker connections still alive after the
    // time-out are left to their connectors, which close them when their operation ends.
    static void closeAllConnections(DbFile *file);

    // Test seam: the close time-out in milliseconds; 0 or less restores 30000.
    static void setCloseTimeoutForTesting(int milliseconds);

private:
    void requestDb();
    void releaseConnection();

    qint32 mThreadNumber = 0;
    bool mAllowMissingFile = false;
    DbFile *mFile = nullptr; // not owned; not used after construction
    QString mConnectionName;
    std::shared_ptr<DbFileConnections> mConnections;
    QString mPath;
    bool mGranted = false; // the request gave this connector the connection
};
