/*
 * Two shop requests run one after the other behind an indicator. viewDidAppear starts
 * checkCartItems, whose answer starts validateOrder if the local cart still has entries; a
 * successful validation, or an empty cart, ends in showCartView. A failure of either request goes
 * to showConnectionError instead. Two flags decide whether an appearance starts a check:
 * viewWillAppear resets the first, the answer to checkCartItems the second.
 */
#include "cart/CheckCartNavigationPage.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/PrestaHandler.h"
#include "cart/WizardNavigationToolBar.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/ProgressIndicator.h"
#include "gui/HighlightButton.h"
#include "gui/RedShapedProgressButton.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QPen>
#include <QVBoxLayout>

CheckCartNavigationPage::CheckCartNavigationPage(QWidget *dialog, WizardNavigationPage *cartViewPage,
                                                 NavigationWidget *navigationWidget, NavigationPage *context)
    : WizardNavigationPage(navigationWidget, context), mCartViewPage(cartViewPage), mDialog(dialog)
{
    mPrestaHandler = new PrestaHandler(this);
    if (mCartViewPage)
        mCartViewPage->hide();

    mView = new AutoScrollGraphicsView(this);
    mScene = new QGraphicsScene(this);
    mView->setScene(mScene);
    mView->setAlignment(Qt::AlignCenter);
    auto *area = new QGraphicsRectItem;
    area->setPen(Qt::NoPen);
    area->setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    area->setRect(mView->sceneRect());
    mIndicator = new ProgressIndicator(area, this);
    mScene->addItem(area);
    ProgressIndicator::showLater(mIndicator);

    pageLayout()->insertWidget(0, mView, 4);

    // Queued delivery runs both slots from the event loop, after the handler's emitting code has
    // returned, so neither the next request nor the modal error box starts inside it.
    connect(mPrestaHandler, &PrestaHandler::validateOrderFinished, this,
            &CheckCartNavigationPage::onValidateOrderFinished, Qt::QueuedConnection);
    connect(mPrestaHandler, &PrestaHandler::checkCartItemsFinished, this,
            &CheckCartNavigationPage::onCheckCartItemsFinished, Qt::QueuedConnection);

    toolBar()->nextButton()->setText(tr("Close"));
    toolBar()->nextButton()->hide();
}

QString CheckCartNavigationPage::title() const
{
    return tr("Check Online Cart");
}

bool CheckCartNavigationPage::showsBackButton() const
{
    return false;
}

void CheckCartNavigationPage::viewWillAppear()
{
    WizardNavigationPage::viewWillAppear();
    mCheckedThisAppearance = false;
}

void CheckCartNavigationPage::viewDidAppear()
{
    WizardNavigationPage::viewDidAppear();
    // A repeated report of one appearance stops at the first flag; a new appearance while the
    // request is still out stops at the second.
    if (mCheckedThisAppearance || mCheckRunning)
        return;
    mCheckedThisAppearance = true;
    mCheckRunning = true;
    mPrestaHandler->checkCartItems();
}

void CheckCartNavigationPage::onCheckCartItemsFinished(bool success, bool /*showError*/)
{
    mCheckRunning = false;
    if (!success) {
        showConnectionError(tr("Could not connect to Online Cart. Please check your internet conenction."));
        return;
    }
    const CartOrder *cart = CartManager::instance()->cartOrder();
    // Without a cart or without entries there is nothing to validate, so the cart view comes at
    // once.
    if (cart && !cart->items().isEmpty())
        mPrestaHandler->validateOrder();
    else
        showCartView();
}

void CheckCartNavigationPage::onValidateOrderFinished(bool success, bool /*showError*/, QString error)
{
    if (!success) {
        showConnectionError(tr("Could not connect to Online Cart. Please check your internet conenction.") +
                            QLatin1Char('\n') + error);
        return;
    }
    showCartView();
}

void CheckCartNavigationPage::showCartView()
{
    if (!mCartViewPage)
        return;
    mCartViewPage->setVisible(true);
    pushNewWidgetToNavigationStack(mCartViewPage, true);
}

void CheckCartNavigationPage::showConnectionError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok, this);
    // The text can end with the error string of the request; as plain text, markup in it is shown
    // literally.
    box.setTextFormat(Qt::PlainText);
    // exec() returns once the box is dismissed, so the dialog closes only after the message was on
    // screen.
    box.exec();
    if (mDialog)
        mDialog->close();
}
