// Start-up of the program to its first event-loop turn (the controller quits there through its
// test hook), against a bare QApplication that shows an empty QMainWindow and quits at the same
// point. Both run as processes of their own, each in fresh folders; best of seven, alternating. The font
// registration is taken from the program's log and reported apart. A run of the program with
// "-reset" (which ends before the application object exists) shows what loading the program and
// its libraries costs by itself.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kRuns = 7;
constexpr double kBar = 1.5;

struct Timing
{
    double wallMs = 1e300;
    double fontsMs = 0;
};

QProcessEnvironment freshEnvironment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"home", "config", "data", "cache", "runtime", "tmp"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(name));
    QFile::setPermissions(root + "/runtime",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert("HOME", root + "/home");
    environment.insert("XDG_CONFIG_HOME", root + "/config");
    environment.insert("XDG_DATA_HOME", root + "/data");
    environment.insert("XDG_CACHE_HOME", root + "/cache");
    environment.insert("XDG_RUNTIME_DIR", root + "/runtime");
    environment.insert("TMPDIR", root + "/tmp");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("VELMORA_TEST_QUIT_AFTER_MS", "0");
    return environment;
}

// Milliseconds between two log lines of the day's file, or 0.
double logSpan(const QString &root, const QString &from, const QString &to)
{
    QDir logs(root + "/data/Velmora/Velmora/logs");
    const QStringList files = logs.entryList({"*.txt"}, QDir::Files);
    if (files.isEmpty())
        return 0;
    QFile file(logs.filePath(files.first()));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QTime start, end;
    for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QTime time = QTime::fromString(line.left(12), "hh:mm:ss.zzz");
        if (line.mid(15) == from)
            start = time;
        else if (line.mid(15) == to)
            end = time;
    }
    return start.isValid() && end.isValid() ? start.msecsTo(end) : 0;
}

// One run in fresh folders; a wall time of 1e300 when it did not end with 0.
Timing measureOnce(const QString &program, const QStringList &arguments)
{
    QTemporaryDir root;
    QProcess process;
    process.setProcessEnvironment(freshEnvironment(root.path()));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return Timing{};
    Timing timing;
    timing.wallMs = timer.nsecsElapsed() / 1e6;
    timing.fontsMs = logSpan(root.path(), "Initializing fonts", "fonts loading finished");
    return timing;
}

void keepBest(Timing &best, const Timing &run)
{
    if (run.wallMs < best.wallMs)
        best = run;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        QApplication app(argc, argv);
        QMainWindow window;
        window.resize(1280, 800);
        window.show();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    // Alternating runs, best of each, so that a busy machine weighs on all alike.
    Timing bare, program, loading;
    for (int run = 0; run < kRuns; ++run) {
        keepBest(bare, measureOnce(QCoreApplication::applicationFilePath(), {"--bare"}));
        keepBest(program, measureOnce(QStringLiteral(VELMORA_PROGRAM), {}));
        keepBest(loading, measureOnce(QStringLiteral(VELMORA_PROGRAM), {QStringLiteral("-reset")}));
    }
    if (bare.wallMs > 1e299 || program.wallMs > 1e299 || loading.wallMs > 1e299) {
        std::printf("FAIL: a run did not finish with 0\n");
        return 1;
    }
    const double allowed = kBar * bare.wallMs + program.fontsMs;
    std::printf("start-up to the first loop turn: %.1f ms; bare QApplication with QMainWindow: %.1f ms; "
                "ratio %.2f (bar %.1f); font registration %.1f ms (allowed %.1f ms)\n",
                program.wallMs, bare.wallMs, program.wallMs / bare.wallMs, kBar, program.fontsMs, allowed);
    std::printf(
        "of which loading the program and its libraries (\"-reset\"): %.1f ms; start-up after loading: "
        "%.1f ms\n",
        loading.wallMs, program.wallMs - loading.wallMs);
    const bool ok = program.wallMs <= allowed;
    std::printf("%s\n", ok ? "PASS" : "FAIL: over the bar");
    return ok ? 0 : 1;
}
