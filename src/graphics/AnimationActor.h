// The sheet actor that stands in for a sheet while the editor view animates: it paints a picture
// of the sheet as it was shown, stretched over the sheet graphics' bounding rectangle whatever the
// picture's own size, so that the animated transform only scales one pixmap. Without a picture it
// paints nothing. Its orbit takes the picture and shows and hides it.
#pragma once

#include "graphics/SheetActor.h"

#include <QPixmap>

class AnimationActor : public SheetActor
{
    Q_OBJECT

public:
    AnimationActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    QPixmap pixmap() const { return mPixmap; }
    // Stores the picture; no repaint of its own (the orbit shows the actor right after).
    void setPixmap(const QPixmap &pixmap);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPixmap mPixmap;
};
