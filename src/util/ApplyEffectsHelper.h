// Runs image effects over one image, keeping its pixels in the form the next effect needs: a
// toolkit image for pixel effects (BlitzEffect and its subclasses), an ImageMagick image for all
// others. The pixels change form only when the next effect needs the other one; they move with
// ImageMagick's 8-bit "BGRA" pixel import and export, so any quantum depth of the library works.
// The ImageMagick side runs in the module that the first copy loads (MagickModule).
//
// One helper per run, on its caller's thread. Library exceptions end the step that raised them:
// the step fails with its log line, and `result` gives the image as far as it got.
#pragma once

#include "util/CacheKey.h"

#include <QImage>
#include <QSize>

namespace Magick {
class Image;
}

class ImageEffect;
class ImageManager;

class ApplyEffectsHelper
{
public:
    // For an image alone: no key, no target size, scale factor 1.
    explicit ApplyEffectsHelper(const QImage &image);
    // For the effect list of a key: the scale factor is the key's width over the stored width.
    ApplyEffectsHelper(const ImageManager *manager, const CacheKey &key, const QImage &image);
    ~ApplyEffectsHelper();
    ApplyEffectsHelper(const ApplyEffectsHelper &) = delete;
    ApplyEffectsHelper &operator=(const ApplyEffectsHelper &) = delete;

    // Must succeed before any effect is applied: an unshared 32-bit copy of the image.
    bool prepare();
    // Applies one effect; false (with a log line naming it) when it failed.
    bool apply(const ImageEffect *effect);
    // The working image in pixel form.
    QImage result();

    bool blitzImageToEffectImage();
    bool effectImageToBlitzImage();

    double scaleFactor() const { return mScaleFactor; }
    // The ImageMagick form while it exists (tests).
    const Magick::Image *effectImage() const { return mEffectImage; }

    // Copies between the forms and ImageMagick images made, process-wide (tests and benchmarks).
    struct Counters
    {
        quint64 toEffectImage = 0;
        quint64 toBlitzImage = 0;
        quint64 effectImagesMade = 0;
    };
    static Counters counters();
    static void resetCounters();

private:
    QString keyText() const;

    const ImageManager *mManager = nullptr;
    CacheKey mKey;
    QSize mTargetSize;
    double mScaleFactor = 1.0;
    bool mMagickCurrent = false;
    QImage mImage;
    // Made and deleted by the module.
    Magick::Image *mEffectImage = nullptr;
    qint64 mPixelCount = 0;
    qint64 mByteLength = 0;
};
