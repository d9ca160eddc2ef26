// The album refresh service: for the running process it keeps the photo lists of the linked
// albums (local and Dropbox folders, the albums of the online sources) together with each
// source's next-page cursor, reads an album from its source on demand and answers filtered,
// sorted photo lists to the album grids, the album cells and the image fill. Nothing of it is
// written to disk.
//
// Locks: a manager lock guards the album-lock table and the six content lists; each album has a
// recursive lock of its own (created on first use, never removed), held across the whole read
// including network requests, so that one album is read by one thread at a time and a second,
// unforced read returns the stored content. The desktop photo libraries share two library locks.
// An album's lock (or the library lock standing for it) is always taken before the manager lock,
// never after it; debug builds assert that. The manager lock is held only for short steps.
//
// Every operation may run on any thread; reads block while their source answers. The desktop
// photo libraries have no service on this platform (core/PhotosManager.h): their lists stay
// empty.
#pragma once

#include "gui/AlbumDataTypes.h"
#include "services/AlbumRefreshPayloads.h"
#include "util/AlbumEntryList.h"
#include "util/AlbumGroupType.h"
#include "util/AlbumLink.h"
#include "util/LinkInformation.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>

#include <functional>

class Document;

class AlbumRefreshManager
{
public:
    // Created on first use, never destroyed.
    static AlbumRefreshManager *instance();

    // Create a runner for the payload and start it at once on the queue manager's private pool;
    // the result reaches the payload's receiver slot. `owner` (may be null) is the document
    // whose runner list the runner joins; once it is cleaned up the runner emits nothing.
    static void startAlbumRefresher(Document *owner, const AlbumRefreshPayload &payload);
    static void startAlbumGroupTypeRefreshRunner(Document *owner,
                                                 const AlbumGroupTypeRefreshPayload &payload);
    static void startLinkInformationsRefreshRunner(Document *owner,
                                                   const LinkInformationsRefreshPayload &payload);

    // Reads the album, or reuses what is stored. Forced: the stored content is dropped first.
    // Unforced with a page token: the next page of a stored online album is appended and its
    // cursor replaced (an album not stored is read from its first page instead). `out` (may
    // be null) receives the stored album link, or a copy of `album` when nothing is stored.
    AlbumRefreshResult refreshAlbum(const AlbumLink &album, bool force, const QString &pageToken,
                                    AlbumLink *out = nullptr);
    // Refreshes each album; the albums of a photo library refresh their group once per call.
    // False when an online source's read failed.
    bool refreshAlbums(const QList<AlbumLink> &albums, bool force, const QString &pageToken);
    // The albums of a group of the image-source list, read from the source when forced or when
    // none is stored; true when the group has albums.
    bool refreshAlbumGroupType(int groupType, bool force, QList<AlbumLink> *albums);
    // The stored albums of a group; true, with `albums` replaced, when there are any.
    bool albumsForGroupType(int groupType, QList<AlbumLink> *albums) const;
    // Whether the album is stored; `out` (may be null) receives the stored link (or the given one).
    bool storedAlbum(const AlbumLink &album, AlbumLink *out) const;
    // The stored photos of the album (type 11: of every stored album) that pass the filter,
    // sorted unless the album is online or the sorting is the source order, appended to `out`.
    // With `dropCachedThumbnails` the cached thumbnails of the photos are dropped on the GUI
    // thread from the document current at that moment, so that they are loaded again.
    void linkInformations(const AlbumLink &album, AlbumDataTypes::LinkFilter filter,
                          AlbumDataTypes::Sorting sorting, const QSet<QString> &usedKeys,
                          const QSet<QString> &favoriteKeys, bool dropCachedThumbnails,
                          QList<LinkInformation> *out) const;
    // `refreshAlbums`, then `linkInformations` of each album in order (dropping cached
    // thumbnails when forced); `pageToken` becomes the stored cursor of each stored album.
    // False, with nothing listed and the cursor unchanged, when an online source's read failed.
    bool refreshLinkInformations(const QList<AlbumLink> &albums, AlbumDataTypes::LinkFilter filter,
                                 AlbumDataTypes::Sorting sorting, const QSet<QString> &usedKeys,
                                 const QSet<QString> &favoriteKeys, bool force, QString *pageToken,
                                 QList<LinkInformation> *out);
    // Forget the stored content of the album (for a photo library: of its whole group), or of
    // every album of a group (1, 4, 5, 6, 11: the albums of Facebook, Instagram, Dropbox,
    // Flickr and the photo picker), so that the next read goes to the source again.
    void clearAlbum(const AlbumLink &album);
    void clearAlbumGroupType(int groupType);

