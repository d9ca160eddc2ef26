// The shared look store.
#include "graphics/LookFeelCache.h"

LookFeelCache::Store &LookFeelCache::instance()
{
    static Store store(kMaximumLooks);
    return store;
}
