// The project's album links: the log line and analytics events of an addition, the refresh state
// released on a removal, and the hand-over to the theme pack of a design.
#include "model/Project.h"

#include "model/Product.h"
#include "model/ThemePack.h"
#include "services/AlbumRefreshManager.h"
#include "services/GoogleAnalyticsManager.h"

#include <QDebug>

namespace {

// The analytics actions of a photo source: adding one of its albums, and the album's size.
struct AlbumActions
{
    const char *add = nullptr;
    const char *size = nullptr;
};

AlbumActions albumActions(int type)
{
    switch (type) {
    case AlbumLink::Facebook:
        return {"AddFacebookAlbum", "FacebookAlbumSize"};
    case AlbumLink::Local:
        return {"AddLocalAlbum", "LocalAlbumSize"};
    case AlbumLink::IPhotoRoll:
        return {nullptr, "IPhotoRollAlbumSize"};
    case AlbumLink::IPhotoAlbum:
        return {nullptr, "IPhotoAlbumAlbumSize"};
    case AlbumLink::ApertureAlbum:
        return {nullptr, "ApertureAlbumAlbumSize"};
    case AlbumLink::Instagram:
        return {"AddInstagramAlbum", "InstagramAlbumSize"};
    case AlbumLink::Dropbox:
        return {"AddDropboxAlbum", "DropboxAlbumSize"};
    case AlbumLink::Flickr:
        return {"AddFlickrAlbum", "FlickrAlbumSize"};
    case AlbumLink::PhotosAlbumOld:
        return {"AddApplePhotosAlbumOld", "PhotosAlbumOldAlbumSize"};
    case AlbumLink::PhotosAlbum:
        return {"AddApplePhotosAlbum", "PhotosAlbumAlbumSize"};
    case AlbumLink::GooglePhotos:
        return {"AddGooglePhotosAlbum", "GooglePhotosAlbumSize"};
    default:
        return {};
    }
}

} // namespace

void Project::addAlbum(const AlbumLink &album)
{
    qInfo().noquote() << QStringLiteral("added album type: %1 key:%2").arg(album.type).arg(album.key);
    const AlbumActions actions = albumActions(album.type);
    GoogleAnalyticsManager *analytics = GoogleAnalyticsManager::instance();
    if (actions.add)
        analytics->sendEvent(AnalyticsCategory::Project, QString::fromLatin1(actions.add), QString(), -1);
    if (album.lastKnownSize > 0 && actions.size)
        analytics->sendEvent(AnalyticsCategory::App, QString::fromLatin1(actions.size),
                             QString::number(album.lastKnownSize), -1);
    // A design keeps no albums of its own: they belong to its theme pack.
    if (ThemePack *pack = owningThemePack()) {
        pack->addAlbum(album);
        return;
    }
    Document::addAlbum(album);
}

void Project::removeAlbum(const AlbumLink &album)
{
    if (ThemePack *pack = owningThemePack()) {
        pack->removeAlbum(album);
        return;
    }
    AlbumRefreshManager::instance()->clearAlbum(album);
    Document::removeAlbum(album);
}

bool Project::isProductRestricted() const
{
    if (owningThemePack())
        return false;
    return !(mProduct && mProduct->productDisabled());
}
