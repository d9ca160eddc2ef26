// The summary of the image effects of the selected image box: a tile naming the effect preset the
// box's effects equal ("User" when they equal none) with a preview of the box, and a button that
// opens the effect editor, as a press anywhere on the tile does. Only a box of the class
// `ImageItem` itself is summed up; it is kept guarded.
//
// While the panel is hidden (the side bar shows another tab, the effect editor is open) the
// summary is not rebuilt: it is marked and rebuilt once when the panel is shown again, so that
// a run of effect changes costs nothing while nobody sees the tile.
#pragma once

#include "gui/PropertyWidget.h"

#include <QPointer>

class BackgroundClickLabel;
class ImageItem;
class NonHideAbleSideBarContainerWidget;
class SvgImageButton;

class EffectPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit EffectPropertyWidget(QWidget *parent = nullptr);
    ~EffectPropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Fills the tile and the button from the box; nothing without a box or while the panel's
    // updating guard is set.
    void updateSummary();

    NonHideAbleSideBarContainerWidget *section() const { return mSection; }
    SvgImageButton *effectButton() const { return mEffectButton; }
    BackgroundClickLabel *previewTile() const { return mPreviewTile; }
    ImageItem *imageBox() const;
    // Whether a summary waits for the panel to be shown.
    bool isSummaryPending() const { return mSummaryPending; }

    static QString backgroundWithoutEffects();
    static QString backgroundWithEffects();

public slots:
    void onOpenEffectEditor();

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillSummary(ImageItem *box);

    NonHideAbleSideBarContainerWidget *mSection = nullptr;
    SvgImageButton *mEffectButton = nullptr;
    QPointer<ImageItem> mImageBox;
    BackgroundClickLabel *mPreviewTile = nullptr;
    bool mSummaryPending = false;
};
