#include "core/PlatformServices.h"

#include <QFile>
#include <QFileInfo>

QString openGLMarkerFolder()
{
    // Resolved the way the toolkit resolves the application's local data folder, with the
    // organisation and application names that start-up sets later.
    QString dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (dataHome.isEmpty()) {
        const QString home = QFile::decodeName(qgetenv("HOME"));
        if (home.isEmpty())
            return QString();
        dataHome = home + QLatin1String("/.local/share");
    }
    return dataHome + QLatin1String("/Velmora/Velmora/opengl");
}

bool openGLMarkerExists(const QString &markerName)
{
    const QString folder = openGLMarkerFolder();
    if (folder.isEmpty() || markerName.isEmpty())
        return false;
    return QFileInfo::exists(folder + QLatin1Char('/') + markerName);
}
