// Text-edit undo tracking step.
#include "util/TextEditUndoTrackingCommand2.h"

#include "model/Project.h"
#include "model/TextItem.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QUndoStack>

namespace {

// The document whose history a step is replaying now (GUI thread only).
const QTextDocument *gReplaying = nullptr;

} // namespace

TextEditUndoTrackingCommand2::TextGraphics::~TextGraphics() = default;

TextEditUndoTrackingCommand2::TextEditUndoTrackingCommand2(TextGraphics *graphics, QUndoCommand *parent)
    : QUndoCommand(QCoreApplication::translate("QObject", "TextBox edited"), parent)
{
    if (!graphics)
        return;
    mItem = graphics->textItem();
    mDocument = graphics->document();
    // TextGraphics is not a QObject itself, so this casts across to a possible second base. The
    // flag records whether that worked: a null guarded pointer alone could not tell graphics that
    // never were a QObject from graphics destroyed since.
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
    // QUndoStack::push calls redo() at once, when the document already holds the change; replaying
    // then would touch its history a second time.
    if (!mFirstRedoDone) {
        mFirstRedoDone = true;
        return;
    }
    replay(true);
}

void TextEditUndoTrackingCommand2::undo()
{
    replay(false);
}

void TextEditUndoTrackingCommand2::replay(bool forward)
{
    QTextDocument *document = liveDocument();
    if (!document)
        return;
    // The previous value is restored, not cleared, so a replay nested in another leaves the outer
    // one marked. The mark is set before the document changes because its signals arrive during
    // the call.
    const QTextDocument *outer = gReplaying;
    gReplaying = document;
    PropertyObserver::suspendUndo(mItem);
    if (forward)
        document->redo();
    else
        document->undo();
    PropertyObserver::resumeUndo(mItem);
    gReplaying = outer;
}

bool TextEditUndoTrackingCommand2::isReplaying(const QTextDocument *document)
{
    // Between replays gReplaying is null, so without the first test a null document would count as
    // replaying.
    return document && document == gReplaying;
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
    // The stack takes ownership and immediately runs the first redo(), which only sets its flag.
    stack->push(new TextEditUndoTrackingCommand2(graphics));
    return true;
}
