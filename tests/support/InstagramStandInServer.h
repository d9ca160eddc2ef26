// A loopback stand-in for the Instagram Graph API and its sign-in. Graph answers are set by path
// ("/me", "/me/media") as on StandInHttpServer; the authorisation page ("/oauth/authorize") is
// scripted: while `grantCode` is set it redirects the browser to the request's "redirect_uri"
// with the code and the request's state in the query. The redirect page ("/instagram") and the
// token exchange ("/oauth/access_token") are answered like any other path.
#pragma once

#include "StandInHttpServer.h"

#include <QByteArray>
#include <QString>

namespace velmora::test {

class InstagramStandInServer : public StandInHttpServer
{
public:
    static constexpr const char *AuthorizePath = "/oauth/authorize";
    static constexpr const char *AccessTokenPath = "/oauth/access_token";
    static constexpr const char *RedirectPath = "/instagram";
    static constexpr const char *MediaPath = "/me/media";
    static constexpr const char *UserPath = "/me";

    using StandInHttpServer::StandInHttpServer;

    // The installation lines that point the Instagram hosts and the redirect page at this server.
    QByteArray installationLines() const;
    QString redirectUri() const { return baseUrl() + QLatin1String(RedirectPath); }

    // The code the authorisation page hands out; empty: the page is answered like any other path.
    QString grantCode;

protected:
    std::optional<Response> scriptedResponse(const RecordedRequest &request) override;
};

} // namespace velmora::test
