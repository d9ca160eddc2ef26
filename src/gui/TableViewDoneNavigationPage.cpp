// The table page with the "done" button.
#include "gui/TableViewDoneNavigationPage.h"

#include "gui/HighlightButton.h"

TableViewDoneNavigationPage::TableViewDoneNavigationPage(TableViewDelegate *delegate,
                                                         NavigationWidget *navigationWidget,
                                                         NavigationPage *parentPage)
    : TableViewNavigationPage(delegate, navigationWidget, parentPage)
{
}

QWidget *TableViewDoneNavigationPage::titleBarWidget()
{
    auto *button = new HighlightButton(tr("done"));
    button->setToolTip(tr("Adds the selected album as a favourite \n and returns to the favourite page"));
    mDoneButton = button;
    connect(button, &QObject::destroyed, this, &TableViewDoneNavigationPage::onDoneButtonDelete);
    connect(button, &QAbstractButton::clicked, this, &TableViewDoneNavigationPage::onDoneButtonClicked);
    return button;
}

void TableViewDoneNavigationPage::onDoneButtonClicked()
{
    returnToFirstPageInStack(true);
}

void TableViewDoneNavigationPage::onDoneButtonDelete()
{
    // An older button going after a newer one was made leaves the newer one remembered.
    if (sender() == static_cast<QObject *>(mDoneButton))
        mDoneButton = nullptr;
}
