// The client of the photo picker service: sessions, tokens, picked photos and their pixels.
#include "services/GooglePhotosPickerManager.h"

#include "core/ApplicationConstants.h"
#include "core/Clock.h"
#include "core/InstallationConfig.h"
#include "core/SingleBackgroundThread.h"
#include "core/TokenMutexes.h"
#include "core/UserDefault.h"
#include "services/AlbumRefreshManager.h"
#include "services/PhotoServiceAddresses.h"
#include "services/ServiceData.h"
#include "services/SyncRequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace {

// Session resources are small; a larger answer is cut off and counts as failed.
constexpr qint64 kMaximumSessionBytes = 1024 * 1024;

// Reported with status 0 wherever no reply object is at hand: refused addresses, the blocking
// requests and an unanswered token renewal.
const char kNetworkFailure[] = "Error during google photos picker network request";

// An answer of the token endpoint that refuses the renewal: an HTTP status of 400 to 499.
// Everything else that fails (no connection, time-out, server errors, refused addresses) is no
// refusal and keeps the sign-in.
bool isRefusal(int errorCode)
{
    // Compares Qt's error codes, not HTTP statuses. Status 400 arrives as
    // ProtocolInvalidOperationError and 401 as code 204, which lies between ContentAccessDenied
    // (201) and UnknownContentError (299). Status 500 arrives as code 401, outside the range, and
    // so keeps the sign-in.
    return errorCode == QNetworkReply::ProtocolInvalidOperationError ||
           (errorCode >= QNetworkReply::ContentAccessDenied &&
            errorCode <= QNetworkReply::UnknownContentError);
}

// The picker link of a media file's base URL at a pixel size: "googlepicker", the base URL and
// "=w%1-h%2", with nothing between them.
QUrl pickerLink(const QString &baseUrl, int width, int height)
{
    return QUrl(QStringLiteral("googlepicker") + baseUrl + QStringLiteral("=w%1-h%2").arg(width).arg(height));
}

// The session's time-out: a number of seconds followed by "s"; 0 when it cannot be read.
double timeoutSeconds(const QJsonObject &session)
{
    QString text =
        session.value(QLatin1String("pollingConfig")).toObject().value(QLatin1String("timeoutIn")).toString();
    // "300s" becomes "300" and gives 300. A missing field gives an empty text, which fails to
    // parse and ends as 0, and handleSessionResponse treats that as a session that has timed out.
    text.remove(QLatin1Char('s'));
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    return ok && std::isfinite(seconds) ? seconds : 0.0;
}

} // namespace

GooglePhotosPickerManager::GooglePhotosPickerManager()
    : mNetwork(new QNetworkAccessManager(this)), mPollTimer(new QTimer(this))
{
    mNetwork->setObjectName(QStringLiteral("GooglePhotosPickerManager"));
    // The finished handlers still read from their reply and release it themselves with
    // deleteLater.
    mNetwork->setAutoDeleteReplies(false);
    mPollTimer->setSingleShot(false);
    // Each tick is a full refreshSession, including the token check and the creation of a session
    // when none is stored.
    connect(mPollTimer, &QTimer::timeout, this, &GooglePhotosPickerManager::refreshSession);
}

