// The payload base: receiver, slot and the cancelled flag.
#include "core/AsyncPayload.h"

AsyncPayload::AsyncPayload(QObject *receiver, const char *member) : mReceiver(receiver), mMember(member) {}

bool AsyncPayload::isValid() const
{
    return false;
}

bool AsyncPayload::isCancelled() const
{
    return mCancelled;
}

void AsyncPayload::setCancelled()
{
    mCancelled = true;
}
