// The album refresh service: locks, the content lists, reading albums from their sources, the
// folder scan, the photo queries and the clearing.
#include "services/AlbumRefreshManager.h"

#include "core/PhotosManager.h"
#include "gui/DocumentManager.h"
#include "model/Document.h"
#include "platform/FileStatus.h"
#include "services/AlbumRefreshRunners.h"
#include "services/Facebook.h"
#include "services/Flickr.h"
#include "services/GooglePhotosPickerManager.h"
#include "services/Instagram.h"
#include "util/ExifHeader.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace {

// ---- lock order

// How deep the calling thread holds the manager lock.
thread_local int tManagerLockDepth = 0;

// Holds the manager mutex and counts the nesting for the calling thread. A count is needed instead
// of a flag because the mutex is recursive: when readAlbum calls store under the lock, the depth
// goes 1, 2, 1 and the thread still counts as holding it.
class ManagerLocker
{
public:
    explicit ManagerLocker(QRecursiveMutex &mutex) : mMutex(mutex)
    {
        mMutex.lock();
        ++tManagerLockDepth;
    }
    ~ManagerLocker()
    {
        --tManagerLockDepth;
        mMutex.unlock();
    }
    ManagerLocker(const ManagerLocker &) = delete;
    ManagerLocker &operator=(const ManagerLocker &) = delete;

private:
    QRecursiveMutex &mMutex;
};

// An album or library lock (none when null); never taken while the manager lock is held.
class AlbumLocker
{
public:
    explicit AlbumLocker(QRecursiveMutex *mutex) : mMutex(mutex)
    {
        // The order is album lock first, manager lock second. A thread that took them the other
        // way round could wait for a reader that itself waits for the manager lock.
        Q_ASSERT_X(tManagerLockDepth == 0, "AlbumRefreshManager",
                   "an album lock is taken while the manager lock is held");
        if (mMutex)
            mMutex->lock();
    }
    ~AlbumLocker()
    {
        if (mMutex)
            mMutex->unlock();
    }
    AlbumLocker(const AlbumLocker &) = delete;
    AlbumLocker &operator=(const AlbumLocker &) = delete;

private:
    QRecursiveMutex *mMutex;
};

// ---- test observers

QMutex &observerMutex()
{
    // One mutex guards all three observers below. It is not recursive, so nothing that locks it
    // may be called while it is held.
    static QMutex mutex;
    return mutex;
}

AlbumRefreshManager::ForgetObserver &forgetObserver()
{
    static AlbumRefreshManager::ForgetObserver observer;
    return observer;
}

AlbumRefreshManager::ClearGroupObserver &clearGroupObserver()
{
    static AlbumRefreshManager::ClearGroupObserver observer;
    return observer;
}

AlbumRefreshManager::ScanObserver &scanObserver()
{
    static AlbumRefreshManager::ScanObserver observer;
    return observer;
}

template <typename Observer, typename... Arguments>
void tell(Observer &(*observerOf)(), Arguments &&...arguments)
{
    // The observer is copied under the mutex and called after its release, so it may itself set or
    // clear an observer. The accessor is passed, not its result, to keep the read of the shared
    // object inside the lock.
    Observer observer;
    {
        QMutexLocker lock(&observerMutex());
        observer = observerOf();
    }
    if (observer)
        observer(std::forward<Arguments>(arguments)...);
}

// ---- folder scan

// An EXIF date that a camera can have written: dates before photography or more than a year
// ahead are taken for a wrong clock or a damaged tag. The present is read once a minute at most.
bool isPlausibleDate(const QDateTime &date)
{
    // Kept per thread because the scan threads check dates at the same time; no lock is needed. A
    // limit that is a minute old hardly matters against a margin of a year.
    thread_local QDateTime latest;
    thread_local qint64 checkedAt = 0;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (!latest.isValid() || now - checkedAt > 60) {
        latest = QDateTime::currentDateTime().addYears(1);
        checkedAt = now;
    }
    return date.isValid() && date.date().year() >= 1800 && date <= latest;
}

// The digits of text[from, from + count) as a number; -1 when one of them is no digit.
int digitsAt(const QString &text, qsizetype from, qsizetype count)
{
    // The caller must make sure that the range lies inside the text. The callers ask for four
    // digits at most, so the sum cannot overflow.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The date of an EXIF date tag: its own form "yyyy:MM:dd HH:mm:ss" read directly (a scan reads
// thousands), else the other forms the value reader knows.
QDateTime exifDateTime(const ExifValue &value)
{
    const QString text = value.toString().trimmed();
    // The form is told by its length and separators: "2021:07:04 09:30:15" has 19 characters with
    // colons at 4, 7, 13 and 16 and a blank at 10. Once the shape fits, bad digits give a null
    // date without trying the slower reader.
    if (text.size() == 19 && text.at(4) == QLatin1Char(':') && text.at(7) == QLatin1Char(':') &&
        text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':') &&
        text.at(16) == QLatin1Char(':')) {
        // A -1 from digitsAt makes the date or time invalid, except as the year: QDate takes it as
        // a year before the common era, and isPlausibleDate turns that away.
        const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
        const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
        return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
    }
    return value.toDateTime();
}

// The first date tag present, in the order of preference; a null value when none is.
ExifValue exifDate(const ExifHeader &exif)
{
    // Only the first tag present counts. When its date proves implausible, readPhotoFile keeps the
    // file's birth time and does not try the next tag.
    if (exif.contains(ExifHeader::DateTimeOriginal))
        return exif.value(ExifHeader::DateTimeOriginal);
    if (exif.contains(ExifHeader::DateTimeDigitized))
        return exif.value(ExifHeader::DateTimeDigitized);
    if (exif.contains(ExifHeader::DateTime))
        return exif.value(ExifHeader::DateTime);
    return ExifValue();
}

