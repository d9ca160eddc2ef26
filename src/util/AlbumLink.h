// One linked album: a local folder, a Dropbox folder or an album of an online photo source.
// Its project-file form is the "AlbumKeys" element with one "album" element per album.
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

class XmlElement;
class QDomElement;

struct AlbumLink
{
    // The photo sources.
    enum AlbumSourceType
    {
        Facebook = 0,
        Local = 1,
        IPhotoRoll = 2,
        IPhotoAlbum = 3,
        ApertureAlbum = 4,
        Instagram = 5,
        Dropbox = 6,
        Flickr = 7,
        PhotosAlbumOld = 8,
        PhotosAlbum = 9,
        GooglePhotos = 10,
        Favorites = 11
    };

    // The album's identity at its source: a folder path or an online album id.
    QString key;
    // The photo source the album belongs to; -1 until a producer sets it.
    int type = -1;
    // Display name.
    QString lastUsedName;
    QUrl coverLink;
    // The source's id of the cover photo.
    QString coverId;
    // The folder watched for changes (local folders).
    QString fileWatcherPath;
    // The next page of the album's photos at an online source; empty when all are loaded.
    QString nextPageUrl;
    // Number of photos last seen; -1 for a size not counted yet.
    int lastKnownSize = 0;

    // The same album: equal keys at the same source; the other fields are not compared.
    bool operator==(const AlbumLink &other) const { return key == other.key && type == other.type; }
    bool operator!=(const AlbumLink &other) const { return !(*this == other); }

    // An album of an online photo service (source types 0, 5, 7 and 10).
    bool isOnlineSource() const { return type == 0 || type == 5 || type == 7 || type == 10; }
    // An album of a photo library (source types 8 and 9).
    bool isPhotosLibrary() const { return type == 8 || type == 9; }

    void setCoverLink(const QUrl &link) { coverLink = link; }
    void setFileWatcherPath(const QString &path) { fileWatcherPath = path; }
    void setKey(const QString &text) { key = text; }
    void setLastKnownSize(int size) { lastKnownSize = size; }
    void setLastUsedName(const QString &name) { lastUsedName = name; }
    void setNextPageUrl(const QString &url) { nextPageUrl = url; }

    // A local folder: its image files counted, the first one (by name) as cover.
    static AlbumLink fromFolder(const QString &folderPath);

    // The albums as an "AlbumKeys" child of the project element, in list order; nothing for a
    // project of a theme pack.
    static void writeAlbumKeys(const XmlElement &projectElement, const QList<AlbumLink> &albums,
                               bool belongsToThemePack);
    // The albums of an "AlbumKeys" element ("Album" children of older files are skipped); none
    // for a project of a theme pack.
    static QList<AlbumLink> readAlbumKeys(const QDomElement &albumKeys, bool belongsToThemePack);
    // The albums that projects before version 0.0.13 kept as "Album" elements anywhere below the
    // project element, in document order.
    static QList<AlbumLink> readLegacyAlbums(const QDomElement &projectElement);
    // One such "Album" element.
    static AlbumLink readLegacyAlbum(const QDomElement &element);
};

// Hashed by the album's key; equal links (`operator==`) have equal keys.
inline size_t qHash(const AlbumLink &album, size_t seed = 0)
{
    return qHash(album.key, seed);
}

Q_DECLARE_METATYPE(AlbumLink)
