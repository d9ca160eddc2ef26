// The values of the automatic image optimisation.
#include "model/ImageEffects/ImageEnhancement.h"

#include "core/UserDefault.h"

ImageEnhancement::ImageEnhancement(QObject *parent, bool loadStored) : QObject(parent)
{
    if (loadStored)
        UserDefault::enhancementValues(mBrightness, mSharpen);
}

ImageEnhancement::~ImageEnhancement() = default;
