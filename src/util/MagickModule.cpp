// Finding, loading and starting the ImageMagick module.
#include "util/MagickModule.h"

#include "core/TempFileManager.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <memory>

namespace MagickModuleLoader {

namespace {

// The module lies next to the program; programs built into other folders of the build tree
// (tests, benchmarks) find it in the build's output folder.
QStringList candidates()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
#ifdef VELMORA_MODULE_DIR
    folders << QStringLiteral(VELMORA_MODULE_DIR);
#endif
    QStringList paths;
    for (const QString &folder : std::as_const(folders))
        paths << folder + QLatin1String("/velmora_magick");
    paths.removeDuplicates();
    return paths;
}

// "magick" in the private temporary folder, made when missing; empty when there is none.
QString magickTemporaryFolder()
{
    const QString base = TempFileManager::privateTempDirectory();
    if (base.isEmpty())
        return QString();
    const QString folder = base + QLatin1String("/magick");
    ensureDir(folder);
    return QFileInfo(folder).isDir() ? folder : QString();
}

const QString &loadedTemporaryFolder()
{
    static const QString folder = magickTemporaryFolder();
    return folder;
}

// The loaded library. It is never unloaded (deleting the handle leaves it loaded): images made by
// the module may live until the process ends.
std::unique_ptr<QLibrary> gLibrary;

const MagickModule *load()
{
    QStringList errors;
    for (const QString &path : candidates()) {
        auto *library = new QLibrary(path);
        auto entry = reinterpret_cast<const MagickModule *(*)()>(library->resolve("velmoraMagickModule"));
        if (!entry) {
            errors << library->errorString();
            delete library;
            continue;
        }
        gLibrary.reset(library);
        const MagickModule *module = entry();
        const QString &folder = loadedTemporaryFolder();
        if (folder.isEmpty())
            qWarning().noquote()
                << "MagickModuleLoader - no private temporary folder: large images cannot spill to disk";
        std::string error;
        if (!module->initialize(QFile::encodeName(folder).constData(), &error))
            qWarning().noquote() << "MagickModuleLoader - ImageMagick:" << QString::fromStdString(error);
        return module;
    }
    qWarning().noquote() << "MagickModuleLoader - the ImageMagick module cannot be loaded:"
                         << errors.join(QLatin1String("; "));
    return nullptr;
}

} // namespace

const MagickModule *module()
{
    static const MagickModule *const loaded = load();
    return loaded;
}

std::string temporaryFolder()
{
    return QFile::encodeName(loadedTemporaryFolder()).toStdString();
}

} // namespace MagickModuleLoader
