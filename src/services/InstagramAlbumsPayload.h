// Payload of the background album listing of the Instagram connector.
#pragma once

#include "services/InstagramPayload.h"
#include "util/AlbumLink.h"

#include <QList>
#include <QMetaType>

class InstagramAlbumsPayload : public InstagramPayload
{
public:
    using InstagramPayload::InstagramPayload;

    // The albums found, in the order of the source.
    QList<AlbumLink> albums;
};

Q_DECLARE_METATYPE(InstagramAlbumsPayload)
