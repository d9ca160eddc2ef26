// The grid page and its loading view.
#include "gui/GridGraphicsNavigationPage.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridGraphics.h"
#include "gui/LoadingGraphicsView.h"
#include "gui/NavigationWidget.h"

#include <QGraphicsScene>
#include <QStackedWidget>
#include <QVBoxLayout>

GridGraphicsNavigationPage::GridGraphicsNavigationPage(NavigationWidget *navigationWidget,
                                                       NavigationPage *openerPage)
    : NavigationPage(navigationWidget, openerPage)
{
    mStackedWidget = new QStackedWidget(this);
    mGraphicsView = new AutoScrollGraphicsView(this);
    connect(mGraphicsView, &AutoScrollGraphicsView::loadNextItems, this,
            &GridGraphicsNavigationPage::loadNextItems);
    mGraphicsScene = new QGraphicsScene(this);
    mGridGraphics = new GridGraphics(mGraphicsView, this);
    mGraphicsView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mGraphicsView->setScene(mGraphicsScene);
    mGraphicsScene->addItem(mGridGraphics);

    mLoadingView = new LoadingGraphicsView(this);
    mLoadingIndicator = mLoadingView->indicator();

    mStackedWidget->addWidget(mGraphicsView);
    mStackedWidget->addWidget(mLoadingView);
    mStackedWidget->setCurrentIndex(0);
    pageLayout()->addWidget(mStackedWidget, 1);
    pageLayout()->setContentsMargins(0, 0, 0, 0);
}

GridGraphicsNavigationPage::~GridGraphicsNavigationPage()
{
    // The grid goes while the page is still whole: it calls its delegate while it tears down.
    if (mGraphicsScene && mGridGraphics) {
        mGraphicsScene->removeItem(mGridGraphics);
        delete mGridGraphics;
        mGridGraphics = nullptr;
    }
}

void GridGraphicsNavigationPage::setLoading(bool loading)
{
    mStackedWidget->setCurrentIndex(loading ? 1 : 0);
}

bool GridGraphicsNavigationPage::isLoading() const
{
    return mStackedWidget->currentIndex() == 1;
}

void GridGraphicsNavigationPage::resizeEvent(QResizeEvent *event)
{
    NavigationPage::resizeEvent(event);
}
