// A table view page whose title bar carries a "done" button that returns the stack to its first
// page.
#pragma once

#include "gui/TableViewNavigationPage.h"

class HighlightButton;

class TableViewDoneNavigationPage : public TableViewNavigationPage
{
    Q_OBJECT

public:
    TableViewDoneNavigationPage(TableViewDelegate *delegate, NavigationWidget *navigationWidget,
                                NavigationPage *parentPage = nullptr);

    // A new "done" button on every call; the title bar takes it over.
    QWidget *titleBarWidget() override;
    // The button made last, null once it is gone.
    HighlightButton *doneButton() const { return mDoneButton; }

public slots:
    // Returns the stack to its first page, animated.
    virtual void onDoneButtonClicked();

private slots:
    void onDoneButtonDelete();

private:
    HighlightButton *mDoneButton = nullptr;
};
