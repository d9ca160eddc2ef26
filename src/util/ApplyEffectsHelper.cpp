// Runs image effects over one image in the two pixel forms.
#include "util/ApplyEffectsHelper.h"

#include "model/ImageEffects/BlitzEffect.h"
#include "model/ImageEffects/CombinedEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "util/ImageManager.h"
#include "util/MagickModule.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <limits>

namespace {

// Counted process-wide and atomically, so runs on different threads can add to them. The two
// conversion counters go up once the early checks have passed, before the library call, and so
// include conversions that fail later.
std::atomic<quint64> g_toEffectImage{0};
std::atomic<quint64> g_toBlitzImage{0};
std::atomic<quint64> g_effectImagesMade{0};

// The bytes of the library's pixel cache per pixel (four 16-bit samples).
constexpr quint64 kCacheBytesPerPixel = 8;
constexpr quint64 kUnlimited = std::numeric_limits<quint64>::max();

quint64 saturatingAdd(quint64 a, quint64 b)
{
    // Comparing against the distance to the maximum keeps the test itself from wrapping, which a
    // plain a + b would do before it could be checked.
    return a > kUnlimited - b ? kUnlimited : a + b;
}

quint64 saturatingMultiply(quint64 a, quint64 b)
{
    // The zero test comes first because it guards the division; a product with zero is then
    // computed normally as 0.
    return b != 0 && a > kUnlimited / b ? kUnlimited : a * b;
}

// The library's room for pixels, shared by every run of the process: its memory, map and disk
// limits together, read from the module once.
class PixelRoom
{
public:
    static PixelRoom &instance()
    {
        static PixelRoom room;
        return room;
    }

    // Reads the limits on first use; false when the module cannot give them.
    bool ensureLimits(const MagickModule *magick, QString *error)
    {
        // The lock is held across the read, so concurrent first callers read the limits once.
        // After a failure mLimitsRead stays false and the next call tries again.
        QMutexLocker locker(&mMutex);
        if (mLimitsRead)
            return true;
        std::string text;
        if (!magick->resourceLimits(&mLimits, &text)) {
            *error = QString::fromStdString(text);
            return false;
        }
        mLimitsRead = true;
        // A total set for testing survives the first read of the real limits; the width and height
        // limits apply either way.
        if (!mTotalForTesting)
            mTotal = limitsTotal();
        return true;
    }

    // Read without the lock, so call it only after ensureLimits() has returned true; from then on
    // mLimits is not written again.
    quint64 widthLimit() const { return mLimits.width; }
    quint64 heightLimit() const { return mLimits.height; }

    // Waits until `bytes` are free and takes them; false at once when they can never be.
    bool take(quint64 bytes)
    {
        QMutexLocker locker(&mMutex);
        if (bytes > mTotal)
            return false;
        // The condition is tested again after each wake, because another waiter may have taken the
        // freed bytes first. With a total of 100 and 70 in use, a request for 40 waits; once the
        // 70 are given back it proceeds and 40 are in use.
        while (bytes > mTotal - mUsed)
            mFreed.wait(&mMutex);
        mUsed += bytes;
        return true;
    }

    void give(quint64 bytes)
    {
        // releaseRoom() also arrives here when nothing is held; there is then nothing to subtract
        // and nobody to wake.
        if (bytes == 0)
            return;
        QMutexLocker locker(&mMutex);
        // The subtraction is capped at mUsed, since an unsigned counter going below zero would
        // wrap to a huge value and block later requests.
        mUsed -= std::min(bytes, mUsed);
        // Waiters ask for different amounts, so all of them have to look again; waking just one
        // might pick a request that still does not fit while a smaller one sleeps on.
        mFreed.wakeAll();
    }

    void setTotalForTesting(qint64 bytes)
    {
        QMutexLocker locker(&mMutex);
        mTotalForTesting = bytes >= 0;
        // A negative argument ends the override: the total goes back to the library's limits, or
        // to unlimited while these have not been read yet.
        mTotal = mTotalForTesting ? quint64(bytes) : (mLimitsRead ? limitsTotal() : kUnlimited);
        mFreed.wakeAll();
    }

    quint64 used()
    {
        QMutexLocker locker(&mMutex);
        return mUsed;
    }

private:
    quint64 limitsTotal() const
    {
        // Expects the mutex to be held by the caller. Saturation matters here because a limit may
        // already be near the largest value, and a wrapped sum would look like almost no room.
        return saturatingAdd(saturatingAdd(mLimits.memory, mLimits.map), mLimits.disk);
    }

