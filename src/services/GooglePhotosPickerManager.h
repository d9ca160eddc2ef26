// The client of the photo picker service. So far it fetches the pixels behind a picker photo
// link with the user's access token; the picking itself comes with the picker page.
//
// The token is sent only to the hosts of the installation's "hosts/pickerImageHosts": picker
// links may come from project files, and any other host would receive the user's token.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class GooglePhotosPickerManager : public QObject
{
    Q_OBJECT

public:
    static GooglePhotosPickerManager *instance();

    // A picker link's scheme contains "googlepicker".
    static bool isPickerLink(const QUrl &url);

    // The bytes behind a picker link (any thread; blocks while downloading). Empty for a link
    // that is no picker link (no signal), an invalid or refused address, a missing token or
    // any network error (each reported with `errorOccurred`).
    QByteArray fetchImageBytes(const QUrl &url);

signals:
    void notAuthenticated();
    void errorOccurred(const QString &where, int status, const QString &message);

private:
    GooglePhotosPickerManager();
    bool isAllowedImageHost(const QUrl &url) const;
};
