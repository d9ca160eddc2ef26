// The graphics of a text box in one scene: the box through its style, the text in a child
// in-place editor (`TextItemContentGraphics`) laid out in the item's text rectangle. In the editor
// scene the user types into that editor; leaving the editing stores the whole edit as one undo
// step "Text edited", while the typing itself runs over the project's text-edit stack.
#pragma once

#include "graphics/ItemGraphics.h"
#include "util/TextEditUndoTrackingCommand2.h"

#include <QTextCursor>

#include <functional>

class QTextDocument;
class TextItem;
class TextItemContentGraphics;

class TextItemGraphics : public ItemGraphics, public TextEditUndoTrackingCommand2::TextGraphics
{
    Q_OBJECT

public:
    TextItemGraphics(TextItem *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~TextItemGraphics() override;

    // Changes the box's whole text on a copy of this graphics' document (the shown document
    // records its own changes for the editor's undo) and stores the result as the box's text;
    // false, and nothing changed, without a document.
    bool changeWholeText(const std::function<void(QTextCursor &)> &change);
    // The box's whole text after the change, made on such a copy; a null text without a document.
    QString changedWholeText(const std::function<void(QTextCursor &)> &change) const;
    // The same change made on the shown document itself, which then already shows the text the
    // box is to store next (returned): for a change of the box's text from outside its editor.
    // A null text while the box is edited or without a document.
    QString changeShownWholeText(const std::function<void(QTextCursor &)> &change);

    // While held, the update from the model that a change of the box's text or of its style's
    // formats asks for waits; the last release runs it once. Several changes of one box that
    // belong together (its style format, then its text) are so followed in one update.
    void holdUpdates();
    void releaseUpdates();

    // The area of the text in item coordinates.
    QRectF textAreaRect() const;
    TextItemContentGraphics *content() const { return mContent; }

    // TextEditUndoTrackingCommand2::TextGraphics: the model item and the editor's document (null,
    // with a log line, without editor).
    TextItem *textItem() const override;
    QTextDocument *document() const override;

    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor &cursor);
    // While editing and without a selection: the cursor goes to the text under the scene point
    // with the word there selected; only a misspelled word stays selected when asked to.
    void setCursorAt(const QPointF &scenePos, bool selectMisspelledWord);
    // Whether the two editors' document rectangles meet; false for null.
    bool textOverlaps(TextItemGraphics *other) const;

    void setEditing(bool editing, const QPointF &hitPos, bool doubleClick) override;
    // Dropped text goes in at the editor's cursor, not at the drop point.
    void handleDrop(QGraphicsSceneDragDropEvent *event) override;
    // The shadow image of the effect; the text itself is painted by the editor.
    void paintContent(PaintContext &context) override;
    // The striped overflow warning in the editor.
    void paintHints(PaintContext &context) override;
    bool showsHoverFrame() override;

    QRectF boundingRect() const override;

signals:
    // The editor's cursor may have moved.
    void cursorPositionChanged();

public slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;

protected:
    TextItemContentGraphics *mContent = nullptr;

private:
    // Runs the update from the model now, or notes it while held.
    void updateFromItem();

    int mHolds = 0;
    bool mUpdatePending = false;
};
