// The face detector: settings switch, detection entry and its test seams.
#include "model/ImageEffects/FaceDetector.h"

#include "core/UserDefault.h"

#include <QDebug>
#include <QMutex>

#include <atomic>

namespace {

QMutex &resultMutex()
{
    static QMutex mutex;
    return mutex;
}

std::optional<FaceDetector::Result> &testResult()
{
    static std::optional<FaceDetector::Result> result;
    return result;
}

std::atomic<int> &detectionCount()
{
    static std::atomic<int> count{0};
    return count;
}

} // namespace

FaceDetector *FaceDetector::instance()
{
    static FaceDetector detector;
    return &detector;
}

bool FaceDetector::isEnabled(bool force)
{
    return force || (UserDefault::useFaceDetection() && UserDefault::useFaceDetectionAutoFill());
}

FaceDetector::Result FaceDetector::detect(const QByteArray &bytes, const QString &imageId,
                                          const QString &label)
{
    ++detectionCount();
    std::optional<Result> preset;
    {
        QMutexLocker lock(&resultMutex());
        preset = testResult();
    }
    Result result;
    if (preset) {
        result = *preset;
    } else {
        result.state = 1;
    }
    qDebug().noquote() << QStringLiteral("FaceDetector::detect - %1 %2 (%3 bytes) state %4")
                              .arg(label, imageId)
                              .arg(bytes.size())
                              .arg(result.state);
    return result;
}

void FaceDetector::setResultForTesting(std::optional<Result> result)
{
    QMutexLocker lock(&resultMutex());
    testResult() = result;
}

int FaceDetector::detectionCountForTesting()
{
    return detectionCount();
}

void FaceDetector::resetDetectionCountForTesting()
{
    detectionCount() = 0;
}
