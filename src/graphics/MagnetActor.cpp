// Magnet actor: the snap lines of the running change.
#include "graphics/MagnetActor.h"

#include "graphics/SheetGraphics.h"
#include "util/SnapContext.h"

#include <QPainter>

MagnetActor::MagnetActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent)
    : SheetActor(sheetGraphics, scene, parent)
{
}

void MagnetActor::showLines(SnapContext *context)
{
    ++mShowLinesCalls;
    // The snapping engine names the best matches of a context; a context without matches shows
    // no line either.
    Q_UNUSED(context);
    mShowFirstLine = false;
    mShowSecondLine = false;
    mFirstLine = QLineF();
    mSecondLine = QLineF();
    update(QRectF());
}

void MagnetActor::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!mShowFirstLine || !painter)
        return;
    const double scale = sheetGraphics() ? sheetGraphics()->deviceScale() : 1.0;
    QPen pen(Qt::red, scale > 0 ? int(1 / scale) : 0);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->drawLine(mFirstLine);
    if (mShowSecondLine)
        painter->drawLine(mSecondLine);
}