GooglePhotosPickerManager *GooglePhotosPickerManager::instance()
{
    // Whichever thread asks first, the object (with its timer and network access manager)
    // belongs to the application's thread, where the renewal of an expired token is started.
    static GooglePhotosPickerManager *manager = [] {
        // The initialisation of a static runs once, and other threads that ask meanwhile wait for
        // it. The object is never deleted, so background work may hold a pointer to it.
        auto *created = new GooglePhotosPickerManager;
        // The timer and the network access manager are children of the object and move along with
        // it. Without an application object, everything stays on the creating thread.
        if (QCoreApplication *application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        // On the application's thread this runs directly, still inside the initialisation of the
        // static, so the call goes through `created`; instance() would re-enter the
        // initialisation. From another thread it is queued.
        QMetaObject::invokeMethod(
            created, [created] { created->renewExpiredTokenInBackground(); }, Qt::AutoConnection);
        return created;
    }();
    return manager;
}

void GooglePhotosPickerManager::renewExpiredTokenInBackground()
{
    if (!isTokenExpired())
        return;
    // refreshAccessToken blocks until the token endpoint answers or fails, so it is kept off the
    // application's thread here.
    SingleBackgroundThread::runInBackground(
        QThread::LowPriority, [this] { refreshAccessToken(); }, {}, this);
}

bool GooglePhotosPickerManager::isPickerLink(const QUrl &url)
{
    // A contained match accepts both "googlepickerhttps" and "googlepickerhttp", the two schemes
    // that pickerLink makes from https and http base URLs.
    return url.scheme().contains(QLatin1String("googlepicker"));
}

// ---- tokens

QString GooglePhotosPickerManager::accessToken() const
{
    // The mutex has to be recursive: refreshAccessToken holds it while it calls refreshToken and
    // setTokens, which lock it again on the same thread.
    QMutexLocker lock(&googleTokenMutex());
    return UserDefault::googleAuthToken();
}

QString GooglePhotosPickerManager::refreshToken() const
{
    QMutexLocker lock(&googleTokenMutex());
    return UserDefault::googleAuthRefreshToken();
}

// The one place here that writes the tokens. An empty access token means signed out and also drops
// everything that hangs on the sign-in: the stored session, the polling and the album group of
// picked photos. `silent` holds back only authenticatedChanged; notAuthenticated is emitted
// regardless. The signals go out with the mutex held, so directly connected slots run under it and
// must not wait for another thread that needs the tokens.
void GooglePhotosPickerManager::setTokens(const QString &accessToken, const QString &refreshToken,
                                          qint64 expiresAt, bool silent)
{
    QMutexLocker lock(&googleTokenMutex());
    UserDefault::setGoogleAuthTokens(accessToken, refreshToken, expiresAt);
    if (!silent)
        emit authenticatedChanged(!accessToken.isEmpty());
    if (accessToken.isEmpty()) {
        // Only the local record goes; no DELETE is sent to the service. That is the job of
        // clearSession, which signOut calls first.
        UserDefault::setGooglePhotosPickerSession(QJsonObject());
        // Tokens may be dropped by a renewal on a background thread; stopPolling then posts itself
        // to the timer's thread.
        stopPolling();
        AlbumRefreshManager::instance()->clearAlbumGroupType(PickedPhotosGroupType);
        emit notAuthenticated();
    }
}

bool GooglePhotosPickerManager::isTokenExpired() const
{
    QMutexLocker lock(&googleTokenMutex());
    // Signed out is not expired, so no renewal is tried without an access token.
    if (UserDefault::googleAuthToken().isEmpty())
        return false;
    const qint64 expiresAt = UserDefault::googleAuthTokenExpiresAt();
    // The token counts as expired one minute early, so that it does not run out during a request:
    // with expiresAt 1000 it is renewed from second 940 on. An expiry of 0 or less is unknown and
    // counts as expired.
    return expiresAt <= 0 || Clock::currentDateTime().toSecsSinceEpoch() >= expiresAt - 60;
}

// Renews an expired token, blocking the calling thread meanwhile, and then judges by what is
// stored. A refusal has emptied the store and gives Missing, a sign-in that changed during the
// request is taken as it now is, and with no refresh token the old access token stays and counts
// as Valid. Only a renewal without an answer is kept apart, as Unreachable, so that callers do not
// report a sign-out for a lost connection.
GooglePhotosPickerManager::TokenCheck GooglePhotosPickerManager::checkToken()
{
    if (accessToken().isEmpty())
        return TokenCheck::Missing;
    if (isTokenExpired() && refreshAccessToken() == Renewal::NoAnswer)
        return TokenCheck::Unreachable;
    return accessToken().isEmpty() ? TokenCheck::Missing : TokenCheck::Valid;
}

bool GooglePhotosPickerManager::ensureValidToken()
{
    return checkToken() == TokenCheck::Valid;
}

// Posts the stored refresh token and files the answer. The token mutex is free during the blocking
// request, so other threads can read tokens or sign out, and is taken again before the answer is
// judged. The comparison of refresh tokens and the write that follows happen under that one lock,
// so no sign-in can slip in between them.
GooglePhotosPickerManager::Renewal GooglePhotosPickerManager::refreshAccessToken()
{
    const QString refresh = refreshToken();
    if (refresh.isEmpty())
        return Renewal::NoRefreshToken;

    QNetworkRequest request(PhotoServiceAddresses::googleTokenRenewal());
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    const QByteArray form = ServiceData::encodedItems({
        {QStringLiteral("client_id"), googleClientId()},
        {QStringLiteral("client_secret"), googleClientSecret()},
        {QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
        {QStringLiteral("redirect_uri"), PhotoServiceAddresses::googleRedirectAddress()},
        {QStringLiteral("refresh_token"), refresh},
    });
    int errorCode = 0;
    QString errorText;
    const QByteArray body = syncPost(request, form, &errorCode, &errorText);
    // A sign-out or a new sign-in while the request waited makes its answer stale: it must
    // neither sign the user in again nor drop the newer sign-in.
    QMutexLocker lock(&googleTokenMutex());
    if (refreshToken() != refresh) {
        qInfo() << "GooglePhotosPickerManager::refreshAccessToken - the sign-in changed meanwhile; "
                   "the answer is dropped";
        return Renewal::Superseded;
    }
    if (errorCode != 0) {
        if (isRefusal(errorCode)) {
            qWarning()
                << "GooglePhotosPickerManager::refreshAccessToken - the renewal was refused; signing out";
            // Goes through setTokens, so the session and the polling end and the listeners are
            // told, although the caller may be a background renewal.
            invalidateTokens();
            return Renewal::Refused;
        }
        qWarning().noquote() << "GooglePhotosPickerManager::refreshAccessToken - no answer to the renewal:"
                             << errorCode << SyncRequest::loggableErrorText(errorText);
        emit errorOccurred(QStringLiteral("refreshAccessToken"), 0, QString::fromLatin1(kNetworkFailure));
        return Renewal::NoAnswer;
    }
    // An answer without "access_token" gives an empty token, and setTokens then takes its
    // signed-out branch. checkToken reads the store again for this reason instead of relying on
    // Renewed.
    const QJsonObject answer = ServiceData::object(body);
    const QString token = answer.value(QLatin1String("access_token")).toString();
    // A missing lifetime becomes -1, which puts the expiry one second in the past: the token is
    // stored but renewed at the next check. With 3600 it is renewed after 3540 seconds.
    const qint64 expiresIn = answer.value(QLatin1String("expires_in")).toInt(-1);
    // Silent, because a renewal does not change whether the user is signed in.
    setTokens(token, QString(), Clock::currentDateTime().toSecsSinceEpoch() + expiresIn, true);
    return Renewal::Renewed;
}

void GooglePhotosPickerManager::invalidateTokens()
{
    // The empty access token selects the signed-out branch of setTokens. As the call is not
    // silent, listeners get authenticatedChanged(false) first and notAuthenticated after it.
    setTokens(QString(), QStringLiteral("invalid"), 0, false);
}

void GooglePhotosPickerManager::signOut()
{
    // The session goes first: its DELETE needs the bearer token, and setTokens would wipe the
    // stored session id that names it.
    clearSession();
    invalidateTokens();
}

// ---- sessions

QString GooglePhotosPickerManager::sessionId() const
{
    // The stored JSON is the only record of the session, and an empty id means that there is none.
    return UserDefault::googlePhotosPickerSession().value(QLatin1String("id")).toString();
}

QUrl GooglePhotosPickerManager::pickerUri() const
{
    return QUrl(UserDefault::googlePhotosPickerSession().value(QLatin1String("pickerUri")).toString());
}

bool GooglePhotosPickerManager::mediaItemsSet() const
{
    // Tells what the last stored answer said; it does not ask the service.
    return UserDefault::googlePhotosPickerSession().value(QLatin1String("mediaItemsSet")).toBool(false);
}

const QTimer &GooglePhotosPickerManager::pollTimer() const
{
    return *mPollTimer;
}

QNetworkRequest GooglePhotosPickerManager::buildRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    const QString token = accessToken();
    // When signed out the header is left out entirely, not sent with an empty token.
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    return request;
}

// Sends on the manager's own network access manager, so it must run on its thread. Any verb other
// than POST and DELETE is sent as GET. Null means that the address was refused and nothing was
// sent; the caller reports that itself and otherwise has to release the reply.
QNetworkReply *GooglePhotosPickerManager::sendSessionRequest(const QByteArray &verb, const QUrl &url)
{
    if (!SyncRequest::isAllowedAddress(url))
        return nullptr;
    QNetworkRequest request = buildRequest(url);
    // The bearer token never follows a redirect to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply *reply = nullptr;
    if (verb == "POST")
        reply = mNetwork->post(request, QByteArrayLiteral("{}"));
    else if (verb == "DELETE")
        reply = mNetwork->deleteResource(request);
    else
        reply = mNetwork->get(request);
    if (reply) {
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
            // The announced total is -1 when the server gives no length, so the received bytes are
            // checked as well. An announced 2,000,000 bytes exceeds the limit of 1,048,576 at the
            // first progress report. The abort finishes the reply with an error, which the
            // finished handlers treat like any failure.
            if (received > kMaximumSessionBytes || total > kMaximumSessionBytes)
                reply->abort();
        });
    }
    return reply;
}