    QMutex mMutex;
    QWaitCondition mFreed;
    MagickResourceLimits mLimits;
    bool mLimitsRead = false;
    bool mTotalForTesting = false;
    quint64 mTotal = kUnlimited;
    quint64 mUsed = 0;
};

} // namespace

ApplyEffectsHelper::ApplyEffectsHelper(const QImage &image) : mTargetSize(-1, -1), mImage(image) {}

ApplyEffectsHelper::ApplyEffectsHelper(const ImageManager *manager, const CacheKey &key, const QImage &image)
    : mManager(manager), mKey(key), mTargetSize(key.size()), mImage(image)
{
}

ApplyEffectsHelper::~ApplyEffectsHelper()
{
    // An image exists only when the module was loaded.
    if (mEffectImage)
        MagickModuleLoader::module()->deleteImage(mEffectImage);
    releaseRoom();
}

QString ApplyEffectsHelper::keyText() const
{
    return mKey.toString();
}

bool ApplyEffectsHelper::prepare()
{
    // Gives the helper its own pixels, so that effects writing into mImage leave the caller's
    // image alone.
    mImage.detach();
    if (mImage.isNull()) {
        qDebug().noquote() << Q_FUNC_INFO << "input image is null" << keyText();
        return false;
    }
    if (mManager) {
        if (mKey.effects().effects().isEmpty()) {
            qDebug().noquote() << Q_FUNC_INFO << "no effect to apply" << keyText();
            return false;
        }
        // QSize counts as empty when either side is zero or negative, so without a real target
        // size the scale is left as it is. A target width of 500 for a stored width of 2000 gives
        // 0.25; the height plays no part.
        if (!mTargetSize.isEmpty()) {
            const QSize stored = mManager->imageSize(mKey.hash());
            // Without a stored width the scale stays 1.
            if (stored.isValid() && stored.width() > 0)
                mScaleFactor = double(mTargetSize.width()) / double(stored.width());
        }
    }
    // Both formats use four bytes per pixel without premultiplied alpha. The conversions below
    // rely on that for their row length check and byte layout, and copyEffectImageBack() uses the
    // format to tell whether alpha counts.
    const QImage::Format wanted = mImage.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (mImage.format() != wanted) {
        mImage = mImage.convertToFormat(wanted);
        if (mImage.isNull()) {
            qDebug().noquote() << Q_FUNC_INFO << "format conversation error" << keyText();
            return false;
        }
    }
    return true;
}

bool ApplyEffectsHelper::takeFormFor(const ImageEffect *effect)
{
    const bool needsPixels = qobject_cast<const BlitzEffect *>(effect) != nullptr;
    // Set before any conversion, because reserveRoom() multiplies by it. An effect that reports
    // zero images still needs room for the one it works on.
    mStepImages = std::max(1, effect->magickImagesHeld());
    // Equal values mean the wrong form: pixels are wanted while the ImageMagick image is current,
    // or the other way round. Consecutive effects of the same kind therefore run without a
    // conversion between them.
    if (needsPixels == mMagickCurrent) {
        const bool ok = needsPixels ? effectImageToBlitzImage() : blitzImageToEffectImage();
        mMagickCurrent = !needsPixels;
        return ok;
    }
    if (!mMagickCurrent)
        return true;
    // A step that holds more images than the one before needs more room.
    size_t columns = 0;
    size_t rows = 0;
    const MagickModule *magick = MagickModuleLoader::module();
    // The size is asked of the ImageMagick image, since an earlier effect may have resized it
    // while mImage still has the old size.
    return magick->size(mEffectImage, &columns, &rows, nullptr) && reserveRoom(magick, columns, rows);
}

