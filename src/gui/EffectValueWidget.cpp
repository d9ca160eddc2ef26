// Effect row: the controls of the effect's definition, bound both ways under the updating guard.
#include "gui/EffectValueWidget.h"

#include "gui/CheckBox.h"
#include "gui/Slider.h"
#include "gui/SliderValueWidget.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "util/Utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Every range has this many slider steps.
constexpr double kSliderSteps = 100.0;
// A range at least this wide is shown as whole percentages.
constexpr double kPercentRange = 100.0;

// A number a slider can show for a stored value: a value that is not a number shows the
// parameter's default (or the minimum), an infinite one the nearer bound; the widget clamps the
// rest into its range.
double shownValue(const QVariant &value, const EffectParameterDefinition &definition)
{
    const double minimum = definition.minimum.toDouble();
    const double maximum = std::max(minimum, definition.maximum.toDouble());
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok || std::isnan(number)) {
        number = definition.defaultValue.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            number = minimum;
    }
    return std::clamp(number, minimum, maximum);
}

} // namespace

EffectValueWidget::EffectValueWidget(ImageEffect *effect, bool showSwitch, QWidget *parent)
    : StyleAbleWidget(parent), mEffect(effect)
{
    mLayout = new QVBoxLayout;
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(10);

    mContent = new TransparentWidget(this);
    mContent->setObjectName(QStringLiteral("EffectValueWidgetContent"));
    auto *contentLayout = new QVBoxLayout(mContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    const EffectDefinition definition = ImageEffectFactory::effectDefinition(effect);
    if (showSwitch) {
        auto *switchLayout = new QHBoxLayout;
        switchLayout->setContentsMargins(0, 0, 0, 0);
        switchLayout->setSpacing(10);
        mSwitch = new SwitchCheckBox(definition.displayName, this);
        switchLayout->addWidget(mSwitch);
        const bool enabled = effect && effect->enabled();
        mSwitch->setChecked(enabled);
        // Connected after the initial state, so that building the row writes nothing.
        connect(mSwitch, &QCheckBox::stateChanged, this, &EffectValueWidget::onEffectEnableChanged);
        mContent->setVisible(enabled);
        mLayout->addLayout(switchLayout);
    }
    mLayout->addWidget(mContent);

    for (const EffectParameterDefinition &parameter : definition.parameters) {
        auto *parameterLayout = new QVBoxLayout;
        parameterLayout->setContentsMargins(0, 0, 0, 0);
        parameterLayout->setSpacing(5);
        QWidget *control = createControl(parameter);
        if (parameter.kind == EffectParameterDefinition::CheckBox) {
            parameterLayout->addWidget(control);
            parameterLayout->addSpacing(10);
        } else {
            parameterLayout->addWidget(new QLabel(withoutTrailingColon(parameter.displayName), mContent));
            parameterLayout->addWidget(control);
        }
        contentLayout->addLayout(parameterLayout);
        mControls.insert(control, parameter);
        mControlOrder.append(control);
    }

    if (RootPropertyObserver *root = effect ? PropertyObserver::rootObserver(effect) : nullptr)
        connect(root, &PropertyObserver::propertyDidChange, this, &EffectValueWidget::onPropertyDidChange);

    setLayout(mLayout);
}

EffectValueWidget::~EffectValueWidget()
{
    // A drag still held when the row goes is one finished step, not an open change.
    endOwnGroupedChange();
}

ImageEffect *EffectValueWidget::effect() const
{
    return mEffect.data();
}

QWidget *EffectValueWidget::controlFor(PropertyKeyType key) const
{
    for (auto it = mControls.cbegin(); it != mControls.cend(); ++it) {
        if (it.value().propertyName == key)
            return it.key();
    }
    return nullptr;
}

QWidget *EffectValueWidget::createControl(const EffectParameterDefinition &definition)
{
    QWidget *control = definition.kind == EffectParameterDefinition::CheckBox ? createCheckBox(definition)
                                                                              : createSlider(definition);
    const PropertyKeyType key = definition.propertyName;
    if (key == PropertyKey::autoCorrect)
        control->setToolTip(tr("correct image automatically"));
    else if (key == PropertyKey::brightness)
        control->setToolTip(tr("change brightness"));
    else if (key == PropertyKey::contrast)
        control->setToolTip(tr("change contrast"));
    else if (key == PropertyKey::saturation)
        control->setToolTip(tr("change saturation"));
    return control;
}

QWidget *EffectValueWidget::createSlider(const EffectParameterDefinition &definition)
{
    const double minimum = definition.minimum.toDouble();
    const double maximum = definition.maximum.toDouble();
    const double range = maximum - minimum;
    const bool percent = range >= kPercentRange;
    const double value =
        shownValue(mEffect ? mEffect->parameterValue(definition) : definition.defaultValue, definition);
    auto *slider = new SliderValueWidget(minimum, maximum, range / kSliderSteps,
                                         percent ? QStringLiteral("%") : QString(), value, this, true);
    if (percent) {
        slider->setDecimals(0);
        // The number box rounds to its decimals: the value is shown again once they are set.
        slider->setValue(value);
    }
    connect(slider, &SliderValueWidget::valueChanged, this, &EffectValueWidget::onSliderChanged);
    connect(slider, &SliderValueWidget::valueChangedStarted, this, &EffectValueWidget::onSliderStarted);
    connect(slider, &SliderValueWidget::valueChangedFinished, this, &EffectValueWidget::onSliderFinished);
    return slider;
}

QWidget *EffectValueWidget::createCheckBox(const EffectParameterDefinition &definition)
{
    auto *checkBox = new CheckBox(withoutTrailingColon(definition.displayName), this);
    if (mEffect)
        checkBox->setChecked(mEffect->parameterValue(definition).toBool());
    connect(checkBox, &QAbstractButton::toggled, this, &EffectValueWidget::onCheckboxChanged);
    return checkBox;
}

EffectParameterDefinition EffectValueWidget::senderDefinition() const
{
    return mControls.value(qobject_cast<QWidget *>(sender()));
}

void EffectValueWidget::onDeleteClicked()
{
    if (ImageEffect *effect = mEffect.data())
        emit deleteEffect(effect);
}

void EffectValueWidget::onEffectEnableChanged()
{
    ImageEffect *effect = mEffect.data();
    if (!effect || !mSwitch)
        return;
    const bool on = mSwitch->isChecked();
    effect->setEnabled(on);
    mContent->setVisible(on && !ImageEffectFactory::effectDefinition(effect).parameters.isEmpty());
}

void EffectValueWidget::onSliderStarted()
{
    const EffectParameterDefinition definition = senderDefinition();
    ImageEffect *effect = mEffect.data();
    if (!effect || definition.propertyName.isNull() || PropertyObserver::isGroupedChangeOpen(effect))
        return;
    PropertyObserver::beginGroupedChange(effect, tr("%1 changed").arg(definition.displayName), nullptr,
                                         nullptr);
    if (PropertyObserver::isGroupedChangeOpen(effect))
        mOpenedOn = PropertyObserver::rootObserver(effect);
}

void EffectValueWidget::onSliderFinished()
{
    ImageEffect *effect = mEffect.data();
    mOpenedOn.clear();
    if (!effect || !PropertyObserver::isGroupedChangeOpen(effect))
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    PropertyObserver::endGroupedChange(effect);
}

void EffectValueWidget::endOwnGroupedChange()
{
    if (!mOpenedOn)
        return;
    // A slider still held is let go first: its release delivers a value still waiting in its
    // delay and ends the step as a release would.
    for (QWidget *control : std::as_const(mControlOrder)) {
        auto *slider = qobject_cast<SliderValueWidget *>(control);
        if (slider && slider->slider()->isSliderDown())
            slider->slider()->setSliderDown(false);
    }
    RootPropertyObserver *root = mOpenedOn.data();
    mOpenedOn.clear();
    if (!root || !root->isGroupedChangeOpen())
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    root->endGroupedChange();
}

void EffectValueWidget::hideEvent(QHideEvent *event)
{
    endOwnGroupedChange();
    StyleAbleWidget::hideEvent(event);
}

void EffectValueWidget::onSliderChanged(double value)
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    const EffectParameterDefinition definition = senderDefinition();
    if (ImageEffect *effect = mEffect.data(); effect && !definition.propertyName.isNull())
        effect->setParameterValue(definition, value);
}

void EffectValueWidget::onCheckboxChanged(bool checked)
{
    if (mUpdating)
        return;
    {
        QScopedValueRollback<bool> guard(mUpdating, true);
        const EffectParameterDefinition definition = senderDefinition();
        if (ImageEffect *effect = mEffect.data(); effect && !definition.propertyName.isNull())
            effect->setParameterValue(definition, checked);
    }
    emit onEffectActiveChanged(checked);
}

void EffectValueWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                            const QVariant &, const QVariant &newValue)
{
    ImageEffect *effect = mEffect.data();
    if (mUpdating || !effect || property != effect)
        return;
    const EffectParameterDefinition definition = ImageEffectFactory::parameterDefinition(effect, propertyKey);
    if (definition.propertyName.isNull())
        return;
    QWidget *control = controlFor(propertyKey);
    if (!control)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    if (auto *slider = qobject_cast<SliderValueWidget *>(control))
        slider->setValue(shownValue(newValue, definition));
    else if (auto *checkBox = qobject_cast<QCheckBox *>(control))
        checkBox->setChecked(newValue.toBool());
}
