// The shared look store.
#include "graphics/LookFeelCache.h"

#include "platform/LargePageMemory.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Which store keys hold a picture of which place and size; keys that left the store are dropped
// when met, and the oldest notes leave beyond a bound.
struct KnownPictures
{
    QMutex mutex;
    QMultiHash<size_t, QByteArray> keys;
    QList<std::pair<size_t, QByteArray>> order;
    // The key noted last for each picture size, tried first.
    QHash<size_t, QByteArray> newestOfSize;
};

// Pictures of one size are first compared with the last stored one of that size.
size_t sizeOf(const QImage &rendered)
{
    return qHashMulti(0, rendered.width(), rendered.height());
}

KnownPictures &knownPictures()
{
    static KnownPictures known;
    return known;
}

// Pictures are compared with stored ones of the same place and size.
size_t placementOf(const QRect &part)
{
    return qHashMulti(0, part.x(), part.y(), part.width(), part.height());
}

bool samePixels(const QImage &picture, const QRect &part, const QImage &stored)
{
    if (stored.format() != picture.format() || stored.size() != part.size() || stored.offset() != part.topLeft())
        return false;
    for (int y = 0; y < part.height(); ++y) {
        const uchar *line = picture.constScanLine(part.top() + y) + 4 * part.x();
        if (std::memcmp(line, stored.constScanLine(y), size_t(4) * part.width()) != 0)
            return false;
    }
    return true;
}

// Pixels are looked at in blocks, most of which are clear; long clear runs are compared with
// zeros as a whole.
constexpr int kBlock = 8;
constexpr int kZeroPixels = 1024;
const quint32 kZeros[kZeroPixels] = {};

bool spanClear(const quint32 *pixels, int count)
{
    for (int done = 0; done < count; done += kZeroPixels) {
        const int length = std::min(kZeroPixels, count - done);
        if (std::memcmp(pixels + done, kZeros, sizeof(quint32) * size_t(length)) != 0)
            return false;
    }
    return true;
}

bool blockClear(const quint32 *pixels)
{
    quint32 any = 0;
    for (int i = 0; i < kBlock; ++i)
        any |= pixels[i];
    return !any;
}

// The first pixel in [from, to) that is not 0, or `to`.
int firstPainted(const quint32 *pixels, int from, int to)
{
    if (to <= from || spanClear(pixels + from, to - from))
        return to;
    int x = from;
    while (x + kBlock <= to && blockClear(pixels + x))
        x += kBlock;
    for (; x < to; ++x) {
        if (pixels[x])
            return x;
    }
    return to;
}

// The last pixel in [from, to) that is not 0, or from - 1.
int lastPainted(const quint32 *pixels, int from, int to)
{
    if (to <= from || spanClear(pixels + from, to - from))
        return from - 1;
    int x = to;
    while (x - kBlock >= from && blockClear(pixels + x - kBlock))
        x -= kBlock;
    while (x > from) {
        --x;
        if (pixels[x])
            return x;
    }
    return from - 1;
}

constexpr int kCandidates = 4;

// The memory of stored parts. A store fills up with fresh pictures that stay, and fresh memory
// costs a fault for every small page at its first write and the system's clearing of every page;
// parts are therefore laid one after the other into large blocks of large pages, and a block
// whose last part is gone is kept for the next looks (as many blocks as the store used at its
// fullest, within a bound), so that looks that replace others reuse their memory. Space of parts
// that left a block still in use is dead until the block is free; beyond a bound of dead space,
// parts get memory of their own until blocks are free.
class LookMemory
{
public:
    static constexpr size_t kBlockBytes = size_t(4) * LargePageMemory::kPageSize;
    // Larger parts get memory of their own.
    static constexpr size_t kLargestPicture = LargePageMemory::kPageSize;
    static constexpr size_t kDeadBound = size_t(8) * LargePageMemory::kPageSize;
    // Free blocks kept beyond this go back to the system.
    static constexpr size_t kKeptBound = size_t(64) * LargePageMemory::kPageSize;

    // Lives to the end of the process: stored images may outlive the store.
    static LookMemory &instance()
    {
        static LookMemory *memory = new LookMemory;
        return *memory;
    }

