// Finds the centre of the largest face on a photo, so that image boxes can keep it in view. Runs
// OpenCV's Haar-cascade classifiers (through util/FaceSearchModule.h) from the cascade folder of
// the Resources folder; the cascades whose file path names a face are tried first, the others only
// when those find nothing.
//
// One detector per process (instance()), used from any thread: decoding, the grey conversion and
// the cascade search run on the caller's thread. A loaded classifier serves one search at a time,
// so the detector keeps a small pool of loaded sets of its cascades: a search takes a free set,
// the first searches that find none load another (up to one per processor), later ones wait.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FaceDetector
{
public:
    struct Result
    {
        // 0 not run (switched off), 1 the bytes do not decode, 2 examined without a usable face
        // centre, 3 face centre found.
        int state = 0;
        // For state 3: the centre relative to the photo, strictly between 0 and 1 on both axes;
        // (0, 0) otherwise.
        QPointF center;
    };

    // Created on first use, loading the cascades; any thread.
    static FaceDetector *instance();

    // True when forced, or when "useFaceDetection" and "useFaceDetectionAutoFill" are both on
    // (read on every call).
    static bool isEnabled(bool force = false);

    // The face centre of the encoded photo (EXIF orientation applied). The image id and the label
    // (the calling operation) only name the outcome in the debug log. Never throws.
    Result detect(const QByteArray &bytes, const QString &imageId, bool force, const QString &label);

    // The face rectangles on the image, in its pixels; empty when none is found or the image
    // cannot be converted. Throws std::runtime_error with OpenCV's message when the library
    // fails.
    QList<QRectF> detectFaces(const QImage &image) const;

    // The image's pixels in blue-green-red(-alpha) byte order, as the grey conversion takes
    // them: 32-bit images are the image itself (sharing its buffer), RGB888 is copied with red
    // and blue swapped (three channels), every other format (8-bit palettes and grey among them)
    // is converted to RGB32. A null image and no channels for a null image or one that cannot be
    // converted.
    struct DetectionPixels
    {
        QImage image;
        int channels = 0;
    };
    static DetectionPixels detectionPixels(const QImage &image);

    // The centre of the largest rectangle (the first of equal ones) divided by the size; (0, 0)
    // for no rectangles or an empty size.
    static QPointF faceCentre(const QList<QRectF> &rects, const QSize &size);

    // The size a photo of `fullSize` is decoded at for detection: the full size up to 400 x 400
    // pixels in area, else the smallest size of the same aspect ratio that covers 400 x 400. An
    // empty size when that exceeds 16,000,000 pixels or 32,767 pixels on a side (a photo of
    // extreme aspect ratio), or for an empty full size.
    static QSize decodeSize(const QSize &fullSize);

    int faceCascadeCount() const { return int(mFacePaths.size()); }
    int otherCascadeCount() const { return int(mOtherPaths.size()); }

    ~FaceDetector();
    FaceDetector(const FaceDetector &) = delete;
    FaceDetector &operator=(const FaceDetector &) = delete;

    // ---- test seams

    // A detector of its own over the cascade files of `folder`.
    static std::unique_ptr<FaceDetector> createForTesting(const QString &folder);
    // The result every detection gives (nullopt: the real one), and the number of detect() calls
    // since the last reset.
    static void setResultForTesting(std::optional<Result> result);
    static int detectionCountForTesting();
    static void resetDetectionCountForTesting();
    // Runs in place of each cascade's search: the cascade's file, the equalised grey picture
    // (8-bit grey), the scale factor and the minimum neighbours; returns the rectangles found. An
    // empty function restores the real search.
    using Classifier = std::function<QList<QRectF>(const QString &cascadePath, const QImage &grey,
                                                   double scaleFactor, int minNeighbours)>;
    static void setClassifierForTesting(Classifier classifier);
    // How many times instance() created its detector (at most once).
    static int instanceCreationsForTesting();
    // The sets of loaded cascades this detector holds, and the most it loads.
    int classifierSetCountForTesting() const;
    int maximumClassifierSetsForTesting() const { return mMaximumSets; }

private:
    explicit FaceDetector(const QString &folder);

    // Frees a loaded classifier through the module that made it.
    struct CascadeDeleter
    {
        void operator()(void *classifier) const;
    };
    using LoadedClassifier = std::unique_ptr<void, CascadeDeleter>;
    struct Cascade
    {
        QString path;
        LoadedClassifier classifier;
    };
    using CascadeList = std::vector<Cascade>;

    // The face cascades and the others, each loaded once; one search at a time uses a set.
    struct CascadeSet
    {
        CascadeList faces;
        CascadeList others;
    };
    // Hands a set back to the pool when it goes, also when the search throws.
    class SetLease;

    // A cascade classifier loaded from the file; null when it does not load (OpenCV's exceptions
    // end in the module) or the module is missing.
    static LoadedClassifier loadClassifier(const QString &path);
    // A set loaded from the paths that the first load found loadable; null when one of them does
    // not load again.
    std::unique_ptr<CascadeSet> loadSet() const;
    // A free set, loading one while fewer than the maximum exist, else waiting for one.
    std::unique_ptr<CascadeSet> takeSet() const;
    void returnSet(std::unique_ptr<CascadeSet> set) const;

    // One search over the cascades in order; the rectangles of the first that finds any.
    static QList<QRectF> searchCascades(const CascadeList &cascades, const QImage &grey, double scaleFactor,
                                        int minNeighbours);

    // Filled by the constructor, only read afterwards.
    QStringList mFacePaths;
    QStringList mOtherPaths;
    mutable int mMaximumSets = 1;
    // The pool of loaded sets.
    mutable QMutex mPoolLock;
    mutable QWaitCondition mSetReturned;
    mutable std::vector<std::unique_ptr<CascadeSet>> mFreeSets;
    mutable int mSetCount = 0;
};
