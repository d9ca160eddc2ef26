// Image functions on bytes and images; see ImageHelper.h.
#include "util/ImageHelper.h"

#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "util/ApplyEffectsHelper.h"
#include "util/ExifHeader.h"
#include "util/ImageCache.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadStorage>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace ImageHelper {

namespace {

// The test hook, read on every thread; set only while no decode runs.
QMutex g_hookMutex;
std::function<void(const ReaderCall &)> g_hook;
// Lets the usual case, no hook set, cost one relaxed load instead of a lock. The flag and the
// function are not read together, so `reportCall` still tests its copy of the function before
// calling it.
std::atomic<bool> g_hasHook{false};

void reportCall(ReaderCall::Kind kind, const QSize &scaledSize = QSize(), const QRect &clipRect = QRect(),
                const QSize &decodeSize = QSize())
{
    if (!g_hasHook.load(std::memory_order_relaxed))
        return;
    // The hook is copied under the lock and called after its release, so a hook that itself
    // decodes an image or replaces the hook does not deadlock on the non-recursive mutex.
    std::function<void(const ReaderCall &)> hook;
    {
        QMutexLocker lock(&g_hookMutex);
        hook = g_hook;
    }
    if (hook)
        hook(ReaderCall{kind, scaledSize, clipRect, decodeSize});
}

// A reader over its own in-memory copy of the bytes, format detected from the content.
class BufferReader
{
public:
    explicit BufferReader(const QByteArray &bytes) : mBytes(bytes), mBuffer(&mBytes)
    {
        mBuffer.open(QIODevice::ReadOnly);
        mReader.setDevice(&mBuffer);
        // Pixels and sizes come out in stored orientation; the callers read the transformation
        // themselves and apply it where they need it. With automatic turning the orientation would
        // be applied twice.
        mReader.setAutoTransform(false);
    }
    QImageReader &reader() { return mReader; }

private:
    // The order of the members matters: the buffer points at the bytes and the reader at the
    // buffer, so they are built in this order and destroyed in reverse.
    QByteArray mBytes;
    QBuffer mBuffer;
    QImageReader mReader;
};

// Turns the handler's flags into a matrix. The three flags combine, so the combinations are tested
// before the single flags; otherwise mirror with rotate90 would end in the plain mirror branch.
QTransform transformOf(QImageIOHandler::Transformations t)
{
    const bool mirror = t.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = t.testFlag(QImageIOHandler::TransformationFlip);
    const bool rotate90 = t.testFlag(QImageIOHandler::TransformationRotate90);
    QTransform transform;
    if (mirror && flip && rotate90) {
        transform.rotate(270);
    } else if (mirror && rotate90) {
        // QTransform puts each new operation in front of the earlier ones, so points are turned by
        // 90 degrees first and flipped afterwards. Mirroring before the turn equals flipping top
        // to bottom after it: (x, y) becomes (-y, x), then (-y, -x), the same as (-x, y) turned.
        // That is why the axis here is X, while the plain mirror below uses Y.
        transform.rotate(180, Qt::XAxis);
        transform.rotate(90);
    } else if (flip && rotate90) {
        transform.rotate(180, Qt::YAxis);
        transform.rotate(90);
    } else if (mirror && flip) {
        transform.rotate(180);
    } else if (mirror) {
        transform.rotate(180, Qt::YAxis);
    } else if (flip) {
        transform.rotate(180, Qt::XAxis);
    } else if (rotate90) {
        transform.rotate(90);
    }
    return transform;
}

QTransform readerTransform(QImageReader &reader)
{
    return transformOf(reader.transformation());
}

// The header size of the reader's image with the orientation applied; invalid when the
// handler cannot tell it without decoding.
QSize headerSize(QImageReader &reader, const QTransform &transform)
{
    QSize size;
    if (reader.supportsOption(QImageIOHandler::Size)) {
        size = reader.size();
        if (!transform.isIdentity() && size.isValid()) {
            // Only the size of the mapped rectangle is used, since a turn also moves it to
            // negative coordinates. A stored 4000 x 3000 with a quarter turn gives 3000 x 4000.
            const QSize mapped = transform.mapRect(QRect(QPoint(0, 0), size)).size();
            if (mapped != size)
                size = mapped;
        }
    }
    return size;
}

// The smallest of the decoder's steps (M/8 of the stored size, M = 1 … 8) that covers the
// target, rounded down so that the decoder picks that step; the target itself when no step
// covers it or rounding would fall short.
QSize jpegStepSize(const QSize &stored, const QSize &target)
{
    if (stored.isEmpty())
        return target;
    // For 4000 x 3000 and a target of 1000 x 700, M = 1 gives 500 x 375, too small, and M = 2
    // gives 1000 x 750, which is returned. The products are 64-bit so that large sizes cannot
    // overflow.
    for (int m = 1; m <= 8; ++m) {
        const qint64 w = qint64(stored.width()) * m;
        const qint64 h = qint64(stored.height()) * m;
        if ((w + 7) / 8 < target.width() || (h + 7) / 8 < target.height())
            continue;
        const QSize step(int(w / 8), int(h / 8));
        // The test above rounds up, the returned step rounds down, and the two can differ by a
        // pixel. A stored width of 1001 at M = 1 covers a target of 126 when rounded up, but
        // rounds down to 125; then the target itself is returned.
        return step.width() >= target.width() && step.height() >= target.height() ? step : target;
    }
    return target;
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("QSize(%1, %2)").arg(size.width()).arg(size.height());
}

bool isXmlWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Renderers of the threads other than the GUI thread, destroyed when their thread ends.
struct ThreadSvgRenderers
{
    // QThreadStorage deletes the table it holds when the thread finishes, and the table takes its
    // renderers along. Pointers handed out on that thread must not outlive it.
    ~ThreadSvgRenderers() { qDeleteAll(renderers); }
    QHash<QString, QSvgRenderer *> renderers;
};

QThreadStorage<ThreadSvgRenderers *> &threadSvgRenderers()
{
    static QThreadStorage<ThreadSvgRenderers *> storage;
    return storage;
}

bool isGuiThread()
{
    // Without an application object no thread counts as the GUI thread, and `svgRenderer` then
    // uses the per-thread table.
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void applyImageAllocationLimit()
{
    // The limit is a static setting of QImageReader and holds for the whole process, in megabytes.
    // `withinAllocationLimit` reads the same setting back.
    QImageReader::setAllocationLimit(ImageAllocationLimitMb);
}

// Copies the stored brightness values into a temporary correction effect and runs it through the
// helper. When `prepare` fails the effect is skipped and the helper's result is returned as it
// stands.
QImage automaticBrightness(const QImage &image, const ImageEnhancement &enhancement)
{
    const ImageEnhancement::BrightnessValues &values = enhancement.brightnessValues();
    ImageCorrectionEffect effect;
    effect.setAutoCorrect(values.autoCorrect);
    effect.setBrightness(values.brightness);
    effect.setContrast(values.contrast);
    effect.setSaturation(values.saturation);
    ApplyEffectsHelper helper(image);
    if (helper.prepare())
        helper.apply(&effect);
    return helper.result();
}

// Works like `automaticBrightness`, with the radius and sigma of the sharpen values in a temporary
// sharpen effect.
QImage automaticEnhance(const QImage &image, const ImageEnhancement &enhancement)
{
    const ImageEnhancement::SharpenValues &values = enhancement.sharpenValues();
    SharpenEffect effect;
    effect.setRadius(values.radius);
    effect.setSigma(values.sigma);
    ApplyEffectsHelper helper(image);
    if (helper.prepare())
        helper.apply(&effect);
    return helper.result();
}

void setReaderCallHookForTesting(std::function<void(const ReaderCall &)> hook)
{
    QMutexLocker lock(&g_hookMutex);
    // The flag is set before the move, because a moved-from function no longer tells whether it
    // held a target. An empty hook switches the reporting off.
    g_hasHook.store(bool(hook));
    g_hook = std::move(hook);
}

QImage imageFromData(const QByteArray &bytes, bool *isSvg)
{
    // The SVG test parses the bytes as XML, so it runs only for callers that ask for it. It does
    // not influence the decode below, which picks the format from the content.
    if (isSvg) {
        *isSvg = isSvgData(bytes);
        if (*isSvg)
            qDebug().noquote() << Q_FUNC_INFO << "svg from data";
    }
    reportCall(ReaderCall::FullDecode);
    return QImage::fromData(bytes);
}

bool isSvgData(const QByteArray &bytes)
{
    // A document starts with markup, after an optional byte-order mark and white space: image
    // data is turned away at its first byte.
    qsizetype start = 0;
    // In UTF-16 each markup character takes two bytes, so the byte-wise check for '<' would not
    // fit; such data goes straight to the XML reader, which understands the byte-order mark.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!utf16) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            start = 3;
        while (start < bytes.size() && isXmlWhitespace(bytes.at(start)))
            ++start;
        if (start >= bytes.size() || bytes.at(start) != '<')
            return false;
    }

    QXmlStreamReader reader(bytes);
    // Names are taken as written: an undeclared prefix inside the drawing is no error, and a root
    // written as "svg:svg" does not match the plain "svg" expected below.
    reader.setNamespaceProcessing(false);
    QString root;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            // Entities expand a small file into any amount of text.
            if (!reader.entityDeclarations().isEmpty())
                return false;
        } else if (token == QXmlStreamReader::StartElement && root.isNull()) {
            // Only the first element is judged. Once `root` is set, later elements pass without a
            // name check, yet the loop runs on to the end so that a syntax error anywhere in the
            // document is noticed.
            root = reader.qualifiedName().toString();
            if (root != QLatin1String("svg"))
                return false;
        }
    }
    return !reader.hasError() && root == QLatin1String("svg");
}

