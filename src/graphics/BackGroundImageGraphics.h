// The graphics of a sheet's background picture: an image box that clicks pass through unless it
// is edited, that moves only while edited and never on a material cover, and that order PDFs
// leave out on material covers (the cover material is printed there, not the picture).
#pragma once

#include "graphics/ImageItemGraphics.h"

class BackgroundImageItem;

class BackGroundImageGraphics : public ImageItemGraphics
{
    Q_OBJECT

public:
    BackGroundImageGraphics(BackgroundImageItem *item, bool withProgress, GraphicsScene *scene,
                            QGraphicsItem *parent = nullptr);

    // The item allows it (only while edited, never on a material cover) and the left button is
    // held; no selection is needed.
    bool canStartGeometryChange(QGraphicsSceneMouseEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
};
