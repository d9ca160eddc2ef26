// The effect value row.
#include "gui/EffectValueWidget.h"

#include "gui/CheckBox.h"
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
#include <QVBoxLayout>

#include <utility>

namespace {

// Sets the flag for one handler and restores the previous value afterwards.
class FlagScope
{
public:
    // std::exchange stores true and hands back the value from before, so a scope opened inside
    // another one restores true, and the flag clears only when the outermost scope ends.
    explicit FlagScope(bool &flag) : mFlag(flag), mOld(std::exchange(flag, true)) {}
    ~FlagScope() { mFlag = mOld; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &mFlag;
    bool mOld;
};

} // namespace

// Builds the row once from the effect's definition; controls are not added or removed later. A
// null effect is allowed: the switch starts off, the controls show the definition's defaults and
// no change notifications are connected.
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
        auto *header = new QHBoxLayout;
        header->setContentsMargins(0, 0, 0, 0);
        header->setSpacing(10);
        mSwitch = new SwitchCheckBox(definition.displayName, this);
        const bool enabled = effect && effect->enabled();
        // Set before the connection below, so showing the initial state does not write it back
        // into the effect.
        mSwitch->setChecked(enabled);
        connect(mSwitch, &QCheckBox::stateChanged, this, &EffectValueWidget::onEffectEnableChanged);
        header->addWidget(mSwitch);
        mLayout->addLayout(header);
    }
    mLayout->addWidget(mContent);

    for (const EffectParameterDefinition &parameter : definition.parameters) {
        auto *column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(5);
        QWidget *control = createControl(parameter);
        if (parameter.kind == EffectParameterDefinition::CheckBox) {
            column->addWidget(control);
            column->addSpacing(10);
        } else {
            column->addWidget(new QLabel(withoutTrailingColon(parameter.displayName), mContent));
            column->addWidget(control);
        }
        contentLayout->addLayout(column);
        // The sliders share one set of slots and the check boxes another, and this map lets a slot
        // find out which parameter its sender stands for. It holds a copy of the parameter, since
        // the local definition ends with the constructor.
        mControls.insert(control, parameter);
    }
    if (mSwitch)
        mContent->setVisible(mSwitch->isChecked());

    // The root reports changes of more objects than this effect, which is why onPropertyDidChange
    // compares the sender object first.
    if (RootPropertyObserver *root = effect ? PropertyObserver::rootObserver(effect) : nullptr)
        connect(root, &RootPropertyObserver::propertyDidChange, this,
                &EffectValueWidget::onPropertyDidChange);

    setLayout(mLayout);
}

EffectValueWidget::~EffectValueWidget() = default;

ImageEffect *EffectValueWidget::effect() const
{
    return mEffect.data();
}

