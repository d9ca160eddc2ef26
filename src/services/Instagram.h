// The Instagram connector: the signed-in user's pseudo-album and its photos from the Graph API,
// authorised by the access token that the sign-in stored (gui/web/InstagramLoginWidget.h).
// Stateless: every request is one blocking GET (services/SyncRequest.h), so the calls run on
// pool threads (the album runner, the album refresh) and may run on several at once. They share
// only the stored token, which the settings store guards with `socialTokenMutex`.
//
// Every request operation answers a result code: 0 success, 1 the user must sign in (no token,
// or error 190: the stored token has just been cleared, silently), 2 the request failed
// (network, empty body, not JSON, another error). No address is logged: the query carries the
// token.
#pragma once

#include "util/AlbumLink.h"
#include "util/LinkInformation.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class Document;
class InstagramAlbumsPayload;

class Instagram
{
public:
    using QueryItems = QList<QPair<QString, QString>>;

    // Created on first use (from any thread), never destroyed.
    static Instagram *instance();

    // The user's album: `albumsOfUser` for "me".
    int albums(QList<AlbumLink> *albums) const;
    // One album for the user of the path, appended: key the user id, name the user name.
    int albumsOfUser(const QString &path, QList<AlbumLink> *albums) const;
    // One page of the user's photos (videos left out), appended to `links` in reply order; the
    // reply's "paging"."next" goes to `nextPageUrl` (empty on the last page). `pageUrl` empty
    // reads the first page; otherwise that address is fetched as it stands. On failure nothing
    // is appended and `nextPageUrl` keeps its value.
    int linkInfos(const QString &albumKey, QString *nextPageUrl, QList<LinkInformation> *links,
                  const QString &pageUrl) const;

    // The message of a result code (1 and 2), translated in the context "QObject"; empty for
    // other codes.
    static QString errorText(int code);

    // Lists the album on a pool thread (the runner waits in the first queue); the payload's
    // receiver gets the result and the album in its slot
    // (`onInstagramAlbumsLoaded(InstagramAlbumsPayload)`).
    static void loadAlbums(Document *owner, const InstagramAlbumsPayload &payload);

    // The Graph address of the path with the query "access_token" first and then the items in
    // their order; empty without a path, a stored token or a configured host.
    static QUrl requestUrl(const QString &path, const QueryItems &query);
    // A request of a Graph path with the query items.
    static int request(const QString &path, QJsonValue *reply, const QueryItems &query);
    // One GET of the address; the parsed reply goes to `reply` (when given). An empty address
    // answers 1 without a request.
    static int execute(const QUrl &url, QJsonValue *reply);
    // The body's value; undefined for an empty body or one that is not JSON (logged).
    static QJsonValue parseJson(const QByteArray &body);
    // True, with the stored token cleared silently while it is still `sentToken`
    // (ServiceData::dropRefusedToken), when the reply's "error_code" is 190.
    static bool handleReplyError(const QJsonValue &reply, const QString &sentToken = QString());

private:
    Instagram() = default;
};
