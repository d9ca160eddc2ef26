// The editor scene's drop actor. The scene keeps two: the lower one (0) takes drops in pages of
// free layout, the upper one (1) those that the automatic layout places; both stay active, so
// that item-clipboard drags land in automatic-layout projects too.
#pragma once

#include "graphics/SceneActor.h"

class DragDropActor : public SceneActor
{
    Q_OBJECT

public:
    DragDropActor(GraphicsScene *scene, int level);

    int level() const { return mLevel; }

private:
    int mLevel;
};
