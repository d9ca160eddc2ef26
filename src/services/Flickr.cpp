// The Flickr connector: signing, the REST requests and their replies.
#include "services/Flickr.h"

#include "core/ApplicationConstants.h"
#include "core/Clock.h"
#include "core/UserDefault.h"
#include "services/FlickrAlbumsPayload.h"
#include "services/FlickrAlbumsRunner.h"
#include "services/PhotoServiceAddresses.h"
#include "services/ServiceData.h"
#include "services/SyncRequest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QMessageAuthenticationCode>
#include <QMutex>
#include <QRandomGenerator>
#include <QVariant>

#include <algorithm>

namespace {

struct TestValues
{
    QMutex mutex;
    std::optional<QString> photoSourceUrl;
    std::optional<QString> nonce;
    std::optional<qint64> timestamp;
};

TestValues &testValues()
{
    static TestValues values;
    return values;
}

// The name and the value of an entry: the name ends at the first "=".
QPair<QString, QString> splitEntry(const QString &entry)
{
    const int equals = entry.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {entry, QString()};
    return {entry.left(equals), entry.mid(equals + 1)};
}

// The encoded entries in ascending order of their text, joined with "&".
QByteArray parameterText(const QStringList &entries)
{
    QList<QByteArray> encoded;
    encoded.reserve(entries.size());
    for (const QString &entry : entries) {
        const QPair<QString, QString> parts = splitEntry(entry);
        encoded.append(Flickr::percentEncoded(parts.first) + '=' + Flickr::percentEncoded(parts.second));
    }
    std::sort(encoded.begin(), encoded.end());
    return encoded.join('&');
}

QString signingAddress(int mode)
{
    switch (mode) {
    case Flickr::RequestToken:
        return PhotoServiceAddresses::flickrRequestToken();
    case Flickr::AccessToken:
        return PhotoServiceAddresses::flickrAccessToken();
    default:
        return PhotoServiceAddresses::flickrRest();
    }
}

FlickrAccount storedAccount()
{
    return UserDefault::instance()->flickrToken();
}

// The cover of a photo set: the template with the set's farm, server, cover photo and secret.
QUrl coverAddress(const QJsonObject &photoset)
{
    QString address = PhotoServiceAddresses::flickrCoverTemplate();
    if (address.isEmpty())
        return QUrl();
    const auto fill = [&address, &photoset](const char *placeholder, const char *field) {
        const QByteArray value =
            QUrl::toPercentEncoding(ServiceData::text(photoset.value(QLatin1String(field))));
        address.replace(QLatin1String(placeholder), QString::fromLatin1(value), Qt::CaseSensitive);
    };
    fill("{farm-id}", "farm");
    fill("{server-id}", "server");
    fill("{id}", "primary");
    fill("{secret}", "secret");
    return QUrl(address, QUrl::TolerantMode);
}

} // namespace

Flickr *Flickr::instance()
{
    // A function-local static: its first use may come from any thread.
    static Flickr flickr;
    return &flickr;
}

// ---- signing

QByteArray Flickr::percentEncoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QStringList Flickr::oauthParameters()
{
    std::optional<QString> fixedNonce;
    std::optional<qint64> fixedTimestamp;
    {
        TestValues &values = testValues();
        QMutexLocker lock(&values.mutex);
        fixedNonce = values.nonce;
        fixedTimestamp = values.timestamp;
    }
    const qint64 timestamp = fixedTimestamp.value_or(Clock::currentDateTime().toSecsSinceEpoch());
    QString nonce;
    if (fixedNonce) {
        nonce = *fixedNonce;
    } else {
        // The random part comes from the system generator: the calls run on several threads
        // at once, and a repeated nonce is refused by the service.
        const quint64 product = QRandomGenerator::system()->generate64() * quint64(timestamp);
        nonce = QString::fromLatin1(
            QCryptographicHash::hash(QByteArray::number(qint64(product)), QCryptographicHash::Md5).toHex());
    }
    return {QStringLiteral("oauth_consumer_key=") + flickrApiKey(), QStringLiteral("oauth_nonce=") + nonce,
            QStringLiteral("oauth_signature_method=HMAC-SHA1"),
            QStringLiteral("oauth_timestamp=") + QString::number(timestamp),
            QStringLiteral("oauth_version=1.0")};
}

