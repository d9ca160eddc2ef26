// One photo as a photo source lists it: a file of a local folder, an item of an online album, a
// picked photo.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QUrl>

struct LinkInformation
{
    // The photo in full resolution.
    QUrl url;
    // A small preview of the photo.
    QUrl thumbnailUrl;
    // Identifiers of the photo at its source.
    QString sourceId;
    QString secondaryId;
    QDateTime creationDate;
    QDateTime modificationDate;
    // Pixel size; invalid until measured.
    QSize size;
    // Byte size of a local file; 0 for online photos.
    qint64 fileSize = 0;
    // Display name.
    QString name;
    // Key of the album the photo was listed from.
    QString albumKey;
};

Q_DECLARE_METATYPE(LinkInformation)
