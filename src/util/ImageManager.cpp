// The document's image service: registration, image data, links, images with and without
// effects, and pixmaps.
#include "util/ImageManager.h"

#include "core/AsyncQueueManager.h"
#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "core/PhotosManager.h"
#include "graphics/ImageItemGraphics.h"
#include "model/Document.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "services/GooglePhotosPickerManager.h"
#include "services/SyncRequest.h"
#include "util/ApplicationClipboard.h"
#include "util/ApplyEffectsHelper.h"
#include "util/CacheKey.h"
#include "util/ExifHeader.h"
#include "util/HashPixmapLoadRunner.h"
#include "util/ImageCache.h"
#include "util/ImageFromDocumentRegisterRunner.h"
#include "util/ImageHelper.h"
#include "util/Link.h"
#include "util/LinkPixmapLoadRunner.h"
#include "util/Utilities.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cmath>
#include <map>

namespace {

const QSize kSvgSize(10000, 10000);
// Every record the current face detector stores carries this state.
constexpr qint32 kFaceState = 10;
// The text of a corrected picture naming the corrections it was made with.
const QString kEnhancementText = QStringLiteral("velmoraCorrections");

QMutex &hookMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<void(const CacheKey &)> &imageRequestHook()
{
    static std::function<void(const CacheKey &)> hook;
    return hook;
}

std::function<void(ImageManager *)> &destructionHook()
{
    static std::function<void(ImageManager *)> hook;
    return hook;
}

QMutex &decodeFailureMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, int> &decodeFailureCounts()
{
    static QHash<QString, int> counts;
    return counts;
}

void countDecodeFailure(const QString &imageId)
{
    QMutexLocker lock(&decodeFailureMutex());
    ++decodeFailureCounts()[imageId];
}

// URLs in log lines lose their user info, query and fragment: capability links keep their
// secrets there.
QString loggableUrl(const QUrl &url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QByteArray readLocalFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    if (file.size() > DbFile::MaximumBlobBytes)
        return QByteArray();
    return file.readAll();
}

CacheKey plainKey(const QString &imageId)
{
    return CacheKey(imageId);
}

thread_local ImageManager::RequestRecorder *currentRecorder = nullptr;

} // namespace

ImageManager::RequestRecorder::RequestRecorder() : mOuter(currentRecorder)
{
    currentRecorder = this;
}

ImageManager::RequestRecorder::~RequestRecorder()
{
    currentRecorder = mOuter;
}

void ImageManager::RequestRecorder::record(const CacheKey &key)
{
    if (!mKeys.contains(key))
        mKeys.append(key);
}

int sizeOrientation(const QSizeF &size)
{
    return ImageHelper::orientationOfSize(size);
}

bool exceedsSize(const QSizeF &a, const QSizeF &b)
{
    if (a.width() == b.width() || a.height() == b.height())
        return false;
    QSizeF other = b;
    const int orientationA = sizeOrientation(a);
    const int orientationB = sizeOrientation(b);
    if (orientationA != orientationB && orientationA != 0 && orientationB != 0)
        other.transpose();
    if (orientationA == 1)
        return a.width() > other.width();
    return a.height() > other.height();
}

ImageManager::ImageManager(Document *document) : mDocument(document) {}

ImageManager::~ImageManager()
{
    std::function<void(ImageManager *)> hook;
    {
        QMutexLocker lock(&hookMutex());
        hook = destructionHook();
    }
    if (hook)
        hook(this);
}

DbFile *ImageManager::file() const
{
    return mDocument ? mDocument->dbFile() : nullptr;
}

// ---- registration

QString ImageManager::registerImageData(const QByteArray &bytes, int imageType, const QString &referenceId,
                                        const FaceInfo *face) const
{
    if (!ImageHelper::isValidImageData(bytes)) {
        qDebug().noquote() << "ImageManager::registerImageData"
                           << "E2. invalid imageData!";
        return QString();
    }
    QString imageId;
    if (DbFile *dbFile = file()) {
        imageId = imageType == DbFile::ThumbnailImage ? dbFile->replaceImageForReference(bytes, referenceId)
                                                      : dbFile->addImage(bytes, imageType, referenceId, face);
    }
    if (imageId.isEmpty()) {
        qDebug().noquote() << "ImageManager::registerImageData"
                           << "E1. image couldn't be stored in the cache!";
        return QString();
    }
    return imageId;
}

