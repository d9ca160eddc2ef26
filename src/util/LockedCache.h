// A cost-limited cache for several threads in which one thread computes a missing entry while
// the others that ask for the same key wait for its result.
//
// The cache part is a QCache (least recently used entries leave first once the total cost
// would pass the limit) behind a recursive mutex. Beside it lies a table of per-key claims:
// `findOrClaim` on a missing key makes the calling thread the one that computes it; it must
// end the claim with `insert` or `abandon` on the same thread. `ScopedClaim` does that by
// itself, so an early return or an exception never leaves the waiters of a key blocked.
#pragma once

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QRecursiveMutex>
#include <QThread>

#include <algorithm>

template <typename Key, typename T> class LockedCache
{
public:
    explicit LockedCache(qsizetype maxCost) : m_cache(std::max<qsizetype>(maxCost, 0)) {}

    ~LockedCache()
    {
        QMutexLocker lock(&m_mutex);
        m_cache.clear();
        qDeleteAll(m_pending);
        m_pending.clear();
    }

    LockedCache(const LockedCache &) = delete;
    LockedCache &operator=(const LockedCache &) = delete;

    // True with the cached value. False when the calling thread must now compute the value:
    // it holds the key's claim and ends it with `insert` or `abandon`. While another thread
    // computes the key, this one waits for it, then takes the value or, when that thread
    // gave up, the claim.
    bool findOrClaim(const Key &key, T &value)
    {
        QMutexLocker lock(&m_mutex);
        if (const T *cached = m_cache.object(key)) {
            value = *cached;
            return true;
        }
        PendingLoad *pending = m_pending.value(key, nullptr);
        if (!pending) {
            pending = new PendingLoad;
            m_pending.insert(key, pending);
            pending->holders = 1;
            pending->mutex.lock();
            pending->owner = QThread::currentThreadId();
            pending->depth = 1;
            return false;
        }

        // Someone computes the key (maybe this thread itself, one level up): wait for it
        // without holding the cache's mutex, so that its insert can get in.
        ++pending->holders;
        lock.unlock();
        pending->mutex.lock();
        lock.relock();
        pending->owner = QThread::currentThreadId();
        ++pending->depth;
        if (const T *cached = m_cache.object(key)) {
            value = *cached;
            releaseClaim(key);
            return true;
        }
        return false;
    }

    // Stores a copy of the value and ends the calling thread's claim on the key, if it holds
    // one. The cost is cut to the limit, so a value larger than the limit is still stored,
    // alone; an entry costs at least 1. A cache with limit 0 stores nothing.
    void insert(const Key &key, const T &value, qsizetype cost)
    {
        T *copy = m_cache.maxCost() > 0 ? new T(value) : nullptr;
        QMutexLocker lock(&m_mutex);
        if (copy)
            m_cache.insert(key, copy, std::clamp<qsizetype>(cost, 1, m_cache.maxCost()));
        releaseClaim(key);
    }

    // Ends the calling thread's claim on the key without a value; the next waiter computes it.
    void abandon(const Key &key)
    {
        QMutexLocker lock(&m_mutex);
        releaseClaim(key);
    }

    // A plain lookup that neither claims nor waits; a hit becomes the most recently used.
    bool peek(const Key &key, T &value)
    {
        QMutexLocker lock(&m_mutex);
        if (const T *cached = m_cache.object(key)) {
            value = *cached;
            return true;
        }
        return false;
    }

    // True when an entry was removed; a claim on the key is not touched.
    bool remove(const Key &key)
    {
        QMutexLocker lock(&m_mutex);
        return m_cache.remove(key);
    }

    qsizetype count() const
    {
        QMutexLocker lock(&m_mutex);
        return m_cache.count();
    }

    // Empties the cache part; claims in progress stay.
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_cache.clear();
    }

    qsizetype maxCost() const { return m_cache.maxCost(); }

    qsizetype totalCost() const
    {
        QMutexLocker lock(&m_mutex);
        return m_cache.totalCost();
    }

    // Threads that hold or wait for the key's claim (0 when nobody computes it).
    int claimCount(const Key &key) const
    {
        QMutexLocker lock(&m_mutex);
        const PendingLoad *pending = m_pending.value(key, nullptr);
        return pending ? int(pending->holders) : 0;
    }

    // Keys that somebody computes or waits for.
    qsizetype pendingKeyCount() const
    {
        QMutexLocker lock(&m_mutex);
        return m_pending.size();
    }

    // A claim that ends by itself: `abandon` on leaving the scope unless `insert` ended it.
    // It lives on the thread that made it, the only one that can end its claim.
    class ScopedClaim
    {
    public:
        ScopedClaim(LockedCache &cache, const Key &key)
            : m_cache(cache), m_key(key), m_thread(QThread::currentThreadId())
        {
            m_found = m_cache.findOrClaim(m_key, m_value);
            m_claimed = !m_found;
        }
        ~ScopedClaim()
        {
            Q_ASSERT_X(m_thread == QThread::currentThreadId(), "LockedCache::ScopedClaim",
                       "a claim ends on the thread that took it");
            if (m_claimed)
                m_cache.abandon(m_key);
        }
        ScopedClaim(const ScopedClaim &) = delete;
        ScopedClaim &operator=(const ScopedClaim &) = delete;

        // True when the value was cached (or computed by another thread meanwhile).
        bool found() const { return m_found; }
        const T &value() const { return m_value; }

        void insert(const T &value, qsizetype cost)
        {
            Q_ASSERT_X(m_thread == QThread::currentThreadId(), "LockedCache::ScopedClaim",
                       "a claim ends on the thread that took it");
            if (!m_claimed)
                return;
            m_claimed = false;
            m_cache.insert(m_key, value, cost);
        }

    private:
        LockedCache &m_cache;
        Key m_key;
        Qt::HANDLE m_thread;
        T m_value{};
        bool m_found = false;
        bool m_claimed = false;
    };

private:
    struct PendingLoad
    {
        QRecursiveMutex mutex;      // held by the thread that computes the key
        quint32 holders = 0;        // the computing thread and every waiter
        Qt::HANDLE owner = nullptr; // the thread that holds `mutex`, set under the cache's mutex
        int depth = 0;              // how often `owner` has locked `mutex`
    };

    // Under m_mutex. Only the thread that holds the key's claim may end it: unlocking another
    // thread's mutex is undefined, so any other caller changes nothing.
    void releaseClaim(const Key &key)
    {
        const auto it = m_pending.find(key);
        if (it == m_pending.end())
            return;
        PendingLoad *pending = it.value();
        if (pending->owner != QThread::currentThreadId() || pending->depth <= 0)
            return;
        if (--pending->depth == 0)
            pending->owner = nullptr;
        --pending->holders;
        pending->mutex.unlock();
        if (pending->holders == 0) {
            m_pending.erase(it);
            delete pending;
        }
    }

    mutable QRecursiveMutex m_mutex;
    QCache<Key, T> m_cache;
    QHash<Key, PendingLoad *> m_pending;
};
