// The albums and their photos as the album browser caches them, in list order. An album is
// found by `AlbumLink::operator==` on the entry's album. A plain value without a lock: a list
// shared between threads is used under its owner's lock.
#pragma once

#include "util/AlbumEntry.h"

#include <QList>
#include <QString>

#include <functional>

class AlbumEntryList : public QList<AlbumEntry>
{
public:
    // Appends an entry for the album; a local album without photos is not added. True when
    // photos were given.
    bool addAlbum(const AlbumLink &album, const QList<LinkInformation> &links, const QString &nextPageUrl);
    // Adds a further page of photos to the album's entries.
    bool appendLinks(const AlbumLink &album, const QList<LinkInformation> &links, const QString &nextPageUrl);
    // Whether the album has an entry; `out` receives the stored album (or the given one).
    bool findAlbum(const AlbumLink &album, AlbumLink *out = nullptr) const;
    QList<AlbumLink> albumsOfType(int type) const;
    QList<AlbumLink> allAlbums() const;
    // Appends the album's photos to `out` (for Favorites those of every entry).
    bool linksOfAlbum(const AlbumLink &album, QList<LinkInformation> &out) const;
    bool nextPageUrl(const AlbumLink &album, QString *out = nullptr) const;
    // Forgets the photos of the album's entries (only of entries without photos unless forced).
    bool resetAlbum(const AlbumLink &album, bool force);
    void removeAlbum(const AlbumLink &album);
    void removeAlbumsOfType(int type);
    // Takes size and cover of the given album into its entries.
    bool updateAlbum(const AlbumLink &album);
    // Reads the missing pixel sizes of the album's local photos.
    bool updateLinkSizes(const AlbumLink &album);
    // A copy of the entry, or a default entry out of range.
    AlbumEntry value(qsizetype index) const;

private:
    // Takes every entry of the album out, changes it, and appends the changed entries at the end
    // in their former order.
    void changeEntries(const AlbumLink &album, const std::function<void(AlbumEntry &entry)> &change);
};
