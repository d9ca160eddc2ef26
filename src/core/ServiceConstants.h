// Constants of the online services: the analytics queue's time format and the photo picker's
// endpoints.
#pragma once

#include <QString>
#include <QUrl>

// Pattern of the time stored with each queued analytics message (written and read back).
inline const QString analyticsQueueDateTimeFormat = QStringLiteral("yyyy,MM,dd-hh:mm::ss:zzz");

// The picker's session and media-item endpoints, https on the configured picker host. Built
// on first use, after the installation configuration is loaded, and kept for the process.
const QUrl &pickerSessionsUrl();
const QUrl &pickerMediaItemsUrl();