QString Flickr::signatureBaseString(const QString &address, const QStringList &entries)
{
    return QStringLiteral("GET&") + QString::fromLatin1(percentEncoded(address)) + QLatin1Char('&') +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(parameterText(entries))));
}

QString Flickr::signature(const QString &address, const QStringList &entries, const QString &key)
{
    return hmacSha1(key.toUtf8(), signatureBaseString(address, entries).toUtf8());
}

QString Flickr::hmacSha1(const QByteArray &key, const QByteArray &message)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1).toBase64());
}

QUrl Flickr::signedUrl(const QStringList &entries, int mode)
{
    const QString address = signingAddress(mode);
    QString key = flickrApiSecret() + QLatin1Char('&');
    if (mode != RequestToken)
        key += storedAccount().oauthTokenSecret;
    const QString text = address + QLatin1Char('?') + QString::fromLatin1(parameterText(entries)) +
                         QStringLiteral("&oauth_signature=") +
                         QString::fromLatin1(percentEncoded(signature(address, entries, key)));
    return QUrl(text, QUrl::TolerantMode);
}

// ---- requests

QJsonValue Flickr::parseJson(const QByteArray &body)
{
    return ServiceData::parsedValue(body, "Flickr::parseJson - the reply is not JSON:");
}

int Flickr::checkStatus(const QJsonValue &reply, const QString &sentToken)
{
    if (reply.toObject().value(QLatin1String("stat")).toString() == QLatin1String("ok"))
        return 0;
    UserDefault *settings = UserDefault::instance();
    ServiceData::dropRefusedToken(
        sentToken, [] { return storedAccount().oauthToken; },
        [settings] { settings->setFlickrToken(FlickrAccount(), true); });
    return 1;
}

int Flickr::execute(const QStringList &entries, QJsonValue *value) const
{
    const QString sent = storedAccount().oauthToken;
    QStringList request = oauthParameters();
    request << QStringLiteral("format=json") << QStringLiteral("nojsoncallback=1")
            << QStringLiteral("oauth_token=") + sent;
    request << entries;

    int errorCode = 0;
    QString errorText;
    const QByteArray body = syncGet(signedUrl(request, Rest), &errorCode, &errorText);
    if (errorCode != 0) {
        qDebug().noquote() << "Flickr::execute - network error" << errorCode
                           << SyncRequest::loggableErrorText(errorText);
        return 2;
    }
    const QJsonValue reply = parseJson(body);
    if (value)
        *value = reply;
    if (reply.isUndefined())
        return 2;
    return checkStatus(reply, sent);
}

int Flickr::albums(QList<AlbumLink> *albums) const
{
    return albumsOfUser(storedAccount().userNsid, albums);
}

int Flickr::albumsOfUser(const QString &userNsid, QList<AlbumLink> *albums) const
{
    QJsonValue reply;
    const int result = execute(
        {QStringLiteral("method=flickr.photosets.getList"), QStringLiteral("user_id=") + userNsid}, &reply);
    if (result != 0)
        return result;
    const QJsonArray photosets = reply.toObject()
                                     .value(QLatin1String("photosets"))
                                     .toObject()
                                     .value(QLatin1String("photoset"))
                                     .toArray();
    for (const QJsonValue &value : photosets) {
        const QJsonObject photoset = value.toObject();
        const int count = ServiceData::wholeNumber(photoset.value(QLatin1String("photos")));
        if (count <= 0)
            continue;
        AlbumLink album;
        album.key = ServiceData::text(photoset.value(QLatin1String("id")));
        album.type = AlbumLink::Flickr;
        album.lastUsedName =
            photoset.value(QLatin1String("title")).toObject().value(QLatin1String("_content")).toString();
        album.coverLink = coverAddress(photoset);
        album.coverId = ServiceData::text(photoset.value(QLatin1String("primary")));
        album.lastKnownSize = count;
        if (albums)
            albums->append(album);
    }
    return 0;
}

