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
class Project;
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
    QPointer<ItemGraphics> itemGraphics;
    int sceneContext = 0;
    // The style's outline of the item at its size, or the graphics' own shape.
    QPainterPath clipPath;
    // Set in the paint call that the graphics' effect makes to render the item's plain content
    // for itself.
    bool effectSourcePass = false;
    bool hasEffectImage = false;
    GraphicsScene *scene = nullptr;
    // The effect's last result (a text box's shadow, a stencil mask) and where it is drawn; null
    // and (0, 0) without one, and while the effect renders its source.
    QImage effectImage;
    QPoint effectOffset;

    // The graphics still exist, the item lies in a model tree and belongs to a project with an
    // image manager: only then are photos and other images painted.
    bool hasImageManager() const;

private:
    // The item whose project was looked up, and that project: the content, hints and style of
    // one paint each ask.
    mutable const Item *mProjectOf = nullptr;
    mutable const Project *mProject = nullptr;
};
