// The face detector: cascade loading, decoding at a bounded size, the cascade search and the
// reduction of its rectangles to one centre.
#include "model/ImageEffects/FaceDetector.h"

#include "core/ApplicationFolders.h"
#include "core/UserDefault.h"
#include "util/FaceSearchModule.h"
#include "util/ImageHelper.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <exception>
#include <stdexcept>

namespace {

// Photos above this area are decoded at the size that just covers it.
constexpr int kCoverSide = 400;
// Bounds of the decode size; beyond them a photo counts as not decodable.
constexpr qint64 kMaxDecodeArea = 16000000;
// Also holds for photos too small in area to be scaled: 100000 by 1 pixels keep their size in
// decodeSize and are refused for their width.
constexpr qint64 kMaxDecodeSide = 32767;

// Guards the test result and the test classifier. Both live in function statics like this one, so
// they are built at first use, whatever the order of static initialisation.
QMutex &seamMutex()
{
    static QMutex mutex;
    return mutex;
}

std::optional<FaceDetector::Result> &testResult()
{
    static std::optional<FaceDetector::Result> result;
    return result;
}

FaceDetector::Classifier &testClassifier()
{
    static FaceDetector::Classifier classifier;
    return classifier;
}

// Lets searchCascades skip the mutex when no test classifier is set, so parallel searches do not
// queue for it.
std::atomic<bool> g_hasTestClassifier{false};
std::atomic<int> g_detectionCount{0};
std::atomic<int> g_instanceCreations{0};

void trace(const QString &label, const QString &imageId, const char *outcome, const QString &detail)
{
    qDebug().noquote() << QStringLiteral("FaceDetector::detect - %1 %2 %3 %4")
                              .arg(label, imageId, QLatin1String(outcome), detail);
}

} // namespace

namespace {

// The library's message as the detector reports it.
QString libraryMessage(const std::string &message)
{
    return QString::fromLocal8Bit(message.c_str());
}

} // namespace

// The module made the cascade behind this untyped pointer, so only the module can destroy it.
void FaceDetector::CascadeDeleter::operator()(void *classifier) const
{
    if (classifier)
        FaceSearchModuleLoader::module()->deleteCascade(classifier);
}

// Null stands for a missing module as well as a failed load; the library's own message is logged
// only when there is one.
FaceDetector::LoadedClassifier FaceDetector::loadClassifier(const QString &path)
{
    const FaceSearchModule *module = FaceSearchModuleLoader::module();
    if (!module)
        return nullptr;
    std::string error;
    LoadedClassifier classifier(module->loadCascade(QFile::encodeName(path).constData(), &error));
    if (!classifier && !error.empty())
        qWarning().noquote() << "FaceDetector - " << libraryMessage(error);
    return classifier;
}

// Hands its set back to the pool when it goes.
class FaceDetector::SetLease
{
public:
    explicit SetLease(const FaceDetector *detector) : mDetector(detector), mSet(detector->takeSet()) {}
    // Runs also when a search throws out of detectFaces. Otherwise the set would be lost to the
    // pool, and with all sets lost takeSet would wait forever.
    ~SetLease()
    {
        if (mSet)
            mDetector->returnSet(std::move(mSet));
    }
    SetLease(const SetLease &) = delete;
    SetLease &operator=(const SetLease &) = delete;
    const CascadeSet *get() const { return mSet.get(); }

private:
    const FaceDetector *mDetector;
    std::unique_ptr<CascadeSet> mSet;
};

// Loads the first set and records the path of each cascade that loaded. loadSet builds further
// sets from these lists, so files that failed here are not tried again.
FaceDetector::FaceDetector(const QString &folder)
{
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // The folder's default order: by name, ignoring case. A missing folder lists nothing.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    auto first = std::make_unique<CascadeSet>();
    for (const QString &name : names) {
        const QString path = base + name;
        LoadedClassifier classifier = loadClassifier(path);
        if (!classifier) {
            qWarning().noquote() << QStringLiteral("Could not load cascade ") + path;
            continue;
        }
        qInfo().noquote() << QStringLiteral("Loaded cascade ") + path;
        // Looks at the whole path, folder included, in any letter case. The group decides the
        // order of the search: others get their turn only after faces found nothing.
        const bool face = path.toLower().contains(QLatin1String("face"));
        (face ? mFacePaths : mOtherPaths).append(path);
        (face ? first->faces : first->others).push_back(Cascade{path, std::move(classifier)});
    }
    // One set per thread that can search at the same time; the ones beyond the first are loaded
    // when searches overlap.
    mMaximumSets = qMax(1, QThread::idealThreadCount());
    mSetCount = 1;
    mFreeSets.push_back(std::move(first));
}

