// Sheet-list undo step.
#include "util/SheetListModifyUndoCommand.h"

#include "model/Project.h"
#include "model/Sheet.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>

namespace {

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
    QList<QPair<int, Sheet *>> sorted = sheets;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const QPair<int, Sheet *> &a, const QPair<int, Sheet *> &b) { return a.first < b.first; });
    for (const QPair<int, Sheet *> &entry : std::as_const(sorted))
        mSheets.append(qMakePair(entry.first, QPointer<Sheet>(entry.second)));
    const int kind = std::clamp(int(action), 0, 2);
    // The text counts pages: two for every sheet of the list.
    setText(QCoreApplication::translate("QObject", kUndoTexts[kind]).arg(2 * sheets.size()));
}

SheetListModifyUndoCommand::~SheetListModifyUndoCommand()
{
    if (!mOwns)
        return;
    for (const QPair<int, QPointer<Sheet>> &entry : std::as_const(mSheets)) {
        Sheet *sheet = entry.second.data();
        // A sheet listed twice (a move list may name one sheet more than once) is deleted once.
        if (sheet && !sheet->parent())
            delete sheet;
    }
}

QList<QPair<int, Sheet *>> SheetListModifyUndoCommand::sheets() const
{
    QList<QPair<int, Sheet *>> list;
    for (const QPair<int, QPointer<Sheet>> &entry : mSheets) {
        // Sheets deleted elsewhere meanwhile are left out.
        if (entry.second)
            list.append(qMakePair(entry.first, entry.second.data()));
    }
    return list;
}

void SheetListModifyUndoCommand::redo()
{
    apply(mAction);
}

void SheetListModifyUndoCommand::undo()
{
    switch (mAction) {
    case DataTypes::AddCommand:
        apply(DataTypes::RemoveCommand);
        break;
    case DataTypes::RemoveCommand:
        apply(DataTypes::AddCommand);
        break;
    case DataTypes::MoveCommand:
        apply(DataTypes::MoveCommand);
        break;
    }
}

void SheetListModifyUndoCommand::apply(DataTypes::ContainerModifyCommand action)
{
    Project *project = mProject.data();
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
        mSheets.clear();
        for (const QPair<int, Sheet *> &entry : std::as_const(inverse))
            mSheets.append(qMakePair(entry.first, QPointer<Sheet>(entry.second)));
        break;
    }
    }
    emit project->didModifySheetList(sheets(), action);
    emit project->pageNumberStringsChanged();
    project->resumeUndo();
    project->setModified(true);
}
