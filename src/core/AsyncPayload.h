// The value a background runner hands back to the object that asked for its work: the base part
// that every payload shares. Payloads are copied by value into queued signals; each runner kind
// derives its own payload with its request and result fields.
#pragma once

class QObject;

class AsyncPayload
{
public:
    AsyncPayload() = default;
    AsyncPayload(QObject *receiver, const char *member) : receiver(receiver), member(member) {}

    // Whether the payload carries a usable result; subclasses answer from their result fields.
    virtual bool isValid() const { return false; }
    virtual bool isCancelled() const { return cancelled; }
    // Marks the request as cancelled, so that the receiver can tell a cancelled result.
    virtual void setCancelled() { cancelled = true; }

    bool cancelled = false;
    // The object that receives the result signal; not owned, may be null.
    QObject *receiver = nullptr;
    // The receiving slot in the string form of SLOT(), for example "1onDone(SomePayload)"; may be
    // null.
    const char *member = nullptr;
};
