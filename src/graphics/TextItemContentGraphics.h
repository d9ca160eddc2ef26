// The in-place text editor of a text box: a toolkit text item, child of the box's graphics, that
// lays the box's rich text out in screen pixels and is scaled back into millimetres. In every scene
// it paints the text; in the editor scene it is also where the user types. While editing, every
// step of its document's own history is mirrored on the project's text-edit stack; it marks
// misspelled words, keeps the typing format sane when text is deleted, fits the document into
// the box's text area and reports an overflow to the model.
//
// Its document loads no resource from outside the program's own resources: rich text read from
// a project or pasted can never pull a local file into what is shown or printed.
#pragma once

#include <QGraphicsTextItem>
#include <QLineF>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QTextDocument>

#include <functional>

class TextItem;
class TextItemGraphics;

// A document whose images and style sheets come only from ":/" (or "qrc:").
class TextItemDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TextItemDocument(QObject *parent = nullptr);
    // A copy of `source` (content, default font, margin, width, text option) as such a document.
    static TextItemDocument *copyOf(const QTextDocument *source, QObject *parent = nullptr);

    // The rule, also for the editors of other rich text from files: whether a named resource is
    // one of the program's own, and what stands in for any other.
    static bool isProgramResource(const QUrl &name);
    static QVariant standInResource(int type);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

class TextItemContentGraphics : public QGraphicsTextItem
{
    Q_OBJECT

public:
    explicit TextItemContentGraphics(TextItemGraphics *owner);
    ~TextItemContentGraphics() override;

    TextItemGraphics *owner() const { return mOwner; }

    // Reloads everything from the model: text, formats, margin, opacity, layout, spell marks.
    void updateFromItem();
    // Changes the whole shown document itself, as a load of the changed text would show it:
    // outside the editor's undo, without the reactions of typing, laid out once. Returns the
    // document's HTML, which the box is to store next; its update then finds the document
    // showing it and does not load and lay it out again. A null text while the box is edited
    // (the editor's document is the user's) or without a box.
    QString changeWholeDocument(const std::function<void(QTextCursor &)> &change);
    // The style's character and paragraph formats on the whole document.
    void applyStyleFormats();
    void applyAlignment();
    void applyOpacity();
    // Fits the document into the box's text area (and reports an overflow in the editor).
    void layoutStep();
    void insertPlaceholderText();
    // Moves the cursor to the text under the scene point; a miss changes nothing.
    void setCursorAtScenePos(const QPointF &scenePos);
    // Gives the cursor a real format when it has none (after deleting all text).
    void repairCursorFormat();
    // Rebuilds the underline segments of misspelled words.
    void spellCheck();

    // The document's text rectangle in editor coordinates: margin, margin, ideal width, height.
    QRectF documentRect() const;
    // The underline segments of misspelled words, in editor (pixel) coordinates.
    QList<QLineF> spellErrorLines() const { return mSpellErrorLines; }
    QSizeF contentSize() const { return mContentSize; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    // Declared only: cursor notifications go through the owner.
    void cursorPositionChanged();

public slots:
    void onDocumentContentsChanged();
    void onDocumentUndoCommandAdded();
    void onSpellCheckLanguageChanged();
    void onPreviewDrawingModeChanged();

protected:
    bool sceneEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    TextItem *textItem() const;
    bool isEditorScene() const;
    void connectDocument(bool connected);
    void uniformFormatCheck();
    void selectWholeDocument(QTextCursor &cursor) const;
    // Wraps anywhere while the document holds a word too long to be wrapped at its end.
    void setWrapsAnywhere(bool anywhere);
    void onDocumentContentsChange(int position, int removed, int added);

    QList<QLineF> mSpellErrorLines;
    TextItemGraphics *mOwner;
    QPointer<TextItem> mTextItem;
    QSizeF mContentSize;
    bool mUpdatingFormat = false;
    bool mInsertingParagraph = false;
    bool mWrapsAnywhere = false;
    // The HTML the document was changed to in place, until the next update from the model.
    QString mChangedInPlace;
};
