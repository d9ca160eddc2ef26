// Reading a cleaned list of 200 recent projects that all exist, against the bare work: 200
// existence checks of the same paths and one read of the stored list.
#include "core/UserDefault.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

namespace {

using bench::median;

constexpr int kFiles = 200;
constexpr int kRuns = 51;
// UserDefault::recentOpenedProjects has to read this same key: the list stored under it below is
// compared with what that call returns.
const QString kKey = QStringLiteral("recentOpenedProjects");

} // namespace

int main(int argc, char *argv[])
{
    // The store of this run lives in folders of its own, never in the user's.
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    bench::useFoldersBelow(root);

    QCoreApplication app(argc, argv);
    // QSettings objects built without arguments choose their store by these two names, so both are
    // set before the first one is created.
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    QStringList paths;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = root.filePath(QStringLiteral("projects/project-%1.velmora").arg(i));
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Opening for writing creates the empty file, which is all an existence check needs; its
        // folder has to be there first, since QFile creates none.
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        paths << path;
    }
    {
        QSettings settings;
        settings.setValue(kKey, paths);
        settings.sync();
    }
    // Contents and order are compared once here, outside the timing; the loop then checks just the
    // count of 200.
    bool ok = UserDefault::recentOpenedProjects(-1, 0) == paths;

    // Built once before the loop, so that the baseline times reading the value and not the
    // construction.
    QSettings baselineSettings;
    std::vector<double> ours;
    std::vector<double> base;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QStringList listed = UserDefault::recentOpenedProjects(-1, 0);
        ours.push_back(timer.nsecsElapsed() / 1e3);
        ok = ok && listed.size() == kFiles;

        timer.restart();
        const QStringList stored = baselineSettings.value(kKey).toStringList();
        int existing = 0;
        for (const QString &path : stored)
            existing += QFileInfo::exists(path) ? 1 : 0;
        base.push_back(timer.nsecsElapsed() / 1e3);
        ok = ok && existing == kFiles;
    }

    const double oursUs = median(ours);
    const double baseUs = median(base);
    const double ratio = oursUs / baseUs;
    std::printf("bench_recentprojects: %d existing projects, median of %d runs\n", kFiles, kRuns);
    std::printf("  recentOpenedProjects %.1f us; %d existence checks and one settings read %.1f us; "
                "ratio %.2f (bar 3.0)\n",
                oursUs, kFiles, baseUs, ratio);
    // With 900 us against 400 us the ratio is 2.25 and passes; a wrong list fails at any speed,
    // and its message takes precedence over the bar's.
    const bool pass = ok && ratio <= 3.0;
    std::printf("%s\n", pass ? "PASS" : (ok ? "FAIL: over the bar" : "FAIL: results differ"));
    return pass ? 0 : 1;
}
