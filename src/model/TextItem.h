// A text box; its content is rich text held as one HTML string.
#pragma once

#include "model/Item.h"

#include <QString>

class TextItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(QString htmlString READ htmlString WRITE setHtmlString)
    Q_PROPERTY(int typeNumber READ typeNumber WRITE setTypeNumber)

public:
    // Empty rich text.
    TextItem();
    ~TextItem() override;

    // Undoable setters in the context "TextItem".
    virtual QString htmlString() const;
    virtual void setHtmlString(const QString &html);
    virtual int typeNumber() const;
    virtual void setTypeNumber(int typeNumber);
    // Plain.
    virtual void setHasTextOverFlow(bool overflows);

    bool hasTextOverFlow() const { return mHasTextOverFlow; }

    static constexpr PropertyKeyType htmlStringPropertyKey() { return PropertyKey::htmlString; }
    static constexpr PropertyKeyType typeNumberPropertyKey() { return PropertyKey::typeNumber; }

protected:
    QString mHtmlString;
    int mTypeNumber = 0;
    // The laid-out text does not fit into the box.
    bool mHasTextOverFlow = false;
};
