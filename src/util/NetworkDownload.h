// The rules that every download from our servers follows: only https (plain http only to this
// computer), the installation's transfer time-out, a bound on the body and on the redirects.
//
// `boundedGet` sends a plain GET and aborts the reply as soon as more than the bound is announced
// or has arrived; `exceededBound` tells afterwards that this happened, and `readBody` reads a
// finished reply's body up to the bound. GUI thread (or the thread of the manager).
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace NetworkDownload {

// https, or http to a loopback host.
bool isPermittedAddress(const QUrl &url);
// Whether a redirect may be followed: the target is a permitted address and an https address
// never leads to plain http.
bool isPermittedRedirect(const QUrl &from, const QUrl &to);

// The address for the log: without user information, query and fragment.
QString loggedAddress(const QUrl &url);

// A plain GET of a permitted address with the transfer time-out, aborted once more than
// `maximumBytes` are announced or received. Null for an address that is not permitted.
QNetworkReply *boundedGet(QNetworkAccessManager &manager, const QUrl &url, qint64 maximumBytes);
// Aborts the reply for its size (once): `exceededBound` then tells so.
void abortForSize(QNetworkReply *reply);
// Whether the reply was aborted for its size (by `boundedGet` or `abortForSize`).
bool exceededBound(const QNetworkReply *reply);
// The body of a finished reply when it holds at most `maximumBytes`; otherwise nothing, with
// `*oversized` set (when given).
QByteArray readBody(QNetworkReply *reply, qint64 maximumBytes, bool *oversized = nullptr);

} // namespace NetworkDownload
