// Finds the centre of the faces in a photo, so that automatic layouts can keep them in view.
// Detection itself is not available in this build: every photo reads as failed, unless a test
// sets the result.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <optional>

class FaceDetector
{
public:
    struct Result
    {
        // 0 none, 1 failed, 2 examined without a face centre, 3 face centre found.
        int state = 0;
        // For state 3: the centre relative to the image (0 ... 1 on both axes).
        QPointF center;
    };

    // Created on first use; any thread.
    static FaceDetector *instance();

    // True when forced, or when "useFaceDetection" and "useFaceDetectionAutoFill" are both on.
    static bool isEnabled(bool force = false);

    // Any thread. Logs its outcome with the label.
    Result detect(const QByteArray &bytes, const QString &imageId, const QString &label);

    // Test seams: the result every detection gives (nullopt: the normal one), and the number of
    // detections since the last reset.
    static void setResultForTesting(std::optional<Result> result);
    static int detectionCountForTesting();
    static void resetDetectionCountForTesting();

private:
    FaceDetector() = default;
};
