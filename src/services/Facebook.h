// The Facebook connector: the signed-in user's photo albums and the photos of one album from
// the Graph API, authorised by the access token that the sign-in stored. Free operations
// without state; every request is one blocking GET (services/SyncRequest.h), so they run on
// pool threads (the album runner, the album refresh) and may run on several at once. They share
// only the stored token, which the settings store guards with `socialTokenMutex`.
//
// Every request operation answers a result code: 0 success (also for a reply that carries a
// Graph error other than 190), 1 the user must sign in (no token, or error 190: the stored
// token has just been cleared, silently), 2 the request failed (network, empty body, not JSON,
// or an album list whose pages never end). No address is logged: the query carries the token.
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
class FacebookAlbumsPayload;

namespace Facebook {

using QueryItems = QList<QPair<QString, QString>>;

// The album list reads at most this many pages.
inline constexpr int MaximumAlbumPages = 1000;

// All albums of the user, page after page (the "next" addresses of the replies, fetched as
// they are), appended in reply order; albums without photos are left out. A failing page keeps
// what the earlier pages gave. `userId` does not change the request; `nextPage` empty starts
// with the first page.
int albums(const QString &userId, QList<AlbumLink> *albums, const QString &nextPage);
// One page of an album's photos, appended to `links`; the reply's "next" address (empty on the
// last page) goes to `nextPage` when given. `pageToRead` empty reads the first page.
int linkInfos(const QString &albumId, QString *nextPage, QList<LinkInformation> *links,
              const QString &pageToRead);
// A request of a Graph path with the query items.
int get(const QString &path, QJsonValue *value, const QueryItems &query);
// The Graph address of the path, with the query "access_token" first and then the items in
// their order; empty without a path or without a stored token.
QUrl graphUrl(const QString &path, const QueryItems &query);
// One GET of the address; the parsed reply goes to `value` (when given). An empty address
// answers 1 without a request.
int execute(const QUrl &url, QJsonValue *value);
// 1 for error 190 (the "code" of the "error" object, else the top-level "error_code"), which
// clears the stored token silently while it is still `sentToken` (ServiceData::dropRefusedToken);
// 0 otherwise.
int checkError(const QJsonValue &reply, const QString &sentToken = QString());
// The reply's value; undefined for an empty body or one that is not JSON (logged).
QJsonValue parseJson(const QByteArray &body);
// The message of a result code (1 and 2), translated in the context "QObject"; empty for other
// codes.
QString errorText(int code);
// Lists the albums on a pool thread; the payload's receiver gets the result and the albums in
// its slot (`onFacebookAlbumsLoaded(FacebookAlbumsPayload)`).
void loadAlbums(Document *owner, const FacebookAlbumsPayload &payload);

} // namespace Facebook
