// How items, sheets and their graphics hear the propertyDidChange signal of their root.
//
// The listeners of one root are kept in one list that a single connection of the root calls in
// the order they started listening; that connection has the root itself as its context. A
// connection per listener would make the toolkit walk its connection list and note the current
// sender in each listener's private data before every call: in a project of thousands of
// listening objects that bookkeeping, spread over all their memory, cost more than all the slots
// together. Otherwise it behaves as a unique automatic connection to the listener: listening
// again to a root already heard adds nothing, the listener stops hearing when it is destroyed or
// stops (also during an emission: a listener that stopped is not called for the rest of it, one
// that starts is called from the next one), and an emission from a thread other than the root's
// reaches the listener through the event queue of the listener's thread (and not at all once it
// has been destroyed). The root notes the thread of its own emissions, so that telling the two
// cases apart is one comparison per emission.
#pragma once

#include "model/RootPropertyObserver.h"

#include <QObject>
#include <QVariant>

#include <memory>
#include <vector>

class RootListeners;

class RootListening
{
public:
    RootListening() = default;
    ~RootListening();
    RootListening(const RootListening &) = delete;
    RootListening &operator=(const RootListening &) = delete;

    // Adds the listener's (virtual) onPropertyDidChange slot to the root's listeners unless this
    // root is heard already. Nothing for a null root.
    template <typename Listener> void listen(RootPropertyObserver *root, Listener *listener)
    {
        if (!root || !listener || isListeningTo(root))
            return;
        add(root, static_cast<QObject *>(listener), static_cast<void *>(listener),
            [](void *heard, PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
               const QVariant &newValue) {
                static_cast<Listener *>(heard)->onPropertyDidChange(observer, key, oldValue, newValue);
            });
    }

    // Ends every listening started by listen.
    void stop();
    bool isListeningTo(const QObject *root);

    using Call = void (*)(void *listener, PropertyObserver *observer, PropertyKeyType key,
                          const QVariant &oldValue, const QVariant &newValue);

private:
    void add(RootPropertyObserver *root, QObject *context, void *listener, Call call);

    struct Heard
    {
        const QObject *root;
        std::shared_ptr<RootListeners> listeners;
        quint64 id;
    };
    std::vector<Heard> mHeard;
};
