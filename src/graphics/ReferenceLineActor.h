// The editor scene's reference-line actor: the ruler guides drawn across the current sheet.
#pragma once

#include "graphics/SceneActor.h"

class ReferenceLineActor : public SceneActor
{
    Q_OBJECT

public:
    explicit ReferenceLineActor(GraphicsScene *scene);
};
