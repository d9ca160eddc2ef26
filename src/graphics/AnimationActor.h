// The sheet actor that stands in for a sheet while the editor view animates: it paints a picture
// of the sheet as it was shown over the sheet's rectangle, so that the animated transform only
// scales one pixmap.
#pragma once

#include "graphics/SheetActor.h"

#include <QPixmap>

class AnimationActor : public SheetActor
{
    Q_OBJECT

public:
    AnimationActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    QPixmap pixmap() const { return mPixmap; }
    // Stores the picture and repaints.
    void setPixmap(const QPixmap &pixmap);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPixmap mPixmap;
};