// Gives true when the operation was queued for the manager's thread; the caller must then return
// at once, and nothing has been done yet. The queued call enters the same method again, finds
// itself on the right thread and goes on. It carries no arguments, so it fits only methods without
// parameters.
bool GooglePhotosPickerManager::postToOwnThread(void (GooglePhotosPickerManager::*operation)())
{
    if (QThread::currentThread() == thread())
        return false;
    QMetaObject::invokeMethod(this, operation, Qt::QueuedConnection);
    return true;
}

void GooglePhotosPickerManager::startPicking()
{
    if (postToOwnThread(&GooglePhotosPickerManager::startPicking))
        return;
    // Lets a session that is already stored announce its picker link once more: the first answer
    // emits it, the later polls stay quiet.
    mAnnounced = false;
    switch (checkToken()) {
    case TokenCheck::Missing:
        emit notAuthenticated();
        return;
    // refreshAccessToken has already emitted errorOccurred, so nothing more is reported.
    case TokenCheck::Unreachable:
        return;
    case TokenCheck::Valid:
        break;
    }
    if (sessionId().isEmpty())
        createSession();
    else
        refreshSession();
    // The request above is still under way. A tick that finds no session yet ends up in
    // createSession, which does nothing while a creation is pending.
    startPolling(PollIntervalMs);
}

