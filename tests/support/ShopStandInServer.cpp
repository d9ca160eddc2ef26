#include "ShopStandInServer.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

namespace velmora::test {

ShopStandInServer::ShopStandInServer(const QString &apiKeyId, const QString &signingSecret, QObject *parent)
    : StandInHttpServer(parent), m_apiKeyId(apiKeyId), m_signingSecret(signingSecret)
{
}

QString ShopStandInServer::apiHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void ShopStandInServer::expireTokens()
{
    m_validTokens.clear();
}

void ShopStandInServer::setFault(Operation operation, Fault fault)
{
    m_faults.insert(operation, fault);
}

QString ShopStandInServer::routeOf(const RecordedRequest &request)
{
    const QString base = QLatin1String(kBasePath);
    if (!request.encodedPath.startsWith(base))
        return QString();
    return request.encodedPath.mid(base.size());
}

QStringList ShopStandInServer::routes() const
{
    QStringList found;
    for (const RecordedRequest &request : requests())
        found << routeOf(request);
    return found;
}

ShopStandInServer::Operation ShopStandInServer::operationOf(const RecordedRequest &request)
{
    if (!request.encodedPath.startsWith(QLatin1String(kBasePath)))
        return Operation::Unknown;
    const QStringList s = routeOf(request).split(QLatin1Char('/'));
    const QByteArray &m = request.method;
    const int n = s.size();
    if (m == "POST" && n == 1 && s[0] == QLatin1String("sessions"))
        return Operation::Session;
    if (m == "POST" && n == 1 && s[0] == QLatin1String("carts"))
        return Operation::CreateCart;
    if (m == "GET" && n == 2 && s[0] == QLatin1String("carts"))
        return Operation::GetCart;
    if (m == "POST" && n == 1 && s[0] == QLatin1String("projects"))
        return Operation::CreateProject;
    if (n == 4 && s[0] == QLatin1String("carts") && s[2] == QLatin1String("projects")) {
        if (m == "PUT")
            return Operation::AddToCart;
        if (m == "DELETE")
            return Operation::RemoveFromCart;
    }
    if (n == 3 && s[0] == QLatin1String("projects")) {
        if (m == "POST" && s[2] == QLatin1String("files"))
            return Operation::FileInfos;
        if (m == "POST" && s[2] == QLatin1String("thumbnails"))
            return Operation::ThumbnailInfos;
        if (m == "PATCH" && s[2] == QLatin1String("thumbnails"))
            return Operation::MarkThumbnail;
    }
    if (m == "PATCH" && n == 4 && s[0] == QLatin1String("projects") && s[2] == QLatin1String("files"))
        return Operation::MarkFile;
    return Operation::Unknown;
}

QByteArray ShopStandInServer::expectedSignature(const QString &path, const QByteArray &date,
                                                const QByteArray &body) const
{
    const QByteArray digest = QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
    const QByteArray toSign = "POST\n" + path.toUtf8() + "\n\nx-date:" + date + "\n\nx-date\n" + digest;
    return QMessageAuthenticationCode::hash(toSign, m_signingSecret.toUtf8(), QCryptographicHash::Sha256)
        .toBase64();
}

StandInHttpServer::Response ShopStandInServer::json(int status, const QByteArray &body)
{
    Response response;
    response.status = status;
    response.body = body;
    response.contentType = "application/json";
    return response;
}

std::optional<StandInHttpServer::Response> ShopStandInServer::faultResponse(Operation operation) const
{
    switch (m_faults.value(operation, Fault::None)) {
    case Fault::None:
        return std::nullopt;
    case Fault::InvalidJson:
        return json(200, "this is <no> JSON");
    case Fault::NotFound:
        return json(404, "{\"error\":\"not found\"}");
    case Fault::ServerError:
        return json(500, kServerErrorBody);
    }
    return std::nullopt;
}

StandInHttpServer::Response ShopStandInServer::session(const RecordedRequest &request)
{
    static const QRegularExpression header(QStringLiteral(
        R"re(^Signature ApiKey="([^"]*)", Algorithm="hmac-sha256", SignedHeaders="x-date", Signature="([^"]*)"$)re"));
    const QRegularExpressionMatch match = header.match(QString::fromUtf8(request.header("X-Authorization")));
    const QByteArray date = request.header("X-Date");
    if (!match.hasMatch() || date.isEmpty() || match.captured(1) != m_apiKeyId ||
        match.captured(2).toLatin1() != expectedSignature(request.encodedPath, date, request.body)) {
        ++m_refusedSignatures;
        return json(401, "{\"error\":\"signature refused\"}");
    }
    if (std::optional<Response> fault = faultResponse(Operation::Session))
        return *fault;
    ++m_sessions;
    const QString token = m_sessionTokens.isEmpty() ? QStringLiteral("stand-in-token-%1").arg(m_sessions)
                                                    : m_sessionTokens.takeFirst();
    m_validTokens.insert(token);
    if (m_replyBodies.contains(Operation::Session))
        return json(200, m_replyBodies.value(Operation::Session));
    QJsonObject data;
    if (!m_sessionWithoutToken)
        data.insert(QStringLiteral("token"), token);
    return json(200, QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson());
}

std::optional<StandInHttpServer::Response> ShopStandInServer::scriptedResponse(const RecordedRequest &request)
{
    if (!request.encodedPath.startsWith(QLatin1String(kBasePath)))
        return std::nullopt;
    const Operation operation = operationOf(request);
    if (operation == Operation::Unknown)
        return json(404, "{\"error\":\"no such route\"}");
    if (operation == Operation::Session)
        return session(request);

    const QByteArray authorization = request.header("Authorization");
    const QString token = QString::fromUtf8(authorization.mid(7));
    if (!authorization.startsWith("Bearer ") || token.isEmpty() || !m_validTokens.contains(token) ||
        m_refuseEveryToken)
        return json(401, "{\"error\":\"token refused\"}");
    if (std::optional<Response> fault = faultResponse(operation))
        return *fault;
    if (m_replyBodies.contains(operation))
        return json(200, m_replyBodies.value(operation));
    QStringList segments;
    for (const QString &segment : routeOf(request).split(QLatin1Char('/')))
        segments << QUrl::fromPercentEncoding(segment.toUtf8());
    return answerOperation(operation, request, segments);
}

StandInHttpServer::Response ShopStandInServer::answerOperation(Operation operation, const RecordedRequest &,
                                                               const QStringList &segments)
{
    switch (operation) {
    case Operation::CreateProject:
        return json(
            200,
            QStringLiteral(R"({"data":{"id":"p%1","price":12.5,"quantity":1}})").arg(nextNumber()).toUtf8());
    case Operation::AddToCart:
        return json(200,
                    QJsonDocument(QJsonObject{{QStringLiteral("data"),
                                               QJsonObject{{QStringLiteral("id"), segments.value(1)},
                                                           {QStringLiteral("project"), segments.value(3)}}}})
                        .toJson(QJsonDocument::Compact));
    case Operation::RemoveFromCart:
        return json(200, "{\"data\":{}}");
    case Operation::FileInfos:
    case Operation::ThumbnailInfos: {
        const int n = nextNumber();
        const QJsonObject data{
            {QStringLiteral("id"), QStringLiteral("f%1").arg(n)},
            {QStringLiteral("url"),
             QStringLiteral("%1/storage/f%2?X-Signature=stand-in-signature-%2&expires=60")
                 .arg(baseUrl())
                 .arg(n)},
            {QStringLiteral("headers"),
             QJsonObject{{QStringLiteral("x-storage-grant"), QStringLiteral("stand-in-grant-%1").arg(n)}}}};
        return json(200, QJsonDocument(QJsonObject{{QStringLiteral("data"), data}}).toJson());
    }
    case Operation::MarkFile:
    case Operation::MarkThumbnail:
        return json(200, "{\"data\":{\"uploaded\":true}}");
    default:
        return json(404, "{\"error\":\"no such route\"}");
    }
}

} // namespace velmora::test
