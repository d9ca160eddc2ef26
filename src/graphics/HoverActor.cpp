// Hover actor of the editor scene.
#include "graphics/HoverActor.h"

HoverActor::HoverActor(GraphicsScene *scene) : SceneActor(scene) {}
