// The table of effect definitions: per effect class its display name and its adjustable
// parameters with their ranges and defaults. Only static members.
#pragma once

#include "model/ImageEffects/EffectDefinition.h"

#include <QList>

class QObject;

class ImageEffectFactory
{
public:
    ImageEffectFactory() = delete;

    // The whole table in its fixed order; built on the first call (safe from any thread) and
    // never changed afterwards.
    static QList<EffectDefinition> definitions();
    // The definition of the effect's most derived class; an empty one when there is none.
    static EffectDefinition effectDefinition(const QObject *effect);
};
