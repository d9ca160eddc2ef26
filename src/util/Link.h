// The bytes behind a photo URL: the whole file or a reduced preview, and the pixel size
// they decode to with the EXIF orientation applied.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QUrl>

struct Link
{
    QUrl url;
    QByteArray data;
    QSize size;
    bool isThumbnail = false;
};
