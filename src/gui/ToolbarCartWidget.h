// The cart row at the top of the document side bar, 35 px high: "Order" (puts the project into
// the cart and shows the current product's price) and the cart button with its entry count. The
// editor connects it with `connectCart` and disconnects it with `disconnectCart`.
#pragma once

#include "gui/TransparentWidget.h"

#include <QList>
#include <QMetaObject>

class HighlightButton;
class ToolBarCartButton;

class ToolbarCartWidget : public TransparentWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 35;

    explicit ToolbarCartWidget(QWidget *parent = nullptr);

    // The cart's price text, the order button and the cart icon reach this widget's slots; a
    // second call makes no second connection.
    void connectCart();
    // Undoes the connections of `connectCart`.
    void disconnectCart();

    ToolBarCartButton *cartButton() const { return mCartButton; }
    HighlightButton *orderButton() const { return mOrderButton; }

public slots:
    void onCartButtonClicked();
    void onOrderButtonClicked();
    // The badge shows the cart's current count; the order button reads "Order", followed by
    // " (price)" for a price that is not empty, shown as it comes.
    void onCartPriceChanged(const QString &price);

private:
    ToolBarCartButton *mCartButton = nullptr;
    HighlightButton *mOrderButton = nullptr;
    QList<QMetaObject::Connection> mConnections;
};