// A Short or Long value; -1 for any other.
int exifNumber(const ExifValue &value)
{
    if (value.isNull() || value.count() < 1)
        return -1;
    if (value.type() == ExifValue::Short)
        return int(value.toShort());
    // A larger number would turn negative in the cast, so it is reported as no number.
    if (value.type() == ExifValue::Long)
        return value.toLong() > quint32(std::numeric_limits<int>::max()) ? -1 : int(value.toLong());
    return -1;
}

template <typename Tag> int exifDimension(const ExifHeader &exif, Tag tag)
{
    // An absent tag and an unusable value both give -1, which lets the caller try another tag.
    return exif.contains(tag) ? exifNumber(exif.value(tag)) : -1;
}

// Whether the file has an EXIF segment, which `loadFromJpegFile` could not read.
// ---- queries

bool isSquare(const QSize &size)
{
    // Callers rule out empty sizes first, since the height is a divisor. The tolerance covers
    // rounding only: 4000 x 3999 gives about 1.00025 and is not square.
    return qFuzzyCompare(double(size.width()) / double(size.height()), 1.0);
}

bool passesFilter(const LinkInformation &link, const AlbumLink &album, AlbumDataTypes::LinkFilter filter,
                  const QSet<QString> &usedKeys, const QSet<QString> &favoriteKeys)
{
    switch (filter) {
    case AlbumDataTypes::Used:
    case AlbumDataTypes::Unused: {
        // With nothing in use, Unused passes every photo and Used none, without building a key for
        // each.
        if (usedKeys.isEmpty())
            return filter == AlbumDataTypes::Unused;
        // Flickr photos are looked up by their source id, other photos by the link's key;
        // `usedKeys` has to hold the same kind.
        const QString key = album.type == AlbumLink::Flickr ? link.sourceId : link.key();
        // Compares two truths: a used photo passes for Used, an unused one for Unused.
        return usedKeys.contains(key) == (filter == AlbumDataTypes::Used);
    }
    case AlbumDataTypes::All:
        return true;
    case AlbumDataTypes::Square:
        // A photo whose size is unknown belongs to none of the three shapes, so it shows up under
        // none of them.
        return !link.size.isEmpty() && isSquare(link.size);
    case AlbumDataTypes::Portrait:
        return !link.size.isEmpty() && !isSquare(link.size) && link.size.width() < link.size.height();
    case AlbumDataTypes::Landscape:
        return !link.size.isEmpty() && !isSquare(link.size) && link.size.width() > link.size.height();
    case AlbumDataTypes::Favorites:
        return favoriteKeys.contains(link.key());
    }
    return true;
}

// Drops the cached pixmaps of the thumbnails that the current document has loaded, on the GUI
// thread (pixmap caches live there): at once when called there, else through a queued call.
void dropCachedThumbnails(const QList<QUrl> &urls)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (urls.isEmpty() || !application)
        return;
    // The list is captured by value because a queued call runs after this function has returned.
    // The current document is looked up inside, when the call runs, as it may have changed by
    // then.
    auto drop = [urls] {
        if (!DocumentManager::hasInstance())
            return;
        Document *document = DocumentManager::instance()->currentDocument();
        ImageManager *images = document ? document->imageManager() : nullptr;
        if (!images)
            return;
        for (const QUrl &url : urls) {
            const Link link = images->cachedLink(url);
            if (!link.data.isEmpty() && !link.size.isEmpty())
                ImageCache::instance().removeLinkPixmaps(url);
        }
    };
    if (QThread::currentThread() == application->thread())
        drop();
    else
        QMetaObject::invokeMethod(application, drop, Qt::QueuedConnection);
}

} // namespace

AlbumRefreshManager *AlbumRefreshManager::instance()
{
    // Created on first use and never deleted, so no destructor runs at exit while a runner thread
    // may still be using it.
    static AlbumRefreshManager *const manager = new AlbumRefreshManager();
    return manager;
}

// ---- runners

namespace {

AlbumRefreshManager::AlbumRefreshAnswer &albumRefreshAnswer()
{
    static AlbumRefreshManager::AlbumRefreshAnswer answer;
    return answer;
}

} // namespace

namespace {

// Hands a payload to the receiver's slot named in it, queued, as a runner's answer arrives.
template <typename Payload>
void answerQueued(const Payload &payload, const char *typeName)
{
    // A payload without a receiver or a slot name gets no answer.
    QObject *receiver = payload.receiver();
    const char *member = payload.member();
    if (!receiver || !member || !*member)
        return;
    // The slot's name without the SLOT() code and the parameter list.
    QByteArray name(member + 1);
    // For SLOT(ready(AlbumRefreshPayload)) the text is "1ready(AlbumRefreshPayload)": the leading
    // code is skipped above, and the cut at the parenthesis leaves "ready", the bare name that
    // invokeMethod wants.
    name.truncate(name.indexOf('('));
    QMetaObject::invokeMethod(receiver, name.constData(), Qt::QueuedConnection,
                              QArgument<Payload>(typeName, payload));
}

} // namespace

void AlbumRefreshManager::startAlbumRefresher(Document *owner, const AlbumRefreshPayload &payload)
{
    // With a test answer set, the payload goes to it on the calling thread and no runner is
    // started.
    if (const AlbumRefreshAnswer &answer = albumRefreshAnswer()) {
        answer(payload);
        return;
    }
    (new AlbumRefresher(owner, payload))->start();
}

void AlbumRefreshManager::setAlbumRefreshAnswerForTesting(AlbumRefreshAnswer answer)
{
    // An empty function brings the real runner back.
    albumRefreshAnswer() = std::move(answer);
}

