// The licence dialog shows a local web page, so it lives in the web library; the controller's
// "Third Party Licences" entry runs it through this hook, which the web library registers
// (`LicenseDialog::registerDialogRunner`), and stays usable without the web engine.
#pragma once

#include <functional>

class QWidget;

// Builds the dialog over `parent`, runs it modally and destroys it; the result of `exec()`.
using LicenseDialogRunner = std::function<int(QWidget *parent)>;

// An empty function removes the runner.
void setLicenseDialogRunner(LicenseDialogRunner runner);
// Runs the registered dialog; without one a warning and -1.
int runLicenseDialog(QWidget *parent);
