// The album refresh service: for the running process it keeps what was read of the linked
// albums (local and Dropbox folders, the albums of the online sources). Nothing is read or kept
// yet; a project tells it which albums to forget, which a test observer can follow.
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

    // Told of every forgotten album (tests); an empty function removes it.
    using ForgetObserver = std::function<void(const AlbumLink &album)>;
    static void setForgetObserverForTesting(ForgetObserver observer);

private:
    AlbumRefreshManager() = default;
};