void AlbumRefreshManager::answerAlbumRefreshForTesting(const AlbumRefreshPayload &payload)
{
    answerQueued(payload, "AlbumRefreshPayload");
}

void AlbumRefreshManager::startAlbumGroupTypeRefreshRunner(Document *owner,
                                                           const AlbumGroupTypeRefreshPayload &payload)
{
    (new AlbumGroupTypeRefreshRunner(owner, payload))->start();
}

namespace {

AlbumRefreshManager::LinkInformationsAnswer &linkInformationsAnswer()
{
    static AlbumRefreshManager::LinkInformationsAnswer answer;
    return answer;
}

} // namespace

void AlbumRefreshManager::startLinkInformationsRefreshRunner(Document *owner,
                                                             const LinkInformationsRefreshPayload &payload)
{
    if (const LinkInformationsAnswer &answer = linkInformationsAnswer()) {
        answer(payload);
        return;
    }
    (new LinkInformationsRefreshRunner(owner, payload))->start();
}

void AlbumRefreshManager::setLinkInformationsAnswerForTesting(LinkInformationsAnswer answer)
{
    // As for the album answer, an empty function restores the runner.
    linkInformationsAnswer() = std::move(answer);
}

void AlbumRefreshManager::answerLinkInformationsForTesting(const LinkInformationsRefreshPayload &payload)
{
    answerQueued(payload, "LinkInformationsRefreshPayload");
}

// ---- locks and lists

QRecursiveMutex *AlbumRefreshManager::albumMutex(const AlbumLink &album, bool create)
{
    // All albums of one library share a mutex, because refreshing one of them refreshes the whole
    // group and its lists.
    switch (album.type) {
    case AlbumLink::IPhotoRoll:
    case AlbumLink::IPhotoAlbum:
    case AlbumLink::PhotosAlbumOld:
    case AlbumLink::PhotosAlbum:
        return &mPhotosLibraryMutex;
    case AlbumLink::ApertureAlbum:
        return &mApertureMutex;
    default:
        break;
    }
    // Guards the map only and is released on return. AlbumLocker gets the pointer as its argument,
    // so the manager lock is gone again before the album lock is taken.
    ManagerLocker lock(mManagerMutex);
    // Without `create` an unknown album gives null, which AlbumLocker takes as no lock.
    QRecursiveMutex *mutex = mAlbumMutexes.value(album);
    if (!mutex && create) {
        // Clearing an album leaves its mutex in the map, so a pointer handed out earlier stays
        // valid.
        mutex = new QRecursiveMutex;
        mAlbumMutexes.insert(album, mutex);
    }
    return mutex;
}

QRecursiveMutex *AlbumRefreshManager::groupTypeMutex(int groupType)
{
    switch (groupType) {
    case IPhotoGroup:
    case PhotosAlbumsGroup:
    case PhotosUserAlbumsGroup:
    case PhotosMomentsGroup:
    case PhotosMemoriesGroup:
        return &mPhotosLibraryMutex;
    case ApertureGroup:
        return &mApertureMutex;
    default:
        // The remaining groups live in the general list and have no lock of their own; the manager
        // lock alone guards their clearing.
        return nullptr;
    }
}

const AlbumEntryList &AlbumRefreshManager::contentListForAlbum(const AlbumLink &album) const
{
    // Returns a reference to shared state, so its contents may be read or changed only under the
    // manager lock. The Photos user-album list is not reachable through an album; only the group
    // methods and the Favorites query use it.
    switch (album.type) {
    case AlbumLink::IPhotoRoll:
        return mIPhotoRollList;
    case AlbumLink::IPhotoAlbum:
        return mIPhotoAlbumList;
    case AlbumLink::ApertureAlbum:
        return mApertureList;
    case AlbumLink::PhotosAlbumOld:
    case AlbumLink::PhotosAlbum:
        return mPhotosAlbumList;
    default:
        return mGeneralList;
    }
}

AlbumEntryList &AlbumRefreshManager::contentListForAlbum(const AlbumLink &album)
{
    // Casting const away is well defined here, as this overload is called on a non-const object.
    // It keeps the choice of list in one place.
    return const_cast<AlbumEntryList &>(std::as_const(*this).contentListForAlbum(album));
}

// ---- reading

AlbumRefreshResult AlbumRefreshManager::refreshAlbum(const AlbumLink &album, bool force,
                                                     const QString &pageToken, AlbumLink *out)
{
    // Held during the whole read: a second unforced caller for the same album waits here and then
    // finds the album stored instead of reading it again. The mutex is recursive, so the library
    // reads below may lock it once more.
    AlbumLocker lock(albumMutex(album, true));
    int failure = 0;
    // Taken before the stored album is looked up. A clear that falls between the two then shows as
    // a changed count in readNextPage.
    const quint64 clears = albumClears(album);
    if (force) {
        // A forced refresh starts over at the first page and ignores `pageToken`.
        clearAlbum(album);
        failure = readAlbum(album);
    } else if (AlbumLink held; storedAlbum(album, &held)) {
        // Each page is read once. A cursor that is no longer the stored one (another view of
        // the album read on, or a refresh began it anew) reads nothing: the caller gets the
        // stored photos and cursor.
        if (!pageToken.isEmpty() && pageToken == held.nextPageUrl)
            failure = readNextPage(album, pageToken, clears);
    } else {
        failure = readAlbum(album);
    }
    // `out` is filled after a failure as well: when a further page cannot be read, the caller
    // still gets the pages stored before it, together with the failure code.
    const bool stored = storedAlbum(album, out);
    if (failure != 0)
        return AlbumRefreshResult(failure);
    return stored ? Available : Unavailable;
}

