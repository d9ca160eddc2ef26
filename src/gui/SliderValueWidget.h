// A slider and a spin box side by side that edit one real value in steps: the slider's position
// is the value divided by the step. In delayed mode slider movements are reported only after
// 200 ms without movement (and at the latest when the handle is released). `valueChangedStarted`
// and `valueChangedFinished` bracket a drag of the handle, so that a panel makes one undo step of
// it.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class DoubleSpinBox;
class Slider;

class SliderValueWidget : public QWidget
{
    Q_OBJECT

public:
    // Builds the controls, applies the step, then the minimum and the maximum, sets the suffix and
    // the value (no signal).
    SliderValueWidget(double minimum, double maximum, double step, const QString &suffix, double value,
                      QWidget *parent = nullptr, bool delayed = false);
    // Minimum 0, maximum 100, step 1, value 0, no suffix, not delayed.
    explicit SliderValueWidget(QWidget *parent = nullptr);

    // The bounds go to the slider divided by the step, to the spin box as they are. A bound that
    // is not a number is refused with a warning; a minimum above the maximum leaves both controls
    // at the minimum.
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    // The value of one slider unit; a step that is not a positive number is refused with a
    // warning (the previous one stays).
    void setStep(double step);

    // Moves both controls to the value (clamped to the bounds), without a signal. A value that is
    // not a number is refused with a warning.
    void setValue(double value);
    // `setValue`, then `valueChanged`.
    void setValueAndNotify(double value);
    // Only the spin box takes the value; the slider stays.
    virtual void setSpinBoxValue(double value);

    // The slider's position, bounds and the step in values.
    double value() const;
    double minimum() const;
    double maximum() const;
    double step() const { return mStep; }

    void setSuffix(const QString &suffix);
    void setDecimals(int decimals);

    Slider *slider() const { return mSlider; }
    DoubleSpinBox *spinBox() const { return mSpinBox; }
    bool isDelayed() const { return mDelayed; }

signals:
    void valueChanged(double value);
    void valueChangedStarted();
    void valueChangedFinished();

private slots:
    void onSliderValueChanged();
    void onSpinBoxValueChanged();
    void onTimerTimeOut();
    void onSliderReleased();

private:
    // The slider position of a value: value / step truncated towards zero, where a value within
    // rounding of a multiple of the step counts as that multiple; clamped to the positions a
    // slider can hold.
    int positionOf(double value) const;
    // A finite value within what the slider can represent at the current step.
    double representable(double value) const;
    void applyBounds();
    void reportSliderValue();

    // The value the spin box showed when the widget last set or reported it: the spin box's
    // repeated report of an unchanged value (Return after typing) is no change.
    double mShownValue = 0.0;
    int mUpdating = 0;
    Slider *mSlider;
    DoubleSpinBox *mSpinBox;
    double mStep = 1.0;
    double mMinimum = 0.0;
    double mMaximum = 100.0;
    QTimer mDelayTimer;
    bool mDelayed;
};
