// Text that is embossed (foil-stamped) on a cover. Its font, colour, length and placement come
// from the product's options "embossingFont", "embossingColor" and "embossingBox".
//
// XML: that of a text box, then "embossingFont" (the id of the font value), "isStatic" and
// "isOnSpine" ("0"/"1"). The font value itself is resolved when the item joins its project.
#pragma once

#include "model/AttributeValue.h"
#include "model/InputValidatingTextItem.h"

class MaterialCoverSheet;

class EmbossingTextItem : public InputValidatingTextItem
{
    Q_OBJECT
    Q_PROPERTY(AttributeValue embossingFont READ embossingFont WRITE setEmbossingFont)
    Q_PROPERTY(bool isOnSpine READ isOnSpine WRITE setIsOnSpine)
    Q_PROPERTY(bool isStatic READ isStatic WRITE setIsStatic)

public:
    // Limit of an embossing box without "maxChars".
    static constexpr int DefaultMaxCharacters = 40;

    EmbossingTextItem() = default;

    // -1 without project; else "maxChars" of the project's embossing box (40 for a missing,
    // non-positive or unreadable entry).
    int maxCharacters() const override;
    // The characters the brand edition of the build can emboss.
    QRegularExpression allowedCharacterPattern() const override;
    // The character class of an edition: 0 the first brand's, any other the second's.
    static QRegularExpression allowedCharacterPattern(int edition);

    virtual AttributeValue embossingFont() const;
    // Undoable ("embossing color changed").
    virtual void setEmbossingFont(const AttributeValue &value);
    virtual bool isOnSpine() const;
    // Undoable ("isOnSpine changed", not translated).
    virtual void setIsOnSpine(bool onSpine);
    // Plain.
    virtual void setIsStatic(bool isStatic);

    bool isStatic() const { return mIsStatic; }
    QString embossingFontId() const { return mEmbossingFontId; }

    // The text box set-up, then the active project's embossing font when there is an active
    // project (else the font is resolved when the item joins its project).
    void initialize(const QPointF &pos, const QSizeF &size) override;
    // Resolves the font value by its id in the product, else takes the project's choice and
    // writes it back; then reports "itemStyle" so that the graphics repaint.
    void connectToRoot() override;
    // The product's font value of the stored id, without touching the project; false when the
    // product offers none of that id. Snapshots, which never join a root, resolve so.
    bool resolveEmbossingFont();
    bool isEditable() const override;
    // Places the embossing in the product's embossing box.
    void adaptToSheet(Sheet *sheet) override;
    // Never while on the spine or static.
    bool allowsGeometryChange() const override;
    // Fixed while on the spine or static.
    bool isResizable() const override;
    // The embossing font; in a project the foreground of the project's embossing colour.
    QTextCharFormat charFormat() const override;
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    // Sets the value and its id, without undo step or report.
    void assignEmbossingFont(const AttributeValue &value);
    // Moves the embossing onto the spine or off it: centred vertically, geometry locked.
    void moveToSpine(bool on);
    // On a material cover: takes the place of the spine text and a smaller font of its family.
    void placeOnSpine();
    // The product's font of the same family with the smallest display size below the current
    // one's; `found` tells whether one was taken.
    AttributeValue selectSpineFont(bool *found = nullptr) const;
    // Whether the text areas of the two embossings intersect in the first editor scene that
    // shows this one; false without such graphics.
    bool textOverlaps(const EmbossingTextItem *other) const;

    static constexpr PropertyKeyType embossingFontPropertyKey() { return PropertyKey::embossingFont; }
    static constexpr PropertyKeyType isOnSpinePropertyKey() { return PropertyKey::isOnSpine; }

private:
    // The rotation, position and size of the cover's spine text; nothing without either.
    void takeSpineGeometry(const MaterialCoverSheet *cover);

    AttributeValue mEmbossingFont;
    QString mEmbossingFontId;
    bool mIsOnSpine = false;
    bool mIsStatic = false;
};
