#include "util/ExternalLinkLoader.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "core/UserDefault.h"
#include "util/NetworkDownload.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

ExternalLinkLoader *g_loader = nullptr;

// The address of an available entry in the given (lower-case) language, or an empty URL.
QUrl linkUrl(const QString &key, const QString &languageCode)
{
    if (!ExternalLinkLoader::hasInstance())
        return QUrl();
    const ExternalLink entry = ExternalLinkLoader::instance()->link(key);
    if (entry.key.isEmpty())
        return QUrl();
    return entry.urls.value(languageCode);
}

} // namespace

ExternalLinkLoader *ExternalLinkLoader::instance()
{
    if (!g_loader)
        g_loader = new ExternalLinkLoader();
    return g_loader;
}

bool ExternalLinkLoader::hasInstance()
{
    return g_loader != nullptr;
}

ExternalLinkLoader::ExternalLinkLoader() : QObject(nullptr), mManager(new QNetworkAccessManager(this))
{
    setExternalLinkLookup(&linkUrl);
    mManager->setAutoDeleteReplies(false);
    mManager->setObjectName(QStringLiteral("ExternalLinkLoader"));
    connect(mManager, SIGNAL(finished(QNetworkReply *)), this, SLOT(onRequestFinished(QNetworkReply *)));
    startRequest();
}

ExternalLinkLoader::~ExternalLinkLoader()
{
    setExternalLinkLookup(nullptr);
}

void ExternalLinkLoader::startRequest()
{
    const QUrl url(externalLinksUrl());
    mReply = NetworkDownload::boundedGet(*mManager, url, MaximumTableBytes);
    if (mReply)
        return;
    qWarning().noquote()
        << "ExternalLinkLoader::startRequest - not requested, the address is neither https nor "
           "http to this computer:"
        << NetworkDownload::loggedAddress(url);
    // Announced from the event loop, so that the creator can connect first.
    QTimer::singleShot(0, this, &ExternalLinkLoader::ready);
}

void ExternalLinkLoader::onRequestFinished(QNetworkReply *reply)
{
    // Replies stay with the manager, which releases them with the loader.
    if (!reply || reply != mReply)
        return;
    if (reply->error() == QNetworkReply::NoError) {
        bool oversized = false;
        const QByteArray bytes = NetworkDownload::readBody(reply, MaximumTableBytes, &oversized);
        if (!oversized)
            readTable(bytes, mLinks);
    }
    emit ready();
}

void ExternalLinkLoader::readTable(const QByteArray &bytes, QHash<QString, ExternalLink> &links)
{
    QDomDocument document;
    if (!Storable::parseDocument(bytes, &document))
        return;
    // The root is the document's first node: a declaration or comment before it leaves no entries.
    const QDomNode root = document.firstChild();
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        ExternalLink entry;
        bool isNumber = false;
        entry.available = element.attribute(QStringLiteral("available")).toInt(&isNumber) == 1 && isNumber;
        entry.key = element.attribute(QStringLiteral("key"));
        for (QDomElement address = element.firstChildElement(); !address.isNull();
             address = address.nextSiblingElement())
            entry.urls.insert(address.tagName().toLower(), QUrl(address.text(), QUrl::TolerantMode));
        links.insert(entry.key, entry);
    }
}

ExternalLink ExternalLinkLoader::link(const QString &key) const
{
    const auto found = mLinks.constFind(key);
    if (found == mLinks.constEnd() || !found->available)
        return ExternalLink();
    return found.value();
}

QUrl ExternalLinkLoader::url(const QString &key) const
{
    const ExternalLink entry = link(key);
    if (entry.key.isEmpty())
        return QUrl();
    return entry.urls.value(UserDefault::userLanguage().toLower());
}

void ExternalLinkLoader::setLinksForTesting(const QList<ExternalLink> &links)
{
    ExternalLinkLoader *loader = instance();
    loader->mLinks.clear();
    for (const ExternalLink &link : links) {
        ExternalLink entry;
        entry.key = link.key;
        entry.available = link.available;
        for (auto it = link.urls.constBegin(); it != link.urls.constEnd(); ++it)
            entry.urls.insert(it.key().toLower(), it.value());
        loader->mLinks.insert(entry.key, entry);
    }
}

void ExternalLinkLoader::destroyInstanceForTesting()
{
    delete g_loader;
    g_loader = nullptr;
}
