/*
 * Answers the device pixel ratio from the first source that has one: a positive override, the
 * registered provider, the first screen, the application, else 1.0. The override is atomic and
 * needs no lock; the mutex guards the provider.
 */
#include "util/DisplayRatio.h"

#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>

#include <atomic>

namespace {

QMutex g_mutex;
std::function<double()> g_provider;
std::atomic<double> g_override{0.0};

} // namespace

double currentDevicePixelRatio()
{
    const double forced = g_override.load();
    if (forced > 0)
        return forced;
    {
        // Held during the provider's call, so the provider must not call back into these
        // functions: the mutex is not recursive.
        QMutexLocker lock(&g_mutex);
        if (g_provider)
            return g_provider();
    }
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (!screens.isEmpty() && screens.first())
            return screens.first()->devicePixelRatio();
        return qGuiApp->devicePixelRatio();
    }
    return 1.0;
}

bool isHighDpiDisplay()
{
    return currentDevicePixelRatio() > 1.0;
}

void setMainWindowRatioProvider(std::function<double()> provider)
{
    QMutexLocker lock(&g_mutex);
    g_provider = std::move(provider);
}

void setDevicePixelRatioOverrideForTesting(double ratio)
{
    g_override.store(ratio);
}
