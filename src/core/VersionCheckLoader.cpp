/*
 * Requests one update feed over the network and turns it into two version lists and a minimum,
 * from which it answers whether the running version may order. Construction starts the request,
 * and the finished reply fills the lists through readFeed before ready is emitted. Each failure
 * path also ends in ready but leaves the lists empty and the minimum blank, and the decision reads
 * that state as permission.
 */
#include "core/VersionCheckLoader.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/Storable.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>

namespace {

// The valid versions of a "|"-separated list; empty parts are dropped silently.
void appendVersions(const QDomElement &element, QList<Version> &versions, bool logInvalid)
{
    const QStringList parts =
        element.attribute(QStringLiteral("versions")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // The entry is tested untrimmed and must be a plain version: "6.0.3" is kept, "6.0.3-2"
        // and " 6.0" are dropped.
        if (isValidVersion(part))
            versions.append(Version(part));
        else if (logInvalid)
            qDebug() << "(VersionCheckLoader) invalid forbiddenVersion detected:" << part;
    }
}

} // namespace

VersionCheckLoader *VersionCheckLoader::instance()
{
    static VersionCheckLoader *const loader = new VersionCheckLoader(QUrl(appcastUrl()));
    return loader;
}

VersionCheckLoader::VersionCheckLoader(const QUrl &feedUrl, QObject *parent)
    : QObject(parent), mNetworkManager(new QNetworkAccessManager(this))
{
    mNetworkManager->setObjectName(QStringLiteral("VersionCheckLoader"));
    // Connected on the manager, so an aborted or timed-out request reaches the same slot as a
    // successful one.
    connect(mNetworkManager, &QNetworkAccessManager::finished, this, &VersionCheckLoader::onRequestFinished);
    requestVersions(feedUrl);
}

void VersionCheckLoader::requestVersions(const QUrl &feedUrl)
{
    if (!isHttpsOrLoopbackAddress(feedUrl)) {
        qWarning() << "VersionCheckLoader::requestVersions - the update feed address is neither https nor"
                   << "loopback http:" << feedUrl.toDisplayString() << "- every version may order";
        // Announced from the event loop, so that the caller can connect first.
        QTimer::singleShot(0, this, &VersionCheckLoader::ready);
        return;
    }
    QNetworkRequest request(feedUrl);
    request.setTransferTimeout(InstallationConfig::instance().transferTimeoutMs());
    // Kept to recognise the one request: both slots ignore a reply that is not this one.
    mReply = mNetworkManager->get(request);
    connect(mReply, &QNetworkReply::downloadProgress, this, &VersionCheckLoader::onDownloadProgress);
}

void VersionCheckLoader::onDownloadProgress(qint64 received, qint64 total)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != mReply || mOversized)
        return;
    // The total is -1 while the size is unknown, so the bytes received so far are checked as well.
    if (received > MaximumFeedBytes || total > MaximumFeedBytes) {
        // Must be set before abort(), which emits finished: onRequestFinished may run inside that
        // call and would otherwise report a plain network error.
        mOversized = true;
        reply->abort();
    }
}

void VersionCheckLoader::onRequestFinished(QNetworkReply *reply)
{
    if (!reply || reply != mReply)
        return;
    mReply = nullptr;

    if (mOversized) {
        qWarning() << "VersionCheckLoader::onRequestFinished - the update feed is larger than"
                   << MaximumFeedBytes << "bytes and is not read - every version may order";
    } else if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "VersionCheckLoader::onRequestFinished - the update feed could not be read:"
                             << reply->errorString() << "- every version may order";
    } else {
        // Asking for one byte beyond the limit tells a body of exactly 4194304 bytes, which is
        // accepted, from a longer one without reading the rest.
        const QByteArray body = reply->read(MaximumFeedBytes + 1);
        if (body.size() > MaximumFeedBytes)
            qWarning() << "VersionCheckLoader::onRequestFinished - the update feed is larger than"
                       << MaximumFeedBytes << "bytes and is not read - every version may order";
        else if (!readFeed(body, mAllowedVersions, mForbiddenVersions, mMinVersion))
            qWarning() << "VersionCheckLoader::onRequestFinished - the update feed is not well-formed XML"
                       << "- every version may order";
    }
    // Deletion waits for the event loop because the reply is still involved in the signal being
    // handled.
    reply->deleteLater();
    emit ready();
}

bool VersionCheckLoader::readFeed(const QByteArray &body, QList<Version> &allowedVersions,
                                  QList<Version> &forbiddenVersions, Version &minVersion)
{
    QDomDocument document;
    if (!Storable::parseDocument(body, &document))
        return false;
    const QList<QDomElement> groups = Storable::childElements(document.documentElement());
    for (const QDomElement &group : groups) {
        const QList<QDomElement> items = Storable::childElements(group);
        for (const QDomElement &item : items) {
            if (item.tagName() != QLatin1String("item"))
                continue;
            appendVersions(item.firstChildElement(QStringLiteral("forbiddenversions")), forbiddenVersions,
                           true);
            appendVersions(item.firstChildElement(QStringLiteral("allowedversions")), allowedVersions, false);
            // The lists grow across items, but the minimum is overwritten: items with 6.0 and then
            // 6.2 leave 6.2.
            minVersion = Version(item.firstChildElement(QStringLiteral("minversion")).text());
        }
    }
    return true;
}

bool VersionCheckLoader::isVersionAllowed(const Version &version, const QList<Version> &allowedVersions,
                                          const QList<Version> &forbiddenVersions, const Version &minVersion)
{
    // With minimum 6.2 and 6.0.3 in the allowed list, 6.0.3 may order and 6.1 may not.
    if (isVersionLower(version, minVersion))
        return allowedVersions.contains(version) && !forbiddenVersions.contains(version);
    // List entries carry no suffix, so forbidding 6.0.3 also stops 6.0.3-2.
    return !forbiddenVersions.contains(version);
}

bool VersionCheckLoader::isCurrentVersionAllowed() const
{
    // Until a feed is read the minimum is an empty text, which compares as 0; no version is lower
    // and the forbidden list is empty, so the answer is true.
    return isVersionAllowed(currentVersion(), mAllowedVersions, mForbiddenVersions, mMinVersion);
}
