// The single-instance guard: its names, the file lock, messages from a second process, failures
// on the wire, many clients at once, takeover after the owner ended, and file-open requests.
// The test process itself is an application with the guard and owns it for the id "Orvane".
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"

#include "core/QtLocalPeer.h"
#include "core/QtLockedFile.h"
#include "core/QtSingleApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileOpenEvent>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <csignal>
#include <unistd.h>

using velmora::test::LogCapture;
using velmora::test::SignalRecorder;

namespace {

const QString kProbe = QStringLiteral(VELMORA_SINGLEINSTANCE_PROBE);

// Builds one message as it goes over the socket: a 32-bit big-endian length, then the payload. Ten
// payload bytes give 00 00 00 0a and 14 bytes in all. The buffer may start uninitialized because
// the length overwrites its four bytes.
QByteArray frame(const QByteArray &payload)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(payload.size()), bytes.data());
    return bytes + payload;
}

// The user id in hexadecimal, the last part of server names: user 1000 gives "3e8".
QString sessionHex()
{
    return QString::number(::getuid(), 16);
}

// Counts the longest pause of the GUI thread's event processing.
class Heartbeat
{
public:
    // The timer beats every 20 ms, but only when the event loop gets to run. A blocked GUI thread
    // delays the next beat, and the gap between two beats is then the length of the pause.
    Heartbeat()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { beat(); });
        m_clock.start();
        m_timer.start(20);
    }
    qint64 longestPauseMs()
    {
        // Beats once more, so that a pause lasting right up to this call is counted although the
        // timer has not fired since.
        beat();
        return m_longest;
    }

private:
    void beat()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = qMax(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// A probe process with its output read line by line.
class Probe
{
public:
    // An empty environment means that the probe inherits the one of the test. The constructor does
    // not wait for the start; nextLine() does that by polling.
    explicit Probe(const QStringList &arguments, const QProcessEnvironment &environment = {})
    {
        if (!environment.isEmpty())
            m_process.setProcessEnvironment(environment);
        m_process.start(kProbe, arguments);
    }
    ~Probe()
    {
        // Reached with a live process when a check failed early or the probe was never told to
        // quit. Killing it here keeps it from holding its lock and socket into later tests.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Waits (with the event loop running) for the next output line.
    QString nextLine(int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < timeoutMs) {
            // A process that has ended may have left complete lines in the buffer, so ending alone
            // does not stop the loop. The second look at canReadLine() catches output that arrived
            // after the loop condition was tested.
            if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine())
                break;
            // The event loop has to run here because this process is often the instance the probe
            // is talking to. A blocking read would keep it from answering.
            QTest::qWait(10);
        }
        // A null string stands for a timeout or an ended process, so comparing it with the
        // expected text fails the test. Text without a closing line break is not returned.
        return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed() : QString();
    }
    // Polls with the event loop running, for the same reason as nextLine(), instead of blocking in
    // waitForFinished(). Returns false if the process is still there after the timeout.
    bool finished(int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (m_process.state() != QProcess::NotRunning && clock.elapsed() < timeoutMs)
            QTest::qWait(10);
        return m_process.state() == QProcess::NotRunning;
    }
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

// The line a probe prints for a received message. Hexadecimal UTF-8 keeps line breaks and special
// characters from disturbing the line-wise reading: "hello" becomes "message 68656c6c6f".
QString messageLine(const QString &text)
{
    return QStringLiteral("message ") + QString::fromLatin1(text.toUtf8().toHex());
}

// The cast holds because main() creates a QtSingleApplication as the application object before any
// test runs.
QtSingleApplication *application()
{
    return static_cast<QtSingleApplication *>(QCoreApplication::instance());
}

} // namespace

// QtTest runs the slots in the order of their declaration, all within one process that owns
// "Orvane". Tests that need an owner to die or quit use ids of their own and separate probe
// processes, so this ownership stays untouched.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void naming_data();
    void naming();
    void lockedFile_data();
    void lockedFile();
    void blockingLockWaitsForRelease();
    void lockWithoutOpenFile();

    void ownerAnswersFalseAndListensOnce();
    void messageFromSecondProcess_data();
    void messageFromSecondProcess();
    void failuresOnTheWire_data();
    void failuresOnTheWire();
    void hundredClientsAtOnce();

    void takeoverAfterKill();
    void secondStartTakesOverWhenOwnerExits();
    void lockFileUnderRegularFile();
    void sharedTemporaryFolderIsNotTrusted();

    void fileOpenEvent();
};

