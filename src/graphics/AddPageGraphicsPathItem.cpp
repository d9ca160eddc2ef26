// Overview add-page button.
#include "graphics/AddPageGraphicsPathItem.h"

#include "graphics/PreviewSheetGraphics.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

AddPageGraphicsPathItem::AddPageGraphicsPathItem(PreviewSheetGraphics *tile, int side)
    : HoverableGraphicsPathItem(QStringLiteral(":/images/ic_preview_sheet_add_page.svg"), kSize, tile),
      mPreviewSheet(tile), mSide(side)
{
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
}

QRectF AddPageGraphicsPathItem::boundingRect() const
{
    return QRectF(-kSize / 2, -kSize / 2, kSize, kSize);
}

void AddPageGraphicsPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setOpacity(isHovered() ? 1.0 : 0.3);
    if (QSvgRenderer *svg = renderer())
        svg->render(painter, boundingRect());
}

void AddPageGraphicsPathItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && boundingRect().contains(event->pos()) && mPreviewSheet)
        mPreviewSheet->addSheet(mSide == 1);
    event->accept();
}
