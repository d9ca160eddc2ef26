// Slider and spin box editing one value: bounds, step, guarded updates and the delayed report.
#include "gui/SliderValueWidget.h"

#include "gui/DoubleSpinBox.h"
#include "gui/Slider.h"
#include "util/AnimationTiming.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kDelayMs = 200;
// Positions stay well inside int so that differences of two positions fit as well.
constexpr double kPositionLimit = std::numeric_limits<int>::max() / 2;
// A quotient this close to a whole number is that number (1.15 / 0.01 is 114.99999999999999).
constexpr double kRoundingTolerance = 1e-9;

} // namespace

// The signals are connected before the first bounds and value are set, yet construction reports
// nothing: every setter called below raises mUpdating while it touches the controls, and the value
// slots return while it is not 0.
SliderValueWidget::SliderValueWidget(double minimum, double maximum, double step, const QString &suffix,
                                     double value, QWidget *parent, bool delayed)
    : QWidget(parent), mSlider(new Slider(Qt::Horizontal, this)), mSpinBox(new DoubleSpinBox(this)),
      mDelayed(delayed)
{
    mSlider->setTracking(true);
    mDelayTimer.setSingleShot(true);
    mDelayTimer.setInterval(animationDuration(kDelayMs));
    connect(&mDelayTimer, &QTimer::timeout, this, &SliderValueWidget::onTimerTimeOut);
    connect(mSlider, &QSlider::valueChanged, this, &SliderValueWidget::onSliderValueChanged);
    connect(mSlider, &QSlider::sliderPressed, this, &SliderValueWidget::valueChangedStarted);
    connect(mSlider, &QSlider::sliderReleased, this, &SliderValueWidget::onSliderReleased);
    connect(mSpinBox, &QDoubleSpinBox::valueChanged, this, &SliderValueWidget::onSpinBoxValueChanged);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSlider, 1);
    layout->addWidget(mSpinBox);

    // The bounds are stored first: the step's slider single step is measured between them.
    if (!std::isnan(minimum))
        mMinimum = minimum;
    if (!std::isnan(maximum))
        mMaximum = maximum;
    // The step comes first because the bounds are limited and converted to slider positions with
    // it. The value comes last because it is clamped to the bounds and its position depends on the
    // step too.
    setStep(step);
    setMinimum(minimum);
    setMaximum(maximum);
    setSuffix(suffix);
    setValue(value);
}

SliderValueWidget::SliderValueWidget(QWidget *parent)
    : SliderValueWidget(0.0, 100.0, 1.0, QString(), 0.0, parent, false)
{
}

double SliderValueWidget::representable(double value) const
{
    const double limit = kPositionLimit * mStep;
    return std::clamp(value, -limit, limit);
}

// With a step of 0.01, 1.15 gives 114.99999999999999, which is snapped to 115 and not cut to 114,
// while 1.157 gives 115.7 and is cut to 115. NaN yields the current position, so the slider would
// stay put.
int SliderValueWidget::positionOf(double value) const
{
    if (std::isnan(value))
        return mSlider->value();
    // Clamping has to come before the cast below: converting a double beyond the range of int is
    // undefined behaviour.
    double quotient = std::clamp(value / mStep, -kPositionLimit, kPositionLimit);
    const double nearest = std::round(quotient);
    // The tolerance grows with the quotient, since the rounding error of a double is relative to
    // its size.
    if (std::abs(quotient - nearest) <= kRoundingTolerance * std::max(1.0, std::abs(quotient)))
        quotient = nearest;
    return static_cast<int>(std::trunc(quotient));
}

// Passes the stored bounds to both controls. With a minimum of 10 and a maximum of 5 both get the
// range 10 to 10, but mMaximum keeps the 5, so lowering the minimum to 0 later gives 0 to 5.
void SliderValueWidget::applyBounds()
{
    // A new range can move either control's value and make it emit; the guard keeps that from
    // being reported as an edit. It is a counter that returns to its earlier number, so guarded
    // calls can nest.
    QScopedValueRollback<int> guard(mUpdating, mUpdating + 1);
    const double maximum = std::max(mMinimum, mMaximum);
    mSlider->setRange(positionOf(mMinimum), positionOf(maximum));
    mSpinBox->setRange(mMinimum, maximum);
    // Read back from the spin box, which may have clamped its value to the new range.
    mShownValue = mSpinBox->value();
}

void SliderValueWidget::setMinimum(double minimum)
{
    if (std::isnan(minimum)) {
        qWarning() << "SliderValueWidget::setMinimum - refused a minimum that is not a number";
        return;
    }
    mMinimum = representable(minimum);
    applyBounds();
}

void SliderValueWidget::setMaximum(double maximum)
{
    if (std::isnan(maximum)) {
        qWarning() << "SliderValueWidget::setMaximum - refused a maximum that is not a number";
        return;
    }
    mMaximum = representable(maximum);
    applyBounds();
}