// Keeps the order of the first set, which matters because searchCascades stops at the first
// cascade with a hit. It takes no lock, so loading does not hold up other threads.
std::unique_ptr<FaceDetector::CascadeSet> FaceDetector::loadSet() const
{
    auto set = std::make_unique<CascadeSet>();
    for (const QStringList *paths : {&mFacePaths, &mOtherPaths}) {
        CascadeList &list = paths == &mFacePaths ? set->faces : set->others;
        for (const QString &path : *paths) {
            LoadedClassifier classifier = loadClassifier(path);
            // A set without one of the cascades would find other faces than the first one.
            if (!classifier)
                return nullptr;
            list.push_back(Cascade{path, std::move(classifier)});
        }
    }
    return set;
}

// Gives the caller sole use of a set: a free one if there is one, else a newly loaded one while
// the maximum allows, else the next one returned.
std::unique_ptr<FaceDetector::CascadeSet> FaceDetector::takeSet() const
{
    QMutexLocker lock(&mPoolLock);
    for (;;) {
        if (!mFreeSets.empty()) {
            std::unique_ptr<CascadeSet> set = std::move(mFreeSets.back());
            mFreeSets.pop_back();
            return set;
        }
        if (mSetCount < mMaximumSets) {
            // The place is counted before the lock is released, so threads that load at the same
            // time cannot exceed the maximum together.
            ++mSetCount;
            lock.unlock();
            std::unique_ptr<CascadeSet> set = loadSet();
            if (set)
                return set;
            lock.relock();
            // Gives the place back. If 2 sets exist and the third fails to load, the maximum drops
            // to 2 and later callers wait instead of trying the files again.
            --mSetCount;
            // The files do not load any more: the sets there are must do.
            mMaximumSets = qMax(1, mSetCount);
            qWarning().noquote() << "FaceDetector - the cascades did not load again; searches share"
                                 << mSetCount << "sets";
            // A set may have come back while the lock was released, so the free list is checked
            // again before any wait.
            continue;
        }
        mSetReturned.wait(&mPoolLock);
    }
}

void FaceDetector::returnSet(std::unique_ptr<CascadeSet> set) const
{
    // One returned set can serve one waiting thread, so one wake-up is enough.
    QMutexLocker lock(&mPoolLock);
    mFreeSets.push_back(std::move(set));
    mSetReturned.wakeOne();
}

int FaceDetector::classifierSetCountForTesting() const
{
    QMutexLocker lock(&mPoolLock);
    // Includes the sets in use and those being loaded, not just the free ones.
    return mSetCount;
}

FaceDetector::~FaceDetector() = default;

FaceDetector *FaceDetector::instance()
{
    // Created once, even when several threads ask at the same time, and never destroyed.
    static FaceDetector *const detector = [] {
        ++g_instanceCreations;
        return new FaceDetector(cascadesDirectory());
    }();
    return detector;
}

bool FaceDetector::isEnabled(bool force)
{
    // Without force both settings must be on; with force neither is read.
    return force || (UserDefault::useFaceDetection() && UserDefault::useFaceDetectionAutoFill());
}

// A photo of 4000 by 3000 becomes 533 by 400, and one of 400 by 400 or less area stays as it is. A
// narrow strip can grow: 20000 by 200 would become 40000 by 400, which is over the side limit and
// gives an empty size.
QSize FaceDetector::decodeSize(const QSize &fullSize)
{
    if (fullSize.isEmpty())
        return QSize();
    // The products need 64 bits: 50000 by 50000 pixels already overflow an int.
    const qint64 width = fullSize.width();
    const qint64 height = fullSize.height();
    qint64 w = width;
    qint64 h = height;
    if (width * height > qint64(kCoverSide) * kCoverSide) {
        // The shorter side becomes 400, the longer one keeps the aspect ratio (rounded down,
        // which never takes it below 400).
        if (width >= height) {
            h = kCoverSide;
            w = width * kCoverSide / height;
        } else {
            w = kCoverSide;
            h = height * kCoverSide / width;
        }
    }
    if (w > kMaxDecodeSide || h > kMaxDecodeSide || w * h > kMaxDecodeArea)
        return QSize();
    return QSize(int(w), int(h));
}

