// The album refresh service's instance and the forgetting of an album.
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
