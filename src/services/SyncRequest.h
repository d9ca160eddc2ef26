// Blocking HTTP requests: one request on a network access manager of the call's own and a
// local event loop on the calling thread, which may be any thread that can run one.
//
// The reply body comes back together with the toolkit's network error code (0 on success, 99
// when no reply could be made) and its error text; both out-parameters may be null and are
// written after every finished request. The caller puts the URL, every header and attribute on
// the request; these functions add only what keeps a request bounded and on safe addresses:
// - the installation's transfer time-out, unless the caller set one (the toolkit restarts it
//   with every byte moved, so long transfers go on while a stalled peer ends the wait);
// - only https, or http to a loopback host, is sent; any other address fails without a request
//   (QNetworkReply::ProtocolUnknownError);
// - redirects are followed only to such addresses and never from https to http; a request that
//   carries an "Authorization" header follows them only within its own origin (scheme, host and
//   port), so its credentials never reach another host. A refused redirect ends the request with
//   QNetworkReply::InsecureRedirectError and an empty body (unless the caller chose a redirect
//   policy of its own);
// - a body beyond `maximumBodyBytes()` is dropped (QNetworkReply::OperationCanceledError, empty
//   body).
// Nothing is logged: callers decide what a failure means.
#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <optional>

namespace SyncRequest {
inline constexpr qint64 MaximumBodyBytes = 512LL * 1024 * 1024;
// Whether the address may be sent: https, or http to a loopback host.
bool isAllowedAddress(const QUrl &url);
// Whether a request for `from` may follow a redirect to `to`; `carriesCredentials` limits it to
// the origin of `from`.
bool isAllowedRedirect(const QUrl &from, const QUrl &to, bool carriesCredentials);
// The largest reply body taken: `MaximumBodyBytes`, or the bound set for testing.
qint64 maximumBodyBytes();
// Test seam: a smaller bound (std::nullopt returns to `MaximumBodyBytes`).
void setMaximumBodyBytesForTesting(std::optional<qint64> bytes);
// An error text for the log: the toolkit names the address in some of its texts ("Error
// transferring <address> - server replied: ..."), and a query may carry an access token; every
// address in the text loses its user information, query and fragment.
QString loggableErrorText(const QString &errorText);
} // namespace SyncRequest

// The body is read also after an error status: it holds the server's error document.
QByteArray syncGet(const QUrl &url, int *errorCode = nullptr, QString *errorText = nullptr);
QByteArray syncGet(const QNetworkRequest &request, int *errorCode = nullptr, QString *errorText = nullptr);
QByteArray syncPost(const QNetworkRequest &request, const QByteArray &body, int *errorCode = nullptr,
                    QString *errorText = nullptr);
QByteArray syncPut(const QNetworkRequest &request, const QByteArray &body, int *errorCode = nullptr,
                   QString *errorText = nullptr);
// Sends the verb "PATCH" with the body.
QByteArray syncPatch(const QNetworkRequest &request, const QByteArray &body, int *errorCode = nullptr,
                     QString *errorText = nullptr);
// DELETE, without a body.
QByteArray syncDelete(const QNetworkRequest &request, int *errorCode = nullptr, QString *errorText = nullptr);