QString imageFormatFromData(const QByteArray &bytes)
{
    BufferReader buffer(bytes);
    reportCall(ReaderCall::HeaderProbe);
    return QString::fromLatin1(buffer.reader().format());
}

bool withinAllocationLimit(double width, double height, int bytesPerPixel)
{
    // A limit of 0 means "no limit" to Qt; the application's own limit is used in that case, so
    // this check always has a bound.
    const int megabytes = QImageReader::allocationLimit();
    const double limit = double(megabytes > 0 ? megabytes : ImageAllocationLimitMb) * 1024.0 * 1024.0;
    // Computed in double, where the product of large dimensions cannot overflow an integer. The
    // bound is inclusive: with a limit of 256, an image of 8192 x 8192 at 4 bytes per pixel is
    // exactly 256 MiB and passes.
    return width * height * double(bytesPerPixel) <= limit;
}

QString fileSuffixForData(const QByteArray &bytes)
{
    // SVG is tested first, by content, so its suffix does not depend on an image plugin that
    // recognises it. Otherwise the reader's format name serves in lower case, with "jpeg"
    // shortened to "jpg" and "img" for unrecognised bytes.
    if (isSvgData(bytes))
        return QStringLiteral("svg");
    QString format = imageFormatFromData(bytes).toLower();
    if (format == QLatin1String("jpeg"))
        format = QStringLiteral("jpg");
    return format.isEmpty() ? QStringLiteral("img") : format;
}

