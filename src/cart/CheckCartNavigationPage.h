// The order page "Check Online Cart": while the shop client brings the local cart up to date with
// the online cart (entries ordered meanwhile leave it), a turning indicator; then the cart view
// takes its place, or, when the online cart cannot be reached, an error box closes the order
// dialog. The page offers no button and no way back.
#pragma once

#include "cart/WizardNavigationPage.h"

#include <QPointer>

class AutoScrollGraphicsView;
class PrestaHandler;
class ProgressIndicator;
class QGraphicsScene;

class CheckCartNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    // `dialog` hosts the page and closes after an error (not owned); `cartViewPage` is shown once
    // the check is done (made by the caller, owned by the stack once pushed).
    CheckCartNavigationPage(QWidget *dialog, WizardNavigationPage *cartViewPage,
                            NavigationWidget *navigationWidget, NavigationPage *context = nullptr);

    PrestaHandler *prestaHandler() const { return mPrestaHandler; }
    WizardNavigationPage *cartViewPage() const { return mCartViewPage; }
    ProgressIndicator *progressIndicator() const { return mIndicator; }
    AutoScrollGraphicsView *progressView() const { return mView; }

    QString title() const override;
    bool showsBackButton() const override;
    void viewWillAppear() override;
    void viewDidAppear() override;

public slots:
    void onCheckCartItemsFinished(bool success, bool showError);
    void onValidateOrderFinished(bool success, bool showError, QString error);

private:
    void showCartView();
    void showConnectionError(const QString &text);

    PrestaHandler *mPrestaHandler = nullptr;
    QPointer<WizardNavigationPage> mCartViewPage;
    QPointer<QWidget> mDialog;
    AutoScrollGraphicsView *mView = nullptr;
    QGraphicsScene *mScene = nullptr;
    ProgressIndicator *mIndicator = nullptr;
    // The check runs once per appearance (the stack may report one appearance twice) and never
    // twice at a time.
    bool mCheckedThisAppearance = false;
    bool mCheckRunning = false;
};
