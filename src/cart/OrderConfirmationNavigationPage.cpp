/*
 * Shows fixed texts and one button, and the button's click does the real work. onDoneClicked takes
 * the shop address from the local cart, adds the source parameter, has isOpenableShopUrl judge the
 * result and hands it to the browser. A refused address and a failed opening end in the same error
 * box and leave the cart filled, so the button can be clicked again.
 */
#include "cart/OrderConfirmationNavigationPage.h"

#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "cart/PrestaHandler.h"
#include "cart/WizardNavigationToolBar.h"
#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "gui/HighlightButton.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/TransparentWidget.h"
#include "util/ExternalUrl.h"
#include "util/NetworkDownload.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>
#include <QVBoxLayout>

OrderConfirmationNavigationPage::OrderConfirmationNavigationPage(int mode, NavigationWidget *navigationWidget,
                                                                 NavigationPage *context)
    : WizardNavigationPage(navigationWidget, context), mMode(mode)
{
    mTitleLabel = new QLabel(tr("Upload successfull"), this);
    mTitleLabel->setObjectName(QStringLiteral("uploadTitle"));
    // Only the host goes into the sentence below, without scheme or path.
    const QString domain = QUrl(shopWebSiteUrl()).host();
    mDescriptionLabel =
        new QLabel(tr("Your order was uploaded successfully to %1. You will receive an order confirmation "
                      "shortly per E-Mail.")
                       .arg(domain),
                   this);
    mDescriptionLabel->setObjectName(QStringLiteral("uploadDesc"));
    mDescriptionLabel->setWordWrap(true);
    mHintLabel =
        new QLabel(tr("With clicking on the Button the cart will open in you standard browser."), this);
    mHintLabel->setObjectName(QStringLiteral("uploadReadyPageuploadDescrNot"));
    mCartButton = new HighlightButton(tr("Open Online-Cart"), this);
    mCartButton->setObjectName(QStringLiteral("uploadReadyPageCartButton"));

    auto *content = new TransparentWidget(this);
    content->setObjectName(QStringLiteral("uploadReadyPageContentWidget"));
    content->setFixedHeight(284);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(mTitleLabel, 0, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(mDescriptionLabel, 1, 0, 1, 1, Qt::AlignTop);
    // The expanding spacer takes what is left of the fixed height, which keeps the texts at the
    // top and the hint and button at the bottom.
    grid->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding), 2, 0, 1, 2);
    grid->addWidget(mHintLabel, 3, 0, 1, 1, Qt::AlignLeft);
    grid->addWidget(mCartButton, 3, 1, 1, 1, Qt::AlignRight);

    // From top to bottom: the content, empty space, the wizard bar.
    pageLayout()->setSpacing(0);
    // The stretch goes in first: the content is then inserted at the same index and pushes it
    // down.
    pageLayout()->insertStretch(0, 1);
    pageLayout()->insertWidget(0, content);
    toolBar()->nextButton()->hide();

    connect(mCartButton, &QAbstractButton::clicked, this, &OrderConfirmationNavigationPage::onDoneClicked);
}

QString OrderConfirmationNavigationPage::title() const
{
    return tr("Order confirmation");
}

bool OrderConfirmationNavigationPage::showsBackButton() const
{
    return false;
}

// The length is that of the encoded form, in which a space counts as three characters (%20).
// Exactly 8192 still passes, 8193 does not. It is tested first, so the other two tests never see a
// longer address.
bool OrderConfirmationNavigationPage::isOpenableShopUrl(const QUrl &url)
{
    // The address comes from the shop's reply: a file or custom-scheme address would open local
    // files or start programs.
    return url.toEncoded().size() <= MaximumShopUrlLength && isHttpsOrLoopbackAddress(url) &&
           ExternalUrl::isOpenable(url);
}

void OrderConfirmationNavigationPage::onDoneClicked()
{
    CartOrder *cart = CartManager::instance()->cartOrder();
    const QString shopUrl = cart ? cart->shopURL() : QString();
    // Without a cart or an address the click has no effect, not even a message.
    if (shopUrl.isEmpty())
        return;
    // The parameter is added before the tests, so that they judge exactly the address that will be
    // opened.
    const QUrl url = PrestaHandler::withUtmSource(QUrl(shopUrl));
    // Stays false both for a refused address and for one that could not be opened. The log gets
    // only the length of an overlong address, and for others the form that loggedAddress returns.
    bool opened = false;
    if (isOpenableShopUrl(url))
        opened = ExternalUrl::open(url);
    else if (url.toEncoded().size() > MaximumShopUrlLength)
        qWarning() << "OrderConfirmationNavigationPage::onDoneClicked: refused a shop address of"
                   << url.toEncoded().size() << "characters";
    else
        qWarning().noquote() << "OrderConfirmationNavigationPage::onDoneClicked: refused the shop address"
                             << NetworkDownload::loggedAddress(url);
    // The cart holds the address and the entries, so it is emptied only after the opening has
    // succeeded.
    if (opened) {
        CartManager::instance()->clearCart();
        return;
    }
    QMessageBox box(QMessageBox::Critical, tr("Payment error"), tr("Unable to open Browser for your order."),
                    QMessageBox::Ok);
    box.exec();
}
