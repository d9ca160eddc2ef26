// The effect layer of the editor scene (display mode 2): one image box shown large while image
// effects are tried on it. The tile and its working copy of the effects come with the effect
// panels.
#pragma once

#include "graphics/DisplayGraphics.h"

#include <QObject>

class EffectDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit EffectDisplayGraphics(GraphicsScene *scene);

    void layout(const QSize &viewport, double zoom) override;

signals:
    void effectsChanged(bool changed);
    void effectPresetChanged();
};
