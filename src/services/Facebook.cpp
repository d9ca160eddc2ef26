// The Facebook connector: Graph addresses, requests, replies, albums and photos.
#include "services/Facebook.h"

#include "core/UserDefault.h"
#include "services/FacebookAlbumsPayload.h"
#include "services/FacebookAlbumsRunner.h"
#include "services/PhotoServiceAddresses.h"
#include "services/ServiceData.h"
#include "services/SyncRequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

QString nextAddress(const QJsonValue &reply)
{
    // A missing or mistyped level turns into an empty object and finally an empty string, which
    // callers take as the last page.
    return reply.toObject().value(QLatin1String("paging")).toObject().value(QLatin1String("next")).toString();
}

QJsonArray dataOf(const QJsonValue &reply)
{
    return reply.toObject().value(QLatin1String("data")).toArray();
}

int nonNegative(const QJsonValue &value)
{
    // Keeps a negative width or height out of the photo's QSize: -5 becomes 0.
    return qMax(0, ServiceData::wholeNumber(value));
}

// The albums of one page, in reply order.
void appendAlbums(const QJsonValue &reply, QList<AlbumLink> *albums)
{
    for (const QJsonValue &value : dataOf(reply)) {
        const QJsonObject album = value.toObject();
        const int count = ServiceData::wholeNumber(album.value(QLatin1String("count")));
        // An album with a count of 0 is skipped before a link is built, so lastKnownSize is at
        // least 1 in every link appended here.
        if (count <= 0)
            continue;
        AlbumLink link;
        link.key = ServiceData::text(album.value(QLatin1String("id")));
        link.type = AlbumLink::Facebook;
        link.lastUsedName = album.value(QLatin1String("name")).toString();
        link.coverLink = QUrl(album.value(QLatin1String("picture"))
                                  .toObject()
                                  .value(QLatin1String("data"))
                                  .toObject()
                                  .value(QLatin1String("url"))
                                  .toString(),
                              QUrl::TolerantMode);
        link.coverId = ServiceData::text(
            album.value(QLatin1String("cover_photo")).toObject().value(QLatin1String("id")));
        link.lastKnownSize = count;
        if (albums)
            albums->append(link);
    }
}

} // namespace

