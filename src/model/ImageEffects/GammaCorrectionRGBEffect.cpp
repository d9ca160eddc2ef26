// Corrects the gamma of each colour channel.
#include "model/ImageEffects/GammaCorrectionRGBEffect.h"

#include "model/PropertyKeys.h"

// Keeps three undoable gamma values, one per colour channel, and shows them together in the
// description. Each setter passes its own field, key and undo text to setUndoable(), so the
// channels change separately.
GammaCorrectionRGBEffect::GammaCorrectionRGBEffect() = default;

GammaCorrectionRGBEffect::~GammaCorrectionRGBEffect() = default;

double GammaCorrectionRGBEffect::red() const
{
    return mRed;
}

void GammaCorrectionRGBEffect::setRed(double red)
{
    setUndoable(this, mRed, red, PropertyKey::red, QT_TR_NOOP("Red changed"));
}

double GammaCorrectionRGBEffect::green() const
{
    return mGreen;
}

void GammaCorrectionRGBEffect::setGreen(double green)
{
    setUndoable(this, mGreen, green, PropertyKey::green, QT_TR_NOOP("Green changed"));
}

double GammaCorrectionRGBEffect::blue() const
{
    return mBlue;
}

void GammaCorrectionRGBEffect::setBlue(double blue)
{
    setUndoable(this, mBlue, blue, PropertyKey::blue, QT_TR_NOOP("Blue changed"));
}

QString GammaCorrectionRGBEffect::description() const
{
    // The values fill the markers in list order, so red, green and blue must stay in this
    // sequence.
    return describe(QStringLiteral("gamme correction RGB(%1, %2, %3)"), {red(), green(), blue()});
}
