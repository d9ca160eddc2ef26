// A program linked exactly like `velmora` (the application library, nothing of the test
// support): the start-up event type, the shared constants and the built-in installation
// configuration must all be there after static linking.
#include "core/ApplicationConstants.h"
#include "core/CommonConstants.h"
#include "core/DrawingConstants.h"
#include "core/ExternalLinkKeys.h"
#include "core/InstallationConfig.h"
#include "core/ServiceConstants.h"
#include "core/StartUpEvent.h"
#include "core/XmlNames.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

int g_failures = 0;

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "constants_probe: %s\n", what);
        ++g_failures;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // read before the application object exists, as the controller's first post may be
    const int eventType = startUpEventType;
    QGuiApplication app(argc, argv);

    check(eventType >= QEvent::User && eventType <= QEvent::MaxUser,
          "start-up event type outside the user range");
    check(int(startUpEventType) == eventType, "start-up event type changed");
    check(QEvent::registerEventType(eventType) != eventType, "start-up event type not registered");

    check(webPageProjects == QLatin1String("projects"), "webPageProjects");
    check(linkQuantityDiscount == QLatin1String("quantitiy_discount"), "linkQuantityDiscount");
    check(projectKeyCoverMagnetDefinition == QLatin1String("coverMagnetDefinition"), "project XML names");
    check(analyticsQueueDateTimeFormat == QLatin1String("yyyy,MM,dd-hh:mm::ss:zzz"), "analytics format");
    check(tableCellSizeHint == QSize(310, 60), "tableCellSizeHint");
    check(qFuzzyCompare(resourceMillimetersPerPixel * resourcePixelsPerMillimeter, 1.0), "resource scale");
    check(rulerFont().pointSize() == 6, "rulerFont");
    check(restartExitCode() == -123456789, "restartExitCode");

    const InstallationConfig &config = InstallationConfig::instance();
    check(config.isLoaded(), "installation configuration not loaded");
    check(!config.serviceHostUrl().isEmpty() && appcastUrl().endsWith("/updates/appcast_win.xml"),
          "appcastUrl");
    check(pickerSessionsUrl().path() == QLatin1String("/v1/sessions"), "picker sessions address");

    if (g_failures == 0)
        std::fprintf(stdout, "constants_probe: all present\n");
    return g_failures == 0 ? 0 : 1;
}
