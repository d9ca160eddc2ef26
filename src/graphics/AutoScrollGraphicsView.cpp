/*
 * Turns mouse, drag and scroll bar events into edge scrolling and a rubber-band selection. A press
 * that no item accepts starts the band; moves resize it, and moves near an edge start a timer
 * whose ticks scroll the view and stretch the band to the cursor. A drag sets a flag that lets the
 * same timer run until a leave or drop clears it. The band's origin is kept in scene coordinates,
 * so it stays on the same content while the view scrolls.
 */
#include "graphics/AutoScrollGraphicsView.h"

#include <QApplication>
#include <QCursor>
#include <QDragMoveEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kTickMs = 50;
constexpr int kLoadNextDistance = 20;

int saturatedInt(double value)
{
    // NaN is the one value unequal to itself; it passes both range tests below, so it must be
    // caught here.
    if (!(value == value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(std::lround(value));
}

} // namespace

AutoScrollGraphicsView::AutoScrollGraphicsView(QWidget *parent) : QGraphicsView(parent)
{
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setDragMode(QGraphicsView::NoDrag);
    // Queued, so the slot runs from the event loop and not inside setValue(); the maximum it reads
    // is the one at delivery.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &AutoScrollGraphicsView::onScrollBarValueChanged, Qt::QueuedConnection);
}

AutoScrollGraphicsView::~AutoScrollGraphicsView()
{
    mAutoScrollTimer.stop();
}

void AutoScrollGraphicsView::onScrollBarValueChanged(int value)
{
    emit scrollbarValueChanged();
    // With a maximum of 500, 480 emits and 479 does not; each further change within the zone emits
    // again.
    if (value != -1 && value + kLoadNextDistance >= verticalScrollBar()->maximum() && !mLoadNextSuppressed)
        emit loadNextItems();
}

bool AutoScrollGraphicsView::shouldAutoScroll(const QPoint &point) const
{
    if (!mRubberBandActive && !mDragActive)
        return false;
    const QRect r = rect();
    // In a rectangle 400 high with a zone of 16, rows 0 to 15 and 384 to 399 match. A point beyond
    // an edge gives a negative distance and matches too.
    return point.y() - r.top() < mEdgeZone || r.bottom() - point.y() < mEdgeZone ||
           point.x() - r.left() < mEdgeZone || r.right() - point.x() < mEdgeZone;
}

void AutoScrollGraphicsView::startAutoScroll()
{
    // Starting a running timer restarts it, so each move in the zone puts off the next tick by 50
    // ms and resets the speed.
    mAutoScrollTimer.start(kTickMs, this);
    mScrollStep = 0;
}

void AutoScrollGraphicsView::stopAutoScroll()
{
    mAutoScrollTimer.stop();
    mScrollStep = 0;
}

void AutoScrollGraphicsView::autoScrollTick()
{
    // The growing step accelerates the scrolling: four ticks move 1 + 2 + 3 + 4 = 10 units.
    if (mScrollStep < std::max(verticalScrollBar()->pageStep(), horizontalScrollBar()->pageStep()))
        ++mScrollStep;
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    const QRect r = rect();
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    const int oldVertical = vertical->value();
    const int oldHorizontal = horizontal->value();
    if (p.y() - r.top() < mEdgeZone)
        vertical->setValue(oldVertical - mScrollStep);
    else if (r.bottom() - p.y() < mEdgeZone)
        vertical->setValue(oldVertical + mScrollStep);
    if (p.x() - r.left() < mEdgeZone)
        horizontal->setValue(oldHorizontal - mScrollStep);
    else if (r.right() - p.x() < mEdgeZone)
        horizontal->setValue(oldHorizontal + mScrollStep);
    // The bars clamp to their range, so unchanged values mean that the end is reached or the
    // cursor has left the edge zones.
    if (vertical->value() == oldVertical && horizontal->value() == oldHorizontal)
        stopAutoScroll();
    else
        viewport()->update();
    // Scrolling moves the content under a resting cursor without a mouse event, so the band is
    // updated here.
    updateRubberBand(p);
}

void AutoScrollGraphicsView::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == mAutoScrollTimer.timerId()) {
        autoScrollTick();
        return;
    }
    QGraphicsView::timerEvent(event);
}

void AutoScrollGraphicsView::mousePressEvent(QMouseEvent *event)
{
    QGraphicsView::mousePressEvent(event);
    // The base class has offered the press to the items first; only one that none accepted starts
    // a band.
    if (mRubberBandEnabled && !mRubberBandActive && scene() && !event->isAccepted()) {
        startRubberBand(event->position().toPoint());
        event->accept();
    }
}

void AutoScrollGraphicsView::mouseMoveEvent(QMouseEvent *event)
{
    QGraphicsView::mouseMoveEvent(event);
    const QPoint position = event->position().toPoint();
    if (shouldAutoScroll(position))
        startAutoScroll();
    if (event->buttons() == Qt::NoButton) {
        hideRubberBand();
        return;
    }
    updateRubberBand(position);
}

void AutoScrollGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    QGraphicsView::mouseReleaseEvent(event);
    stopAutoScroll();
    hideRubberBand();
}

void AutoScrollGraphicsView::dragMoveEvent(QDragMoveEvent *event)
{
    QGraphicsView::dragMoveEvent(event);
    // Must be set before shouldAutoScroll(), which refuses while neither a drag nor a band is
    // active.
    mDragActive = true;
    const QPointF position = event->position();
    const QPoint rounded(saturatedInt(position.x()), saturatedInt(position.y()));
    if (shouldAutoScroll(rounded))
        startAutoScroll();
}

void AutoScrollGraphicsView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QGraphicsView::dragLeaveEvent(event);
    mDragActive = false;
    stopAutoScroll();
}

void AutoScrollGraphicsView::dropEvent(QDropEvent *event)
{
    QGraphicsView::dropEvent(event);
    mDragActive = false;
    stopAutoScroll();
}

void AutoScrollGraphicsView::startRubberBand(const QPoint &position)
{
    mRubberBandActive = true;
    mRubberBandOrigin = mapToScene(position);
    if (!mRubberBand)
        mRubberBand = new QRubberBand(QRubberBand::Rectangle, this);
    mRubberBand->setGeometry(QRect(position, QSize()));
    mRubberBand->show();
    if (scene())
        scene()->clearSelection();
}

void AutoScrollGraphicsView::updateRubberBand(const QPoint &position)
{
    if (!mRubberBandActive || !mRubberBand)
        return;
    const QPoint origin = mapFromScene(mRubberBandOrigin);
    // Below the drag distance nothing changes, so a band pulled back to its origin keeps its last
    // geometry and selection.
    if ((origin - position).manhattanLength() < QApplication::startDragDistance())
        return;
    const QRect band = QRect(origin, position).normalized();
    mRubberBand->setGeometry(band);
    if (!scene())
        return;
    QPainterPath path;
    path.addPolygon(mapToScene(band));
    path.closeSubpath();
    // Replacing the selection on each update deselects items that the band no longer touches.
    scene()->setSelectionArea(path, Qt::ReplaceSelection, rubberBandSelectionMode(), viewportTransform());
}

void AutoScrollGraphicsView::hideRubberBand()
{
    if (!mRubberBandActive)
        return;
    mRubberBandActive = false;
    if (mRubberBand)
        mRubberBand->hide();
}
