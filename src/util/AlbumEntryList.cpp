// The album browser's album cache.
#include "util/AlbumEntryList.h"

#include <QFileInfo>
#include <QImageReader>

bool AlbumEntryList::addAlbum(const AlbumLink &album, const QList<LinkInformation> &links,
                              const QString &nextPageUrl)
{
    const qsizetype count = links.size();
    if (count == 0 && !album.isPhotosLibrary() && !album.isOnlineSource())
        return false;
    AlbumEntry entry;
    entry.album = album;
    entry.album.nextPageUrl = nextPageUrl;
    if (!album.isPhotosLibrary() && count > 0)
        entry.album.coverLink = links.first().thumbnailUrl;
    if (!album.isPhotosLibrary() && !album.isOnlineSource() && count > 0)
        entry.album.lastKnownSize = int(count);
    entry.links = links;
    append(entry);
    return count > 0;
}

void AlbumEntryList::changeEntries(const AlbumLink &album,
                                   const std::function<void(AlbumEntry &entry)> &change)
{
    QList<AlbumEntry> changed;
    for (qsizetype index = 0; index < size();) {
        if (at(index).album == album) {
            AlbumEntry entry = takeAt(index);
            change(entry);
            changed.append(entry);
        } else {
            ++index;
        }
    }
    append(changed);
}

bool AlbumEntryList::appendLinks(const AlbumLink &album, const QList<LinkInformation> &links,
                                 const QString &nextPageUrl)
{
    changeEntries(album, [&](AlbumEntry &entry) {
        entry.links.append(links);
        entry.album.nextPageUrl = nextPageUrl;
    });
    return true;
}

bool AlbumEntryList::findAlbum(const AlbumLink &album, AlbumLink *out) const
{
    for (const AlbumEntry &entry : *this) {
        if (entry.album != album)
            continue;
        if (out) {
            *out = entry.album;
            if (album.isPhotosLibrary() && album.lastKnownSize != -1 && album.coverLink.isValid() &&
                entry.album.lastKnownSize == -1 && !entry.album.coverLink.isValid()) {
                out->lastKnownSize = album.lastKnownSize;
                out->coverLink = album.coverLink;
            }
        }
        return true;
    }
    if (out)
        *out = album;
    return false;
}

QList<AlbumLink> AlbumEntryList::albumsOfType(int type) const
{
    QList<AlbumLink> albums;
    for (const AlbumEntry &entry : *this) {
        if (entry.album.type == type)
            albums.append(entry.album);
    }
    return albums;
}

QList<AlbumLink> AlbumEntryList::allAlbums() const
{
    QList<AlbumLink> albums;
    for (const AlbumEntry &entry : *this)
        albums.append(entry.album);
    return albums;
}

bool AlbumEntryList::linksOfAlbum(const AlbumLink &album, QList<LinkInformation> &out) const
{
    if (album.type == AlbumLink::Favorites) {
        for (const AlbumEntry &entry : *this)
            out.append(entry.links);
        return !isEmpty();
    }
    for (const AlbumEntry &entry : *this) {
        if (entry.album == album) {
            out.append(entry.links);
            return true;
        }
    }
    return false;
}

bool AlbumEntryList::nextPageUrl(const AlbumLink &album, QString *out) const
{
    for (const AlbumEntry &entry : *this) {
        if (entry.album == album) {
            if (out)
                *out = entry.album.nextPageUrl;
            return true;
        }
    }
    return false;
}

bool AlbumEntryList::resetAlbum(const AlbumLink &album, bool force)
{
    changeEntries(album, [&](AlbumEntry &entry) {
        if (!force && !entry.links.isEmpty())
            return;
        entry.links.clear();
        entry.album.lastKnownSize = 0;
    });
    return true;
}

void AlbumEntryList::removeAlbum(const AlbumLink &album)
{
    for (qsizetype index = 0; index < size(); ++index) {
        if (at(index).album == album) {
            removeAt(index);
            return;
        }
    }
}

void AlbumEntryList::removeAlbumsOfType(int type)
{
    removeIf([type](const AlbumEntry &entry) { return entry.album.type == type; });
}

bool AlbumEntryList::updateAlbum(const AlbumLink &album)
{
    changeEntries(album, [&](AlbumEntry &entry) {
        entry.album.lastKnownSize = album.lastKnownSize;
        entry.album.coverLink = album.coverLink;
    });
    return true;
}

bool AlbumEntryList::updateLinkSizes(const AlbumLink &album)
{
    changeEntries(album, [](AlbumEntry &entry) {
        for (LinkInformation &link : entry.links) {
            if (link.size.isValid() || !link.url.isLocalFile())
                continue;
            const QString path = link.url.toLocalFile();
            if (!QFileInfo(path).isFile())
                continue;
            // The header alone: the reader allocates nothing for the pixels here.
            QImageReader reader(path);
            const QSize size = reader.size();
            if (size.isValid())
                link.size = size;
        }
    });
    return true;
}

AlbumEntry AlbumEntryList::value(qsizetype index) const
{
    if (index < 0 || index >= size())
        return AlbumEntry();
    return at(index);
}
