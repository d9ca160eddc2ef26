// Update feed loader: fetching with time-out and redirects, and reading the Windows offers.
#include "updater/Appcast.h"

#include "core/InstallationConfig.h"
#include "core/Storable.h"
#include "util/NetworkDownload.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QNetworkReply>
#include <QTimer>

namespace {

int g_timeoutIntervalMs = 0;

bool isWindowsKey(const QString &os)
{
    const QString key = os.trimmed().toUpper();
    return key == QLatin1String("Q_OS_WIN32") || key == QLatin1String("Q_OS_WIN64");
}

} // namespace

Appcast::Appcast()
{
    mNetworkAccessManager.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    // Redirects come back to the loader, which decides whether to follow them.
    mNetworkAccessManager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

Appcast::~Appcast()
{
    qDeleteAll(mItems);
}

void Appcast::setTimeoutIntervalForTesting(int milliseconds)
{
    g_timeoutIntervalMs = milliseconds;
}

QString Appcast::retrievalErrorMessage()
{
    return tr("An error occurred in retrieving update information. Please try again later.");
}

void Appcast::fetch(const QUrl &url)
{
    mRedirects = 0;
    request(url);
}

void Appcast::request(const QUrl &url)
{
    if (mTimeoutTimer) {
        mTimeoutTimer->stop();
        mTimeoutTimer->deleteLater();
    }
    mTimeoutTimer = new QTimer(this);
    mTimeoutTimer->setSingleShot(true);
    mTimeoutTimer->setInterval(g_timeoutIntervalMs > 0 ? g_timeoutIntervalMs : DefaultTimeoutMs);

    mNetworkAccessManager.setObjectName(QStringLiteral("Appcast"));
    mReply = NetworkDownload::boundedGet(mNetworkAccessManager, url, MaximumFeedBytes);
    if (!mReply) {
        qWarning().noquote()
            << "Appcast fetch failed: the address is neither https nor http to this computer - url:"
            << NetworkDownload::loggedAddress(url);
        failLater();
        return;
    }
    connect(mReply, &QNetworkReply::finished, this, &Appcast::onLoadAppCastFinished);
    connect(mTimeoutTimer, &QTimer::timeout, this, &Appcast::onTimeout);
    mTimeoutTimer->start();
}

void Appcast::failLater()
{
    QMetaObject::invokeMethod(
        this, [this] { emit finished(this, retrievalErrorMessage()); }, Qt::QueuedConnection);
}

void Appcast::onTimeout()
{
    // The aborted reply finishes with a cancellation error and takes the error path.
    if (mReply)
        mReply->abort();
}

void Appcast::onLoadAppCastFinished()
{
    QNetworkReply *reply = mReply;
    if (!reply || sender() != reply)
        return;

    QString message;
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "Appcast fetch failed:" << int(reply->error()) << reply->errorString()
                             << "url:" << NetworkDownload::loggedAddress(reply->url());
        message = retrievalErrorMessage();
    } else if (target.isValid() && !target.toUrl().isEmpty()) {
        const QUrl next = reply->url().resolved(target.toUrl());
        if (++mRedirects > MaximumRedirects || !NetworkDownload::isPermittedRedirect(reply->url(), next)) {
            qWarning().noquote() << "Appcast fetch failed: redirect not followed to"
                                 << NetworkDownload::loggedAddress(next)
                                 << "url:" << NetworkDownload::loggedAddress(reply->url());
            message = retrievalErrorMessage();
        } else {
            reply->deleteLater();
            mReply = nullptr;
            request(next);
            return;
        }
    } else {
        bool oversized = false;
        const QByteArray body = NetworkDownload::readBody(reply, MaximumFeedBytes, &oversized);
        if (oversized) {
            qWarning().noquote() << "Appcast fetch failed: the feed is larger than" << MaximumFeedBytes
                                 << "bytes - url:" << NetworkDownload::loggedAddress(reply->url());
            message = retrievalErrorMessage();
        } else {
            message = parse(body);
        }
    }
    mReply = nullptr;
    emit finished(this, message);
    reply->deleteLater();
}

QString Appcast::parse(const QByteArray &body)
{
    // A body that is not well-formed XML reads as an empty feed.
    QDomDocument document;
    Storable::parseDocument(body, &document);
    const QDomElement root = document.documentElement();
    for (QDomElement group = root.firstChildElement(); !group.isNull(); group = group.nextSiblingElement()) {
        for (QDomElement item = group.firstChildElement(QStringLiteral("item")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("item"))) {
            AppcastItem shared;
            shared.title = item.firstChildElement(QStringLiteral("title")).text();
            shared.version = item.firstChildElement(QStringLiteral("version")).text();
            shared.releaseNotesLink = QUrl(item.firstChildElement(QStringLiteral("releaseNotesLink")).text());
            shared.publicationDate =
                QDateTime::fromString(item.firstChildElement(QStringLiteral("pubDate")).text(), Qt::ISODate);
            const QDomElement supported = item.firstChildElement(QStringLiteral("supported_os"));
            shared.minimumMacVersion = supported.attribute(QStringLiteral("mac"));
            shared.minimumWindowsVersion = supported.attribute(QStringLiteral("win"));

            const QDomNodeList enclosures = item.elementsByTagName(QStringLiteral("enclosure"));
            for (int i = 0; i < enclosures.size(); ++i) {
                const QDomElement enclosure = enclosures.at(i).toElement();
                const QString os = enclosure.attribute(QStringLiteral("os"));
                if (!isWindowsKey(os))
                    continue;
                auto record = std::make_unique<AppcastItem>(shared);
                record->operatingSystem = os;
                record->md5 = enclosure.attribute(QStringLiteral("md5"));
                record->fileUrl = QUrl(enclosure.attribute(QStringLiteral("url")));
                // The file is started once verified: it comes only from a permitted address.
                if (!record->fileUrl.isValid() || !NetworkDownload::isPermittedAddress(record->fileUrl))
                    qDebug() << "fileUrl is not valid!" << record->fileUrl;
                else if (record->md5.isEmpty())
                    qDebug() << "MD5 Checksum is not valid!" << record->md5;
                else
                    mItems.append(record.release());
            }
        }
    }
    return QString();
}
