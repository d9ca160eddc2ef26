// Value types of the album photo grids.
#pragma once

#include <QObject>

namespace AlbumDataTypes {
Q_NAMESPACE

// Which photos of an album a grid shows.
enum LinkFilter
{
    Used = 0,
    Unused = 1,
    All = 2,
};
Q_ENUM_NS(LinkFilter)

} // namespace AlbumDataTypes
