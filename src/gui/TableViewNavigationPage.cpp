// The table page and its loading page.
#include "gui/TableViewNavigationPage.h"

#include "graphics/AutoScrollGraphicsView.h"
#include "gui/LoadingGraphicsView.h"
#include "gui/TableView.h"

#include <QStackedWidget>
#include <QVBoxLayout>

TableViewNavigationPage::TableViewNavigationPage(TableViewDelegate *delegate,
                                                 NavigationWidget *navigationWidget,
                                                 NavigationPage *parentPage)
    : NavigationPage(navigationWidget, parentPage)
{
    mStackedWidget = new QStackedWidget(this);

    mTableView = new TableView(delegate, this);
    mTableView->setSelectionMode(QAbstractItemView::NoSelection);
    mTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    pageLayout()->setContentsMargins(0, 0, 0, 0);
    pageLayout()->setSpacing(0);

    mLoadingView = new LoadingGraphicsView(this);
    mLoadingIndicator = mLoadingView->indicator();

    mStackedWidget->addWidget(mTableView);
    mStackedWidget->addWidget(mLoadingView);
    mStackedWidget->setCurrentIndex(0);
    pageLayout()->addWidget(mStackedWidget, 1);

    // Nothing can be clicked while the page slides in.
    mTableView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

TableViewNavigationPage::~TableViewNavigationPage() = default;

void TableViewNavigationPage::viewDidAppear()
{
    mTableView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    NavigationPage::viewDidAppear();
}

void TableViewNavigationPage::setLoadingPageVisible(bool visible)
{
    mStackedWidget->setCurrentIndex(visible ? 1 : 0);
}

bool TableViewNavigationPage::isLoadingPageVisible() const
{
    return mStackedWidget->currentIndex() == 1;
}
