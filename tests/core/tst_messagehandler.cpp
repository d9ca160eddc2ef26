// The message handler: where each kind of message goes at each moment of the process, the forms
// of its lines, OpenGL failure lines, the day's file per message, concurrent direct appends, a
// fatal message in a child process, and bad input.
#include "StderrCapture.h"
#include "TestMain.h"

#include "core/ApplicationFolders.h"
#include "core/MessageHandler.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <sys/resource.h>

using velmora::test::StderrCapture;

namespace {

// Each value is one stage of the process for routing messages. enterMoment() turns it into two
// switches and a flag. The number also travels to a child process as text, so it must survive the
// trip through int.
enum Moment
{
    BeforeActivation,
    NoController,
    Collecting,
    NoLongerCollecting
};

// A stand-in for the application controller.
struct FakeCollector
{
    // Not guarded by the mutex: enterMoment() sets it before a test logs anything.
    static inline bool collecting = true;
    static inline QMutex mutex;
    static inline QStringList lines;

    static bool exists() { return true; }
    static bool isCollecting() { return collecting; }
    static void append(const QString &line)
    {
        QMutexLocker locker(&mutex);
        lines.append(line);
    }
    // Returns a copy made under the lock, so callers can search the lines without holding it.
    static QStringList taken()
    {
        QMutexLocker locker(&mutex);
        return lines;
    }
};

// enterMoment() hands out the address of this object, so it has to live at namespace scope and not
// inside a test.
const LogCollectorHook kFakeCollector = {&FakeCollector::exists, &FakeCollector::isCollecting,
                                         &FakeCollector::append};

// With NoLongerCollecting the hook stays set and exists() still answers true, while isCollecting()
// answers false. With NoController there is no hook at all. The collected lines are emptied on
// every call, so a test sees only what it logged itself.
void enterMoment(Moment moment)
{
    setMessageHandlerActive(moment != BeforeActivation);
    setLogCollectorHook(moment == Collecting || moment == NoLongerCollecting ? &kFakeCollector : nullptr);
    FakeCollector::collecting = moment == Collecting;
    QMutexLocker locker(&FakeCollector::mutex);
    FakeCollector::lines.clear();
}

// The text is passed as an argument of "%s", so percent signs in it are not taken for format
// directives. The text ends at its first NUL, because it travels as a C string. With QtFatalMsg
// the call ends the process.
void logMessage(QtMsgType type, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    switch (type) {
    case QtDebugMsg:
        QMessageLogger().debug("%s", bytes.constData());
        break;
    case QtInfoMsg:
        QMessageLogger().info("%s", bytes.constData());
        break;
    case QtWarningMsg:
        QMessageLogger().warning("%s", bytes.constData());
        break;
    case QtCriticalMsg:
        QMessageLogger().critical("%s", bytes.constData());
        break;
    case QtFatalMsg:
        QMessageLogger().fatal("%s", bytes.constData());
    }
}

// Installs the handler for one test and restores the previous one.
class HandlerInstalled
{
public:
    HandlerInstalled() { m_previous = qInstallMessageHandler(&messageHandler); }
    // Runs on an early return from a failed check too. The previous handler comes back first, then
    // the switches and the hook are reset, so the next test starts from BeforeActivation.
    ~HandlerInstalled()
    {
        qInstallMessageHandler(m_previous);
        enterMoment(BeforeActivation);
    }

private:
    QtMessageHandler m_previous = nullptr;
};

// A missing file and an empty one both give empty bytes, so a test that expects no lines passes in
// either case.
QByteArray dayFileBytes(const QDate &date)
{
    QFile file(dayLogFilePath(date));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// "a\nb\n" splits into "a", "b" and "", and the empty tail is dropped. Empty bytes split into one
// empty string and so end as an empty list. A last line without its line feed would be kept.
QStringList dayFileLines(const QDate &date = QDate::currentDate())
{
    QStringList lines = QString::fromUtf8(dayFileBytes(date)).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList containing(const QStringList &lines, const QString &text)
{
    QStringList out;
    for (const QString &line : lines)
        if (line.contains(text))
            out << line;
    return out;
}

// The level letters of the standard error lines that hold `text`.
QString letters(const QStringList &lines, const QString &text)
{
    // The stamp is matched loosely as a run of non-blanks; only the letter after it is captured.
    static const QRegularExpression form(QStringLiteral("^\\S+ ([DIWCF]): "));
    QString out;
    for (const QString &line : containing(lines, text)) {
        const QRegularExpressionMatch match = form.match(line);
        // A line that holds the text but has the wrong form adds "?", so it makes the comparison
        // fail instead of dropping out. The letters keep the order of the lines: a warning
        // followed by a debug line gives "WD".
        out += match.hasMatch() ? match.captured(1) : QStringLiteral("?");
    }
    return out;
}

// Fits a line such as "12:34:56.789 : text"; callers remove the line feed first.
const QRegularExpression kFileLineForm(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} : .*$"));
const QRegularExpression kStderrLineForm(QStringLiteral("^\\S+ [DIWCF]: "));

QList<QDateTime> gClockTimes;
// Hands out the times in order and then repeats the last one, so further readings never empty the
// list. The list must hold at least one time before this clock is set.
QDateTime steppingClock()
{
    return gClockTimes.size() > 1 ? gClockTimes.takeFirst() : gClockTimes.first();
}

} // namespace

// The data columns carry these types through QMetaType. The macro has to stand at global scope,
// hence its place after the anonymous namespace.
Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(QtMsgType)

class TestMessageHandler : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void momentsAndTypes_data();
    void momentsAndTypes();
    void fatalMessage_data();
    void fatalMessage();
    void fatalChild(); // runs only inside the child process

    void lineForms_data();
    void lineForms();
    void openGLFailureTexts_data();
    void openGLFailureTexts();
    void dateTakenPerMessage();
    void concurrentDirectAppends();
    void logsFolderUnderRegularFile();
};

// Qt Test runs this before each test function and again before each data row, so line counts start
// from an empty folder. It also runs in the child of fatalMessage(), before the child logs.
// Resetting the clock covers a test that returned before doing so itself.
void TestMessageHandler::init()
{
    QDir(logsDirectory()).removeRecursively();
    setLogClockForTesting(nullptr);
}

void TestMessageHandler::momentsAndTypes_data()
{
    QTest::addColumn<Moment>("moment");
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("stderrLetters");
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<bool>("toCollector");

    const struct
    {
        const char *name;
        Moment moment;
    } moments[] = {{"before activation", BeforeActivation},
                   {"no controller", NoController},
                   {"collecting", Collecting},
                   {"no longer collecting", NoLongerCollecting}};
    const struct
    {
        const char *name;
        QtMsgType type;
        const char *letter;
    } types[] = {{"debug", QtDebugMsg, "D"},
                 {"info", QtInfoMsg, "I"},
                 {"warning", QtWarningMsg, "W"},
                 {"critical", QtCriticalMsg, "C"}};
    for (const auto &moment : moments) {
        for (const auto &type : types) {
            const bool debug = type.type == QtDebugMsg;
            QString stderrLetters;
            // Debug lines reach standard error at every moment after activation. The other types
            // stop doing so once the collector no longer collects: a warning at that moment is
            // expected nowhere, with "", false and false.
            if (moment.moment != BeforeActivation && (debug || moment.moment != NoLongerCollecting))
                stderrLetters = QString::fromLatin1(type.letter);
            // File and collector exclude each other here: a line is appended directly only without
            // a controller, and goes to the collector while that one collects. Debug lines go to
            // neither.
            const bool inFile = !debug && moment.moment == NoController;
            const bool toCollector = !debug && moment.moment == Collecting;
            QTest::addRow("%s, %s", moment.name, type.name)
                << moment.moment << type.type << stderrLetters << inFile << toCollector;
        }
    }
}

void TestMessageHandler::momentsAndTypes()
{
    QFETCH(Moment, moment);
    QFETCH(QtMsgType, type);
    QFETCH(QString, stderrLetters);
    QFETCH(bool, inFile);
    QFETCH(bool, toCollector);

    const HandlerInstalled installed;
    enterMoment(moment);
    // The row's tag makes the probe text unique, so containing() cannot count a line of another
    // row.
    const QString text = QStringLiteral("moment probe %1").arg(QTest::currentDataTag());
    StderrCapture capture;
    logMessage(type, text);
    capture.stop();

    QCOMPARE(letters(capture.lines(), text), stderrLetters);
    QCOMPARE(containing(dayFileLines(), text).size(), inFile ? 1 : 0);
    QCOMPARE(containing(FakeCollector::taken(), text).size(), toCollector ? 1 : 0);
    // The collector receives a complete line with its line feed. It is cut off for the form, and
    // the next check proves that it was there.
    if (toCollector)
        QVERIFY(kFileLineForm.match(FakeCollector::taken().first().chopped(1)).hasMatch());
    if (toCollector)
        QVERIFY(FakeCollector::taken().first().endsWith(text + "\n"));
}

void TestMessageHandler::fatalMessage_data()
{
    // A plain int, because the value is passed on through an environment variable.
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("onStderr");
    QTest::addColumn<bool>("inFile");

    QTest::newRow("before activation") << int(BeforeActivation) << false << false;
    QTest::newRow("no controller") << int(NoController) << true << true;
    // The collector would never write it: the line goes to the file at once as well.
    QTest::newRow("collecting") << int(Collecting) << true << true;
    QTest::newRow("no longer collecting") << int(NoLongerCollecting) << false << false;
}

// A fatal message aborts the process, so it is logged in a second run of this same program,
// limited to fatalChild(). Parent and child use the same logs folder, which lets the parent read
// the day's file afterwards.
void TestMessageHandler::fatalMessage()
{
    QFETCH(int, moment);
    QFETCH(bool, onStderr);
    QFETCH(bool, inFile);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VELMORA_FATAL_MOMENT", QString::number(moment));
    child.setProcessEnvironment(environment);
    // Without "-nocrashhandler" Qt Test could step in with its own handling of the abort.
    child.start(QCoreApplication::applicationFilePath(), {"-nocrashhandler", "fatalChild"});
    QVERIFY(child.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // Two rows expect no output at all. This marker shows that the child got as far as the probe
    // and did not die earlier, which would look the same.
    QVERIFY2(err.contains("fatal child ready"), qPrintable(err));
    const QStringList errLines = err.split('\n');
    QCOMPARE(letters(errLines, "fatal probe text"), QString(onStderr ? "F" : ""));
    const QStringList fileLines = containing(dayFileLines(), "fatal probe text");
    QCOMPARE(fileLines.size(), inFile ? 1 : 0);
    if (inFile)
        QVERIFY(kFileLineForm.match(fileLines.first()).hasMatch());
}

// Being a private slot, this also runs in an ordinary pass over all tests, where the missing
// variable makes it skip.
void TestMessageHandler::fatalChild()
{
    if (qEnvironmentVariableIsEmpty("VELMORA_FATAL_MOMENT"))
        QSKIP("runs only inside the child process");
    // The abort is intended, so no core file should be left behind.
    const rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Nothing restores the previous handler, since the process ends with the message below.
    qInstallMessageHandler(&messageHandler);
    enterMoment(Moment(qEnvironmentVariableIntValue("VELMORA_FATAL_MOMENT")));
    // Written straight to standard error, past the handler, so it shows even at moments when the
    // handler prints nothing.
    std::fprintf(stderr, "fatal child ready\n");
    logMessage(QtFatalMsg, "fatal probe text");
}

void TestMessageHandler::lineForms_data()
{
    QTest::addColumn<QString>("text");

    // "%1" and "%2" would be replaced if the line were built by chained arg() calls with the text
    // inserted too early.
    QTest::newRow("placeholders and non-ASCII") << QString::fromUtf8("%1 %2 äöü €");
    QTest::newRow("empty") << QString();
    QTest::newRow("one megabyte") << QString(1024 * 1024, QLatin1Char('m'));
    QTest::newRow("NUL and control characters")
        << (QStringLiteral("nul") + QChar(0) + QStringLiteral("tab\tbell\aescape\x1b[31m"));
}

void TestMessageHandler::lineForms()
{
    QFETCH(QString, text);

    const HandlerInstalled installed;
    enterMoment(NoController);
    StderrCapture capture;
    // Streamed instead of sent through logMessage(), whose C string would end at the NUL.
    // noquote() keeps QDebug from adding quotes and escapes. The message goes out when the
    // temporary dies at the end of this statement, before the capture stops.
    QMessageLogger().info().noquote() << text;
    capture.stop();

    // Stored in UTF-8, unchanged, as one stamp, " : ", the text and a line feed.
    const QByteArray stored = dayFileBytes(QDate::currentDate());
    // Counted in bytes: 12 for the stamp, 3 for " : " and 1 for the line feed. The empty text
    // gives 16. The first row has 11 characters but 16 bytes in UTF-8, which gives 32.
    QCOMPARE(stored.size(), 12 + 3 + text.toUtf8().size() + 1);
    QCOMPARE(stored.mid(12), " : " + text.toUtf8() + "\n");
    QVERIFY(kFileLineForm.match(QString::fromUtf8(stored.chopped(1))).hasMatch() || text.contains(QChar(0)));

    const QByteArray err = capture.bytes();
    // Only the first 80 bytes go into the failure text, as one row is a megabyte long.
    QVERIFY2(kStderrLineForm.match(QString::fromUtf8(err)).hasMatch(), err.left(80).constData());
    // Standard error uses the local encoding, unlike the file, which is UTF-8.
    QCOMPARE(err.mid(12), " I: " + text.toLocal8Bit() + "\n");
}

void TestMessageHandler::openGLFailureTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("stderrLetters");
    QTest::addColumn<int>("fileLines");

    const char *texts[] = {"QOpenGLContext::MakeCurrent() Failed for surface",
                           "WGLCreateContextAttribsARB() failed (GL 4.1)",
                           "Wglcreatecontext Failed() FAILED now", "Unable To Create A GL Context."};
    // Each of these texts is expected to put an extra W line, holding the same text, before the
    // message's own line on standard error. The extra line does not reach the file: a debug
    // message gives "WD" and 0 file lines, an info message "WI" and 1.
    for (const char *text : texts) {
        QTest::addRow("debug: %s", text) << QString::fromLatin1(text) << QtDebugMsg << "WD" << 0;
        QTest::addRow("info: %s", text) << QString::fromLatin1(text) << QtInfoMsg << "WI" << 1;
        QTest::addRow("warning: %s", text) << QString::fromLatin1(text) << QtWarningMsg << "WW" << 1;
    }
    // Lacks the parentheses of the first text, so only its own W line is expected.
    QTest::newRow("near miss") << "makeCurrent failed" << QtWarningMsg << "W" << 1;
}

void TestMessageHandler::openGLFailureTexts()
{
    QFETCH(QString, text);
    QFETCH(QtMsgType, type);
    QFETCH(QString, stderrLetters);
    QFETCH(int, fileLines);

    const HandlerInstalled installed;
    enterMoment(NoController);
    StderrCapture capture;
    logMessage(type, text);
    capture.stop();

    // letters() looks only at lines that hold the text, so the extra W line counts only if it
    // repeats the text in full.
    QCOMPARE(letters(capture.lines(), text), stderrLetters);
    QCOMPARE(containing(dayFileLines(), text).size(), fileLines);
}

void TestMessageHandler::dateTakenPerMessage()
{
    const QDate before(2031, 12, 31);
    const QDate after(2032, 1, 1);
    // One time per message. If the first message read the clock twice, say once for the file name
    // and once for the stamp, it would land in the 2031 file stamped 00:00:00.000.
    gClockTimes = {QDateTime(before, QTime(23, 59, 59, 999)), QDateTime(after, QTime(0, 0, 0, 0))};
    setLogClockForTesting(&steppingClock);

    const HandlerInstalled installed;
    enterMoment(NoController);
    StderrCapture capture;
    qInfo("last line of the year");
    qInfo("first line of the year");
    capture.stop();
    setLogClockForTesting(nullptr);

    QCOMPARE(dayFileLines(before), QStringList{"23:59:59.999 : last line of the year"});
    QCOMPARE(dayFileLines(after), QStringList{"00:00:00.000 : first line of the year"});
    QVERIFY(dayLogFilePath(before).endsWith("/logs/2031_12_31.txt"));
}

// Without a controller each thread's message is appended to the file directly, so 4 threads with
// 10000 lines each must leave 40000 lines in the file and as many on standard error.
void TestMessageHandler::concurrentDirectAppends()
{
    constexpr int kThreads = 4;
    constexpr int kLines = 10000;
    const HandlerInstalled installed;
    enterMoment(NoController);
    StderrCapture capture;
    QList<QThread *> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads << QThread::create([t]() {
            for (int i = 0; i < kLines; ++i)
                qInfo("thread %d line %d", t, i);
        });
    }
    for (QThread *thread : threads)
        thread->start();
    for (QThread *thread : threads) {
        QVERIFY(thread->wait(120000));
        delete thread;
    }
    capture.stop();

