// The rows of the image-source list: the groups in which the album browser offers the albums of
// the photo sources. A group gathers the albums of one or more source types
// (`AlbumLink::AlbumSourceType`).
#pragma once

enum AlbumGroupType
{
    LocalFileGroup = 0,
    FacebookGroup = 1,
    IPhotoGroup = 2,
    ApertureGroup = 3,
    InstagramGroup = 4,
    DropboxGroup = 5,
    FlickrGroup = 6,
    PhotosAlbumsGroup = 7,
    PhotosUserAlbumsGroup = 8,
    PhotosMomentsGroup = 9,
    PhotosMemoriesGroup = 10,
    GooglePhotosGroup = 11
};
