#include "services/ServiceData.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>
#include <limits>

int ServiceData::wholeNumber(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    } else {
        return 0;
    }
    if (!std::isfinite(number))
        return 0;
    number = std::trunc(number);
    if (number < double(std::numeric_limits<int>::min()) || number > double(std::numeric_limits<int>::max()))
        return 0;
    return int(number);
}

QString ServiceData::sentAccessToken(const QUrl &url)
{
    return QUrlQuery(url).queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
}

QString ServiceData::text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        constexpr double exact = 9007199254740992.0; // 2^53
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) <= exact)
            return QString::number(qint64(number));
    }
    return QString();
}

QJsonValue ServiceData::parsedValue(const QByteArray &body, const char *failureLine)
{
    constexpr int loggedBodyBytes = 4096;
    if (body.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug().noquote() << failureLine << QString::fromUtf8(body.left(loggedBodyBytes));
        return QJsonValue(QJsonValue::Undefined);
    }
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonValue(QJsonValue::Undefined);
}

QJsonObject ServiceData::object(const QByteArray &body)
{
    if (body.isEmpty())
        return QJsonObject();
    return QJsonDocument::fromJson(body).object();
}

QByteArray ServiceData::encodedItems(const Items &items)
{
    QByteArray text;
    for (const auto &item : items) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return text;
}
