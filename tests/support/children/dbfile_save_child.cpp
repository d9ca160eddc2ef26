// The child of the save harness: saves numbered payloads in a loop until it is killed.
//
//   dbfile_save_child save <file> <first number>
//       opens the file and saves payload n, n + 1, ... printing "saved n" after each save;
//   dbfile_save_child saveas <source> <target> <first number>
//       opens the source, then in a loop saves it as the target ("copied n"), saves payload n
//       there ("saved n") and opens the source again.
// "ready" is printed once the file is open. The child ends by itself after a minute.
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

const QString kDocId = QStringLiteral("harness");
constexpr qint64 kLifetimeMs = 60000;

void say(const char *what, int n = -1)
{
    if (n < 0)
        std::printf("%s\n", what);
    else
        std::printf("%s %d\n", what, n);
    std::fflush(stdout);
}

// Only warnings and worse reach stderr, where the harness takes them for failures.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietHandler);
    QCoreApplication app(argc, argv);
    velmora::test::applyApplicationNames();
    const QStringList args = app.arguments();
    const bool saveAs = args.value(1) == QLatin1String("saveas");
    if (args.size() != (saveAs ? 5 : 4) || (!saveAs && args.value(1) != QLatin1String("save"))) {
        std::fprintf(stderr, "usage: dbfile_save_child save <file> <n> | saveas <source> <target> <n>\n");
        return 2;
    }
    const QString path = args.at(2);
    const QString target = saveAs ? args.at(3) : QString();
    int n = args.last().toInt();

    DbFile file;
    QString error;
    if (file.open(path, error) == 0) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(error));
        return 1;
    }
    say("ready");
    QElapsedTimer lifetime;
    lifetime.start();
    while (lifetime.elapsed() < kLifetimeMs) {
        if (saveAs) {
            if (!file.copyOpen(target, error)) {
                std::fprintf(stderr, "save-as failed: %s\n", qPrintable(error));
                return 1;
            }
            say("copied", n);
        }
        if (!file.setDocumentData(kDocId, DbFile::ProjectDocument, velmora::test::harnessPayload(n))) {
            std::fprintf(stderr, "save %d failed\n", n);
            return 1;
        }
        say("saved", n);
        if (saveAs && file.open(path, error) == 0) {
            std::fprintf(stderr, "cannot reopen %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
        ++n;
    }
    return 0;
}
