// The values of the automatic image optimisation: a brightness correction and a sharpening,
// read from the settings (built-in defaults where nothing is stored). The image pipeline only
// reads them.
#pragma once

#include "core/ImageEnhancementValues.h"

#include <QObject>

class ImageEnhancement : public QObject
{
    Q_OBJECT

public:
    using BrightnessValues = ImageEnhancementBrightnessValues;
    using SharpenValues = ImageEnhancementSharpenValues;

    // The defaults; with `loadStored` the stored values replace them where present.
    explicit ImageEnhancement(QObject *parent = nullptr, bool loadStored = false);
    ~ImageEnhancement() override;

    const BrightnessValues &brightnessValues() const { return mBrightness; }
    const SharpenValues &sharpenValues() const { return mSharpen; }

private:
    BrightnessValues mBrightness;
    SharpenValues mSharpen;
};