    // Anchored at both ends, so two lines run together or a torn line do not match. The single
    // digit for the thread limits kThreads to 10.
    const QRegularExpression fileForm(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} : thread (\\d) line (\\d+)$"));
    const QRegularExpression errForm(QStringLiteral("^\\S+ I: thread (\\d) line (\\d+)$"));
    for (const auto &[lines, form] :
         {std::pair{dayFileLines(), fileForm}, std::pair{capture.lines(), errForm}}) {
        QCOMPARE(lines.size(), kThreads * kLines);
        int next[kThreads] = {};
        for (const QString &line : lines) {
            const QRegularExpressionMatch match = form.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            const int thread = match.captured(1).toInt();
            QCOMPARE(match.captured(2).toInt(), next[thread]++);
        }
    }
}

// A regular file takes the place of the logs folder, so no day's file can be created. The message
// must still reach standard error.
void TestMessageHandler::logsFolderUnderRegularFile()
{
    const QString logs = logsDirectory();
    QVERIFY(QDir(logs).removeRecursively());
    QFile blocker(logs);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const HandlerInstalled installed;
    enterMoment(NoController);
    StderrCapture capture;
    qWarning("lost in the file, kept on stderr");
    capture.stop();

    QCOMPARE(letters(capture.lines(), "lost in the file, kept on stderr"), QString("W"));
    // The blocking file must be neither replaced by a folder nor written to.
    QVERIFY(QFileInfo(logs).isFile());
    QCOMPARE(QFileInfo(logs).size(), 0);
    // Frees the path again, so that the logs folder can be created later.
    QVERIFY(QFile::remove(logs));
}

VELMORA_TEST_MAIN(TestMessageHandler)
#include "tst_messagehandler.moc"
