#include "core/PlatformServices.h"

#include "core/UserDefault.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace {

// The longest path the system opens.
constexpr qsizetype kMaximumProgramPathLength = 4096;

const int kExternalApplicationMetaType = qRegisterMetaType<ExternalApplication>("ExternalApplication");

QIcon smallProgramIcon(const QFileInfo &file)
{
    const QIcon systemIcon = QFileIconProvider().icon(file);
    const QPixmap pixmap = systemIcon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace

ExternalApplication addExternalApplication(ExternalApplicationList &list, const QString &path, bool remember)
{
    Q_UNUSED(kExternalApplicationMetaType);
    ExternalApplication application;
    if (path.isEmpty() || path.size() > kMaximumProgramPathLength)
        return application;
    // Stored paths are outside input: one with line breaks or other control characters is no
    // program to start.
    if (std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return application;
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile() || !file.isExecutable())
        return application;

    application.path = file.absoluteFilePath();
    application.name = file.fileName();
    application.icon = smallProgramIcon(file);

    if (!list.contains(application)) {
        list.append(application);
        if (remember)
            UserDefault::addExternalApplication(path);
    }
    return application;
}

bool startExternalApplication(const ExternalApplication &application, const QString &filePath)
{
    if (application.path.isEmpty())
        return false;
    if (!QProcess::startDetached(application.path, {QDir::toNativeSeparators(filePath)}, QString())) {
        qWarning() << "startExternalApplication - could not start" << application.name;
        return false;
    }
    return true;
}

void restartApplication(const QStringList &arguments)
{
    const QString program = QCoreApplication::applicationFilePath();
    if (program.isEmpty() || !QProcess::startDetached(program, arguments, QString()))
        qWarning() << "restartApplication - could not start" << program;
}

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

QString resolveLongPath(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String(".") || path == QLatin1String(".."))
        return path;
    return QDir::fromNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool startedFromDiskImage()
{
    return false;
}
