#include "cart/CartManager.h"

#include "cart/CartOrder.h"

#include <mutex>

CartManager *CartManager::instance()
{
    static CartManager *manager = nullptr;
    static std::once_flag created;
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
    if (mCartOrder->cartId().isEmpty())
        return;
    mCartOrder->setCartId(QString());
    mCartOrder->save();
}
