// The graphics of a text box in one scene: the box through its style, the text laid out in the
// item's text rectangle.
#pragma once

#include "graphics/ItemGraphics.h"

class TextItem;

class TextItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    TextItemGraphics(TextItem *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // The area of the text in item coordinates.
    QRectF textAreaRect() const;

    // The text (or nothing), laid out in the text rectangle with the item's document margin.
    void paintContent(PaintContext &context) override;
};
