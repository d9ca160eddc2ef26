// Identification of image bytes and the size cache entries of the image service.
#include "util/ImageManager.h"

#include "core/DbFile.h"
#include "util/ImageCache.h"
#include "util/ImageHelper.h"
#include "util/Utilities.h"

namespace {

const QSize kSvgSize(10000, 10000);

} // namespace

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
