// Edit command handler: the clipboard commands the text editor reaches.
#include "gui/ActionHandler.h"

namespace {

std::function<void(const char *)> &commandObserver()
{
    static std::function<void(const char *)> observer;
    return observer;
}

} // namespace

ActionHandler::ActionHandler(QObject *parent) : QObject(parent) {}

void ActionHandler::setCommandObserverForTesting(std::function<void(const char *)> observer)
{
    commandObserver() = std::move(observer);
}

void ActionHandler::notify(const char *command)
{
    if (const auto &observer = commandObserver())
        observer(command);
}

void ActionHandler::onCopy()
{
    notify("onCopy");
}

void ActionHandler::onCut()
{
    notify("onCut");
}

void ActionHandler::onAddSheet(int index)
{
    mAddSheetRequests.append(index);
    notify("onAddSheet");
}

void ActionHandler::onRemoveSheet(bool)
{
    notify("onRemoveSheet");
}

void ActionHandler::undoRedoHelper(bool undo)
{
    notify(undo ? "undo" : "redo");
}