    // `part` of the 32-bit `rendered`, placed at its offset; in a block where it fits.
    QImage copyOf(const QImage &rendered, const QRect &part)
    {
        const qsizetype lineBytes = qsizetype(4) * part.width();
        const size_t bytes = size_t(lineBytes) * size_t(part.height());
        Slot *place = bytes <= kLargestPicture ? take(bytes) : nullptr;
        QImage copy;
        if (place) {
            for (int y = 0; y < part.height(); ++y)
                std::memcpy(place->data + y * lineBytes, rendered.constScanLine(part.top() + y) + 4 * part.x(),
                            size_t(lineBytes));
            // Valid sizes and lines: the image is made and hands the room back when it goes.
            copy = QImage(place->data, part.width(), part.height(), lineBytes, rendered.format(), &LookMemory::release,
                          place);
        }
        if (copy.isNull())
            copy = rendered.copy(part);
        copy.setOffset(part.topLeft());
        return copy;
    }

    // Bytes of the blocks that hold parts now.
    size_t blockBytes()
    {
        QMutexLocker lock(&mMutex);
        return mBlockBytes - emptyCurrentBytes();
    }

    // Bytes of the free blocks kept for later parts.
    size_t keptBytes()
    {
        QMutexLocker lock(&mMutex);
        return size_t(mKept.size()) * kBlockBytes + emptyCurrentBytes();
    }

private:
    struct Block
    {
        uchar *base = nullptr;
        size_t used = 0;
        size_t dead = 0;
        int parts = 0;
    };
    struct Slot
    {
        LookMemory *memory = nullptr;
        Block *block = nullptr;
        uchar *data = nullptr;
        size_t bytes = 0;
    };

    // Under the mutex: the current block when it holds no part.
    size_t emptyCurrentBytes() const { return mCurrent && mCurrent->parts == 1 ? kBlockBytes : 0; }

    // Room for `bytes` in the current block or in a new one; null when parts should get memory
    // of their own.
    Slot *take(size_t bytes)
    {
        // Line starts stay aligned for every pixel operation.
        const size_t room = (bytes + 63) / 64 * 64;
        QMutexLocker lock(&mMutex);
        if (mDead > kDeadBound)
            return nullptr;
        if (!mCurrent || mCurrent->used + room > kBlockBytes) {
            void *base = mKept.isEmpty() ? LargePageMemory::allocate(kBlockBytes) : mKept.takeLast();
            if (!base)
                return nullptr;
            Block *previous = mCurrent;
            mCurrent = new Block;
            mCurrent->base = static_cast<uchar *>(base);
            // The current block stays while parts may still come.
            mCurrent->parts = 1;
            mBlockBytes += kBlockBytes;
            mMostBlockBytes = std::max(mMostBlockBytes, mBlockBytes);
            if (previous)
                leave(previous);
        }
        auto *place = new Slot{this, mCurrent, mCurrent->base + mCurrent->used, room};
        mCurrent->used += room;
        ++mCurrent->parts;
        return place;
    }

    // Under the mutex: one part (or the current-block hold) leaves `block`.
    void leave(Block *block)
    {
        if (--block->parts > 0) {
            // The current block without parts starts again from its beginning.
            if (block == mCurrent && block->parts == 1) {
                block->used = 0;
                mDead -= block->dead;
                block->dead = 0;
            }
            return;
        }
        mBlockBytes -= kBlockBytes;
        const size_t kept = size_t(mKept.size() + 1) * kBlockBytes;
        if (kept <= std::min(mMostBlockBytes, kKeptBound))
            mKept.append(block->base);
        else
            LargePageMemory::release(block->base, kBlockBytes);
        mDead -= block->dead;
        delete block;
    }

    static void release(void *info)
    {
        auto *place = static_cast<Slot *>(info);
        LookMemory *memory = place->memory;
        {
            QMutexLocker lock(&memory->mMutex);
            Block *block = place->block;
            block->dead += place->bytes;
            memory->mDead += place->bytes;
            memory->leave(block);
        }
        delete place;
    }

    QMutex mMutex;
    Block *mCurrent = nullptr;
    size_t mBlockBytes = 0;
    // The most bytes of blocks that held parts at once.
    size_t mMostBlockBytes = 0;
    size_t mDead = 0;
    QList<void *> mKept;
};

