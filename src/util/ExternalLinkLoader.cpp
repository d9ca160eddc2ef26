#include "util/ExternalLinkLoader.h"

#include "core/ApplicationConstants.h"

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

ExternalLinkLoader::ExternalLinkLoader() : QObject(nullptr)
{
    setExternalLinkLookup(&linkUrl);
}

ExternalLinkLoader::~ExternalLinkLoader()
{
    setExternalLinkLookup(nullptr);
}

ExternalLink ExternalLinkLoader::link(const QString &key) const
{
    const auto found = mLinks.constFind(key);
    if (found == mLinks.constEnd() || !found->available)
        return ExternalLink();
    return found.value();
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
