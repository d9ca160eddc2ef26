// The thumbnail loader's runner frame: payload, result signal and completion.
#include "util/HashPixmapLoadRunner.h"

HashPixmapLoadRunner::HashPixmapLoadRunner(AsyncRunnerList *list, const HashPixmapLoadPayload &payload)
    : AsyncRunner(list, payload), mPayload(payload)
{
}

void HashPixmapLoadRunner::connectSignals()
{
    QObject *receiver = mPayload.receiver();
    if (!receiver || !mPayload.member())
        return;
    connect(this, SIGNAL(notify(HashPixmapLoadPayload)), receiver, mPayload.member());
}

void HashPixmapLoadRunner::cleanup() {}

void HashPixmapLoadRunner::threadRunPrivate() {}

void HashPixmapLoadRunner::afterRun()
{
    if (isCanceled() || payload().isCancelled())
        mPayload.setCancelled();
    emit notify(mPayload);
}
