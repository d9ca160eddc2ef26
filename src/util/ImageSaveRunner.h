// Writes one exported photo: the stored bytes of an image, unchanged, as "<image id>.jpg" in
// the target folder, on the pool thread (so that a large write never holds the GUI thread up).
// The export wizard starts one at a time with the image manager of the application's hidden
// link-loading document.
#pragma once

#include "core/AsyncRunner.h"
#include "util/ImageSavePayload.h"

class ImageManager;

class ImageSaveRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list of the manager's document. The image's bytes are read here, on the
    // GUI thread, from the payload's source document (that document may close before the work
    // runs), unless the payload carries them already (read ahead by the caller, from the same
    // document).
    ImageSaveRunner(ImageManager *imageManager, const ImageSavePayload &payload);

    void connectSignals() override;

    // The file an export writes: the folder (with or without a trailing separator) and
    // "<image id>.jpg"; empty for an id that is not 32 lower-case hexadecimal digits.
    static QString exportFilePath(const QString &targetFolder, const QString &imageId);

    // Tests: a file longer than `bytes` fails to be written after that many bytes, as on a full
    // disk (-1: no limit).
    static void setWriteLimitForTesting(qint64 bytes);

signals:
    void notify(ImageSavePayload payload);

public slots:
    void cleanup() override;

protected:
    // Answers with the payload.
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    // On the pool thread: the bytes into the file unless a file (or link) of its name exists;
    // `data` is cleared when they could not be written.
    void writeExportFile();

    ImageManager *mImageManager = nullptr;
    bool mCleanedUp = false;
    QByteArray mStoredBytes;
    ImageSavePayload mPayload;
};
