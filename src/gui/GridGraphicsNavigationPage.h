// A navigation page that shows a thumbnail grid and, while its owner loads data, a loading view
// with a turning busy indicator in its place. The page is the grid's delegate: subclasses (the
// album photo navigator, the auto-fill photo choice) give the number of tiles and the tiles.
#pragma once

#include "graphics/GridGraphicsDelegate.h"
#include "gui/LoadingGraphicsView.h"
#include "gui/NavigationPage.h"

class GridGraphics;
class ProgressIndicator;
class QGraphicsScene;
class QStackedWidget;

class GridGraphicsNavigationPage : public NavigationPage, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    explicit GridGraphicsNavigationPage(NavigationWidget *navigationWidget,
                                        NavigationPage *openerPage = nullptr);
    ~GridGraphicsNavigationPage() override;

    // True shows the loading view, false the grid view.
    void setLoading(bool loading);
    bool isLoading() const;

    QStackedWidget *stackedWidget() const { return mStackedWidget; }
    AutoScrollGraphicsView *graphicsView() const { return mGraphicsView; }
    AutoScrollGraphicsView *loadingView() const { return mLoadingView; }
    QGraphicsScene *graphicsScene() const { return mGraphicsScene; }
    GridGraphics *gridGraphics() const { return mGridGraphics; }
    ProgressIndicator *loadingIndicator() const { return mLoadingIndicator; }

signals:
    // The grid view scrolled near its end: subclasses that page their data load more.
    void loadNextItems();

protected:
    void resizeEvent(QResizeEvent *event) override;

    QStackedWidget *mStackedWidget = nullptr;
    AutoScrollGraphicsView *mGraphicsView = nullptr;
    QGraphicsScene *mGraphicsScene = nullptr;
    GridGraphics *mGridGraphics = nullptr;

private:
    LoadingGraphicsView *mLoadingView = nullptr;
    ProgressIndicator *mLoadingIndicator = nullptr;
};
