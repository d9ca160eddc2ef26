// The current update check and its requests for user interface.
#include "updater/Updater.h"

#include "core/ApplicationConstants.h"
#include "updater/BasicUpdateDriver.h"

Updater *Updater::instance()
{
    static Updater *const updater = new Updater();
    return updater;
}

Updater::Updater() : QObject(nullptr) {}

void Updater::checkForUpdates(bool silent)
{
    if (mDriver && !mDriver->isFinished()) {
        if (!silent) {
            mDriver->setSilent(false);
            emit mDriver->showUpdateGUI();
        }
        return;
    }
    // The restart that a finished installation asks for is offered again.
    if (mDriver && mDriver->state() == InstallerFinished) {
        emit mDriver->showUpdateGUI();
        return;
    }
    if (mDriver) {
        mDriver->deleteLater();
        mDriver = nullptr;
    }
    mDriver = new BasicUpdateDriver(this);
    mDriver->setSilent(silent);
    connect(mDriver, &UpdateDriver::showUpdateGUI, this, &Updater::showUpdateGUI);
    mDriver->check(QUrl(appcastUrl()));
    if (!silent)
        emit mDriver->showUpdateGUI();
}

BasicUpdateDriver *Updater::checkForStartupUpdates()
{
    auto *driver = new BasicUpdateDriver(this);
    driver->setSilent(true);
    driver->setAutoInstall(true);
    driver->check(QUrl(appcastUrl()));
    return driver;
}

void Updater::proceedWithUpdate()
{
    if (!mDriver)
        return;
    if (mDriver->state() == ExtractingFinished)
        mDriver->install();
    else if (mDriver->state() == InstallerFinished)
        mDriver->requestRestart();
}

void Updater::resetForTesting()
{
    delete mDriver;
    mDriver = nullptr;
}
