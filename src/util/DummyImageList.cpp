// Placeholder photo names handed out one after the other.
#include "util/DummyImageList.h"

#include "core/ApplicationConstants.h"
#include "util/ImageCache.h"

// Hands out the names of a list in turn, wrapping at the end.
DummyImageList::DummyImageList()
{
    if constexpr (isDummyImagesEnabled())
        mNames = ImageCache::instance().placeholderHashes();
}

QString DummyImageList::next()
{
    if (mNames.isEmpty())
        return QString();
    // From -1 the first call gives 0; with three names, 2 wraps to 0.
    mIndex = (mIndex + 1) % int(mNames.size());
    return mNames.at(mIndex);
}

void DummyImageList::setNamesForTesting(const QStringList &names)
{
    mNames = names;
    mIndex = -1;
}
