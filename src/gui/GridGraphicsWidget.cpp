#include "gui/GridGraphicsWidget.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"

#include <QGraphicsScene>
#include <QHBoxLayout>

GridGraphicsWidget::GridGraphicsWidget(GridGraphicsDelegate *delegate, QWidget *parent) : QWidget(parent)
{
    mGraphicsView = new AutoScrollGraphicsView(this);
    mGraphicsScene = new QGraphicsScene(this);
    mGridGraphics = new GridGraphics(mGraphicsView, delegate);
    mGraphicsView->setScene(mGraphicsScene);
    mGraphicsScene->addItem(mGridGraphics);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mGraphicsView);
}

GridGraphicsWidget::~GridGraphicsWidget()
{
    // The grid goes before the view and the delegate it reads.
    delete mGridGraphics;
    mGridGraphics = nullptr;
}
