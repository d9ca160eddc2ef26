// A text box; its content is rich text held as one HTML string. The model keeps no text
// document: every operation that needs the text's structure fills a temporary document from the
// HTML, changes it and writes the result back. How the text looks by default comes from its
// style, a DefaultTextItemStyle.
//
// XML: the item's attributes and children, then a child "htmlString" holding the text as one
// CDATA section, "typeNumber" and "hasTextOverFlow" ("0"/"1"). Older files carry the text in an
// attribute "text" or "htmlString", which wins over the child element.
#pragma once

#include "model/Item.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <functional>

class DefaultTextItemStyle;
class QTextDocument;
class TextItemGraphics;

class TextItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(QString htmlString READ htmlString WRITE setHtmlString)
    Q_PROPERTY(int typeNumber READ typeNumber WRITE setTypeNumber)

public:
    // The kinds of text boxes (typeNumber).
    enum TextKind
    {
        FreeText = -1,
        SpineText = 0,
        TitleText = 1,
        HeadlineText = 2,
        BodyText = 3,
        CalendarYearText = 4,
    };

    // Empty rich text.
    TextItem();
    ~TextItem() override;

    // Undoable setters in the context "TextItem".
    virtual QString htmlString() const;
    virtual int typeNumber() const;
    virtual void setTypeNumber(int typeNumber);
    // Plain.
    virtual void setHasTextOverFlow(bool overflows);
    // The kind is not free text and the box has no text.
    virtual bool showsPlaceholderText() const;
    // A copy of the style's character format; an empty format without a text style.
    virtual QTextCharFormat charFormat() const;
    // The margin of the editing text document.
    virtual double documentMargin() const;
    // Whether the placeholder text is painted in that scene: the editor scene showing one sheet,
    // preview drawing off, not edited, no text, no empty-box placeholder and not a calendar year.
    virtual bool drawsPlaceholderText(GraphicsScene *scene) const;

    bool hasTextOverFlow() const { return mHasTextOverFlow; }

    // The item's default style, then kind -1 and no overflow.
    void initialize(const QPointF &pos, const QSizeF &size) override;
    // Clears the style's flags, then imposes the project design style's font family, size and
    // colour on the style (undoable) and on every character of the text.
    void resetStyleOwnProperties() override;
    // Replaces the style; a box with text takes the new paragraph alignment in every block and is
    // handed to the text appearance sink. A recorded change records the text as it was before the
    // new style came, so that its undo brings that text back; an undo or redo of the change
    // leaves the text to that recorded step.
    void setItemStyle(ItemStyle *style) override;
    // True while an undo or redo puts a recorded style back: the text comes back through its own
    // step, so nothing is to be derived from the style then.
    bool isRestoringStyle() const { return mRestoringStyle; }
    bool hasContent() const override;
    QString iconPath() const override;
    bool canStartEditing() const override;
    // Outside the theme-pack designer mode.
    bool canEditContent() const override;
    // True without a shadow; with one, whether the text colour differs from the background under
    // the item or a background picture lies there.
    bool contrastsWithBackground() const override;
    bool showsEmptyPlaceholder() const override;
    bool isEditable() const override;
    // Removes the text in one macro "Text removed"; nothing for an empty box.
    void clearContent() override;
    // An exact text box of 12 pt without project design style takes the product's default size.
    void adaptToSheet(Sheet *sheet) override;
    // The design style's font family, font size and text colour.
    void applyDesignStyle(const ProjectDesignStyle *style) override;
    // Never while the text is being edited.
    bool allowsGeometryChange() const override;
    // No text box is resized under automatic layout.
    bool isResizable() const override;
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;
    bool initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode mode) override;

    // The style as a text style; null for any other style.
    DefaultTextItemStyle *textItemStyle() const;
    // The style's paragraph format with its alignment; a default format without text style.
    QTextBlockFormat blockFormat() const;
    // The graphics in that scene as text graphics; null (and a debug line) when there are none.
    TextItemGraphics *textItemGraphics(const GraphicsScene *scene) const;
    // The text shown by an empty box of this kind (context "TextItem").
    QString placeholderText() const;
    // The plain text of `document`, or of the item's text without one.
    QString plainText(QTextDocument *document = nullptr) const;
    // Replaces the text, formatted wholly with the style's character format ("Text assigned");
    // an empty text clears the box.
    void assignText(const QString &html);
    // The room inside the box in which the text is laid out.
    QRectF textRect() const;
    // The first saved text style equal to the item's style; 0 for none, for a subclass, without
    // graphics in the scene (when there is text) or for text of mixed formats.
    int savedTextStyleIndex(const GraphicsScene *scene) const;
    // The first saved text style equal to `style`, without the checks of the item.
    static int savedTextStyleIndex(const DefaultTextItemStyle *style);
    // 0: a fresh default style; i > 0: the style recreated from saved record i; negative: nothing.
    void setSavedTextStyleIndex(int index);

    // The project the user works on (the controller's active project); null when none is
    // registered or none is active.
    static Project *activeProject();
    static void setActiveProjectHook(std::function<Project *()> hook);
    // Receives a text box whose style the text appearance clipboard is to keep.
    static void copyTextItemAppearance(TextItem *item);
    static void setCopyTextItemAppearanceHook(std::function<void(TextItem *)> hook);

    // The design style's font family, size and colour applied to the characters of `html`; the
    // HTML of the result.
    static QString htmlWithMergedCharFormat(const QString &html, const QTextCharFormat &format);
    // The same in `scratch`, a document without undo history that the caller keeps for many texts
    // (loading a text replaces all a document held, so each result is that of a new document).
    static QString htmlWithMergedCharFormat(const QString &html, const QTextCharFormat &format,
                                            QTextDocument &scratch);

    static constexpr PropertyKeyType htmlStringPropertyKey() { return PropertyKey::htmlString; }
    static constexpr PropertyKeyType typeNumberPropertyKey() { return PropertyKey::typeNumber; }

public slots:
    virtual void setHtmlString(const QString &html);
    // Assigns and reports the change to the root, without undo step and change recording.
    virtual void setHtmlStringNoUndo(const QString &html);

protected:
    QString mHtmlString;
    int mTypeNumber = 0;
    // The laid-out text does not fit into the box.
    bool mHasTextOverFlow = false;

private:
    bool mChangingStyle = false;
    bool mRestoringStyle = false;
};
