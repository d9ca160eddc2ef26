// The undo step of a change of an image effect list: effects added, removed or moved. The step
// runs the container's own list operations with undo suspended. While it holds effects out of the
// list it owns them, and deletes them when it is deleted then.
#pragma once

#include "util/DataTypes.h"
#include "util/IndexedObjectList.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QUndoCommand>

class ImageEffect;
class ImageEffectContainer;

class ImageEffectListModifyUndoCommand : public QUndoCommand
{
public:
    // The list is copied and ordered by ascending position; it is never empty (the container makes
    // no step for an empty list).
    ImageEffectListModifyUndoCommand(ImageEffectContainer *container,
                                     const QList<QPair<int, ImageEffect *>> &effects,
                                     DataTypes::ContainerModifyCommand action,
                                     QUndoCommand *parent = nullptr);
    ~ImageEffectListModifyUndoCommand() override;

    void redo() override;
    void undo() override;

    // The pairs as they now stand (a move replaces them by the pairs that move the effects back).
    QList<QPair<int, ImageEffect *>> effects() const;
    DataTypes::ContainerModifyCommand action() const { return mAction; }
    bool ownsEffects() const { return mOwns; }

private:
    void apply(DataTypes::ContainerModifyCommand action);

    QPointer<ImageEffectContainer> mContainer;
    IndexedObjectList<ImageEffect> mEffects;
    DataTypes::ContainerModifyCommand mAction;
    bool mOwns = false;
};
