// The document's image service. Its data side stores photos in the project file's image table
// (registration) and hands out their bytes, pixel sizes, formats and face records, and turns a
// photo URL into a `Link` (the bytes behind it) with the thumbnail, download and reload rules.
// Its image side turns a `CacheKey` into a decoded image, with or without the key's effects,
// and gives cached pixmaps with a substitute of another size while the right one is missing.
//
// The manager holds no cache of its own: everything lives in the process-wide `ImageCache`,
// whose locked caches let one thread build a missing entry while the others wait for it. All
// operations except the pixmap ones may run on any thread.
#pragma once

#include "core/DbFile.h"
#include "util/CacheKey.h"
#include "util/LinkPixmapKey.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class DbFileConnector;
class Document;
class HashPixmapLoadPayload;
class ImageEnhancement;
class ImageRegisterPayload;
class LinkPixmapLoadPayload;
class QObject;
struct Link;

// 0 when width and height are (fuzzily) equal or the size is empty, 1 landscape, 2 portrait.
int sizeOrientation(const QSizeF &size);
// Whether `a` is larger than `b` along its longer side, with `b` turned to the orientation of
// `a`; false when the widths or the heights are equal.
bool exceedsSize(const QSizeF &a, const QSizeF &b);

class ImageManager
{
public:
    using FaceInfo = DbFile::FaceInfo;

    // What the two image builders fill: the image, and the bytes it was made from.
    struct ImageLoadResult
    {
        QImage image;
        QByteArray data;
    };

    // Created by its document (after the document's file) and deleted by it (before the file).
    explicit ImageManager(Document *document);
    ~ImageManager();
    ImageManager(const ImageManager &) = delete;
    ImageManager &operator=(const ImageManager &) = delete;

    Document *document() const { return mDocument; }

    // ---- registration

    // Stores the bytes in the document's file (type 1: replacing the image of the reference
    // id) and returns their id; empty when they are no readable image or cannot be stored.
    // `face`: the face record stored with a new row (see DbFile::addImage).
    QString registerImageData(const QByteArray &bytes, int imageType, const QString &referenceId,
                              const FaceInfo *face = nullptr) const;
    // Loads the URL's full bytes (type 4: downloaded again) and registers them; `bytes` receives
    // what was loaded.
    QString registerImageFromUrl(const QUrl &url, int imageType, const QString &referenceId,
                                 QByteArray *bytes = nullptr) const;
    // The id of an image of `other` in this document: copied with its type when missing here.
    QString registerImageFromDocument(const QString &imageId, const Document *other) const;
    // The same with the other document's bytes and type already read: `imageId` when this
    // document holds the image, else the id of the stored bytes (empty when there are none).
    QString registerCopiedImage(const QString &imageId, const QByteArray &bytes, int imageType,
                                const FaceInfo *face = nullptr) const;

    // The registration jobs' forms of the two above: the image they give is held (kept by
    // `removeUnusedImages`) until `releaseHeldImage`, from the moment it is stored.
    QString registerHeldImageFromUrl(const QUrl &url, int imageType, const QString &referenceId,
                                     QByteArray *bytes) const;
    QString registerHeldCopiedImage(const QString &imageId, const QByteArray &bytes, int imageType,
                                    const FaceInfo *face = nullptr) const;
    void releaseHeldImage(const QString &imageId) const;
    // The images that registration jobs have stored and not yet handed to their requesters.
    QSet<QString> heldImageIds() const;
    // Deletes the stored photos (thumbnails stay) that neither set names and no job holds; no job
    // stores an image meanwhile.
    void removeUnusedImages(const QSet<QString> &usedImageIds,
                            const QSet<QString> &usedExternalImageIds) const;

    // The id (MD5 of the bytes as 32 lower-case hexadecimal digits) and pixel size of image
    // bytes. An SVG document counts as 10000 x 10000; other images take the size their header
    // gives, decoding only when it gives none (the decoded image is then cached). False, with
    // the id cleared, for empty bytes and bytes whose size cannot be determined. The size is
    // entered into the size cache.
    static bool identifyImageData(const QByteArray &bytes, QString &imageId, QSize &size);

    // ---- image data

    // The image's bytes: `bytes` when not null, else the placeholder's or the file's. Their
    // format is recorded in the format cache. Null on failure.
    QByteArray ensureImageData(const QString &imageId, const QByteArray &bytes = QByteArray()) const;
    // "jpeg", "png", ...; empty when it cannot be found.
    QString imageFormat(const QString &imageId) const;
    // The stored pixel size of an image: from the size cache, the built-in placeholders or the
    // document's file (then entered into the size cache); invalid when it is unknown, which is
    // not cached.
    QSize imageSize(const QString &imageId) const;
    // Records the size of an image where the size cache has no valid entry for it yet; an
    // invalid size is not recorded.
    static void cacheImageSize(const QString &imageId, const QSize &size);
    // True when an entry was removed.
    static bool removeCachedImageSize(const QString &imageId);

