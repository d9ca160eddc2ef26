// The item style of boxes: fill, border, opacities and stencil on top of shape and shadow.
#pragma once

#include "model/ItemStyle.h"

#include <QString>

class DefaultItemStyle : public ItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor originalFillColor READ originalFillColor WRITE setOriginalFillColor)
    Q_PROPERTY(Qt::PenStyle borderLineType READ borderLineType WRITE setBorderLineType)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor originalBorderColor READ originalBorderColor WRITE setOriginalBorderColor)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity)
    Q_PROPERTY(QString stencilId READ stencilId WRITE setStencilId)

public:
    DefaultItemStyle();
    ~DefaultItemStyle() override;

    virtual QColor fillColor() const;
    // Undoable ("fill color changed").
    virtual void setFillColor(const QColor &color);
    // Plain write accessor: stores without notification or undo step.
    virtual void setOriginalFillColor(const QColor &color);
    // Design-style aware (flags 0x400, 0x800, 0x1000).
    virtual Qt::PenStyle borderLineType() const;
    // Undoable ("Border line type changed").
    virtual void setBorderLineType(Qt::PenStyle type);
    virtual double borderWidth() const;
    // Undoable ("Border width changed").
    virtual void setBorderWidth(double width);
    virtual QColor borderColor() const;
    // Undoable ("Border color changed").
    virtual void setBorderColor(const QColor &color);
    // Plain write accessor: stores without notification or undo step.
    virtual void setOriginalBorderColor(const QColor &color);
    virtual double opacity() const;
    // Undoable ("Opacity changed"); compared exactly, so a NaN is always a change.
    virtual void setOpacity(double opacity);
    virtual double backgroundOpacity() const;
    // Undoable ("background Opacity changed").
    virtual void setBackgroundOpacity(double opacity);
    virtual QString stencilId() const;
    // Undoable ("Stencil changed").
    virtual void setStencilId(const QString &id);

    QColor originalFillColor() const;

    // The fill colour is not transparent and the background opacity is above 0.
    bool hasVisibleFill() const override;
    // A line type is set and the border width is above 0.
    bool hasBorder() const;
    // Only while the context is live: the visible fill, then the content, the border and the
    // hints.
    void paint(PaintContext &context) override;
    QColor originalBorderColor() const;

    // Own-value setters: one macro that sets the flag and the value.
    void setOwnBorderLineType(Qt::PenStyle type);
    void setOwnBorderWidth(double width);
    void setOwnBorderColor(const QColor &color);
    // The shadow, then for a box style source its border, as own values.
    void copyStyleFrom(const ItemStyle *other) override;

    // Border widths read from a file lie in this range.
    static constexpr double MinimumReadBorderWidth = 0.5;
    static constexpr double MaximumReadBorderWidth = 10.0;

    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

protected:
    // Draws the stencil into `target` and switches the painter to source-in, so that what is
    // painted next shows only where the stencil is opaque. Nothing for no stencil, a missing or
    // null picture, an item being edited or a scene that blocks interaction.
    void drawStencil(PaintContext &context, const QRectF &target) const;

    QColor mFillColor;
    QColor mOriginalFillColor;
    Qt::PenStyle mBorderLineType = Qt::NoPen;
    double mBorderWidth = 0.0;
    QColor mBorderColor;
    QColor mOriginalBorderColor;
    double mOpacity = 0.0;
    double mBackgroundOpacity = 0.0;
    QString mStencilId;
};
