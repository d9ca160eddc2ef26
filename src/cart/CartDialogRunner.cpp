#include "cart/CartDialogRunner.h"

#include <QDebug>

namespace {

CartDialogRunner &registeredRunner()
{
    static CartDialogRunner runner;
    return runner;
}

} // namespace

void setCartDialogRunner(CartDialogRunner runner)
{
    registeredRunner() = std::move(runner);
}

bool hasCartDialogRunner()
{
    return bool(registeredRunner());
}

CartDialogOutcome runCartDialog(Project *project, int mode, QWidget *parent)
{
    // A copy runs: the runner may put another in its place while it runs.
    const CartDialogRunner runner = registeredRunner();
    if (!runner) {
        qWarning() << "runCartDialog - no cart dialog is registered (the web library is not linked)";
        return {};
    }
    return runner(project, mode, parent);
}
