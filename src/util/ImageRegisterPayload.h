// The payload of a background registration: the photo (URL or image of another document), the
// requester's effects, and the registered image's id, size, first rendition and face record.
#pragma once

#include "core/AsyncPayload.h"
#include "core/DbFile.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "util/CacheKey.h"

#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QUrl>

class Document;
class ImageEffect;
class ImageManager;

class ImageRegisterPayload : public AsyncPayload
{
public:
    // With a new registration id.
    ImageRegisterPayload();
    ImageRegisterPayload(QObject *receiver, const char *member);
    ImageRegisterPayload(const ImageRegisterPayload &other);
    ImageRegisterPayload &operator=(const ImageRegisterPayload &other);
    ~ImageRegisterPayload() override = default;

    // The image was registered (`imageId` is set).
    bool isValid() const override;

    QUrl url;
    // When the Flickr connector gives a source URL for this photo id, it replaces `url`.
    QString flickrPhotoId;
    qint32 imageType = 0;
    QString refId;
    // A copy of the requester's effects.
    ImageEffectContainer effects;
    // The requester's correction effect; not owned. The runner clones it on the GUI thread.
    ImageEffect *correctionEffect = nullptr;
    // The document the image is copied from (document variant); not owned.
    Document *sourceDocument = nullptr;
    ImageManager *imageManager = nullptr;
    // Returned unchanged.
    bool resizeItem = false;
    // Result; on input of the document variant the image's id in the source document.
    QString imageId;
    // Returned unchanged.
    QString sourceKey;
    QSize imageSize;
    QString registrationId;
    // The first rendition and its key.
    CacheKey key;
    QImage image;
    DbFile::FaceInfo faceInfo;
    bool detectFaces = true;
};

Q_DECLARE_METATYPE(ImageRegisterPayload)
