// Base of every item style: the outline shape, the shadow and the flags that tell which values
// are the item's own rather than the project design style's. Also the style choice: the style a
// new item gets, the styles the chooser offers and the factory behind them.
#pragma once

#include "core/Storable.h"
#include "model/PropertyObserver.h"
#include "model/ShapePath.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QtGlobal>

class DefaultItemStyle;
class Item;
struct PaintContext;

class ItemStyle : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(ShapePath *shapePath READ shapePath WRITE setShapePath)
    Q_PROPERTY(bool hasShadow READ hasShadow WRITE setHasShadow)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
    Q_PROPERTY(QColor originalShadowColor READ originalShadowColor WRITE setOriginalShadowColor)
    Q_PROPERTY(double shadowOffsetX READ shadowOffsetX WRITE setShadowOffsetX)
    Q_PROPERTY(double shadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY)
    Q_PROPERTY(double shadowBlurRadius READ shadowBlurRadius WRITE setShadowBlurRadius)
    Q_PROPERTY(double shadowOpacity READ shadowOpacity WRITE setShadowOpacity)
    Q_PROPERTY(quint64 useOwnProperty READ useOwnProperty WRITE setUseOwnProperty)

public:
    // The flags of useOwnProperty: values that are the item's (or sheet's) own.
    enum UseOwnPropertyEnum : quint64
    {
        None = 0,
        OverrideFontFamily = 0x2,
        OverrideFontSize = 0x4,
        OverrideFontColor = 0x8,
        OverrideBorderLineType = 0x400,
        OverrideBorderWidth = 0x800,
        OverrideBorderColor = 0x1000,
        OverrideHasRoundCorners = 0x8000,
        OverrideRoundCornerValue = 0x10000,
        OverrideHasShadow = 0x100000,
        OverrideShadowColor = 0x200000,
        OverrideShadowOffsetX = 0x400000,
        OverrideShadowOffsetY = 0x800000,
        OverrideShadowBlurRadius = 0x1000000,
        OverrideShadowOpacity = 0x2000000,
        OverrideBackgroundColorFullPage = 0x10000000000ULL,
        OverrideBackgroundColorLeftPage = 0x20000000000ULL,
        OverrideBackgroundColorRightPage = 0x40000000000ULL,
    };
    // A style read without "useOwnProperty": every item flag.
    static constexpr quint64 ReadDefaultUseOwnProperty = 66165774;

    ItemStyle();
    ~ItemStyle() override;

    // Forwards to the shape path.
    void connectToRoot() override;

    virtual ShapePath *shapePath() const;
    // Design-style aware getters: the project design style's value for an image box whose flag
    // is not set, else the style's own.
    virtual bool hasShadow() const;
    // Undoable ("has Shadow changed").
    virtual void setHasShadow(bool hasShadow);
    virtual QColor shadowColor() const;
    // Undoable ("Shadow color changed").
    virtual void setShadowColor(const QColor &color);
    // Plain write accessor: stores without notification or undo step.
    virtual void setOriginalShadowColor(const QColor &color);
    virtual double shadowOffsetX() const;
    // Undoable ("shadowXOffset changed").
    virtual void setShadowOffsetX(double offset);
    virtual double shadowOffsetY() const;
    // Undoable ("shadowYOffset changed").
    virtual void setShadowOffsetY(double offset);
    virtual double shadowBlurRadius() const;
    // Undoable ("shadowBlurRadius changed").
    virtual void setShadowBlurRadius(double radius);
    virtual double shadowOpacity() const;
    // Undoable ("Shadow opacity changed").
    virtual void setShadowOpacity(double opacity);
    virtual quint64 useOwnProperty() const;
    // Undoable ("Own property changed").
    virtual void setUseOwnProperty(quint64 flags);
    // The shape path's outline for the item (empty without shape path).
    virtual QPainterPath outlinePath() const;
    // The item becomes the style's parent; then connectToRoot.
    virtual void attachTo(Item *item);
    // The item's bounding rectangle passes through it; unchanged here.
    virtual QRectF adjustBoundingRect(const QRectF &rect) const;
    // True when every flag given is set in useOwnProperty: the values they name are the item's
    // own rather than the project design style's.
    virtual bool usesOwnProperty(quint64 flags) const;
    // Copies the other style's shadow (read through its getters) as own values.
    virtual void copyStyleFrom(const ItemStyle *other);

    QColor originalShadowColor() const;

    // Whether painting fills the item with a visible colour; none here.
    virtual bool hasVisibleFill() const;
    // Paints the item through its graphics, only while the context is live: the graphics'
    // content, then their hints.
    virtual void paint(PaintContext &context);

    // The style's parent as an item, or null.
    Item *item() const;
    // The shape path's id; setting one replaces the shape path (undoable "Shape Changed").
    QString shapeId() const;
    void setShapeId(const QString &shapeId);
    // Undoable ("Shape Changed"); the new shape becomes the style's child. The previous one is
    // not deleted (an undo step may hold it).
    void setShapePath(ShapePath *shape);
    // Sets (or clears) flags through the undoable setUseOwnProperty.
    void setOwnPropertyFlag(quint64 flags, bool on);
    // The project design style that supplies the value of `flag`: only for an item that is
    // exactly an image box in a project with design style, while the flag is not set.
    const DefaultItemStyle *overridingDesignStyle(quint64 flag) const;

    // Own-value setters: one macro that sets the flag and the value.
    void setOwnHasShadow(bool hasShadow);
    void setOwnShadowColor(const QColor &color);
    void setOwnShadowOffsetX(double offset);
    void setOwnShadowOffsetY(double offset);
    void setOwnShadowBlurRadius(double radius);
    void setOwnShadowOpacity(double opacity);

    // "UseOwnPropertyEnum: None", or "UseOwnPropertyEnum flags set:" and one " - <flag>" line per
    // set flag in declaration order; also written to the debug log.
    static QString dumpUseOwnPropertyFlags(quint64 flags);

    // The style a new item gets, by the item's exact class name, with its defaults; null for
    // calendar items (they set their calendar style themselves).
    static ItemStyle *createDefaultItemStyle(const Item *item);
    // The (style id, display name) pairs the style chooser offers for an item class.
    static QList<QPair<QString, QString>> availableItemStyles(const QString &className);
    // A new style for a chooser id ("Border@@@<group>" or a class name) with its defaults; null
    // for an unknown class, one that is no item style, and a border group that is unknown or
    // holds no border.
    static ItemStyle *createItemStyle(const QString &styleId);

    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;
    // Takes a shape path read from a child element.
    bool appendInitFromNodeStorableChild(Storable *child) override;

protected:
    // Opens a macro with the (translated) text, sets the flag, runs `set` and closes the macro.
    template <typename Set> void setOwnValue(quint64 flag, const QString &text, Set set)
    {
        beginMacro(this, text);
        setOwnPropertyFlag(flag, true);
        set();
        endMacro(this);
    }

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

// A deep copy: a new style of the same class, read from the original's XML; owned by the caller.
// Null for null and for a class the model factory cannot make.
ItemStyle *cloneItemStyle(const ItemStyle *style);
// A new, empty style of the class registered under `className`; null (the object made deleted)
// when that class is no item style.
ItemStyle *createItemStyleFromClassName(const QString &className);
