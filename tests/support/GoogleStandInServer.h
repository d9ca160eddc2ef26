// A loopback stand-in for the photo picker service and its sign-in: the picker API (sessions,
// media items), the renewal endpoint and the sign-in's authorisation and token endpoints, all on
// one server. The routes are those of StandInHttpServer (answers set by path); the
// authorisation page is scripted: it redirects the browser to the request's "redirect_uri" with
// the code and the request's state (or a state set for the test).
#pragma once

#include "StandInHttpServer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace velmora::test {

class GoogleStandInServer : public StandInHttpServer
{
public:
    static constexpr const char *SessionsPath = "/v1/sessions";
    static constexpr const char *MediaItemsPath = "/v1/mediaItems";
    static constexpr const char *RenewalPath = "/oauth2/v4/token";
    static constexpr const char *AuthorizationPath = "/o/oauth2/auth";
    static constexpr const char *SignInTokenPath = "/token";

    using StandInHttpServer::StandInHttpServer;

    // The installation lines that point every Google host at this server.
    QByteArray installationLines() const;

    // A session resource as the service answers it ("pickerUri" left out when empty).
    static QJsonObject session(const QString &id, const QString &pickerUri, bool mediaItemsSet,
                               const QString &timeoutIn);
    static Response json(const QJsonObject &object, int status = 200);

    // The code the authorisation page hands out, and a state it sends instead of the request's.
    QString code = QStringLiteral("stand-in-code");
    std::optional<QString> stateOverride;
    // The error the authorisation page hands back instead of a code (the user said no).
    std::optional<QString> authorizationError;
    // The query of the last authorisation request (decoded items).
    QUrlQuery lastAuthorizationQuery;

protected:
    std::optional<Response> scriptedResponse(const RecordedRequest &request) override;
};

} // namespace velmora::test
