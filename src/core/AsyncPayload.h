// The value that carries a background job's request and result to the object that asked for it.
// Every runner kind has a payload subclass with its own request and result fields; result
// signals pass payloads by value.
#pragma once

#include <QObject>
#include <QPointer>

class AsyncPayload
{
public:
    AsyncPayload() = default;
    // `member` is a slot in the string form of SLOT(), for example
    // "1onDidHashPixmap(HashPixmapLoadPayload)"; it must have static storage.
    AsyncPayload(QObject *receiver, const char *member);
    AsyncPayload(const AsyncPayload &other) = default;
    AsyncPayload &operator=(const AsyncPayload &other) = default;
    virtual ~AsyncPayload() = default;

    // Whether the payload carries a usable result; the base never does.
    virtual bool isValid() const;
    virtual bool isCancelled() const;
    virtual void setCancelled();

    // The receiving object, or null when there is none or it no longer exists.
    QObject *receiver() const { return mReceiver.data(); }
    const char *member() const { return mMember; }

protected:
    bool mCancelled = false;
    // Not owned. Held weakly: a receiver that goes away while its request is pending reads as
    // none, and a later object at the same address is never taken for it.
    QPointer<QObject> mReceiver;
    const char *mMember = nullptr;
};