int AlbumRefreshManager::readOnlinePage(const AlbumLink &album, const QString &pageToken, QString *nextPage,
                                        QList<LinkInformation> *links)
{
    // Zero means success, as it does for types without an online source, which add no links.
    switch (album.type) {
    case AlbumLink::Facebook:
        return Facebook::linkInfos(album.key, nextPage, links, pageToken);
    case AlbumLink::Instagram:
        return Instagram::instance()->linkInfos(album.key, nextPage, links, pageToken);
    case AlbumLink::Flickr:
        return Flickr::instance()->photosetPhotos(album.key, nextPage, links, pageToken);
    case AlbumLink::GooglePhotos:
        return GooglePhotosPickerManager::instance()->fetchMediaItems(album.key, nextPage, links, pageToken);
    default:
        return 0;
    }
}

namespace {

AlbumRefreshResult failureOf(int sourceType)
{
    // Called only for types that isOnlineSource accepts, so the default stands for the remaining
    // one, Google Photos.
    switch (sourceType) {
    case AlbumLink::Facebook:
        return FacebookFailed;
    case AlbumLink::Instagram:
        return InstagramFailed;
    case AlbumLink::Flickr:
        return FlickrFailed;
    default:
        return GooglePhotosFailed;
    }
}

} // namespace

int AlbumRefreshManager::readAlbum(const AlbumLink &album)
{
    switch (album.type) {
    case AlbumLink::Local:
    case AlbumLink::Dropbox:
        // The scan runs under the album's lock but without the manager lock, so other albums can
        // be queried meanwhile; store takes the manager lock briefly.
        store(album, scanFolder(album.key), QString());
        return 0;
    case AlbumLink::IPhotoRoll:
    case AlbumLink::IPhotoAlbum:
        refreshAlbumGroupType(IPhotoGroup, true, nullptr);
        return 0;
    case AlbumLink::ApertureAlbum:
        refreshAlbumGroupType(ApertureGroup, true, nullptr);
        return 0;
    case AlbumLink::PhotosAlbumOld:
    case AlbumLink::PhotosAlbum:
        refreshAlbumGroupType(PhotosAlbumsGroup, true, nullptr);
        refreshAlbumGroupType(PhotosUserAlbumsGroup, false, nullptr);
        return 0;
    default:
        break;
    }
    if (!album.isOnlineSource())
        return 0;
    // Remembered before the slow read so that a clearing of the whole source during it can be
    // noticed.
    const quint64 clears = sourceClears(album.type);
    QString nextPage;
    QList<LinkInformation> links;
    if (readOnlinePage(album, QString(), &nextPage, &links) != 0)
        return failureOf(album.type);
    // Held over both the comparison and the store. Otherwise a clear could slip in between, and
    // photos of a source just cleared would be stored again. The nested locks in sourceClears and
    // store work because the mutex is recursive.
    ManagerLocker lock(mManagerMutex);
    // Example: the count is 3 before the read and clearAlbumGroupType raises it to 4 meanwhile;
    // the links are dropped and the read counts as failed.
    if (sourceClears(album.type) != clears)
        return failureOf(album.type);
    store(album, links, nextPage);
    return 0;
}

int AlbumRefreshManager::readNextPage(const AlbumLink &album, const QString &pageToken, quint64 clears)
{
    if (!album.isOnlineSource())
        return 0;
    // Two counts guard a further page: this one notices a clearing of the whole source, `clears`
    // that of the single album. clearAlbumGroupType does not raise the album count, so neither
    // check covers for the other.
    const quint64 sourceClearsBefore = sourceClears(album.type);
    QString nextPage;
    QList<LinkInformation> links;
    if (readOnlinePage(album, pageToken, &nextPage, &links) != 0)
        return failureOf(album.type);
    ManagerLocker lock(mManagerMutex);
    if (sourceClears(album.type) != sourceClearsBefore)
        return failureOf(album.type);
    // The album was cleared meanwhile: the page continues nothing that is stored, and the caller
    // keeps what it shows, as after a failed read.
    if (albumClears(album) != clears)
        return failureOf(album.type);
    contentListForAlbum(album).appendLinks(album, links, nextPage);
    return 0;
}

quint64 AlbumRefreshManager::sourceClears(int albumType) const
{
    ManagerLocker lock(mManagerMutex);
    // A source that was never cleared counts as 0.
    return mSourceClears.value(albumType);
}

quint64 AlbumRefreshManager::albumClears(const AlbumLink &album) const
{
    ManagerLocker lock(mManagerMutex);
    // A copy of the count, so it may be kept and compared later without holding the lock.
    return mAlbumClears.value(album);
}

void AlbumRefreshManager::store(const AlbumLink &album, const QList<LinkInformation> &links,
                                const QString &nextPage)
{
    // One lock spans the removal and the insertion, so a query never finds the album missing in
    // between.
    ManagerLocker lock(mManagerMutex);
    AlbumEntryList &list = contentListForAlbum(album);
    // Takes out every entry for the album, duplicates too, so that exactly one remains after the
    // insertion.
    while (list.findAlbum(album))
        list.removeAlbum(album);
    list.addAlbum(album, links, nextPage);
}