// Reports the outcome in the state: the default result when detection is switched off, 1 when the
// photo cannot be decoded, 2 when no usable face was found and 3 with the face's centre.
// Exceptions of the search derived from std::exception do not reach the caller.
FaceDetector::Result FaceDetector::detect(const QByteArray &bytes, const QString &imageId, bool force,
                                          const QString &label)
{
    // Counted before the settings are checked, so calls that end as disabled count too.
    ++g_detectionCount;
    QElapsedTimer timer;
    timer.start();
    Result result;
    if (!isEnabled(force)) {
        trace(label, imageId, "SKIPPED", QStringLiteral("reason=featureDisabled"));
        return result;
    }
    {
        // Comes after the settings check, so a test result does not hide a disabled detection. The
        // block frees the mutex before the slow decoding, which would otherwise run one photo at a
        // time.
        QMutexLocker lock(&seamMutex());
        if (testResult())
            return *testResult();
    }
    const QSize fullSize = ImageHelper::imageSizeFromData(bytes);
    const QSize size = decodeSize(fullSize);
    const QImage image = size.isEmpty() ? QImage() : ImageHelper::readScaledImage(bytes, size);
    // Covers both an empty decode size and a decoder that failed.
    if (image.isNull()) {
        result.state = 1;
        trace(label, imageId, "FAILED", QStringLiteral("reason=decode bytes=%1").arg(bytes.size()));
        return result;
    }
    QList<QRectF> rects;
    try {
        rects = detectFaces(image);
    } catch (const std::exception &e) {
        // Whatever OpenCV throws ends here: the photo counts as examined without a face.
        qWarning().noquote() << QStringLiteral("FaceDetector::detect - %1 %2 detection failed: %3")
                                    .arg(label, imageId, QString::fromLocal8Bit(e.what()));
        result.state = 2;
        return result;
    }
    // Back to the pixels of the full photo.
    const double scale = double(fullSize.width()) / image.width();
    // With 4000 pixels decoded to 533 the factor is about 7.505, so x = 100 becomes about 750. The
    // factor from the widths serves both axes, as decodeSize keeps the aspect ratio up to
    // rounding.
    for (QRectF &rect : rects)
        rect = QRectF(rect.x() * scale, rect.y() * scale, rect.width() * scale, rect.height() * scale);
    const QPointF centre = faceCentre(rects, fullSize);
    // The centre is a fraction of the photo's size. A centre on or beyond the border counts as no
    // face, even though rectangles were found.
    if (!rects.isEmpty() && centre.x() > 0 && centre.x() < 1 && centre.y() > 0 && centre.y() < 1) {
        result.state = 3;
        result.center = centre;
    } else {
        result.state = 2;
    }
    trace(label, imageId, "DETECTED",
          QStringLiteral("rects=%1 ms=%2 bytes=%3").arg(rects.size()).arg(timer.elapsed()).arg(bytes.size()));
    return result;
}

