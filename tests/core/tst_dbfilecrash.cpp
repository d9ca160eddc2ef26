// Crash safety of saving: a child process saves payloads of about 2 MB in a loop (or saves a
// file under a new name and then into it) and is killed with SIGKILL at a random moment, many
// rounds on one file. After every kill the file opens, holds the last reported save or the one
// in flight, keeps readable backups, passes SQLite's integrity check and has no journal left.
// The seed is printed; VELMORA_CRASH_SEED repeats a run.
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/Encryption.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace velmora::test;

namespace {

// saveOnce() stores under this id and verifyFile() reads the child's saves under it, so the child
// has to use the same one.
const QString kDocId = QStringLiteral("harness");
constexpr int kRounds = 12;
// Upper bound of the random delay, itself excluded: bounded() gives 0 to 449.
constexpr int kMaximumKillDelayMs = 450;

// One line of the child's output: "saved 7" becomes the kind "saved" with n = 7.
struct Event
{
    QString kind; // "copied" or "saved"
    int n = -1;
};

// Starts the child, waits for "ready", lets it run for `delayMs`, kills it and returns the events it
// reported before it died.
bool runAndKill(const QStringList &arguments, int delayMs, QList<Event> *events, QString *failure)
{
    QProcess child;
    // Keeps error text out of the output that is split into events; anything on the error channel
    // counts as a failure below.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QStringLiteral(VELMORA_SAVE_CHILD), arguments);
    if (!child.waitForStarted(10000)) {
        *failure = QStringLiteral("the child did not start");
        return false;
    }
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    // Searches the collected output, not the last piece read, as "ready" can arrive in parts. The
    // loop also ends when the child dies or 20 seconds have passed.
    while (!output.contains("ready\n") && timer.elapsed() < 20000) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
        if (child.state() == QProcess::NotRunning)
            break;
    }
    if (!output.contains("ready\n")) {
        *failure = QStringLiteral("the child did not get ready: ") +
                   QString::fromLocal8Bit(child.readAllStandardError());
        return false;
    }
    // Counts from "ready", so the time the child needs to start does not shorten the time it
    // spends saving.
    timer.restart();
    // At least 1 ms, because time passes between the loop test and this line: the rest could drop
    // to -1, which means waiting without limit.
    while (timer.elapsed() < delayMs && child.state() == QProcess::Running)
        child.waitForReadyRead(int(std::max<qint64>(1, delayMs - timer.elapsed())));
    child.kill();
    child.waitForFinished(10000);
    // Reports written just before the kill are still in the pipe. Without them the last save seen
    // would be too old and the check of the file would allow the wrong numbers.
    output += child.readAllStandardOutput();
    const QByteArray errors = child.readAllStandardError();
    if (!errors.isEmpty()) {
        *failure = QStringLiteral("the child failed: ") + QString::fromLocal8Bit(errors);
        return false;
    }
    // "ready" and the empty piece after the last line break have one part and are passed over.
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            events->append({QString::fromLatin1(parts.at(0)), parts.at(1).toInt()});
    }
    return true;
}

// Checks the file after a kill; the number of the payload it holds, or -1 with `failure` set.
int verifyFile(const QString &path, const QSet<int> &allowed, QString *failure)
{
    // The checks build on each other: opening the file lets SQLite roll back an interrupted
    // transaction, so the journal and the integrity are looked at after that. The block closes the
    // DbFile before the raw connection reads the same file.
    int held = -1;
    {
        DbFile file;
        QString error;
        if (file.open(path, error) != 1) {
            *failure = QStringLiteral("the file does not open: ") + error;
            return -1;
        }
        const QByteArray document = file.documentData(kDocId);
        // The number says which save this claims to be. Comparing with the payload generated anew
        // for that number then proves each byte, so a half-written document fails even if its
        // number is allowed.
        held = payloadNumber(document);
        if (!allowed.contains(held) || document != harnessPayload(held)) {
            *failure = QStringLiteral("the document is save %1, expected one of").arg(held);
            for (const int n : allowed)
                failure->append(QStringLiteral(" %1").arg(n));
            return -1;
        }
        // A document that came back from a backup would have the right bytes too, but it would
        // mean that the kill had damaged the row.
        if (file.wasRestored()) {
            *failure = QStringLiteral("the document row had to be restored");
            return -1;
        }
    }
    if (QFileInfo::exists(path + QStringLiteral("-journal"))) {
        *failure = QStringLiteral("a journal is left");
        return -1;
    }
    RawDb raw(path);
    if (raw.value(QStringLiteral("pragma integrity_check")) != QLatin1String("ok")) {
        *failure = QStringLiteral("integrity check: ") + raw.value(QStringLiteral("pragma integrity_check"));
        return -1;
    }
    QSqlQuery query(QSqlDatabase::database(raw.connectionName()));
    // Saves within one second share a creation date; the rowid then decides which is newer.
    query.exec(
        QStringLiteral("select doc_data from document_backup order by creation_date desc, rowid desc"));
    int rows = 0;
    while (query.next()) {
        bool ok = false;
        const QByteArray backup = decryptDocumentData(query.value(0).toByteArray(), &ok);
        const int n = payloadNumber(backup);
        if (!ok || n < 0 || backup != harnessPayload(n)) {
            *failure = QStringLiteral("backup %1 is not a saved payload").arg(rows + 1);
            return -1;
        }
        // Document and backup belong to the same save, so a kill must not leave one without the
        // other.
        if (rows == 0 && n != held) {
            *failure = QStringLiteral("the newest backup is save %1, the document save %2").arg(n).arg(held);
            return -1;
        }
        ++rows;
    }
    if (rows < 1 || rows > DbFile::MaximumBackupCount) {
        *failure = QStringLiteral("%1 backup rows").arg(rows);
        return -1;
    }
    return held;
}

