// The editor scene's hover actor: it follows the pointer over the scene and is the parent of the
// buttons and badges shown over the hovered item. Hidden while a sheet orbit takes its snapshot.
#pragma once

#include "graphics/SceneActor.h"

class HoverActor : public SceneActor
{
    Q_OBJECT

public:
    explicit HoverActor(GraphicsScene *scene);
};
