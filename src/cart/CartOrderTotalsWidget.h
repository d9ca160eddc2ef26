// The line below the cart view's rows: the discount hint and the total of the cart, recalculated
// whenever a quantity changes.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class BoldLabel;
class CartOrder;

class CartOrderTotalsWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The line's fixed height.
    static constexpr int kHeight = 50;

    explicit CartOrderTotalsWidget(QWidget *parent = nullptr);

    BoldLabel *amountLabel() const { return mAmountLabel; }

public slots:
    void calculateTotals();

private:
    QPointer<CartOrder> mCart;
    BoldLabel *mAmountLabel = nullptr;
};