QSize imageSizeFromHeader(const QByteArray &bytes)
{
    BufferReader buffer(bytes);
    reportCall(ReaderCall::HeaderProbe);
    QImageReader &reader = buffer.reader();
    return headerSize(reader, readerTransform(reader));
}

namespace {

// The frame size of the JPEG stream at the device's position: the markers before the first
// frame header are stepped over, nothing is decoded. Invalid for anything unusual (no start
// marker, a scan or the end before a frame, a zero dimension, a damaged segment), which the
// image reader then judges.
QSize jpegFrameSize(QIODevice *device)
{
    // A JPEG stream starts with the two bytes FF D8. After them come segments: FF, a kind byte,
    // then a big-endian length that counts its own two bytes but not the marker.
    uchar start[2];
    if (device->read(reinterpret_cast<char *>(start), 2) != 2 || start[0] != 0xff || start[1] != 0xd8)
        return QSize();
    // Enough for every header a camera or an editor writes before the frame.
    constexpr int kMaximumSegments = 256;
    const qint64 end = device->size();
    for (int segment = 0; segment < kMaximumSegments; ++segment) {
        uchar marker[4];
        if (device->read(reinterpret_cast<char *>(marker), 4) != 4 || marker[0] != 0xff)
            return QSize();
        const uchar kind = marker[1];
        const int length = (marker[2] << 8) | marker[3];
        // Fill bytes, stand-alone markers, a scan or the end: no plain header sequence.
        if (kind == 0xff || kind == 0x01 || (kind >= 0xd0 && kind <= 0xda) || length < 2)
            return QSize();
        // The kinds C0 to CF are frame headers except C4, C8 and CC, which lie in the same range
        // but carry no frame size.
        const bool frame = kind >= 0xc0 && kind <= 0xcf && kind != 0xc4 && kind != 0xc8 && kind != 0xcc;
        if (frame) {
            // The frame header holds one byte of sample precision, then height before width, each
            // as two big-endian bytes. The length must be at least 8: two bytes for itself, these
            // five and the component count.
            uchar header[5];
            if (length < 8 || device->read(reinterpret_cast<char *>(header), 5) != 5)
                return QSize();
            const int height = (header[1] << 8) | header[2];
            const int width = (header[3] << 8) | header[4];
            return width > 0 && height > 0 ? QSize(width, height) : QSize();
        }
        // Two of the length's bytes are already read. A first segment of length 16 has its payload
        // at offset 6, so the next marker is at 6 + 16 - 2 = 20. The check against the end catches
        // a length that runs past the data, which a seek alone need not refuse.
        const qint64 next = device->pos() + length - 2;
        if (next > end || !device->seek(next))
            return QSize();
    }
    return QSize();
}

} // namespace

QSize imageSizeFromFileHeader(QIODevice *file, bool *supported, int exifOrientation)
{
    reportCall(ReaderCall::HeaderProbe);
    // The marker walk needs an orientation from the caller, as it does not read one itself; a
    // value outside 0 to 8 leaves size and orientation to the image reader. It also needs a device
    // that can seek back if the walk finds nothing.
    if (exifOrientation >= 0 && exifOrientation <= 8 && !file->isSequential()) {
        const qint64 start = file->pos();
        QSize size = jpegFrameSize(file);
        if (size.isValid()) {
            if (supported)
                *supported = true;
            // Orientations 5 to 8 turn the picture by 90 degrees.
            if (exifOrientation >= 5)
                size.transpose();
            return size;
        }
        // The walk has consumed part of the stream. The image reader must start where the caller's
        // image starts, which need not be offset 0; if the device cannot return there, no answer
        // is possible.
        if (!file->seek(start)) {
            if (supported)
                *supported = false;
            return QSize();
        }
    }
    QImageReader reader(file);
    reader.setAutoTransform(false);
    const bool canTell = reader.supportsOption(QImageIOHandler::Size);
    if (supported)
        *supported = canTell;
    if (!canTell)
        return QSize();
    QSize size = reader.size();
    // The Rotate90 flag is part of every transformation that swaps the sides, including the 270
    // degree turn and the two mirrored ones, so this single bit is enough. A half turn leaves the
    // size alone.
    if (size.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90))
        size.transpose();
    return size;
}

