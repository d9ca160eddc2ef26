// One marked eye in the red-eye panel: a selection indicator, the threshold as a whole
// percentage and a delete button; it owns the eye's marker on the effect display's tile.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class PixelWidget;
class QLabel;
class RedEye;
class RedEyeRemovalEffectWidget;
class RedEyeRemovalGraphics;
class SliderValueWidget;
class SvgImageButton;

class RedEyeWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    RedEyeWidget(RedEye *redEye, RedEyeRemovalEffectWidget *panel);
    // Deletes the marker when it still exists.
    ~RedEyeWidget() override;

    RedEye *redEye() const;
    RedEyeRemovalEffectWidget *panel() const;
    // Null when the effect display showed no tile when the row was built, or once the marker was
    // deleted from outside.
    RedEyeRemovalGraphics *marker() const;
    // Deletes the marker now (the row itself may still live a little).
    void deleteMarker();

    PixelWidget *selectionIndicator() const { return mSelectionIndicator; }
    QLabel *label() const { return mLabel; }
    SliderValueWidget *thresholdControl() const { return mThreshold; }
    SvgImageButton *deleteButton() const { return mDeleteButton; }

signals:
    void removeClicked();

public slots:
    void onSliderChanged(double value);
    void onSelectionChanged();

private:
    QPointer<RedEye> mRedEye;
    QPointer<RedEyeRemovalEffectWidget> mPanel;
    PixelWidget *mSelectionIndicator = nullptr;
    QLabel *mLabel = nullptr;
    SliderValueWidget *mThreshold = nullptr;
    SvgImageButton *mDeleteButton = nullptr;
    QPointer<RedEyeRemovalGraphics> mMarker;
};
