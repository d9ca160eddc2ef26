// The per-paint state that item graphics hand to item styles: built once at the start of one
// paint call of an item's graphics, read by the content, hint and style painting, never stored.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPointer>

class GraphicsScene;
class Item;
class ItemGraphics;
class ItemStyle;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

struct PaintContext
{
    // An empty context; tests fill it by hand.
    PaintContext() = default;
    // The context of one paint call of the graphics: painter and arguments, the scene and its
    // context, the item and its style, the style's outline (the graphics' shape when it gives
    // none) and the result of the graphics' effect.
    PaintContext(ItemGraphics *itemGraphics, QPainter *painter, const QStyleOptionGraphicsItem *option,
                 QWidget *widget);

    QPainter *painter = nullptr;
    const QStyleOptionGraphicsItem *option = nullptr;
    QWidget *widget = nullptr;
    Item *item = nullptr;
    ItemStyle *style = nullptr;
    // The graphics that paint; null once they are gone.
    QPointer<ItemGraphics> graphics;
    // The style's outline of the item, or the item's own shape.
    QPainterPath clipPath;
    GraphicsScene *scene = nullptr;
    int sceneContext = 0;
    // Set while the graphics' effect renders the item's plain content for itself.
    bool capturingEffectSource = false;
    // The effect's last result (a text box's shadow) and where it is drawn; null and (0, 0)
    // without one, and while the effect captures its source.
    QImage effectImage;
    bool hasEffectImage = false;
    QPoint effectOffset;

    // The graphics still exist, the item lies in a model tree and belongs to a project with an
    // image manager: only then are images painted.
    bool isLive() const;
};
