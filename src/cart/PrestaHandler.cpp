// The shop REST client: signed sessions, the token refresh rule and the shop endpoints.
#include "cart/PrestaHandler.h"

#include "core/ApplicationConstants.h"
#include "core/Clock.h"
#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "services/SyncRequest.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace {

// The toolkit's "authentication required" error, which a 401 answer produces.
constexpr int kAuthenticationRequired = QNetworkReply::AuthenticationRequiredError;

// The lower-case hexadecimal SHA-256 digest of an empty body.
const char kEmptyBodyDigest[] = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// An id from a reply as one path segment: every character outside the unreserved set is
// percent-encoded, so "/", "?" and "%" stay inside the segment.
QString pathSegment(const QString &id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// Whether the address's path has a "." or ".." segment, which would move the request to
// another endpoint. Percent-encoding cannot keep such an id inside its segment: the address
// decodes "%2E" back to ".".
bool hasDotSegment(const QUrl &url)
{
    const QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    return segments.contains(QLatin1String(".")) || segments.contains(QLatin1String(".."));
}

QByteArray indentedJson(const QVariantMap &map)
{
    return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Indented);
}

// The reply as a JSON object; std::nullopt when it is no JSON document.
std::optional<QJsonObject> parsedObject(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document.object();
}

QJsonObject dataOf(const QJsonObject &reply)
{
    return reply.value(QLatin1String("data")).toObject();
}

// The upload-information reply as it is logged: the query of "data.url" and the values of
// "data.headers" are signed grants of the storage service, and the daily logs may be archived
// and sent, so they are replaced by "…".
QByteArray maskedUploadInfos(QJsonObject reply)
{
    const QString mask = QStringLiteral("…");
    QJsonObject data = dataOf(reply);
    const QJsonValue url = data.value(QLatin1String("url"));
    if (url.isString()) {
        QString text = url.toString();
        const int query = text.indexOf(QLatin1Char('?'));
        if (query >= 0)
            text = text.left(query + 1) + mask;
        data.insert(QLatin1String("url"), text);
    }
    const QJsonValue headers = data.value(QLatin1String("headers"));
    if (headers.isObject()) {
        QJsonObject masked = headers.toObject();
        for (auto it = masked.begin(); it != masked.end(); ++it)
            it.value() = mask;
        data.insert(QLatin1String("headers"), masked);
    } else if (!headers.isUndefined()) {
        data.insert(QLatin1String("headers"), mask);
    }
    if (reply.contains(QLatin1String("data")))
        reply.insert(QLatin1String("data"), data);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

PrestaHandler::PrestaHandler(QObject *parent)
    : QObject(parent), mNetworkManager(new QNetworkAccessManager(this)), mApiBaseUrl(shopApiBaseUrl())
{
    mNetworkManager->setObjectName(QStringLiteral("PrestaHandler"));
    mNetworkManager->setAutoDeleteReplies(false);
    connect(mNetworkManager, &QNetworkAccessManager::finished, this, &PrestaHandler::onReplyFinished);
}

PrestaHandler::~PrestaHandler() = default;

void PrestaHandler::onReplyFinished(QNetworkReply *r)
{
    if (!r)
        return;
    if (r == mMaintenanceReply)
        mMaintenanceReply = nullptr;
    r->deleteLater();
}

QNetworkRequest PrestaHandler::authorize(const QString &url) const
{
    QNetworkRequest request{QUrl(url)};
    const QString token = UserDefault::instance()->prestaToken();
    request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8());
    return request;
}

