// The editing row of one image effect: an optional switch that turns the effect on and off and,
// below it, one control per parameter of the effect's definition (a labelled slider with a number
// box, or a check box). Controls write straight into the effect's property of the same name; a
// slider drag on an effect of a project is one grouped undo step "%1 changed". An effect outside
// any project (the effect editor's working copy) is written without undo and not followed.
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
class RootPropertyObserver;
class SwitchCheckBox;
class TransparentWidget;

class EffectValueWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    EffectValueWidget(ImageEffect *effect, bool showSwitch, QWidget *parent = nullptr);
    ~EffectValueWidget() override;

    ImageEffect *effect() const;
    // The switch, or null when the row was built without one.
    SwitchCheckBox *effectSwitch() const { return mSwitch; }
    // The widget that holds the parameter controls.
    TransparentWidget *content() const { return mContent; }
    // The control of the parameter named by `key` (identity), or null.
    QWidget *controlFor(PropertyKeyType key) const;
    // The parameter controls in definition order.
    QList<QWidget *> controls() const { return mControlOrder; }

signals:
    void deleteEffect(ImageEffect *effect);
    void onEffectActiveChanged(bool active);

public slots:
    void onDeleteClicked();

private slots:
    void onEffectEnableChanged();
    void onSliderStarted();
    void onSliderFinished();
    void onSliderChanged(double value);
    void onCheckboxChanged(bool checked);
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *createControl(const EffectParameterDefinition &definition);
    QWidget *createSlider(const EffectParameterDefinition &definition);
    QWidget *createCheckBox(const EffectParameterDefinition &definition);
    // The definition of the control that sent the running signal; empty for any other sender.
    EffectParameterDefinition senderDefinition() const;
    // Ends the grouped change that a slider press of this row opened, when it is still open.
    void endOwnGroupedChange();

    QPointer<ImageEffect> mEffect;
    bool mUpdating = false;
    QHash<QWidget *, EffectParameterDefinition> mControls;
    QList<QWidget *> mControlOrder;
    QVBoxLayout *mLayout = nullptr;
    SwitchCheckBox *mSwitch = nullptr;
    TransparentWidget *mContent = nullptr;
    // The root on which a press of one of this row's sliders opened a grouped change.
    QPointer<RootPropertyObserver> mOpenedOn;
};
