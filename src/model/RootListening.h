// How items and sheets hear the propertyDidChange signal of their root.
//
// Each connection has the root itself as its context and a functor that calls the listener's
// slot. A connection to the listener would make the toolkit note the current sender in the
// listener's private data before every call: in a project of thousands of listening objects that
// bookkeeping, spread over all their memory, cost more than all the slots together. Otherwise it
// behaves as a unique automatic connection to the listener: listening again to a root already
// heard adds nothing, the listener stops hearing when it is destroyed or stops, and an emission
// from a thread other than the root's reaches the listener through the event queue of the
// listener's thread (and not at all once it has been destroyed). The root notes the thread of
// its own emissions, so that telling the two cases apart is one comparison per listener.
#pragma once

#include "model/RootPropertyObserver.h"

#include <QMetaObject>
#include <QThread>
#include <QVariant>

#include <vector>

class RootListening
{
public:
    RootListening() = default;
    ~RootListening();
    RootListening(const RootListening &) = delete;
    RootListening &operator=(const RootListening &) = delete;

    // Connects the root's propertyDidChange to the listener's (virtual) onPropertyDidChange slot
    // unless this root is heard already. Nothing for a null root.
    template <typename Listener> void listen(RootPropertyObserver *root, Listener *listener)
    {
        if (!root || !listener || isListeningTo(root))
            return;
        const QMetaObject::Connection connection = QObject::connect(
            root, &PropertyObserver::propertyDidChange, root,
            [root, listener](PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                             const QVariant &newValue) {
                if (root->isEmittingInCallingThread() || QThread::currentThread() == root->thread()) {
                    listener->onPropertyDidChange(observer, key, oldValue, newValue);
                    return;
                }
                QMetaObject::invokeMethod(
                    listener,
                    [listener, observer, key, oldValue, newValue] {
                        listener->onPropertyDidChange(observer, key, oldValue, newValue);
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        mHeard.push_back({root, connection});
    }

    // Ends every connection made by listen.
    void stop();
    bool isListeningTo(const QObject *root);

private:
    struct Heard
    {
        const QObject *root;
        QMetaObject::Connection connection;
    };
    std::vector<Heard> mHeard;
};