QSize imageSizeFromData(const QByteArray &bytes, QImage *image)
{
    QSize size = imageSizeFromHeader(bytes);
    // A full decode happens only when the header gives no usable size. `image` is filled in that
    // case alone, so the caller can reuse the pixels; otherwise it stays untouched and the caller
    // must still decode.
    if (size.isEmpty()) {
        const QImage decoded = imageFromData(bytes);
        if (!decoded.isNull()) {
            size = decoded.size();
            if (image)
                *image = decoded;
        }
    }
    return size;
}

QTransform exifTransform(const QByteArray &bytes)
{
    BufferReader buffer(bytes);
    reportCall(ReaderCall::HeaderProbe);
    return readerTransform(buffer.reader());
}

// `size` and `crop` are in upright coordinates, with the crop measured inside the image scaled to
// `size`. Orientation, header size and decode share one reader; if its read fails, a plain decode
// of the bytes takes over.
QImage readScaledImage(const QByteArray &bytes, const QSize &size, const QRect &crop, bool *isSvg,
                       QSize *fullSizeOut)
{
    // One reader answers the orientation and the header size, then decodes.
    BufferReader buffer(bytes);
    QImageReader &reader = buffer.reader();
    reportCall(ReaderCall::HeaderProbe);
    const QTransform transform = readerTransform(reader);
    if (isSvg)
        *isSvg = isSvgData(bytes);

    QSize readSize = size;
    QRect readCrop = crop;
    // The decoder works on the stored pixels, so the requested size is turned to match: 600 x 800
    // upright is read as 800 x 600 for a quarter turn. Clearing the crop switches off all the clip
    // logic below; the last step applies the original `crop`.
    if (!transform.isIdentity()) {
        // Stored orientation; a turned image is cropped once it is upright.
        readSize = transform.mapRect(QRect(QPoint(0, 0), size)).size();
        readCrop = QRect();
    }

    QSize fullSize = headerSize(reader, transform);
    // Without a header size the crop could not be mapped to image pixels, so the image is decoded
    // once just to measure it.
    if (fullSize.isEmpty()) {
        const QImage decoded = imageFromData(bytes);
        if (!decoded.isNull())
            fullSize = decoded.size();
    }
    if (fullSizeOut)
        *fullSizeOut = fullSize;

    // The whole image at the size asked for, of which the crop is a part.
    const QSize wholeSize = readSize;
    QRect clip;
    if (!readCrop.isEmpty() && !readSize.isEmpty() && !fullSize.isEmpty()) {
        // Maps the crop from the requested size to full-size pixels. For a 4000 x 3000 image asked
        // for at 1000 x 750, both factors are 4 and the crop (100, 50, 200 x 100) becomes the clip
        // (400, 200, 800 x 400). Aligning rounds outwards, so no wanted pixel is lost.
        const double fx = double(fullSize.width()) / readSize.width();
        const double fy = double(fullSize.height()) / readSize.height();
        clip = QRectF(readCrop.x() * fx, readCrop.y() * fy, readCrop.width() * fx, readCrop.height() * fy)
                   .toAlignedRect();
        // From here `readSize` is the size of the result of the read, the crop alone; the size of
        // the whole image stays in `wholeSize`.
        readSize = readCrop.size();
    }
    // A JPEG decodes at a multiple of 1/8 of its size; the reader's own scaling from that size
    // to an arbitrary one is slow, so it is asked for the 1/8 step and the rest is scaled here.
    // A clipped region decodes at full resolution: when a smaller step of the whole image still
    // holds the crop at the size asked for, that step is decoded and the crop cut from it.
    QSize decodeSize = readSize;
    bool cropFromStep = false;
    if (!readSize.isEmpty() && reader.format() == "jpeg") {
        if (clip.isEmpty()) {
            decodeSize = jpegStepSize(reader.size(), readSize);
        } else {
            const QSize step = jpegStepSize(reader.size(), wholeSize);
            // A step counts only if it is smaller than the stored image in both directions. In the
            // example above the step for 1000 x 750 is 2/8, so the whole image is decoded at 1000
            // x 750 and the 200 x 100 region is cut out afterwards, with no clip set.
            cropFromStep = step.width() < reader.size().width() && step.height() < reader.size().height();
            if (cropFromStep)
                decodeSize = step;
        }
    }
    // The clip is in full-size pixels and must not be combined with a reduced decode of the whole
    // image, from which the crop is cut later.
    if (!clip.isEmpty() && !cropFromStep)
        reader.setClipRect(clip);
    if (!decodeSize.isEmpty())
        reader.setScaledSize(decodeSize);
    reportCall(ReaderCall::ScaledRead, readSize, clip, decodeSize);
    QImage image = reader.read();
    if (!image.isNull() && cropFromStep) {
        // The decoded step can be larger than the size asked for, so the crop is scaled to the
        // pixels really decoded. Intersecting with the image removes what the outward rounding
        // adds beyond the edge; a crop wholly outside gives a null image.
        const double fx = double(image.width()) / wholeSize.width();
        const double fy = double(image.height()) / wholeSize.height();
        const QRect region =
            QRectF(readCrop.x() * fx, readCrop.y() * fy, readCrop.width() * fx, readCrop.height() * fy)
                .toAlignedRect() &
            image.rect();
        image = region.isEmpty() ? QImage() : image.copy(region);
    }
    // Brings the decoded step, or a cut that rounding made larger, to the exact size. The aspect
    // ratio is ignored because the target size already fixes the shape.
    if (!image.isNull() && !readSize.isEmpty() && image.size() != readSize)
        image = image.scaled(readSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Also reached when the cut above left nothing. The fallback decodes the whole image again and
    // fits it into `size`, or keeps its own size if none was asked for.
    if (image.isNull()) {
        qInfo().noquote() << QStringLiteral("Cannot read image via reader! ") + reader.errorString();
        const QImage decoded = imageFromData(bytes);
        if (!decoded.isNull())
            image = size.isEmpty() ? decoded
                                   : decoded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    if (!image.isNull() && !transform.isIdentity()) {
        image = image.transformed(transform, Qt::SmoothTransformation);
        if (image.size() != size)
            qDebug() << "transformatino error";
    }

    // An unturned image was normally cropped during the read and already has the crop's size, so
    // it is not cut again. A turned or a fallback image is still whole and is cropped here, after
    // the turn, because `crop` refers to the upright picture.
    if (!image.isNull() && !crop.isEmpty() && crop.size() != image.size())
        image = image.copy(crop);
    return image;
}

QImage scaledImageFromImage(const QImage &image, const QSize &size, const QRect &crop)
{
    // Unlike `readScaledImage`, an empty size is an input error here and not a request for the
    // full size; the result is then a null image.
    if (image.isNull() || size.isEmpty()) {
        qDebug().noquote() << QStringLiteral("ImageHelper::scaledImageFromImage(QImage(%1), %2) input error!")
                                  .arg(sizeText(image.size()), sizeText(size));
        return QImage();
    }
    const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) {
        qDebug().noquote() << QStringLiteral(
                                  "ImageHelper::scaledImageFromImage(QImage(%1), %2) output error!")
                                  .arg(sizeText(image.size()), sizeText(size));
        return scaled;
    }
    // The crop is in pixels of the scaled image, so it is cut after scaling. QImage::copy fills
    // any part of the crop outside the image with transparent or black pixels, so the result has
    // the crop's size.
    if (!crop.isEmpty())
        return scaled.copy(crop);
    return scaled;
}

QImage imageWithOpacity(const QImage &image, double opacity)
{
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    result.fill(Qt::transparent);
    // NaN counts as fully transparent, since `clamp` would let it through and its conversion to
    // int is undefined. The product is cut off, not rounded: 0.5 gives 127.
    const int alpha = int(std::clamp(std::isnan(opacity) ? 0.0 : opacity, 0.0, 1.0) * 255);

    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
    painter.drawImage(QPoint(0, 0), image);
    // This mode multiplies what is already painted by the alpha of the fill and ignores the fill's
    // colour, so existing transparency is kept and scaled down. It must be set after the image is
    // drawn.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(result.rect(), QColor(0, 0, 0, alpha));
    painter.end();
    return result;
}

void convertToSRgb(const QString &imageId, QImage &image)
{
    // Images without a valid colour space are left as they are, because there is nothing to
    // convert from. Others are converted in place, so the caller's image changes.
    const QColorSpace colorSpace = image.colorSpace();
    if (!colorSpace.isValid() || colorSpace == QColorSpace(QColorSpace::SRgb))
        return;
    qInfo().noquote() << "Converting image with imageHash:" << imageId << "to sRGB colorspace from"
                      << colorSpace.description();
    image.convertToColorSpace(QColorSpace::SRgb);
}

bool isValidImageData(const QByteArray &bytes)
{
    BufferReader buffer(bytes);
    QImageReader &reader = buffer.reader();
    reportCall(ReaderCall::HeaderProbe);
    // `canRead` judges the header, not the pixels, so damage further on can still make a later
    // decode fail. TIFF gets one more check, as its header does not reveal a compression scheme
    // that is refused.
    if (!reader.canRead())
        return false;
    if (reader.format().contains("tif"))
        return isTiffCompressionSupported(bytes);
    return true;
}

// Walks the entries of the first image directory to the compression tag. It answers false only
// when that tag names a refused scheme; data too short, cut off or without the tag gives true and
// is left to the image reader.
bool isTiffCompressionSupported(const QByteArray &bytes)
{
    if (bytes.size() < 8)
        return true;
    // "MM" marks big-endian data; anything else is read as little-endian. The file's own byte
    // order decides, not the machine's.
    const bool bigEndian = bytes.startsWith("MM");
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    // Every read is checked against the end of the data.
    const auto u16 = [&](qsizetype at, quint16 &out) {
        if (at < 0 || at + 2 > size)
            return false;
        out = bigEndian ? quint16((data[at] << 8) | data[at + 1]) : quint16(data[at] | (data[at + 1] << 8));
        return true;
    };
    const auto u32 = [&](qsizetype at, quint32 &out) {
        if (at < 0 || at + 4 > size)
            return false;
        // The range check above covers all four bytes, so the results of the two reads need no
        // test. Little-endian 08 00 00 00 gives a = 8 and b = 0, big-endian 00 00 00 08 gives a =
        // 0 and b = 8; both yield 8.
        quint16 a = 0;
        quint16 b = 0;
        u16(at, a);
        u16(at + 2, b);
        out = bigEndian ? (quint32(a) << 16) | b : (quint32(b) << 16) | a;
        return true;
    };

    quint32 ifdOffset = 0;
    quint16 count = 0;
    // The offset of the first directory is stored at byte 4, and the directory starts with the
    // number of its entries.
    if (!u32(4, ifdOffset) || !u16(qsizetype(ifdOffset), count))
        return true;
    for (quint32 i = 0; i < count; ++i) {
        // Entries of 12 bytes follow the two-byte count. With the directory at 8, entry 0 is at 10
        // and entry 1 at 22.
        const qsizetype entry = qsizetype(ifdOffset) + 2 + qsizetype(i) * 12;
        quint16 tag = 0;
        quint16 value = 0;
        if (!u16(entry, tag) || entry + 12 > size)
            return true;
        if (tag == 259) {
            // The value field starts 8 bytes into the entry, after tag, type and count. A 16-bit
            // value sits at the front of that field in either byte order, so it can be read
            // directly. The whole entry was checked against the end above.
            u16(entry + 8, value);
            return value != 6 && value != 7;
        }
    }
    return true;
}

// Prefers the thumbnail embedded in the EXIF header, which spares decoding the picture itself.
// With a size given, either source ends up at exactly that size; without one, a thumbnail keeps
// its own size.
QImage exifThumbnailOrScaledImage(const QByteArray &bytes, const QSize &size)
{
    QImage image;
    {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        ExifHeader header;
        if (header.loadFromJpeg(&buffer))
            image = header.orientedThumbnail();
    }
    if (image.isNull()) {
        // Without a size the picture fits into 300 x 300, keeping its shape.
        const QSize bound(300, 300);
        QSize read = size;
        // A stored 4000 x 3000 is read at 300 x 225, while smaller pictures keep their size. For
        // extreme shapes one side would round to 0: 10000 x 10 scales to 300 x 0, which the lower
        // bound of one pixel turns into 300 x 1. An unknown size falls back to the full bound.
        if (read.isEmpty()) {
            const QSize stored = imageSizeFromHeader(bytes);
            if (stored.isEmpty())
                read = bound;
            else if (stored.width() > bound.width() || stored.height() > bound.height())
                read = stored.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            else
                read = stored;
        }
        image = readScaledImage(bytes, read);
    }
    if (!image.isNull() && !size.isEmpty())
        image = scaledImageFromImage(image, size);
    return image;
}

QImage borderImage(const QImage &image, const QMargins &margins, const QRectF &rectangle, double sourceScale,
                   double scale, bool hollow)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative scales;
    // both scales enter the quotient `d` below.
    if (image.isNull() || !(sourceScale > 0) || !(scale > 0))
        return QImage();

    QMarginsF m(margins.left(), margins.top(), margins.right(), margins.bottom());
    // A margin of -1 stands for half of the image. An image 10 pixels wide with -1 on the left and
    // right gets margins of 5 and 5, which leaves no centre column to draw.
    if (margins.left() == -1)
        m.setLeft(image.width() / 2.0);
    if (margins.right() == -1)
        m.setRight(image.width() / 2.0);
    if (margins.top() == -1)
        m.setTop(image.height() / 2.0);
    if (margins.bottom() == -1)
        m.setBottom(image.height() / 2.0);

    const QSize outputSize = QRectF(rectangle.topLeft(), rectangle.size() * scale).toAlignedRect().size();
    if (outputSize.isEmpty())
        return QImage();
    // The painter works in pixels of the source image, and `d` converts them to output pixels.
    // Hence the same margins serve for source and target.
    const double d = scale / sourceScale;
    // Derived back from the rounded output size, so the frame fills whole output pixels. At scale
    // 2 and source scale 1, a width of 50.25 from x = 0 gives 100.5, rounded up to 101 pixels; the
    // target is then 50.5 wide.
    const QRectF target(rectangle.topLeft(), QSizeF(outputSize.width() / d, outputSize.height() / d));

    // The painter cannot draw on palette images; those get an ARGB output.
    QImage::Format format = image.format();
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Invalid)
        format = QImage::Format_ARGB32_Premultiplied;
    QImage output(outputSize, format);
    if (output.isNull())
        return output;
    output.fill(Qt::transparent);

    // Without antialiasing: tiles meet at fractional positions, and antialiased edges would
    // leave half-transparent seams between them where the scale is 1.
    QPainter painter(&output);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(d, d);
    drawBorderImage(&painter, target, m, image, QRectF(image.rect()), m,
                    QTileRules(Qt::RoundTile, Qt::RoundTile), hollow);
    painter.end();
    return output;
}