void TestSingleInstance::initTestCase()
{
    // A missing probe would otherwise show up only as empty output lines in later tests. A failure
    // in initTestCase() skips all of them.
    QVERIFY(QFileInfo(kProbe).isExecutable());
    QVERIFY(!application()->isAnotherInstanceRunning());
}

void TestSingleInstance::naming_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("checksum");
    // The checksum is CRC-16/X-25; its check value for "123456789" is 906e.
    QTest::newRow("application id") << "Orvane"
                                    << "4e0c";
    QTest::newRow("check value") << "123456789"
                                 << "906e";
    // The name takes the checksum as plain hexadecimal without padding, so the expected text is
    // made by QString::number(), which writes no leading zeros either.
    QTest::newRow("short checksum without leading zeros")
        << "f" << QString::number(qChecksum(QByteArrayView("f")), 16);
}

void TestSingleInstance::naming()
{
    QFETCH(QString, id);
    QFETCH(QString, checksum);

    const QtLocalPeer peer(nullptr, id);
    // For the id "123456789" and user 1000 this is "qtsingleapplication-906e-3e8". The user id
    // keeps two users with the same program apart.
    const QString name = "qtsingleapplication-" + checksum + "-" + sessionHex();
    QCOMPARE(peer.serverName(), name);
    // The expected paths are built from this variable, so the test depends on its being set.
    // Socket and lock file share one folder and differ only in the suffix.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QCOMPARE(peer.socketPath(), runtime + "/" + name);
    QCOMPARE(peer.lockFilePath(), runtime + "/" + name + "-lockfile");
    QCOMPARE(QFileInfo(peer.lockFilePath()).permissions() &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
             QFileDevice::Permissions());

    // An empty id stands for the program's file path.
    QCOMPARE(QtLocalPeer(nullptr, QString()).serverName(),
             QtLocalPeer(nullptr, QCoreApplication::applicationFilePath()).serverName());
}

// The modes travel as int, which QtTest can store without registering the enum as a type. The rows
// cover the four pairs; only two shared locks may coexist.
void TestSingleInstance::lockedFile_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("secondTakesIt");

    QTest::newRow("shared beside shared")
        << int(QtLockedFile::SharedLock) << int(QtLockedFile::SharedLock) << true;
    QTest::newRow("exclusive beside shared")
        << int(QtLockedFile::SharedLock) << int(QtLockedFile::ExclusiveLock) << false;
    QTest::newRow("shared beside exclusive")
        << int(QtLockedFile::ExclusiveLock) << int(QtLockedFile::SharedLock) << false;
    QTest::newRow("exclusive beside exclusive")
        << int(QtLockedFile::ExclusiveLock) << int(QtLockedFile::ExclusiveLock) << false;
}

void TestSingleInstance::lockedFile()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, secondTakesIt);

    const QString path = QDir::tempPath() + "/locked-file-case";
    // On the heap so that the test can destroy it midway and see its lock go with it.
    auto *holder = new QtLockedFile(path);
    QVERIFY(holder->open(QIODevice::ReadWrite));
    QVERIFY(holder->lock(QtLockedFile::LockMode(first), false));
    QCOMPARE(holder->lockMode(), QtLockedFile::LockMode(first));

    // A second object on the same path in the same process. The lock must therefore belong to the
    // open file and not to the process, or the two would never exclude each other.
    QtLockedFile other(path);
    QVERIFY(other.open(QIODevice::ReadWrite));
    QCOMPARE(other.lock(QtLockedFile::LockMode(second), false), secondTakesIt);
    QCOMPARE(other.isLocked(), secondTakesIt);
    // Succeeds in the rows where no lock was taken too: unlocking an open but unlocked file counts
    // as success.
    QVERIFY(other.unlock());

    // Released with its holder: then every lock is free.
    delete holder;
    QVERIFY(other.lock(QtLockedFile::ExclusiveLock, false));
    QVERIFY(other.unlock());
    QVERIFY(!other.isLocked());
}