    // The album's lock: a library lock for the photo libraries, else the album's own lock from
    // the table (created when missing and `create` is true; else null when missing).
    QRecursiveMutex *albumMutex(const AlbumLink &album, bool create);
    // The lock of a library group (2, 7 to 10: photos library; 3: Aperture), else null.
    QRecursiveMutex *groupTypeMutex(int groupType);
    // The content list that holds the album's entry, by its source type.
    AlbumEntryList &contentListForAlbum(const AlbumLink &album);
    const AlbumEntryList &contentListForAlbum(const AlbumLink &album) const;

    // The photos of a local or Dropbox folder, in file-name order: dates from EXIF (else the
    // file's birth time), the pixel size from the file header, upright. Reads no pixels. The
    // files are read on several threads; a file that an earlier scan of the folder read cleanly
    // and whose size, modification, birth and status-change times are unchanged keeps the
    // record it gave.
    static QList<LinkInformation> scanFolder(const QString &folderPath);
    // The record of one image file.
    static LinkInformation linkOfFile(const QFileInfo &file);

    // Told of every forgotten album (tests); an empty function removes it.
    using ForgetObserver = std::function<void(const AlbumLink &album)>;
    static void setForgetObserverForTesting(ForgetObserver observer);
    // Told of every cleared group (tests); an empty function removes it.
    using ClearGroupObserver = std::function<void(int groupType)>;
    static void setClearGroupObserverForTesting(ClearGroupObserver observer);
    // Told of every folder scan with the folder's path (tests); an empty function removes it.
    using ScanObserver = std::function<void(const QString &folderPath)>;
    static void setScanObserverForTesting(ScanObserver observer);
    // Forgets every stored album and every file record kept by the folder scans (tests).
    void clearAllForTesting();
    // Takes the photo-list requests in place of the runners (tests): while set, every request
    // of `startLinkInformationsRefreshRunner` goes to the function on the calling thread and no
    // runner starts; the test answers with `answerLinkInformationsForTesting` when it likes. An
    // empty function restores the runners.
    using LinkInformationsAnswer = std::function<void(const LinkInformationsRefreshPayload &request)>;
    static void setLinkInformationsAnswerForTesting(LinkInformationsAnswer answer);
    // Hands the payload to its receiver's slot, queued, as a runner does; nothing when the
    // receiver is gone.
    static void answerLinkInformationsForTesting(const LinkInformationsRefreshPayload &payload);
    // The same for the album refreshes of `startAlbumRefresher` (tests).
    using AlbumRefreshAnswer = std::function<void(const AlbumRefreshPayload &request)>;
    static void setAlbumRefreshAnswerForTesting(AlbumRefreshAnswer answer);
    static void answerAlbumRefreshForTesting(const AlbumRefreshPayload &payload);

private:
    AlbumRefreshManager() = default;

    // Reads the album from its first page and stores it; 0 on success, else the failure value.
    int readAlbum(const AlbumLink &album);
    // Reads the page of a stored online album and appends it; 0 on success or when the source
    // has no pages, else the failure value.
    // `clears` is `albumClears` of the album when the caller found it stored.
    int readNextPage(const AlbumLink &album, const QString &pageToken, quint64 clears);
    // How often the albums of the online source type were cleared.
    quint64 sourceClears(int albumType) const;
    // How often the album was cleared by itself.
    quint64 albumClears(const AlbumLink &album) const;
    // One page of an online album: the source's result code (0 success).
    static int readOnlinePage(const AlbumLink &album, const QString &pageToken, QString *nextPage,
                              QList<LinkInformation> *links);
    void store(const AlbumLink &album, const QList<LinkInformation> &links, const QString &nextPage);

    mutable QRecursiveMutex mManagerMutex;
    QHash<AlbumLink, QRecursiveMutex *> mAlbumMutexes;
    QRecursiveMutex mPhotosLibraryMutex;
    QRecursiveMutex mApertureMutex;

    // Per online source type, how often its albums were cleared (a sign-out, a new account): a
    // page read across a clear is not kept. Guarded by the manager lock.
    QHash<int, quint64> mSourceClears;
    // Per album of the general list, how often it was cleared. Clearing such an album does not
    // wait for a read that holds its lock (the project's side clears on the GUI thread); a page
    // of a stored album read across a clear is not appended, and its read fails. Guarded by the
    // manager lock.
    QHash<AlbumLink, quint64> mAlbumClears;
    AlbumEntryList mGeneralList;
    AlbumEntryList mIPhotoRollList;
    AlbumEntryList mIPhotoAlbumList;
    AlbumEntryList mApertureList;
    AlbumEntryList mPhotosAlbumList;
    AlbumEntryList mPhotosUserAlbumList;
};
