// The payload of a linked-photo load: the photo's URL and the pixel size asked for, and the
// bytes, image and pixmap the load brought back.
#pragma once

#include "core/AsyncPayload.h"
#include "util/Link.h"

#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QUrl>

class LinkPixmapLoadPayload : public AsyncPayload
{
public:
    LinkPixmapLoadPayload() = default;
    LinkPixmapLoadPayload(QObject *receiver, const char *member);

    // A pixmap came back and the load was not cancelled.
    bool isValid() const override;

    QUrl url;
    QSize size;
    Qt::AspectRatioMode aspectMode = Qt::KeepAspectRatio;
    // What was loaded for the URL.
    Link link;
    // The decoded photo at the target size.
    QImage image;
    // The cached pixmap; only when not stale and not cache-only.
    QPixmap pixmap;
    bool stale = false;
    // An embedded preview may stand in for the photo when it is large enough.
    bool allowThumbnail = false;
    // The result only fills the link pixmap cache.
    bool cacheOnly = false;
    // When set, a downloaded photo file is also stored in this folder.
    QString saveFolder;
};

Q_DECLARE_METATYPE(LinkPixmapLoadPayload)
