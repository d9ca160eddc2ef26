// The process-wide store of rendered paper looks. Thumbnails of sheets that look alike (same
// product, sheet kind, options and picture size) share one rendering; several render threads may
// ask at once, and for a look that is missing one of them renders it while the others wait.
//
// A stored look is the part of its picture that draws anything, placed by the image's offset in
// the picture. Looks under different keys that agree pixel for pixel (the spreads of one book)
// share one image. The parts lie in memory blocks of the store's own; a block that no look uses
// any more is kept for later looks, as many as the looks used at once (within a bound).
#pragma once

#include "util/LockedCache.h"

#include <QByteArray>
#include <QImage>
#include <QRect>

class LookFeelCache
{
public:
    // At most this many looks are kept; each costs 1, the least recently used leaves first.
    static constexpr int kMaximumLooks = 100;

    using Store = LockedCache<QByteArray, QImage>;

    // The one store of the process (made on first use, emptied at its end).
    static Store &instance();

    // What to store for a freshly rendered, premultiplied look.
    struct Stored
    {
        QImage picture;       // a stored image with the same pixels, or the painted part of the render
        size_t placement = 0; // where the picture lies, for `noteStored`
        size_t size = 0;      // the rendered picture's size, for `noteStored`
        bool sharesNewest = false; // the image of the last look stored at that size
    };
    static Stored storedForm(const QImage &rendered);
    // Notes that `key` now holds the picture, so that later looks with the same pixels share it.
    static void noteStored(const Stored &stored, const QByteArray &key);

    // Bytes of the memory blocks in which stored looks lie now (0 once every look that lay in
    // them is gone, held by nobody).
    static size_t blockBytes();
    // Bytes of free blocks kept for later looks: at most what the looks held at once, within a
    // bound.
    static size_t keptBlockBytes();

    // The smallest rectangle that holds every pixel of a premultiplied picture that is not 0;
    // empty when the picture is clear. Drawn with source-over, a 0 pixel changes nothing.
    static QRect paintedRect(const QImage &picture);
};
