// The controller's log writer: lines appended directly until the controller exists, then
// collected and written after a quiet second, from any thread in order, into the file of the
// day of writing, and flushed for good at the end.
#include "StderrCapture.h"
#include "TestMain.h"

#include "core/MessageHandler.h"
#include "gui/DocumentManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using velmora::test::StderrCapture;

namespace {

// Returns the messages of one day without their time stamps: "10:20:30.123 : burst 0" becomes
// "burst 0", the stamp being 12 characters and the separator 3. A file that cannot be opened gives
// an empty list, the same as one without lines, which the isEmpty() checks accept.
QStringList dayFileLines(const QDate &date = QDate::currentDate())
{
    QFile file(dayLogFilePath(date));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The newline that ends the last message leaves an empty string after the split; it is not a
    // message.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = line.mid(15); // without "hh:mm:ss.zzz : "
    return lines;
}

// The tests write into the same day file, so each marks its lines with a first word of its own and
// looks at those alone.
QStringList withPrefix(const QStringList &lines, const QString &prefix)
{
    QStringList out;
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            out << line;
    return out;
}

// The clock is a plain function that can capture nothing, so it takes its time from this variable.
// Set the time before installing the clock.
QDateTime gFixedTime;
QDateTime fixedClock()
{
    return gFixedTime;
}

} // namespace

class TestDocumentManagerLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    // In this order: the controller is created by the first one and flushed by the last one.
    void directUntilControllerThenCollected();
    void writtenAfterAQuietSecond();
    void workerLinesKeepTheirOrder();
    void pendingLinesGoToTheDayOfWriting();
    void flushLogWritesAndCloses();

private:
    QtMessageHandler mPrevious = nullptr;
    StderrCapture *mStderr = nullptr;
};

void TestDocumentManagerLog::initTestCase()
{
    // Removes the files of earlier runs, whose lines would otherwise match the same prefixes.
    QDir(QFileInfo(dayLogFilePath(QDate::currentDate())).path()).removeRecursively();
    mStderr = new StderrCapture;
    mPrevious = qInstallMessageHandler(&messageHandler);
    setMessageHandlerActive(true);
}

void TestDocumentManagerLog::cleanupTestCase()
{
    qInstallMessageHandler(mPrevious);
    setMessageHandlerActive(false);
    delete mStderr;
}

void TestDocumentManagerLog::directUntilControllerThenCollected()
{
    QVERIFY(!DocumentManager::hasInstance());
    qInfo("before the controller");
    // Read without waiting, so the line must already be in the file when qInfo() returns.
    QCOMPARE(withPrefix(dayFileLines(), "before"), QStringList{"before the controller"});

    DocumentManager *manager = DocumentManager::instance();
    QVERIFY(DocumentManager::hasInstance());
    QCOMPARE(DocumentManager::instance(), manager);
    QVERIFY(manager->logActive());

    qInfo("collected one");
    qDebug("collected debug");
    qWarning("collected two");
    // No events have run since the messages, so a timer cannot have fired yet. The debug line is
    // missing from the expected list below: it must not reach the file.
    QVERIFY(withPrefix(dayFileLines(), "collected").isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(withPrefix(dayFileLines(), "collected"),
                              (QStringList{"collected one", "collected two"}), 5000);
}

void TestDocumentManagerLog::writtenAfterAQuietSecond()
{
    QElapsedTimer burst;
    burst.start();
    int sent = 0;
    // The burst outlasts the one-second wait while its gaps of 250 ms stay well below it. A timer
    // started by the first line and never restarted would write during the burst and fail the
    // check.
    while (burst.elapsed() < 1800) {
        qInfo("burst %d", sent++);
        QTest::qWait(250);
        // Every line restarts the one-second wait, so nothing is written during the burst.
        QVERIFY(withPrefix(dayFileLines(), "burst").isEmpty());
    }
    QStringList expected;
    for (int i = 0; i < sent; ++i)
        expected << QStringLiteral("burst %1").arg(i);
    QTRY_COMPARE_WITH_TIMEOUT(withPrefix(dayFileLines(), "burst"), expected, 5000);
}

void TestDocumentManagerLog::workerLinesKeepTheirOrder()
{
    constexpr int kLines = 2000;
    QThread *worker = QThread::create([]() {
        for (int i = 0; i < kLines; ++i)
            qInfo("worker %d", i);
    });
    worker->start();
    // wait() blocks the event loop, so however long the worker takes, its lines are still pending
    // when the file is read next.
    QVERIFY(worker->wait(60000)); // the GUI thread is busy meanwhile
    delete worker;
    QVERIFY(withPrefix(dayFileLines(), "worker").isEmpty());

    QStringList expected;
    for (int i = 0; i < kLines; ++i)
        expected << QStringLiteral("worker %1").arg(i);
    // Comparing whole lists finds lost, doubled and swapped lines alike.
    QTRY_COMPARE_WITH_TIMEOUT(withPrefix(dayFileLines(), "worker"), expected, 5000);
}

void TestDocumentManagerLog::pendingLinesGoToTheDayOfWriting()
{
    const QDate later = QDate::currentDate().addDays(40);
    qInfo("pending before the date changed");
    gFixedTime = QDateTime(later, QTime(0, 0, 1));
    // No events run between the two messages, so the first is still pending when the clock moves.
    // Both must land in the later file, although the first was logged today.
    setLogClockForTesting(&fixedClock);
    qInfo("logged on the later day");
    QTRY_COMPARE_WITH_TIMEOUT(withPrefix(dayFileLines(later), "pending"),
                              QStringList{"pending before the date changed"}, 5000);
    QCOMPARE(withPrefix(dayFileLines(later), "logged"), QStringList{"logged on the later day"});
    QVERIFY(withPrefix(dayFileLines(), "pending").isEmpty());

    // Back to the real clock, which flushLogWritesAndCloses() also needs, as it reads today's
    // file.
    setLogClockForTesting(nullptr);
    qInfo("back on today");
    QTRY_COMPARE_WITH_TIMEOUT(withPrefix(dayFileLines(), "back"), QStringList{"back on today"}, 5000);
    QVERIFY(withPrefix(dayFileLines(later), "back").isEmpty());
}

void TestDocumentManagerLog::flushLogWritesAndCloses()
{
    qInfo("flushed at once");
    DocumentManager::instance()->flushLog();
    QCOMPARE(withPrefix(dayFileLines(), "flushed"), QStringList{"flushed at once"});

    qInfo("after the flush");
    // Longer than the quiet second, so a line still being collected would have been written by
    // now. After flushLog() nothing more reaches the file, which is why this test must stay last.
    QTest::qWait(1500);
    QVERIFY(withPrefix(dayFileLines(), "after").isEmpty());
}

VELMORA_TEST_MAIN(TestDocumentManagerLog)
#include "tst_documentmanagerlog.moc"
