// A plain widget around a thumbnail grid: its auto-scroll view, the scene and the grid over the
// delegate handed to the constructor (never owned). Owners that derive from it and pass
// themselves as the delegate configure the grid and call `reloadData` in their own constructor.
#pragma once

#include <QWidget>

class AutoScrollGraphicsView;
class GridGraphics;
class GridGraphicsDelegate;
class QGraphicsScene;

class GridGraphicsWidget : public QWidget
{
    Q_OBJECT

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
