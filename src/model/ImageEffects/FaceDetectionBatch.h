// Face detection of many photos at once: each photo handed in is examined by the process's face
// detector on threads of the batch's own while the caller goes on (reading and storing the next
// photos, say); the results come back in the order the photos were handed in. Any thread, but
// one thread uses a batch. The caller keeps the store writes: a batch reads no file.
#pragma once

#include "model/ImageEffects/FaceDetector.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>

class FaceDetectionBatch
{
public:
    // `label` names the calling operation in the detector's log. `threads` 0: one per processor.
    explicit FaceDetectionBatch(const QString &label, int threads = 0);
    // Skips the photos that have not started and waits for the others.
    ~FaceDetectionBatch();
    FaceDetectionBatch(const FaceDetectionBatch &) = delete;
    FaceDetectionBatch &operator=(const FaceDetectionBatch &) = delete;

    // Queues one photo (FaceDetector::detect with `force` false); its index in the batch, from 0.
    // Blocks while twice as many photos as threads wait, so that the bytes held stay bounded.
    int add(const QByteArray &bytes, const QString &imageId);
    // The most photos the batch examines at once.
    int threadCount() const;
    // Waits for the photo of that index (as waitForAll for all of them).
    FaceDetector::Result waitFor(int index, const std::function<bool()> &stop = {});
    // Waits for every queued photo; one result per photo, in the order they were added. When
    // `stop` says so (asked every few milliseconds), the photos not started yet are skipped
    // and keep state 0 ("not run").
    QList<FaceDetector::Result> waitForAll(const std::function<bool()> &stop = {});

private:
    struct Shared;

    // Waits with the batch's lock held (`lock`) until `done`, asking `stop` now and then.
    void waitUntil(QMutexLocker<QMutex> &lock, const std::function<bool()> &done,
                   const std::function<bool()> &stop);

    QString mLabel;
    std::shared_ptr<Shared> mShared;
};
