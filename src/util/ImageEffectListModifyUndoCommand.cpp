// Effect-list undo step.
#include "util/ImageEffectListModifyUndoCommand.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Indexed by the numeric value of the action, like the table below: both must keep the order of
// DataTypes::ContainerModifyCommand.
const char *const kOneEffectTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Image Effect added"),
    QT_TRANSLATE_NOOP("QObject", "Image Effect removed"),
    QT_TRANSLATE_NOOP("QObject", "Image Effect moved"),
};

const char *const kEffectsTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "%1 Image Effects added"),
    QT_TRANSLATE_NOOP("QObject", "%1 Image Effects removed"),
    QT_TRANSLATE_NOOP("QObject", "%1 Image Effects moved"),
};

} // namespace

ImageEffectListModifyUndoCommand::ImageEffectListModifyUndoCommand(
    ImageEffectContainer *container, const QList<QPair<int, ImageEffect *>> &effects,
    DataTypes::ContainerModifyCommand action, QUndoCommand *parent)
    : QUndoCommand(parent), mContainer(container), mAction(action)
{
    mEffects.assign(effects, true);
    // Keeps the table index in range whatever the action's value. Three effects with index 1 give
    // "3 Image Effects removed"; a single effect takes the text without a number.
    const int kind = std::clamp(int(action), 0, 2);
    if (effects.size() == 1)
        setText(QCoreApplication::translate("QObject", kOneEffectTexts[kind]));
    else
        setText(QCoreApplication::translate("QObject", kEffectsTexts[kind]).arg(effects.size()));
}

ImageEffectListModifyUndoCommand::~ImageEffectListModifyUndoCommand()
{
    // The flag starts false and only a removal sets it, so a step deleted before its first run
    // deletes nothing.
    if (!mOwns)
        return;
    mEffects.deleteUnowned();
}

QList<QPair<int, ImageEffect *>> ImageEffectListModifyUndoCommand::effects() const
{
    return mEffects.pairs();
}

void ImageEffectListModifyUndoCommand::redo()
{
    apply(mAction);
}

void ImageEffectListModifyUndoCommand::undo()
{
    apply(undoingAction(mAction));
}

// Serves both directions: redo passes the step's own action, undo the reversing one. If the
// container is gone, pairs and ownership flag stay as they were.
void ImageEffectListModifyUndoCommand::apply(DataTypes::ContainerModifyCommand action)
{
    ImageEffectContainer *container = mContainer.data();
    if (!container)
        return;
    const QList<QPair<int, ImageEffect *>> list = effects();
    // No branch of the switch returns early, so this call and the resume below stay paired.
    PropertyObserver::suspendUndo(container);
    switch (action) {
    case DataTypes::AddCommand:
        container->insertEffects(list);
        mOwns = false;
        break;
    case DataTypes::RemoveCommand:
        container->removeEffects(list);
        mOwns = true;
        break;
    case DataTypes::MoveCommand: {
        QList<QPair<int, ImageEffect *>> inverse;
        container->moveEffects(list, &inverse);
        // Each run of a move leaves the pairs for the next run in the opposite direction.
        mEffects.assign(inverse, false);
        break;
    }
    }
    PropertyObserver::resumeUndo(container);
}
