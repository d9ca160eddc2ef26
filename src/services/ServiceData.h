// Reading and writing what the photo services exchange: whole numbers that arrive as JSON
// numbers or as decimal texts, bodies that must be one JSON object, and query or form texts
// whose every name and value is fully percent-encoded.
#pragma once

#include "core/TokenMutexes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMutexLocker>
#include <QPair>
#include <QString>
#include <QUrl>

namespace ServiceData {

using Items = QList<QPair<QString, QString>>;

// A whole number: a JSON number or a decimal text ("12", "3.7", "-5"), truncated towards zero.
// 0 for anything else: other types, texts that are no number, values that are not finite or lie
// outside the range of int.
int wholeNumber(const QJsonValue &value);

// The "access_token" query value of a request's address, decoded; empty when it has none.
QString sentAccessToken(const QUrl &url);

// Drops the stored token of a photo service that refused the token a request sent, but only
// while that token is still the stored one: a sign-in made while the request waited stays. An
// empty `sent` (the request's token is not known) drops the stored token.
template <typename Stored, typename Drop> void dropRefusedToken(const QString &sent, Stored stored, Drop drop)
{
    QMutexLocker lock(&socialTokenMutex());
    if (sent.isEmpty() || stored() == sent)
        drop();
}

// A text: a JSON string as it is, a whole number (up to 2^53) as decimal text; empty for anything
// else.
QString text(const QJsonValue &value);

// The body's JSON value (an object or an array); undefined for an empty body and for one that is
// not JSON, which is logged as a debug line: `failureLine` and the body's first 4 KiB.
QJsonValue parsedValue(const QByteArray &body, const char *failureLine);

// The body as a JSON object; an empty object for an empty body, a body that is not JSON and a
// document that is not an object.
QJsonObject object(const QByteArray &body);

// "name=value&name=value" in the given order, each name and value percent-encoded on its UTF-8
// bytes except for letters, digits, "-", ".", "_" and "~" (so "+", "&" and "=" inside a value
// stay its own).
QByteArray encodedItems(const Items &items);

} // namespace ServiceData
