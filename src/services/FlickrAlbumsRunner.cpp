#include "services/FlickrAlbumsRunner.h"

#include "model/Document.h"
#include "services/Flickr.h"

namespace {

[[maybe_unused]] const int kFlickrAlbumsPayloadMetaTypeId =
    qRegisterMetaType<FlickrAlbumsPayload>("FlickrAlbumsPayload");

} // namespace

FlickrAlbumsRunner::FlickrAlbumsRunner(Document *owner, const FlickrAlbumsPayload &payload)
    : AsyncRunner(owner ? owner->runnerList() : nullptr, payload), mOwner(owner), mPayload(payload)
{
}

void FlickrAlbumsRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.member())
        return;
    connect(this, SIGNAL(notify(FlickrAlbumsPayload)), receiver, mPayload.member());
}

void FlickrAlbumsRunner::threadRunPrivate()
{
    if (isCanceled())
        return;
    mPayload.result = Flickr::instance()->albums(&mPayload.albums);
}

void FlickrAlbumsRunner::afterRun()
{
    if (isCanceled())
        mPayload.setCancelled();
    emit notify(FlickrAlbumsPayload(mPayload));
}

void FlickrAlbumsRunner::cleanup()
{
    mOwner = nullptr;
}
