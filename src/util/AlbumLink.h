// One linked album: a local folder, a Dropbox folder or an album of an online photo source.
#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

struct AlbumLink
{
    // The album's identity at its source: a folder path or an online album id.
    QString key;
    // The photo source the album belongs to.
    int type = 0;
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
};

Q_DECLARE_METATYPE(AlbumLink)
