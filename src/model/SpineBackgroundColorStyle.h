// The style of a book spine's background: one fill colour over the spine item.
#pragma once

#include "model/ItemStyle.h"

#include <QColor>

class SpineBackgroundColorStyle : public ItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor originalColor READ originalColor WRITE setOriginalColor)

public:
    SpineBackgroundColorStyle();
    ~SpineBackgroundColorStyle() override;

    virtual QColor color() const;
    // Undoable ("Spine background color changed").
    virtual void setColor(const QColor &color);
    // Plain write accessor: stores without notification or undo step.
    virtual void setOriginalColor(const QColor &color);
    QColor originalColor() const;

    // The colour is not transparent.
    bool hasVisibleFill() const override;
    // Fills the item's bounding rectangle with the colour.
    void paint(PaintContext &context) override;

    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    QColor mColor;
    QColor mOriginalColor;
};
