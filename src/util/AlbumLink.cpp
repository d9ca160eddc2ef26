// Linked albums: folder albums and the project-file form.
#include "util/AlbumLink.h"

#include "core/Storable.h"
#include "core/XmlNames.h"
#include "util/Utilities.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QFileInfo>

namespace {

const QString kKey = QStringLiteral("key");
const QString kLastUsedName = QStringLiteral("lastUsedName");
const QString kType = QStringLiteral("type");
const QString kLastKnownSize = QStringLiteral("lastKnownSize");
const QString kCoverLink = QStringLiteral("coverLink");
const QString kFileWatcherPath = QStringLiteral("fileWatcherPath");
const QString kLegacyAlbum = QStringLiteral("Album");
const QString kLegacyId = QStringLiteral("aid");
const QString kLegacySize = QStringLiteral("size");
const QString kLegacyName = QStringLiteral("name");
const QString kLegacyCover = QStringLiteral("coverPicture");

// A decimal attribute; 0 when missing or not a 32-bit number.
int intAttribute(const QDomElement &element, const QString &name)
{
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

AlbumLink AlbumLink::fromFolder(const QString &folderPath)
{
    AlbumLink album;
    album.key = folderPath;
    album.type = Local;
    album.fileWatcherPath = folderPath;
    const QFileInfoList images = imageFilesInDirectory(folderPath);
    album.lastKnownSize = int(images.size());
    if (!images.isEmpty())
        album.coverLink = QUrl::fromLocalFile(images.first().absoluteFilePath());
    album.lastUsedName = QDir(folderPath).dirName();
    return album;
}

void AlbumLink::writeAlbumKeys(const XmlElement &projectElement, const QList<AlbumLink> &albums,
                               bool belongsToThemePack)
{
    if (belongsToThemePack)
        return;
    const XmlElement list = projectElement.appendChildElement(projectKeyAlbumKeys);
    for (const AlbumLink &album : albums) {
        const XmlElement element = list.appendChildElement(projectKeyAlbum);
        element.setAttribute(kKey, album.key);
        element.setAttribute(kLastUsedName, album.lastUsedName);
        element.setAttribute(kType, QString::number(album.type));
        element.setAttribute(kLastKnownSize, QString::number(album.lastKnownSize));
        element.setAttribute(kCoverLink, album.coverLink.toString());
        element.setAttribute(kFileWatcherPath, album.fileWatcherPath);
    }
}

QList<AlbumLink> AlbumLink::readAlbumKeys(const QDomElement &albumKeys, bool belongsToThemePack)
{
    QList<AlbumLink> albums;
    if (belongsToThemePack)
        return albums;
    const QList<QDomElement> children = Storable::childElements(albumKeys);
    for (const QDomElement &element : children) {
        if (element.tagName() == kLegacyAlbum)
            continue;
        AlbumLink album;
        album.key = element.attribute(kKey);
        album.lastUsedName = element.attribute(kLastUsedName);
        album.type = intAttribute(element, kType);
        if (album.isPhotosLibrary()) {
            album.lastKnownSize = -1;
        } else {
            album.lastKnownSize = intAttribute(element, kLastKnownSize);
            album.coverLink = QUrl(element.attribute(kCoverLink), QUrl::TolerantMode);
        }
        if (album.type == Local) {
            album.fileWatcherPath = element.attribute(kFileWatcherPath);
            if (album.fileWatcherPath.isEmpty())
                album.fileWatcherPath = album.key;
        }
        albums.append(album);
    }
    return albums;
}

QList<AlbumLink> AlbumLink::readLegacyAlbums(const QDomElement &projectElement)
{
    QList<AlbumLink> albums;
    const QDomNodeList nodes = projectElement.elementsByTagName(kLegacyAlbum);
    for (int index = 0; index < nodes.size(); ++index)
        albums.append(readLegacyAlbum(nodes.at(index).toElement()));
    return albums;
}

AlbumLink AlbumLink::readLegacyAlbum(const QDomElement &element)
{
    AlbumLink album;
    album.key = element.attribute(kLegacyId);
    album.lastKnownSize = intAttribute(element, kLegacySize);
    album.lastUsedName = element.attribute(kLegacyName);
    album.type = intAttribute(element, kType);
    album.coverLink = QUrl(element.attribute(kLegacyCover), QUrl::TolerantMode);
    return album;
}
