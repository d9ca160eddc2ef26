// The undo step of a change of a project's sheet list: sheets added, removed or moved. The step
// runs the project's own list operations with undo suspended and sends the list signals around
// them. While it holds sheets out of the project it owns them, and deletes them when it is
// deleted then.
#pragma once

#include "util/DataTypes.h"
#include "util/IndexedObjectList.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QUndoCommand>

class Project;
class Sheet;

class SheetListModifyUndoCommand : public QUndoCommand
{
public:
    // The list is copied and ordered by ascending position; it is never empty (the project makes
    // no step for an empty list).
    SheetListModifyUndoCommand(Project *project, const QList<QPair<int, Sheet *>> &sheets,
                               DataTypes::ContainerModifyCommand action, QUndoCommand *parent = nullptr);
    ~SheetListModifyUndoCommand() override;

    void redo() override;
    void undo() override;

    // The pairs as they now stand (a move replaces them by the pairs that move the sheets back).
    QList<QPair<int, Sheet *>> sheets() const;
    DataTypes::ContainerModifyCommand action() const { return mAction; }
    bool ownsSheets() const { return mOwns; }

private:
    void apply(DataTypes::ContainerModifyCommand action);

    QPointer<Project> mProject;
    IndexedObjectList<Sheet> mSheets;
    DataTypes::ContainerModifyCommand mAction;
    bool mOwns = false;
};
