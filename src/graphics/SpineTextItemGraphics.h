// The graphics of a book cover's spine text: an input-validating text that the user may select.
#pragma once

#include "graphics/InputValidatingTextItemGraphics.h"

class SpineTextItem;

class SpineTextItemGraphics : public InputValidatingTextItemGraphics
{
    Q_OBJECT

public:
    SpineTextItemGraphics(SpineTextItem *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

private:
    SpineTextItem *mSpineTextItem;
};
