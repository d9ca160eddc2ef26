// Payload of the background album listing of the Facebook connector.
#pragma once

#include "services/FacebookPayload.h"
#include "util/AlbumLink.h"

#include <QList>
#include <QMetaType>
#include <QString>

class FacebookAlbumsPayload : public FacebookPayload
{
public:
    using FacebookPayload::FacebookPayload;

    // The user whose albums are listed; filled in as the list is read.
    QString userId;
    // The albums found, in the order of the source.
    QList<AlbumLink> albums;
};

Q_DECLARE_METATYPE(FacebookAlbumsPayload)
