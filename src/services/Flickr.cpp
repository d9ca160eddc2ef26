// The Flickr connector's photo source look-up.
#include "services/Flickr.h"

#include <QMutex>

namespace {

QMutex &urlMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &presetUrl()
{
    static QString url;
    return url;
}

} // namespace

Flickr *Flickr::instance()
{
    static Flickr flickr;
    return &flickr;
}

QString Flickr::photoSourceUrl(const QString &photoId) const
{
    if (photoId.isEmpty())
        return QString();
    QMutexLocker lock(&urlMutex());
    return presetUrl();
}

void Flickr::setPhotoSourceUrlForTesting(const QString &url)
{
    QMutexLocker lock(&urlMutex());
    presetUrl() = url;
}
