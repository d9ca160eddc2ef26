#include "FacebookStandInServer.h"

#include <QUrl>
#include <QUrlQuery>

namespace velmora::test {

QByteArray FacebookStandInServer::installationLines() const
{
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port());
    return "[hosts]\nfacebookGraphHost = " + host + "\nfacebookWebHost = " + host +
           "\nfacebookMobileLoginHost = " + host + "\n";
}

QString FacebookStandInServer::graphAddress(const QString &path) const
{
    return baseUrl() + QStringLiteral("/v4.0/") + path;
}

std::optional<StandInHttpServer::Response>
FacebookStandInServer::scriptedResponse(const RecordedRequest &request)
{
    if (request.path != QLatin1String(DialogPath) || grantToken.isEmpty())
        return std::nullopt;
    const QUrlQuery query(request.encodedQuery);
    const QByteArray location =
        query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded).toUtf8() +
        "#access_token=" + QUrl::toPercentEncoding(grantToken) + "&expires_in=5&state=" +
        QUrl::toPercentEncoding(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
    Response response(302, QByteArray(), "text/plain");
    response.headers.append({QByteArray("Location"), location});
    return response;
}

} // namespace velmora::test
