// A navigation page showing a table view, with a loading page (a turning busy indicator) that can
// stand in for it while the page's owner gathers its rows. The concrete pages implement the
// table's delegate beside this base.
//
// The table takes no mouse input until the page has appeared, so that nothing can be clicked
// while the page slides in.
#pragma once

#include "gui/LoadingGraphicsView.h"
#include "gui/NavigationPage.h"
#include "gui/NavigationWidget.h"

class ProgressIndicator;
class QStackedWidget;
class TableView;
class TableViewDelegate;

class TableViewNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    TableViewNavigationPage(TableViewDelegate *delegate, NavigationWidget *navigationWidget,
                            NavigationPage *parentPage = nullptr);
    ~TableViewNavigationPage() override;

    // Lets the table take mouse input, then restarts the page clock.
    void viewDidAppear() override;

    // True shows the loading page, false the table.
    void setLoadingPageVisible(bool visible);
    bool isLoadingPageVisible() const;

    TableView *tableView() const { return mTableView; }
    QStackedWidget *stackedWidget() const { return mStackedWidget; }
    AutoScrollGraphicsView *loadingView() const { return mLoadingView; }
    ProgressIndicator *loadingIndicator() const { return mLoadingIndicator; }

protected:
    QStackedWidget *mStackedWidget = nullptr;
    TableView *mTableView = nullptr;

private:
    LoadingGraphicsView *mLoadingView = nullptr;
    ProgressIndicator *mLoadingIndicator = nullptr;
};
