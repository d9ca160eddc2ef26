// The shared service for simple downloads whose result arrives as a signal: a GET that hands
// back the bytes, and a GET of a picture that hands back the decoded pixmap, with a memory cache
// of the 100 pixmaps used most recently.
//
// Each call returns a fresh `GenericNetworkRequest` that emits exactly one result signal and then
// deletes itself: connect to it at once and do not keep the pointer. Results always arrive from
// the event loop, never inside the call, also for cache hits and refused addresses. Only https
// (plain http only to this computer) is requested, with the installation's transfer time-out; a
// body beyond `MaximumBodyBytes` ends as an error. GUI thread only.
#pragma once

#include "util/GenericNetworkRequest.h"

#include <QCache>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPixmap>
#include <QUrl>

class GenericNetworkLoader : public QObject
{
    Q_OBJECT

public:
    // Largest body that is handed on.
    static constexpr qint64 MaximumBodyBytes = 64 * 1024 * 1024;
    // How many pixmaps the cache holds.
    static constexpr int PixmapCacheSize = 100;

    // The loader, created on the first call without a parent; it lives until the process ends.
    static GenericNetworkLoader *instance();

    // Starts a GET; the request emits `done` once: the body and an empty error, or no data and
    // the error text.
    GenericNetworkRequest *get(const QUrl &url);
    // The request emits `donePixmap` once: the cached pixmap of the address (without a download),
    // or the decoded download, which is cached when `cache` is true; a null pixmap with the
    // download's error text, or "Invalid image data" when the bytes are no readable picture.
    GenericNetworkRequest *getPixmap(const QUrl &url, bool cache);
    // The cached pixmap of the address (now the most recently used), or a null pixmap.
    QPixmap cachedPixmap(const QUrl &url);

private:
    GenericNetworkLoader();

    QNetworkAccessManager mManager{this};
    QCache<QUrl, QPixmap> mPixmapCache;
};
