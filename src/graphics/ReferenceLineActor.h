// The editor scene's reference-line actor: the ruler guides drawn across the current sheet.
#pragma once

#include "graphics/SceneActor.h"

class ReferenceLineActor : public SceneActor
{
    Q_OBJECT

public:
    explicit ReferenceLineActor(GraphicsScene *scene);

    // How often the guides were laid out since the actor was made.
    int calculationCount() const { return mCalculationCount; }

public slots:
    // Lays the guides of the current sheet out again (after a line was moved or the sheet
    // changed).
    void onCalculateReferenceLines();

private:
    int mCalculationCount = 0;
};
