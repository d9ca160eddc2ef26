// Cart button: the icon, its badge and the "active" state.
#include "gui/ToolBarCartButton.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "gui/SvgImageButton.h"
#include "gui/ToolBarCartButtonOverlayWidget.h"
#include "gui/WidgetStyles.h"

#include <QGridLayout>

ToolBarCartButton::ToolBarCartButton(QWidget *parent) : QWidget(parent)
{
    // The tooltip sits on the whole cart button, and a child without a tooltip of its own lets the
    // request pass up to it.
    setToolTip(tr("show shopping cart contents"));
    mImageButton = new SvgImageButton(this);
    mImageButton->setFlat(true);
    mImageButton->setFocusPolicy(Qt::NoFocus);
    // Created after the icon under the same parent, so it stacks above it; both then share cell
    // (0, 0) and cover the same rectangle.
    mBadge = new ToolBarCartButtonOverlayWidget(mImageButton, this);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mImageButton, 0, 0);
    layout->addWidget(mBadge, 0, 0);

    // The badge inherits it: a press on the badge clicks the icon.
    setCursor(Qt::PointingHandCursor);

    if (CartOrder *cart = CartManager::instance()->cartOrder())
        connect(cart, &CartOrder::itemCountChanged, this, &ToolBarCartButton::onCartCountChanged);
    // The badge read the same count in its own constructor, so `setCount` is not needed here.
    setProperty("active", currentCartCount() > 0);
}

int ToolBarCartButton::currentCartCount()
{
    const CartOrder *cart = CartManager::instance()->cartOrder();
    return cart ? int(cart->items().size()) : 0;
}

void ToolBarCartButton::setCount(int count)
{
    // The badge only stores the number, so without the explicit update the old one would stay on
    // screen.
    mBadge->setCount(count);
    mBadge->update();
    update();
}

void ToolBarCartButton::onCartCountChanged(int count)
{
    setProperty("active", count > 0);
    setCount(count);
    // Changing a dynamic property does not make a style sheet match its rules again. The icon gets
    // its own pass.
    repolish(this);
    repolish(mImageButton);
}
