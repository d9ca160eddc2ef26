// Reference-line actor of the editor scene.
#include "graphics/ReferenceLineActor.h"

ReferenceLineActor::ReferenceLineActor(GraphicsScene *scene) : SceneActor(scene) {}

void ReferenceLineActor::onCalculateReferenceLines()
{
    // The guide graphics come with the ruler guides; so far the layout is only counted.
    ++mCalculationCount;
}
