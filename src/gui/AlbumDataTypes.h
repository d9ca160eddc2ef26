// Value types of the album photo grids. Both are registered meta types (under the names
// "AlbumDataTypes::LinkFilter" and "AlbumDataTypes::Sorting", at start-up), so that slots take
// them also in queued and by-name connections.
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
    Square = 3,
    Portrait = 4,
    Landscape = 5,
    Favorites = 6,
};
Q_ENUM_NS(LinkFilter)

// The order of a grid's photos (the sort modes of `LinkInformation::isLessThan`); the photos of
// the online sources keep the order in which their source delivered them.
enum Sorting
{
    CreationDateAscending = 1,
    NameAscending = 2,
    SourceOrder = 3,
    CreationDateDescending = 10,
    NameDescending = 20,
};
Q_ENUM_NS(Sorting)

// Registers both types by name; runs at start-up, repeating it is harmless.
void registerMetaTypes();

} // namespace AlbumDataTypes