// Splits source and target into corners, edges and centre, lays a grid of tile borders over the
// target, collects target and source rectangles in pairs and draws them in one pass. Corners map
// one to one, edges tile along one axis, the centre along both.
void drawBorderImage(QPainter *painter, const QRectF &targetRect, const QMarginsF &targetMargins,
                     const QImage &image, const QRectF &sourceRect, const QMarginsF &sourceMargins,
                     const QTileRules &rules, bool hollow)
{
    if (!painter || !painter->isActive() || image.isNull())
        return;

    // Centres of source and target.
    const double sLeft = sourceRect.left() + sourceMargins.left();
    const double sTop = sourceRect.top() + sourceMargins.top();
    const double sRight = sourceRect.left() + sourceRect.width() - sourceMargins.right();
    const double sBottom = sourceRect.top() + sourceRect.height() - sourceMargins.bottom();
    const double sW = sRight - sLeft;
    const double sH = sBottom - sTop;
    const double tLeft = targetRect.left() + targetMargins.left();
    const double tTop = targetRect.top() + targetMargins.top();
    const double tRight = targetRect.left() + targetRect.width() - targetMargins.right();
    const double tBottom = targetRect.top() + targetRect.height() - targetMargins.bottom();
    const double tW = tRight - tLeft;
    const double tH = tBottom - tTop;

    // Tiles are only drawn where both centres have a width; elsewhere three columns serve.
    int columns = 3;
    int rows = 3;
    // The two extra columns are the left and right borders. A target centre of 100 over a source
    // centre of 30 needs ceil(3.33) = 4 tiles, so 6 columns.
    if (rules.horizontal != Qt::StretchTile && sW > 0 && tW > 0)
        columns = std::max(3, int(std::ceil(tW / sW)) + 2);
    if (rules.vertical != Qt::StretchTile && sH > 0 && tH > 0)
        rows = std::max(3, int(std::ceil(tH / sH)) + 2);

    const bool antialiasing = painter->testRenderHint(QPainter::Antialiasing);
    if (antialiasing) {
        const QPaintEngine *engine = painter->paintEngine();
        const bool openGl =
            engine && (engine->type() == QPaintEngine::OpenGL || engine->type() == QPaintEngine::OpenGL2);
        // Under a transform, tile borders can fall between pixels, where antialiasing would show
        // them as seams. The hint is therefore off while the tiles are drawn and is set again at
        // the end, but only if the caller had it on.
        if (!openGl && painter->combinedTransform().type() != QTransform::TxNone)
            painter->setRenderHint(QPainter::Antialiasing, false);
    }

    // Holds the column borders, one more than there are columns. The outer two on each side are
    // fixed here; those between are filled in by the loops below.
    QVarLengthArray<double, 16> x(columns + 1);
    QVarLengthArray<double, 16> y(rows + 1);
    x[0] = targetRect.left();
    x[1] = tLeft;
    x[columns - 1] = tRight;
    x[columns] = targetRect.left() + targetRect.width();
    y[0] = targetRect.top();
    y[1] = tTop;
    y[rows - 1] = tBottom;
    y[rows] = targetRect.top() + targetRect.height();

    // The length of one tile on the target. With a target centre of 100, a source centre of 30 and
    // 6 parts, repeating advances by 30 and rounding by 100 / 4 = 25. For stretching there are
    // only three parts, so no inner border is computed from it.
    const auto step = [](Qt::TileRule rule, double targetSize, double sourceSize, int parts) {
        switch (rule) {
        case Qt::StretchTile:
            return targetSize;
        case Qt::RepeatTile:
            return sourceSize;
        case Qt::RoundTile:
            return targetSize / (parts - 2);
        }
        return targetSize;
    };
    const double dx = step(rules.horizontal, tW, sW, columns);
    const double dy = step(rules.vertical, tH, sH, rows);
    for (int i = 2; i <= columns - 2; ++i)
        x[i] = x[i - 1] + dx;
    for (int i = 2; i <= rows - 2; ++i)
        y[i] = y[i - 1] + dy;

    // The length of source used by each tile. Only the inner entries, 1 to columns - 2 and 1 to
    // rows - 2, are set, and only those are read; the borders take their lengths from the margins.
    QVarLengthArray<double, 16> w(columns);
    QVarLengthArray<double, 16> h(rows);
    for (int j = 1; j <= columns - 2; ++j)
        w[j] = sW;
    // The last repeated tile is cut instead of squeezed. In the example the inner borders lie 30,
    // 60 and 90 past the left margin, so the fourth tile is 10 wide and takes just 10 units of the
    // source. Rounded tiles always take the full 30.
    if (rules.horizontal == Qt::RepeatTile)
        w[columns - 2] = x[columns - 1] - x[columns - 2];
    for (int i = 1; i <= rows - 2; ++i)
        h[i] = sH;
    if (rules.vertical == Qt::RepeatTile)
        h[rows - 2] = y[rows - 1] - y[rows - 2];

    // A border is drawn only if it has an extent on both sides: a missing source has nothing to
    // show, a missing target no room for it.
    const bool left = targetMargins.left() > 0 && sourceMargins.left() > 0;
    const bool top = targetMargins.top() > 0 && sourceMargins.top() > 0;
    const bool right = targetMargins.right() > 0 && sourceMargins.right() > 0;
    const bool bottom = targetMargins.bottom() > 0 && sourceMargins.bottom() > 0;

    struct Pair
    {
        QRectF target;
        QRectF source;
    };
    QVarLengthArray<Pair, 16> pairs;
    const auto add = [&](double x0, double y0, double x1, double y1, double sx, double sy, double sw,
                         double sh) {
        pairs.append(Pair{QRectF(QPointF(x0, y0), QPointF(x1, y1)), QRectF(sx, sy, sw, sh)});
    };
    const int c = columns;
    const int r = rows;
    const double srcLeft = sourceRect.left();
    const double srcTop = sourceRect.top();

    if (top && left)
        add(x[0], y[0], x[1], y[1], srcLeft, srcTop, sourceMargins.left(), sourceMargins.top());
    if (top && right)
        add(x[c - 1], y[0], x[c], y[1], sRight, srcTop, sourceMargins.right(), sourceMargins.top());
    if (bottom && left)
        add(x[0], y[r - 1], x[1], y[r], srcLeft, sBottom, sourceMargins.left(), sourceMargins.bottom());
    if (bottom && right)
        add(x[c - 1], y[r - 1], x[c], y[r], sRight, sBottom, sourceMargins.right(), sourceMargins.bottom());

    // The horizontal edges tile only along x. Every tile starts at the same source position, the
    // left end of the centre, and differs from the others only in its target and in the length it
    // takes.
    if (tW > 0 && sW > 0) {
        if (top) {
            for (int j = 1; j <= c - 2; ++j)
                add(x[j], y[0], x[j + 1], y[1], sLeft, srcTop, w[j], sourceMargins.top());
        }
        if (bottom) {
            for (int j = 1; j <= c - 2; ++j)
                add(x[j], y[r - 1], x[j + 1], y[r], sLeft, sBottom, w[j], sourceMargins.bottom());
        }
    }
    if (tH > 0 && sH > 0) {
        if (left) {
            for (int i = 1; i <= r - 2; ++i)
                add(x[0], y[i], x[1], y[i + 1], srcLeft, sTop, sourceMargins.left(), h[i]);
        }
        if (right) {
            for (int i = 1; i <= r - 2; ++i)
                add(x[c - 1], y[i], x[c], y[i + 1], sRight, sTop, sourceMargins.right(), h[i]);
        }
    }
    // A hollow frame leaves out the centre and keeps corners and edges. Otherwise the tiles of
    // both directions are combined into a grid.
    if (!hollow && tW > 0 && tH > 0 && sW > 0 && sH > 0) {
        for (int i = 1; i <= r - 2; ++i) {
            for (int j = 1; j <= c - 2; ++j)
                add(x[j], y[i], x[j + 1], y[i + 1], sLeft, sTop, w[j], h[i]);
        }
    }

    for (const Pair &pair : pairs)
        painter->drawImage(pair.target, image, pair.source);

    if (antialiasing)
        painter->setRenderHint(QPainter::Antialiasing, true);
}

