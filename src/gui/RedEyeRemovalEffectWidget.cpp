// Red-eye panel: the switch, the rows of the eyes and adding and removing eyes.
#include "gui/RedEyeRemovalEffectWidget.h"

#include "graphics/EffectDisplayGraphics.h"
#include "gui/RedEyeWidget.h"
#include "gui/SecondaryButton.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RedEyeRemovalEffectWidget::RedEyeRemovalEffectWidget(RedEyeRemovalEffect *effect,
                                                     EffectDisplayGraphics *effectLayer, QWidget *parent)
    : StyleAbleWidget(parent), mEffect(effect), mEffectLayer(effectLayer)
{
    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(10);

    const bool enabled = effect && effect->enabled();
    auto *switchLayout = new QHBoxLayout;
    switchLayout->setContentsMargins(0, 0, 0, 0);
    switchLayout->setSpacing(10);
    mSwitch = new SwitchCheckBox(ImageEffectFactory::effectDefinition(effect).displayName, this);
    mSwitch->setChecked(enabled);
    switchLayout->addWidget(mSwitch);
    mLayout->addLayout(switchLayout);

    mRowsContainer = new TransparentWidget(this);
    mRowsLayout = new QVBoxLayout(mRowsContainer);
    mRowsLayout->setContentsMargins(0, 0, 0, 0);
    mRowsLayout->setSpacing(5);
    mRowsContainer->setVisible(enabled);
    mLayout->addWidget(mRowsContainer);
    // Rows also for a disabled effect: they are hidden with their container.
    if (effect) {
        const QList<RedEye *> eyes = effect->redEyes();
        for (RedEye *eye : eyes)
            addRedEyeWidget(eye);
    }

    mAddButton = new SecondaryButton(tr("add a further eye remover"), this);
    mAddButton->setVisible(enabled);
    mLayout->addWidget(mAddButton);

    // Connected only now: building the panel changes nothing in the effect.
    connect(mAddButton, &QAbstractButton::clicked, this, &RedEyeRemovalEffectWidget::onAddRedEye);
    connect(mSwitch, &QCheckBox::stateChanged, this, &RedEyeRemovalEffectWidget::onEffectEnableChanged);
}

RedEyeRemovalEffectWidget::~RedEyeRemovalEffectWidget()
{
    // The rows are children of the rows container; each takes its marker with it. The eyes stay.
    const QList<RedEyeWidget *> rows = mRows.values();
    mRows.clear();
    qDeleteAll(rows);
}

RedEyeRemovalEffect *RedEyeRemovalEffectWidget::effect() const
{
    return mEffect.data();
}

EffectDisplayGraphics *RedEyeRemovalEffectWidget::effectLayer() const
{
    return mEffectLayer.data();
}

QList<RedEyeWidget *> RedEyeRemovalEffectWidget::rows() const
{
    QList<RedEyeWidget *> ordered;
    for (int i = 0; i < mRowsLayout->count(); ++i) {
        if (auto *row = qobject_cast<RedEyeWidget *>(mRowsLayout->itemAt(i)->widget()))
            ordered.append(row);
    }
    return ordered;
}

void RedEyeRemovalEffectWidget::addRedEyeWidget(RedEye *eye)
{
    if (!eye || mRows.contains(eye))
        return;
    auto *row = new RedEyeWidget(eye, this);
    mRows.insert(eye, row);
    mRowsLayout->addWidget(row);
    connect(row, &RedEyeWidget::removeClicked, this, &RedEyeRemovalEffectWidget::onRemoveRedEyeClicked);
}

void RedEyeRemovalEffectWidget::onDeleteClicked()
{
    if (RedEyeRemovalEffect *effect = mEffect.data())
        emit deleteEffect(effect);
}

void RedEyeRemovalEffectWidget::onAddRedEye()
{
    if (RedEyeRemovalEffect *effect = mEffect.data())
        addRedEyeWidget(effect->addRedEye());
}

void RedEyeRemovalEffectWidget::onRemoveRedEyeClicked()
{
    auto *row = qobject_cast<RedEyeWidget *>(sender());
    if (!row)
        return;
    RedEye *eye = row->redEye();
    if (!eye)
        return;
    // The row is still inside its delete button's signal: it goes once that has returned.
    removeRedEye(eye, true);
}

void RedEyeRemovalEffectWidget::removeRedEye(RedEye *eye, bool deferRow)
{
    if (RedEyeWidget *row = mRows.take(eye)) {
        // The marker goes before the eye it shows.
        row->deleteMarker();
        if (deferRow) {
            mRowsLayout->removeWidget(row);
            row->hide();
            row->deleteLater();
        } else {
            delete row;
        }
    }
    if (RedEyeRemovalEffect *effect = mEffect.data())
        effect->removeRedEye(eye);
}

void RedEyeRemovalEffectWidget::onEffectEnableChanged()
{
    RedEyeRemovalEffect *effect = mEffect.data();
    if (!effect)
        return;
    const bool on = mSwitch->isChecked();
    effect->setEnabled(on);
    mRowsContainer->setVisible(on);
    mAddButton->setVisible(on);
    if (!on) {
        // The effect keeps no eyes while it is off.
        const QList<RedEye *> eyes = effect->redEyes();
        for (RedEye *eye : eyes)
            removeRedEye(eye, false);
        return;
    }
    if (mRows.isEmpty())
        onAddRedEye();
}
