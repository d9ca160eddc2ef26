#include "GoogleStandInServer.h"

#include <QJsonDocument>
#include <QUrl>

namespace velmora::test {

QByteArray GoogleStandInServer::installationLines() const
{
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port());
    return "[hosts]\npickerApiHost = " + host + "\ngoogleAccountsHost = " + host +
           "\ngoogleOAuthTokenHost = " + host + "\ngoogleApiHost = " + host +
           "\npickerImageHosts = 127.0.0.1\n";
}

QJsonObject GoogleStandInServer::session(const QString &id, const QString &pickerUri, bool mediaItemsSet,
                                         const QString &timeoutIn)
{
    QJsonObject object;
    if (!id.isEmpty())
        object.insert(QStringLiteral("id"), id);
    if (!pickerUri.isEmpty())
        object.insert(QStringLiteral("pickerUri"), pickerUri);
    object.insert(QStringLiteral("mediaItemsSet"), mediaItemsSet);
    object.insert(QStringLiteral("pollingConfig"),
                  QJsonObject{{QStringLiteral("pollInterval"), QStringLiteral("3s")},
                              {QStringLiteral("timeoutIn"), timeoutIn}});
    return object;
}

StandInHttpServer::Response GoogleStandInServer::json(const QJsonObject &object, int status)
{
    return Response(status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json");
}

std::optional<StandInHttpServer::Response>
GoogleStandInServer::scriptedResponse(const RecordedRequest &request)
{
    if (request.path != QLatin1String(AuthorizationPath))
        return std::nullopt;
    lastAuthorizationQuery = QUrlQuery(request.encodedQuery);
    const QString redirect =
        lastAuthorizationQuery.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded);
    const QString state = stateOverride.value_or(
        lastAuthorizationQuery.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
    const QByteArray answer = authorizationError ? "error=" + QUrl::toPercentEncoding(*authorizationError)
                                                 : "code=" + QUrl::toPercentEncoding(code);
    const QByteArray location = redirect.toUtf8() + "?" + answer + "&state=" + QUrl::toPercentEncoding(state);
    Response response(302, QByteArray(), "text/plain");
    response.headers.append({QByteArray("Location"), location});
    return response;
}

} // namespace velmora::test
