// A row that shows and edits one image effect: an optional switch that turns the effect on and
// off, and below it one control per parameter of the effect's definition (a labelled slider with
// a number box, or a check box). Every change is written straight into the effect's property; a
// slider drag is one grouped undo step "%1 changed". An effect that belongs to a project is
// followed: outside changes of its parameters move the controls. The effect is kept guarded;
// once it is gone every handler does nothing.
#pragma once

#include "gui/StyleAbleWidget.h"
#include "model/ImageEffects/EffectDefinition.h"
#include "model/PropertyKeyType.h"

#include <QHash>
#include <QPointer>
#include <QVariant>

class ImageEffect;
class PropertyObserver;
class QVBoxLayout;
class SwitchCheckBox;
class TransparentWidget;

class EffectValueWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    EffectValueWidget(ImageEffect *effect, bool showSwitch, QWidget *parent = nullptr);
    ~EffectValueWidget() override;

    ImageEffect *effect() const;
    // Null without switch.
    SwitchCheckBox *switchBox() const { return mSwitch; }
    // "EffectValueWidgetContent", the parameter controls.
    TransparentWidget *contentWidget() const { return mContent; }
    // The parameter control of the property (compared by identity); null for none.
    QWidget *controlFor(PropertyKeyType propertyName) const;

signals:
    void deleteEffect(ImageEffect *effect);
    // After a check-box parameter was written, with its new state.
    void onEffectActiveChanged(bool active);

public slots:
    void onDeleteClicked();

private slots:
    void onEffectEnableChanged();
    void onSliderStarted();
    void onSliderFinished();
    void onSliderChanged(double value);
    void onCheckboxChanged(bool checked);
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);

private:
    QWidget *createControl(const EffectParameterDefinition &definition);
    QWidget *createSlider(const EffectParameterDefinition &definition);
    QWidget *createCheckBox(const EffectParameterDefinition &definition);
    // The definition of the control that sent the running signal; null for none.
    const EffectParameterDefinition *senderDefinition() const;
    bool hasParameters() const { return !mControls.isEmpty(); }

    QPointer<ImageEffect> mEffect;
    bool mUpdating = false;
    QHash<QWidget *, EffectParameterDefinition> mControls;
    QVBoxLayout *mLayout = nullptr;
    SwitchCheckBox *mSwitch = nullptr;
    TransparentWidget *mContent = nullptr;
};
