// Keys of one start-page tile in the downloaded web-view configuration, and the two lookup
// rules that turn a tile's value into text or a flag.
#pragma once

#include <QString>
#include <QVariantMap>

inline const QString tileKeyBackgroundColor = QStringLiteral("backgroundColor");
inline const QString tileKeyHeaderTextColor = QStringLiteral("headerTextColor");
inline const QString tileKeyDescTextColor = QStringLiteral("descTextColor");
inline const QString tileKeyPriceTextColor = QStringLiteral("priceTextColor");
inline const QString tileKeyHeaderTextBold = QStringLiteral("headerTextBold");
inline const QString tileKeyPriceTextBold = QStringLiteral("priceTextBold");
inline const QString tileKeyPriceTextSize = QStringLiteral("priceTextSize");
inline const QString tileKeyShowNewIndicator = QStringLiteral("showNewIndicator");
inline const QString tileKeyShowNewIndicatorPulsing = QStringLiteral("showNewIndicatorPulsing");
inline const QString tileKeyImageUrl = QStringLiteral("imageUrl");
inline const QString tileKeyDescTextBold = QStringLiteral("descTextBold");
inline const QString tileKeyDiscountText = QStringLiteral("discountText");

// The tile's value under `key` as text; `fallback` when the key is missing, its value null or
// invalid, or its text empty.
QString tileTextValue(const QVariantMap &tile, const QString &key, const QString &fallback);

// True only when the tile's value under `key` has a non-empty text that converts to true.
bool tileFlagValue(const QVariantMap &tile, const QString &key);
