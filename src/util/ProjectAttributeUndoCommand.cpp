// Undo step of a project's product option.
#include "util/ProjectAttributeUndoCommand.h"

#include "model/Product.h"
#include "model/Project.h"

#include <QDebug>

ProjectAttributeUndoCommand::ProjectAttributeUndoCommand(Project *project, ProductAttributeKey key,
                                                         const AttributeValue &oldValue,
                                                         const AttributeValue &newValue, QUndoCommand *parent)
    : QUndoCommand(parent), mProject(project), mKey(key), mOldValue(oldValue), mNewValue(newValue)
{
    setText(Product::translatedText(key.text()) + QStringLiteral(" has changed"));
}

void ProjectAttributeUndoCommand::redo()
{
    apply(mOldValue, mNewValue, "(redo)");
}

void ProjectAttributeUndoCommand::undo()
{
    apply(mNewValue, mOldValue, "(undo)");
}

void ProjectAttributeUndoCommand::apply(const AttributeValue &from, const AttributeValue &to,
                                        const char *direction)
{
    Project *project = mProject.data();
    if (!project)
        return;
    project->suspendUndo();
    qInfo() << "setting project attribute " << mKey << "from " << from.values() << "to " << to.values()
            << direction;
    project->setAttribute(mKey, to);
    project->resumeUndo();
}
