// The theme-pack developer tools: republishing and the asset export.
#include "util/ThemePackExportTools.h"

#include "model/Document.h"
#include "model/ThemePack.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// Runs two batch jobs over folders of pack files, with the folders held in these process-wide
// strings, so the setters have to be called before a job; a job whose folder is still empty logs a
// line and returns false. Both jobs list the pack files first, then open them one at a time as a
// Document and pass over whatever is not a ThemePack. Republishing writes back into the folder it
// reads from. The asset export clears its target, lets the packs fill it and one shared JSON
// object, and writes that object last.
QString gRepublishFolder;
QString gAssetSourceFolder;
QString gAssetTargetFolder;

const QString kVersion = QStringLiteral("2.1");

// The theme-pack files of a folder, unsorted; false with a log line when there is no such folder.
bool listThemePacks(const QString &folder, QStringList &paths)
{
    const QDir dir(folder);
    // An empty path makes QDir stand for the working directory, which exists, so the empty test is
    // what keeps an unset folder from listing it.
    if (folder.isEmpty() || !dir.exists()) {
        qWarning().noquote() << "ThemePackExportTools - no such folder:" << folder;
        return false;
    }
    // The names are complete before any pack is opened, so files that republishing adds to the
    // same folder do not join the running job.
    const QStringList names = dir.entryList({QStringLiteral("*.themepack")}, QDir::Files, QDir::Unsorted);
    for (const QString &name : names)
        paths.append(dir.absoluteFilePath(name));
    return true;
}

// An earlier asset export holds nothing but these; any other folder is not ours to delete.
bool isEarlierAssetExport(const QString &folder)
{
    // Hidden and System bring dotfiles and dangling links into the list, so they block the
    // deletion too. An empty folder passes.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // This has to come before the isDir() and isFile() tests, which follow links: a link named
        // "stickers" to a folder would otherwise pass.
        if (entry.isSymLink())
            return false;
        if ((name == QLatin1String("stickers") || name == QLatin1String("backgrounds")) && entry.isDir())
            continue;
        if (name == QLatin1String("titles.json") && entry.isFile())
            continue;
        return false;
    }
    return true;
}

bool writeTitles(const QString &folder, const QJsonObject &titles)
{
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("titles.json"));
    // The export deletes the old target as a whole, and with no pack to export nothing else may
    // have made it again.
    if (!QDir().mkpath(folder)) {
        qWarning().noquote() << QStringLiteral("Can not open File for write \"%1\"").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning().noquote() << QStringLiteral("Can not open File for write \"%1\"").arg(path);
        return false;
    }
    const QByteArray bytes = QJsonDocument(titles).toJson(QJsonDocument::Indented);
    // write() may only fill the file's buffer, so a full disk can show up as late as flush().
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        qWarning().noquote() << QStringLiteral("Can not write json \"%1\"").arg(path);
        return false;
    }
    return true;
}

} // namespace

void ThemePackExportTools::setRepublishFolder(const QString &folder)
{
    gRepublishFolder = folder;
}

QString ThemePackExportTools::republishFolder()
{
    return gRepublishFolder;
}

void ThemePackExportTools::setAssetSourceFolder(const QString &folder)
{
    gAssetSourceFolder = folder;
}

QString ThemePackExportTools::assetSourceFolder()
{
    return gAssetSourceFolder;
}

void ThemePackExportTools::setAssetTargetFolder(const QString &folder)
{
    gAssetTargetFolder = folder;
}

QString ThemePackExportTools::assetTargetFolder()
{
    return gAssetTargetFolder;
}

bool ThemePackExportTools::republishThemePacks()
{
    QStringList paths;
    if (!listThemePacks(gRepublishFolder, paths))
        return false;
    const QString folder = QDir(gRepublishFolder).absolutePath();
    for (const QString &path : std::as_const(paths)) {
        qDebug().noquote().nospace() << "processing " << QFileInfo(path).fileName();
        QString openError;
        std::unique_ptr<Document> document(Document::createFromFile(path, openError));
        // A null document and one of another kind both give null here. The unique_ptr stays the
        // owner, so each pack is freed before the next is opened.
        auto *pack = dynamic_cast<ThemePack *>(document.get());
        if (!pack)
            continue;
        const Version version(kVersion);
        pack->setVersion(version);
        pack->setMinVersion(version);
        pack->setVersionIos(version);
        pack->setMinVersionIos(version);
        // The versions are saved before the export, so a failed export leaves this pack and those
        // before it with the new version.
        if (!pack->save()) {
            qDebug().noquote() << "The ThemePack could not be saved:" << path;
            return false;
        }
        QString error;
        pack->exportTo(folder, error, false);
        if (!error.isEmpty()) {
            qDebug().noquote() << error;
            return false;
        }
    }
    return true;
}

bool ThemePackExportTools::exportThemePackAssets()
{
    // Tested before absolutePath(), which would turn an empty setting into the working directory.
    if (gAssetTargetFolder.isEmpty()) {
        qWarning().noquote() << "ThemePackExportTools - no asset target folder";
        return false;
    }
    QStringList paths;
    // The source is listed before the target is touched: a missing source folder leaves the
    // earlier export in place.
    if (!listThemePacks(gAssetSourceFolder, paths))
        return false;
    const QString target = QDir(gAssetTargetFolder).absolutePath();
    const QFileInfo targetInfo(target);
    // exists() follows links and is false for a link to nothing; isSymLink() catches that case,
    // and the target is refused.
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        // A mistyped setting must not delete somebody's folder.
        if (!targetInfo.isDir() || targetInfo.isSymLink() || !isEarlierAssetExport(target)) {
            qWarning().noquote() << "The asset folder holds other files; nothing is deleted:" << target;
            return false;
        }
        if (!QDir(target).removeRecursively()) {
            qWarning().noquote() << "The asset folder could not be emptied:" << target;
            return false;
        }
    }
    QJsonObject titles;
    bool complete = true;
    for (const QString &path : std::as_const(paths)) {
        qDebug().noquote().nospace() << "processing " << QFileInfo(path).fileName();
        QString openError;
        std::unique_ptr<Document> document(Document::createFromFile(path, openError));
        auto *pack = dynamic_cast<ThemePack *>(document.get());
        if (!pack) {
            qDebug().noquote() << "not a themepack";
            continue;
        }
        QString error;
        if (!pack->exportAssets(target, titles, error)) {
            qDebug().noquote() << error;
            complete = false;
            break;
        }
    }
    // writeTitles() stands left of && so that it runs after a failure too: if the second of three
    // packs fails, the third is not opened, the titles gathered so far are written and the result
    // is false.
    return writeTitles(target, titles) && complete;
}
