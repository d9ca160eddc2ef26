// A plain widget around a thumbnail grid whose data and events come from the delegate given at
// construction (the theme design grid derives from it; the recent projects page uses one).
#pragma once

#include <QWidget>

class AutoScrollGraphicsView;
class GridGraphics;
class GridGraphicsDelegate;
class QGraphicsScene;

class GridGraphicsWidget : public QWidget
{
public:
    GridGraphicsWidget(GridGraphicsDelegate *delegate, QWidget *parent = nullptr);
    ~GridGraphicsWidget() override;

    AutoScrollGraphicsView *graphicsView() const { return mGraphicsView; }
    QGraphicsScene *graphicsScene() const { return mGraphicsScene; }
    GridGraphics *gridGraphics() const { return mGridGraphics; }

protected:
    AutoScrollGraphicsView *mGraphicsView = nullptr;
    QGraphicsScene *mGraphicsScene = nullptr;
    GridGraphics *mGridGraphics = nullptr;
};
