// A loopback stand-in for the Flickr REST and sign-in services. Every request to the REST,
// request-token and access-token paths has its OAuth 1.0 signature recomputed from the query
// with the test's secrets (written here independently of the connector's own signing); a request
// whose signature does not match is refused ({"stat":"fail","code":96} on the REST path, 401 on
// the sign-in paths) and counted. Requests that pass are answered as StandInHttpServer answers
// them, or by the REST method's own answer when one is set.
#pragma once

#include "StandInHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrlQuery>

namespace velmora::test {

class FlickrStandInServer : public StandInHttpServer
{
public:
    static constexpr const char *RestPath = "/services/rest";
    static constexpr const char *RequestTokenPath = "/services/oauth/request_token";
    static constexpr const char *AccessTokenPath = "/services/oauth/access_token";
    static constexpr const char *AuthorizePath = "/services/oauth/authorize";

    using StandInHttpServer::StandInHttpServer;

    // The installation lines that point the Flickr hosts at this server, with these secrets.
    QByteArray installationLines(const QByteArray &consumerKey, const QByteArray &consumerSecret) const;

    // The secrets the signatures are checked with: the consumer secret and the token secret of
    // the account (REST) or of the request token (access token); none for the request token.
    QString consumerSecret;
    QString tokenSecret;

    // The answer to one REST method (the query's "method").
    void setMethodResponse(const QString &method, const Response &response);
    static Response json(const QByteArray &body);

    int signatureFailures() const { return m_signatureFailures; }
    // The decoded query items of a recorded request.
    static QUrlQuery queryOf(const RecordedRequest &request);
    // The signature the entries of the query should carry for `path` and `key`.
    QString expectedSignature(const RecordedRequest &request, const QString &key) const;

protected:
    std::optional<Response> scriptedResponse(const RecordedRequest &request) override;

private:
    QHash<QString, Response> m_methodResponses;
    int m_signatureFailures = 0;
};

} // namespace velmora::test