// Returns a renderer that the caller must not delete. The GUI thread shares the process-wide
// cache, where an entry can be dropped later; other threads each keep a table of their own, so a
// renderer is not used by two of them at once.
QSvgRenderer *svgRenderer(const QString &path)
{
    if (isGuiThread()) {
        ImageCache &cache = ImageCache::instance();
        if (QSvgRenderer *renderer = cache.svgRenderer(path))
            return renderer;
        QFile file(path);
        // A file that cannot be opened leaves no entry behind, so the next call tries again. The
        // same holds for the other threads below.
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        const QByteArray bytes = file.readAll();
        file.close();
        return cache.cacheSvgRenderer(path, bytes);
    }

    QThreadStorage<ThreadSvgRenderers *> &storage = threadSvgRenderers();
    // The table is created at the first request of each thread. `setLocalData` hands it to the
    // storage, which deletes it when the thread ends.
    if (!storage.hasLocalData())
        storage.setLocalData(new ThreadSvgRenderers);
    ThreadSvgRenderers *table = storage.localData();
    if (QSvgRenderer *renderer = table->renderers.value(path, nullptr))
        return renderer;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Stored without checking that the data was a valid drawing, so the caller must expect an
    // invalid renderer. Nothing is evicted from this table: one renderer per path stays until the
    // thread ends.
    auto *renderer = new QSvgRenderer(file.readAll());
    table->renderers.insert(path, renderer);
    return renderer;
}

int orientationOfSize(const QSizeF &size)
{
    // Returns 0 for an empty or square size, 1 for wider than high and 2 for higher than wide. The
    // early return also keeps a zero height out of the division.
    if (size.isEmpty())
        return 0;
    const double ratio = size.width() / size.height();
    if (qFuzzyCompare(ratio, 1.0))
        return 0;
    return ratio > 1 ? 1 : 2;
}

QRectF transposedRect(const QRectF &rect)
{
    // Swaps the axes of position and size alike: (1, 2, 30 x 40) becomes (2, 1, 40 x 30). Applied
    // twice, it gives the original rectangle back.
    return QRectF(rect.y(), rect.x(), rect.height(), rect.width());
}

} // namespace ImageHelper