void TestSingleInstance::blockingLockWaitsForRelease()
{
    const QString path = QDir::tempPath() + "/locked-file-blocking";
    QtLockedFile holder(path);
    QVERIFY(holder.open(QIODevice::ReadWrite));
    QVERIFY(holder.lock(QtLockedFile::ExclusiveLock));

    std::atomic<bool> taken{false};
    // The waiter opens the file itself, because its lock has to compete with that of the holder.
    // Its lock is released when the local object goes out of scope.
    QThread *waiter = QThread::create([&]() {
        QtLockedFile file(path);
        if (file.open(QIODevice::ReadWrite) && file.lock(QtLockedFile::SharedLock, true))
            taken = true;
    });
    waiter->start();
    // Time for the waiter to reach the lock call. If the call returned without the lock, or got it
    // beside the exclusive one, the checks here or at the end would fail.
    QTest::qWait(300);
    QVERIFY(!taken);
    QVERIFY(holder.unlock());
    // The thread must have ended before it is deleted, since destroying a running QThread aborts
    // the program. It also makes the final value of the flag certain.
    QVERIFY(waiter->wait(5000));
    delete waiter;
    QVERIFY(taken);
}

void TestSingleInstance::lockWithoutOpenFile()
{
    QtLockedFile file(QDir::tempPath() + "/never-opened");
    LogCapture log;
    QVERIFY(!file.lock(QtLockedFile::ExclusiveLock, false));
    // Without an open file unlock() fails with a warning, whereas on an open file that holds no
    // lock it returns true.
    QVERIFY(!file.unlock());
    QVERIFY(log.contains("QtLockedFile::lock(): file is not opened", QtWarningMsg));
    QVERIFY(log.contains("QtLockedFile::unlock(): file is not opened", QtWarningMsg));
}

void TestSingleInstance::ownerAnswersFalseAndListensOnce()
{
    LogCapture log;
    QVERIFY(!application()->isAnotherInstanceRunning());
    // Asking again must change nothing: the owner stays the owner, and a second attempt to listen
    // on the same name would leave a line in the log.
    QVERIFY(!application()->isAnotherInstanceRunning());
    QVERIFY(application()->peer()->isListening());
    QVERIFY(log.lines().isEmpty());

    QElapsedTimer clock;
    clock.start();
    // The owner has no one to send to. The refusal has to come at once, because waiting for an
    // answer would block the very thread that would have to give it.
    QVERIFY(!application()->sendMessage("to nobody"));
    QVERIFY(clock.elapsed() < 100);
}

void TestSingleInstance::messageFromSecondProcess_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("file list") << QString::fromUtf8("a|Bü é.velmora");
    QTest::newRow("empty") << QString();
    // Each of the 30000 characters takes two bytes in UTF-8, so the probe gets 120000 hex digits,
    // just under the 128 KiB that Linux allows for one argument.
    QTest::newRow("long") << QString(30000, QChar(0x00e9)); // within one program argument as hex
}

void TestSingleInstance::messageFromSecondProcess()
{
    QFETCH(QString, text);

    SignalRecorder recorder;
    recorder.record("received", application(), &QtSingleApplication::messageReceived);
    Probe probe({"Orvane", "send", QString::fromLatin1(text.toUtf8().toHex())});
    // While nextLine() runs the event loop, this process accepts the connection, reads the message
    // and acknowledges it. Without that the probe could not report "sent 1".
    QCOMPARE(probe.nextLine(), QString("running 1"));
    QCOMPARE(probe.nextLine(), QString("sent 1"));
    QVERIFY(probe.finished());
    QCOMPARE(recorder.count("received"), 1);
    // For the empty row the expected text is a null string; QString compares null and empty as
    // equal.
    QCOMPARE(recorder.lastArguments("received").first().toString(), text);
}

