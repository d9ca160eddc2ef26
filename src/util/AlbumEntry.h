// An album with its photos in source order.
#pragma once

#include "util/AlbumLink.h"
#include "util/LinkInformation.h"

#include <QList>

struct AlbumEntry
{
    AlbumLink album;
    QList<LinkInformation> links;
};
