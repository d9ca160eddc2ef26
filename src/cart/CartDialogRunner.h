// The order wizard dialog holds web views, so it lives in the web library; the controller and the
// cart manager run it through this hook, which the web library registers
// (`CartDialog::registerDialogRunner`), and stay usable without the web engine.
#pragma once

#include <functional>

class Project;
class QWidget;

// What one run of the dialog left behind.
struct CartDialogOutcome
{
    // False when no dialog could be run (nothing is registered).
    bool ran = false;
    // The result of `exec()`.
    int result = 0;
    // The dialog's `newProjectRequested` after the run.
    bool newProjectRequested = false;
};

// Builds the dialog for (project, mode, parent), runs it modally and destroys it.
using CartDialogRunner = std::function<CartDialogOutcome(Project *project, int mode, QWidget *parent)>;

// An empty function removes the runner.
void setCartDialogRunner(CartDialogRunner runner);
bool hasCartDialogRunner();
// Runs the registered dialog; without one a warning and an outcome that did not run.
CartDialogOutcome runCartDialog(Project *project, int mode, QWidget *parent);
