/*
 * Joins the configured picker host with fixed paths into https URLs, each built at the first call
 * of its accessor and unchanged by later configuration changes.
 */
#include "core/ServiceConstants.h"

#include "core/InstallationConfig.h"

namespace {

QUrl pickerUrl(const char *path)
{
    return QUrl(QLatin1String("https://") + InstallationConfig::instance().pickerApiHost() +
                    QLatin1String(path),
                QUrl::TolerantMode);
}

} // namespace

const QUrl &pickerSessionsUrl()
{
    static const QUrl url = pickerUrl("/v1/sessions");
    return url;
}

const QUrl &pickerMediaItemsUrl()
{
    static const QUrl url = pickerUrl("/v1/mediaItems");
    return url;
}
