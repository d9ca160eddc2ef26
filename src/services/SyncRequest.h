// Blocking HTTP requests: one request on a network access manager of the call's own and a
// local event loop on the calling thread, which may be any thread that can run one.
//
// The reply body comes back together with the toolkit's network error code (0 on success, 99
// when no reply could be made) and its error text; both out-parameters may be null. Every
// request gets the installation's transfer time-out unless the caller set one. Only https, or
// http to a loopback host, is sent; any other address fails without a request
// (QNetworkReply::ProtocolUnknownError). A body beyond `MaximumBodyBytes` is dropped
// (QNetworkReply::OperationCanceledError, empty body).
#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

namespace SyncRequest {
inline constexpr qint64 MaximumBodyBytes = 512LL * 1024 * 1024;
// Whether the address may be sent: https, or http to a loopback host.
bool isAllowedAddress(const QUrl &url);
} // namespace SyncRequest

// The body is read also after an error status: it holds the server's error document.
QByteArray syncGet(const QUrl &url, int *errorCode = nullptr, QString *errorText = nullptr);
QByteArray syncGet(const QNetworkRequest &request, int *errorCode = nullptr, QString *errorText = nullptr);
