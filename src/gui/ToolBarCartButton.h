// The cart button: the flat cart icon, which takes the clicks, with the entry-count badge lying
// over it. It follows the cart's `itemCountChanged` and carries the dynamic property "active"
// (the cart has at least one entry) for the style sheet.
#pragma once

#include <QWidget>

class SvgImageButton;
class ToolBarCartButtonOverlayWidget;

class ToolBarCartButton : public QWidget
{
    Q_OBJECT

public:
    explicit ToolBarCartButton(QWidget *parent = nullptr);

    // The number of entries of the cart that `CartManager` holds; 0 without a cart.
    static int currentCartCount();

    // Sets the badge's number and repaints, leaving "active" as it is.
    void setCount(int count);

    SvgImageButton *imageButton() const { return mImageButton; }
    ToolBarCartButtonOverlayWidget *badge() const { return mBadge; }

public slots:
    // "active" becomes count > 0, the badge shows the count, and the style sheet applies again.
    void onCartCountChanged(int count);

private:
    SvgImageButton *mImageButton = nullptr;
    ToolBarCartButtonOverlayWidget *mBadge = nullptr;
};
