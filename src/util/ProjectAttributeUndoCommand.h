// Undo step of one product option chosen for a project.
#pragma once

#include "model/AttributeValue.h"
#include "model/ProductAttributeKey.h"

#include <QPointer>
#include <QUndoCommand>

class Project;

class ProjectAttributeUndoCommand : public QUndoCommand
{
public:
    // The project is not owned; when it is gone, undo and redo do nothing. The text is the
    // option's translated name followed by " has changed".
    ProjectAttributeUndoCommand(Project *project, ProductAttributeKey key, const AttributeValue &oldValue,
                                const AttributeValue &newValue, QUndoCommand *parent = nullptr);

    // Sets the value through Project::setAttribute with undo suspended.
    void redo() override;
    void undo() override;

private:
    void apply(const AttributeValue &from, const AttributeValue &to, const char *direction);

    QPointer<Project> mProject;
    ProductAttributeKey mKey;
    AttributeValue mOldValue;
    AttributeValue mNewValue;
};
