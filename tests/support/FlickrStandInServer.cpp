#include "FlickrStandInServer.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <algorithm>

namespace velmora::test {

namespace {

// OAuth 1.0 percent-encoding, byte by byte: unreserved characters stay, the rest is "%XX".
QByteArray oauthEncoded(const QByteArray &utf8)
{
    static const QByteArray unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    QByteArray out;
    for (const char c : utf8) {
        if (unreserved.contains(c))
            out += c;
        else
            out += '%' + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

} // namespace

QByteArray FlickrStandInServer::installationLines(const QByteArray &consumerKey,
                                                  const QByteArray &consumerSecret) const
{
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port());
    return "[hosts]\nflickrApiHost = " + host + "\nflickrWebHost = " + host +
           "\nflickrCallbackHost = " + host +
           "\nflickrStaticImageDomain = static.flickr-test.invalid\n[credentials]\nflickrApiKey = " +
           consumerKey + "\nflickrApiSecret = " + consumerSecret + "\n";
}

void FlickrStandInServer::setMethodResponse(const QString &method, const Response &response)
{
    m_methodResponses.insert(method, response);
}

StandInHttpServer::Response FlickrStandInServer::json(const QByteArray &body)
{
    return Response(200, body, "application/json");
}

QUrlQuery FlickrStandInServer::queryOf(const RecordedRequest &request)
{
    return QUrlQuery(request.encodedQuery);
}

QString FlickrStandInServer::expectedSignature(const RecordedRequest &request, const QString &key) const
{
    QList<QByteArray> encoded;
    for (const QByteArray &item : request.encodedQuery.toLatin1().split('&')) {
        const int equals = item.indexOf('=');
        const QByteArray name = QByteArray::fromPercentEncoding(item.left(equals));
        const QByteArray value =
            equals < 0 ? QByteArray() : QByteArray::fromPercentEncoding(item.mid(equals + 1));
        if (name == "oauth_signature")
            continue;
        encoded.append(oauthEncoded(name) + '=' + oauthEncoded(value));
    }
    std::sort(encoded.begin(), encoded.end());
    const QByteArray base =
        "GET&" + oauthEncoded((baseUrl() + request.path).toUtf8()) + '&' + oauthEncoded(encoded.join('&'));
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(base, key.toUtf8(), QCryptographicHash::Sha1).toBase64());
}

std::optional<StandInHttpServer::Response>
FlickrStandInServer::scriptedResponse(const RecordedRequest &request)
{
    const bool rest = request.path == QLatin1String(RestPath);
    const bool requestToken = request.path == QLatin1String(RequestTokenPath);
    if (!rest && !requestToken && request.path != QLatin1String(AccessTokenPath))
        return std::nullopt;
    const QString key = consumerSecret + QLatin1Char('&') + (requestToken ? QString() : tokenSecret);
    const QString sent =
        queryOf(request).queryItemValue(QStringLiteral("oauth_signature"), QUrl::FullyDecoded);
    if (sent.isEmpty() || sent != expectedSignature(request, key)) {
        ++m_signatureFailures;
        if (rest)
            return json("{\"stat\":\"fail\",\"code\":96,\"message\":\"Invalid signature\"}");
        return Response(401, "oauth_problem=signature_invalid", "text/plain");
    }
    if (rest) {
        const QString method = queryOf(request).queryItemValue(QStringLiteral("method"), QUrl::FullyDecoded);
        const auto found = m_methodResponses.constFind(method);
        if (found != m_methodResponses.constEnd())
            return *found;
    }
    return std::nullopt;
}

} // namespace velmora::test
