// Progress layer: the dimmed visible area with the progress panel.
#include "graphics/ShowProgressDisplayGraphics.h"

#include "core/ApplicationConstants.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ProgressIndicator.h"

#include <QBrush>
#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QStyle>

#include <algorithm>

ShowProgressDisplayGraphics::ShowProgressDisplayGraphics(GraphicsScene *scene) : DisplayGraphics(scene)
{
    mBox = new QGraphicsRectItem(this);
    mBox->setBrush(Qt::transparent);
    // Without a pen the box's bounding rectangle equals its rectangle, with no margin for a line.
    // The panel, track and text positions are all computed from it.
    mBox->setPen(Qt::NoPen);
    mBox->setRect(0, 0, kBoxWidth, kBoxHeight);
    mIndicator = new ProgressIndicator(mBox, this);
    mIndicator->setScale(0.25);
    mIndicator->showIndicator();
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    // By default Qt ignores a press on an item that is neither selectable nor movable and offers
    // it to the item beneath.
    setFlag(QGraphicsItem::ItemIsSelectable);
    // Makes Qt send the children's events through sceneEventFilter first.
    setFiltersChildEvents(true);
}

// For a view of 1000 × 700 with a scroll bar of 16 and its corner at scene point (0, 0), the layer
// is 1004 × 720 from (-10, -10), and the panel's top left corner lies at (292, 285).
void ShowProgressDisplayGraphics::layout(const QSize &, double)
{
    DrawingView *view = mScene ? mScene->view() : nullptr;
    if (!view)
        return;
    const QPointF p = view->mapToScene(QPoint(0, 0));
    const int extent = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRectF layer(int(p.x() - 10), int(p.y() - 10), view->width() + 20 - extent, view->height() + 20);
    setRect(layer);
    QRectF box(0, 0, kBoxWidth, kBoxHeight);
    box.moveCenter(layer.center());
    mBox->setRect(box);
    const QRectF boxBounds = mBox->boundingRect();
    // A third down the panel, the same height as the middle of the track, so the sign and the bar
    // take the same place.
    mIndicator->setPos(boxBounds.center().x(), boxBounds.top() + kBoxHeight / 3);
}

void ShowProgressDisplayGraphics::onVisibleAreaChanged()
{
    layout(QSize(), 1.0);
}

// The value is stored as given and limited only in barRect. Going back to 0 removes the bar but
// does not bring the sign back; restart does that.
void ShowProgressDisplayGraphics::setProgress(double progress)
{
    mProgress = progress;
    if (progress > 0 && mIndicator->isShown())
        mIndicator->directHide();
    update();
}

void ShowProgressDisplayGraphics::restart()
{
    mProgress = 0;
    mIndicator->showIndicator();
    update();
}

QRectF ShowProgressDisplayGraphics::trackRect() const
{
    // Written as a negation so that a NaN also gives an empty track.
    if (!(mProgress > 0))
        return QRectF();
    const QRectF b = mBox->boundingRect();
    // For a panel 400 wide the track starts 10 from the left, ends 20 before the right edge and is
    // 370 wide.
    return QRectF(b.left(), b.top() + b.height() / 3 - 10, b.width(), 20).adjusted(10, 0, -20, 0);
}

QRectF ShowProgressDisplayGraphics::barRect() const
{
    QRectF bar = trackRect();
    // Progress 0.5 fills 185 of 370, and values above 1 fill the whole track. An empty track stays
    // empty.
    bar.setWidth(bar.width() * std::clamp(mProgress, 0.0, 1.0));
    return bar;
}

void ShowProgressDisplayGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    const QColor dark(QStringLiteral("#333"));
    const QColor track(QStringLiteral("#555"));
    const QColor bar(QStringLiteral("#FF6014"));
    painter->setPen(Qt::NoPen);
    painter->setOpacity(0.5);
    painter->fillRect(boundingRect(), dark);
    // The half opacity is meant for the dimmed area only; the panel and its content are opaque.
    painter->setOpacity(1);
    const QRectF b = mBox->boundingRect();
    painter->setBrush(dark);
    painter->drawRoundedRect(b, 10, 10, Qt::AbsoluteSize);
    if (mProgress > 0) {
        const QRectF t = trackRect();
        painter->setBrush(track);
        painter->drawRoundedRect(t, t.height() / 2, t.height() / 2);
        const QRectF filled = barRect();
        painter->setBrush(bar);
        painter->drawRoundedRect(filled, filled.height() / 2, filled.height() / 2);
    }
    // The lower half of the panel: it starts 65 down, below the track, which ends at about 53.
    const QRectF textRect(b.left(), b.bottom() - b.height() / 2, b.width(), b.height() / 2);
    painter->setPen(QPen(Qt::white, 1));
    QFont font(QStringLiteral("Verdana"));
    // Turns 14 pixels into points: 10 at 96 dpi after truncation. The lower bound is needed
    // because Qt rejects point sizes of 0 or less.
    font.setPointSize(std::max(1, int(14 * 72 / logicalDpi())));
    painter->setFont(font);
    painter->drawText(textRect, Qt::AlignCenter, mText);
    painter->restore();
}

bool ShowProgressDisplayGraphics::sceneEventFilter(QGraphicsItem *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove:
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
    case QEvent::GraphicsSceneMouseDoubleClick:
        // Returning true ends the event here, before the child sees it.
        return true;
    default:
        return DisplayGraphics::sceneEventFilter(watched, event);
    }
}