// Creates the file under the name DbFile chooses, saves once and moves the closed file to the
// path. The old file is removed first, since QFile::rename() does not overwrite.
bool saveOnce(const QString &path, int n)
{
    QFile::remove(path);
    DbFile file;
    QString error;
    if (!file.create(DbFile::ProjectDocument, error) ||
        !file.setDocumentData(kDocId, DbFile::ProjectDocument, harnessPayload(n)))
        return false;
    return QFile::rename(file.close(), path);
}

} // namespace

class DbFileCrashTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedSavesLeaveTheLastOrTheNextSave();
    void killedSaveAsLeavesSourceAndTargetWhole();

private:
    quint32 mSeed = 0;
    // Seeded once and used by both tests in turn, so the delays of the second depend on whether
    // the first has run.
    QRandomGenerator mRandom;
    QTemporaryDir mFixtures{QDir::homePath() + QStringLiteral("/fixtures-XXXXXX")};
};

void DbFileCrashTest::initTestCase()
{
    QVERIFY(mFixtures.isValid());
    QVERIFY(QFileInfo::exists(QStringLiteral(VELMORA_SAVE_CHILD)));
    bool fixed = false;
    mSeed = quint32(qEnvironmentVariableIntValue("VELMORA_CRASH_SEED", &fixed));
    if (!fixed)
        mSeed = QRandomGenerator::global()->generate();
    mRandom.seed(mSeed);
    qInfo("seed %u (set VELMORA_CRASH_SEED=%u to repeat)", mSeed, mSeed);
}

// Between rounds, held is the save found in the file and next the number the child is to start
// with.
void DbFileCrashTest::killedSavesLeaveTheLastOrTheNextSave()
{
    const QString path = mFixtures.filePath(QStringLiteral("saves.velmora"));
    QVERIFY(saveOnce(path, 0));
    int held = 0;
    int next = 1;
    int killedInFlight = 0;
    for (int round = 0; round < kRounds; ++round) {
        const int delay = mRandom.bounded(kMaximumKillDelayMs);
        QList<Event> events;
        QString failure;
        QVERIFY2(runAndKill({QStringLiteral("save"), path, QString::number(next)}, delay, &events, &failure),
                 qPrintable(failure));
        const int reported = events.isEmpty() ? -1 : events.last().n;
        // Without a report the file holds the old save or the first new one. After "saved 7" it
        // holds 7, or 8 if that save was committed but not yet reported.
        const QSet<int> allowed = reported < 0 ? QSet<int>{held, next} : QSet<int>{reported, reported + 1};
        held = verifyFile(path, allowed, &failure);
        QVERIFY2(held >= 0, qPrintable(QStringLiteral("round %1, seed %2, killed after %3 ms: %4")
                                           .arg(round)
                                           .arg(mSeed)
                                           .arg(delay)
                                           .arg(failure)));
        killedInFlight += held != reported ? 1 : 0;
        // Steps over the save that may have landed unreported, so no number is used twice: after
        // "saved 7" the next child starts with 9, and after no report a start with 1 becomes a
        // start with 2.
        next = (reported < 0 ? next - 1 : reported) + 2;
    }
    qInfo("%d of %d kills found the save in flight already landed", killedInFlight, kRounds);
}

// The child copies the source over the target and then saves into the copy. Payload 0 in the
// target therefore means a fresh copy, while the source itself must keep its bytes through all
// rounds.
void DbFileCrashTest::killedSaveAsLeavesSourceAndTargetWhole()
{
    const QString source = mFixtures.filePath(QStringLiteral("source.velmora"));
    const QString target = mFixtures.filePath(QStringLiteral("target.velmora"));
    QVERIFY(saveOnce(source, 0));
    // A number far from those the child starts with, so the target's first content cannot be taken
    // for a copy or a new save.
    QVERIFY(saveOnce(target, 5000));
    const QByteArray sourceDigest = fileSha256(source);
    int held = 5000;
    int next = 1;
    for (int round = 0; round < kRounds; ++round) {
        const int delay = mRandom.bounded(kMaximumKillDelayMs);
        QList<Event> events;
        QString failure;
        QVERIFY2(runAndKill({QStringLiteral("saveas"), source, target, QString::number(next)}, delay, &events,
                            &failure),
                 qPrintable(failure));
        // The two steps alternate. After "copied 7" the target holds 0 or 7; after "saved 7" it
        // holds 7, or 0 if the following copy already landed.
        QSet<int> allowed;
        if (events.isEmpty())
            allowed = {held, 0}; // the first save-as in flight
        else if (events.last().kind == QLatin1String("copied"))
            allowed = {0, events.last().n}; // the copy, or the save into it
        else
            allowed = {events.last().n, 0}; // the save, or the next save-as
        QCOMPARE(fileSha256(source), sourceDigest);
        held = verifyFile(target, allowed, &failure);
        QVERIFY2(held >= 0, qPrintable(QStringLiteral("round %1, seed %2, killed after %3 ms: %4")
                                           .arg(round)
                                           .arg(mSeed)
                                           .arg(delay)
                                           .arg(failure)));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".vm-previous")) ||
                QFileInfo::exists(target)); // never the previous version alone
        // As in the test above: "copied 7" or "saved 7" leads to 9, so a save 7 that landed
        // unreported is not repeated.
        next = (events.isEmpty() ? next - 1 : events.last().n) + 2;
    }
}

VELMORA_TEST_MAIN(DbFileCrashTest)
#include "tst_dbfilecrash.moc"
