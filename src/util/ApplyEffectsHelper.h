// Runs image effects over one image, keeping its pixels in the form the next effect needs: a
// toolkit image for pixel effects (BlitzEffect and its subclasses), an ImageMagick image for all
// others. The pixels change form only when the next effect needs the other one; they move with
// ImageMagick's 8-bit "BGRA" pixel import and export, so any quantum depth of the library works.
// The ImageMagick side runs in the module that the first copy loads (MagickModule).
//
// One helper per run, on its caller's thread. Library exceptions end the step that raised them:
// the step fails with its log line, and `result` gives the image as far as it got.
//
// The library aborts the process when it cannot make an image (wider or higher than its limits,
// or without room for the pixel cache), and its room for pixels (the memory, map and disk limits)
// is shared by the whole process. So before the pixels enter the library, a run checks the size
// against the limits and takes 8 bytes per pixel for every image its step holds at once from one
// process-wide room built from those limits; it gives them back once the pixels are out again. A
// run whose share can never fit fails its step; the others wait for theirs.
#pragma once

#include "util/CacheKey.h"

#include <QImage>
#include <QList>
#include <QSize>

namespace Magick {
class Image;
}

class ImageEffect;
class ImageManager;
struct MagickModule;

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
    // Applies the effects in order up to the first that fails. A list that repeats one run of
    // effects (a thousand alternating steps read from a file) ends its repetitions once a run
    // starts from the same pixels as the run before: effects are deterministic, so every later
    // run would give those pixels again. Only the effects after the last whole run follow.
    void applyAll(const QList<const ImageEffect *> &effects);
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

    // The process-wide room for pixels in bytes (tests): a value below 0 goes back to the one
    // built from the library's limits. `pixelRoomInUse` is what the runs hold now.
    static void setPixelRoomForTesting(qint64 bytes);
    static quint64 pixelRoomInUse();

private:
    QString keyText() const;
    // Holds room for `mStepImages` images of width × height; false, with a log line, when the size
    // is beyond the library's limits or the share can never fit.
    bool reserveRoom(const MagickModule *magick, quint64 width, quint64 height);
    void releaseRoom();
    bool copyEffectImageBack();
    // Brings the pixels into the form the effect needs (the first step of `apply`).
    bool takeFormFor(const ImageEffect *effect);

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
    // Images the current ImageMagick step holds at once, and the bytes of room held for them.
    int mStepImages = 1;
    quint64 mRoomHeld = 0;
};
