// The bounds of the controller's log writer: while the day's file cannot be opened at most the
// newest lines are held, and one line later says how many went; steady logging that never pauses
// for a second still reaches the disk a few seconds after each line.
#include "TestMain.h"

#include "core/MessageHandler.h"
#include "gui/DocumentManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

QDateTime gClock;
QDateTime fixedClock()
{
    return gClock;
}

QString line(int number)
{
    return QStringLiteral("12:00:00.000 : TestDocumentManagerLogBounds - line %1\n").arg(number);
}

QByteArray fileBytes(const QDate &date)
{
    QFile file(dayLogFilePath(date));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestDocumentManagerLogBounds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // In this order: the first runs while the day's file cannot be opened.
    void unopenableFileKeepsTheNewestLines();
    void steadyLoggingReachesTheDisk();
};

void TestDocumentManagerLogBounds::initTestCase()
{
    gClock = QDateTime(QDate(2030, 5, 1), QTime(12, 0));
    setLogClockForTesting(&fixedClock);
    // A folder where the day's file would be: the controller cannot open it.
    QVERIFY(QDir().mkpath(dayLogFilePath(gClock.date())));
    QVERIFY(DocumentManager::instance()->logActive());
}

void TestDocumentManagerLogBounds::cleanupTestCase()
{
    DocumentManager::instance()->flushLog();
    setLogClockForTesting(nullptr);
}

void TestDocumentManagerLogBounds::unopenableFileKeepsTheNewestLines()
{
    DocumentManager *manager = DocumentManager::instance();
    const int total = DocumentManager::MaximumPendingLogLines + 5000;
    for (int i = 0; i < total; ++i)
        manager->appendLogMessage(line(i));
    QCOMPARE(manager->pendingLogLineCount(), DocumentManager::MaximumPendingLogLines);
    // The quiet second and the deadline pass: nothing can be written, nothing more is held.
    QTest::qWait(1300);
    QCOMPARE(manager->pendingLogLineCount(), DocumentManager::MaximumPendingLogLines);

    // The next day's file opens: the count of the dropped lines comes first, then the newest lines.
    gClock = gClock.addDays(1);
    QVERIFY(QTest::qWaitFor([manager] { return manager->pendingLogLineCount() == 0; }, 3000));
    const QStringList written = QString::fromUtf8(fileBytes(gClock.date())).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(written.size(), DocumentManager::MaximumPendingLogLines + 1);
    QVERIFY2(written.first().endsWith(
                 " : DocumentManager - 5000 log lines were dropped while the log file could not be written"),
             qPrintable(written.first()));
    QCOMPARE(written.at(1) + '\n', line(5000));
    QCOMPARE(written.last() + '\n', line(total - 1));
}

void TestDocumentManagerLogBounds::steadyLoggingReachesTheDisk()
{
    DocumentManager *manager = DocumentManager::instance();
    // A line every 200 ms for 8 s never leaves a quiet second.
    int sent = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, manager, [&] { manager->appendLogMessage(line(100000 + sent++)); });
    QElapsedTimer clock;
    clock.start();
    ticker.start(200);
    bool firstOnDisk = false;
    qint64 firstSeenAfter = -1;
    while (clock.elapsed() < 8000) {
        QTest::qWait(100);
        if (!firstOnDisk && fileBytes(gClock.date()).contains(line(100000).toUtf8())) {
            firstOnDisk = true;
            firstSeenAfter = clock.elapsed();
        }
    }
    ticker.stop();
    QVERIFY2(firstOnDisk, "the first line was not written while the logging went on");
    QVERIFY2(firstSeenAfter <= DocumentManager::MaximumLogDelayMs + 1000, qPrintable(QString::number(firstSeenAfter)));
    QVERIFY(sent >= 30);
}

VELMORA_TEST_MAIN(TestDocumentManagerLogBounds)
#include "tst_documentmanagerlogbounds.moc"
