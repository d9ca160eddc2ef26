// The item clipboard's grid view and its arrow.
#include "gui/ItemClipBoardGraphicsView.h"

#include "gui/ItemClipboardWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

// Draws a chevron over the grid at the viewport's right edge and turns a press near it into a
// width toggle of the panel. Painting, hover and press all take their geometry from arrowRect(),
// worked out afresh from the viewport and the scroll position; only the hover flag is kept between
// events. A change of that flag or a scroll repaints the viewport. The handlers also pass their
// events on to the base view, so the grid keeps receiving them.
ItemClipBoardGraphicsView::ItemClipBoardGraphicsView(ItemClipboardWidget *panel)
    : AutoScrollGraphicsView(panel), mPanel(panel)
{
    // Without tracking, moves arrive only while a button is held, and the hover colour would not
    // follow a free pointer.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

QRectF ItemClipBoardGraphicsView::arrowRect() const
{
    const QRect area = viewport()->rect();
    QRectF arrow(0, 0, 12, 23);
    arrow.moveCenter(QRectF(area).center());
    arrow.moveRight(area.right());
    // With a viewport of 100 x 400 scrolled by 50, the arrow spans x 87 to 99 and y 238.5 to
    // 261.5.
    arrow.translate(0, verticalScrollBar()->value());
    return arrow;
}

QRectF ItemClipBoardGraphicsView::arrowHitRect() const
{
    return arrowRect().adjusted(-10, -10, 20, 20);
}

void ItemClipBoardGraphicsView::drawForeground(QPainter *painter, const QRectF &rect)
{
    AutoScrollGraphicsView::drawForeground(painter, rect);
    const QRectF arrow = arrowRect();
    QPainterPath path;
    path.moveTo(arrow.topLeft());
    path.lineTo(arrow.left() + arrow.width() - 4, arrow.top() + arrow.height() / 2);
    path.lineTo(arrow.bottomLeft());
    if (mPanel && mPanel->customWidth() == ItemClipboardWidget::kWideWidth) {
        // Mirrored about the rectangle's left edge.
        QTransform mirror;
        // The last call applies to the points first: x becomes 2 * left - x, so the tip moves from
        // left + 8 to left - 8.
        mirror.translate(arrow.left(), 0);
        mirror.scale(-1, 1);
        mirror.translate(-arrow.left(), 0);
        path = mirror.map(path);
    }
    const QColor colour = mArrowHovered ? arrowHoverColor() : arrowHoverColor().darker(200);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawPath(path);
    painter->restore();
}

void ItemClipBoardGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    const bool hovered = arrowHitRect().contains(mapToScene(event->position().toPoint()));
    if (hovered != mArrowHovered) {
        mArrowHovered = hovered;
        viewport()->update();
    }
    AutoScrollGraphicsView::mouseMoveEvent(event);
}

void ItemClipBoardGraphicsView::mousePressEvent(QMouseEvent *event)
{
    if (mPanel && arrowHitRect().contains(mapToScene(event->position().toPoint())))
        mPanel->animateWidth(-1);
    AutoScrollGraphicsView::mousePressEvent(event);
}

void ItemClipBoardGraphicsView::leaveEvent(QEvent *event)
{
    if (mArrowHovered) {
        mArrowHovered = false;
        viewport()->update();
    }
    AutoScrollGraphicsView::leaveEvent(event);
}

void ItemClipBoardGraphicsView::scrollContentsBy(int dx, int dy)
{
    AutoScrollGraphicsView::scrollContentsBy(dx, dy);
    viewport()->update();
}