void GooglePhotosPickerManager::startPolling(int intervalMs)
{
    // Keeps the service from being polled more than twice a second: 200 becomes 500. Unlike
    // stopPolling, this method does not switch threads and has to be called on the timer's own.
    const int interval = qMax(500, intervalMs);
    if (mPollTimer->isActive())
        mPollTimer->setInterval(interval);
    else
        mPollTimer->start(interval);
}

void GooglePhotosPickerManager::stopPolling()
{
    if (postToOwnThread(&GooglePhotosPickerManager::stopPolling))
        return;
    mPollTimer->stop();
    // The next answer that is still waiting for a pick may announce its link again.
    mAnnounced = false;
}

void GooglePhotosPickerManager::createSession()
{
    // Polling comes by here at every tick while no session is stored; without this check, slow
    // answers would leave several sessions on the service.
    if (mCreateReply)
        return;
    const QString where = QStringLiteral("createSession");
    QNetworkReply *reply = sendSessionRequest("POST", PhotoServiceAddresses::googlePickerSessions());
    if (!reply) {
        handleNetworkError(where, nullptr);
        return;
    }
    mCreateReply = reply;
    // The refresh token names the sign-in: a renewal keeps it, a sign-out or a new sign-in not.
    const QString signIn = refreshToken();
    connect(reply, &QNetworkReply::finished, this, [this, reply, where, signIn] {
        reply->deleteLater();
        // mCreateReply serves as a ticket: clearSession empties it and a later creation puts
        // another reply there, so a superseded answer no longer matches. The reply was released
        // above, which covers every early return.
        if (mCreateReply != reply) {
            qDebug()
                << "GooglePhotosPickerManager::createSession - the session was ended; the answer is dropped";
            return;
        }
        // Emptied before the answer is judged, so that after a failure the next tick can try
        // again.
        mCreateReply = nullptr;
        // A session created for a sign-in that has ended meanwhile is not taken up.
        if (refreshToken() != signIn) {
            qDebug()
                << "GooglePhotosPickerManager::createSession - the sign-in changed; the answer is dropped";
            return;
        }
        if (reply->error() != QNetworkReply::NoError)
            handleNetworkError(where, reply);
        else
            handleSessionResponse(ServiceData::object(reply->readAll()), true);
    });
}

