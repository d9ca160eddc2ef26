#include "services/PhotoServiceAddresses.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"

namespace {

const InstallationConfig &config()
{
    return InstallationConfig::instance();
}

// The host's address followed by the path; empty without a host.
QString joined(const QString &host, const char *path)
{
    const QString address = hostAddress(host);
    return address.isEmpty() ? QString() : address + QLatin1String(path);
}

} // namespace

namespace PhotoServiceAddresses {

QUrl googlePickerSessions()
{
    return QUrl(joined(config().pickerApiHost(), "/v1/sessions"));
}

QUrl googlePickerSession(const QString &sessionId)
{
    const QString sessions = joined(config().pickerApiHost(), "/v1/sessions");
    if (sessions.isEmpty() || sessionId.isEmpty())
        return QUrl();
    // The id is one path segment, whatever it holds.
    return QUrl(sessions + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(sessionId)));
}

QUrl googlePickerMediaItems()
{
    return QUrl(joined(config().pickerApiHost(), "/v1/mediaItems"));
}

QUrl googleAuthorization()
{
    return QUrl(joined(config().googleAccountsHost(), "/o/oauth2/auth"));
}

QUrl googleSignInToken()
{
    return QUrl(joined(config().googleOAuthTokenHost(), "/token"));
}

QUrl googleTokenRenewal()
{
    return QUrl(joined(config().googleApiHost(), "/oauth2/v4/token"));
}

QString googleRedirectAddress()
{
    return QStringLiteral("http://127.0.0.1:%1").arg(config().googleReplyPort());
}

QString flickrRest()
{
    return joined(config().flickrApiHost(), "/services/rest");
}

QString flickrRequestToken()
{
    return joined(config().flickrWebHost(), "/services/oauth/request_token");
}

QString flickrAccessToken()
{
    return joined(config().flickrWebHost(), "/services/oauth/access_token");
}

QString flickrAuthorize()
{
    return joined(config().flickrWebHost(), "/services/oauth/authorize");
}

QString flickrAllowCallback()
{
    return joined(config().flickrCallbackHost(), "/allow");
}

QString flickrDenyCallback()
{
    return joined(config().flickrCallbackHost(), "/deny");
}

QString flickrCoverTemplate()
{
    const QString domain = config().flickrStaticImageDomain();
    if (domain.isEmpty())
        return QString();
    return QStringLiteral("https://farm{farm-id}.") + domain +
           QStringLiteral("/{server-id}/{id}_{secret}_t.jpg");
}

QString facebookGraph()
{
    return joined(config().facebookGraphHost(), "/v4.0/");
}

QString facebookLoginSuccess()
{
    return joined(config().facebookWebHost(), "/connect/login_success.html");
}

QString facebookLoginDialog()
{
    return joined(config().facebookMobileLoginHost(), "/v4.0/dialog/oauth");
}

QString instagramGraph()
{
    return joined(config().instagramGraphHost(), "/");
}

QString instagramAuthorize()
{
    return joined(config().instagramOAuthHost(), "/oauth/authorize");
}

QString instagramAccessToken()
{
    return joined(config().instagramOAuthHost(), "/oauth/access_token");
}

QString instagramRedirectUri()
{
    return config().instagramRedirectUri();
}

} // namespace PhotoServiceAddresses
