// The edit command handler of the application controller: the slots behind the Edit menu and
// the scene's context menu. So far it holds the clipboard commands that the text editor of a text
// box calls for its Copy and Cut keys; the commands themselves arrive with the Edit menu.
#pragma once

#include <QList>
#include <QObject>

#include <functional>

class ActionHandler : public QObject
{
    Q_OBJECT

public:
    explicit ActionHandler(QObject *parent = nullptr);

    // Test seam: told the name of every command slot that runs ("onCopy", "onCut"). An empty
    // function removes it.
    static void setCommandObserverForTesting(std::function<void(const char *command)> observer);

public slots:
    // Copies the selection.
    void onCopy();
    // Copies the selection, then deletes it.
    void onCut();
    // One sheet at the index of the active project (-1: after the current sheet). The sheet
    // commands arrive with the Edit menu: announced as "onAddSheet" for now, the index noted.
    void onAddSheet(int index = -1);
    // Removes the selected sheets (`askUser`: after a question). Announced as "onRemoveSheet".
    void onRemoveSheet(bool askUser);

public:
    // Undo (`undo` true) or redo on the proper undo stack; so far only announced to the observer
    // as "undo" or "redo".
    void undoRedoHelper(bool undo);

    // The indexes `onAddSheet` was called with, in order.
    QList<int> addSheetRequests() const { return mAddSheetRequests; }

private:
    QList<int> mAddSheetRequests;
    static void notify(const char *command);
};
