// Payload of the background album listing of the Flickr connector.
#pragma once

#include "services/FlickrPayload.h"
#include "util/AlbumLink.h"

#include <QList>
#include <QMetaType>

class FlickrAlbumsPayload : public FlickrPayload
{
public:
    using FlickrPayload::FlickrPayload;

    // The albums found, in the order of the source.
    QList<AlbumLink> albums;
};

Q_DECLARE_METATYPE(FlickrAlbumsPayload)
