/*
 * Builds one cart row from its entry and writes the customer's edits back to it. The constructor
 * creates and fills the fields, connects their signals and then lays them out, while the thumbnail
 * is decoded on a worker and handed over later. A changed number of copies is rounded to the step,
 * stored in the entry and saved with the cart, after which the prices are read again. A value of 0
 * and the trash button share the same question and the same removal. The entry is held by a
 * guarded pointer, so the slots check it before use.
 */
#include "cart/CartItemWidget.h"

#include "cart/CartItem.h"
#include "cart/CartManager.h"
#include "cart/CartOrder.h"
#include "core/SingleBackgroundThread.h"
#include "gui/HeadLineLabel.h"
#include "gui/PixmapLabel.h"
#include "gui/QuantitySpinBox.h"
#include "gui/SvgImageButton.h"
#include "gui/WidgetStyles.h"
#include "model/AttributeValue.h"
#include "model/AttributeValueKey.h"
#include "model/OrderQuantity.h"
#include "model/Product.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageHelper.h"
#include "util/LocalisationUtilities.h"
#include "util/Utilities.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Texts from the cart file and the catalogue are shown as they are, never as markup.
QLabel *plainLabel(const QString &text, QWidget *parent)
{
    // Plain text makes a title such as "<b>A</b>" appear with its brackets instead of in bold.
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

// The largest number of copies the spin box offers: the product's maximum when it names one,
// else 500 times its minimum and step, at most 10000. Minimum and step below 1 count as 1, so
// that a product without them still offers copies.
int maximumCopies(const OrderQuantity &quantity)
{
    constexpr qint64 kUnlimitedCap = 10000;
    if (quantity.max > 0)
        return quantity.max;
    // Minimum 1 and step 5 give 1 * 5 * 500 = 2500 copies; minimum 5 and step 10 give 25000, cut
    // to 10000. The product is formed in 64 bits because 3000 * 3000 * 500 already exceeds an int,
    // and the cap has to apply before the value is narrowed.
    const qint64 minimum = std::max(1, quantity.min);
    const qint64 step = std::max(1, quantity.step);
    return int(std::min(minimum * step * 500, kUnlimitedCap));
}

} // namespace