// Each row sends raw bytes and says whether a warning and a signal follow. The two times bound
// when the server must drop a client that stays connected; they are -1 where the client closes by
// itself, as they are not read then.
void TestSingleInstance::failuresOnTheWire_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("clientCloses");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("emits");
    QTest::addColumn<int>("droppedAfterMinMs");
    QTest::addColumn<int>("droppedAfterMaxMs");

    // The frame has 14 bytes; the first nine are the length and five of the ten payload bytes. The
    // server has to give up on the rest after a while and log the loss.
    QTest::newRow("stall after half a payload")
        << frame("0123456789").left(9) << false << true << false << 1500 << 3500;
    // The explicit size is needed because a QByteArray made from a plain literal ends at the first
    // zero byte. With the length itself incomplete, the client is dropped without a warning.
    QTest::newRow("stall after two length bytes")
        << QByteArray("\0\0", 2) << false << false << false << 1500 << 3500;
    QTest::newRow("length 0xFFFFFFFF")
        << QByteArray("\xff\xff\xff\xff") << false << true << false << 0 << 1000;
    // 0x00100001 is 1048577, one more than 1 MiB. Such a length is refused as soon as it is read,
    // within a second, instead of waiting for a payload as in the stalled rows.
    QTest::newRow("length above the bound")
        << QByteArray("\x00\x10\x00\x01", 4) << false << true << false << 0 << 1000;
    QTest::newRow("connect and close") << QByteArray() << true << false << false << -1 << -1;
    QTest::newRow("close after half a payload")
        << frame("0123456789").left(9) << true << true << false << -1 << -1;
    // The literal is split because "\xfeab" would be read as a single hex escape. The bytes sent
    // are ff fe 61 62.
    QTest::newRow("non-UTF-8 payload") << frame("\xff\xfe"
                                                "ab")
                                       << false << false << true << 0 << 1000;
}

void TestSingleInstance::failuresOnTheWire()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, clientCloses);
    QFETCH(bool, warning);
    QFETCH(bool, emits);
    QFETCH(int, droppedAfterMinMs);
    QFETCH(int, droppedAfterMaxMs);

    LogCapture log;
    SignalRecorder recorder;
    recorder.record("received", application(), &QtSingleApplication::messageReceived);
    Heartbeat heartbeat;

    QLocalSocket client;
    // Client and server live in the same thread. The connection can still be made with a blocking
    // wait, since the system completes it before the server accepts; the server reads only once
    // events are processed.
    client.connectToServer(application()->peer()->socketPath());
    QVERIFY(client.waitForConnected(2000));
    QElapsedTimer clock;
    clock.start();
    if (!bytes.isEmpty()) {
        client.write(bytes);
        QVERIFY(client.waitForBytesWritten(2000));
    }
    if (clientCloses) {
        client.disconnectFromServer();
        // Half a second with the event loop running, for the server to notice the closed
        // connection and log or ignore it.
        QTest::qWait(500);
    } else {
        // Polling processes the events of both ends: the server's timeout or refusal, and the
        // client's notice that it was disconnected.
        QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState, 5000);
        const qint64 dropped = clock.elapsed();
        QVERIFY2(dropped >= droppedAfterMinMs && dropped <= droppedAfterMaxMs,
                 qPrintable(QString::number(dropped)));
    }
    QTest::qWait(50);

    // Compares in both directions: a missing warning fails the test, and so does one for a client
    // that merely connected and left.
    QCOMPARE(log.contains("QtLocalPeer: Message reception failed", QtWarningMsg), warning);
    QCOMPARE(recorder.count("received"), emits ? 1 : 0);
    if (emits) {
        // Invalid bytes do not cost the message: ff and fe each decode to one replacement
        // character, and "ab" follows unchanged.
        QCOMPARE(recorder.lastArguments("received").first().toString(), QString::fromUtf8("\ufffd\ufffdab"));
        // The acknowledgement can still be read after the disconnect, because the socket keeps
        // what it had already received.
        QCOMPARE(client.readAll(), QByteArray("ack"));
    }
    // Stalled clients are held for at least 1500 ms, so a pause under 500 ms shows that the server
    // waits for their data through events and does not block on the socket.
    QVERIFY2(heartbeat.longestPauseMs() < 500, "the GUI thread stalled");
}

