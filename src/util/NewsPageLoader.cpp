#include "util/NewsPageLoader.h"

#include "core/ApplicationConstants.h"
#include "util/NetworkDownload.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

NewsPageLoader *g_loader = nullptr;

} // namespace

NewsPageLoader *NewsPageLoader::instance()
{
    if (!g_loader)
        g_loader = new NewsPageLoader();
    return g_loader;
}

void NewsPageLoader::destroyInstanceForTesting()
{
    delete g_loader;
    g_loader = nullptr;
}

NewsPageLoader::NewsPageLoader() : QObject(nullptr), mManager(new QNetworkAccessManager(this))
{
    mManager->setAutoDeleteReplies(false);
    mManager->setObjectName(QStringLiteral("NewsPageLoader"));
    connect(mManager, SIGNAL(finished(QNetworkReply *)), this, SLOT(onRequestFinished(QNetworkReply *)));
}

void NewsPageLoader::loadNewsPage()
{
    if (QNetworkReply *earlier = mNewsReply) {
        mNewsReply = nullptr;
        earlier->abort();
    }
    const QUrl url(fullNewsPageUrl());
    mNewsReply = NetworkDownload::boundedGet(*mManager, url, MaximumPageBytes);
    if (mNewsReply)
        return;
    qWarning().noquote() << "NewsPageLoader::loadNewsPage - not requested, the address is neither "
                            "https nor http to this computer:"
                         << NetworkDownload::loggedAddress(url);
    QTimer::singleShot(0, this, &NewsPageLoader::ready);
}

void NewsPageLoader::loadUploadNewsPage()
{
    if (QNetworkReply *earlier = mUploadNewsReply) {
        mUploadNewsReply = nullptr;
        earlier->abort();
    }
    const QUrl url(uploadNewsPageUrl());
    mUploadNewsReply = NetworkDownload::boundedGet(*mManager, url, MaximumPageBytes);
    if (mUploadNewsReply)
        return;
    qWarning().noquote() << "NewsPageLoader::loadUploadNewsPage - not requested, the address is neither "
                            "https nor http to this computer:"
                         << NetworkDownload::loggedAddress(url);
    // Announced from the event loop, so that the caller can connect first.
    QTimer::singleShot(0, this, &NewsPageLoader::uploadReady);
}

void NewsPageLoader::onRequestFinished(QNetworkReply *reply)
{
    if (!reply)
        return;
    reply->deleteLater();
    if (reply == mNewsReply) {
        mNewsReply = nullptr;
        if (reply->error() == QNetworkReply::NoError) {
            bool oversized = false;
            const QByteArray body = NetworkDownload::readBody(reply, MaximumPageBytes, &oversized);
            mNewsAvailable = !oversized && !body.isEmpty();
        }
        emit ready();
        return;
    }
    if (reply != mUploadNewsReply)
        return;
    mUploadNewsReply = nullptr;
    if (reply->error() == QNetworkReply::NoError) {
        bool oversized = false;
        const QByteArray body = NetworkDownload::readBody(reply, MaximumPageBytes, &oversized);
        if (!oversized)
            mUploadNewsAvailable = !body.isEmpty();
    }
    emit uploadReady();
}
