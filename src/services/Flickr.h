// The Flickr connector: the user's photo sets and their photos from the REST API, and the
// address of a photo's original file. Every request is one blocking GET signed with OAuth 1.0
// (HMAC-SHA1); the sign-in dialog uses the same signing for its token requests.
//
// One instance for the process, created on first use (from any thread) and never destroyed. It
// keeps no request state: the stored account (UserDefault::flickrToken) is read at every
// request, so the calls may run on several threads at once. Every request operation answers a
// result code: 0 success, 1 the user must sign in (the service refused: the stored account has
// just been cleared, silently), 2 the request failed (network, empty body, not JSON).
//
// A request entry is one text "name=value" with the value unencoded (the signing encodes it);
// the name ends at the first "=", so a value may hold "=" and "&".
#pragma once

#include "util/AlbumLink.h"
#include "util/LinkInformation.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class Document;
class FlickrAlbumsPayload;

class Flickr
{
public:
    // The signing modes: the address and whether the account's token secret joins the key.
    enum SigningMode
    {
        RequestToken = 0, // key: consumer secret and "&"
        AccessToken = 1,
        Rest = 2, // any other value signs for the REST address as well
    };

    static Flickr *instance();

    // The photo sets of the stored account's user, appended in reply order (sets without
    // photos are left out).
    int albums(QList<AlbumLink> *albums) const;
    int albumsOfUser(const QString &userNsid, QList<AlbumLink> *albums) const;
    // One page (100 photos) of a photo set, appended to `links`; `page` empty means "1". When
    // more pages follow, `nextPage` (when given) receives the next page number.
    int photosetPhotos(const QString &photosetId, QString *nextPage, QList<LinkInformation> *links,
                       const QString &page) const;
    // The sizes of a photo; the whole reply object goes to `reply` (when given).
    int photoSizes(const QString &photoId, QJsonObject *reply) const;
    // The source address of the photo's original size, else of its tallest size; empty when
    // none is found or the request fails.
    QString photoSourceUrl(const QString &photoId) const;

    // One signed REST request: the OAuth parameters, "format=json", "nojsoncallback=1", the
    // account's token and the caller's entries. The parsed reply goes to `value` (when given).
    int execute(const QStringList &entries, QJsonValue *value) const;
    // 0 when the reply's "stat" is "ok"; otherwise the stored account is cleared (silently)
    // while its token is still `sentToken` (ServiceData::dropRefusedToken), and the answer is 1.
    static int checkStatus(const QJsonValue &reply, const QString &sentToken = QString());
    // The reply's JSON value; undefined for an empty body or one that is not JSON (logged).
    static QJsonValue parseJson(const QByteArray &body);

    // The five OAuth entries: consumer key, nonce, signature method, timestamp, version.
    static QStringList oauthParameters();
    // The signed request address of the mode for the entries: the address, "?", the sorted,
    // encoded entries and "&oauth_signature=" with the encoded signature.
    static QUrl signedUrl(const QStringList &entries, int mode);
    // The steps of the signing for any address and key: the base string ("GET&", the encoded
    // address, "&", the encoded parameter text) and its signature.
    static QString signatureBaseString(const QString &address, const QStringList &entries);
    static QString signature(const QString &address, const QStringList &entries, const QString &key);
    // HMAC-SHA1 (RFC 2104) of the message under the key, as Base64 with padding.
    static QString hmacSha1(const QByteArray &key, const QByteArray &message);
    // Percent-encoding of OAuth 1.0: UTF-8 bytes, all but letters, digits, "-", ".", "_", "~".
    static QByteArray percentEncoded(const QString &text);

    // The message of a result code (1 and 2), translated in the context "QObject"; empty for
    // other codes.
    static QString errorText(int code);

    // Lists the photo sets on a pool thread; the payload's receiver gets the result and the
    // albums in its slot (`onFlickrAlbumsLoaded(FlickrAlbumsPayload)`).
    static void loadAlbums(Document *owner, const FlickrAlbumsPayload &payload);

    // Test seams: the address every `photoSourceUrl` gives (std::nullopt asks the service), and
    // a fixed nonce and timestamp for the OAuth entries (std::nullopt: random and the clock).
    static void setPhotoSourceUrlForTesting(std::optional<QString> url);
    static void setOAuthValuesForTesting(std::optional<QString> nonce, std::optional<qint64> timestamp);

private:
    Flickr() = default;
};
