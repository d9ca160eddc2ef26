// The blue frame around a text item whose text is being typed, shown by the sheet's selection
// actor in place of the item frames. It follows the item's position, size, rotation and outline.
#pragma once

#include "model/PropertyKeyType.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QVariant>

class ItemGraphics;
class PropertyObserver;

class EditSelectionRect : public QGraphicsObject
{
    Q_OBJECT

public:
    EditSelectionRect(ItemGraphics *itemGraphics, QGraphicsItem *parent = nullptr);

    // Null once the graphics are gone.
    ItemGraphics *itemGraphics() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);
    virtual void onUpdatePickers();

private:
    QPointer<ItemGraphics> mItemGraphics;
};
