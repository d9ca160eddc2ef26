/*
 * Answers a sign-in's authorisation request without any page or user: the scripted reply is a 302
 * that sends the browser straight back with the grant code. installationLines gives the
 * configuration text, so the port must be settled before it is called.
 */
#include "InstagramStandInServer.h"

#include <QUrl>
#include <QUrlQuery>

namespace velmora::test {

QByteArray InstagramStandInServer::installationLines() const
{
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port());
    return "[hosts]\ninstagramOAuthHost = " + host + "\ninstagramGraphHost = " + host +
           "\ninstagramRedirectUri = " + redirectUri().toUtf8() + "\n";
}

std::optional<StandInHttpServer::Response>
InstagramStandInServer::scriptedResponse(const RecordedRequest &request)
{
    if (request.path != QLatin1String(AuthorizePath) || grantCode.isEmpty())
        return std::nullopt;
    const QUrlQuery query(request.encodedQuery);
    QUrl location(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    QUrlQuery answer;
    // Encoded first because QUrlQuery expects encoded values: a code "a&b" goes in as "a%26b" and
    // does not split the query.
    answer.addQueryItem(QStringLiteral("code"), QString::fromLatin1(QUrl::toPercentEncoding(grantCode)));
    answer.addQueryItem(QStringLiteral("state"),
                        QString::fromLatin1(QUrl::toPercentEncoding(
                            query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded))));
    // Replaces any query the redirect address already had.
    location.setQuery(answer);
    Response response(302, QByteArray(), "text/plain");
    response.headers.append({QByteArray("Location"), location.toEncoded()});
    return response;
}

} // namespace velmora::test