namespace {

// The record of one image file read at the given status; `clean` tells that nothing in it
// needed a warning.
LinkInformation readPhotoFile(const QFileInfo &file, const FileStatus &status, bool *clean)
{
    const QString path = file.absoluteFilePath();
    // One opening of the file serves the EXIF block and the header's size.
    QFile photo(path);
    // A file that cannot be opened still gets a record with its name, times and file size, but
    // without a picture size.
    const bool opened = photo.open(QIODevice::ReadOnly);
    ExifHeader exif;
    bool exifRead = false;
    try {
        exifRead = opened && exif.loadFromJpeg(&photo);
    } catch (...) {
        // An exception may leave some tags behind; they are dropped so that no date or size comes
        // from a half-read block.
        exif.clear();
    }
    if (clean)
        *clean = opened;
    // The orientation for the header's size: none without an EXIF block, unknown (left to the
    // image reader) when the block could not be read or holds no plain value.
    int orientation = exifRead ? 0 : -1;
    // Tells two failures apart: a file without an EXIF segment is in order and has orientation 0,
    // while a segment that could not be read gives a warning and leaves the file unclean. The seek
    // is needed because the loader has moved the read position.
    if (!exifRead && opened && photo.seek(0)) {
        if (!ExifHeader::exifSegment(&photo).isEmpty()) {
            qWarning().noquote() << QStringLiteral("Could not load exif infromations from ") + path;
            exif.clear();
            if (clean)
                *clean = false;
        } else {
            orientation = 0;
        }
    }
    if (exifRead && exif.contains(ExifHeader::Orientation)) {
        const int value = exifNumber(exif.value(ExifHeader::Orientation));
        // A value of 6 is kept; 0, 9 or a missing number becomes -1, and the image reader decides.
        orientation = value >= 1 && value <= 8 ? value : -1;
    }

    // The birth time is the fallback, and it may be invalid where the file system keeps none. A
    // plausible EXIF date replaces it.
    QDateTime creationDate = status.birth;
    const ExifValue dateValue = exifDate(exif);
    if (!dateValue.isNull()) {
        const QDateTime date = exifDateTime(dateValue);
        if (isPlausibleDate(date))
            creationDate = date;
    }

    // The header's size without decoding; the allocation limit stays as it is.
    bool sizeSupported = false;
    QSize size;
    if (opened && photo.seek(0))
        size = ImageHelper::imageSizeFromFileHeader(&photo, &sizeSupported, orientation);
    if (!sizeSupported) {
        // When the header gives no size, the EXIF tags are asked, width and height separately:
        // first the image tags, then the pixel dimensions for whichever is missing.
        int width = exifDimension(exif, ExifHeader::ImageWidth);
        if (width == -1)
            width = exifDimension(exif, ExifHeader::PixelXDimension);
        int height = exifDimension(exif, ExifHeader::ImageLength);
        if (height == -1)
            height = exifDimension(exif, ExifHeader::PixelYDimension);
        size = QSize(width, height);
    }
    // Half a size is no size: 4000 x -1 becomes the empty QSize, which the shape filters leave
    // out.
    if (size.width() == -1 || size.height() == -1)
        size = QSize();

    LinkInformation link;
    link.url = QUrl::fromLocalFile(path);
    link.thumbnailUrl = link.url;
    link.creationDate = creationDate;
    link.modificationDate = status.modified;
    link.size = size;
    link.fileSize = status.size;
    link.name = file.fileName();
    const QString suffix = file.suffix();
    if (!suffix.isEmpty())
        link.name.remove(QLatin1Char('.') + suffix, Qt::CaseSensitive);
    link.albumKey = file.absolutePath();
    return link;
}

// The records of the files that earlier scans read cleanly, by folder, each with the file's
// status when it was read: a folder read again (a forced refresh, a folder change) reads only
// the files whose size or times have changed since. The status-change time moves with every
// write and rename, also where a copy keeps the modification time. The folders scanned last
// are kept.
struct ScannedFile
{
    FileStatus status;
    LinkInformation link;
};

class ScanMemory
{
public:
    // Counts folders, not files: storing a ninth folder drops the one whose scan lies furthest
    // back.
    static constexpr int kFolders = 8;

    QHash<QString, ScannedFile> files(const QString &folder)
    {
        QMutexLocker lock(&mMutex);
        // Returns a value, not a reference, so the scan can go on reading it without the lock
        // while another scan replaces the folder's entry.
        return mFolders.value(folder);
    }
    void setFiles(const QString &folder, QHash<QString, ScannedFile> files)
    {
        QMutexLocker lock(&mMutex);
        // A known folder is taken out and appended again, which makes it the most recent one and
        // keeps each folder in the order once.
        mOrder.removeAll(folder);
        if (files.isEmpty()) {
            mFolders.remove(folder);
            return;
        }
        mOrder.append(folder);
        // Replaces the folder's whole set, so files that have been deleted or renamed since do not
        // stay behind.
        mFolders.insert(folder, std::move(files));
        while (mOrder.size() > kFolders)
            mFolders.remove(mOrder.takeFirst());
    }
    void clear()
    {
        QMutexLocker lock(&mMutex);
        mFolders.clear();
        mOrder.clear();
    }

private:
    QMutex mMutex;
    QHash<QString, QHash<QString, ScannedFile>> mFolders;
    QStringList mOrder;
};

ScanMemory &scanMemory()
{
    static ScanMemory memory;
    return memory;
}

bool sameStatus(const FileStatus &a, const FileStatus &b)
{
    // Two invalid birth times compare equal, so files still match where no birth time is kept.
    return a.size == b.size && a.modified == b.modified && a.birth == b.birth && a.changed == b.changed;
}

// The threads that read the files of a folder scan besides the scanning thread.
QThreadPool &scanPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool();
        // One core is left to the scanning thread: 4 cores give 3 helpers, 16 give the limit of 7,
        // and a single core still gives 1.
        created->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
        return created;
    }();
    return *pool;
}

} // namespace

