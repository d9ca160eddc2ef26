// Builds the image of one cache key in the background and hands the cached pixmap to the
// requesting object. It waits in the normal queue; the queue manager recognises it by its type
// to cancel superseded and hidden thumbnail loads.
#pragma once

#include "core/AsyncRunner.h"
#include "util/HashPixmapLoadPayload.h"

#include <QPointer>

class ImageManager;

class HashPixmapLoadRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list of the manager's document.
    HashPixmapLoadRunner(ImageManager *imageManager, const HashPixmapLoadPayload &payload);
    // A loader frame without an image manager (no image is built, no table is kept).
    HashPixmapLoadRunner(AsyncRunnerList *list, const HashPixmapLoadPayload &payload);

    const HashPixmapLoadPayload &pixmapPayload() const { return mPayload; }

    // The result signal goes to the payload's receiver and member; a hidden grid item cancels.
    void connectSignals() override;

signals:
    void notify(HashPixmapLoadPayload payload);

public slots:
    void cleanup() override;

protected:
    // Caches the image as a pixmap, judges staleness against the requester's latest request and
    // emits the payload; after `cleanup` nothing is emitted.
    void afterRun() override;
    bool cancelledNow() const;

private slots:
    void threadRunPrivate() override;

private:
    ImageManager *mImageManager = nullptr;
    // The requester as the manager's table knows it (never dereferenced), and whether it lives.
    const QObject *mRequester = nullptr;
    QPointer<const QObject> mRequesterGuard;
    bool mCleanedUp = false;
    HashPixmapLoadPayload mPayload;
};
