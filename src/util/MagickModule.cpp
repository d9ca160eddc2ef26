// Finding, loading and starting the ImageMagick module.
#include "util/MagickModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>
#include <QStringList>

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

const MagickModule *load()
{
    QStringList errors;
    for (const QString &path : candidates()) {
        // Never unloaded: images made by the module may live until the process ends.
        auto *library = new QLibrary(path);
        auto entry = reinterpret_cast<const MagickModule *(*)()>(library->resolve("velmoraMagickModule"));
        if (!entry) {
            errors << library->errorString();
            delete library;
            continue;
        }
        const MagickModule *module = entry();
        std::string error;
        if (!module->initialize(&error))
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

} // namespace MagickModuleLoader
