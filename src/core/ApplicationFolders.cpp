#include "core/ApplicationFolders.h"

#include "core/TempFileManager.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const QLatin1Char kSeparator('/');

// The first location the platform reports, asked anew on every call.
QString firstLocation(QStandardPaths::StandardLocation location)
{
    const QStringList locations = QStandardPaths::standardLocations(location);
    if (!locations.isEmpty() && !locations.first().isEmpty())
        return locations.first();
    const QString writable = QStandardPaths::writableLocation(location);
    if (!writable.isEmpty())
        return writable;
    return QDir::homePath();
}

QString ensured(const QString &path)
{
    ensureDir(path);
    return path;
}

// The folder that holds "Resources": the program's folder, or the test tree when one is set.
QString programDirectory()
{
    const QString overridden = qEnvironmentVariable("VELMORA_RESOURCES_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QCoreApplication::applicationDirPath();
}

} // namespace

QString appDataDirectory()
{
    return firstLocation(QStandardPaths::AppLocalDataLocation);
}

QString clipboardDirectory()
{
    return ensured(appDataDirectory() + kSeparator + QLatin1String("applicationclipboard"));
}

QString cartDirectory()
{
    return ensured(appDataDirectory() + kSeparator + QLatin1String("cart"));
}

QString externalAppImageDirectory()
{
    return ensured(appDataDirectory() + kSeparator + QLatin1String("externalappimage"));
}

QString logsDirectory()
{
    return ensured(appDataDirectory() + kSeparator + QLatin1String("logs"));
}

QString pdfDirectory()
{
    return ensured(appDataDirectory() + kSeparator + QLatin1String("Orvane PDFs"));
}

QString themePacksDirectory()
{
    return ensured(appDataDirectory() + kSeparator + QLatin1String("themepacks") + kSeparator);
}

QString runtimeDirectory()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty())
        return QDir(runtime).absolutePath();
    // The temporary folder is shared by all users of the machine. The folder's name is fixed: the
    // guard is made before the application is named, when the name is that of the program file
    // the process was started as (a link of another name, say).
    const QString own = TempFileManager::privateTempDirectory(QStringLiteral("Velmora"));
    return own.isEmpty() ? QString() : QDir(own).absolutePath();
}

QString desktopDirectory()
{
    return firstLocation(QStandardPaths::DesktopLocation);
}

QString developerDirectory(const QString &fileName)
{
    const QString folder = QDir::cleanPath(desktopDirectory() + QLatin1String("/../_tavi"));
    ensureDir(folder);
    return folder + kSeparator + fileName;
}

QString documentsDirectory()
{
    return firstLocation(QStandardPaths::DocumentsLocation);
}

QString picturesDirectory()
{
    return firstLocation(QStandardPaths::PicturesLocation);
}

QString resourcesDirectory()
{
    return ensured(programDirectory() + kSeparator + QLatin1String("Resources") + kSeparator);
}

QString dictionariesDirectory()
{
    return ensured(resourcesDirectory() + QLatin1String("dictionaries") + kSeparator);
}

QString cascadesDirectory()
{
    return resourcesDirectory() + QLatin1String("cascaders") + kSeparator;
}

QString licenseDirectory()
{
    return resourcesDirectory() + QLatin1String("license") + kSeparator;
}

QString builtInThemePacksDirectory()
{
    return resourcesDirectory() + QLatin1String("themepacks") + kSeparator;
}

QString webViewsDirectory()
{
    return resourcesDirectory() + QLatin1String("webviews") + kSeparator;
}

QString startPageDirectory()
{
    return resourcesDirectory() + QLatin1String("webview_start") + kSeparator;
}

QString productImagesDirectory(const QString &productGroupFolderName)
{
    return startPageDirectory() + QLatin1String("assets") + kSeparator + QLatin1String("product_images") +
           kSeparator + productGroupFolderName + kSeparator;
}

QString productImagePath(const QString &productGroupFolderName, const QString &productFolderName)
{
    return productImagesDirectory(productGroupFolderName) + productFolderName.toLower() + kSeparator;
}
