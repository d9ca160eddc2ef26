// The controller's log writer: four threads hand it 25,000 lines each; the time until every line
// is in the day's file (the posted events taken on the GUI thread, then the pending lines
// written), against the same run's direct appends of the same lines to a QFile by four threads
// under one lock (bar: 2 ×). The GUI thread's longest stall meanwhile (bar: 50 ms busy).
#include "StallProbe.h"

#include "core/MessageHandler.h"
#include "gui/DocumentManager.h"

#include <QApplication>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"

using namespace velmora::test;

namespace {

constexpr int kThreads = 4;
constexpr int kLinesPerThread = 25000;
constexpr double kRatioBar = 2.0;
constexpr int kStallBarMs = 50;

QString line(int thread, int number)
{
    return QStringLiteral("12:00:00.000 : bench_logwriter - thread %1 line %2 with some words of a log line\n")
        .arg(thread)
        .arg(number);
}

template <typename Work>
void runThreads(Work work)
{
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(QThread::create([work, t] { work(t); }));
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads) {
        while (!thread->wait(1))
            QCoreApplication::processEvents();
    }
}

qint64 countLines(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + "/data"));
    QCoreApplication::setOrganizationName(QStringLiteral("VelmoraBench"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraBench"));

    // Baseline: direct appends, one write per line.
    const QString direct = home.filePath(QStringLiteral("direct.txt"));
    double baseline = 0;
    {
        QFile file(direct);
        file.open(QIODevice::WriteOnly | QIODevice::Append);
        QMutex lock;
        baseline = bench::ms([&] {
            runThreads([&](int t) {
                for (int i = 0; i < kLinesPerThread; ++i) {
                    const QByteArray bytes = line(t, i).toUtf8();
                    QMutexLocker locked(&lock);
                    file.write(bytes);
                    file.flush();
                }
            });
        });
    }

    DocumentManager *manager = DocumentManager::instance();
    const QString dayFile = dayLogFilePath(currentLogTime().date());
    const qint64 before = countLines(dayFile);
    StallProbe probe;
    probe.start();
    const double writer = bench::ms([&] {
        runThreads([manager](int t) {
            for (int i = 0; i < kLinesPerThread; ++i)
                manager->appendLogMessage(line(t, i));
        });
        // The events still posted reach the writer, then everything pending is written.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        manager->flushLog();
    });
    probe.stop();
    const qint64 written = countLines(dayFile) - qMax<qint64>(0, before);

    const double ratio = baseline > 0 ? writer / baseline : 0;
    std::printf("log writer, %d threads x %d lines to disk: %.1f ms (%lld lines written)\n", kThreads,
                kLinesPerThread, writer, static_cast<long long>(written));
    std::printf("baseline, direct QFile appends: %.1f ms\n", baseline);
    std::printf("ratio: %.2f (bar %.1f) %s\n", ratio, kRatioBar, ratio <= kRatioBar ? "PASS" : "FAIL");
    std::printf("GUI thread: longest busy %lld ms, longest gap %lld ms (bar %d ms busy) %s\n",
                static_cast<long long>(probe.longestBusyMs()), static_cast<long long>(probe.longestGapMs()),
                kStallBarMs, probe.longestBusyMs() <= kStallBarMs ? "PASS" : "FAIL");
    std::fflush(stdout);
    std::_Exit(written == kThreads * kLinesPerThread ? 0 : 1);
}