void GooglePhotosPickerManager::refreshSession()
{
    if (postToOwnThread(&GooglePhotosPickerManager::refreshSession))
        return;
    switch (checkToken()) {
    case TokenCheck::Missing:
        emit notAuthenticated();
        emit errorOccurred(QStringLiteral("refreshSession"), 0, QStringLiteral("Missing access token"));
        return;
    case TokenCheck::Unreachable:
        // The polling goes on, so the next tick tries the renewal again.
        return;
    case TokenCheck::Valid:
        break;
    }
    const QString id = sessionId();
    // No session is stored, for instance because its creation failed or is still pending.
    if (id.isEmpty()) {
        createSession();
        return;
    }
    const QString where = QStringLiteral("getSession");
    QNetworkReply *reply = sendSessionRequest("GET", PhotoServiceAddresses::googlePickerSession(id));
    if (!reply) {
        handleNetworkError(where, nullptr);
        return;
    }
    // The id is captured with the request because the stored session can end or change before the
    // answer arrives.
    connect(reply, &QNetworkReply::finished, this, [this, reply, where, id] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            handleNetworkError(where, reply);
            return;
        }
        const QJsonObject session = ServiceData::object(reply->readAll());
        // An answer that arrives after its session was ended would bring the old session back.
        if (sessionId() != id) {
            qDebug()
                << "GooglePhotosPickerManager::refreshSession - the answer of an ended session is dropped";
            return;
        }
        handleSessionResponse(session, false);
    });
}

// Common end of creation and polling. The order of the tests matters: finished picks win over a
// time-out of 0, so they are not thrown away with an expired session. A waiting session announces
// its link when it is new or not yet announced. Created, then polled twice without picks, it emits
// pickerUriAvailable once.
void GooglePhotosPickerManager::handleSessionResponse(const QJsonObject &session, bool created)
{
    const QString id = session.value(QLatin1String("id")).toString();
    const QUrl uri(session.value(QLatin1String("pickerUri")).toString());
    const bool picked = session.value(QLatin1String("mediaItemsSet")).toBool(false);
    const double timeout = timeoutSeconds(session);

    if (id.isEmpty()) {
        // Ends whatever session was stored before as well. The 200 below is a fixed value, since
        // only successful replies get here.
        clearSession();
        emit errorOccurred(QStringLiteral("handleSessionResponse"), 200,
                           QStringLiteral("Bad response: missing id"));
        return;
    }
    // Stored before the signals, because listeners read it through sessionId and pickerUri, and
    // because clearSession needs the id for its DELETE.
    UserDefault::setGooglePhotosPickerSession(session);
    if (picked) {
        // Stops before the signal, so no further poll announces the same picks again.
        stopPolling();
        emit mediaItemsReady();
    } else if (timeout <= 0) {
        clearSession();
        emit waitPickerUrlTimedOut();
    } else if (created || !mAnnounced) {
        mAnnounced = true;
        emit pickerUriAvailable(uri);
    }
}

