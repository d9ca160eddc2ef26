// The per-paint state that item graphics hand to item styles.
#pragma once

#include <QImage>
#include <QPainterPath>

class GraphicsScene;
class Item;
class ItemGraphics;
class ItemStyle;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

struct PaintContext
{
    QPainter *painter = nullptr;
    const QStyleOptionGraphicsItem *option = nullptr;
    QWidget *widget = nullptr;
    Item *item = nullptr;
    ItemStyle *style = nullptr;
    // The graphics that paint; cleared when they go away before the context is used.
    ItemGraphics *graphics = nullptr;
    // The style's outline of the item, or the item's own shape.
    QPainterPath clipPath;
    GraphicsScene *scene = nullptr;
    int sceneContext = 0;
    // Set while the graphics' effect captures its source.
    bool capturingEffectSource = false;
    QImage effectImage;

    // The graphics still exist and the item belongs to a project with an image manager.
    bool isLive() const;
};
