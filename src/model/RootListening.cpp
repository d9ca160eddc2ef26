#include "model/RootListening.h"

#include "model/RootListenerCount.h"

#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QRecursiveMutex>
#include <QThread>

#include <algorithm>

// The listeners of one root, called by one connection of the root.
class RootListeners
{
public:
    explicit RootListeners(RootPropertyObserver *root) : mRoot(root) {}

    quint64 add(QObject *context, void *listener, RootListening::Call call)
    {
        const QMutexLocker locker(&mMutex);
        const quint64 id = mNextId++;
        mEntries.push_back(Entry{id, context, listener, call});
        return id;
    }

    void remove(quint64 id)
    {
        const QMutexLocker locker(&mMutex);
        // Ids grow in the order of the list, which keeps its order when it is compacted.
        const auto found =
            std::lower_bound(mEntries.begin(), mEntries.end(), id,
                             [](const Entry &entry, quint64 wanted) { return entry.id < wanted; });
        if (found == mEntries.end() || found->id != id || !found->call)
            return;
        found->call = nullptr;
        ++mRemoved;
        compactIfIdle();
    }

    void dispatch(PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                  const QVariant &newValue)
    {
        const bool direct = mRoot->isEmittingInCallingThread() || QThread::currentThread() == mRoot->thread();
        // Recursive: a listener may start or stop listening, or change a property, while it is
        // called; other threads wait until the emission is through.
        const QMutexLocker locker(&mMutex);
        ++mDepth;
        const size_t count = mEntries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry entry = mEntries[i];
            if (!entry.call)
                continue;
            if (direct) {
                entry.call(entry.listener, observer, key, oldValue, newValue);
                continue;
            }
            QMetaObject::invokeMethod(
                entry.context,
                [entry, observer, key, oldValue, newValue] {
                    entry.call(entry.listener, observer, key, oldValue, newValue);
                },
                Qt::QueuedConnection);
        }
        --mDepth;
        compactIfIdle();
    }

    int count()
    {
        const QMutexLocker locker(&mMutex);
        return int(mEntries.size() - mRemoved);
    }

    bool isAlive() const { return mAlive.loadRelaxed() != 0; }
    void rootDestroyed() { mAlive.storeRelaxed(0); }

private:
    struct Entry
    {
        quint64 id;
        QObject *context;
        void *listener;
        RootListening::Call call;
    };

    // Removed entries are dropped between emissions, once they are many.
    void compactIfIdle()
    {
        if (mDepth > 0 || mRemoved == 0 || mRemoved * 4 < mEntries.size())
            return;
        mEntries.erase(
            std::remove_if(mEntries.begin(), mEntries.end(), [](const Entry &entry) { return !entry.call; }),
            mEntries.end());
        mRemoved = 0;
    }

    RootPropertyObserver *mRoot;
    QRecursiveMutex mMutex;
    std::vector<Entry> mEntries;
    size_t mRemoved = 0;
    int mDepth = 0;
    quint64 mNextId = 1;
    QAtomicInt mAlive{1};
};

namespace {

QMutex registryMutex;

QHash<const QObject *, std::shared_ptr<RootListeners>> &registry()
{
    static QHash<const QObject *, std::shared_ptr<RootListeners>> lists;
    return lists;
}

// The root's list, made with its connection when the first listener comes.
std::shared_ptr<RootListeners> listenersOf(RootPropertyObserver *root)
{
    const QMutexLocker locker(&registryMutex);
    std::shared_ptr<RootListeners> &list = registry()[root];
    if (list)
        return list;
    list = std::make_shared<RootListeners>(root);
    const std::shared_ptr<RootListeners> called = list;
    QObject::connect(
        root, &PropertyObserver::propertyDidChange, root,
        [called](PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                 const QVariant &newValue) { called->dispatch(observer, key, oldValue, newValue); },
        Qt::DirectConnection);
    // A later root may have the same address.
    QObject::connect(root, &QObject::destroyed, [root, called] {
        called->rootDestroyed();
        const QMutexLocker locker(&registryMutex);
        const auto found = registry().find(root);
        if (found != registry().end() && found.value() == called)
            registry().erase(found);
    });
    return list;
}

} // namespace

RootListening::~RootListening()
{
    stop();
}

void RootListening::add(RootPropertyObserver *root, QObject *context, void *listener, Call call)
{
    std::shared_ptr<RootListeners> listeners = listenersOf(root);
    const quint64 id = listeners->add(context, listener, call);
    mHeard.push_back(Heard{root, std::move(listeners), id});
}

void RootListening::stop()
{
    for (const Heard &heard : mHeard)
        heard.listeners->remove(heard.id);
    mHeard.clear();
}

bool RootListening::isListeningTo(const QObject *root)
{
    // A list ends with its root; a later root may have the same address.
    mHeard.erase(std::remove_if(mHeard.begin(), mHeard.end(),
                                [](const Heard &heard) { return !heard.listeners->isAlive(); }),
                 mHeard.end());
    return std::any_of(mHeard.begin(), mHeard.end(),
                       [root](const Heard &heard) { return heard.root == root; });
}

int rootListenerCount(const QObject *root)
{
    const QMutexLocker locker(&registryMutex);
    const auto found = registry().constFind(root);
    return found == registry().cend() ? 0 : found.value()->count();
}
