// The Instagram connector: Graph addresses, requests, replies, the album and its photos.
#include "services/Instagram.h"

#include "core/UserDefault.h"
#include "services/InstagramAlbumsPayload.h"
#include "services/InstagramAlbumsRunner.h"
#include "services/PhotoServiceAddresses.h"
#include "services/ServiceData.h"
#include "services/SyncRequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const int kRefusedTokenCode = 190;

void clearToken(const QString &sent)
{
    UserDefault *settings = UserDefault::instance();
    ServiceData::dropRefusedToken(
        sent, [settings] { return settings->instagramToken(); },
        [settings] { settings->setInstagramToken(QString(), true); });
}

} // namespace

Instagram *Instagram::instance()
{
    static Instagram *const connector = new Instagram();
    return connector;
}

QUrl Instagram::requestUrl(const QString &path, const QueryItems &query)
{
    const QString graph = PhotoServiceAddresses::instagramGraph();
    if (path.isEmpty() || graph.isEmpty())
        return QUrl();
    const QString token = UserDefault::instance()->instagramToken();
    if (token.isEmpty())
        return QUrl();
    QUrl url(graph + path, QUrl::TolerantMode);
    QueryItems items{{QStringLiteral("access_token"), token}};
    items.append(query);
    url.setQuery(QString::fromLatin1(ServiceData::encodedItems(items)));
    return url;
}

QJsonValue Instagram::parseJson(const QByteArray &body)
{
    return ServiceData::parsedValue(body, "Instagram::parseJson() failed!");
}

bool Instagram::handleReplyError(const QJsonValue &reply, const QString &sentToken)
{
    const QJsonObject object = reply.toObject();
    if (!object.contains(QLatin1String("error_code")) ||
        ServiceData::wholeNumber(object.value(QLatin1String("error_code"))) != kRefusedTokenCode)
        return false;
    clearToken(sentToken);
    return true;
}

int Instagram::execute(const QUrl &url, QJsonValue *reply)
{
    if (url.isEmpty())
        return 1;
    int errorCode = 0;
    QString errorText;
    const QByteArray body = syncGet(url, &errorCode, &errorText);
    const QJsonValue value = parseJson(body);
    if (reply)
        *reply = value;
    const QString sent = ServiceData::sentAccessToken(url);
    if (errorCode != 0) {
        qDebug().noquote() << "Instagram::execute() networkError:" << errorCode
                           << SyncRequest::loggableErrorText(errorText);
        const QJsonObject object = value.toObject();
        if (!object.contains(QLatin1String("error")))
            return 2;
        const int code = ServiceData::wholeNumber(
            object.value(QLatin1String("error")).toObject().value(QLatin1String("code")));
        if (code != kRefusedTokenCode)
            return 2;
        clearToken(sent);
        return 1;
    }
    if (value.isUndefined())
        return 2;
    return handleReplyError(value, sent) ? 1 : 0;
}

int Instagram::request(const QString &path, QJsonValue *reply, const QueryItems &query)
{
    return execute(requestUrl(path, query), reply);
}

int Instagram::albums(QList<AlbumLink> *albums) const
{
    return albumsOfUser(QStringLiteral("me"), albums);
}

int Instagram::albumsOfUser(const QString &path, QList<AlbumLink> *albums) const
{
    QJsonValue reply;
    const int result =
        request(path, &reply, {{QStringLiteral("fields"), QStringLiteral("id,media_count,username")}});
    if (result != 0)
        return result;
    const QJsonObject user = reply.toObject();
    AlbumLink album;
    album.key = ServiceData::text(user.value(QLatin1String("id")));
    album.lastUsedName = user.value(QLatin1String("username")).toString();
    album.type = AlbumLink::Instagram;
    album.coverLink = QUrl(QStringLiteral("qrc:/images/instagram.png"));
    album.lastKnownSize = 1;
    if (albums)
        albums->append(album);
    return 0;
}

int Instagram::linkInfos(const QString &albumKey, QString *nextPageUrl, QList<LinkInformation> *links,
                         const QString &pageUrl) const
{
    QJsonValue reply;
    const int result =
        pageUrl.isEmpty()
            ? request(QStringLiteral("me/media"), &reply,
                      {{QStringLiteral("fields"), QStringLiteral("id,caption,media_type,media_url")},
                       {QStringLiteral("limit"), QStringLiteral("100")}})
            : execute(QUrl(pageUrl, QUrl::TolerantMode), &reply);
    if (result != 0)
        return result;
    const QJsonObject object = reply.toObject();
    QList<LinkInformation> photos;
    for (const QJsonValue &value : object.value(QLatin1String("data")).toArray()) {
        const QJsonObject item = value.toObject();
        if (item.value(QLatin1String("media_type")).toString() == QLatin1String("VIDEO"))
            continue;
        LinkInformation link;
        link.url = QUrl(item.value(QLatin1String("media_url")).toString());
        link.thumbnailUrl = link.url;
        const QString timestamp = item.value(QLatin1String("timestamp")).toString();
        if (!timestamp.isEmpty())
            link.creationDate = QDateTime::fromString(timestamp, Qt::ISODate);
        link.name = item.value(QLatin1String("caption")).toString();
        if (link.name.isEmpty())
            link.name = link.url.fileName(QUrl::FullyDecoded);
        link.albumKey = albumKey;
        photos.append(link);
    }
    if (links)
        links->append(photos);
    if (nextPageUrl)
        *nextPageUrl =
            object.value(QLatin1String("paging")).toObject().value(QLatin1String("next")).toString();
    return 0;
}

QString Instagram::errorText(int code)
{
    switch (code) {
    case 1:
        return QCoreApplication::translate("QObject", "You need to login to Instagram.");
    case 2:
        return QCoreApplication::translate("QObject",
                                           "A Network problem occured during requesting Instagram.");
    default:
        return QString();
    }
}

void Instagram::loadAlbums(Document *owner, const InstagramAlbumsPayload &payload)
{
    (new InstagramAlbumsRunner(owner, payload))->start();
}
