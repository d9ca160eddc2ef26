#include "util/ExternalUrl.h"

#include "core/InstallationConfig.h"
#include "util/NetworkDownload.h"

#include <QDebug>
#include <QDesktopServices>

bool ExternalUrl::isOpenable(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return isHttpsOrLoopbackAddress(url);
}

bool ExternalUrl::open(const QUrl &url)
{
    if (!isOpenable(url)) {
        qWarning().noquote() << "ExternalUrl::open - refused to open" << NetworkDownload::loggedAddress(url);
        return false;
    }
    return QDesktopServices::openUrl(url);
}