// Accepts a null entry: the texts then stay empty, the position is 0 and the copies are 0. The
// layout is chosen last because it depends on the position found on the way.
CartItemWidget::CartItemWidget(CartItem *cartItem, bool editable, QWidget *parent)
    : StyleAbleWidget(parent), mCartItem(cartItem)
{
    const Product *product = cartItem ? cartItem->product() : nullptr;
    const OrderQuantity orderQuantity = product ? product->orderQuantity() : OrderQuantity();

    // The picture follows from a worker: decoding a large thumbnail on the GUI thread holds it.
    mThumbnailLabel = new PixmapLabel(QString(), QSize(kThumbnailSide, kThumbnailSide), this);
    mThumbnailLabel->setAlignment(Qt::AlignCenter);
    if (cartItem)
        loadThumbnail(cartItem->thumbnailPath());

    QString headLine;
    if (product) {
        // A product titled like its group is named once: group "Poster" with title "Poster" gives
        // "Poster", with title "Matte" it gives "Poster: Matte".
        headLine = LocalisationUtilities::instance()->translatedProductText(product->group());
        if (product->title() != headLine)
            headLine += QStringLiteral(": ") + product->title();
    }
    mHeadLineLabel = new HeadLineLabel(this);
    mHeadLineLabel->setTextFormat(Qt::PlainText);
    mHeadLineLabel->setText(headLine);

    const QDateTime placed = cartItem ? cartItem->infoPlacedInCartDate() : QDateTime();
    mDateLabel = plainLabel(
        tr("added at %1 to the cart").arg(placed.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"))), this);
    mDateLabel->setObjectName(QStringLiteral("dateLabel"));

    mRemoveButton = new SvgImageButton(this);
    mRemoveButton->setObjectName(QStringLiteral("toolbarTrashButton"));
    mRemoveButton->setVisible(editable);

    int position = 0;
    if (cartItem) {
        // The entry's own cart counts first, the manager's is the fallback. Positions start at 1;
        // an entry that is not in the list has index -1 and so shows 0.
        const CartOrder *cart =
            cartItem->cartOrder() ? cartItem->cartOrder() : CartManager::instance()->cartOrder();
        if (cart)
            position = int(cart->items().indexOf(cartItem)) + 1;
    }
    mPositionLabel = new HeadLineLabel(QStringLiteral("%1.").arg(position), this);
    mPositionLabel->setTextFormat(Qt::PlainText);

    mTitleEdit = new QLineEdit(cartItem ? cartItem->title() : QString(), this);
    mTitleEdit->setObjectName(QStringLiteral("cartItemTitle"));
    mTitleEdit->setReadOnly(!editable);
    // Long titles start at their beginning.
    mTitleEdit->setCursorPosition(0);
    connect(mTitleEdit, &QLineEdit::editingFinished, this, &CartItemWidget::onItemTitleEndEdited);

    auto *details = new QFormLayout;
    details->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    details->setRowWrapPolicy(QFormLayout::DontWrapRows);
    details->setSpacing(3);
    details->addRow(tr("Producttitle:"), mTitleEdit);
    details->addRow(tr("Format:"), plainLabel(product ? product->description() : QString(), this));
    if (product && !product->hasFixedSheetCount())
        details->addRow(tr("Pagecount:"), plainLabel(tr("%1 pages").arg(cartItem->pageCount()), this));
    // A product is only ever taken from an entry, so cartItem is not null inside this block.
    if (product) {
        for (ProductAttributeKey key : product->visibleAttributeKeys()) {
            if (!Product::isListedInSummary(key))
                continue;
            const AttributeValue value = cartItem->attributeValue(key);
            QString text;
            // Checkbox options carry no label of their own here: the notChecked id reads "No" and
            // every other id "Yes". Other options get their label from the product, which also
            // receives the page count, held at INT_MAX so that the cast cannot turn it negative.
            if (value.value(AttributeValueKeys::ischeckboxattribute).toBool())
                text = value.id() == AttributeValueIds::notChecked ? tr("No") : tr("Yes");
            else
                text = product->attributeValueLabel(value,
                                                    int(std::min<quint64>(cartItem->pageCount(), INT_MAX)));
            QLabel *valueLabel = plainLabel(text, this);
            valueLabel->setWordWrap(true);
            details->addRow(withTrailingColon(Product::translatedText(key.text())), valueLabel);
        }
    }

    mUnitPriceLabel = plainLabel(QString(), this);
    mUnitPriceLabel->setObjectName(QStringLiteral("priceLabel"));
    mTotalPriceLabel = plainLabel(QString(), this);
    mTotalPriceLabel->setObjectName(QStringLiteral("priceLabel"));
    mTotalPriceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mTotalLabel = new QLabel(tr("total:"), this);
    // Both price labels must exist by now, as updatePrices writes to them without checking.
    updatePrices();

    mCopiesLabel = new QLabel(tr("Copies:"), this);
    mQuantitySpinBox = new QuantitySpinBox(this);
    mQuantitySpinBox->setSingleStep(orderQuantity.step);
    // The maximum comes before the value because a spin box clamps what it is given to its current
    // range: 250 copies set under a maximum of 99 would become 99.
    mQuantitySpinBox->setMaximum(maximumCopies(orderQuantity));
    // Filled before the signals are connected, so that opening the cart neither saves it nor asks
    // about an entry with 0 copies.
    mQuantitySpinBox->setValue(int(std::min<quint64>(cartItem ? cartItem->quantity() : 0, INT_MAX)));
    mQuantitySpinBox->setReadOnly(!editable);
    // Like every spin box of the kit, the field reports typed copies once it is left (or Return
    // pressed): a digit typed on the way to another number is neither saved nor, as a
    // transitional 0, a question to remove the entry.
    connect(mQuantitySpinBox, &QSpinBox::valueChanged, this, &CartItemWidget::onQuantityChanged);
    // Covers a value that was off the step from the start: showing it sent no change to the slot
    // above, so it is rounded when the field is left.
    connect(mQuantitySpinBox, &QAbstractSpinBox::editingFinished, this,
            &CartItemWidget::onQuantityEditingFinished);

    auto *topLine = new QHBoxLayout;
    topLine->setContentsMargins(0, 0, 0, 0);
    topLine->addWidget(mPositionLabel, 0, Qt::AlignLeft);
    topLine->addWidget(mHeadLineLabel, 0, Qt::AlignLeft);
    topLine->addWidget(mRemoveButton, 0, Qt::AlignLeft);
    topLine->addStretch();

    auto *unitPriceBox = new QVBoxLayout;
    unitPriceBox->setContentsMargins(0, 0, 0, 0);
    unitPriceBox->addWidget(mUnitPriceLabel, 0, Qt::AlignRight);
    auto *secondLine = new QHBoxLayout;
    secondLine->setContentsMargins(0, 0, 0, 0);
    secondLine->addWidget(mDateLabel, 0, Qt::AlignLeft);
    secondLine->addLayout(unitPriceBox);

    auto *priceForm = new QFormLayout;
    priceForm->setRowWrapPolicy(QFormLayout::DontWrapRows);
    priceForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    priceForm->setSpacing(1);
    priceForm->setFormAlignment(Qt::AlignTop | Qt::AlignHCenter);
    priceForm->setLabelAlignment(Qt::AlignRight);
    priceForm->setContentsMargins(0, 0, 0, 0);
    priceForm->addRow(mCopiesLabel, mQuantitySpinBox);
    priceForm->addRow(mTotalLabel, mTotalPriceLabel);
    auto *priceBox = new QHBoxLayout;
    priceBox->addStretch();
    priceBox->addLayout(priceForm);

    auto *textColumn = new QVBoxLayout;
    textColumn->setSpacing(3);
    textColumn->addLayout(topLine);
    textColumn->addLayout(secondLine);
    textColumn->addSpacing(12);
    textColumn->addLayout(details, 1);
    textColumn->addLayout(priceBox);

    auto *thumbnailColumn = new QVBoxLayout;
    thumbnailColumn->addWidget(mThumbnailLabel);
    thumbnailColumn->addStretch();

    auto *boxedText = new QHBoxLayout;
    boxedText->setContentsMargins(0, 0, 0, 0);
    boxedText->addLayout(textColumn);
    boxedText->addSpacing(1);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(0);
    row->addLayout(thumbnailColumn);
    row->addSpacing(20);
    row->addLayout(boxedText);

    // The first editable row goes without the splitter line. Every other row, including all
    // read-only ones, gets it on top, with the side margins moved to the outer layout.
    if (editable && position == 1) {
        row->setContentsMargins(10, 10, 10, 10);
        setLayout(row);
    } else {
        auto *framed = new QVBoxLayout(this);
        framed->setContentsMargins(10, 0, 10, 0);
        framed->setSpacing(0);
        auto *splitter = new StyleAbleWidget(this);
        splitter->setObjectName(QStringLiteral("cartItemWidgetItemSplitter"));
        framed->addWidget(splitter);
        framed->addLayout(row);
    }

    connect(mRemoveButton, &QAbstractButton::clicked, this, &CartItemWidget::onRemoveButtonClicked);
    updateTitleState();
}

// Works on the path and size alone and touches no widget, which is what lets loadThumbnail run it
// on a worker. Each failure gives a null image.
QImage CartItemWidget::readThumbnail(const QString &path, const QSize &size)
{
    QFile file(path);
    const QFileInfo info(path);
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (!info.isFile() || info.size() > MaximumThumbnailBytes || !file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    const QSize fullSize = ImageHelper::imageSizeFromHeader(bytes);
    if (!fullSize.isValid() || fullSize.isEmpty())
        return QImage();
    // A 4000 x 3000 picture fitted into 180 x 180 becomes 180 x 135. One of 10000 x 10 would get
    // height 0, which expandedTo raises to 1. A small 100 x 50 picture would grow to 180 x 90, and
    // boundedTo keeps it at 100 x 50.
    const QSize fitted = fullSize.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return ImageHelper::readScaledImage(bytes, fitted.boundedTo(fullSize));
}

void CartItemWidget::loadThumbnail(const QString &path)
{
    // The picture is read in device pixels: at a ratio of 2 it is fitted into 360 x 360 and still
    // covers 180 x 180 on screen.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize size = QSize(kThumbnailSide, kThumbnailSide) * ratio;
    // Shared by both functions below: the worker fills the image, the completion reads it, and it
    // lives until the last of them is gone.
    auto image = std::make_shared<QImage>();
    // The row may be deleted while the worker reads, so the completion checks this pointer before
    // it touches any member.
    QPointer<CartItemWidget> row(this);
    mThumbnailLoading = true;
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority, [path, size, image] { *image = readThumbnail(path, size); },
        [row, image, ratio] {
            if (!row)
                return;
            // Cleared for a failed read too, so isThumbnailLoading does not stay true for a
            // picture that never comes.
            row->mThumbnailLoading = false;
            if (!image->isNull()) {
                // Without the ratio a 360 pixel wide image would count as 360 wide instead of 180.
                image->setDevicePixelRatio(ratio);
                row->mThumbnailLabel->setPicture(*image);
            }
        },
        nullptr, this);
}

void CartItemWidget::updatePrices()
{
    if (!mCartItem)
        return;
    mUnitPriceLabel->setText(mCartItem->unitPriceText(false));
    mTotalPriceLabel->setText(mCartItem->totalPrice(false).toString());
}

void CartItemWidget::updateTitleState()
{
    if (!mTitleEdit)
        return;
    // A style sheet does not follow a changed dynamic property by itself, so the edit is polished
    // again afterwards.
    mTitleEdit->setProperty("titlenotchanged", !(mCartItem && mCartItem->titleChanged()));
    repolish(mTitleEdit);
}

void CartItemWidget::onItemTitleEndEdited()
{
    if (!mCartItem || !mTitleEdit)
        return;
    const QString text = mTitleEdit->displayText();
    // An empty title is not accepted: the field goes back to the title the entry still has.
    if (!text.isEmpty())
        mCartItem->setTitle(text);
    else
        mTitleEdit->setText(mCartItem->title());
    updateTitleState();
}

// Takes the new value through rounding, the removal question at 0, and storing. Each setValue in
// here is blocked from signalling, otherwise it would enter this slot again.
void CartItemWidget::onQuantityChanged(int value)
{
    if (!mCartItem)
        return;
    // Typed copies arrive as the field is left, together with its end of editing: rounded to the
    // step here, they are saved once instead of once as typed and once more as rounded.
    const int rounded = roundedToStep(value);
    if (rounded != value) {
        const QSignalBlocker blocker(mQuantitySpinBox);
        mQuantitySpinBox->setValue(rounded);
        // Read back because the box may have clamped the rounded value to its range.
        value = mQuantitySpinBox->value();
    }
    // An unchanged quantity needs no save. 0 passes on even when the entry already holds 0, so
    // that the question is still asked.
    if (value != 0 && quint64(value) == mCartItem->quantity())
        return;
    if (value == 0) {
        if (askRemoveItem())
            return;
        // The question runs its own event loop, in which the entry may have been deleted; the
        // guarded pointer is then null.
        if (!mCartItem)
            return;
        // The copies go back to the product's minimum, within what the box offers; a kept entry
        // orders at least one copy.
        const int minimum = mCartItem->product() ? CartItem::minimumOrderQuantity(*mCartItem->product()) : 1;
        {
            const QSignalBlocker blocker(mQuantitySpinBox);
            mQuantitySpinBox->setValue(minimum);
        }
        value = mQuantitySpinBox->value();
    }
    // The entry takes the copies before the cart is saved, so the save includes them, and
    // listeners hear of the change only after it.
    mCartItem->setQuantity(quint64(value));
    if (CartOrder *cart = CartManager::instance()->cartOrder()) {
        cart->save();
        emit cart->quantityChanged();
    }
    updatePrices();
}

// With step 25, 60 becomes 50. A value below the step becomes 0, so 20 leads on to the removal
// question unless 20 is the product's minimum.
int CartItemWidget::roundedToStep(int value) const
{
    const int step = mQuantitySpinBox->singleStep();
    if (step < 2 || value % step == 0)
        return value;
    // The product's minimum itself stands, even off the step: it is what answering No to the
    // removal question puts back, and rounding it down would ask the question again.
    const Product *product = mCartItem ? mCartItem->product() : nullptr;
    if (product && value == product->orderQuantity().min)
        return value;
    return value - value % step;
}

// The signal is left unblocked here on purpose of the flow: a corrected value reaches
// onQuantityChanged, which stores and saves it.
void CartItemWidget::onQuantityEditingFinished()
{
    const int value = mQuantitySpinBox->value();
    const int rounded = roundedToStep(value);
    if (rounded != value)
        mQuantitySpinBox->setValue(rounded);
}

// Blocks until answered. No is the default button, so pressing Return does not remove anything.
bool CartItemWidget::confirmRemoval() const
{
    QMessageBox box(QMessageBox::Question, tr("remove position"),
                    tr("Do you want to delete the position %1 from the cart?")
                        .arg(mCartItem ? mCartItem->title() : QString()),
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The signal is sent even when there was no cart or entry to remove, so the view rebuilds its rows
// in either case.
void CartItemWidget::removeItem()
{
    if (CartOrder *cart = CartManager::instance()->cartOrder(); cart && mCartItem)
        cart->removeItem(mCartItem, true);
    emit cartItemRemoved();
}

bool CartItemWidget::askRemoveItem()
{
    if (!confirmRemoval())
        return false;
    removeItem();
    return true;
}

void CartItemWidget::onRemoveButtonClicked()
{
    // The event is sent only after a Yes, and before the entry is removed.
    if (!mCartItem || !confirmRemoval())
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project,
                                                  QStringLiteral("RemoveFromUploadlist"), QString(), -1);
    removeItem();
}
