#include "model/RootListening.h"

#include <algorithm>

RootListening::~RootListening()
{
    stop();
}

void RootListening::stop()
{
    for (const Heard &heard : mHeard)
        QObject::disconnect(heard.connection);
    mHeard.clear();
}

bool RootListening::isListeningTo(const QObject *root)
{
    // A connection ends with its root; a later root may have the same address.
    mHeard.erase(
        std::remove_if(mHeard.begin(), mHeard.end(), [](const Heard &heard) { return !heard.connection; }),
        mHeard.end());
    return std::any_of(mHeard.begin(), mHeard.end(),
                       [root](const Heard &heard) { return heard.root == root; });
}
