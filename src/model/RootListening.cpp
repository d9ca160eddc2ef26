#include "model/RootListening.h"

#include "model/RootListenerCount.h"

#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QRecursiveMutex>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

// The listeners of one root, called by one connection of the root.
class RootListeners
{
public:
    explicit RootListeners(RootPropertyObserver *root) : mRoot(root) {}

    quint64 add(QObject *context, void *listener, RootListening::Call call, const RootListenFilter &filter)
    {
        const QMutexLocker locker(&mMutex);
        const quint64 id = mNextId++;
        mEntries.push_back(Entry{id, context, listener, call});
        index(id, filter);
        return id;
    }

    void remove(quint64 id)
    {
        const QMutexLocker locker(&mMutex);
        Entry *entry = find(id);
        if (!entry)
            return;
        entry->call = nullptr;
        unindex(id);
        ++mRemoved;
        compactIfIdle();
    }

    void setFilter(quint64 id, const RootListenFilter &filter)
    {
        const QMutexLocker locker(&mMutex);
        Entry *entry = find(id);
        if (!entry)
            return;
        unindex(id);
        index(id, filter);
    }

    void dispatch(PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                  const QVariant &newValue)
    {
        const bool direct = mRoot->isEmittingInCallingThread() || QThread::currentThread() == mRoot->thread();
        // Recursive: a listener may start or stop listening, or change a property, while it is
        // called; other threads wait until the emission is through.
        const QMutexLocker locker(&mMutex);
        // The listeners that hear this change, in the order of the list: those without filter,
        // and of the filtered ones those of the changed object or of one of its parents and those
        // of the key. Listeners that start listening now come after all of them.
        QVarLengthArray<quint64, 512> heard;
        heard.append(mOpen.data(), qsizetype(mOpen.size()));
        if (!mFilters.isEmpty()) {
            const qsizetype open = heard.size();
            for (const QObject *object = observer; object; object = object->parent()) {
                const auto found = mByScope.constFind(object);
                if (found != mByScope.cend())
                    heard.append(found->data(), qsizetype(found->size()));
            }
            const auto found = mByKey.constFind(key);
            if (found != mByKey.cend())
                heard.append(found->data(), qsizetype(found->size()));
            if (observer && !mByClass.isEmpty()) {
                for (const QMetaObject *meta = observer->metaObject(); meta; meta = meta->superClass()) {
                    const auto ofClass = mByClass.constFind(meta);
                    if (ofClass != mByClass.cend())
                        heard.append(ofClass->data(), qsizetype(ofClass->size()));
                }
            }
            if (heard.size() > open) {
                std::sort(heard.begin() + open, heard.end());
                std::inplace_merge(heard.begin(), heard.begin() + open, heard.end());
                heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
            }
        }
        ++mDepth;
        // The list only grows at its end (and is compacted only between emissions), so its
        // entries are found by walking it once.
        size_t at = 0;
        // Few listeners of many are looked up, many are walked to.
        const bool lookUp = size_t(heard.size()) * 8 < mEntries.size();
        for (const quint64 id : std::as_const(heard)) {
            if (lookUp && at < mEntries.size() && mEntries[at].id < id) {
                at = size_t(std::lower_bound(mEntries.begin() + qsizetype(at), mEntries.end(), id,
                                             [](const Entry &entry, quint64 wanted) { return entry.id < wanted; }) -
                            mEntries.begin());
            }
            while (at < mEntries.size() && mEntries[at].id < id)
                ++at;
            if (at == mEntries.size())
                break;
            // Read before the call: a listener that starts listening may move the list.
            const Entry &current = mEntries[at];
            if (current.id != id || !current.call)
                continue;
            const RootListening::Call call = current.call;
            void *const listener = current.listener;
            if (direct) {
                call(listener, observer, key, oldValue, newValue);
                continue;
            }
            QMetaObject::invokeMethod(
                current.context,
                [call, listener, observer, key, oldValue, newValue] {
                    call(listener, observer, key, oldValue, newValue);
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

    // The live entry of the id, or null; under the mutex.
    Entry *find(quint64 id)
    {
        // Ids grow in the order of the list, which keeps its order when it is compacted.
        const auto found =
            std::lower_bound(mEntries.begin(), mEntries.end(), id,
                             [](const Entry &entry, quint64 wanted) { return entry.id < wanted; });
        if (found == mEntries.end() || found->id != id || !found->call)
            return nullptr;
        return &*found;
    }

    void index(quint64 id, const RootListenFilter &filter)
    {
        if (filter.hearsEverything()) {
            mOpen.insert(std::lower_bound(mOpen.begin(), mOpen.end(), id), id);
            return;
        }
        mFilters.insert(id, filter);
        if (filter.scope())
            mByScope[filter.scope()].push_back(id);
        if (filter.objectClass())
            mByClass[filter.objectClass()].push_back(id);
        for (int i = 0; i < filter.keyCount(); ++i)
            mByKey[filter.key(i)].push_back(id);
    }

    void unindex(quint64 id)
    {
        const auto found = mFilters.constFind(id);
        if (found == mFilters.cend()) {
            const auto open = std::lower_bound(mOpen.begin(), mOpen.end(), id);
            if (open != mOpen.end() && *open == id)
                mOpen.erase(open);
            return;
        }
        const RootListenFilter filter = found.value();
        mFilters.erase(found);
        const auto drop = [id](auto &lists, const auto &listKey) {
            const auto list = lists.find(listKey);
            if (list == lists.end())
                return;
            list->erase(std::remove(list->begin(), list->end(), id), list->end());
            if (list->empty())
                lists.erase(list);
        };
        if (filter.scope())
            drop(mByScope, filter.scope());
        if (filter.objectClass())
            drop(mByClass, filter.objectClass());
        for (int i = 0; i < filter.keyCount(); ++i)
            drop(mByKey, filter.key(i));
    }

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
    // The ids of the entries without filter (ordered), the filters of the others and their
    // indexes: by the object heard with those below it, by class and by key.
    std::vector<quint64> mOpen;
    QHash<quint64, RootListenFilter> mFilters;
    QHash<const QObject *, std::vector<quint64>> mByScope;
    QHash<const QMetaObject *, std::vector<quint64>> mByClass;
    QHash<PropertyKeyType, std::vector<quint64>> mByKey;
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

RootListenFilter::RootListenFilter(const QObject *scope, std::initializer_list<PropertyKeyType> keys)
    : mScope(scope), mEverything(false)
{
    addKeys(keys);
}

void RootListenFilter::setObjectClass(const QMetaObject *objectClass)
{
    if (!mEverything)
        mClass = objectClass;
}

void RootListenFilter::addKeys(std::initializer_list<PropertyKeyType> keys)
{
    if (mEverything)
        return;
    for (const PropertyKeyType key : keys) {
        if (std::find(mKeys.begin(), mKeys.begin() + mKeyCount, key) != mKeys.begin() + mKeyCount)
            continue;
        Q_ASSERT(mKeyCount < MaximumKeys);
        if (mKeyCount == MaximumKeys) {
            // More keys than a filter holds: it hears everything rather than miss one.
            mEverything = true;
            return;
        }
        mKeys[size_t(mKeyCount++)] = key;
    }
}

void RootListening::add(RootPropertyObserver *root, QObject *context, void *listener, Call call,
                        const RootListenFilter &filter)
{
    std::shared_ptr<RootListeners> listeners = listenersOf(root);
    mFilter = filter;
    const quint64 id = listeners->add(context, listener, call, filter);
    mHeard.push_back(Heard{root, std::move(listeners), id});
}

void RootListening::setFilter(const RootListenFilter &filter)
{
    mFilter = filter;
    for (const Heard &heard : mHeard)
        heard.listeners->setFilter(heard.id, filter);
}

void RootListening::addKeys(std::initializer_list<PropertyKeyType> keys)
{
    RootListenFilter filter = mFilter;
    filter.addKeys(keys);
    setFilter(filter);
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
