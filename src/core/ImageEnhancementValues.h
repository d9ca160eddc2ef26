// The value records of the automatic image optimisation, as the settings store reads and writes
// them; the image enhancement names them BrightnessValues and SharpenValues. A new record holds
// the built-in starting values.
#pragma once

struct ImageEnhancementBrightnessValues
{
    double brightness = 14.0;
    double saturation = 0.0;
    double contrast = 0.0;
    bool autoCorrect = false;
};

struct ImageEnhancementSharpenValues
{
    double sigma = 1.55;
    double radius = 0.0;
};
