// A text box's changes followed by its graphics in one update.
#include "graphics/TextBoxChangeCommand.h"

#include "graphics/TextItemGraphics.h"
#include "model/TextItem.h"

#include <QList>

// Wraps the child commands' redo and undo between holding and releasing the updates of the box's
// text graphics; both directions share followedOnce().
TextBoxChangeCommand::TextBoxChangeCommand(TextItem *box, const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent), mBox(box)
{
}

template <typename Run> void TextBoxChangeCommand::followedOnce(Run run)
{
    // Guarded pointers, since a graphics may be deleted while the step runs. With the box gone the
    // list stays empty and the step still runs.
    QList<QPointer<TextItemGraphics>> held;
    if (TextItem *box = mBox.data()) {
        for (QGraphicsItem *graphics : box->graphicsCache()) {
            if (auto *text = dynamic_cast<TextItemGraphics *>(graphics)) {
                text->holdUpdates();
                held.append(text);
            }
        }
    }
    run();
    for (const QPointer<TextItemGraphics> &text : std::as_const(held)) {
        if (text)
            text->releaseUpdates();
    }
}

void TextBoxChangeCommand::redo()
{
    followedOnce([this] { QUndoCommand::redo(); });
}

void TextBoxChangeCommand::undo()
{
    followedOnce([this] { QUndoCommand::undo(); });
}