QWidget *EffectValueWidget::controlFor(PropertyKeyType propertyName) const
{
    // The map is keyed by control, so the search by property has to walk through the entries.
    for (auto it = mControls.cbegin(); it != mControls.cend(); ++it) {
        if (it.value().propertyName == propertyName)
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
    // A range of 100 or more is shown as whole percent. From -100 to 100 the range is 200, so the
    // slider gets "%", no decimals and 2 as its third argument; from -1 to 1 it gets no suffix and
    // 0.02.
    const bool percent = maximum - minimum >= 100;
    const double value =
        mEffect ? mEffect->parameterValue(definition).toDouble() : definition.defaultValue.toDouble();
    auto *slider = new SliderValueWidget(minimum, maximum, (maximum - minimum) / 100,
                                         percent ? QStringLiteral("%") : QString(), value, mContent, true);
    if (percent)
        slider->setDecimals(0);
    // Connected after construction, so the start value passed above cannot arrive in
    // onSliderChanged as an edit.
    connect(slider, &SliderValueWidget::valueChanged, this, &EffectValueWidget::onSliderChanged);
    connect(slider, &SliderValueWidget::valueChangedStarted, this, &EffectValueWidget::onSliderStarted);
    connect(slider, &SliderValueWidget::valueChangedFinished, this, &EffectValueWidget::onSliderFinished);
    return slider;
}

QWidget *EffectValueWidget::createCheckBox(const EffectParameterDefinition &definition)
{
    auto *box = new CheckBox(withoutTrailingColon(definition.displayName), mContent);
    // Checked before toggled is connected; otherwise filling in the stored value would count as a
    // user change and be written again.
    if (mEffect)
        box->setChecked(mEffect->parameterValue(definition).toBool());
    connect(box, &QAbstractButton::toggled, this, &EffectValueWidget::onCheckboxChanged);
    return box;
}

const EffectParameterDefinition *EffectValueWidget::senderDefinition() const
{
    // sender() is only meaningful inside a slot that a signal has called, so call this directly
    // from the handlers. The returned pointer refers into mControls and stays valid because the
    // map is filled in the constructor only.
    auto it = mControls.constFind(qobject_cast<QWidget *>(sender()));
    return it == mControls.constEnd() ? nullptr : &it.value();
}

void EffectValueWidget::onDeleteClicked()
{
    if (mEffect)
        emit deleteEffect(mEffect.data());
}

void EffectValueWidget::onEffectEnableChanged()
{
    if (!mEffect || !mSwitch)
        return;
    mEffect->setEnabled(mSwitch->isChecked());
    // An effect without parameters keeps the content area hidden even when switched on, so no
    // empty block appears under the switch.
    mContent->setVisible(mSwitch->isChecked() && hasParameters());
}

void EffectValueWidget::onSliderStarted()
{
    const EffectParameterDefinition *definition = senderDefinition();
    // A group that is already open is left as it is, so a repeated start signal does not nest a
    // second one. onSliderFinished makes the opposite check, which keeps begin and end paired.
    if (!definition || !mEffect || PropertyObserver::isGroupedChangeOpen(mEffect.data()))
        return;
    PropertyObserver::beginGroupedChange(mEffect.data(), tr("%1 changed").arg(definition->displayName),
                                         nullptr, nullptr);
}

void EffectValueWidget::onSliderFinished()
{
    if (!mEffect || !PropertyObserver::isGroupedChangeOpen(mEffect.data()))
        return;
    // Notifications raised while the group closes are ignored by onPropertyDidChange, so they do
    // not move the slider that was just released.
    FlagScope updating(mUpdating);
    PropertyObserver::endGroupedChange(mEffect.data());
}

void EffectValueWidget::onSliderChanged(double value)
{
    // True while onPropertyDidChange moves the slider; without this check an outside change would
    // be written back to the effect as a new edit.
    if (mUpdating)
        return;
    FlagScope updating(mUpdating);
    const EffectParameterDefinition *definition = senderDefinition();
    if (definition && mEffect)
        mEffect->setParameterValue(*definition, value);
}

void EffectValueWidget::onCheckboxChanged(bool checked)
{
    if (mUpdating)
        return;
    {
        // The inner block ends before the signal below is sent. Listeners therefore run with the
        // flag restored, and parameter changes they make still reach the controls.
        FlagScope updating(mUpdating);
        const EffectParameterDefinition *definition = senderDefinition();
        if (definition && mEffect)
            mEffect->setParameterValue(*definition, checked);
    }
    emit onEffectActiveChanged(checked);
}

void EffectValueWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant,
                                            QVariant newValue)
{
    // Skips the echo of this row's own writes as well as changes of other objects under the same
    // root.
    if (mUpdating || !mEffect || property != mEffect.data())
        return;
    QWidget *control = controlFor(propertyKey);
    if (!control)
        return;
    // setValue and setChecked can fire the same signals as a user action; the flag makes
    // onSliderChanged and onCheckboxChanged drop them.
    FlagScope updating(mUpdating);
    if (auto *slider = qobject_cast<SliderValueWidget *>(control))
        slider->setValue(newValue.toDouble());
    else if (auto *box = qobject_cast<CheckBox *>(control))
        box->setChecked(newValue.toBool());
}
