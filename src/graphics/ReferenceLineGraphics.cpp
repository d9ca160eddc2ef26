// Ruler guide graphics: band, look, press, drag start and the one-selected rule.
#include "graphics/ReferenceLineGraphics.h"

#include "core/UserDefault.h"
#include "graphics/DrawingView.h"
#include "graphics/GeometryChangeState.h"
#include "graphics/GraphicsScene.h"
#include "graphics/Picker.h"
#include "graphics/ReferenceLineActor.h"
#include "graphics/SheetGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "model/ReferenceLine.h"
#include "util/DragManager.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

ReferenceLineGraphics::ReferenceLineGraphics(ReferenceLine *line, GraphicsScene *scene, QGraphicsItem *parent)
    : QGraphicsPathItem(parent), mReferenceLine(line), mScene(scene),
      mHorizontal(line ? line->isHorizontal() : false)
{
    // The band is hit by its shape; the pen plays no part in it.
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
    updatePath();
    setFlag(QGraphicsItem::ItemIsMovable);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

ReferenceLine *ReferenceLineGraphics::referenceLine() const
{
    return mReferenceLine.data();
}

void ReferenceLineGraphics::updatePath()
{
    QPainterPath band;
    if (mHorizontal)
        band.addRect(-kBandHalfLength, -kBandHalfWidth, 2 * kBandHalfLength, 2 * kBandHalfWidth);
    else
        band.addRect(-kBandHalfWidth, -kBandHalfLength, 2 * kBandHalfWidth, 2 * kBandHalfLength);
    setPath(band);
}

QPointF ReferenceLineGraphics::scenePosition(double pos, bool horizontal, SheetGraphics *sheetGraphics)
{
    if (!sheetGraphics)
        return QPointF(-1, -1);
    QPointF point = sheetGraphics->boundingRect().center();
    if (horizontal)
        point.setY(pos);
    else
        point.setX(pos);
    return sheetGraphics->mapToScene(point);
}

QPointF ReferenceLineGraphics::scenePosition(ReferenceLine *line, SheetGraphics *sheetGraphics)
{
    if (!line)
        return QPointF(-1, -1);
    return scenePosition(line->pos(), line->isHorizontal(), sheetGraphics);
}

QPointF ReferenceLineGraphics::scenePosition(SheetGraphics *sheetGraphics) const
{
    return scenePosition(mReferenceLine.data(), sheetGraphics);
}

void ReferenceLineGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(isSelected() ? Qt::blue : Qt::red, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QRectF bounds = boundingRect();
    if (mHorizontal)
        painter->drawLine(pointOfEdges(bounds, 17), pointOfEdges(bounds, 20));
    else
        painter->drawLine(pointOfEdges(bounds, 18), pointOfEdges(bounds, 24));
    painter->restore();
}

void ReferenceLineGraphics::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (mScene) {
        if (ItemGraphics *edited = mScene->editingItemGraphics()) {
            if (auto *text = dynamic_cast<TextItemGraphics *>(edited))
                text->setCursorAt(event->scenePos(), false);
            QGraphicsPathItem::mousePressEvent(event);
            return;
        }
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (QGraphicsScene *own = scene()) {
        const QList<QGraphicsItem *> hits =
            own->items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
        for (QGraphicsItem *hit : hits) {
            if (dynamic_cast<Picker *>(hit)) {
                // The selection handle under the pointer takes the press.
                event->ignore();
                return;
            }
        }
    }
    event->accept();
}

void ReferenceLineGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (UserDefault::instance()->referenceLineFixed()) {
        event->ignore();
        return;
    }
    if (auto *actor = dynamic_cast<ReferenceLineActor *>(parentItem()))
        actor->selectOnly(this, true);
    hide();
    ReferenceLine *line = mReferenceLine.data();
    QObject *parent = mScene ? static_cast<QObject *>(mScene->view()) : nullptr;
    // The drop may remove the line, and with it this graphics: nothing of it is touched after
    // the drag.
    DragManager::instance()->startReferenceLineDrag(line, parent);
}

QVariant ReferenceLineGraphics::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QGraphicsPathItem::itemChange(change, value);
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        if (auto *actor = dynamic_cast<ReferenceLineActor *>(parentItem()))
            actor->selectOnly(this, isSelected());
    }
    return result;
}
