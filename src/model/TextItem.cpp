// Text box: construction state and its undoable text properties.
#include "model/TextItem.h"

TextItem::TextItem() = default;

TextItem::~TextItem() = default;

QString TextItem::htmlString() const
{
    return mHtmlString;
}

void TextItem::setHtmlString(const QString &html)
{
    setUndoable(this, mHtmlString, html, PropertyKey::htmlString, QT_TR_NOOP("Text edited"));
}

int TextItem::typeNumber() const
{
    return mTypeNumber;
}

void TextItem::setTypeNumber(int typeNumber)
{
    setUndoable(this, mTypeNumber, typeNumber, PropertyKey::typeNumber, QT_TR_NOOP("type number changed"));
}

void TextItem::setHasTextOverFlow(bool overflows)
{
    mHasTextOverFlow = overflows;
}
