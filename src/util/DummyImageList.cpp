// Placeholder photo names handed out one after the other.
#include "util/DummyImageList.h"

DummyImageList::DummyImageList() = default;

QString DummyImageList::next()
{
    if (mNames.isEmpty())
        return QString();
    mIndex = (mIndex + 1) % mNames.size();
    return mNames.at(mIndex);
}