    // The stored face record; all zero when there is none, or when it was not made by the
    // current detector (state other than 10).
    FaceInfo faceInfo(const QString &imageId) const;
    // Stores the record of a face detector result (state 0 none, 1 failed, 2 no centre, 3 centre
    // found, with the centre relative to the image); false when nothing was stored.
    bool setFaceInfo(const QString &imageId, int detectorState, double centerX = 0, double centerY = 0) const;
    // The record a detector result gives.
    static FaceInfo faceInfoFromDetection(int detectorState, double centerX, double centerY);
    // Stores several records (made with faceInfoFromDetection; kind 0 is skipped) in one write.
    bool setFaceInfos(const QList<QPair<QString, FaceInfo>> &records) const;

    // Keeps the calling thread's connection to the document's file open while the returned
    // connector lives, so that a worker's run of store operations opens it once instead of once
    // per operation. Null when the document has no file. The owner of the file must not close it
    // meanwhile (a document's runners end before its file closes).
    std::unique_ptr<DbFileConnector> keepConnection() const;

    // The ids of the built-in placeholder images in a fresh random order.
    static QStringList placeholderHashes();

    // ---- links (any thread; blocks while downloading)

    // The bytes behind a photo URL, cached by URL. With `allowThumbnail` a local JPEG's EXIF
    // thumbnail serves when it is larger than `requestedSize`; a cached link smaller than the
    // requested size, or a thumbnail when none is allowed, is loaded again in full. `image`
    // receives the decoded picture when the size could only be found by decoding, and the
    // thumbnail when an embedded one was taken. An empty Link when nothing could be loaded.
    Link ensureLink(const QUrl &url, QImage *image = nullptr, bool allowThumbnail = false,
                    const QSizeF &requestedSize = QSizeF()) const;
    // The cached Link of the URL, or an empty one; never loads.
    Link cachedLink(const QUrl &url) const;
    // The bytes of the URL: a local file read directly, anything else downloaded (https, or http
    // to a loopback host). Empty on any error.
    QByteArray loadUrl(const QUrl &url) const;

    // ---- images (any thread)

    // The image of the key, with its effects when its effects hash is not empty. Given bytes
    // (not null) are used instead of the stored ones. While a `RequestRecorder` lives on the
    // calling thread, only a cached image is answered; a missing one is recorded instead.
    QImage image(const CacheKey &key, const QByteArray &bytes = QByteArray()) const;

    // Lets one thread find out which images a paint needs without building any of them: while
    // it lives, `image` on this thread answers from the caches and records every key it misses
    // (once each, in the order asked). Recorders nest; the innermost one records.
    class RequestRecorder
    {
    public:
        RequestRecorder();
        ~RequestRecorder();
        RequestRecorder(const RequestRecorder &) = delete;
        RequestRecorder &operator=(const RequestRecorder &) = delete;

        QList<CacheKey> missedKeys() const { return mKeys; }

    private:
        friend class ImageManager;
        void record(const CacheKey &key);

        RequestRecorder *mOuter = nullptr;
        QList<CacheKey> mKeys;
    };
    // The two cached paths; when `bytes` is null and the build loaded them, they are handed back.
    QImage imageWithEffects(const CacheKey &key, QByteArray &bytes) const;
    QImage imageWithoutEffects(const CacheKey &key, QByteArray &bytes) const;
    // The builders behind them.
    bool _createImageWithEffects(const CacheKey &key, ImageLoadResult &result) const;
    bool _createImageWithoutEffects(const CacheKey &key, ImageLoadResult &result) const;
    // The enabled effects of the key applied in order, up to the first that fails.
    QImage applyEffects(const CacheKey &key, const QImage &image) const;
    // The source with the automatic brightness correction and/or sharpening, cached under the key
    // when `cache` is set. Null while the view animates, except for a render scene's request (an
    // order PDF must not fail because the editor zooms meanwhile).
    QImage enhancedImage(const CacheKey &key, const QImage &source, bool cache, bool brightness, bool sharpen,
                         const ImageEnhancement &enhancement, bool forRenderScene = false) const;
    // How often the stored bytes of the key's image failed to decode in this process.
    static int decodeFailureCount(const CacheKey &key);

    // ---- pixmaps (GUI thread)

    // The cached pixmap of the key; else the cached one of the same image and effects whose
    // width is nearest, fast-scaled to the key's size (`isSubstitute` true); else null.
    QPixmap pixmap(const CacheKey &key, bool *isSubstitute = nullptr) const;
    QPixmap substitutePixmap(const CacheKey &key) const;
    QPixmap linkPixmap(const QUrl &url, const QSize &size, Qt::AspectRatioMode mode,
                       bool *isSubstitute = nullptr) const;

    // ---- background requests (GUI thread)
    //
    // The runners answer the payload's receiver through its member. Per requester the manager
    // keeps the latest request; a result that a newer request superseded arrives `stale`, or,
    // for registrations, not at all.