namespace {

// Longer runs are not looked for: the search costs up to this many comparisons per effect.
constexpr qsizetype kLongestRun = 64;

// The length of the shortest run of effects (at most kLongestRun) that the list repeats at least
// twice from its start (equal effects at every distance of that length); the list's length when
// it repeats none.
qsizetype repeatedRunLength(const QList<const ImageEffect *> &effects)
{
    const qsizetype count = effects.size();
    // Stopping at half the count guarantees two full runs; a partial run at the end is accepted.
    // For A B A B A, length 1 fails at B against A, and length 2 matches at indexes 2, 3 and 4, so
    // the result is 2. Lists of zero or one entry skip the loop and return their count.
    for (qsizetype length = 1; length <= std::min(count / 2, kLongestRun); ++length) {
        bool repeats = true;
        for (qsizetype i = length; i < count && repeats; ++i) {
            const ImageEffect *effect = effects.at(i);
            const ImageEffect *earlier = effects.at(i - length);
            // The same pointer is equal without a call to isEqual(); a null entry matches only
            // another null entry.
            repeats = effect == earlier || (effect && earlier && effect->isEqual(earlier));
        }
        if (repeats)
            return length;
    }
    return count;
}

bool samePixels(const QImage &a, const QImage &b)
{
    // Format, size and row length are compared first, so that memcmp reads two buffers of equal
    // length.
    return a.format() == b.format() && a.size() == b.size() && a.bytesPerLine() == b.bytesPerLine() &&
           std::memcmp(a.constBits(), b.constBits(), size_t(a.sizeInBytes())) == 0;
}

} // namespace

void ApplyEffectsHelper::applyAll(const QList<const ImageEffect *> &effects)
{
    // Long repeated lists are cut short once they stop changing the image: if the pixels at the
    // start of a run equal those at the start of the previous one, further full runs are skipped.
    // This relies on equal effects giving equal results for equal pixels.
    const qsizetype count = effects.size();
    const qsizetype run = repeatedRunLength(effects);
    QImage runStart;
    for (qsizetype i = 0; i < count; ++i) {
        const ImageEffect *effect = effects.at(i);
        // A null entry ends the whole list; what the effects before it did is kept.
        if (!effect)
            return;
        if (run < count && i % run == 0 && count - i >= run) {
            // Compared where a run starts in pixel form; a run that starts in the other form is
            // never compared.
            if (!takeFormFor(effect)) {
                qDebug().noquote() << Q_FUNC_INFO << "error applying effect" << effect->description();
                return;
            }
            if (!mMagickCurrent) {
                if (!runStart.isNull() && samePixels(mImage, runStart)) {
                    // Skips the full runs that remain and leaves the partial one. With 7 effects,
                    // a run of 2 and a match at index 2, i grows by 5 / 2 * 2 = 4 to 6, and the
                    // last effect is still applied; with 6 effects it reaches the count and the
                    // list is done.
                    i += (count - i) / run * run;
                    if (i >= count)
                        return;
                    effect = effects.at(i);
                } else {
                    // This shares the pixels instead of copying them; the next write to mImage
                    // detaches it, so runStart keeps the state from before the run.
                    runStart = mImage;
                }
            }
        }
        if (!apply(effect))
            return;
    }
}

bool ApplyEffectsHelper::apply(const ImageEffect *effect)
{
    if (!effect)
        return false;
    const auto *blitz = qobject_cast<const BlitzEffect *>(effect);
    bool ok = takeFormFor(effect);
    if (ok) {
        try {
            if (qobject_cast<const CombinedEffect *>(effect)) {
                // A combined effect works in two halves, first on the pixels and then on the
                // ImageMagick image. It has to cast to BlitzEffect too: that makes takeFormFor()
                // deliver pixels and makes this pointer usable.
                blitz->apply(mImage, mScaleFactor);
                ok = !mImage.isNull();
                if (ok) {
                    ok = blitzImageToEffectImage();
                    // Set by hand because this conversion does not go through takeFormFor(). The
                    // next effect and result() then know that the newest state is in mEffectImage.
                    mMagickCurrent = true;
                }
                if (ok) {
                    ok = effect->apply(*mEffectImage, mScaleFactor) &&
                         MagickModuleLoader::module()->isValid(mEffectImage);
                }
            } else if (blitz) {
                blitz->apply(mImage, mScaleFactor);
                ok = !mImage.isNull();
            } else {
                ok = effect->apply(*mEffectImage, mScaleFactor) &&
                     MagickModuleLoader::module()->isValid(mEffectImage);
            }
        } catch (const std::exception &exception) {
            // An ImageMagick step ran, so the module is loaded.
            const bool library = mEffectImage && MagickModuleLoader::module()->isLibraryException(exception);
            qDebug().noquote() << Q_FUNC_INFO << (library ? "ImageMagick:" : "exception:")
                               << exception.what();
            ok = false;
        }
    }
    if (!ok)
        qDebug().noquote() << Q_FUNC_INFO << "error applying effect" << effect->description();
    return ok;
}

