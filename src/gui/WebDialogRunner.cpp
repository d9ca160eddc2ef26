/*
 * Keeps one dialog function per kind in a table, so callers can run a dialog without linking its
 * class.
 */
#include "gui/WebDialogRunner.h"

#include <QDebug>
#include <QHash>

namespace {

QHash<int, WebDialogRunner> &registeredRunners()
{
    // Built on first use, so registration also works during static initialisation.
    static QHash<int, WebDialogRunner> runners;
    return runners;
}

} // namespace

void setWebDialogRunner(WebDialogKind kind, WebDialogRunner runner)
{
    if (runner)
        registeredRunners().insert(int(kind), std::move(runner));
    else
        registeredRunners().remove(int(kind));
}

int runWebDialog(WebDialogKind kind, QWidget *parent)
{
    // A copy, so the running function survives being replaced meanwhile; an unknown kind yields an
    // empty one.
    const WebDialogRunner runner = registeredRunners().value(int(kind));
    if (!runner) {
        qWarning() << "runWebDialog - no dialog of kind" << int(kind)
                   << "is registered (the web library is not linked)";
        return 0;
    }
    return runner(parent);
}
