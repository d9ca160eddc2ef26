// The panel that floats above an image box (or a background image) while the photo inside its
// frame is edited: a scale slider, a rotation slider and the close button that ends the edit
// mode. The selection frame creates, places, shows and hides it.
//
// A slider drag is one undo step (a grouped change on the box's project, with the box's
// "isImageScaling" or "isImageRotating" flag set while it is open); a value typed into a spin box
// is one step of the box's setter. A turn enlarges the photo, when needed, until it covers the
// frame again. The sliders follow changes of the box made elsewhere (undo, the handles).
#pragma once

#include "gui/StyleAbleWidget.h"
#include "model/PropertyKeyType.h"

#include <QPointer>
#include <QVariant>

class ImageItem;
class ImageItemGraphics;
class ItemGraphics;
class PropertyObserver;
class SliderValueWidget;
class SvgImageButton;

class ImageItemPopoverWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    // `graphics` should be the graphics of an image box; with other graphics the popover is
    // empty and changes nothing.
    ImageItemPopoverWidget(ItemGraphics *graphics, QWidget *parent = nullptr);
    // Closes a drag that is still open as one undo step.
    ~ImageItemPopoverWidget() override;

    // The graphics of the edited box; null once they are gone.
    ImageItemGraphics *imageItemGraphics() const;
    ImageItem *imageItem() const;

    SliderValueWidget *scaleSlider() const { return mScaleSlider; }
    SliderValueWidget *rotationSlider() const { return mRotationSlider; }
    SvgImageButton *closeButton() const { return mCloseButton; }

    QSize sizeHint() const override;

    // The scale 0.5..3 shown as 0..100 %, and back; the rotation [0, 360) shown as (-180, 180],
    // and back.
    static double scaleToPercent(double scale);
    static double percentToScale(double percent);
    static double rotationToSlider(double rotation);
    static double sliderToRotation(double value);

    // The most enlargement steps one turn may take; a photo that never covers the frame (an empty
    // size) stops earlier, when its rectangle is empty or its scale no longer grows.
    static constexpr int kMaximumCoverSteps = 100;

public slots:
    void onScaleSliderStarted();
    void onScaleSliderValueChanged(double value);
    void onRotationSliderStarted();
    void onRotationSliderValueChanged(double value);
    void onEndChangeAction();
    void onMaskButtonClicked();
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);

protected:
    // Hidden while a slider is still held, the popover gets no release: the drag closes here.
    void hideEvent(QHideEvent *event) override;

private:
    void startGroupedChange(const QString &text, const char *flagProperty);
    // Whether the photo, as the box now shows it, leaves part of the frame uncovered.
    bool frameUncovered() const;
    // Enlarges the photo step by step until it covers the frame (bounded).
    void coverFrame();

    QPointer<ImageItemGraphics> mGraphics;
    QPointer<ImageItem> mImageItem;
    SliderValueWidget *mScaleSlider = nullptr;
    SliderValueWidget *mRotationSlider = nullptr;
    SvgImageButton *mScaleButton = nullptr;
    SvgImageButton *mRotateButton = nullptr;
    SvgImageButton *mCloseButton = nullptr;
    bool mUpdating = false;
};
