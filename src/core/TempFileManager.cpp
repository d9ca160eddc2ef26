// Unique temporary names and their clean-up at the next start.
#include "core/TempFileManager.h"

#include "core/UserDefault.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString TempFileManager::privateTempDirectory()
{
    const QString name = QCoreApplication::applicationName();
    return privateTempDirectory(name.isEmpty() ? QStringLiteral("Velmora") : name);
}

QString TempFileManager::privateTempDirectory(const QString &name)
{
    // The toolkit answers an empty path when the folder named by the environment is missing.
    const QString base = QDir::tempPath();
    if (base.isEmpty() || !QFileInfo(base).isDir())
        return QString();
#ifdef Q_OS_UNIX
    const uid_t user = getuid();
    const QString folder = base + QLatin1Char('/') + name + QLatin1Char('-') + QString::number(user);
    const QByteArray encoded = QFile::encodeName(folder);
    if (mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // Whatever is there now must be our own folder and nobody else's to enter.
    struct stat st
    {
    };
    if (lstat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != user)
        return QString();
    if ((st.st_mode & 077) != 0 && chmod(encoded.constData(), 0700) != 0)
        return QString();
    return folder;
#else
    // The system temporary folder is the user's own here.
    return base;
#endif
}

QString TempFileManager::createTempFileName(const QString &folder, const QString &fileNameTemplate)
{
    QString pattern = folder;
    if (!fileNameTemplate.isEmpty())
        pattern += QDir::separator() + fileNameTemplate;

    QString name;
    {
        QTemporaryFile file;
        bool usable = true;
        if (pattern.isEmpty()) {
            const QString privateFolder = privateTempDirectory();
            usable = !privateFolder.isEmpty();
            QString prefix = QCoreApplication::applicationName();
            if (prefix.isEmpty())
                prefix = QStringLiteral("qt_temp");
            file.setFileTemplate(privateFolder + QLatin1Char('/') + prefix + QStringLiteral(".XXXXXX"));
        } else {
            file.setFileTemplate(pattern);
        }
        if (usable && file.open())
            name = QFileInfo(file.fileName()).absoluteFilePath();
        // The file goes with the object: only the name is handed out.
    }

    if (name.isEmpty()) {
        qWarning() << "TempFileManager::createTempFileName: can not create temp file!";
        return QString();
    }
    UserDefault::addLastUsedTempFile(name);
    return name;
}

void TempFileManager::removeTempFiles()
{
    const QStringList paths = UserDefault::lastUsedTempFiles();
    for (const QString &path : paths) {
        if (QFile::exists(path))
            QFile::remove(path);
    }
    UserDefault::clearLastUsedTempFiles();
}