QByteArray ImageManager::urlData(const QUrl &url, int imageType, QByteArray *bytes) const
{
    if (imageType == DbFile::ExternalImage)
        ImageCache::instance().linkCache().remove(url);
    const Link link = ensureLink(url, nullptr, false, QSizeF());
    if (bytes)
        *bytes = link.data;
    return link.data;
}

QString ImageManager::registerImageFromUrl(const QUrl &url, int imageType, const QString &referenceId,
                                           QByteArray *bytes) const
{
    return registerImageData(urlData(url, imageType, bytes), imageType, referenceId);
}

QString ImageManager::registerImageFromDocument(const QString &imageId, const Document *other) const
{
    DbFile *dbFile = file();
    if (dbFile && dbFile->hasImage(imageId))
        return imageId;
    if (!other || !other->dbFile())
        return QString();
    int type = DbFile::PhotoImage;
    const QByteArray bytes = other->dbFile()->imageData(imageId, &type);
    return registerCopiedImage(imageId, bytes, type);
}

QString ImageManager::registerCopiedImage(const QString &imageId, const QByteArray &bytes, int imageType,
                                          const FaceInfo *face) const
{
    DbFile *dbFile = file();
    if (!imageId.isEmpty() && dbFile && dbFile->hasImage(imageId))
        return imageId;
    if (bytes.isEmpty())
        return QString();
    return registerImageData(bytes, imageType, QString(), face);
}

QString ImageManager::storeHeld(const std::function<QString()> &store) const
{
    QMutexLocker lock(&mHeldMutex);
    const QString imageId = store();
    if (!imageId.isEmpty())
        ++mHeldImageIds[imageId];
    return imageId;
}

QString ImageManager::registerHeldImageFromUrl(const QUrl &url, int imageType, const QString &referenceId,
                                               QByteArray *bytes) const
{
    // The download runs outside the lock; only the store is held.
    const QByteArray data = urlData(url, imageType, bytes);
    return storeHeld([&] { return registerImageData(data, imageType, referenceId); });
}

QString ImageManager::registerHeldCopiedImage(const QString &imageId, const QByteArray &bytes, int imageType,
                                              const FaceInfo *face) const
{
    return storeHeld([&] { return registerCopiedImage(imageId, bytes, imageType, face); });
}

void ImageManager::releaseHeldImage(const QString &imageId) const
{
    if (imageId.isEmpty())
        return;
    QMutexLocker lock(&mHeldMutex);
    auto found = mHeldImageIds.find(imageId);
    if (found == mHeldImageIds.end())
        return;
    if (--found.value() <= 0)
        mHeldImageIds.erase(found);
}

