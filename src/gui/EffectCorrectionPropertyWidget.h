// The section "Image editing" of a selected image box: the row of the box's brightness, contrast
// and saturation correction (without switch), a button that resets the correction and, while the
// pointer rests on it, shows the page without the correction, and below them the image effect
// summary. A box without correction hides the whole panel. The box is kept guarded: once it is
// gone the slots do nothing.
#pragma once

#include "gui/PropertyWidget.h"

#include <QPointer>

class EffectPropertyWidget;
class EffectValueWidget;
class FlatImageButton;
class ImageEffect;
class ImageItem;
class SideBarContainerWidget;
class TransparentWidget;

class EffectCorrectionPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit EffectCorrectionPropertyWidget(QWidget *parent = nullptr);
    ~EffectCorrectionPropertyWidget() override;

    // Handed to the summary first, then to the base.
    void setSelectionState(const EditorSelectionState &state) override;
    // The summary first, then the correction row of the first image box; skipped while an update
    // of this panel runs.
    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // The box's correction effect; null without a box.
    ImageEffect *correctionEffect() const;
    SideBarContainerWidget *section() const { return mSection; }
    TransparentWidget *correctionHolder() const { return mCorrectionHolder; }
    FlatImageButton *backButton() const { return mBackButton; }
    EffectPropertyWidget *effectSummary() const { return mEffectSummary; }
    ImageItem *imageBox() const;
    // The row of the shown correction; null when none is shown.
    EffectValueWidget *correctionRow() const;
    bool isRefreshing() const { return mRefreshing; }

public slots:
    // Shows the box's correction on the page again; nothing without a box. The Details side bar
    // calls it by name before every panel it hands out.
    void enablePreview();

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onBackToOriginalImage();
    void onEffectActiveChanged(bool active);
    void onBackButtonHoverStateChanged(bool hovered);

private:
    void showCorrectionRow(ImageEffect *effect);
    // Undoes the panel's own hiding when it shows a correction again.
    void revealAgain();

    QPointer<ImageItem> mImageBox;
    SideBarContainerWidget *mSection = nullptr;
    TransparentWidget *mCorrectionHolder = nullptr;
    FlatImageButton *mBackButton = nullptr;
    bool mRefreshing = false;
    EffectPropertyWidget *mEffectSummary = nullptr;
    QPointer<EffectValueWidget> mCorrectionRow;
    bool mHiddenWithoutCorrection = false;
};
