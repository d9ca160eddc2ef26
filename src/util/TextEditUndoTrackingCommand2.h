// Makes every step of the undo history of the document a text box is edited in a step of the
// project's text-edit undo stack, so that the editor's undo and redo of typing run through the
// project. The step reaches the text graphics only through a narrow interface: the edited item
// and its rich-text document.
#pragma once

#include <QPointer>
#include <QUndoCommand>

class QObject;
class QTextDocument;
class TextItem;

class TextEditUndoTrackingCommand2 : public QUndoCommand
{
public:
    // What the step needs of the graphics of the edited text box.
    class TextGraphics
    {
    public:
        virtual ~TextGraphics();
        virtual TextItem *textItem() const = 0;
        // The document of the box's editor; null without editor.
        virtual QTextDocument *document() const = 0;
    };

    // The item and the document are held through guarded pointers (and the graphics too when
    // they are a toolkit object): once one of them is gone, undo and redo do nothing.
    explicit TextEditUndoTrackingCommand2(TextGraphics *graphics, QUndoCommand *parent = nullptr);

    // The first call only notes that the document has made the change already; later calls
    // redo one document step.
    void redo() override;
    void undo() override;

    // Called by the graphics for every new step of their document's history: unless undo is
    // suspended for the item, pushes a step directly onto the text-edit stack of the item's
    // project (no willAddNewUndoCommand, the main stack untouched). True when a step was pushed.
    static bool pushDocumentStep(TextGraphics *graphics);
    // Whether a step is undoing or redoing a step of this document's history now. The document
    // then returns to a state it had, formats and all: what the graphics would format in reply
    // would enter the history as a new step and end what can be redone.
    static bool isReplaying(const QTextDocument *document);

private:
    // The document and item while all are alive, else null.
    QTextDocument *liveDocument() const;
    // Undoes or redoes one step of the live document's history; the model changes that follow
    // the document's are assigned, not recorded.
    void replay(bool forward);

    QPointer<TextItem> mItem;
    QPointer<QTextDocument> mDocument;
    QPointer<QObject> mGraphicsObject;
    bool mGraphicsIsObject = false;
    bool mFirstRedoDone = false;
};