void SliderValueWidget::setStep(double step)
{
    if (!std::isfinite(step) || step <= 0.0) {
        qWarning() << "SliderValueWidget::setStep - refused the step" << step << ", keeping" << mStep;
        return;
    }
    mStep = step;
    // Infinite bounds on both sides give no number here: no single step then.
    double units = (mMaximum - mMinimum) / mStep;
    units = units > 0.0 ? std::min(units, kPositionLimit) : 0.0;
    mSlider->setSingleStep(static_cast<int>(std::trunc(units)));
    mSpinBox->setSingleStep(mStep);
    // The stored bounds are limited again because a smaller step lowers what the slider can
    // represent. Bounds cut here are not restored by a larger step later.
    mMinimum = representable(mMinimum);
    mMaximum = representable(mMaximum);
    applyBounds();
}

// The two controls can differ afterwards: with a step of 0.5, 1.7 puts the slider at position 3,
// so value() returns 1.5, while the spin box is given 1.7.
void SliderValueWidget::setValue(double value)
{
    if (std::isnan(value)) {
        qWarning() << "SliderValueWidget::setValue - refused a value that is not a number";
        return;
    }
    // std::clamp needs a lower bound that is not above the upper one, hence the inner maximum.
    value = std::clamp(value, mMinimum, std::max(mMinimum, mMaximum));
    QScopedValueRollback<int> guard(mUpdating, mUpdating + 1);
    mSlider->setValue(positionOf(value));
    mSpinBox->setValue(value);
    mShownValue = mSpinBox->value();
}

void SliderValueWidget::setValueAndNotify(double value)
{
    if (std::isnan(value)) {
        qWarning() << "SliderValueWidget::setValueAndNotify - refused a value that is not a number";
        return;
    }
    setValue(value);
    // Sends the clamped argument and not value(), so listeners get 1.7 even where the slider holds
    // 1.5. The guard inside setValue() has ended by now.
    emit valueChanged(std::clamp(value, mMinimum, std::max(mMinimum, mMaximum)));
}

// value() reads the slider, so it does not change with this call. NaN is ignored without a
// warning.
void SliderValueWidget::setSpinBoxValue(double value)
{
    if (std::isnan(value))
        return;
    QScopedValueRollback<int> guard(mUpdating, mUpdating + 1);
    mSpinBox->setValue(value);
    mShownValue = mSpinBox->value();
}

double SliderValueWidget::value() const
{
    return mSlider->value() * mStep;
}

double SliderValueWidget::minimum() const
{
    return mSlider->minimum() * mStep;
}

double SliderValueWidget::maximum() const
{
    return mSlider->maximum() * mStep;
}

void SliderValueWidget::setSuffix(const QString &suffix)
{
    mSpinBox->setSuffix(suffix);
}

// Fewer decimals can round the spin box's value and make it emit. The guard keeps that quiet, and
// mShownValue takes the rounded number so that a later commit of the same text is no change.
void SliderValueWidget::setDecimals(int decimals)
{
    QScopedValueRollback<int> guard(mUpdating, mUpdating + 1);
    mSpinBox->setDecimals(decimals);
    mShownValue = mSpinBox->value();
}

void SliderValueWidget::reportSliderValue()
{
    const double value = mSlider->value() * mStep;
    {
        // The inner block ends the guard before the signal goes out, so a control changed by the
        // user while a slot runs is not mistaken for an internal update.
        QScopedValueRollback<int> guard(mUpdating, mUpdating + 1);
        mSpinBox->setValue(value);
        mShownValue = mSpinBox->value();
    }
    emit valueChanged(value);
}

void SliderValueWidget::onSliderValueChanged()
{
    if (mUpdating)
        return;
    if (mDelayed) {
        // Starting a running timer restarts it, so a chain of movements gives one report, with the
        // position the slider has when the timer ends.
        mDelayTimer.start();
        return;
    }
    reportSliderValue();
}

void SliderValueWidget::onTimerTimeOut()
{
    reportSliderValue();
}

void SliderValueWidget::onSliderReleased()
{
    // A drag is one step for the panels: a value still waiting is reported before the end.
    if (mDelayTimer.isActive()) {
        // Stopped before reporting, otherwise the timeout would send the same value again after
        // the drag has ended.
        mDelayTimer.stop();
        reportSliderValue();
    }
    emit valueChangedFinished();
}

// Reports at once even in delayed mode, and sends the spin box's own value, which need not be a
// multiple of the step. The slider follows to the nearest position towards zero under the guard,
// so it adds no second report.
void SliderValueWidget::onSpinBoxValueChanged()
{
    if (mUpdating)
        return;
    const double value = mSpinBox->value();
    if (value == mShownValue)
        return;
    // Stored before the signal, so that a repeated report arriving while a slot runs already
    // compares as unchanged.
    mShownValue = value;
    {
        QScopedValueRollback<int> guard(mUpdating, mUpdating + 1);
        mSlider->setValue(positionOf(value));
    }
    emit valueChanged(value);
    update();
}
