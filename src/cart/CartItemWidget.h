// One row of the cart view: the entry's thumbnail, product, options, title, copies and prices,
// with a trash button. Editable rows let the customer rename the entry and change its copies; a
// copies value of 0 and the trash button ask whether the entry is to be removed. After its entry
// was removed the row only emits cartItemRemoved; the view rebuilds its rows then.
//
// The style sheet relies on the object names ("cartItemTitle", "toolbarTrashButton",
// "cartItemWidgetItemSplitter", "headLineLabel", "dateLabel", "priceLabel") and on the title
// edit's dynamic property "titlenotchanged".
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class CartItem;
class HeadLineLabel;
class PixmapLabel;
class QLabel;
class QLineEdit;
class QuantitySpinBox;
class SvgImageButton;

class CartItemWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The thumbnail's fixed size.
    static constexpr int kThumbnailSide = 180;

    CartItemWidget(CartItem *cartItem, bool editable, QWidget *parent = nullptr);

    CartItem *cartItem() const { return mCartItem; }
    QLineEdit *titleEdit() const { return mTitleEdit; }
    QuantitySpinBox *quantitySpinBox() const { return mQuantitySpinBox; }
    QLabel *unitPriceLabel() const { return mUnitPriceLabel; }
    QLabel *totalPriceLabel() const { return mTotalPriceLabel; }
    SvgImageButton *removeButton() const { return mRemoveButton; }
    PixmapLabel *thumbnailLabel() const { return mThumbnailLabel; }
    // While the thumbnail is read on its worker; the label shows nothing until then.
    bool isThumbnailLoading() const { return mThumbnailLoading; }

    // Thumbnail files above this size are not read.
    static constexpr qint64 MaximumThumbnailBytes = 64 * 1024 * 1024;
    // The thumbnail at `path` scaled to fit `size` (aspect kept); null when the file is missing,
    // too large, no image or beyond the image reader's allocation limit. Any thread.
    static QImage readThumbnail(const QString &path, const QSize &size);

signals:
    void cartItemRemoved();

public slots:
    void onQuantityChanged(int value);
    void onQuantityEditingFinished();
    void onRemoveButtonClicked();
    void onItemTitleEndEdited();

private:
    // The removal question; on Yes the entry leaves the cart with its files and the row emits
    // cartItemRemoved. True when the entry was removed.
    bool askRemoveItem();
    bool confirmRemoval() const;
    // `value` rounded down to the spin box's step (a step below 2 rounds nothing), the product's
    // minimum left as it is.
    int roundedToStep(int value) const;
    void removeItem();
    void updateTitleState();
    void updatePrices();
    // Reads the thumbnail on a worker thread and hands it to the label.
    void loadThumbnail(const QString &path);

    QPointer<CartItem> mCartItem;
    PixmapLabel *mThumbnailLabel = nullptr;
    HeadLineLabel *mHeadLineLabel = nullptr;
    QLabel *mDateLabel = nullptr;
    HeadLineLabel *mPositionLabel = nullptr;
    QLineEdit *mTitleEdit = nullptr;
    QuantitySpinBox *mQuantitySpinBox = nullptr;
    QLabel *mUnitPriceLabel = nullptr;
    QLabel *mTotalPriceLabel = nullptr;
    QLabel *mTotalLabel = nullptr;
    QLabel *mCopiesLabel = nullptr;
    SvgImageButton *mRemoveButton = nullptr;
    bool mThumbnailLoading = false;
};
