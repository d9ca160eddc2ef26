/*
 * Keeps one sign-in function per dialog kind in a table shared by the whole process; registering a
 * kind again replaces its function.
 */
#include "gui/LoginDialogRunner.h"

#include <QDebug>
#include <QHash>

namespace {

QHash<int, LoginDialogRunner> &registeredRunners()
{
    static QHash<int, LoginDialogRunner> runners;
    return runners;
}

} // namespace

void setLoginDialogRunner(LoginDialogKind kind, LoginDialogRunner runner)
{
    if (runner)
        registeredRunners().insert(int(kind), std::move(runner));
    else
        registeredRunners().remove(int(kind));
}

int runLoginDialog(LoginDialogKind kind, QWidget *parent)
{
    // Works on a copy, so the function stays alive even if its registration changes while the
    // dialog runs.
    const LoginDialogRunner runner = registeredRunners().value(int(kind));
    if (!runner) {
        qWarning() << "runLoginDialog - no sign-in dialog is registered (the web library is not linked)";
        return 0;
    }
    return runner(parent);
}