QList<LinkInformation> AlbumRefreshManager::scanFolder(const QString &folderPath)
{
    tell(scanObserver, folderPath);
    const QFileInfoList files = imageFilesInDirectory(folderPath);
    // The absolute path is the key, so a relative and an absolute spelling of one folder share
    // their records.
    const QString folderKey = QDir(folderPath).absolutePath();
    const QHash<QString, ScannedFile> known = scanMemory().files(folderKey);

    // Each file is read, or taken from the memory, at its own index: the file-name order stays.
    struct Entry
    {
        bool regular = false;
        bool clean = false;
        ScannedFile scanned;
    };
    // Sized before any thread starts and never resized. Each index is written by one thread only,
    // so the entries need no lock.
    std::vector<Entry> entries(size_t(files.size()));
    const auto readAt = [&](qsizetype index) {
        const QFileInfo &file = files.at(index);
        Entry &entry = entries[size_t(index)];
        // Regular files only: a pipe or a device named like a photo would block the reader.
        entry.regular = file.isFile();
        if (!entry.regular)
            return;
        // The status is taken before the contents. If the file is written to during the read, the
        // remembered status is already out of date and the next scan reads the file again.
        entry.scanned.status = fileStatusOf(file);
        const auto found = known.constFind(file.absoluteFilePath());
        if (found != known.cend() && sameStatus(found->status, entry.scanned.status)) {
            entry.scanned.link = found->link;
            // What the memory holds was read cleanly, so a match counts as clean and is remembered
            // again.
            entry.clean = true;
            return;
        }
        entry.scanned.link = readPhotoFile(file, entry.scanned.status, &entry.clean);
    };
    // Blocks of files go to the pool; the scanning thread reads blocks as well, so the scan
    // goes on when the pool is busy.
    constexpr qsizetype kBlock = 16;
    // Rounded up: 40 files make 3 blocks, 0 to 15, 16 to 31 and 32 to 39. An empty folder makes
    // none.
    const qsizetype blocks = (files.size() + kBlock - 1) / kBlock;
    std::atomic<qsizetype> nextBlock{0};
    const auto work = [&] {
        // The atomic increment gives each block number to one thread only. A thread leaves the
        // loop once the numbers are past the last block.
        for (qsizetype block = nextBlock++; block < blocks; block = nextBlock++) {
            const qsizetype end = std::min(files.size(), (block + 1) * kBlock);
            for (qsizetype index = block * kBlock; index < end; ++index)
                readAt(index);
        }
    };
    QThreadPool &pool = scanPool();
    // The scanning thread takes a share itself, so 3 blocks need 2 helpers at most. For an empty
    // folder this is -1 and the loop below does not run.
    const int helpers = int(std::min<qsizetype>(blocks - 1, pool.maxThreadCount()));
    QSemaphore finished;
    int started = 0;
    for (int i = 0; i < helpers; ++i) {
        // tryStart refuses instead of queueing when no thread is free. A queued helper would make
        // the wait below depend on other scans.
        if (!pool.tryStart([&] {
                work();
                finished.release();
            }))
            break;
        ++started;
    }
    work();
    // Waits for exactly the helpers that were started. They use this function's local variables by
    // reference, so it must not return before the last one has finished, and only then are all
    // entries complete.
    finished.acquire(started);

    QList<LinkInformation> links;
    links.reserve(files.size());
    QHash<QString, ScannedFile> remembered;
    remembered.reserve(files.size());
    for (qsizetype index = 0; index < files.size(); ++index) {
        Entry &entry = entries[size_t(index)];
        if (!entry.regular)
            continue;
        // The link is copied before the entry is moved into the memory below; the other order
        // would append an emptied link.
        links.append(entry.scanned.link);
        if (entry.clean)
            remembered.insert(files.at(index).absoluteFilePath(), std::move(entry.scanned));
    }
    // Unclean files are left out, so they are read, and warned about, again in the next scan.
    scanMemory().setFiles(folderKey, std::move(remembered));
    return links;
}

LinkInformation AlbumRefreshManager::linkOfFile(const QFileInfo &file)
{
    // Reads the file afresh, without consulting or filling the scan memory.
    return readPhotoFile(file, fileStatusOf(file), nullptr);
}

// ---- groups

bool AlbumRefreshManager::refreshAlbums(const QList<AlbumLink> &albums, bool force, const QString &pageToken)
{
    bool sourcesAnswered = true;
    bool iPhotoDone = false;
    bool apertureDone = false;
    bool photosDone = false;
    for (const AlbumLink &album : albums) {
        switch (album.type) {
        case AlbumLink::IPhotoRoll:
        case AlbumLink::IPhotoAlbum:
            // exchange returns the former value, so a library group is refreshed for the first of
            // its albums and skipped for the others. With `force`, a repeat would clear what was
            // just refreshed.
            if (!std::exchange(iPhotoDone, true))
                refreshAlbumGroupType(IPhotoGroup, force, nullptr);
            break;
        case AlbumLink::ApertureAlbum:
            if (!std::exchange(apertureDone, true))
                refreshAlbumGroupType(ApertureGroup, force, nullptr);
            break;
        case AlbumLink::PhotosAlbumOld:
        case AlbumLink::PhotosAlbum:
            if (!std::exchange(photosDone, true)) {
                refreshAlbumGroupType(PhotosAlbumsGroup, force, nullptr);
                refreshAlbumGroupType(PhotosUserAlbumsGroup, false, nullptr);
            }
            break;
        default: {
            const AlbumRefreshResult result = refreshAlbum(album, force, pageToken, nullptr);
            // Unavailable is no failure: the source was asked, or had nothing to ask, and no album
            // is stored. A failure does not stop the loop; the remaining albums are still
            // refreshed.
            if (result != Available && result != Unavailable)
                sourcesAnswered = false;
            break;
        }
        }
    }
    return sourcesAnswered;
}

