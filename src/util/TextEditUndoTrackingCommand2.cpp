// Text-edit undo tracking step.
#include "util/TextEditUndoTrackingCommand2.h"

#include "model/Project.h"
#include "model/TextItem.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QUndoStack>

TextEditUndoTrackingCommand2::TextGraphics::~TextGraphics() = default;

TextEditUndoTrackingCommand2::TextEditUndoTrackingCommand2(TextGraphics *graphics, QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("QObject", "TextBox edited"), parent)
{
    if (!graphics)
        return;
    mItem = graphics->textItem();
    mDocument = graphics->document();
    mGraphicsObject = dynamic_cast<QObject *>(graphics);
    mGraphicsIsObject = !mGraphicsObject.isNull();
}

QTextDocument *TextEditUndoTrackingCommand2::liveDocument() const
{
    if (!mItem || (mGraphicsIsObject && !mGraphicsObject))
        return nullptr;
    return mDocument.data();
}

void TextEditUndoTrackingCommand2::redo()
{
    if (!mFirstRedoDone) {
        mFirstRedoDone = true;
        return;
    }
    QTextDocument *document = liveDocument();
    if (!document)
        return;
    // The model changes that follow the document's are assigned, not recorded.
    PropertyObserver::suspendUndo(mItem);
    document->redo();
    PropertyObserver::resumeUndo(mItem);
}

void TextEditUndoTrackingCommand2::undo()
{
    QTextDocument *document = liveDocument();
    if (!document)
        return;
    PropertyObserver::suspendUndo(mItem);
    document->undo();
    PropertyObserver::resumeUndo(mItem);
}

bool TextEditUndoTrackingCommand2::pushDocumentStep(TextGraphics *graphics)
{
    TextItem *item = graphics ? graphics->textItem() : nullptr;
    if (!item || PropertyObserver::isUndoSuspended(item))
        return false;
    Project *project = item->project();
    QUndoStack *stack = project ? project->textEditUndoStack() : nullptr;
    if (!stack)
        return false;
    stack->push(new TextEditUndoTrackingCommand2(graphics));
    return true;
}
