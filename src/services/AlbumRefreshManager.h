// The album refresh service: for the running process it keeps what was read of the linked
// albums (local and Dropbox folders, the albums of the online sources). Nothing is read or kept
// yet; a project tells it which albums to forget and a photo source which group of the
// image-source list to clear, which test observers can follow.
#pragma once

#include "util/AlbumLink.h"

#include <functional>

class AlbumRefreshManager
{
public:
    // Created on first use, never destroyed.
    static AlbumRefreshManager *instance();

    // Drops the refresh state kept for the album (for the desktop photo libraries, that of their
    // whole source group), so that the next refresh reads it again. Any thread.
    void forgetAlbum(const AlbumLink &album);
    // Drops everything kept for the albums of one group of the image-source list (11: the
    // picked photos of the photo picker), for instance when the source's sign-in ended. Any
    // thread.
    void clearAlbumGroupType(int groupType);

    // Told of every forgotten album (tests); an empty function removes it.
    using ForgetObserver = std::function<void(const AlbumLink &album)>;
    static void setForgetObserverForTesting(ForgetObserver observer);
    // Told of every cleared group (tests); an empty function removes it.
    using ClearGroupObserver = std::function<void(int groupType)>;
    static void setClearGroupObserverForTesting(ClearGroupObserver observer);

private:
    AlbumRefreshManager() = default;
};
