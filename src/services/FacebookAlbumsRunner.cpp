#include "services/FacebookAlbumsRunner.h"

#include "model/Document.h"
#include "services/Facebook.h"

namespace {

[[maybe_unused]] const int kFacebookAlbumsPayloadMetaTypeId =
    qRegisterMetaType<FacebookAlbumsPayload>("FacebookAlbumsPayload");

} // namespace

FacebookAlbumsRunner::FacebookAlbumsRunner(Document *owner, const FacebookAlbumsPayload &payload)
    : AsyncRunner(owner ? owner->runnerList() : nullptr, payload), mOwner(owner), mPayload(payload)
{
}

void FacebookAlbumsRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.member())
        return;
    connect(this, SIGNAL(notify(FacebookAlbumsPayload)), receiver, mPayload.member());
}

void FacebookAlbumsRunner::threadRunPrivate()
{
    if (isCanceled())
        return;
    mPayload.result = Facebook::albums(mPayload.userId, &mPayload.albums, QString());
}

void FacebookAlbumsRunner::afterRun()
{
    if (isCanceled())
        mPayload.setCancelled();
    emit notify(FacebookAlbumsPayload(mPayload));
}

void FacebookAlbumsRunner::cleanup()
{
    mOwner = nullptr;
}
