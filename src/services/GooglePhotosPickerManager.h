// The client of the photo picker service. The user picks photos in the service's own picker,
// in the browser: the client opens a picker session, announces the session's picker link,
// polls the session until the user has confirmed a selection, then lists the picked photos page
// by page and fetches their pixels with the user's bearer token. It also keeps the sign-in's
// tokens: it stores them, tells whether they are still valid, renews the access token with the
// refresh token and drops them on sign-out or when the service refuses the renewal.
//
// One instance for the process, living on the GUI thread: the session requests (create, poll,
// delete) run there on the client's own network access manager, and the poll timer is started
// and stopped only there. The media-item listing, the image downloads and any renewal they need
// may run on any thread; they use only the blocking requests (services/SyncRequest.h).
//
// The three token values live in the settings store's protected token storage and are read and
// written only under `googleTokenMutex`; the session resource is stored whole in the settings.
// The token is sent only to the configured hosts: the picker API, the renewal endpoint and, for
// image downloads, the hosts of "hosts/pickerImageHosts". No token is ever logged.
#pragma once

#include "util/LinkInformation.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class GooglePhotosPickerManager : public QObject
{
    Q_OBJECT

public:
    // The poll interval of a picking run; the interval the session proposes is not used.
    static constexpr int PollIntervalMs = 5000;
    // The image-source group of the picked photos (cleared when the sign-in ends).
    static constexpr int PickedPhotosGroupType = 11;

    // Created on the first call and never destroyed; any thread (the object lives on the
    // application's thread).
    static GooglePhotosPickerManager *instance();

    // A picker link's scheme contains "googlepicker".
    static bool isPickerLink(const QUrl &url);

    // ---- sign-in
    // The stored access token (empty: not connected).
    QString accessToken() const;
    // Stores a token set (an empty refresh token keeps the stored one). Unless silent, emits
    // `authenticatedChanged`. An empty access token ends the session: the stored session is
    // emptied, polling stops, the album refresh forgets the picked photos and
    // `notAuthenticated` is emitted. Any thread.
    void setTokens(const QString &accessToken, const QString &refreshToken, qint64 expiresAt, bool silent);
    // Whether there is an access token that expires within the next minute (or has no expiry).
    bool isTokenExpired() const;
    // Renews an expiring token on the calling thread; true when a usable access token is then
    // stored. False also when the renewal got no answer: the tokens stay, the operation fails.
    bool ensureValidToken();
    // The outcome of a renewal.
    enum class Renewal
    {
        NoRefreshToken, // nothing was sent
        Renewed,        // the answer's access token (possibly none) is stored
        Refused,        // the token endpoint refused: the tokens were invalidated
        NoAnswer,       // no answer from the token endpoint (offline, time-out, server error)
        Superseded,     // the sign-in changed while the request waited: its answer was dropped
    };
    // Renews the access token with the refresh token through a blocking request.
    Renewal refreshAccessToken();
    // Drops the sign-in: `setTokens` with no access token, the refresh token "invalid" and
    // the expiry 0, not silently.
    void invalidateTokens();
    // `clearSession`, then `invalidateTokens`.
    void signOut();

    // ---- picking (GUI thread)
    // Begins a picking run, or resumes the stored session, and polls it every 5000 ms.
    void startPicking();
    // Ends the current session: polling stops, the stored session is emptied at once and the
    // service is asked to delete it (the outcome is only logged).
    void clearSession();
    // Stops the poll timer and forgets that the link was announced. Any thread: off the GUI
    // thread the stop is posted to it.
    void stopPolling();
    // The poll step: asks the service for the stored session, or creates one when none is
    // stored. The timer runs it; tests call it instead of waiting.
    void refreshSession();
    // The poll timer (repeating; active while a picking run polls).
    const QTimer &pollTimer() const;

    // The stored session's picker link and whether its selection was confirmed.
    QUrl pickerUri() const;
    bool mediaItemsSet() const;
    QString sessionId() const;

    // ---- picked photos (any thread; blocking)
    // One page of the picked photos, appended to `links` (either out-parameter may be null):
    // 0 a page was read and its "nextPageToken" (empty on the last page) written out, 1 no
    // valid access token, 2 no page was read.
    int fetchMediaItems(const QString &albumName, QString *nextPageToken, QList<LinkInformation> *links,
                        const QString &pageToken);
    // One page of the media-items listing as the service answers it (page size limited to
    // 1..100); an empty object on any failure, which is reported with `errorOccurred`.
    QJsonObject fetchImagesSync(int pageSize, const QString &pageToken);
    // The bytes behind a picker link; empty for a link that is no picker link (no signal), an
    // invalid or refused address, a missing token or any network error (each reported with
    // `errorOccurred`).
    QByteArray fetchImageBytes(const QUrl &url);

signals:
    void authenticatedChanged(bool authenticated);
    void waitPickerUrlTimedOut();
    void pickerUriAvailable(const QUrl &uri);
    void mediaItemsReady();
    void notAuthenticated();
    void errorOccurred(const QString &where, int httpStatus, const QString &message);

private:
    GooglePhotosPickerManager();
    // The renewal of a token found expired at start-up, on a thread of its own (GUI thread).
    void renewExpiredTokenInBackground();

    enum class TokenCheck
    {
        Valid,
        Missing,
        Unreachable,
    };
    TokenCheck checkToken();
    QString refreshToken() const;
    void createSession();
    // A session request on the client's own network access manager; null for a refused address.
    QNetworkReply *sendSessionRequest(const QByteArray &verb, const QUrl &url);
    // Off the GUI thread: posts the operation to it and answers true.
    bool postToOwnThread(void (GooglePhotosPickerManager::*operation)());
    void handleSessionResponse(const QJsonObject &session, bool created);
    void handleNetworkError(const QString &where, QNetworkReply *reply);
    QNetworkRequest buildRequest(const QUrl &url) const;
    void startPolling(int intervalMs);
    bool isAllowedImageHost(const QUrl &url) const;

    QNetworkAccessManager *mNetwork = nullptr;
    QTimer *mPollTimer = nullptr;
    bool mAnnounced = false;
    // The creation request on its way: polls and repeated starts wait for its answer instead of
    // creating further sessions; ending the session drops it.
    QPointer<QNetworkReply> mCreateReply;
};