int Flickr::photosetPhotos(const QString &photosetId, QString *nextPage, QList<LinkInformation> *links,
                           const QString &page) const
{
    const QString pageText = page.isEmpty() ? QStringLiteral("1") : page;
    QJsonValue reply;
    const int result = execute({QStringLiteral("method=flickr.photosets.getPhotos"),
                                QStringLiteral("photoset_id=") + photosetId, QStringLiteral("media=photos"),
                                QStringLiteral("extras=date_upload,date_taken,url_s,url_m,url_o"),
                                QStringLiteral("per_page=100"), QStringLiteral("page=") + pageText},
                               &reply);
    if (result != 0)
        return result;
    const QJsonObject photoset = reply.toObject().value(QLatin1String("photoset")).toObject();
    const QJsonArray photos = photoset.value(QLatin1String("photo")).toArray();
    for (const QJsonValue &value : photos) {
        const QJsonObject photo = value.toObject();
        LinkInformation link;
        link.url = QUrl(photo.value(QLatin1String("url_o")).toString());
        link.thumbnailUrl = QUrl(photo.value(QLatin1String("url_s")).toString());
        link.sourceId = ServiceData::text(photo.value(QLatin1String("id")));
        link.name = photo.value(QLatin1String("title")).toString();
        link.creationDate = QVariant(photo.value(QLatin1String("datetaken")).toString()).toDateTime();
        link.size = QSize(qMax(0, ServiceData::wholeNumber(photo.value(QLatin1String("width_o")))),
                          qMax(0, ServiceData::wholeNumber(photo.value(QLatin1String("height_o")))));
        if (links)
            links->append(link);
    }
    const int pages = ServiceData::wholeNumber(photoset.value(QLatin1String("pages")));
    const int current = pageText.toInt();
    if (nextPage && pages > current)
        *nextPage = QString::number(current + 1);
    return 0;
}

int Flickr::photoSizes(const QString &photoId, QJsonObject *reply) const
{
    QJsonValue value;
    const int result = execute(
        {QStringLiteral("method=flickr.photos.getSizes"), QStringLiteral("photo_id=") + photoId}, &value);
    if (reply)
        *reply = value.toObject();
    return result;
}

QString Flickr::photoSourceUrl(const QString &photoId) const
{
    if (photoId.isEmpty())
        return QString();
    {
        TestValues &values = testValues();
        QMutexLocker lock(&values.mutex);
        if (values.photoSourceUrl)
            return *values.photoSourceUrl;
    }
    QJsonObject reply;
    if (photoSizes(photoId, &reply) != 0)
        return QString();
    QMap<int, QString> byHeight;
    const QJsonArray sizes =
        reply.value(QLatin1String("sizes")).toObject().value(QLatin1String("size")).toArray();
    for (const QJsonValue &value : sizes) {
        const QJsonObject size = value.toObject();
        const QString source = size.value(QLatin1String("source")).toString();
        byHeight.insert(ServiceData::wholeNumber(size.value(QLatin1String("height"))), source);
        if (size.value(QLatin1String("label")).toString().toLower() == QLatin1String("original"))
            return source;
    }
    return byHeight.isEmpty() ? QString() : byHeight.last();
}

QString Flickr::errorText(int code)
{
    switch (code) {
    case 1:
        return QCoreApplication::translate("QObject", "You need to login to Flickr.");
    case 2:
        return QCoreApplication::translate("QObject", "A Network problem occured during requesting Flickr.");
    default:
        return QString();
    }
}

void Flickr::loadAlbums(Document *owner, const FlickrAlbumsPayload &payload)
{
    auto *runner = new FlickrAlbumsRunner(owner, payload);
    runner->start();
}

void Flickr::setPhotoSourceUrlForTesting(std::optional<QString> url)
{
    TestValues &values = testValues();
    QMutexLocker lock(&values.mutex);
    values.photoSourceUrl = std::move(url);
}

void Flickr::setOAuthValuesForTesting(std::optional<QString> nonce, std::optional<qint64> timestamp)
{
    TestValues &values = testValues();
    QMutexLocker lock(&values.mutex);
    values.nonce = std::move(nonce);
    values.timestamp = timestamp;
}
