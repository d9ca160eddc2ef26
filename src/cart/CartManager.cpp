/*
 * Gives the program one shared manager that holds the current cart order, empties it and offers to
 * resume an interrupted upload. The order is created and saved together with the manager on the
 * first call of instance().
 */
#include "cart/CartManager.h"

#include "cart/CartDialogRunner.h"
#include "cart/CartOrder.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <mutex>

CartManager *CartManager::instance()
{
    static CartManager *manager = nullptr;
    static std::once_flag created;
    // Threads that call at the same time wait here until the one manager exists.
    std::call_once(created, [] { manager = new CartManager; });
    return manager;
}

CartManager::CartManager() : mCartOrder(new CartOrder)
{
    mCartOrder->save();
}

void CartManager::setCartOrder(CartOrder *cartOrder)
{
    mCartOrder = cartOrder;
}

void CartManager::clearCart()
{
    if (!mCartOrder)
        return;
    mCartOrder->removeAllItems();
    // A cart without an id has nothing left to reset, so this second save is skipped.
    if (mCartOrder->cartId().isEmpty())
        return;
    mCartOrder->setCartId(QString());
    mCartOrder->save();
}

bool CartManager::askResumeUnfinishedUpload(QWidget *parent)
{
    // True means that the question was asked, whatever the answer. No leaves the state at 1, so
    // the next call asks again; Discard sets it to 0 and keeps the entries.
    if (!mCartOrder || mCartOrder->checkoutState() != 1 || mCartOrder->items().isEmpty())
        return false;
    QMessageBox box;
    box.setWindowTitle(QCoreApplication::translate("CartManager", "Unfinished upload"));
    box.setText(QCoreApplication::translate("CartManager",
                                            "You have an unfinished upload. Do you wish to continue?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Discard);
    box.setDefaultButton(QMessageBox::Yes);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    box.hide();
    if (clicked && clicked == box.button(QMessageBox::Yes)) {
        // Mode 2 opens the wizard on its upload page.
        runCartDialog(nullptr, 2, parent);
    } else if (clicked && clicked == box.button(QMessageBox::Discard)) {
        mCartOrder->setCheckoutState(0);
    }
    return true;
}
