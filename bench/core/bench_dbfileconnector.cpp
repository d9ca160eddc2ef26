// 500 background store calls on one worker thread, each opening and closing the thread's
// connection through a connector (as 500 photo registrations do), against the bare toolkit loop
// on the same file and thread: add the connection, open, one query, close, remove.
#include "core/DbFile.h"
#include "core/DbFileConnector.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

using bench::median;

constexpr int kCalls = 500;
constexpr int kRounds = 9;
// Both kinds of call run this same query and count any value other than 1 as a failure, so a
// connection that opens but can't read the file doesn't pass as a fast call.
const QString kQuery = QStringLiteral("select doc_type from info");

// One store call: the thread's connector, one query, the connector's end.
bool storeCall(DbFile *file)
{
    // Declared before the query, so it is destroyed after it: the query is finished by the time
    // the connector gives up the connection.
    DbFileConnector connector(file);
    if (!connector.isValid())
        return false;
    QSqlQuery query(connector.database());
    return query.exec(kQuery) && query.next() && query.value(0).toInt() == 1;
}

bool plainCall(const QString &path)
{
    // One fixed name serves all 4,500 plain calls, which works because each call removes the
    // connection before the next one adds it.
    const QString name = QStringLiteral("bench-plain");
    bool ok = false;
    {
        // The inner block ends the handle and the query before removeDatabase below. With either
        // still alive, Qt would warn that the connection is in use and leave it in an unusable
        // state.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(kQuery) && query.next() && query.value(0).toInt() == 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    bench::useFoldersBelow(root);

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));

    DbFile file;
    QString error;
    if (!file.create(DbFile::ProjectDocument, error)) {
        std::printf("FAIL: cannot create the file: %s\n", qPrintable(error));
        return 1;
    }
    const QString path = file.fileName();

    std::vector<double> ours;
    std::vector<double> base;
    bool ok = true;
    // A Qt database connection may be used only in the thread that created it, so both kinds of
    // call open theirs inside the worker. The vectors and ok need no lock, since main touches them
    // again only after wait().
    QThread *worker = QThread::create([&] {
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < kCalls; ++i)
                ok = storeCall(&file) && ok;
            ours.push_back(timer.nsecsElapsed() / 1e6);

            timer.restart();
            for (int i = 0; i < kCalls; ++i)
                ok = plainCall(path) && ok;
            base.push_back(timer.nsecsElapsed() / 1e6);
        }
    });
    worker->start();
    worker->wait();
    delete worker;
    // After 9 x 500 store calls a single connection name may remain. A connector that left its
    // worker connection registered would add a name and fail the run here.
    ok = ok && file.connectionNames() == QStringList{path + QStringLiteral("-0")};
    file.close();

    const double oursMs = median(ours);
    const double baseMs = median(base);
    const double ratio = oursMs / baseMs;
    std::printf("bench_dbfileconnector: %d store calls on a worker, median of %d rounds\n", kCalls, kRounds);
    std::printf(
        "  connector %.1f ms (%.1f us per call); plain add/open/query/close/remove %.1f ms (%.1f us per "
        "call); ratio %.2f (bar 1.3)\n",
        oursMs, oursMs * 1000 / kCalls, baseMs, baseMs * 1000 / kCalls, ratio);
    const bool pass = ok && ratio <= 1.3;
    std::printf("%s\n", pass ? "PASS" : (ok ? "FAIL: over the bar" : "FAIL: a call failed"));
    return pass ? 0 : 1;
}
