/*
 * Shows the cart's total beside a fixed discount hint, summing the whole cart anew at
 * construction, on each quantityChanged signal and whenever a caller such as the cart page asks.
 */
#include "cart/CartOrderTotalsWidget.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "gui/BoldLabel.h"
#include "model/Price.h"

#include <QHBoxLayout>

CartOrderTotalsWidget::CartOrderTotalsWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    auto *discountLabel = new BoldLabel(this);
    discountLabel->setText(tr("Discounts will be considered on checkout."));
    discountLabel->setObjectName(QStringLiteral("discountInWebLabel"));
    discountLabel->setWordWrap(true);
    auto *totalLabel = new BoldLabel(this);
    totalLabel->setText(tr("Total:"));
    mAmountLabel = new BoldLabel(this);
    layout->addWidget(discountLabel, 1);
    layout->addWidget(totalLabel, 0, Qt::AlignHCenter);
    layout->addWidget(mAmountLabel, 0, Qt::AlignHCenter);

    // The widget stays bound to the cart held at this moment.
    mCart = CartManager::instance()->cartOrder();
    if (mCart)
        connect(mCart, &CartOrder::quantityChanged, this, &CartOrderTotalsWidget::calculateTotals);
    calculateTotals();
    setFixedHeight(kHeight);
}

void CartOrderTotalsWidget::calculateTotals()
{
    // mCart is a QPointer and turns null when the cart is destroyed; the line then shows a total
    // of zero.
    mAmountLabel->setText(Price(mCart ? mCart->totalAmount(false) : 0.0).toString());
}
