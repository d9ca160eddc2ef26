// The design list: download through the generic loader and the reading of "designs.json".
#include "util/DesignManager.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "services/SyncRequest.h"
#include "util/GenericNetworkLoader.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The manager that tests put in the place of the process-wide one.
DesignManager *gInstanceForTesting = nullptr;

// The string under the key; anything else (missing, not a string, empty) counts as absent.
QString stringValue(const QJsonObject &object, const QString &key)
{
    // A missing key gives an undefined value, which is no string, so one test covers both a
    // missing key and a wrong type.
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// The compact form keeps a rejected entry on one line of the log.
QString elementText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

DesignManager::DesignManager() = default;

DesignManager *DesignManager::instance()
{
    if (gInstanceForTesting)
        return gInstanceForTesting;
    // Runs once, on the first call that finds no test manager. The list is normally still empty
    // when the pointer is returned; `designsChanged` tells when it has been filled.
    static DesignManager *manager = [] {
        auto *created = new DesignManager;
        created->loadDesigns();
        return created;
    }();
    return manager;
}

void DesignManager::setInstanceForTesting(DesignManager *manager)
{
    gInstanceForTesting = manager;
}

DesignManager *DesignManager::createForTesting()
{
    auto *manager = new DesignManager;
    manager->loadDesigns();
    return manager;
}

void DesignManager::loadDesigns()
{
    const QUrl url(designListUrl(), QUrl::TolerantMode);
    GenericNetworkRequest *request = GenericNetworkLoader::instance()->get(url);
    // The manager is the context object, so the connection ends with it and a late reply cannot
    // reach a deleted manager.
    connect(request, &GenericNetworkRequest::done, this,
            [this](const QByteArray &body, const QString &error) { parseDesigns(body, error); });
}

void DesignManager::parseDesigns(const QByteArray &body, const QString &error)
{
    if (!error.isEmpty()) {
        qWarning().noquote() << "Error loading design list:" << SyncRequest::loggableErrorText(error);
        return;
    }
    // Tested before parsing, so an oversized body costs no JSON work. A body of exactly 2097152
    // bytes is still read.
    if (body.size() > MaximumListBytes) {
        qWarning().noquote() << "Error loading design list:"
                             << QStringLiteral("the list is larger than %1 bytes").arg(MaximumListBytes);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qWarning().noquote() << "Failed to parse JSON:" << parseError.errorString();
        return;
    }
    // A document whose top level is an array fails here too. An empty "designs" array passes and
    // leads to an empty list.
    if (!document.isObject() || !document.object().contains(QStringLiteral("designs"))) {
        qWarning().noquote() << "No designs array found in JSON:"
                             << QString::fromUtf8(document.toJson(QJsonDocument::Indented));
        return;
    }
    const QJsonArray entries = document.object().value(QStringLiteral("designs")).toArray();
    // Cleared only after all checks of the body as a whole, so a failed or unreadable download
    // leaves the former list in place. From here on a bad entry costs only itself.
    mDesigns.clear();
    const QString folder = designServerUrl();
    // For the language "de" the key is "title_de". An entry without that title falls back to
    // "title_en", and is dropped when that is absent as well.
    const QString titleKey = QStringLiteral("title_") + UserDefault::userLanguage();
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        QString title = stringValue(object, titleKey);
        if (title.isEmpty())
            title = stringValue(object, QStringLiteral("title_en"));
        if (title.isEmpty()) {
            qWarning().noquote() << "No title found for design:" << elementText(object);
            continue;
        }
        const QString thumbnail = stringValue(object, QStringLiteral("thumbnailUrl"));
        if (thumbnail.isEmpty()) {
            qWarning().noquote() << "No thumbnail URL found for design:" << elementText(object);
            continue;
        }
        const QString target = stringValue(object, QStringLiteral("targetUrl"));
        if (target.isEmpty()) {
            qWarning().noquote() << "No target URL found for design:" << elementText(object);
            continue;
        }
        DesignInfo design;
        design.title = title;
        // Server address and thumbnail are joined as plain text and no slash is added, so one of
        // the two must bring it. The target is taken as a complete address of its own.
        design.thumbnailUrl = QUrl(folder + thumbnail, QUrl::TolerantMode);
        design.targetUrl = QUrl(target, QUrl::TolerantMode);
        // The tile opens the target in the browser: only addresses we would request ourselves.
        if (!SyncRequest::isAllowedAddress(design.targetUrl) ||
            !SyncRequest::isAllowedAddress(design.thumbnailUrl)) {
            qWarning().noquote() << "Design address not allowed:" << elementText(object);
            continue;
        }
        mDesigns.append(design);
    }
    qInfo().noquote() << "Designs loaded:" << mDesigns.size();
    // Emitted once, after the last entry, so a receiver that calls `designs` sees the complete new
    // list.
    emit designsChanged();
}