QImage ApplyEffectsHelper::result()
{
    // A list ending in an ImageMagick effect has its newest state there, so it is copied back now.
    // Clearing the flag lets a second call return the same image without another conversion.
    if (mMagickCurrent) {
        effectImageToBlitzImage();
        mMagickCurrent = false;
    }
    return mImage;
}

bool ApplyEffectsHelper::blitzImageToEffectImage()
{
    const int width = mImage.width();
    const int height = mImage.height();
    // Widened before multiplying, so the pixel count of a large image does not overflow int.
    mPixelCount = qint64(width) * height;
    mByteLength = mPixelCount * 4;
    const uchar *bits = mImage.isNull() ? nullptr : mImage.constBits();
    if (!bits) {
        qDebug().noquote() << Q_FUNC_INFO << "can not get pixelBuffer from QImage!!" << keyText();
        return false;
    }
    // The import reads tightly packed rows; a 32-bit image has no padding.
    if (mImage.bytesPerLine() != width * 4) {
        qDebug().noquote() << Q_FUNC_INFO << "can not get pixelbuffer from EffectImage!!" << keyText();
        return false;
    }
    ++g_toEffectImage;
    const MagickModule *magick = MagickModuleLoader::module();
    // Room is reserved before the import, because the import is what makes the library allocate
    // pixels. This call can block until other runs give room back.
    if (magick && !reserveRoom(magick, quint64(width), quint64(height))) {
        qDebug().noquote() << Q_FUNC_INFO << "E2. can not create EffectImage! (effect lib error!)"
                           << keyText();
        return false;
    }
    std::string error;
    // One ImageMagick image is created per helper and reused for later conversions, since the copy
    // back only clears it. g_effectImagesMade can therefore stay well below g_toEffectImage.
    if (magick && !mEffectImage) {
        mEffectImage = magick->newImage(&error);
        if (mEffectImage)
            ++g_effectImagesMade;
    }
    if (!magick || !mEffectImage ||
        !magick->importPixels(mEffectImage, size_t(width), size_t(height), bits, mImage.hasAlphaChannel(),
                              &error)) {
        if (!error.empty())
            qDebug().noquote() << Q_FUNC_INFO << "ImageMagick:" << QString::fromStdString(error);
        qDebug().noquote() << Q_FUNC_INFO << "E2. can not create EffectImage! (effect lib error!)"
                           << keyText();
        return false;
    }
    if (!magick->isValid(mEffectImage)) {
        qDebug().noquote() << Q_FUNC_INFO << "E2. can not create EffectImage! (effect lib error!)"
                           << keyText();
        return false;
    }
    return true;
}

bool ApplyEffectsHelper::reserveRoom(const MagickModule *magick, quint64 width, quint64 height)
{
    PixelRoom &room = PixelRoom::instance();
    QString error;
    if (!room.ensureLimits(magick, &error)) {
        qDebug().noquote() << Q_FUNC_INFO << "ImageMagick:" << error;
        return false;
    }
    if (width > room.widthLimit() || height > room.heightLimit()) {
        qDebug().noquote() << Q_FUNC_INFO << "the image is larger than ImageMagick allows:"
                           << QStringLiteral("%1x%2").arg(width).arg(height) << keyText();
        return false;
    }
    // A 4000 x 3000 image needs 4000 * 3000 * 8 = 96,000,000 bytes, and twice that for an effect
    // holding two images. Saturation turns an oversized product into the largest value instead of
    // a small wrapped one.
    const quint64 needed =
        saturatingMultiply(saturatingMultiply(width, height), kCacheBytesPerPixel * quint64(mStepImages));
    // A reservation that is already large enough is kept as it is, not reduced, until the
    // ImageMagick form ends.
    if (needed <= mRoomHeld)
        return true;
    // Nothing is held while waiting, so that two runs never wait for each other.
    releaseRoom();
    if (!room.take(needed)) {
        qDebug().noquote() << Q_FUNC_INFO << "the image does not fit into ImageMagick's room for pixels:"
                           << QStringLiteral("%1x%2").arg(width).arg(height) << keyText();
        return false;
    }
    // Recorded only after take() succeeded. On failure mRoomHeld stays 0 from releaseRoom(), so
    // the destructor gives back nothing that was not taken.
    mRoomHeld = needed;
    return true;
}

