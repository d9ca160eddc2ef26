// Effect-list undo step.
#include "util/ImageEffectListModifyUndoCommand.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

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
    QList<QPair<int, ImageEffect *>> sorted = effects;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QPair<int, ImageEffect *> &a, const QPair<int, ImageEffect *> &b) {
                         return a.first < b.first;
                     });
    for (const QPair<int, ImageEffect *> &entry : std::as_const(sorted))
        mEffects.append(qMakePair(entry.first, QPointer<ImageEffect>(entry.second)));
    const int kind = std::clamp(int(action), 0, 2);
    if (effects.size() == 1)
        setText(QCoreApplication::translate("QObject", kOneEffectTexts[kind]));
    else
        setText(QCoreApplication::translate("QObject", kEffectsTexts[kind]).arg(effects.size()));
}

ImageEffectListModifyUndoCommand::~ImageEffectListModifyUndoCommand()
{
    if (!mOwns)
        return;
    for (const QPair<int, QPointer<ImageEffect>> &entry : std::as_const(mEffects)) {
        ImageEffect *effect = entry.second.data();
        // An effect listed twice is deleted once: the first deletion clears the second pointer.
        if (effect && !effect->parent())
            delete effect;
    }
}

QList<QPair<int, ImageEffect *>> ImageEffectListModifyUndoCommand::effects() const
{
    QList<QPair<int, ImageEffect *>> list;
    for (const QPair<int, QPointer<ImageEffect>> &entry : mEffects) {
        // Effects deleted elsewhere meanwhile are left out.
        if (entry.second)
            list.append(qMakePair(entry.first, entry.second.data()));
    }
    return list;
}

void ImageEffectListModifyUndoCommand::redo()
{
    apply(mAction);
}

void ImageEffectListModifyUndoCommand::undo()
{
    switch (mAction) {
    case DataTypes::AddCommand:
        apply(DataTypes::RemoveCommand);
        break;
    case DataTypes::RemoveCommand:
        apply(DataTypes::AddCommand);
        break;
    case DataTypes::MoveCommand:
        apply(DataTypes::MoveCommand);
        break;
    }
}

void ImageEffectListModifyUndoCommand::apply(DataTypes::ContainerModifyCommand action)
{
    ImageEffectContainer *container = mContainer.data();
    if (!container)
        return;
    const QList<QPair<int, ImageEffect *>> list = effects();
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
        mEffects.clear();
        for (const QPair<int, ImageEffect *> &entry : std::as_const(inverse))
            mEffects.append(qMakePair(entry.first, QPointer<ImageEffect>(entry.second)));
        break;
    }
    }
    PropertyObserver::resumeUndo(container);
}
