// The process-wide store of rendered paper looks. Thumbnails of sheets that look alike (same
// product, sheet kind, options and picture size) share one rendering; several render threads may
// ask at once, and for a look that is missing one of them renders it while the others wait.
#pragma once

#include "util/LockedCache.h"

#include <QByteArray>
#include <QImage>

class LookFeelCache
{
public:
    // At most this many looks are kept; each costs 1, the least recently used leaves first.
    static constexpr int kMaximumLooks = 100;

    using Store = LockedCache<QByteArray, QImage>;

    // The one store of the process (made on first use, emptied at its end).
    static Store &instance();
};
