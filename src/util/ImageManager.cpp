// The document's image service: stored sizes and images, identification of image bytes and the
// size cache entries.
#include "util/ImageManager.h"

#include "core/DbFile.h"
#include "model/Document.h"
#include "util/CacheKey.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/Utilities.h"

#include <QMutex>

namespace {

const QSize kSvgSize(10000, 10000);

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

} // namespace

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

QSize ImageManager::imageSize(const QString &imageId) const
{
    if (imageId.isEmpty())
        return QSize();
    LockedCache<QString, QSize>::ScopedClaim claim(ImageCache::instance().imageSizeCache(), imageId);
    if (claim.found())
        return claim.value();
    QSize size;
    ImageCache &cache = ImageCache::instance();
    if (cache.isPlaceholder(imageId)) {
        size = cache.placeholder(imageId).size;
    } else if (mDocument) {
        if (DbFile *file = mDocument->dbFile())
            size = file->imageSize(imageId);
    }
    // An unknown size is not remembered: the image may be stored later.
    if (size.isValid())
        claim.insert(size, 1);
    return size;
}

QImage ImageManager::image(const CacheKey &key) const
{
    std::function<void(const CacheKey &)> hook;
    {
        QMutexLocker lock(&hookMutex());
        hook = imageRequestHook();
    }
    if (hook)
        hook(key);
    return renderImage(key);
}

QImage ImageManager::renderImage(const CacheKey &key) const
{
    if (key.hash().isEmpty())
        return QImage();
    // The effects are rendered by the effect pipeline; the plain image is cached under its own key.
    if (!key.effectsHash().isEmpty())
        return renderImage(key.withoutEffects());

    LockedCache<CacheKey, QImage>::ScopedClaim claim(ImageCache::instance().imageCache(), key);
    if (claim.found())
        return claim.value();
    const QString imageId = key.hash();
    const QSize size = key.size().isValid() ? key.size() : imageSize(imageId);
    if (size.isEmpty())
        return QImage();
    const QByteArray bytes = storedBytes(imageId);
    if (bytes.isEmpty())
        return QImage();
    QImage image = ImageHelper::readScaledImage(bytes, size, key.crop());
    if (image.isNull())
        return QImage();
    if (key.opacity() != 1.0)
        image = ImageHelper::imageWithOpacity(image, key.opacity());
    claim.insert(image, image.sizeInBytes());
    return image;
}

QByteArray ImageManager::storedBytes(const QString &imageId) const
{
    ImageCache &cache = ImageCache::instance();
    if (cache.isPlaceholder(imageId))
        return cache.placeholder(imageId).data;
    if (!mDocument)
        return QByteArray();
    DbFile *file = mDocument->dbFile();
    return file ? file->imageData(imageId) : QByteArray();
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
    const QSize found = ImageHelper::isSvgData(bytes) ? kSvgSize : ImageHelper::imageSizeFromData(bytes);
    if (found.isEmpty())
        return false;
    imageId = id;
    size = found;
    cacheImageSize(imageId, size);
    return true;
}

void ImageManager::cacheImageSize(const QString &imageId, const QSize &size)
{
    LockedCache<QString, QSize>::ScopedClaim claim(ImageCache::instance().imageSizeCache(), imageId);
    if (!claim.found())
        claim.insert(size, 1);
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
