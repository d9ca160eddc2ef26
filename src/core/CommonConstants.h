// Constants that most of the program shares: start-page tile defaults and web page ids.
#pragma once

#include <QString>

inline const QString tileDefaultBackgroundColor = QStringLiteral("#ffffff");
inline const QString tileDefaultHeaderTextColor = QStringLiteral("#FF6014");
inline const QString tileDefaultTextColor = QStringLiteral("#333333");
inline const QString tileDefaultPriceTextSize = QStringLiteral("14px");
inline const QString webPageGiftboxes = QStringLiteral("giftboxes");
inline const QString webPageProjects = QStringLiteral("projects");
