// The news pages of the update server, downloaded only to learn whether they have content: an
// empty body, a failed request or a body beyond `MaximumPageBytes` means no news, anything else
// means news. The content itself is neither inspected nor kept.
//
// The start news (the start screen's news page): `loadNewsPage` starts a GET of `fullNewsPageUrl()`;
// `ready` follows once per request, also when it failed, and `hasStartNews` then tells whether
// the page has content. The start-up chain asks for it once.
//
// The upload news (the hint page of the order's upload step): `loadUploadNewsPage` starts a GET
// of `uploadNewsPageUrl()` with the installation's transfer time-out; `uploadReady` follows once
// per request, also when it failed. A request still running when the next one starts is aborted
// and no longer counts. A failed request leaves the flag as it was. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

class NewsPageLoader : public QObject
{
    Q_OBJECT

public:
    // Largest page that is read.
    static constexpr qint64 MaximumPageBytes = 4 * 1024 * 1024;

    // The loader, created on the first call without a parent; it lives until the process ends.
    static NewsPageLoader *instance();

    // Starts the start-news request; one still running is aborted and no longer counts.
    void loadNewsPage();
    // Whether the last finished start-news request found a page with content.
    bool hasStartNews() const { return mNewsAvailable; }
    bool hasNewsPage() const { return mNewsAvailable; }

    void loadUploadNewsPage();
    // Whether the last finished upload-news request found a page with content.
    bool isUploadPageAvailable() const { return mUploadNewsAvailable; }

    static void destroyInstanceForTesting();

signals:
    void ready();
    void uploadReady();

private slots:
    void onRequestFinished(QNetworkReply *reply);

private:
    NewsPageLoader();

    QNetworkAccessManager *mManager = nullptr;
    QPointer<QNetworkReply> mNewsReply;
    QPointer<QNetworkReply> mUploadNewsReply;
    bool mNewsAvailable = false;
    bool mUploadNewsAvailable = false;
};
