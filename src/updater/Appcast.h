// Loader and reader of the update feed ("appcast_win.xml"). One loader is made, without parent,
// for every update check; it owns the records of the offers it found and deletes them with
// itself.
//
// `fetch` sends one GET, guarded by a single-shot timer of 10 000 ms that aborts a reply still
// running; `finished` follows once per completed fetch, with an empty message on success or the
// translated retrieval message on a network error, an error status, a time-out or a body beyond
// `MaximumFeedBytes`. Redirects are handed to the loader, which follows at most
// `MaximumRedirects` in a row, each to an https address (plain http only to this computer) and
// never from https to http; any other redirect ends like a network error.
//
// The feed: every "item" element that is a child of a child element of the root; in it the first
// "title", "version", "releaseNotesLink", "pubDate" (ISO 8601) and "supported_os" ("mac", "win"
// attributes), and every "enclosure" below it, one record each when its "os" names Windows
// ("Q_OS_WIN32" or "Q_OS_WIN64" after trimming and upper-casing). A record whose file address is
// not a permitted download address, or whose md5 is empty, is dropped with a debug line.
// GUI thread.
#pragma once

#include "updater/AppcastItem.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;
class QTimer;

class Appcast : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeoutMs = 10000;
    static constexpr qint64 MaximumFeedBytes = 4 * 1024 * 1024;
    static constexpr int MaximumRedirects = 5;

    Appcast();
    ~Appcast() override;

    // Starts a fetch of the feed at `url` (see above).
    void fetch(const QUrl &url);

    // The offers in feed order; they stay owned by the loader. Meaningful after `finished`
    // reported an empty message.
    QList<AppcastItem *> items() const { return mItems; }

    // The loader's own network access manager. Every request it makes carries the transfer
    // time-out of the installation configuration.
    const QNetworkAccessManager &networkAccessManager() const { return mNetworkAccessManager; }
    // The time-out timer of the running fetch; null before the first fetch.
    QTimer *timeoutTimer() const { return mTimeoutTimer; }
    // The reply of the running fetch; null when no request is under way.
    QNetworkReply *pendingReply() const { return mReply; }

    // Appends the Windows offers of a fetched body (see above); the message is always empty. The
    // fuzz target reads bodies through it.
    QString parse(const QByteArray &body);

    // Test seam: the time-out of each fetch in milliseconds (0 or less restores 10 000).
    static void setTimeoutIntervalForTesting(int milliseconds);

signals:
    void finished(Appcast *ac, const QString &errorString);

private slots:
    void onLoadAppCastFinished();
    void onTimeout();

private:
    void request(const QUrl &url);
    // Emits `finished` with the retrieval message from the event loop.
    void failLater();
    static QString retrievalErrorMessage();

    QTimer *mTimeoutTimer = nullptr;
    QNetworkAccessManager mNetworkAccessManager;
    QNetworkReply *mReply = nullptr;
    QList<AppcastItem *> mItems;
    int mRedirects = 0;
};
