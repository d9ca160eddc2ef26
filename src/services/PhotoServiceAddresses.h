// The addresses of the online photo services: the configured hosts (core/InstallationConfig.h)
// joined with the services' fixed paths. A loopback host is reached over plain http (the
// stand-ins of the tests), every other host over https. Each function reads the configuration
// when called and answers an empty URL (or text) when its host is not configured.
#pragma once

#include <QString>
#include <QUrl>

namespace PhotoServiceAddresses {

// The photo picker: its sessions and the listing of picked media items.
QUrl googlePickerSessions();
QUrl googlePickerSession(const QString &sessionId); // the sessions path, "/" and the id
QUrl googlePickerMediaItems();
// The picker sign-in: authorisation, the sign-in's token endpoint, the renewal endpoint.
QUrl googleAuthorization();
QUrl googleSignInToken();
QUrl googleTokenRenewal();
// The redirect address of the sign-in: plain http on the loopback address at the reply port.
QString googleRedirectAddress();

// Flickr: the REST endpoint, the three steps of the sign-in, the sign-in's callback markers and
// the template of a photo set's cover ("{farm-id}", "{server-id}", "{id}", "{secret}").
QString flickrRest();
QString flickrRequestToken();
QString flickrAccessToken();
QString flickrAuthorize();
QString flickrAllowCallback();
QString flickrDenyCallback();
QString flickrCoverTemplate();

// Facebook: the Graph address (with its version prefix, ending in "/"), the sign-in's success
// page and the mobile sign-in dialog.
QString facebookGraph();
QString facebookLoginSuccess();
QString facebookLoginDialog();

// Instagram: the Graph address (ending in "/"), the sign-in's authorisation and token exchange,
// and the sign-in's redirect page.
QString instagramGraph();
QString instagramAuthorize();
QString instagramAccessToken();
QString instagramRedirectUri();

} // namespace PhotoServiceAddresses