void TestSingleInstance::hundredClientsAtOnce()
{
    constexpr int kClients = 100;
    SignalRecorder recorder;
    recorder.record("received", application(), &QtSingleApplication::messageReceived);
    Heartbeat heartbeat;

    QList<QLocalSocket *> clients;
    // All connections are started before any message is written, so the server has to hold many of
    // them open together and keep their data apart.
    for (int i = 0; i < kClients; ++i) {
        auto *client = new QLocalSocket;
        client->connectToServer(application()->peer()->socketPath());
        clients << client;
    }
    for (int i = 0; i < kClients; ++i) {
        QTRY_VERIFY_WITH_TIMEOUT(clients[i]->state() == QLocalSocket::ConnectedState, 5000);
        clients[i]->write(frame("client " + QByteArray::number(i)));
    }
    QVERIFY(recorder.waitFor("received", kClients, 10000));
    // A set, because 100 signals alone could hide one message delivered twice and another lost.
    // Only 100 different texts give the expected size.
    QSet<QString> received;
    for (const SignalRecorder::Emission &emission : recorder.emissions())
        received.insert(emission.arguments.first().toString());
    QCOMPARE(received.size(), kClients);
    for (int i = 0; i < kClients; ++i) {
        QVERIFY(received.contains(QStringLiteral("client %1").arg(i)));
        // Waits for the three bytes of "ack" before reading, since the answer may arrive after the
        // signal was recorded.
        QTRY_COMPARE_WITH_TIMEOUT(clients[i]->bytesAvailable(), qint64(3), 5000);
        QCOMPARE(clients[i]->readAll(), QByteArray("ack"));
    }
    qDeleteAll(clients);
    QVERIFY2(heartbeat.longestPauseMs() < 500, "the GUI thread stalled");
}

void TestSingleInstance::takeoverAfterKill()
{
    // This peer supplies the socket path and sends the messages. The owners are separate
    // processes, so that one can be killed.
    QtLocalPeer sender(nullptr, "Takeover");
    {
        Probe owner({"Takeover", "own"});
        QCOMPARE(owner.nextLine(), QString("owner"));
        // SIGKILL leaves the owner no chance to clean up. The system releases its file lock, but
        // the socket file remains, and the next owner has to replace it.
        QVERIFY(QFileInfo::exists(sender.socketPath()));
        ::kill(static_cast<pid_t>(owner.process().processId()), SIGKILL);
        QVERIFY(owner.finished());
    }
    QVERIFY(QFileInfo::exists(sender.socketPath())); // the stale server's socket stays behind

    Probe next({"Takeover", "own"});
    QCOMPARE(next.nextLine(), QString("owner"));
    // A delivered message proves that the new owner listens on the path itself and is not merely
    // called owner beside a dead socket.
    QVERIFY(sender.sendToPrimary("hello", 5000));
    QCOMPARE(next.nextLine(), messageLine("hello"));
    QVERIFY(sender.sendToPrimary("quit", 5000));
    QVERIFY(next.finished());
    QCOMPARE(next.process().exitCode(), 0);
    // Read after the process has ended, so the output is complete. Replacing the leftover socket
    // must not produce a complaint from the guard.
    const QString err = QString::fromLocal8Bit(next.process().readAllStandardError());
    QVERIFY2(!err.contains("QtSingleCoreApplication"), qPrintable(err));
}

void TestSingleInstance::secondStartTakesOverWhenOwnerExits()
{
    QtLocalPeer sender(nullptr, "Handover");
    Probe owner({"Handover", "own"});
    QCOMPARE(owner.nextLine(), QString("owner"));
    // This probe asks twice whether another instance runs: once at its start and again after a
    // line on its input. It prints each answer, 1 for yes and 0 for no.
    Probe second({"Handover", "retry"});
    QCOMPARE(second.nextLine(), QString("first 1"));

    QVERIFY(sender.sendToPrimary("quit", 5000));
    QCOMPARE(owner.nextLine(), messageLine("quit"));
    QVERIFY(owner.finished());
    QCOMPARE(owner.process().exitCode(), 0);

    // The line is sent only after the owner has gone. Earlier, the second question could still
    // meet the old lock and be answered with 1.
    second.process().write("\n");
    QCOMPARE(second.nextLine(), QString("second 0"));
    QVERIFY(sender.sendToPrimary("hello", 5000));
    QCOMPARE(second.nextLine(), messageLine("hello"));
    QVERIFY(sender.sendToPrimary("quit", 5000));
    QVERIFY(second.finished());
}

void TestSingleInstance::lockFileUnderRegularFile()
{
    // A path that leads through a regular file cannot be created or opened, whatever rights the
    // user has. Removing permissions instead would have no effect for root.
    const QString blocker = QDir::tempPath() + "/a-regular-file";
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", blocker + "/runtime");
    // The temporary folder is blocked in the same way, so it offers no other place for the lock
    // file.
    environment.insert("TMPDIR", blocker + "/tmp");
    Probe probe({"Unopenable", "own"}, environment);
    // The application still starts, as the owner, and says why the guard is missing.
    QCOMPARE(probe.nextLine(), QString("owner"));
    probe.process().kill();
    QVERIFY(probe.finished());
    const QString err = QString::fromLocal8Bit(probe.process().readAllStandardError());
    QVERIFY2(err.contains("QtSingleCoreApplication: cannot open lock file " + blocker + "/runtime/"),
             qPrintable(err));
    QVERIFY2(err.contains("running as the owner"), qPrintable(err));
}

