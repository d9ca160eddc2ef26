// The data source and event sink of a table view: the concrete pages implement it beside their
// TableViewNavigationPage base. The table never owns its delegate.
#pragma once

#include <QList>

class TableViewCell;

class TableViewDelegate
{
public:
    // The number of rows; counts below 0 count as none.
    virtual int numberOfRows() = 0;
    // A new cell for the row; the table takes it over. Null leaves the row out.
    virtual TableViewCell *cellForRow(int row) = 0;
    // A left click on the row, reported once the double-click time has passed without a second click.
    virtual void tableViewDidClickOnIndex(int) {}
    // A double click on the row (reported instead of the click it starts with).
    virtual void tableViewDidDoubleClickOnIndex(int) {}
    // Reserved for delegates; the table never calls them.
    virtual void tableViewReservedHook1() {}
    virtual void tableViewReservedHook2() {}
    // The rows were taken out of the table (`TableView::removeRow`). Delegates whose rows shift
    // reload the table from here.
    virtual void tableViewDidRemoveRows(QList<int>) {}
    // Reserved for delegates; the table never calls it.
    virtual void tableViewReservedHook3() {}

protected:
    // Pages derive from the interface beside their widget class; it is never deleted through it.
    ~TableViewDelegate() = default;
};
