// Undo step of changes to one text box that its graphics follow together: the child commands
// (the style's format, the text) are done and undone while every graphics of the box holds its
// update from the model, so each graphics loads and lays out its document once per step.
#pragma once

#include <QPointer>
#include <QUndoCommand>

class TextItem;

class TextBoxChangeCommand : public QUndoCommand
{
public:
    TextBoxChangeCommand(TextItem *box, const QString &text, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;

private:
    template <typename Run> void followedOnce(Run run);

    QPointer<TextItem> mBox;
};
