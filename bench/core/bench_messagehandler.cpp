// The message handler's two paths against their bare work, with standard error on /dev/null:
// 100,000 info messages handed to a collecting controller against formatting the same line and
// writing it to standard error; 10,000 messages appended directly to the day's file against a
// file open, append and close per line.
#include "core/MessageHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"

namespace {

using bench::median;

constexpr int kCollectedMessages = 100000;
constexpr int kDirectMessages = 10000;
constexpr int kRuns = 7;

// Filled by the hook without a lock, which is enough here because the bench logs its messages from
// the main thread.
QStringList gCollected;
// The hook's two questions get a constant yes, so the collected run measures the handler's own
// work and not that of a controller.
bool collectorExists()
{
    return true;
}
bool collectorCollecting()
{
    return true;
}
void collectorAppend(const QString &line)
{
    gCollected.append(line);
}
// The handler is given the address of this table, so it has to outlive the runs; at namespace
// scope it does.
const LogCollectorHook kCollector = {&collectorExists, &collectorCollecting, &collectorAppend};

// The time stamp and the line, formatted as plainly as it can be done.
QByteArray stamp()
{
    const QTime time = QDateTime::currentDateTime().time();
    // A stamp such as "09:05:07.042" has 12 characters and a terminator, so 16 bytes hold it. The
    // clock is read once, so its fields can't come from different moments.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", time.hour(), time.minute(), time.second(),
                  time.msec());
    return QByteArray(text, 12);
}

double collectedRun()
{
    // Emptying and reserving happen before the timer starts, so the growth of the list is not
    // charged to the handler. The clear also leaves the lines of the last run alone for the check
    // in main.
    gCollected.clear();
    gCollected.reserve(kCollectedMessages);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCollectedMessages; ++i)
        qInfo("bench line %d of the collected run", i);
    return timer.nsecsElapsed() / 1e6;
}

double standardErrorBaseline()
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kCollectedMessages; ++i) {
        const QString message = QString::asprintf("bench line %d of the collected run", i);
        const QByteArray line = stamp() + " I: " + message.toLocal8Bit() + '\n';
        // stderr is unbuffered, so each line reaches the system on its own and is not gathered
        // into larger writes.
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    }
    return timer.nsecsElapsed() / 1e6;
}

double directRun()
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kDirectMessages; ++i)
        qInfo("bench line %d of the direct run", i);
    return timer.nsecsElapsed() / 1e6;
}

// All runs append to the same file. The QFile goes out of scope on every pass, so each line pays
// for its own open, write and close.
double fileBaseline(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kDirectMessages; ++i) {
        const QString message = QString::asprintf("bench line %d of the direct run", i);
        const QByteArray line = stamp() + " : " + message.toUtf8() + '\n';
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line);
    }
    return timer.nsecsElapsed() / 1e6;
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

    // Standard error goes to /dev/null; the results go to standard output.
    const int devNull = ::open("/dev/null", O_WRONLY);
    // Replaces descriptor 2 itself, so both the baseline's stderr and anything else written to
    // that descriptor end up in /dev/null.
    if (devNull < 0 || ::dup2(devNull, STDERR_FILENO) < 0)
        return 1;
    qInstallMessageHandler(&messageHandler);
    setMessageHandlerActive(true);

    std::vector<double> collected, stderrBase, direct, fileBase;
    const QString baselinePath = root.filePath("baseline.txt");
    for (int run = 0; run < kRuns; ++run) {
        // The hook is in place for the collected run and taken away before the direct run. Left in
        // place, it could still receive the direct run's lines, and the count of gCollected would
        // no longer be 100,000.
        setLogCollectorHook(&kCollector);
        collected.push_back(collectedRun());
        stderrBase.push_back(standardErrorBaseline());
        setLogCollectorHook(nullptr);
        direct.push_back(directRun());
        fileBase.push_back(fileBaseline(baselinePath));
    }
    // Qt's own handler is back before the results are worked out, so nothing logged from here on
    // passes through the measured one.
    qInstallMessageHandler(nullptr);

    // The count must match exactly: a lost line fails the check, and so does an extra one that
    // reached the collector.
    const bool ok = gCollected.size() == kCollectedMessages;
    // Each side's median is taken over its 7 runs. The four kinds alternate within every run, so a
    // slow phase of the machine tends to hit both sides of a ratio.
    const double collectedRatio = median(collected) / median(stderrBase);
    const double directRatio = median(direct) / median(fileBase);
    std::printf("bench_messagehandler: median of %d runs, standard error on /dev/null\n", kRuns);
    std::printf("  %d messages to a collecting controller %.1f ms; formatting and writing to standard error "
                "%.1f ms; ratio %.2f (bar 1.5)\n",
                kCollectedMessages, median(collected), median(stderrBase), collectedRatio);
    std::printf("  %d messages appended directly %.1f ms; open, append and close per line %.1f ms; "
                "ratio %.2f (bar 1.2)\n",
                kDirectMessages, median(direct), median(fileBase), directRatio);
    const bool pass = ok && collectedRatio <= 1.5 && directRatio <= 1.2;
    std::printf("%s\n", pass ? "PASS" : (ok ? "FAIL: over the bar" : "FAIL: lines missing"));
    return pass ? 0 : 1;
}
