// The order-PDF engine: image drawing with the lookup of the written image object.
#include "cart/ZelPdfEngine.h"

#include "model/PdfRenderInfo.h"

#include <QDebug>
#include <QPainter>

namespace {

// The engine's image cache (an image's cache key to the number of the image object written for
// it) and its list of embedded files are private members of the engine's private part. The
// explicit instantiation of a class template may name private members; the friend function it
// defines hands out the member pointer.
template <typename Tag, auto Member> struct PrivateMember
{
    friend auto privateMember(Tag) { return Member; }
};

struct ImageCache
{
};
auto privateMember(ImageCache);
template struct PrivateMember<ImageCache, &QPdfEnginePrivate::imageCache>;

struct FileCache
{
};
auto privateMember(FileCache);
template struct PrivateMember<FileCache, &QPdfEnginePrivate::fileCache>;

} // namespace

ZelPdfEngine::ZelPdfEngine() = default;

ZelPdfEngine::~ZelPdfEngine() = default;

QPdfEnginePrivate *ZelPdfEngine::privateOf(QPdfEngine *engine)
{
    if (!engine)
        return nullptr;
    // A pointer to the protected member, formed through this class, reaches it in any engine.
    auto privatePart = &ZelPdfEngine::d_ptr;
    return static_cast<QPdfEnginePrivate *>((engine->*privatePart).data());
}

QIODevice *ZelPdfEngine::outputDeviceOf(QPdfEngine *engine)
{
    QPdfEnginePrivate *d = privateOf(engine);
    return d ? d->outDevice : nullptr;
}

ZelPdfEngine *ZelPdfEngine::fromPainter(QPainter *painter)
{
    return painter ? dynamic_cast<ZelPdfEngine *>(painter->paintEngine()) : nullptr;
}

void ZelPdfEngine::drawImage(const QRectF &rectangle, const QImage &image, const QRectF &sourceRect,
                             Qt::ImageConversionFlags flags)
{
    mImageObjectId = 0;
    if (sourceRect.isEmpty() || rectangle.isEmpty() || image.isNull())
        return;
    const qint64 cacheKey = image.cacheKey();
    // The base engine writes a copy of a part of the image, which has a cache key of its own.
    const bool canLookUp = sourceRect.toRect() == image.rect();
    if (!canLookUp)
        qWarning("ZelPdfEngine::drawImage: sourceRect != image.rect()");
    QPdfEngine::drawImage(rectangle, image, sourceRect, flags);
    if (!canLookUp)
        return;
    const uint object = (privateOf(this)->*privateMember(ImageCache{})).value(cacheKey);
    mImageObjectId = int(object);
    if (mImageObjectId <= 0) {
        mImageObjectId = 0;
        qWarning("ZelPdfEngine::drawImage: image not found in cache");
    }
}

bool ZelPdfEngine::replaceFileAttachment(const QString &fileName, const QByteArray &data,
                                         const QString &mimeType)
{
    bool replaced = false;
    for (auto &file : privateOf(this)->*privateMember(FileCache{})) {
        if (file.fileName != fileName)
            continue;
        file.data = data;
        file.mimeType = mimeType;
        replaced = true;
    }
    return replaced;
}

void ZelPdfEngine::startImageOptimizationTracking(bool optimize)
{
    if (mTracking)
        qWarning("ZelPdfEngine::startImageOptimizationTracking: already tracking");
    mTracking = true;
    mOptimize = optimize;
    mImageObjectId = 0;
}

int ZelPdfEngine::endImageOptimizationTracking()
{
    if (!mTracking)
        qWarning("ZelPdfEngine::endImageOptimizationTracking: not tracking");
    if (mImageObjectId <= 0)
        qWarning("ZelPdfEngine::endImageOptimizationTracking: no image object id found");
    if (mRenderInfo)
        mRenderInfo->setImageOptimizationInfo(mImageObjectId, mOptimize);
    const int id = mImageObjectId;
    mTracking = false;
    mOptimize = false;
    mImageObjectId = 0;
    return id;
}