bool PrestaHandler::requestSession()
{
    const QUrl url(mApiBaseUrl + QLatin1String("sessions"));
    const QString date =
        Clock::currentDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const QStringList parts = {QStringLiteral("POST"),
                               url.path(QUrl::FullyEncoded),
                               QString(),
                               QStringLiteral("x-date:") + date + QLatin1Char('\n'),
                               QStringLiteral("x-date"),
                               QLatin1String(kEmptyBodyDigest)};
    const InstallationConfig &config = InstallationConfig::instance();
    const QByteArray signature =
        QMessageAuthenticationCode::hash(parts.join(QLatin1Char('\n')).toUtf8(),
                                         config.shopSigningSecret().toUtf8(), QCryptographicHash::Sha256)
            .toBase64();
    const QString authorization =
        QStringLiteral("Signature ApiKey=\"%1\", Algorithm=\"hmac-sha256\", SignedHeaders=\"x-date\", "
                       "Signature=\"%2\"")
            .arg(config.shopApiKeyId(), QString::fromLatin1(signature));

    QNetworkRequest request(url);
    request.setRawHeader(QByteArrayLiteral("X-Authorization"), authorization.toUtf8());
    request.setRawHeader(QByteArrayLiteral("X-Date"), date.toUtf8());

    int errorCode = 0;
    QString errorText;
    const QByteArray body = syncPost(request, QByteArray(), &errorCode, &errorText);
    if (errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Got error from API ") + QString::fromUtf8(body);
        qInfo().noquote() << QStringLiteral("PrestaHandler: Got error from API ") + errorText;
        return false;
    }
    const std::optional<QJsonObject> reply = parsedObject(body);
    if (!reply) {
        qInfo().noquote() << "PrestaHandler: Cannot parse reponse from POST sessions";
        return false;
    }
    UserDefault::instance()->setPrestaToken(dataOf(*reply).value(QLatin1String("token")).toString());
    qInfo().noquote() << "PrestaHandler: Creating new Presta Token successfull...";
    return true;
}

PrestaHandler::Answer PrestaHandler::send(Method method, const QString &path, const QVariantMap *json) const
{
    QNetworkRequest request = authorize(mApiBaseUrl + path);
    Answer answer;
    if (hasDotSegment(request.url())) {
        answer.errorCode = QNetworkReply::ProtocolUnknownError;
        answer.errorText = QStringLiteral("An id of the shop is no path segment: nothing was sent");
        return answer;
    }
    QByteArray body;
    if (json) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        body = indentedJson(*json);
    }
    switch (method) {
    case Method::Get:
        answer.body = syncGet(request, &answer.errorCode, &answer.errorText);
        break;
    case Method::Post:
        answer.body = syncPost(request, body, &answer.errorCode, &answer.errorText);
        break;
    case Method::Put:
        answer.body = syncPut(request, body, &answer.errorCode, &answer.errorText);
        break;
    case Method::Patch:
        answer.body = syncPatch(request, body, &answer.errorCode, &answer.errorText);
        break;
    case Method::Delete:
        answer.body = syncDelete(request, &answer.errorCode, &answer.errorText);
        break;
    }
    return answer;
}

template <typename Result>
std::optional<Result> PrestaHandler::refreshed(const Answer &answer, bool isRetry,
                                               const std::function<Result()> &repeat, const Result &failure)
{
    if (answer.errorCode != kAuthenticationRequired)
        return std::nullopt;
    if (isRetry) {
        qInfo().noquote() << "PrestaHandler: Token refresh was not successful";
        return failure;
    }
    if (!requestSession())
        return failure;
    return repeat();
}

bool PrestaHandler::createProject(CartEntry &entry, bool isRetry)
{
    qInfo().noquote() << QStringLiteral("PrestaHandler: Create Project for ") + entry.productId;
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(indentedJson(entry.payload));
    const Answer answer = send(Method::Post, QStringLiteral("projects"), &entry.payload);
    const std::function<bool()> repeat = [this, &entry] { return createProject(entry, true); };
    if (const std::optional<bool> result = refreshed(answer, isRetry, repeat, false))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while creating project ") +
                                 answer.errorText;
        return false;
    }
    qInfo().noquote() << "PrestaHandler: Got Project Infos";
    const std::optional<QJsonObject> reply = parsedObject(answer.body);
    if (!reply) {
        // A creation without a readable answer has no project id to go on with: it fails.
        qInfo().noquote() << "PrestaHandler: Cannot parse response from POST Project";
        return false;
    }
    const QJsonObject data = dataOf(*reply);
    entry.remoteProjectId = data.value(QLatin1String("id")).toString();
    entry.ordered = false;
    entry.shopPrice = data.value(QLatin1String("price")).toDouble();
    return true;
}

