// The album refresh service's instance, the forgetting of an album and the clearing of a group.
#include "services/AlbumRefreshManager.h"

#include <QMutex>

namespace {

QMutex &observerMutex()
{
    static QMutex mutex;
    return mutex;
}

AlbumRefreshManager::ForgetObserver &forgetObserver()
{
    static AlbumRefreshManager::ForgetObserver observer;
    return observer;
}

AlbumRefreshManager::ClearGroupObserver &clearGroupObserver()
{
    static AlbumRefreshManager::ClearGroupObserver observer;
    return observer;
}

} // namespace

AlbumRefreshManager *AlbumRefreshManager::instance()
{
    static AlbumRefreshManager *const manager = new AlbumRefreshManager();
    return manager;
}

void AlbumRefreshManager::forgetAlbum(const AlbumLink &album)
{
    ForgetObserver observer;
    {
        QMutexLocker lock(&observerMutex());
        observer = forgetObserver();
    }
    if (observer)
        observer(album);
}

void AlbumRefreshManager::setForgetObserverForTesting(ForgetObserver observer)
{
    QMutexLocker lock(&observerMutex());
    forgetObserver() = std::move(observer);
}

void AlbumRefreshManager::clearAlbumGroupType(int groupType)
{
    ClearGroupObserver observer;
    {
        QMutexLocker lock(&observerMutex());
        observer = clearGroupObserver();
    }
    if (observer)
        observer(groupType);
}

void AlbumRefreshManager::setClearGroupObserverForTesting(ClearGroupObserver observer)
{
    QMutexLocker lock(&observerMutex());
    clearGroupObserver() = std::move(observer);
}