namespace Facebook {

QUrl graphUrl(const QString &path, const QueryItems &query)
{
    const QString token = UserDefault::instance()->facebookToken();
    const QString graph = PhotoServiceAddresses::facebookGraph();
    // The empty address stands for "not signed in": execute turns it into result 1 without
    // touching the network.
    if (path.isEmpty() || token.isEmpty() || graph.isEmpty())
        return QUrl();
    // Path and base are joined with no slash added, and callers pass paths without a leading one,
    // such as "me/albums".
    QUrl url(graph + path, QUrl::TolerantMode);
    QueryItems items{{QStringLiteral("access_token"), token}};
    items.append(query);
    url.setQuery(QString::fromLatin1(ServiceData::encodedItems(items)));
    return url;
}

QJsonValue parseJson(const QByteArray &body)
{
    return ServiceData::parsedValue(body, "Facebook::parseJson() failed!");
}

int checkError(const QJsonValue &reply, const QString &sentToken)
{
    const QJsonObject object = reply.toObject();
    // The "error" object wins when it is present, even if it has no code; "error_code" is read
    // only without it. So {"error":{"code":190}} and {"error_code":190} both give 1, while
    // {"error":{"code":4}} gives 0.
    const int code = object.contains(QLatin1String("error"))
                         ? ServiceData::wholeNumber(
                               object.value(QLatin1String("error")).toObject().value(QLatin1String("code")))
                         : ServiceData::wholeNumber(object.value(QLatin1String("error_code")));
    if (code != 190)
        return 0;
    UserDefault *settings = UserDefault::instance();
    // The user may have signed in again while the request was running; comparing with the token
    // that was sent keeps a late refusal from erasing the newer one.
    ServiceData::dropRefusedToken(
        sentToken, [settings] { return settings->facebookToken(); },
        [settings] { settings->setFacebookToken(QString(), true); });
    return 1;
}

int execute(const QUrl &url, QJsonValue *value)
{
    if (url.isEmpty())
        return 1;
    int errorCode = 0;
    QString errorText;
    const QByteArray body = syncGet(url, &errorCode, &errorText);
    const QJsonValue reply = parseJson(body);
    // Written before any check, so the caller's value is replaced even when the result is 1 or 2,
    // and is undefined when the body could not be parsed.
    if (value)
        *value = reply;
    // Taken from the address instead of the settings, since the stored token can change during the
    // request and a "next" address brings its own query.
    const QString sent = ServiceData::sentAccessToken(url);
    if (errorCode != 0) {
        qDebug().noquote() << "Facebook::execute() networkError:" << errorCode
                           << SyncRequest::loggableErrorText(errorText);
        // A failed request can still carry a Graph reply, so a readable body with error 190 asks
        // for a sign-in; every other failure here is 2, as is an empty body.
        return !reply.isUndefined() && checkError(reply, sent) == 1 ? 1 : 2;
    }
    if (reply.isUndefined())
        return 2;
    return checkError(reply, sent);
}

int get(const QString &path, QJsonValue *value, const QueryItems &query)
{
    return execute(graphUrl(path, query), value);
}

int albums(const QString &userId, QList<AlbumLink> *albums, const QString &nextPage)
{
    Q_UNUSED(userId)
    QString next = nextPage;
    // Addresses already requested, including the one passed in. If the first page leads to A, A to
    // B and B back to A, the third reply ends the loop with 2, and the albums of all three pages
    // stay in the list.
    QSet<QString> read;
    if (!next.isEmpty())
        read.insert(next);
    // The set cannot stop a chain of ever new addresses, so the page count is bounded as well.
    for (int page = 0; page < MaximumAlbumPages; ++page) {
        QJsonValue reply;
        const int result =
            next.isEmpty()
                ? get(QStringLiteral("me/albums"), &reply,
                      {{QStringLiteral("fields"), QStringLiteral("count,id,name,cover_photo,picture")},
                       {QStringLiteral("limit"), QStringLiteral("100")}})
                : execute(QUrl(next, QUrl::TolerantMode), &reply);
        if (result != 0)
            return result;
        appendAlbums(reply, albums);
        next = nextAddress(reply);
        if (next.isEmpty())
            return 0;
        if (read.contains(next)) {
            qWarning()
                << "Facebook::albums - a next page repeats one already read; the album list stops there";
            return 2;
        }
        read.insert(next);
    }
    // Reached only when the last permitted page still names another; a list of exactly
    // MaximumAlbumPages pages has already returned 0.
    qWarning() << "Facebook::albums - the album list has more than" << MaximumAlbumPages
               << "pages; it stops there";
    return 2;
}

int linkInfos(const QString &albumId, QString *nextPage, QList<LinkInformation> *links,
              const QString &pageToRead)
{
    QJsonValue reply;
    int result = 0;
    if (pageToRead.isEmpty()) {
        // The id is one path segment, whatever a project file says it is.
        const QString path =
            QString::fromLatin1(QUrl::toPercentEncoding(albumId)) + QStringLiteral("/photos");
        // An empty id must not become the path "/photos"; the empty path makes graphUrl answer an
        // empty address, so the result is 1 and nothing is sent.
        result = get(albumId.isEmpty() ? QString() : path, &reply,
                     {{QStringLiteral("fields"), QStringLiteral("id,name,created_time,picture,images")},
                      {QStringLiteral("limit"), QStringLiteral("100")}});
    } else {
        result = execute(QUrl(pageToRead, QUrl::TolerantMode), &reply);
    }
    // On failure neither nextPage nor links has been touched, so the caller still holds its old
    // cursor.
    if (result != 0)
        return result;
    for (const QJsonValue &value : dataOf(reply)) {
        const QJsonObject photo = value.toObject();
        const QJsonArray images = photo.value(QLatin1String("images")).toArray();
        if (images.isEmpty()) {
            qDebug() << "Facebook::linkInfos - a photo without images is left out";
            continue;
        }
        // Address and pixel size both come from this first entry, so they describe the same image;
        // the thumbnail comes from the separate "picture" field.
        const QJsonObject image = images.first().toObject();
        LinkInformation link;
        link.url = QUrl(image.value(QLatin1String("source")).toString());
        link.thumbnailUrl = QUrl(photo.value(QLatin1String("picture")).toString());
        link.creationDate =
            QDateTime::fromString(photo.value(QLatin1String("created_time")).toString(), Qt::ISODate);
        link.modificationDate =
            QDateTime::fromString(photo.value(QLatin1String("updated_time")).toString(), Qt::ISODate);
        link.name = photo.value(QLatin1String("name")).toString();
        // A photo without a caption is named after the file in its address, without the query and
        // with escapes decoded: "a%20b.jpg?x=1" gives "a b.jpg".
        if (link.name.isEmpty())
            link.name = link.url.fileName(QUrl::FullyDecoded);
        link.size = QSize(nonNegative(image.value(QLatin1String("width"))),
                          nonNegative(image.value(QLatin1String("height"))));
        link.albumKey = albumId;
        if (links)
            links->append(link);
    }
    // Unlike albums, this reads one page per call and leaves the paging to the caller; on the last
    // page the cursor is overwritten with an empty string.
    if (nextPage)
        *nextPage = nextAddress(reply);
    return 0;
}

QString errorText(int code)
{
    switch (code) {
    case 1:
        return QCoreApplication::translate("QObject", "You need to login to Facebook.");
    case 2:
        return QCoreApplication::translate("QObject",
                                           "A Network problem occured during requesting Facebook.");
    // Covers 0 as well, so success has no message.
    default:
        return QString();
    }
}

void loadAlbums(Document *owner, const FacebookAlbumsPayload &payload)
{
    // The listing blocks for each page in turn, up to MaximumAlbumPages requests, which is why it
    // is given to a runner.
    auto *runner = new FacebookAlbumsRunner(owner, payload);
    runner->start();
}

} // namespace Facebook
