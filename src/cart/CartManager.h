// The holder of the application's one cart: it creates the cart at first use (which loads the
// cart file), writes the cart file at once so that one exists from the first start on, empties
// the cart after an order, and offers to resume an interrupted upload.
#pragma once

class CartOrder;
class QWidget;

class CartManager
{
public:
    // The single manager, created on the first call and never destroyed.
    static CartManager *instance();

    CartOrder *cartOrder() const { return mCartOrder; }
    // Replaces the held cart; the old one is not deleted.
    virtual void setCartOrder(CartOrder *cartOrder);

    // Removes every entry with its files (saving after each), then clears the online cart id and,
    // when that changed it, saves once more so that a later start does not reconcile the emptied
    // cart against the online cart that was just ordered.
    void clearCart();

    // When an upload was interrupted (checkout state 1 and at least one entry), asks whether to
    // continue it: Yes runs the order wizard on its upload page (parented to `parent`), Discard
    // sets the checkout state to 0 (not saved), No leaves it. True when it asked; false, with
    // nothing shown, otherwise. GUI thread only.
    bool askResumeUnfinishedUpload(QWidget *parent);

private:
    CartManager();
    ~CartManager() = default;

    CartOrder *mCartOrder = nullptr;
};