bool AlbumRefreshManager::refreshAlbumGroupType(int groupType, bool force, QList<AlbumLink> *albums)
{
    AlbumLocker lock(groupTypeMutex(groupType));
    // Without `force`, a group that already has albums is answered from the lists. An empty group
    // does not count as held and goes on below.
    if (force)
        clearAlbumGroupType(groupType);
    else if (albumsForGroupType(groupType, albums))
        return true;
    switch (groupType) {
    case IPhotoGroup:
    case ApertureGroup:
    case PhotosAlbumsGroup:
    case PhotosUserAlbumsGroup: {
        // The photo library of this platform lists no albums: the group stays empty.
        PhotosManager::instance();
        ManagerLocker managerLock(mManagerMutex);
        if (groupType == IPhotoGroup) {
            mIPhotoRollList.clear();
            mIPhotoAlbumList.clear();
        } else if (groupType == ApertureGroup) {
            mApertureList.clear();
        } else if (groupType == PhotosAlbumsGroup) {
            mPhotosAlbumList.clear();
        } else {
            mPhotosUserAlbumList.clear();
        }
        break;
    }
    default:
        // Groups of the general list are not read here; their albums enter the list through
        // refreshAlbum.
        break;
    }
    return albumsForGroupType(groupType, albums);
}

bool AlbumRefreshManager::albumsForGroupType(int groupType, QList<AlbumLink> *albums) const
{
    ManagerLocker lock(mManagerMutex);
    QList<AlbumLink> found;
    switch (groupType) {
    case FacebookGroup:
        found = mGeneralList.albumsOfType(AlbumLink::Facebook);
        break;
    case IPhotoGroup:
        found = mIPhotoRollList.allAlbums() + mIPhotoAlbumList.allAlbums();
        break;
    case ApertureGroup:
        found = mApertureList.allAlbums();
        break;
    case InstagramGroup:
        found = mGeneralList.albumsOfType(AlbumLink::Instagram);
        break;
    case DropboxGroup:
        found = mGeneralList.albumsOfType(AlbumLink::Dropbox);
        break;
    case FlickrGroup:
        found = mGeneralList.albumsOfType(AlbumLink::Flickr);
        break;
    case PhotosAlbumsGroup:
        found = mPhotosAlbumList.allAlbums();
        break;
    case PhotosUserAlbumsGroup:
        found = mPhotosUserAlbumList.allAlbums();
        break;
    case GooglePhotosGroup:
        found = mGeneralList.albumsOfType(AlbumLink::GooglePhotos);
        break;
    default:
        break;
    }
    // Nothing found leaves `albums` as it was, so a caller must look at the result before using
    // the list.
    if (found.isEmpty())
        return false;
    if (albums)
        *albums = found;
    return true;
}

bool AlbumRefreshManager::storedAlbum(const AlbumLink &album, AlbumLink *out) const
{
    ManagerLocker lock(mManagerMutex);
    // Looks in the one list that belongs to the album's type; `out` may be null when only the
    // presence matters.
    return contentListForAlbum(album).findAlbum(album, out);
}

// ---- queries

void AlbumRefreshManager::linkInformations(const AlbumLink &album, AlbumDataTypes::LinkFilter filter,
                                           AlbumDataTypes::Sorting sorting, const QSet<QString> &usedKeys,
                                           const QSet<QString> &favoriteKeys, bool dropCachedThumbnails_,
                                           QList<LinkInformation> *out) const
{
    QList<const AlbumEntryList *> lists;
    // Favorites can come from any source, so all six lists are searched; any other album lives in
    // one.
    if (album.type == AlbumLink::Favorites)
        lists = {&mGeneralList,  &mIPhotoRollList,  &mIPhotoAlbumList,
                 &mApertureList, &mPhotosAlbumList, &mPhotosUserAlbumList};
    else
        lists = {&contentListForAlbum(album)};

    QList<LinkInformation> result;
    for (const AlbumEntryList *list : lists) {
        QList<LinkInformation> photos;
        {
            // The lock covers only the copying of the links. Filtering and sorting work on the
            // copy, so other threads are not held up by a large album.
            ManagerLocker lock(mManagerMutex);
            list->linksOfAlbum(album, photos);
        }
        for (const LinkInformation &photo : std::as_const(photos)) {
            if (passesFilter(photo, album, filter, usedKeys, favoriteKeys))
                result.append(photo);
        }
    }
    // Online albums keep the source's order whatever sorting is asked for: further pages are
    // appended, and sorting would mix them into those already shown.
    if (!album.isOnlineSource() && sorting != AlbumDataTypes::SourceOrder) {
        // Stable: photos that compare equal keep the order in which their source listed them,
        // so that a refresh never reshuffles equal dates or names.
        std::stable_sort(result.begin(), result.end(),
                         [sorting](const LinkInformation &a, const LinkInformation &b) {
                             return LinkInformation::isLessThan(int(sorting), a, b);
                         });
    }
    if (dropCachedThumbnails_) {
        QList<QUrl> thumbnails;
        thumbnails.reserve(result.size());
        for (const LinkInformation &photo : std::as_const(result))
            thumbnails.append(photo.thumbnailUrl);
        // Covers the photos that passed the filter, not the whole album.
        dropCachedThumbnails(thumbnails);
    }
    // Appends and does not replace, so refreshLinkInformations can gather several albums in one
    // list.
    if (out && !result.isEmpty())
        out->append(result);
}

