// Finding, loading and starting the ImageMagick module.
#include "util/MagickModule.h"

#include "core/TempFileManager.h"
#include "util/ProgramModule.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace MagickModuleLoader {

namespace {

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

const MagickModule *load()
{
    const MagickModule *module = loadProgramModuleTable<MagickModule>(
        QStringLiteral("velmora_magick"), "velmoraMagickModule", "MagickModuleLoader");
    if (!module)
        return nullptr;
    const QString &folder = loadedTemporaryFolder();
    if (folder.isEmpty())
        qWarning().noquote()
            << "MagickModuleLoader - no private temporary folder: large images cannot spill to disk";
    std::string initError;
    if (!module->initialize(QFile::encodeName(folder).constData(), &initError))
        qWarning().noquote() << "MagickModuleLoader - ImageMagick:" << QString::fromStdString(initError);
    return module;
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