void TestSingleInstance::sharedTemporaryFolderIsNotTrusted()
{
    // Without a runtime folder of the user's, the guard lies in the temporary folder, which all
    // users share: another user may have made the lock file there first, holding its lock, and
    // listen on the socket beside it.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    // The environment belongs to the whole process, and naming() and other peers build their paths
    // from it. The scope guard puts the value back even when a check below returns early.
    const auto restore = qScopeGuard([runtime] { qputenv("XDG_RUNTIME_DIR", runtime); });
    const QString id = QStringLiteral("Shared");
    const QString name = "qtsingleapplication-" +
                         QString::number(qChecksum(QByteArrayView(id.toUtf8())), 16) + "-" + sessionHex();
    const QString shared = QDir(QDir::tempPath()).absolutePath();
    // Plays the other user: it takes the exclusive lock on the very file name that the peer would
    // use if it worked directly in the shared folder.
    QtLockedFile squatter(shared + "/" + name + "-lockfile");
    QVERIFY(squatter.open(QIODevice::ReadWrite));
    QVERIFY(squatter.lock(QtLockedFile::ExclusiveLock, false));

    // The guard is made before the application is named: the name is then the program file's,
    // which a link of another name changes. The folder is the same for every start.
    const QString applicationName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("started-through-a-link"));
    QtLocalPeer peer(nullptr, id);
    // Restored before the checks, so that a failing one cannot leave the wrong name to later
    // tests.
    QCoreApplication::setApplicationName(applicationName);
    // Although the lock in the shared folder is held, the peer becomes the owner, because it works
    // with a lock file elsewhere.
    QVERIFY(!peer.isSecondaryInstance());
    QVERIFY(peer.isListening());
    const QFileInfo lockFile(peer.lockFilePath());
    QCOMPARE(lockFile.absolutePath(), QFileInfo(peer.socketPath()).absolutePath());
    QVERIFY(lockFile.absolutePath() != shared);
    // The folder lies below the temporary folder but is not that folder itself. Lock file and
    // socket have to move there together, otherwise one of them would remain within reach of other
    // users.
    QVERIFY(lockFile.absolutePath().startsWith(shared + "/"));
    const QFileInfo folder(lockFile.absolutePath());
    // For user 1000 the folder is "Velmora-1000". It must not contain the application name set
    // above, or starts through different links would use different folders and miss each other.
    QCOMPARE(folder.fileName(), QStringLiteral("Velmora-%1").arg(::getuid()));
    QCOMPARE(folder.ownerId(), ::getuid());
    // The mask keeps the six bits for group and others; an empty result means that the folder is
    // open to its owner alone.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
             QFileDevice::Permissions());
}

void TestSingleInstance::fileOpenEvent()
{
    SignalRecorder recorder;
    recorder.record("open", application(), &QtSingleApplication::fileOpenRequest);
    QFileOpenEvent event(QStringLiteral("/photos/a b.velmora"));
    // sendEvent() delivers before it returns, so the signal can be checked without running the
    // event loop, and the event may live on the stack.
    QVERIFY(QCoreApplication::sendEvent(application(), &event));
    QCOMPARE(recorder.count("open"), 1);
    QCOMPARE(recorder.lastArguments("open").first().toString(), QString("/photos/a b.velmora"));
}

// Written out because the test needs a QtSingleApplication. The process is prepared before that
// object exists, since its guard depends on the environment. The names are applied afterwards, so
// the guard is made while the application is still unnamed, the order that
// sharedTemporaryFolderIsNotTrusted() imitates.
int main(int argc, char *argv[])
{
    velmora::test::prepareIsolatedProcess();
    velmora::test::applyProcessLimits();
    QtSingleApplication app(QStringLiteral("Orvane"), argc, argv);
    velmora::test::applyApplicationNames();
    velmora::test::registerApplicationClasses();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSingleInstance tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_singleinstance.moc"