QList<QRectF> FaceDetector::detectFaces(const QImage &image) const
{
    const DetectionPixels pixels = detectionPixels(image);
    // Having no cascades is not an error, so this is settled before a missing module throws.
    if (pixels.image.isNull() || (mFacePaths.isEmpty() && mOtherPaths.isEmpty()))
        return {};
    const FaceSearchModule *module = FaceSearchModuleLoader::module();
    if (!module)
        throw std::runtime_error("the face search module is missing");
    QImage grey(pixels.image.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return {};
    std::string error;
    // Row lengths are passed because QImage pads rows to 4 bytes: 533 grey pixels take 536.
    // constBits avoids the deep copy that bits() makes of shared pixels.
    if (!module->equalisedGrey(pixels.image.constBits(), pixels.image.width(), pixels.image.height(),
                               std::size_t(pixels.image.bytesPerLine()), pixels.channels, grey.bits(),
                               std::size_t(grey.bytesPerLine()), &error))
        throw std::runtime_error(error);

    // Taken only after the grey image is ready, so other threads can use the set during the
    // preparation; held until the search returns or throws.
    const SetLease lease(this);
    const CascadeSet *set = lease.get();
    // Strict settings first: six neighbours, then four, then three; per neighbour count the
    // scale factors 1.4 and 1.4 - 0.1.
    for (const CascadeList *cascades : {&set->faces, &set->others}) {
        if (cascades->empty())
            continue;
        for (const int neighbours : {6, 4, 3}) {
            // Gives two passes: rounding leaves the value after the second subtraction just below
            // 1.2, which ends the loop.
            for (double scaleFactor = 1.4; scaleFactor > 1.2; scaleFactor -= 0.1) {
                const QList<QRectF> found = searchCascades(*cascades, grey, scaleFactor, neighbours);
                if (!found.isEmpty())
                    return found;
            }
        }
    }
    return {};
}

// Returns the rectangles of the first cascade that finds any; results of several cascades are
// never merged.
QList<QRectF> FaceDetector::searchCascades(const CascadeList &cascades, const QImage &grey,
                                           double scaleFactor, int minNeighbours)
{
    Classifier classifier;
    if (g_hasTestClassifier.load()) {
        QMutexLocker lock(&seamMutex());
        // Copied under the lock and called without it, so searches can run side by side. If the
        // classifier was removed after the flag was read, the copy is empty and the module is
        // used.
        classifier = testClassifier();
    }
    const FaceSearchModule *module = classifier ? nullptr : FaceSearchModuleLoader::module();
    std::vector<FaceSearchRect> objects;
    for (const Cascade &cascade : cascades) {
        QList<QRectF> found;
        if (classifier) {
            found = classifier(cascade.path, grey, scaleFactor, minNeighbours);
        } else {
            // A loaded cascade means the module is there.
            std::string error;
            if (!module->search(cascade.classifier.get(), grey.constBits(), grey.width(), grey.height(),
                                std::size_t(grey.bytesPerLine()), scaleFactor, minNeighbours, &objects,
                                &error))
                throw std::runtime_error(error);
            for (const FaceSearchRect &object : objects)
                found.append(QRectF(object.x, object.y, object.width, object.height));
        }
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Brings the photo into blue, green, red order with 3 or 4 channels. The returned QImage keeps the
// pixels alive for as long as the caller reads them.
FaceDetector::DetectionPixels FaceDetector::detectionPixels(const QImage &image)
{
    if (image.isNull())
        return {};
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // Blue, green, red, alpha in memory: the image itself, not copied.
        return {image, 4};
    case QImage::Format_RGB888:
        // Swapping red and blue gives the same channel order as the 32-bit formats have.
        return {image.rgbSwapped(), 3};
    default:
        break;
    }
    // Palettes, grey and deep formats: the grey conversion takes three or four channels only.
    const QImage converted = image.convertToFormat(QImage::Format_RGB32);
    if (converted.isNull()) {
        qWarning().noquote() << "FaceDetector::detectionPixels() - QImage format not handled:"
                             << image.format();
        return {};
    }
    return {converted, 4};
}

// In a photo of 4000 by 3000, a largest rectangle at 1000, 600 of 200 by 150 gives 1100 / 4000 =
// 0.275 and 675 / 3000 = 0.225. Of rectangles with equal area the first one wins.
QPointF FaceDetector::faceCentre(const QList<QRectF> &rects, const QSize &size)
{
    if (rects.isEmpty() || size.isEmpty())
        return QPointF();
    const QRectF *largest = &rects.first();
    for (const QRectF &rect : rects) {
        if (rect.width() * rect.height() > largest->width() * largest->height())
            largest = &rect;
    }
    return QPointF((largest->x() + largest->width() / 2) / size.width(),
                   (largest->y() + largest->height() / 2) / size.height());
}

// ---- test seams

std::unique_ptr<FaceDetector> FaceDetector::createForTesting(const QString &folder)
{
    return std::unique_ptr<FaceDetector>(new FaceDetector(folder));
}

// An empty optional brings the real detection back.
void FaceDetector::setResultForTesting(std::optional<Result> result)
{
    QMutexLocker lock(&seamMutex());
    testResult() = result;
}

int FaceDetector::detectionCountForTesting()
{
    return g_detectionCount;
}

void FaceDetector::resetDetectionCountForTesting()
{
    g_detectionCount = 0;
}

void FaceDetector::setClassifierForTesting(Classifier classifier)
{
    QMutexLocker lock(&seamMutex());
    // The flag must be set before the move, which may leave classifier empty.
    g_hasTestClassifier = bool(classifier);
    testClassifier() = std::move(classifier);
}

int FaceDetector::instanceCreationsForTesting()
{
    // Counts only what instance() builds; detectors from createForTesting are left out.
    return g_instanceCreations;
}