bool AlbumRefreshManager::refreshLinkInformations(const QList<AlbumLink> &albums,
                                                  AlbumDataTypes::LinkFilter filter,
                                                  AlbumDataTypes::Sorting sorting,
                                                  const QSet<QString> &usedKeys,
                                                  const QSet<QString> &favoriteKeys, bool force,
                                                  QString *pageToken, QList<LinkInformation> *out)
{
    // A source that failed (network, refused sign-in) is no empty album: the caller keeps what
    // it shows.
    if (!refreshAlbums(albums, force, pageToken ? *pageToken : QString()))
        return false;
    for (const AlbumLink &album : albums) {
        // `force` also serves as the wish to drop cached thumbnails: after a forced refresh they
        // are to be loaded again.
        linkInformations(album, filter, sorting, usedKeys, favoriteKeys, force, out);
        QString cursor;
        bool stored = false;
        {
            ManagerLocker lock(mManagerMutex);
            stored = contentListForAlbum(album).nextPageUrl(album, &cursor);
        }
        // An album that is not stored leaves the cursor alone. With several albums, the cursor of
        // the last stored one is what the caller gets.
        if (stored && pageToken)
            *pageToken = cursor;
    }
    return true;
}

// ---- clearing

void AlbumRefreshManager::clearAlbum(const AlbumLink &album)
{
    switch (album.type) {
    case AlbumLink::IPhotoRoll:
    case AlbumLink::IPhotoAlbum: {
        // Clearing one library album clears its whole group. clearAlbumGroupType takes the same
        // recursive lock again; holding it here as well keeps the steps of one clear together.
        AlbumLocker lock(albumMutex(album, true));
        clearAlbumGroupType(IPhotoGroup);
        break;
    }
    case AlbumLink::ApertureAlbum: {
        AlbumLocker lock(albumMutex(album, true));
        clearAlbumGroupType(ApertureGroup);
        break;
    }
    case AlbumLink::PhotosAlbumOld:
    case AlbumLink::PhotosAlbum: {
        AlbumLocker lock(albumMutex(album, true));
        clearAlbumGroupType(PhotosAlbumsGroup);
        clearAlbumGroupType(PhotosUserAlbumsGroup);
        break;
    }
    default: {
        // Not under the album's lock: a read of a folder or of an online source holds it for
        // seconds, and the project clears on the GUI thread. A first read that ends after this
        // stores what it read from the source, which is what a read after the clear would do.
        ManagerLocker managerLock(mManagerMutex);
        // Removal and count change under one lock, so readNextPage, which compares and appends
        // under it, sees both or neither.
        while (mGeneralList.findAlbum(album))
            mGeneralList.removeAlbum(album);
        ++mAlbumClears[album];
        break;
    }
    }
    // Told after the locks taken in this method are released. A forced refreshAlbum still holds
    // the album's lock at this point.
    tell(forgetObserver, album);
}

void AlbumRefreshManager::clearAlbumGroupType(int groupType)
{
    {
        // Both locks end with this block, before the observer is told; the album lock comes first,
        // as AlbumLocker demands.
        AlbumLocker lock(groupTypeMutex(groupType));
        ManagerLocker managerLock(mManagerMutex);
        switch (groupType) {
        case FacebookGroup:
            mGeneralList.removeAlbumsOfType(AlbumLink::Facebook);
            // Makes a read that is under way for this source discard its result, which would
            // otherwise bring the removed albums back.
            ++mSourceClears[AlbumLink::Facebook];
            break;
        case InstagramGroup:
            mGeneralList.removeAlbumsOfType(AlbumLink::Instagram);
            ++mSourceClears[AlbumLink::Instagram];
            break;
        case DropboxGroup:
            // Dropbox albums are read by the folder scan, which compares no source count, so none
            // is raised.
            mGeneralList.removeAlbumsOfType(AlbumLink::Dropbox);
            break;
        case FlickrGroup:
            mGeneralList.removeAlbumsOfType(AlbumLink::Flickr);
            ++mSourceClears[AlbumLink::Flickr];
            break;
        case GooglePhotosGroup:
            mGeneralList.removeAlbumsOfType(AlbumLink::GooglePhotos);
            ++mSourceClears[AlbumLink::GooglePhotos];
            break;
        case IPhotoGroup:
            mIPhotoRollList.clear();
            mIPhotoAlbumList.clear();
            break;
        case ApertureGroup:
            mApertureList.clear();
            break;
        case PhotosAlbumsGroup:
            mPhotosAlbumList.clear();
            break;
        case PhotosUserAlbumsGroup:
            mPhotosUserAlbumList.clear();
            break;
        default:
            break;
        }
    }
    tell(clearGroupObserver, groupType);
}

void AlbumRefreshManager::clearAllForTesting()
{
    // The scan memory has its own mutex and is cleared before the manager lock is taken. The clear
    // counts and the album mutexes stay as they are.
    scanMemory().clear();
    ManagerLocker lock(mManagerMutex);
    for (AlbumEntryList *list : {&mGeneralList, &mIPhotoRollList, &mIPhotoAlbumList, &mApertureList,
                                 &mPhotosAlbumList, &mPhotosUserAlbumList})
        list->clear();
}

// ---- test seams

void AlbumRefreshManager::setForgetObserverForTesting(ForgetObserver observer)
{
    // Waits only for a copy in progress, not for a running observer: a call that tell has already
    // begun may still reach the former one after this returns.
    QMutexLocker lock(&observerMutex());
    forgetObserver() = std::move(observer);
}

void AlbumRefreshManager::setClearGroupObserverForTesting(ClearGroupObserver observer)
{
    // Clearing a Photos album tells this observer twice, once for each of its two groups, before
    // the forget observer hears of the album.
    QMutexLocker lock(&observerMutex());
    clearGroupObserver() = std::move(observer);
}

void AlbumRefreshManager::setScanObserverForTesting(ScanObserver observer)
{
    // This observer is called on the scanning thread before the folder is listed, once for each
    // scanFolder call, also when all files then come from the memory.
    QMutexLocker lock(&observerMutex());
    scanObserver() = std::move(observer);
}