// Ends the session here at once and on the service as far as possible. It may be called with no
// session; it then only stops the polling and disowns a pending creation.
void GooglePhotosPickerManager::clearSession()
{
    if (postToOwnThread(&GooglePhotosPickerManager::clearSession))
        return;
    stopPolling();
    // Comes before the test for an id, because a session still being created has none stored yet.
    mCreateReply = nullptr;
    const QString id = sessionId();
    if (id.isEmpty())
        return;
    // Emptied without waiting for the service: a poll still in flight now finds a different id and
    // is dropped, and a failed DELETE is merely logged.
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    QNetworkReply *reply = sendSessionRequest("DELETE", PhotoServiceAddresses::googlePickerSession(id));
    if (!reply) {
        qWarning()
            << "GooglePhotosPickerManager::clearSession(): Failed to delete session: the address is refused";
        return;
    }
    connect(reply, &QNetworkReply::finished, this, [reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            qWarning().noquote() << "GooglePhotosPickerManager::clearSession(): Failed to delete session:"
                                 << SyncRequest::loggableErrorText(reply->errorString());
        else
            qInfo() << "GooglePhotosPickerManager::clearSession(): Session deleted successfully";
    });
}

// Turns a failure into errorOccurred and adds notAuthenticated for 401 and 403; the tokens
// themselves are left alone. Without a reply the status is 0, so no sign-in is asked for.
void GooglePhotosPickerManager::handleNetworkError(const QString &where, QNetworkReply *reply)
{
    if (!reply) {
        emit errorOccurred(where, 0, QString::fromLatin1(kNetworkFailure));
        return;
    }
    // The attribute is missing when no HTTP answer came, for example without a connection, and
    // toInt then gives 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply may already be closed and cannot be read. A body from the service is
    // preferred to Qt's error text because it can say more.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    const QString message = body.isEmpty() ? reply->errorString() : QString::fromUtf8(body);
    emit errorOccurred(where, status, message);
    if (status == 401 || status == 403)
        emit notAuthenticated();
}

// ---- picked photos

QJsonObject GooglePhotosPickerManager::fetchImagesSync(int pageSize, const QString &pageToken)
{
    const QString where = QStringLiteral("fetchImagesSync");
    const QString id = sessionId();
    // Only presence is checked, not expiry; fetchMediaItems runs checkToken first for that.
    if (accessToken().isEmpty() || id.isEmpty()) {
        emit errorOccurred(where, 0, QStringLiteral("Missing token or sessionId"));
        return QJsonObject();
    }
    ServiceData::Items query = {{QStringLiteral("sessionId"), id},
                                {QStringLiteral("pageSize"), QString::number(qBound(1, pageSize, 100))}};
    if (!pageToken.isEmpty())
        query.append({QStringLiteral("pageToken"), pageToken});
    QUrl url = PhotoServiceAddresses::googlePickerMediaItems();
    // The items are already encoded, so the text is pure ASCII and fromLatin1 loses nothing.
    url.setQuery(QString::fromLatin1(ServiceData::encodedItems(query)));

    int errorCode = 0;
    const QByteArray body = syncGet(buildRequest(url), &errorCode, nullptr);
    if (errorCode != 0) {
        handleNetworkError(where, nullptr);
        return QJsonObject();
    }
    return ServiceData::object(body);
}

