// Start-up, seeds and scratch files of the fuzz targets.
#include "FuzzSupport.h"

#include "model/ModelClassFactory.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::fuzz {

namespace {

// Stays empty when the launcher supplied the root, and removeOwnRoot then deletes nothing.
std::string g_ownRoot;
// Volatile, so the compiler has to carry out each update made in consume.
volatile quint64 g_sink = 0;

void removeOwnRoot()
{
    if (!g_ownRoot.empty())
        QDir(QString::fromStdString(g_ownRoot)).removeRecursively();
}

// The folders the test launcher gives every test process; a run of `make fuzz` or by hand gets
// its own, so that no settings or temporary files land in the user's folders.
void isolateProcess()
{
    if (qEnvironmentVariableIsSet("VELMORA_TEST_ROOT"))
        return;
    // Read before TMPDIR is redirected below; an empty value counts as unset.
    const std::string base =
        qEnvironmentVariableIsEmpty("TMPDIR") ? std::string("/tmp") : qgetenv("TMPDIR").toStdString();
    std::string templ = base + "/velmora-fuzz.XXXXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and templ holds
    // the real name afterwards.
    if (!mkdtemp(templ.data())) {
        std::perror("velmora-fuzz: cannot create a temporary root");
        std::abort();
    }
    g_ownRoot = templ;
    // Mode 0700 matters for the runtime folder, which Qt expects to be accessible to its owner
    // alone.
    for (const char *sub : {"home", "config", "data", "cache", "runtime", "tmp"})
        mkdir((g_ownRoot + "/" + sub).c_str(), 0700);
    const QByteArray root = QByteArray::fromStdString(g_ownRoot);
    qputenv("HOME", root + "/home");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    qputenv("TMPDIR", root + "/tmp");
    qputenv("VELMORA_TEST_ROOT", root);
    std::atexit(removeOwnRoot);
}

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

const QByteArray kSeparator = QByteArrayLiteral("\n%%%%\n");

} // namespace

void startApplication(int *argc, char ***argv, const char *name)
{
    // Comes first because the application object and the registrations after it may look up
    // folders through the environment.
    isolateProcess();
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set by
    // then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ImageHelper::applyImageAllocationLimit();
    // QApplication keeps a reference to argc and the argv pointer for its whole life, hence the
    // static storage. The name is assigned before appArgv takes its address.
    static int appArgc = 1;
    static std::string programName;
    programName = name;
    static char *appArgv[] = {programName.data(), nullptr};
    (void)argc;
    (void)argv;
    new QApplication(appArgc, appArgv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    ModelClassFactory::registerClasses();
    ImageManager::registerProjectFileHooks();
    if (qEnvironmentVariableIsEmpty("VELMORA_FUZZ_LOG")) {
        // Malformed input logs a line per bad entry: with the categories switched off the lines
        // are not even composed, which would otherwise take a good part of each run.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
        qInstallMessageHandler(dropMessage);
    }
}

QString seedFolder(int argc, char **argv)
{
    // sizeof counts the closing zero byte, so the prefix length is 15 - 1 = 14, and the folder
    // starts at argv[i] + 14.
    const char prefix[] = "--write-seeds=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, sizeof prefix - 1) == 0)
            return QString::fromLocal8Bit(argv[i] + sizeof prefix - 1);
        // A bare switch as the last argument has no folder and is passed over.
        if (std::strcmp(argv[i], "--write-seeds") == 0 && i + 1 < argc)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return QString();
}

bool writeSeed(const QString &folder, const QString &name, const QByteArray &bytes)
{
    if (!QDir().mkpath(folder) || !writeFile(QDir(folder).filePath(name), bytes)) {
        std::fprintf(stderr, "cannot write the seed %s in %s\n", qPrintable(name), qPrintable(folder));
        return false;
    }
    return true;
}

void writeSeedsAndExit(const QString &folder, const QList<QPair<QString, QByteArray>> &seeds)
{
    // An empty list counts as failure. In the loop writeSeed stands left of &&, so the remaining
    // seeds are still tried after one fails.
    bool ok = !seeds.isEmpty();
    for (const auto &[name, bytes] : seeds)
        ok = writeSeed(folder, name, bytes) && ok;
    std::fprintf(stderr, "%lld seeds written to %s\n", static_cast<long long>(seeds.size()),
                 qPrintable(folder));
    std::fflush(stderr);
    // _Exit skips static destructors and atexit handlers.
    std::_Exit(ok ? 0 : 1);
}

QString scratchFolder()
{
    // The initialiser runs once, and later calls return the same path. The process id keeps
    // fuzzers running side by side apart.
    static const QString folder = [] {
        QString base = QStringLiteral("/dev/shm");
        if (!QFileInfo(base).isDir() || !QFileInfo(base).isWritable())
            base = QDir::tempPath();
        QString path = QDir(base).filePath(QStringLiteral("velmora-fuzz-%1").arg(getpid()));
        // Clears what an earlier process with the same id may have left.
        QDir(path).removeRecursively();
        if (!QDir().mkpath(path)) {
            path = QDir::tempPath() + QStringLiteral("/velmora-fuzz-scratch");
            QDir().mkpath(path);
        }
        // atexit takes a plain function pointer, so the lambda cannot capture and reads this
        // static instead. It is constructed before the handler is registered and is therefore
        // destroyed only after the handler has run.
        static const std::string remove = path.toStdString();
        std::atexit([] { QDir(QString::fromStdString(remove)).removeRecursively(); });
        return path;
    }();
    return folder;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile buffers writes, so a full disk may show only at the flush; its result is part of the
    // answer.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

QList<QByteArray> splitParts(const QByteArray &input)
{
    QList<QByteArray> parts;
    qsizetype start = 0;
    // Each separator adds a part, empty ones included: "a", separator, separator, "b" gives "a",
    // "" and "b". Empty input gives one empty part.
    while (true) {
        const qsizetype at = input.indexOf(kSeparator, start);
        if (at < 0)
            break;
        parts.append(input.mid(start, at - start));
        start = at + kSeparator.size();
    }
    parts.append(input.mid(start));
    return parts;
}

QByteArray joinParts(const QList<QByteArray> &parts)
{
    // Splitting gives the same list back only if no part contains the separator; an empty list
    // comes back as one empty part.
    QByteArray joined;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined += kSeparator;
        joined += parts.at(i);
    }
    return joined;
}

void boundViolated(const char *what)
{
    std::fprintf(stderr, "==velmora-fuzz== a reader left a value outside its bound: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

void consume(quint64 value)
{
    g_sink = g_sink + value;
}

} // namespace velmora::fuzz
