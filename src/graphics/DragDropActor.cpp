// Drop actor of the editor scene.
#include "graphics/DragDropActor.h"

DragDropActor::DragDropActor(GraphicsScene *scene, int level) : SceneActor(scene), mLevel(level) {}
