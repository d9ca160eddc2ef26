// Sheet-list undo step.
#include "util/SheetListModifyUndoCommand.h"

#include "model/Project.h"
#include "model/Sheet.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>

namespace {

// Indexed by the numeric value of the action, so the entries must stay in the order of the values
// 0, 1 and 2. The macro only marks the texts for translation; the lookup happens when a step is
// built.
const char *const kUndoTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "%1 Sheets added"),
    QT_TRANSLATE_NOOP("QObject", "%1 Sheets removed"),
    QT_TRANSLATE_NOOP("QObject", "%1 Sheets moved"),
};

} // namespace

SheetListModifyUndoCommand::SheetListModifyUndoCommand(Project *project,
                                                       const QList<QPair<int, Sheet *>> &sheets,
                                                       DataTypes::ContainerModifyCommand action,
                                                       QUndoCommand *parent)
    : QUndoCommand(parent), mProject(project), mAction(action)
{
    mSheets.assign(sheets, true);
    // Clamping keeps a value outside 0 to 2 from reading past the table. Three added sheets give
    // "6 Sheets added".
    const int kind = std::clamp(int(action), 0, 2);
    // The text counts pages: two for every sheet of the list.
    setText(QCoreApplication::translate("QObject", kUndoTexts[kind]).arg(2 * sheets.size()));
}

SheetListModifyUndoCommand::~SheetListModifyUndoCommand()
{
    // A step that never ran owns nothing, because the flag starts false and only a removal sets
    // it.
    if (!mOwns)
        return;
    mSheets.deleteUnowned();
}

QList<QPair<int, Sheet *>> SheetListModifyUndoCommand::sheets() const
{
    return mSheets.pairs();
}

void SheetListModifyUndoCommand::redo()
{
    apply(mAction);
}

void SheetListModifyUndoCommand::undo()
{
    apply(undoingAction(mAction));
}

void SheetListModifyUndoCommand::apply(DataTypes::ContainerModifyCommand action)
{
    Project *project = mProject.data();
    // The guarded pointer turns null once the project is destroyed; the step then does nothing and
    // ownership stays as it was. Returning before suspendUndo keeps suspend and resume paired.
    if (!project)
        return;
    qInfo() << "doing sheet action ";
    project->suspendUndo();
    emit project->willModifySheetList();
    const QList<QPair<int, Sheet *>> list = sheets();
    switch (action) {
    case DataTypes::AddCommand:
        qInfo() << "sheet insert";
        project->insertIndexedSheets(list);
        mOwns = false;
        break;
    case DataTypes::RemoveCommand:
        qInfo() << "sheet remove";
        project->removeIndexedSheets(list);
        mOwns = true;
        break;
    case DataTypes::MoveCommand: {
        qInfo() << "sheet move";
        QList<QPair<int, Sheet *>> inverse;
        project->moveIndexedSheets(list, &inverse);
        // Storing the way back lets the next undo or redo run through this same branch, each run
        // swapping the direction.
        mSheets.assign(inverse, false);
        break;
    }
    }
    // The pairs are read afresh here, so after a move listeners receive the inverse pairs, not the
    // ones just applied.
    emit project->didModifySheetList(sheets(), action);
    emit project->pageNumberStringsChanged();
    project->resumeUndo();
    project->setModified(true);
}