bool PrestaHandler::addProjectToCart(CartEntry &entry, bool isRetry)
{
    if (entry.remoteProjectId.isEmpty() && !createProject(entry, isRetry))
        return false;
    qInfo().noquote() << "PrestaHandler: Adding project" << entry.remoteProjectId << "to cart"
                      << entry.cartId;
    const QVariantMap body = {{QStringLiteral("quantity"), QVariant::fromValue<quint64>(entry.quantity)},
                              {QStringLiteral("name"), entry.shopTitle}};
    const Answer answer = send(Method::Put,
                               QStringLiteral("carts/%1/projects/%2")
                                   .arg(pathSegment(entry.cartId), pathSegment(entry.remoteProjectId)),
                               &body);
    const std::function<bool()> repeat = [this, &entry] { return addProjectToCart(entry, true); };
    if (const std::optional<bool> result = refreshed(answer, isRetry, repeat, false))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while adding project to cart ") +
                                 answer.errorText;
        return false;
    }
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(answer.body);
    return true;
}

bool PrestaHandler::removeProjectFromCart(const QString &cartId, const QString &projectId, bool isRetry)
{
    qInfo().noquote() << "PrestaHandler: Remove project" << projectId << "from cart" << cartId;
    const Answer answer = send(
        Method::Delete,
        QStringLiteral("carts/%1/projects/%2").arg(pathSegment(cartId), pathSegment(projectId)), nullptr);
    const std::function<bool()> repeat = [this, cartId, projectId] {
        return removeProjectFromCart(cartId, projectId, true);
    };
    if (const std::optional<bool> result = refreshed(answer, isRetry, repeat, false))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << "PrestaHandler: Error while deleting project" << projectId << "from cart"
                          << cartId << answer.errorText << QString::fromUtf8(answer.body);
        return false;
    }
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(answer.body);
    return true;
}

QVariantMap PrestaHandler::requestUploadInfos(const QString &projectId, const QString &checksum, qint64 size,
                                              bool thumbnail, const QString &baseName, bool isRetry)
{
    qInfo().noquote() << QStringLiteral("PrestaHandler: Get Upload Infos for Project ") + projectId
                      << checksum << size;
    const QVariantMap body = {
        {QStringLiteral("checksum"), checksum},
        {QStringLiteral("size"), QVariant::fromValue<qint64>(size)},
        {QStringLiteral("mime_type"),
         thumbnail ? QStringLiteral("image/png") : QStringLiteral("application/pdf")},
        {QStringLiteral("name"), baseName + (thumbnail ? QLatin1String(".png") : QLatin1String(".pdf"))}};
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(indentedJson(body));
    const QString path = QStringLiteral("projects/") + pathSegment(projectId) +
                         (thumbnail ? QLatin1String("/thumbnails") : QLatin1String("/files"));
    const Answer answer = send(Method::Post, path, &body);
    const std::function<QVariantMap()> repeat = [=] {
        return requestUploadInfos(projectId, checksum, size, thumbnail, baseName, true);
    };
    if (const std::optional<QVariantMap> result = refreshed(answer, isRetry, repeat, QVariantMap()))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while getting upload infos ") +
                                 answer.errorText;
        return QVariantMap();
    }
    const std::optional<QJsonObject> reply = parsedObject(answer.body);
    if (!reply) {
        qDebug().noquote() << "PrestaHandler: Got Upload Infos";
        qInfo().noquote() << "PrestaHandler: Cannot parse response from POST CreateFile";
        return QVariantMap();
    }
    qDebug().noquote() << "PrestaHandler: Got Upload Infos" << QString::fromUtf8(maskedUploadInfos(*reply));
    return reply->toVariantMap();
}

bool PrestaHandler::markFileUploaded(const QString &projectId, const QString &fileId, bool thumbnail,
                                     bool isRetry)
{
    qInfo().noquote() << QStringLiteral("PrestaHandler: Mark File as Uploaded ") + projectId << fileId;
    const QVariantMap body = {{QStringLiteral("uploaded"), true}};
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(indentedJson(body));
    const QString path =
        QStringLiteral("projects/") + pathSegment(projectId) +
        (thumbnail ? QStringLiteral("/thumbnails") : QStringLiteral("/files/") + pathSegment(fileId));
    const Answer answer = send(Method::Patch, path, &body);
    const std::function<bool()> repeat = [=] { return markFileUploaded(projectId, fileId, thumbnail, true); };
    if (const std::optional<bool> result = refreshed(answer, isRetry, repeat, false))
        return *result;
    if (answer.errorCode != 0) {
        qInfo().noquote() << QStringLiteral("PrestaHandler: Error while marking the file as uploaded ") +
                                 answer.errorText;
        return false;
    }
    qDebug().noquote() << QStringLiteral("PrestaHandler: ") + QString::fromUtf8(answer.body);
    return true;
}
