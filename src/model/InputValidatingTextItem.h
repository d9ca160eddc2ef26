// A text box whose input is checked, character by character, against the rules of its kind
// (spine and embossed texts); its graphics ask before they insert text.
#pragma once

#include "model/TextItem.h"

#include <QRegularExpression>

class InputValidatingTextItem : public TextItem
{
    Q_OBJECT

public:
    InputValidatingTextItem() = default;

    // The most characters the box holds; -1 for no limit.
    virtual int maxCharacters() const;
    virtual bool allowsLineBreaks() const;
    virtual bool allowsTabs() const;
    // The class every inserted character must match (unanchored); an invalid expression (the
    // default) lets every character in.
    virtual QRegularExpression allowedCharacterPattern() const;
    // Whether the text wraps at word boundaries; otherwise it is laid out on one line.
    virtual bool wrapsWords() const;

    // Whether `inserted` may enter a box holding `current`: within the limit (spaces count), and
    // every character a space, an allowed line break or tab, or one the pattern accepts.
    bool isInputValid(const QString &current, const QString &inserted) const;

    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
};
