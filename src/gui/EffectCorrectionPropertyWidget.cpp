// The image correction panel.
#include "gui/EffectCorrectionPropertyWidget.h"

#include "gui/EditorSelectionState.h"
#include "gui/EffectPropertyWidget.h"
#include "gui/EffectValueWidget.h"
#include "gui/FlatImageButton.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/TransparentWidget.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageItem.h"
#include "services/GoogleAnalyticsManager.h"

#include <QVBoxLayout>

EffectCorrectionPropertyWidget::EffectCorrectionPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Image editing"));
    setContainer(mSection);

    mCorrectionHolder = new TransparentWidget(this);

    mBackButton = new FlatImageButton(tr("Back to Original Image"));
    mBackButton->setToolTip(tr("reset changes to image"));
    connect(mBackButton, &FlatImageButton::hoverStateChanged, this,
            &EffectCorrectionPropertyWidget::onBackButtonHoverStateChanged);

    mSection->addWrappedWidget(mCorrectionHolder);
    mSection->addWrappedWidget(mBackButton);

    mEffectSummary = new EffectPropertyWidget(this);
    mSection->addWidget(mEffectSummary);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

EffectCorrectionPropertyWidget::~EffectCorrectionPropertyWidget() = default;

ImageItem *EffectCorrectionPropertyWidget::imageBox() const
{
    return mImageBox.data();
}

EffectValueWidget *EffectCorrectionPropertyWidget::correctionRow() const
{
    return mCorrectionRow.data();
}

ImageEffect *EffectCorrectionPropertyWidget::correctionEffect() const
{
    const ImageItem *box = mImageBox.data();
    return box ? box->imageCorrectionEffect() : nullptr;
}

void EffectCorrectionPropertyWidget::enablePreview()
{
    if (ImageItem *box = mImageBox.data())
        box->enableCorrectionEffectPreview();
}

void EffectCorrectionPropertyWidget::setSelectionState(const EditorSelectionState &state)
{
    mEffectSummary->setSelectionState(state);
    PropertyWidget::setSelectionState(state);
}

void EffectCorrectionPropertyWidget::connectSignals()
{
    connect(mBackButton, &QAbstractButton::clicked, this,
            &EffectCorrectionPropertyWidget::onBackToOriginalImage, Qt::UniqueConnection);
    PropertyWidget::connectSignals();
}

void EffectCorrectionPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    if (mRefreshing)
        return;
    mEffectSummary->updateFromSelection(state);
    PropertyWidget::updateFromSelection(state);
    mSection->setCollapsible(false);
    mRefreshing = true;
    const QList<Item *> boxes = state.selection.items(QStringLiteral("ImageItem"));
    mImageBox = boxes.isEmpty() ? nullptr : qobject_cast<ImageItem *>(boxes.constFirst());
    if (ImageItem *box = mImageBox.data())
        box->enableCorrectionEffectPreview();
    if (ImageEffect *effect = correctionEffect()) {
        showCorrectionRow(effect);
        revealAgain();
    } else {
        mHiddenWithoutCorrection = true;
        hide();
    }
    mRefreshing = false;
}

void EffectCorrectionPropertyWidget::showCorrectionRow(ImageEffect *effect)
{
    auto *row = new EffectValueWidget(effect, false, this);
    connect(row, &EffectValueWidget::onEffectActiveChanged, this,
            &EffectCorrectionPropertyWidget::onEffectActiveChanged);
    row->setContentsMargins(0, 0, 0, 0);
    if (QLayout *rowLayout = row->layout())
        rowLayout->setContentsMargins(0, 0, 0, 0);

    // Everything the holder held goes: its layout now, the widgets once the event in hand is
    // over (an old row may be the sender of the signal that led here).
    delete mCorrectionHolder->layout();
    const QList<QWidget *> children =
        mCorrectionHolder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        child->hide();
        child->deleteLater();
    }
    auto *holderLayout = new QVBoxLayout(mCorrectionHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    row->setParent(mCorrectionHolder);
    holderLayout->addWidget(row);
    row->show();
    mCorrectionRow = row;
}

void EffectCorrectionPropertyWidget::revealAgain()
{
    if (!mHiddenWithoutCorrection)
        return;
    mHiddenWithoutCorrection = false;
    // Between rebuilds the side bar holds its panels without parent: showing one then would make
    // it a window of its own. Its next layout shows it instead.
    if (parentWidget())
        show();
    else
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

void EffectCorrectionPropertyWidget::onBackButtonHoverStateChanged(bool hovered)
{
    if (ImageItem *box = mImageBox.data())
        box->setCorrectionEffectPreview(!hovered);
}

void EffectCorrectionPropertyWidget::onBackToOriginalImage()
{
    if (ImageEffect *effect = correctionEffect())
        effect->applyDefaultValues();
}

void EffectCorrectionPropertyWidget::onEffectActiveChanged(bool active)
{
    if (!mImageBox)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::SideBar,
                                                  active ? QStringLiteral("ImageCorrectionEnabled")
                                                         : QStringLiteral("ImageCorrectionDisabled"));
}

void EffectCorrectionPropertyWidget::onPropertyDidChange(PropertyObserver *property,
                                                         PropertyKeyType propertyKey, QVariant, QVariant)
{
    // The row follows its effect by itself. When the box takes another correction (a pasted
    // photo content, an undo) the row of that one takes the place of the old row, which must
    // write nothing into an effect the box no longer uses; without a correction the old row is
    // stopped, and the next update hides the panel.
    ImageItem *box = mImageBox.data();
    EffectValueWidget *row = mCorrectionRow.data();
    if (!box || !row || property != box || propertyKey != ImageItem::imageCorrectionEffectPropertyKey() ||
        row->effect() == box->imageCorrectionEffect())
        return;
    if (ImageEffect *effect = box->imageCorrectionEffect())
        showCorrectionRow(effect);
    else
        row->setEnabled(false);
}
