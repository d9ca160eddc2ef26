// Program entry.
#include "gui/ApplicationStyleLoader.h"
#include "gui/MainWindow.h"
#include "model/ModelClassFactory.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageHelper.h"
#include "util/ImageManager.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    ImageHelper::applyImageAllocationLimit();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    ModelClassFactory::registerClasses();
    ApplicationStyleLoader::registerSettingsHook();
    GoogleAnalyticsManager::registerSettingsHook();
    ImageManager::registerProjectFileHooks();

    MainWindow window;
    window.show();

    // Test hook: end the event loop after the given number of milliseconds.
    bool ok = false;
    const int quitAfter = qEnvironmentVariableIntValue("VELMORA_TEST_QUIT_AFTER_MS", &ok);
    if (ok && quitAfter >= 0)
        QTimer::singleShot(quitAfter, &app, &QCoreApplication::quit);

    return app.exec();
}
