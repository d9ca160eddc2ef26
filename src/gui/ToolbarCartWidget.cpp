// Cart row of the side bar: its two buttons and their connections to the cart and the controller.
#include "gui/ToolbarCartWidget.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "gui/DocumentManager.h"
#include "gui/HighlightButton.h"
#include "gui/SvgImageButton.h"
#include "gui/ToolBarCartButton.h"

#include <QHBoxLayout>

ToolbarCartWidget::ToolbarCartWidget(QWidget *parent) : TransparentWidget(parent)
{
    setFixedHeight(kHeight);
    mCartButton = new ToolBarCartButton(this);
    mOrderButton = new HighlightButton(tr("Order"), this);
    mOrderButton->setToolTip(tr("put project in shopping cart"));
    mOrderButton->setObjectName(QStringLiteral("toolBarOrderButton"));
    // Neither button takes the keyboard from the page: Space would order a second time.
    mOrderButton->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(mOrderButton, 1);
    layout->addWidget(mCartButton, 0);

    onCartPriceChanged(QString());
}

void ToolbarCartWidget::connectCart()
{
    disconnectCart();
    if (CartOrder *cart = CartManager::instance()->cartOrder())
        mConnections.append(connect(cart, &CartOrder::currentProductPriceChanged, this,
                                    &ToolbarCartWidget::onCartPriceChanged));
    mConnections.append(
        connect(mOrderButton, &QAbstractButton::clicked, this, &ToolbarCartWidget::onOrderButtonClicked));
    mConnections.append(connect(mCartButton->imageButton(), &QAbstractButton::clicked, this,
                                &ToolbarCartWidget::onCartButtonClicked));
}

void ToolbarCartWidget::disconnectCart()
{
    for (const QMetaObject::Connection &connection : std::as_const(mConnections))
        disconnect(connection);
    mConnections.clear();
}

void ToolbarCartWidget::onCartButtonClicked()
{
    DocumentManager::instance()->onOpenCart();
}

void ToolbarCartWidget::onOrderButtonClicked()
{
    DocumentManager::instance()->onAddToCart();
}

void ToolbarCartWidget::onCartPriceChanged(const QString &price)
{
    mCartButton->setCount(ToolBarCartButton::currentCartCount());
    QString text = tr("Order");
    if (!price.isEmpty()) {
        // A push button would take a single "&" of the price as a shortcut mark and hide it.
        const QString shown = QString(price).replace(QLatin1Char('&'), QStringLiteral("&&"));
        text += QStringLiteral(" (%1)").arg(shown);
    }
    mOrderButton->setText(text);
}
