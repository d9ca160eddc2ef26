// Lays a blue sky gradient over the top of the image.
#include "model/ImageEffects/BlueskyEffect.h"

#include "model/PropertyKeys.h"

// Keeps three numbers that start at 0 and passes every change through setUndoable together with
// its property key and undo text, instead of assigning the field directly.
BlueskyEffect::BlueskyEffect() = default;

BlueskyEffect::~BlueskyEffect() = default;

double BlueskyEffect::opacity() const
{
    return mOpacity;
}

void BlueskyEffect::setOpacity(double opacity)
{
    // QT_TR_NOOP only marks the text for translation; the untranslated string is what gets passed
    // on.
    setUndoable(this, mOpacity, opacity, PropertyKey::opacity, QT_TR_NOOP("Opacity changed"));
}

double BlueskyEffect::position() const
{
    return mPosition;
}

void BlueskyEffect::setPosition(double position)
{
    setUndoable(this, mPosition, position, PropertyKey::position, QT_TR_NOOP("Position changed"));
}

double BlueskyEffect::transition() const
{
    return mTransition;
}

void BlueskyEffect::setTransition(double transition)
{
    setUndoable(this, mTransition, transition, PropertyKey::transition, QT_TR_NOOP("Transition changed"));
}

bool BlueskyEffect::isScaleDependent() const
{
    return true;
}

QString BlueskyEffect::description() const
{
    // Reads through the virtual getters, so overridden values show up here.
    return describe(QStringLiteral("opacity=%1 position=%2 transition=%3"),
                    {opacity(), position(), transition()});
}
