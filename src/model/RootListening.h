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
//
// A listener that cares about few changes says which in a filter: the changes of one object and of
// the objects below it (an item's style, the style's shape and effects), the changes of objects of
// one class (the project's design style, whichever object it is), and the changes of a few keys
// of any object. The changes it filters out never reach its slot, so its slot must not act on
// them: a listener that starts acting on another object or key widens its filter.
#pragma once

#include "model/PropertyKeyType.h"
#include "model/RootPropertyObserver.h"

#include <QObject>
#include <QVariant>

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

class RootListeners;

// What a listener hears of its root. The default hears everything.
class RootListenFilter
{
public:
    RootListenFilter() = default;
    // The changes of `scope` and of its descendants (by the observers' parents) and those of the
    // keys, of any object; a null scope leaves only the keys.
    RootListenFilter(const QObject *scope, std::initializer_list<PropertyKeyType> keys);

    // Adds keys heard from any object (at most MaximumKeys in all; nothing for a filter that
    // hears everything).
    void addKeys(std::initializer_list<PropertyKeyType> keys);
    // Adds every change of an object of the class or of a class derived from it (one class;
    // nothing for a filter that hears everything).
    void setObjectClass(const QMetaObject *objectClass);
    bool hearsEverything() const { return mEverything; }
    const QObject *scope() const { return mScope; }
    const QMetaObject *objectClass() const { return mClass; }
    int keyCount() const { return mKeyCount; }
    PropertyKeyType key(int index) const { return mKeys[size_t(index)]; }

    static constexpr int MaximumKeys = 12;

private:
    const QObject *mScope = nullptr;
    const QMetaObject *mClass = nullptr;
    std::array<PropertyKeyType, MaximumKeys> mKeys{};
    int mKeyCount = 0;
    bool mEverything = true;
};

class RootListening
{
public:
    RootListening() = default;
    ~RootListening();
    RootListening(const RootListening &) = delete;
    RootListening &operator=(const RootListening &) = delete;

    // Adds the listener's (virtual) onPropertyDidChange slot to the root's listeners unless this
    // root is heard already. Nothing for a null root.
    template <typename Listener>
    void listen(RootPropertyObserver *root, Listener *listener, const RootListenFilter &filter = RootListenFilter())
    {
        if (!root || !listener || isListeningTo(root))
            return;
        add(root, static_cast<QObject *>(listener), static_cast<void *>(listener),
            [](void *heard, PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
               const QVariant &newValue) {
                static_cast<Listener *>(heard)->onPropertyDidChange(observer, key, oldValue, newValue);
            },
            filter);
    }

    // Ends every listening started by listen.
    void stop();
    bool isListeningTo(const QObject *root);
    // The filter of every root heard, from the next emission on.
    void setFilter(const RootListenFilter &filter);
    // Adds keys to the filter of every root heard.
    void addKeys(std::initializer_list<PropertyKeyType> keys);

    using Call = void (*)(void *listener, PropertyObserver *observer, PropertyKeyType key,
                          const QVariant &oldValue, const QVariant &newValue);

private:
    void add(RootPropertyObserver *root, QObject *context, void *listener, Call call, const RootListenFilter &filter);

    struct Heard
    {
        const QObject *root;
        std::shared_ptr<RootListeners> listeners;
        quint64 id;
    };
    std::vector<Heard> mHeard;
    RootListenFilter mFilter;
};
