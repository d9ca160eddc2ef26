// The panel of a red-eye removal effect in the effect list: the switch, one row per marked eye
// with its threshold and its marker on the effect display's tile, and a button that adds a
// further eye. Adding and removing eyes records no undo step.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QHash>
#include <QPointer>

class EffectDisplayGraphics;
class ImageEffect;
class QVBoxLayout;
class RedEye;
class RedEyeRemovalEffect;
class RedEyeWidget;
class SecondaryButton;
class SwitchCheckBox;
class TransparentWidget;

class RedEyeRemovalEffectWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    RedEyeRemovalEffectWidget(RedEyeRemovalEffect *effect, EffectDisplayGraphics *effectLayer,
                              QWidget *parent = nullptr);
    ~RedEyeRemovalEffectWidget() override;

    RedEyeRemovalEffect *effect() const;
    EffectDisplayGraphics *effectLayer() const;
    SwitchCheckBox *effectSwitch() const { return mSwitch; }
    TransparentWidget *rowsContainer() const { return mRowsContainer; }
    SecondaryButton *addButton() const { return mAddButton; }
    // The rows in the order in which they stand.
    QList<RedEyeWidget *> rows() const;
    RedEyeWidget *rowFor(RedEye *eye) const { return mRows.value(eye); }

    // Builds the row of the eye and appends it to the rows.
    void addRedEyeWidget(RedEye *eye);

signals:
    void deleteEffect(ImageEffect *effect);

public slots:
    void onDeleteClicked();
    void onAddRedEye();
    void onRemoveRedEyeClicked();
    void onEffectEnableChanged();

private:
    // Takes the eye's row out of the panel (its marker goes at once; the row itself later when
    // `deferRow`, because it is still delivering a signal), then removes the eye from the effect.
    void removeRedEye(RedEye *eye, bool deferRow);

    QPointer<RedEyeRemovalEffect> mEffect;
    QPointer<EffectDisplayGraphics> mEffectLayer;
    QHash<RedEye *, RedEyeWidget *> mRows;
    QVBoxLayout *mLayout = nullptr;
    SwitchCheckBox *mSwitch = nullptr;
    TransparentWidget *mRowsContainer = nullptr;
    QVBoxLayout *mRowsLayout = nullptr;
    SecondaryButton *mAddButton = nullptr;
};
