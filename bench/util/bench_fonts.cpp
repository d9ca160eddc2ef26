// The start-up font registration (`initializeFonts`: tables, every file of ":/fonts", the
// stand-in substitutions) against a plain loop of QFontDatabase::addApplicationFont over the same
// files. Each measurement is a process of its own (the font database is process-wide); the two
// kinds alternate, nine runs each, and the medians are compared. Bar: at most 1.1x the loop.
#include "util/BuiltInFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kRuns = 9;
constexpr double kBar = 1.1;

// One measurement in this process: microseconds of the chosen registration.
int measure(bool builtIn)
{
    QElapsedTimer timer;
    timer.start();
    if (builtIn) {
        initializeFonts();
    } else {
        const QDir folder(QStringLiteral(":/fonts"), QString(), QDir::NoSort,
                          QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                                          QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort))
            QFontDatabase::addApplicationFont(file.absoluteFilePath());
    }
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
    return 0;
}

double runChild(const QString &program, const char *mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {QString::fromLatin1(mode)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    return process.readAllStandardOutput().trimmed().toDouble() / 1000.0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && (std::strcmp(argv[1], "initialize") == 0 || std::strcmp(argv[1], "baseline") == 0)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        return measure(std::strcmp(argv[1], "initialize") == 0);
    }
    QCoreApplication application(argc, argv);
    const QString program = QCoreApplication::applicationFilePath();
    QList<double> builtIn, baseline;
    for (int i = 0; i < kRuns; ++i) {
        baseline.append(runChild(program, "baseline"));
        builtIn.append(runChild(program, "initialize"));
    }
    if (std::any_of(builtIn.cbegin(), builtIn.cend(), [](double v) { return v < 0; }) ||
        std::any_of(baseline.cbegin(), baseline.cend(), [](double v) { return v < 0; })) {
        std::printf("bench_fonts: a measuring run failed\n");
        return 1;
    }
    const double ours = median(builtIn);
    const double plain = median(baseline);
    const double ratio = ours / plain;
    std::printf("bench_fonts: initializeFonts %.2f ms, plain addApplicationFont loop %.2f ms (medians of %d "
                "process runs): %.3fx (bar %.1fx) %s\n",
                ours, plain, kRuns, ratio, kBar, ratio <= kBar ? "ok" : "OVER THE BAR");
    return 0;
}
