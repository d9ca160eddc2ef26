/*
 * Puts a progress indicator on an invisible rectangle in a scene owned by the view; the
 * constructor already starts it, so callers need no further call.
 */
#include "gui/LoadingGraphicsView.h"

#include "graphics/ProgressIndicator.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>

LoadingGraphicsView::LoadingGraphicsView(QWidget *parent) : AutoScrollGraphicsView(parent)
{
    mScene = new QGraphicsScene(this);
    setScene(mScene);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    mItem = new QGraphicsRectItem(sceneRect());
    mItem->setPen(Qt::NoPen);
    mItem->setBrush(Qt::transparent);
    mScene->addItem(mItem);
    mIndicator = new ProgressIndicator(mItem, this);
    mIndicator->showIndicator();
}