void ApplyEffectsHelper::releaseRoom()
{
    PixelRoom::instance().give(mRoomHeld);
    // Zeroing makes repeated calls harmless, such as a copy back followed by the destructor.
    mRoomHeld = 0;
}

// The copy back ends the ImageMagick form: its pixels go, and so does their room.
bool ApplyEffectsHelper::effectImageToBlitzImage()
{
    // The order matters: copy while the pixels exist, clear them, then give back their room.
    // Clearing and releasing also happen when the copy fails.
    const bool copied = copyEffectImageBack();
    if (mEffectImage)
        MagickModuleLoader::module()->clearImage(mEffectImage);
    releaseRoom();
    return copied;
}

bool ApplyEffectsHelper::copyEffectImageBack()
{
    if (!mEffectImage) {
        qDebug().noquote() << Q_FUNC_INFO << "can not get pixelbuffer from EffectImage!!" << keyText();
        return false;
    }
    ++g_toBlitzImage;
    // The image exists, so the module is loaded.
    const MagickModule *magick = MagickModuleLoader::module();
    std::string error;
    size_t columns = 0;
    size_t rows = 0;
    if (!magick->size(mEffectImage, &columns, &rows, &error)) {
        qDebug().noquote() << Q_FUNC_INFO << "ImageMagick:" << QString::fromStdString(error);
        qDebug().noquote() << Q_FUNC_INFO << "can not create QImage from EffectImage!!" << keyText();
        return false;
    }
    if (columns == 0 || rows == 0) {
        qDebug().noquote() << Q_FUNC_INFO << "can not get pixelbuffer from EffectImage!!" << keyText();
        return false;
    }
    // An effect that changed the size gets an image of the new size.
    const QImage::Format format = mImage.isNull() ? QImage::Format_ARGB32 : mImage.format();
    if (mImage.isNull() || size_t(mImage.width()) != columns || size_t(mImage.height()) != rows)
        mImage = QImage(int(columns), int(rows), format);
    // The non-const bits() detaches, so pixels still shared with runStart in applyAll() are not
    // overwritten. A failed allocation leaves a null image and ends in the error below.
    uchar *bits = mImage.isNull() ? nullptr : mImage.bits();
    if (!bits || mImage.bytesPerLine() != int(columns) * 4) {
        qDebug().noquote() << Q_FUNC_INFO << "can not get pixelBuffer from QImage!!" << keyText();
        return false;
    }
    if (!magick->exportPixels(mEffectImage, columns, rows, bits, &error)) {
        qDebug().noquote() << Q_FUNC_INFO << "ImageMagick:" << QString::fromStdString(error);
        qDebug().noquote() << Q_FUNC_INFO << "can not create QImage from EffectImage!!" << keyText();
        return false;
    }
    // An image without alpha keeps its fourth bytes at 255, whatever the library left there.
    if (format == QImage::Format_RGB32) {
        auto *pixel = reinterpret_cast<quint32 *>(bits);
        for (qint64 i = 0, n = qint64(columns) * qint64(rows); i < n; ++i)
            pixel[i] |= 0xff000000u;
    }
    if (mImage.isNull()) {
        qDebug().noquote() << Q_FUNC_INFO << "can not create QImage from EffectImage!!" << keyText();
        return false;
    }
    return true;
}

ApplyEffectsHelper::Counters ApplyEffectsHelper::counters()
{
    // Each counter is loaded separately, so while other threads convert, the three values need not
    // belong to the same moment.
    Counters counters;
    counters.toEffectImage = g_toEffectImage.load();
    counters.toBlitzImage = g_toBlitzImage.load();
    counters.effectImagesMade = g_effectImagesMade.load();
    return counters;
}

void ApplyEffectsHelper::resetCounters()
{
    g_toEffectImage = 0;
    g_toBlitzImage = 0;
    g_effectImagesMade = 0;
}

void ApplyEffectsHelper::setPixelRoomForTesting(qint64 bytes)
{
    // Affects every run in the process, not one helper; a negative value restores the normal
    // total.
    PixelRoom::instance().setTotalForTesting(bytes);
}

quint64 ApplyEffectsHelper::pixelRoomInUse()
{
    // The sum reserved by all helpers at this moment; it returns to 0 once each has copied back or
    // been destroyed.
    return PixelRoom::instance().used();
}