    // Registers the payload's URL (or, for the document variant, its image of the source
    // document), prepares the first rendition and the face record.
    void registerImageAsync(const ImageRegisterPayload &payload);
    void registerImageFromDocumentAsync(const ImageRegisterPayload &payload);
    // False, starting and recording nothing, when the key has no image id. A requester with a
    // load in flight gets no second runner (its entry only moves to the new key), except image
    // item graphics asking for a larger size than a running or queued load of theirs.
    bool loadPixmapAsync(const HashPixmapLoadPayload &payload);
    // A forced load always starts and records nothing; otherwise a runner starts only when the
    // requester has none pending, and the request is recorded.
    void loadLinkPixmapAsync(const LinkPixmapLoadPayload &payload, bool force = false);
    // Cancels the first running or queued load of the grid item; false when there is none.
    bool cancelLinkPixmapLoad(QObject *gridItem);
    // Forgets the pending pixmap and link loads, so that later requests start anew; the latest
    // registrations stay.
    void dropPendingLoads();
    // Forgets the requester's running registration: it ends without an answer (its photo stays
    // stored and is no longer held). For a box whose photo was changed there and then.
    void forgetRegistration(const QObject *requester) { mLatestRegistrations.remove(requester); }

    // Inspection of the request tables.
    bool hasPendingPixmapLoad(const QObject *requester) const
    {
        return pendingOf(mPendingPixmapLoads, requester) != nullptr;
    }
    CacheKey pendingPixmapLoad(const QObject *requester) const
    {
        const CacheKey *key = pendingOf(mPendingPixmapLoads, requester);
        return key ? *key : CacheKey();
    }
    bool hasPendingLinkLoad(const QObject *requester) const
    {
        return pendingOf(mPendingLinkLoads, requester) != nullptr;
    }
    LinkPixmapKey pendingLinkLoad(const QObject *requester) const
    {
        const LinkPixmapKey *key = pendingOf(mPendingLinkLoads, requester);
        return key ? *key : LinkPixmapKey();
    }
    QString latestRegistration(const QObject *requester) const
    {
        return mLatestRegistrations.value(requester);
    }

    // Lets the project file identify the bytes it stores and report the sizes it holds; the
    // program entry and the test entry call it once.
    static void registerProjectFileHooks();

    // Test seams: told of every key asked of `image`, and of every image manager being destroyed.
    // An empty function removes the hook.
    static void setImageRequestHookForTesting(std::function<void(const CacheKey &key)> hook);
    static void setDestructionHookForTesting(std::function<void(ImageManager *manager)> hook);

private:
    friend class HashPixmapLoadRunner;
    friend class LinkPixmapLoadRunner;
    friend class ImageRegisterRunner;

    DbFile *file() const;
    // Runs the store under the registration lock and holds the id it gives.
    QString storeHeld(const std::function<QString()> &store) const;
    // The bytes behind `url` (fetched anew for an external image), also copied to `bytes`.
    QByteArray urlData(const QUrl &url, int imageType, QByteArray *bytes) const;

    Document *mDocument = nullptr;
    // Held images with their hold counts (any thread).
    mutable QMutex mHeldMutex;
    mutable QHash<QString, int> mHeldImageIds;
    // A load in flight with the requester it belongs to. Once a requester is gone, its address
    // can come back for a new object, which must neither inherit the old entry (and wait for a
    // result that goes nowhere) nor lose its own to the old runner.
    template <typename Key>
    struct PendingLoad
    {
        QPointer<const QObject> requester;
        Key key;
    };
    template <typename Key>
    using PendingLoads = QHash<const QObject *, PendingLoad<Key>>;

    // The key pending for the live `requester`, else null.
    template <typename Key>
    static const Key *pendingOf(const PendingLoads<Key> &loads, const QObject *requester)
    {
        const auto entry = loads.constFind(requester);
        return entry != loads.constEnd() && entry->requester.data() == requester ? &entry->key : nullptr;
    }
    template <typename Key>
    static void recordPending(PendingLoads<Key> &loads, const QObject *requester, const Key &key)
    {
        loads.insert(requester, PendingLoad<Key>{requester, key});
    }
    // Takes the entry at `address` when it still belongs to the runner's `requester` (which may
    // be gone by now), and gives its key; an entry of a newer object at that address stays.
    template <typename Key>
    static std::optional<Key> takePending(PendingLoads<Key> &loads, const QObject *address,
                                          const QPointer<const QObject> &requester)
    {
        const auto entry = loads.find(address);
        if (entry == loads.end() || entry->requester.data() != requester.data())
            return std::nullopt;
        const Key key = entry->key;
        loads.erase(entry);
        return key;
    }

    // The request tables, by requester (never dereferenced; GUI thread only).
    QHash<const QObject *, QString> mLatestRegistrations;
    PendingLoads<CacheKey> mPendingPixmapLoads;
    PendingLoads<LinkPixmapKey> mPendingLinkLoads;
};
