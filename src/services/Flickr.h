// The Flickr connector. So far only the look-up of a photo's source URL, which the registration
// of a Flickr photo asks for; the connection itself is not in this build, so the look-up gives
// the address set for it (none by default).
#pragma once

#include <QString>

class Flickr
{
public:
    // Created on first use; any thread.
    static Flickr *instance();

    // The source URL of the photo's largest size; empty when there is none. Blocking; called
    // on pool threads.
    QString photoSourceUrl(const QString &photoId) const;

    // Test seam: the URL every look-up gives (an empty text: none).
    static void setPhotoSourceUrlForTesting(const QString &url);

private:
    Flickr() = default;
};
