// A loopback stand-in for the Facebook Graph API and its sign-in pages. Graph answers are set by
// path ("/v4.0/me/albums", "/v4.0/<album>/photos") as on StandInHttpServer; the sign-in dialog
// ("/v4.0/dialog/oauth") is scripted: while `grantToken` is set it redirects the browser to the
// request's "redirect_uri" with the token, an expiry and the request's state in the fragment.
#pragma once

#include "StandInHttpServer.h"

#include <QByteArray>
#include <QString>

namespace velmora::test {

class FacebookStandInServer : public StandInHttpServer
{
public:
    static constexpr const char *DialogPath = "/v4.0/dialog/oauth";
    static constexpr const char *SuccessPath = "/connect/login_success.html";

    using StandInHttpServer::StandInHttpServer;

    // The installation lines that point the Facebook hosts at this server.
    QByteArray installationLines() const;
    // The Graph address of a path ("me/albums"), as the connector builds it.
    QString graphAddress(const QString &path) const;

    // The token the dialog grants; empty: the dialog page is answered like any other path.
    QString grantToken;

protected:
    std::optional<Response> scriptedResponse(const RecordedRequest &request) override;
};

} // namespace velmora::test
