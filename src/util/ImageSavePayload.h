// The payload of one exported photo: the image of a document and the folder it goes to.
#pragma once

#include "core/AsyncPayload.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

class Document;

class ImageSavePayload : public AsyncPayload
{
public:
    ImageSavePayload() = default;
    ImageSavePayload(QObject *receiver, const char *member);

    // The stored bytes were read and, unless the file existed, written.
    bool isValid() const override;

    // The document whose project file holds the image; not owned.
    Document *sourceDocument = nullptr;
    // The image, also the base name of the written file.
    QString imageId;
    // Result: the stored bytes; cleared when they could not be written.
    QByteArray data;
    // Result: the file could not be written (the folder is left as it was).
    bool writeFailed = false;
    QString targetFolder;
};

Q_DECLARE_METATYPE(ImageSavePayload)
