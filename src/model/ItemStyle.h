// Base of every item style: the outline shape, the shadow and the flags that tell which values
// are the item's own rather than the project design style's.
#pragma once

#include "core/Storable.h"
#include "model/PropertyObserver.h"
#include "model/ShapePath.h"

#include <QColor>

class Item;
struct PaintContext;
#include <QtGlobal>

class ItemStyle : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(ShapePath *shapePath READ shapePath)
    Q_PROPERTY(bool hasShadow READ hasShadow)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(QColor originalShadowColor READ originalShadowColor WRITE setOriginalShadowColor)
    Q_PROPERTY(double shadowOffsetX READ shadowOffsetX)
    Q_PROPERTY(double shadowOffsetY READ shadowOffsetY)
    Q_PROPERTY(double shadowBlurRadius READ shadowBlurRadius)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity)
    Q_PROPERTY(quint64 useOwnProperty READ useOwnProperty WRITE setUseOwnProperty)

public:
    ItemStyle();
    ~ItemStyle() override;

    virtual ShapePath *shapePath() const;
    virtual bool hasShadow() const;
    virtual QColor shadowColor() const;
    // Undoable ("Shadow color changed").
    virtual void setShadowColor(const QColor &color);
    // Plain write accessor: stores without notification or undo step.
    virtual void setOriginalShadowColor(const QColor &color);
    virtual double shadowOffsetX() const;
    virtual double shadowOffsetY() const;
    virtual double shadowBlurRadius() const;
    virtual double shadowOpacity() const;
    virtual quint64 useOwnProperty() const;
    // Undoable ("Own property changed").
    virtual void setUseOwnProperty(quint64 flags);
    // True when every flag given is set in useOwnProperty: the values they name are the item's
    // own rather than the project design style's.
    virtual bool usesOwnProperty(quint64 flags) const;

    QColor originalShadowColor() const;

    // Whether painting fills the item with a visible colour; none here.
    virtual bool hasVisibleFill() const;
    // Paints the item through its graphics, only while the context is live: the graphics'
    // content, then their hints.
    virtual void paint(PaintContext &context);

    // The style a new item gets, by the item's exact class name, with its defaults; null for
    // calendar items (they set their calendar style themselves).
    static ItemStyle *createDefaultItemStyle(const Item *item);

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(QDomElement &element, SaveMode mode) override;

protected:
    ShapePath *mShapePath = nullptr;
    bool mHasShadow = false;
    QColor mShadowColor;
    QColor mOriginalShadowColor;
    double mShadowOffsetX = 0.0;
    double mShadowOffsetY = 0.0;
    double mShadowBlurRadius = 0.0;
    double mShadowOpacity = 0.0;
    quint64 mUseOwnProperty = 0;
};