// Fetches one page and blocks meanwhile. Gives 0 when the page was read, 1 when nobody is signed
// in and 2 when no page came. On 1 and 2 both outputs stay untouched. Links are appended, so a
// caller can collect several pages in one list by passing each nextPageToken back in until it is
// empty.
int GooglePhotosPickerManager::fetchMediaItems(const QString &albumName, QString *nextPageToken,
                                               QList<LinkInformation> *links, const QString &pageToken)
{
    switch (checkToken()) {
    case TokenCheck::Missing:
        return 1;
    case TokenCheck::Unreachable:
        return 2;
    case TokenCheck::Valid:
        break;
    }
    const QJsonObject page = fetchImagesSync(100, pageToken);
    // fetchImagesSync gives an empty object for its failures, so an answer without any member
    // counts as one too.
    if (page.isEmpty())
        return 2;

    QList<LinkInformation> found;
    const QJsonArray items = page.value(QLatin1String("mediaItems")).toArray();
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QJsonValue mediaFileValue = item.value(QLatin1String("mediaFile"));
        // Items without a media file, videos and items without a base URL are passed over, so a
        // page can yield fewer links than it has items.
        if (!mediaFileValue.isObject())
            continue;
        const QJsonObject mediaFile = mediaFileValue.toObject();
        if (mediaFile.value(QLatin1String("mimeType")).toString().contains(QLatin1String("video")))
            continue;
        const QString baseUrl = mediaFile.value(QLatin1String("baseUrl")).toString();
        if (baseUrl.isEmpty())
            continue;
        const QJsonObject metadata = mediaFile.value(QLatin1String("mediaFileMetadata")).toObject();
        const int width = qMax(0, ServiceData::wholeNumber(metadata.value(QLatin1String("width"))));
        const int height = qMax(0, ServiceData::wholeNumber(metadata.value(QLatin1String("height"))));

        LinkInformation link;
        link.url = pickerLink(baseUrl, width, height);
        // Asks the service for a small rendition instead of scaling the full picture here.
        link.thumbnailUrl = pickerLink(baseUrl, 200, 200);
        link.sourceId = item.value(QLatin1String("id")).toString();
        link.creationDate =
            QDateTime::fromString(item.value(QLatin1String("createTime")).toString(), Qt::ISODateWithMs);
        link.modificationDate = link.creationDate;
        link.size = QSize(width, height);
        link.fileSize = 0;
        link.name = mediaFile.value(QLatin1String("filename")).toString();
        // Falls back to the last part of the link's path, including the size: ".../abc" at 40 by
        // 30 gives "abc=w40-h30".
        if (link.name.isEmpty())
            link.name = link.url.fileName();
        link.albumKey = albumName;
        found.append(link);
    }
    if (links)
        links->append(found);
    if (nextPageToken)
        *nextPageToken = page.value(QLatin1String("nextPageToken")).toString();
    return 0;
}

bool GooglePhotosPickerManager::isAllowedImageHost(const QUrl &url) const
{
    // The host is lowered before the look-up, so the configured names have to be in lower case.
    return InstallationConfig::instance().pickerImageHosts().contains(url.host().toLower());
}

// Turns a picker link back into a web address and downloads it, blocking the caller. Any failure
// gives an empty array. The address and host are checked before the token, so a refused host
// causes no renewal and never receives the bearer token.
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
    switch (checkToken()) {
    case TokenCheck::Missing:
        emit notAuthenticated();
        emit errorOccurred(where, 0, QStringLiteral("Missing access token"));
        return QByteArray();
    case TokenCheck::Unreachable:
        return QByteArray();
    case TokenCheck::Valid:
        break;
    }
    QNetworkRequest request(address);
    // The token is read again here because checkToken may just have renewed it.
    request.setRawHeader("Authorization", "Bearer " + accessToken().toUtf8());
    int errorCode = 0;
    const QByteArray body = syncGet(request, &errorCode, nullptr);
    if (errorCode != 0) {
        // Without a reply the status is reported as 0, so even a 401 from the image host does not
        // emit notAuthenticated.
        handleNetworkError(where, nullptr);
        return QByteArray();
    }
    return body;
}
