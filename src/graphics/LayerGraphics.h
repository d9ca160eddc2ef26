// The graphics of one layer of a sheet: it sits between the sheet's graphics and the graphics of
// the layer's items. Only the top layer's graphics paint: the sheet's page numbers, above the
// background and content layers and below the top layer's own items; they repaint when the
// project's pagination changes. It tells its layer when it goes away.
#pragma once

#include "graphics/GraphicsObject.h"
#include "model/PropertyKeyType.h"
#include "model/RootListening.h"

#include <QVariant>

class Layer;
class PropertyObserver;
class SheetGraphics;

class LayerGraphics : public GraphicsObject
{
    Q_OBJECT

public:
    enum
    {
        Type = QGraphicsItem::UserType + 5
    };

    LayerGraphics(Layer *layer, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~LayerGraphics() override;

    Layer *layer() const { return mLayer; }
    // The nearest sheet graphics above (a debug line without one).
    SheetGraphics *sheetGraphics() const;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    // The page numbers, when the sheet shows some.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void detachFromModel() override { mLayer = nullptr; }

private slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);

private:
    friend class RootListening;
    bool isTopLayer() const;

    Layer *mLayer;
    RootListening mRootListening;
};
