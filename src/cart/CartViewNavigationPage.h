// The order page "Upload List": one row per cart entry with the cart total below, an "Empty List"
// button in the title bar, and "Start Data Transfer", which checks the shop's maintenance state,
// fetches the upload hint page and then moves on to the upload page. An empty cart shows only its
// hint, with the transfer button disabled.
#pragma once

#include "cart/WizardNavigationPage.h"

#include <QPointer>

class CartItem;
class CartOrderTotalsWidget;
class PrestaHandler;
class QLabel;
class QListWidget;

class CartViewNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    // Rows built in one turn of the event loop; a longer cart gets the rest in the next turns, so
    // that building them never holds the GUI thread for long.
    static constexpr int kRowsPerTurn = 4;

    // `dialog` hosts the page (not owned); `navigationWidget` owns it.
    CartViewNavigationPage(QWidget *dialog, NavigationWidget *navigationWidget,
                           NavigationPage *context = nullptr);

    PrestaHandler *prestaHandler() const { return mPrestaHandler; }
    QListWidget *listWidget() const { return mListWidget; }
    QLabel *emptyLabel() const { return mEmptyLabel; }
    CartOrderTotalsWidget *totalsWidget() const { return mTotalsWidget; }

    QString title() const override;
    QWidget *titleBarWidget() override;
    bool showsBackButton() const override;
    void viewWillAppear() override;
    void viewDidAppear() override;

public slots:
    void refresh();
    void onNextButtonClicked() override;
    void onEmptyCartClicked();
    void onCheckMaintenanceFinished(bool isMaintenanceActive, QString message);
    void onNewsPageUploadReady();

private:
    // Appends rows for up to kRowsPerTurn of `entries` and leaves the rest to the next turn,
    // unless a newer refresh came first.
    void appendRows(QList<QPointer<CartItem>> entries, int generation);

    PrestaHandler *mPrestaHandler = nullptr;
    QPointer<QWidget> mDialog;
    QListWidget *mListWidget = nullptr;
    QLabel *mEmptyLabel = nullptr;
    CartOrderTotalsWidget *mTotalsWidget = nullptr;
    // The rows are built once per appearance (the stack may report one appearance twice).
    bool mRefreshedThisAppearance = false;
    // Between the answer of the maintenance check and the end of the hint page request.
    bool mAwaitingUploadPage = false;
    // Counts the refreshes; rows still due from an earlier one are not built.
    int mRefreshGeneration = 0;
};
