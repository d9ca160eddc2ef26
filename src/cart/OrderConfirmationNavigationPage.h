// The last step of the order: it tells the customer that the upload succeeded and opens the
// shop's cart of this order in the browser, where the order is paid. Once the browser has the
// cart, the local cart is emptied. Only https addresses of the shop (http only to this computer)
// are opened; any other shop address counts as a browser that cannot be opened, and the cart
// stays as it is.
#pragma once

#include "cart/WizardNavigationPage.h"

#include <QUrl>

class HighlightButton;
class QLabel;

class OrderConfirmationNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    // Longest shop address that is opened.
    static constexpr int MaximumShopUrlLength = 8192;

    // The page shows the same for every `mode`; the upload page passes 0.
    OrderConfirmationNavigationPage(int mode, NavigationWidget *navigationWidget,
                                    NavigationPage *context = nullptr);

    int mode() const { return mMode; }
    QString title() const override;
    bool showsBackButton() const override;

    // Whether the page opens this shop address.
    static bool isOpenableShopUrl(const QUrl &url);

private slots:
    void onDoneClicked();

private:
    int mMode = 0;
    QLabel *mTitleLabel = nullptr;
    QLabel *mDescriptionLabel = nullptr;
    QLabel *mHintLabel = nullptr;
    HighlightButton *mCartButton = nullptr;
};