// True when `rendered` draws exactly what the stored look draws: its pixels where the stored one
// lies and 0 everywhere else, read in one pass.
bool drawsLike(const QImage &rendered, const QImage &stored)
{
    const QRect part(stored.offset(), stored.size());
    if (stored.format() != rendered.format() || !rendered.rect().contains(part))
        return false;
    const int width = rendered.width();
    for (int y = 0; y < rendered.height(); ++y) {
        const auto *pixels = reinterpret_cast<const quint32 *>(rendered.constScanLine(y));
        if (y < part.top() || y > part.bottom()) {
            if (!spanClear(pixels, width))
                return false;
            continue;
        }
        if (!spanClear(pixels, part.left()) ||
            std::memcmp(pixels + part.left(), stored.constScanLine(y - part.top()), size_t(4) * part.width()) != 0 ||
            !spanClear(pixels + part.right() + 1, width - part.right() - 1))
            return false;
    }
    return true;
}

} // namespace

LookFeelCache::Store &LookFeelCache::instance()
{
    static Store store(kMaximumLooks);
    return store;
}

size_t LookFeelCache::blockBytes()
{
    return LookMemory::instance().blockBytes();
}

size_t LookFeelCache::keptBlockBytes()
{
    return LookMemory::instance().keptBytes();
}

QRect LookFeelCache::paintedRect(const QImage &picture)
{
    if (picture.depth() != 32)
        return picture.rect();
    const int width = picture.width();
    const int height = picture.height();
    const auto line = [&picture](int y) { return reinterpret_cast<const quint32 *>(picture.constScanLine(y)); };
    int top = 0;
    while (top < height && firstPainted(line(top), 0, width) == width)
        ++top;
    if (top == height)
        return QRect();
    int bottom = height - 1;
    while (firstPainted(line(bottom), 0, width) == width)
        --bottom;
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const quint32 *pixels = line(y);
        left = firstPainted(pixels, 0, left);
        right = lastPainted(pixels, right + 1, width);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

LookFeelCache::Stored LookFeelCache::storedForm(const QImage &rendered)
{
    Stored result;
    if (rendered.isNull() || rendered.depth() != 32)
        return Stored{rendered};
    KnownPictures &known = knownPictures();
    result.size = sizeOf(rendered);
    // Most often a look draws what the last one of its size drew.
    QMutexLocker lock(&known.mutex);
    const QByteArray newest = known.newestOfSize.value(result.size);
    lock.unlock();
    QImage last;
    if (!newest.isEmpty() && instance().peek(newest, last) && drawsLike(rendered, last)) {
        result.picture = last;
        result.placement = placementOf(QRect(last.offset(), last.size()));
        result.sharesNewest = true;
        return result;
    }
    // A look that draws nothing keeps one clear pixel.
    QRect part = paintedRect(rendered);
    if (part.isEmpty())
        part = QRect(0, 0, 1, 1);
    result.placement = placementOf(part);

    lock.relock();
    // The newest few stored looks of that place: a look that matches none of them is stored as it
    // is. A match counts as a use of the look it shares.
    const QList<QByteArray> candidates = known.keys.values(result.placement);
    lock.unlock();
    int compared = 0;
    for (const QByteArray &key : candidates) {
        if (compared == kCandidates)
            break;
        QImage stored;
        if (!instance().peek(key, stored)) {
            lock.relock();
            known.keys.remove(result.placement, key);
            known.order.removeOne(std::pair<size_t, QByteArray>(result.placement, key));
            lock.unlock();
            continue;
        }
        ++compared;
        if (samePixels(rendered, part, stored)) {
            result.picture = stored;
            return result;
        }
    }
    result.picture = part == rendered.rect() ? rendered : LookMemory::instance().copyOf(rendered, part);
    return result;
}

void LookFeelCache::noteStored(const Stored &stored, const QByteArray &key)
{
    const size_t placement = stored.placement;
    KnownPictures &known = knownPictures();
    QMutexLocker lock(&known.mutex);
    // Only a hint: beyond a bound of sizes it starts again.
    if (known.newestOfSize.size() >= 2 * kMaximumLooks && !known.newestOfSize.contains(stored.size))
        known.newestOfSize.clear();
    known.newestOfSize.insert(stored.size, key);
    // The look it shares is noted already; the hint now leads to the image through this key.
    if (stored.sharesNewest)
        return;
    // A key noted before becomes the newest.
    if (known.keys.remove(placement, key))
        known.order.removeOne(std::pair<size_t, QByteArray>(placement, key));
    known.keys.insert(placement, key);
    known.order.append({placement, key});
    while (known.order.size() > 2 * kMaximumLooks) {
        const auto oldest = known.order.takeFirst();
        known.keys.remove(oldest.first, oldest.second);
    }
}
