/*
 * Keeps one process-wide runner in a function-local static, which exists from its first use;
 * setting replaces it, and running calls it or returns -1.
 */
#include "gui/LicenseDialogRunner.h"

#include <QDebug>

namespace {

LicenseDialogRunner &registeredRunner()
{
    static LicenseDialogRunner runner;
    return runner;
}

} // namespace

void setLicenseDialogRunner(LicenseDialogRunner runner)
{
    registeredRunner() = std::move(runner);
}

int runLicenseDialog(QWidget *parent)
{
    if (!registeredRunner()) {
        qWarning() << "runLicenseDialog - no licence dialog is registered (the web library is not linked)";
        return -1;
    }
    return registeredRunner()(parent);
}
