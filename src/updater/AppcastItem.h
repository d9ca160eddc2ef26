// One Windows download offered by the update feed; all records made from one feed item share that
// item's fields.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

struct AppcastItem
{
    QString title;
    QDateTime publicationDate;
    QUrl releaseNotesLink;
    // MD5 of the download as hexadecimal text.
    QString md5;
    // Where the setup program is downloaded from.
    QUrl fileUrl;
    // Dotted version such as "6.0.3".
    QString version;
    QString operatingSystem;
    QString minimumMacVersion;
    // In the form major.minor.
    QString minimumWindowsVersion;
};
