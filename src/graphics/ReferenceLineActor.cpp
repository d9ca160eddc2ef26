// Reference-line actor of the editor scene.
#include "graphics/ReferenceLineActor.h"

ReferenceLineActor::ReferenceLineActor(GraphicsScene *scene) : SceneActor(scene) {}