QSet<QString> ImageManager::heldImageIds() const
{
    QMutexLocker lock(&mHeldMutex);
    QSet<QString> ids;
    for (auto it = mHeldImageIds.cbegin(); it != mHeldImageIds.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

void ImageManager::removeUnusedImages(const QSet<QString> &usedImageIds,
                                      const QSet<QString> &usedExternalImageIds) const
{
    DbFile *dbFile = file();
    if (!dbFile)
        return;
    QMutexLocker lock(&mHeldMutex);
    QSet<QString> used = usedImageIds;
    for (auto it = mHeldImageIds.cbegin(); it != mHeldImageIds.cend(); ++it)
        used.insert(it.key());
    dbFile->removeUnusedImages(used, usedExternalImageIds);
}

bool ImageManager::identifyImageData(const QByteArray &bytes, QString &imageId, QSize &size)
{
    imageId.clear();
    size = QSize();
    if (bytes.isEmpty())
        return false;
    const QString id = md5Hex(bytes);
    if (id.isEmpty())
        return false;

    LockedCache<CacheKey, QImage>::ScopedClaim claim(ImageCache::instance().imageCache(), plainKey(id));
    if (claim.found()) {
        imageId = id;
        size = claim.value().size();
        cacheImageSize(imageId, size);
        return true;
    }
    QImage decoded;
    const QSize found =
        ImageHelper::isSvgData(bytes) ? kSvgSize : ImageHelper::imageSizeFromData(bytes, &decoded);
    if (found.isEmpty())
        return false;
    if (!decoded.isNull())
        claim.insert(decoded, decoded.sizeInBytes());
    imageId = id;
    size = found;
    cacheImageSize(imageId, size);
    return true;
}

// ---- image data

QByteArray ImageManager::ensureImageData(const QString &imageId, const QByteArray &bytes) const
{
    if (imageId.isEmpty()) {
        qDebug().noquote() << "ImageManager::ensureImageData"
                           << "E1. hash is null!";
        return QByteArray();
    }
    QByteArray data = bytes;
    if (data.isNull()) {
        ImageCache &cache = ImageCache::instance();
        if (cache.isPlaceholder(imageId))
            data = cache.placeholder(imageId).data;
        else if (DbFile *dbFile = file())
            data = dbFile->imageData(imageId);
        if (data.isEmpty()) {
            qDebug().noquote() << "ImageManager::ensureImageData"
                               << "E2. can not load imageData for hash!";
            return QByteArray();
        }
    }
    LockedCache<QString, QString>::ScopedClaim claim(ImageCache::instance().imageFormatCache(), imageId);
    if (!claim.found()) {
        const QString format = ImageHelper::imageFormatFromData(data);
        if (!format.isEmpty())
            claim.insert(format, 1);
    }
    return data;
}

QString ImageManager::imageFormat(const QString &imageId) const
{
    if (imageId.isEmpty())
        return QString();
    LockedCache<QString, QString> &cache = ImageCache::instance().imageFormatCache();
    QString format;
    if (cache.peek(imageId, format))
        return format;
    ensureImageData(imageId);
    if (cache.peek(imageId, format))
        return format;
    return QString();
}

QSize ImageManager::imageSize(const QString &imageId) const
{
    if (imageId.isEmpty())
        return QSize();
    LockedCache<QString, QSize>::ScopedClaim claim(ImageCache::instance().imageSizeCache(), imageId);
    if (claim.found())
        return claim.value();
    QSize size;
    ImageCache &cache = ImageCache::instance();
    if (cache.isPlaceholder(imageId))
        size = cache.placeholder(imageId).size;
    else if (DbFile *dbFile = file())
        size = dbFile->imageSize(imageId);
    // An unknown size is not remembered: the image may be stored later.
    if (size.isValid())
        claim.insert(size, 1);
    return size;
}

void ImageManager::cacheImageSize(const QString &imageId, const QSize &size)
{
    if (imageId.isEmpty() || !size.isValid())
        return;
    LockedCache<QString, QSize> &cache = ImageCache::instance().imageSizeCache();
    LockedCache<QString, QSize>::ScopedClaim claim(cache, imageId);
    if (!claim.found())
        claim.insert(size, 1);
    else if (!claim.value().isValid())
        cache.insert(imageId, size, 1);
}

bool ImageManager::removeCachedImageSize(const QString &imageId)
{
    return ImageCache::instance().imageSizeCache().remove(imageId);
}

ImageManager::FaceInfo ImageManager::faceInfo(const QString &imageId) const
{
    DbFile *dbFile = file();
    if (imageId.isEmpty() || !dbFile)
        return FaceInfo();
    const FaceInfo info = dbFile->faceInfo(imageId);
    if (info.kind == 0 || info.faceState == kFaceState)
        return info;
    return FaceInfo();
}

ImageManager::FaceInfo ImageManager::faceInfoFromDetection(int detectorState, double centerX, double centerY)
{
    FaceInfo info;
    switch (detectorState) {
    case 0:
    case 1:
        return info;
    case 2:
        info.kind = 1;
        break;
    case 3:
        info.kind = 2;
        info.centerX = centerX;
        info.centerY = centerY;
        break;
    default:
        info.kind = 0;
        break;
    }
    info.faceState = kFaceState;
    return info;
}

bool ImageManager::setFaceInfo(const QString &imageId, int detectorState, double centerX,
                               double centerY) const
{
    DbFile *dbFile = file();
    if (imageId.isEmpty() || !dbFile)
        return false;
    const FaceInfo info = faceInfoFromDetection(detectorState, centerX, centerY);
    if (info.kind == 0)
        return false;
    return dbFile->setFaceInfo(imageId, info);
}

bool ImageManager::setFaceInfos(const QList<QPair<QString, FaceInfo>> &records) const
{
    DbFile *dbFile = file();
    if (!dbFile)
        return false;
    return records.isEmpty() || dbFile->setFaceInfos(records);
}

std::unique_ptr<DbFileConnector> ImageManager::keepConnection() const
{
    DbFile *dbFile = file();
    if (!dbFile)
        return nullptr;
    return std::make_unique<DbFileConnector>(dbFile);
}

QStringList ImageManager::placeholderHashes()
{
    return ImageCache::instance().placeholderHashes();
}

// ---- links

Link ImageManager::ensureLink(const QUrl &url, QImage *image, bool allowThumbnail,
                              const QSizeF &requestedSize) const
{
    const bool isLibraryLink = url.scheme() == QLatin1String("appleidentifier");
    const bool isPickerLink = !isLibraryLink && GooglePhotosPickerManager::isPickerLink(url);

    LockedCache<QUrl, Link> &cache = ImageCache::instance().linkCache();
    Link link;
    {
        LockedCache<QUrl, Link>::ScopedClaim claim(cache, url);
        if (claim.found()) {
            link = claim.value();
        } else {
            QByteArray data;
            bool reduced = false;
            // The embedded thumbnail as decoded here: handed on, so that it is not decoded again.
            QImage decodedThumbnail;

            if (allowThumbnail && url.isLocalFile()) {
                QFile file(url.toLocalFile());
                if (file.open(QIODevice::ReadOnly)) {
                    ExifHeader header;
                    const QString suffix = QFileInfo(file.fileName()).completeSuffix().toLower();
                    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
                        header.loadFromJpeg(&file);
                    else
                        header.read(&file);
                    const QImage thumbnail = header.orientedThumbnail();
                    if (!thumbnail.isNull() &&
                        (!requestedSize.isValid() ||
                         exceedsSize(QSizeF(thumbnail.size()), QSizeF(requestedSize.toSize())))) {
                        QBuffer buffer(&data);
                        buffer.open(QIODevice::WriteOnly);
                        thumbnail.save(&buffer, "JPG");
                        reduced = true;
                        decodedThumbnail = thumbnail;
                    }
                }
            }

            if (isLibraryLink) {
                // The photo library of this platform gives no bytes for an identifier.
                PhotosManager::instance();
                reduced = allowThumbnail;
            }

            if (!reduced && data.isEmpty()) {
                if (isPickerLink)
                    data = GooglePhotosPickerManager::instance()->fetchImageBytes(url);
                else
                    data = loadUrl(url);
                if (data.isEmpty()) {
                    qDebug().noquote() << Q_FUNC_INFO << "Failed to load image data for:" << loggableUrl(url);
                    return Link();
                }
            }

            link.url = url;
            link.data = data;
            if (!decodedThumbnail.isNull() && !data.isEmpty()) {
                link.size = decodedThumbnail.size();
                if (image)
                    *image = decodedThumbnail;
            } else {
                link.size = data.isEmpty() ? QSize() : ImageHelper::imageSizeFromData(data, image);
            }
            link.isThumbnail = reduced;
            if (link.data.isNull() || link.size.isEmpty()) {
                qDebug().noquote() << Q_FUNC_INFO << "can not load link!";
                return link;
            }
            claim.insert(link, link.data.size());
        }
    }

    bool reload = false;
    if (!allowThumbnail && link.isThumbnail) {
        reload = true;
    } else if (isLibraryLink) {
        reload = requestedSize.isValid() && link.size.width() < 0.5 * requestedSize.width() &&
                 link.size.height() < 0.5 * requestedSize.height();
    } else {
        // A thumbnail that the size test takes for this request stays: a square request is
        // compared by its height here and by the thumbnail's width when the thumbnail is taken,
        // which would throw away every thumbnail it just took for a square tile.
        reload = requestedSize.isValid() && exceedsSize(requestedSize, QSizeF(link.size)) &&
                 !(link.isThumbnail && exceedsSize(QSizeF(link.size), QSizeF(requestedSize.toSize())));
    }
    if (!reload)
        return link;

    cache.remove(url);
    // What was decoded belongs to the link given up.
    if (image)
        *image = QImage();
    QSizeF nextSize;
    if (isLibraryLink) {
        const double side = std::trunc(qMax(requestedSize.width(), requestedSize.height()));
        nextSize = QSizeF(side, side);
    }
    return ensureLink(url, nullptr, allowThumbnail && isLibraryLink, nextSize);
}

Link ImageManager::cachedLink(const QUrl &url) const
{
    Link link;
    if (ImageCache::instance().linkCache().peek(url, link))
        return link;
    return Link();
}

QByteArray ImageManager::loadUrl(const QUrl &url) const
{
    if (url.isLocalFile())
        return readLocalFile(url.toLocalFile());
    int errorCode = 0;
    QString errorText;
    const QByteArray body = syncGet(url, &errorCode, &errorText);
    if (errorCode != 0) {
        // The toolkit's error text names the whole address.
        for (const QString &form :
             {url.toString(), url.toDisplayString(), QString::fromUtf8(url.toEncoded())})
            errorText.replace(form, loggableUrl(url));
        qDebug().noquote() << QStringLiteral("ImageManager::loadUrl(%1) networkError(%2) errorString(%3)")
                                  .arg(loggableUrl(url))
                                  .arg(errorCode)
                                  .arg(errorText);
        // An error page is no photo, whatever it holds.
        return QByteArray();
    }
    return body;
}

// ---- images

QImage ImageManager::image(const CacheKey &key, const QByteArray &bytes) const
{
    if (RequestRecorder *recorder = currentRecorder) {
        QImage cached;
        if (key.hash().isEmpty())
            return cached;
        ImageCache &caches = ImageCache::instance();
        auto &cache = key.effectsHash().isEmpty() ? caches.imageCache() : caches.effectImageCache();
        if (!cache.peek(key, cached))
            recorder->record(key);
        return cached;
    }
    std::function<void(const CacheKey &)> hook;
    {
        QMutexLocker lock(&hookMutex());
        hook = imageRequestHook();
    }
    if (hook)
        hook(key);

    if (ApplicationClipboard::instance()->isAnimating())
        qInfo().noquote() << "ImageManager::image() called while animation is running!";
    if (key.hash().isEmpty()) {
        qDebug().noquote() << "ImageManager::image"
                           << "E1. invalid hash key!";
        return QImage();
    }
    QByteArray data = bytes;
    if (key.effectsHash().isEmpty())
        return imageWithoutEffects(key, data);
    return imageWithEffects(key, data);
}

namespace {

using BuildFunction = bool (ImageManager::*)(const CacheKey &, ImageManager::ImageLoadResult &) const;

QImage cachedImage(const ImageManager *manager, LockedCache<CacheKey, QImage> &cache,
                   const CacheKey &claimKey, const CacheKey &buildKey, BuildFunction build, QByteArray &bytes)
{
    LockedCache<CacheKey, QImage>::ScopedClaim claim(cache, claimKey);
    if (claim.found())
        return claim.value();
    ImageManager::ImageLoadResult result;
    result.data = bytes;
    const bool built = (manager->*build)(buildKey, result);
    if (bytes.isNull() && !result.data.isNull())
        bytes = result.data;
    QImage image = built ? result.image : QImage();
    if (!image.isNull() && claimKey.opacity() < 1.0)
        image = ImageHelper::imageWithOpacity(image, claimKey.opacity());
    if (built && !image.isNull())
        claim.insert(image, image.sizeInBytes());
    return image;
}

} // namespace

QImage ImageManager::imageWithEffects(const CacheKey &key, QByteArray &bytes) const
{
    return cachedImage(this, ImageCache::instance().effectImageCache(), key, key,
                       &ImageManager::_createImageWithEffects, bytes);
}

QImage ImageManager::imageWithoutEffects(const CacheKey &key, QByteArray &bytes) const
{
    return cachedImage(this, ImageCache::instance().imageCache(), key, key.withoutEffects(),
                       &ImageManager::_createImageWithoutEffects, bytes);
}

bool ImageManager::_createImageWithEffects(const CacheKey &key, ImageLoadResult &result) const
{
    result.image = imageWithoutEffects(key.withoutEffectsAndOpacity(), result.data);
    if (result.image.isNull()) {
        qDebug().noquote() << "ImageManager::_createImageWithEffects"
                           << "E7. can not render Effect image with scaled size!";
        return false;
    }
    result.image = applyEffects(key, result.image);
    if (result.image.isNull()) {
        qDebug().noquote() << "ImageManager::_createImageWithEffects"
                           << "can not create image";
        return false;
    }
    return true;
}

bool ImageManager::_createImageWithoutEffects(const CacheKey &key, ImageLoadResult &result) const
{
    const QString imageId = key.hash();
    if (key.size().isEmpty()) {
        result.data = ensureImageData(imageId, result.data);
        if (result.data.isNull())
            return false;
        result.image = ImageHelper::imageFromData(result.data);
        if (result.image.isNull()) {
            countDecodeFailure(imageId);
            qDebug().noquote() << "ImageManager::_createImageWithoutEffects"
                               << "E3. QImage::fromData() failed!";
            return false;
        }
    } else {
        QImage stored;
        if (ImageCache::instance().imageCache().peek(plainKey(imageId), stored) && !stored.isNull()) {
            result.image = ImageHelper::scaledImageFromImage(stored, key.size(), key.crop());
        } else {
            result.data = ensureImageData(imageId, result.data);
            if (result.data.isNull())
                return false;
            result.image = ImageHelper::readScaledImage(result.data, key.size(), key.crop());
            if (result.image.isNull()) {
                qDebug().noquote() << "ImageManager::_createImageWithoutEffects"
                                   << "W1. scaledImageFromImageData failed, using original image!";
                const QImage original = imageWithoutEffects(plainKey(imageId), result.data);
                if (original.isNull()) {
                    qDebug().noquote() << "ImageManager::_createImageWithoutEffects"
                                       << "E5. can not create original image!";
                    return false;
                }
                result.image = ImageHelper::scaledImageFromImage(original, key.size(), key.crop());
            }
        }
    }
    if (result.image.isNull()) {
        qDebug().noquote() << "ImageManager::_createImageWithoutEffects"
                           << "can not create image";
        return false;
    }
    return true;
}

QImage ImageManager::applyEffects(const CacheKey &key, const QImage &image) const
{
    ApplyEffectsHelper helper(this, key, image);
    if (helper.prepare()) {
        // Only enabled effects: the key's effects hash counts no other.
        QList<const ImageEffect *> enabled;
        for (const ImageEffect *effect : key.effects().effects()) {
            if (effect && effect->enabled())
                enabled.append(effect);
        }
        helper.applyAll(enabled);
    }
    return helper.result();
}

QImage ImageManager::enhancedImage(const CacheKey &key, const QImage &source, bool cache, bool brightness,
                                   bool sharpen, const ImageEnhancement &enhancement,
                                   bool forRenderScene) const
{
    if (!forRenderScene && ApplicationClipboard::instance()->isAnimating())
        return QImage();
    if (key.hash().isEmpty()) {
        qDebug().noquote() << "ImageManager::enhancedImage"
                           << "E1. invalid hash key!";
        return QImage();
    }
    if (!brightness && !sharpen)
        return source;
    // The key names the photo, not the corrections: an entry carries the switches it was made
    // with, so an order made with other switches than an earlier one gets its own picture.
    const QString corrections = QStringLiteral("%1%2").arg(brightness ? 'b' : '-', sharpen ? 's' : '-');
    const auto corrected = [&] {
        QImage image = source;
        if (brightness)
            image = ImageHelper::automaticBrightness(image, enhancement);
        if (sharpen)
            image = ImageHelper::automaticEnhance(image, enhancement);
        image.setText(kEnhancementText, corrections);
        return image;
    };
    LockedCache<CacheKey, QImage> &images = ImageCache::instance().effectImageCache();
    LockedCache<CacheKey, QImage>::ScopedClaim claim(images, key);
    if (!claim.found()) {
        const QImage image = corrected();
        if (cache && !image.isNull())
            claim.insert(image, image.sizeInBytes());
        return image;
    }
    if (claim.value().text(kEnhancementText) == corrections)
        return claim.value();
    const QImage image = corrected();
    if (cache && !image.isNull())
        images.insert(key, image, image.sizeInBytes());
    return image;
}

int ImageManager::decodeFailureCount(const CacheKey &key)
{
    QMutexLocker lock(&decodeFailureMutex());
    return decodeFailureCounts().value(key.hash(), 0);
}

// ---- pixmaps

QPixmap ImageManager::pixmap(const CacheKey &key, bool *isSubstitute) const
{
    bool substitute = false;
    QPixmap found = ImageCache::instance().pixmap(key);
    if (found.isNull()) {
        const QPixmap other = substitutePixmap(key);
        if (!other.isNull()) {
            found = other.scaled(key.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            substitute = !found.isNull();
        }
    }
    if (isSubstitute)
        *isSubstitute = substitute;
    return found;
}

QPixmap ImageManager::substitutePixmap(const CacheKey &key) const
{
    ImageCache &cache = ImageCache::instance();
    std::map<int, CacheKey> byDistance;
    const QList<CacheKey> keys = cache.pixmapKeys();
    for (const CacheKey &cached : keys) {
        if (cached.hash() != key.hash() || cached.effectsHash() != key.effectsHash())
            continue;
        byDistance[qAbs(key.size().width() - cached.size().width())] = cached;
    }
    if (byDistance.empty())
        return QPixmap();
    return cache.pixmap(byDistance.begin()->second);
}

QPixmap ImageManager::linkPixmap(const QUrl &url, const QSize &size, Qt::AspectRatioMode mode,
                                 bool *isSubstitute) const
{
    return ImageCache::instance().linkPixmap(url, size, mode, isSubstitute);
}

// ---- background requests

void ImageManager::registerImageAsync(const ImageRegisterPayload &payload)
{
    (new ImageRegisterRunner(this, payload))->start();
}

void ImageManager::registerImageFromDocumentAsync(const ImageRegisterPayload &payload)
{
    (new ImageFromDocumentRegisterRunner(this, payload))->start();
}

bool ImageManager::loadPixmapAsync(const HashPixmapLoadPayload &payload)
{
    const CacheKey key = payload.cacheKey();
    if (key.hash().isEmpty())
        return false;
    QObject *requester = payload.receiver();
    if (!pendingOf(mPendingPixmapLoads, requester)) {
        (new HashPixmapLoadRunner(this, payload))->start();
    } else if (qobject_cast<ImageItemGraphics *>(requester) &&
               AsyncQueueManager::instance()->replaceSmallerPixmapLoad(payload)) {
        (new HashPixmapLoadRunner(this, payload))->start();
    }
    recordPending(mPendingPixmapLoads, requester, key);
    return true;
}

void ImageManager::loadLinkPixmapAsync(const LinkPixmapLoadPayload &payload, bool force)
{
    if (force) {
        (new LinkPixmapLoadRunner(this, payload))->start();
        return;
    }
    QObject *requester = payload.receiver();
    if (!pendingOf(mPendingLinkLoads, requester))
        (new LinkPixmapLoadRunner(this, payload))->start();
    Link link;
    link.url = payload.url;
    recordPending(mPendingLinkLoads, requester, LinkPixmapKey(link, payload.size));
}

void ImageManager::dropPendingLoads()
{
    mPendingPixmapLoads.clear();
    mPendingLinkLoads.clear();
}

bool ImageManager::cancelLinkPixmapLoad(QObject *gridItem)
{
    if (!gridItem)
        return false;
    return AsyncQueueManager::instance()->cancelForReceiver(gridItem);
}

void ImageManager::registerProjectFileHooks()
{
    DbFile::setImageIdentification(&ImageManager::identifyImageData);
    DbFile::setImageSizeCache(&ImageManager::cacheImageSize);
}

void ImageManager::setImageRequestHookForTesting(std::function<void(const CacheKey &)> hook)
{
    QMutexLocker lock(&hookMutex());
    imageRequestHook() = std::move(hook);
}

void ImageManager::setDestructionHookForTesting(std::function<void(ImageManager *)> hook)
{
    QMutexLocker lock(&hookMutex());
    destructionHook() = std::move(hook);
}
