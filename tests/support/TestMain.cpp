/*
 * Gives a hand-started test process its own folder tree and does the set-up around the application
 * object. VELMORA_TEST_MAIN calls the environment and limit steps before QApplication is built,
 * and the names and class registrations after it. A tree made here is removed at normal exit
 * through g_ownRoot, which stays empty when VELMORA_TEST_ROOT is already set.
 */
#include "TestMain.h"

#include "gui/ApplicationStyleLoader.h"
#include "model/ModelClassFactory.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::test {

namespace {

std::string g_ownRoot;

void removeOwnRoot()
{
    if (!g_ownRoot.empty())
        QDir(QString::fromStdString(g_ownRoot)).removeRecursively();
}

} // namespace

void prepareIsolatedProcess()
{
    if (qEnvironmentVariableIsSet("VELMORA_TEST_ROOT"))
        return;

    // Started by hand, not through the launcher: isolate the process here.
    std::string base = qEnvironmentVariableIsEmpty("TMPDIR") ? std::string("/tmp")
                                                             : qgetenv("TMPDIR").toStdString();
    std::string templ = base + "/velmora-test.XXXXXXXX";
    // mkdtemp replaces the X characters inside templ itself, so templ then holds the real path.
    if (!mkdtemp(templ.data()))
        std::abort();
    g_ownRoot = templ;
    const char *subs[] = {"home", "config", "data", "cache", "runtime", "tmp"};
    for (const char *s : subs)
        mkdir((g_ownRoot + "/" + s).c_str(), 0700);
    const QByteArray root = QByteArray::fromStdString(g_ownRoot);
    qputenv("HOME", root + "/home");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    qputenv("TMPDIR", root + "/tmp");
    // A child process that inherits this marker returns early above and shares this tree instead
    // of making and removing its own.
    qputenv("VELMORA_TEST_ROOT", root);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Registered only by the process that made the tree; an abort skips it and leaves the folders
    // behind.
    std::atexit(removeOwnRoot);
}

void applyApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
}

void registerApplicationClasses()
{
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();
    ImageManager::registerProjectFileHooks();
}

void applyProcessLimits()
{
    ImageHelper::applyImageAllocationLimit();
}

} // namespace velmora::test
