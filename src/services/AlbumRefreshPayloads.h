// The payloads of the album refresh runners (services/AlbumRefreshRunners.h): what a runner is
// asked to read and what it hands back to the receiver's slot. Plain values, copied into the
// runner and again into the signal it emits.
#pragma once

#include "core/AsyncPayload.h"
#include "gui/AlbumDataTypes.h"
#include "util/AlbumLink.h"
#include "util/LinkInformation.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

// The outcome of reading one album.
enum AlbumRefreshResult
{
    // The album's content is stored (read now or earlier).
    Available = 1,
    // A read was made and nothing is stored for the album.
    Unavailable = 2,
    // The source's request failed (not signed in or network); nothing is stored.
    FacebookFailed = 3,
    InstagramFailed = 4,
    FlickrFailed = 5,
    GooglePhotosFailed = 6
};

// One album to read (`AlbumRefreshManager::refreshAlbum`).
class AlbumRefreshPayload : public AsyncPayload
{
public:
    using AsyncPayload::AsyncPayload;

    bool isValid() const override { return result == Available; }

    // Drop what is stored and read the album again.
    bool force = false;
    AlbumLink album;
    // Out: the stored album link after the read (a copy of `album` when nothing is stored).
    AlbumLink refreshedAlbum;
    AlbumRefreshResult result = Unavailable;
};

// The albums of one group of the image-source list (`refreshAlbumGroupType`).
class AlbumGroupTypeRefreshPayload : public AsyncPayload
{
public:
    using AsyncPayload::AsyncPayload;

    bool isValid() const override { return result == 1; }

    bool force = false;
    int groupType = 0;
    // Out: the group's albums.
    QList<AlbumLink> albums;
    // Out: 1 when the group has albums, else 0.
    int result = 0;
};

// The filtered, sorted photos of albums (`refreshLinkInformations`).
class LinkInformationsRefreshPayload : public AsyncPayload
{
public:
    using AsyncPayload::AsyncPayload;

    bool isValid() const override { return !failed; }

    bool force = false;
    // Set and read by the album grid only: the request asked for the next page, and the grid's
    // number for the request.
    bool nextPage = false;
    quint64 request = 0;
    QList<AlbumLink> albums;
    AlbumDataTypes::LinkFilter filter = AlbumDataTypes::All;
    AlbumDataTypes::Sorting sorting = AlbumDataTypes::NameAscending;
    // Keys of the photos used in the project, and of the favourite photos.
    QSet<QString> usedKeys;
    QSet<QString> favoriteKeys;
    // Out.
    bool failed = false;
    // In: the page to fetch (empty: the stored content); out: the next page cursor.
    QString pageToken;
    // Out.
    QList<LinkInformation> links;
};

Q_DECLARE_METATYPE(AlbumRefreshPayload)
Q_DECLARE_METATYPE(AlbumGroupTypeRefreshPayload)
Q_DECLARE_METATYPE(LinkInformationsRefreshPayload)
