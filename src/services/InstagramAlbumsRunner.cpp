#include "services/InstagramAlbumsRunner.h"

#include "model/Document.h"
#include "services/Instagram.h"

namespace {

[[maybe_unused]] const int kInstagramAlbumsPayloadMetaTypeId =
    qRegisterMetaType<InstagramAlbumsPayload>("InstagramAlbumsPayload");

} // namespace

InstagramAlbumsRunner::InstagramAlbumsRunner(Document *owner, const InstagramAlbumsPayload &payload)
    : AsyncRunner(owner ? owner->runnerList() : nullptr, payload), mOwner(owner), mPayload(payload)
{
}

void InstagramAlbumsRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.member())
        return;
    connect(this, SIGNAL(notify(InstagramAlbumsPayload)), receiver, mPayload.member());
}

void InstagramAlbumsRunner::threadRunPrivate()
{
    if (isCanceled())
        return;
    mPayload.result = Instagram::instance()->albums(&mPayload.albums);
}

void InstagramAlbumsRunner::afterRun()
{
    // Also after the owner was cleaned up: the receiver is held weakly by the payload.
    if (isCanceled())
        mPayload.setCancelled();
    emit notify(InstagramAlbumsPayload(mPayload));
}

void InstagramAlbumsRunner::cleanup()
{
    mOwner = nullptr;
}
