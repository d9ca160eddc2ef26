// The client of the photo picker service.
#include "services/GooglePhotosPickerManager.h"

#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "services/SyncRequest.h"

#include <QCoreApplication>
#include <QNetworkRequest>

GooglePhotosPickerManager::GooglePhotosPickerManager() = default;

GooglePhotosPickerManager *GooglePhotosPickerManager::instance()
{
    // Whichever thread asks first, the object belongs to the application's thread.
    static GooglePhotosPickerManager *manager = [] {
        auto *created = new GooglePhotosPickerManager;
        if (QCoreApplication *application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    return manager;
}

bool GooglePhotosPickerManager::isPickerLink(const QUrl &url)
{
    return url.scheme().contains(QLatin1String("googlepicker"));
}

bool GooglePhotosPickerManager::isAllowedImageHost(const QUrl &url) const
{
    return InstallationConfig::instance().pickerImageHosts().contains(url.host().toLower());
}

QByteArray GooglePhotosPickerManager::fetchImageBytes(const QUrl &url)
{
    const QString where = QStringLiteral("fetchImageBytes");
    if (!isPickerLink(url))
        return QByteArray();
    QUrl address(url);
    address.setScheme(QStringLiteral("https"));
    if (!address.isValid() || address.host().isEmpty()) {
        emit errorOccurred(where, 0, QStringLiteral("Invalid baseUrl"));
        return QByteArray();
    }
    // A loopback address stays plain http (the stand-in servers of the tests).
    if (isLoopbackHost(address.host()) && url.scheme() == QLatin1String("googlepickerhttp"))
        address.setScheme(QStringLiteral("http"));
    if (!isAllowedImageHost(address)) {
        emit errorOccurred(where, 0, QStringLiteral("Refused image host"));
        return QByteArray();
    }
    const QString token = UserDefault::googleAuthToken();
    if (token.isEmpty()) {
        emit notAuthenticated();
        emit errorOccurred(where, 0, QStringLiteral("Missing access token"));
        return QByteArray();
    }
    QNetworkRequest request(address);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    int errorCode = 0;
    const QByteArray body = syncGet(request, &errorCode, nullptr);
    if (errorCode != 0) {
        emit errorOccurred(where, 0, QStringLiteral("Error during google photos picker network request"));
        return QByteArray();
    }
    return body;
}
