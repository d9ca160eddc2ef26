// Registers a photo in the project file in the background, prepares its first rendition (the
// size covering 500 x 500 pixels, with the requester's active effects) and its face record, and
// answers the requester unless a newer registration of the same requester came meanwhile.
#pragma once

#include "core/AsyncRunner.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "util/ImageRegisterPayload.h"

class ImageManager;

class ImageRegisterRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list of the manager's document. The effect list of the first rendition
    // is built here, on the GUI thread: the requester may change its effects meanwhile.
    ImageRegisterRunner(ImageManager *imageManager, const ImageRegisterPayload &payload);
    ~ImageRegisterRunner() override;

    // Records the registration as the requester's latest and connects the result signal.
    void connectSignals() override;

    const ImageRegisterPayload &registerPayload() const { return mPayload; }

    // The size of the first rendition: the image size scaled to cover 500 x 500 pixels.
    static QSize firstRenditionSize(const QSize &imageSize);

signals:
    void notify(ImageRegisterPayload payload);

public slots:
    void cleanup() override;

protected:
    void afterRun() override;
    bool cancelledNow() const;
    // The rendition and face record of `imageId` (pool thread); `bytes` may be empty.
    void prepareFirstRendition(const QByteArray &bytes);

    ImageManager *mImageManager = nullptr;
    ImageRegisterPayload mPayload;
    // The image the work stored, held against pruning until the answer is delivered.
    QString mHeldImageId;

private slots:
    void threadRunPrivate() override;

private:
    void releaseHeldImage();

    const QObject *mRequester = nullptr;
    bool mCleanedUp = false;
    // Clones of the active correction effect and the active effects, in that order.
    ImageEffectContainer mRenditionEffects;
};
