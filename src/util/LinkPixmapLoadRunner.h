// Loads and decodes the photo behind a URL in the background and hands the cached link pixmap
// to the requesting object. Link loads may wait on the network, so they wait in the queue
// manager's second queue and run on its private pool.
#pragma once

#include "core/AsyncRunner.h"
#include "util/LinkPixmapLoadPayload.h"

#include <QPointer>

class ImageManager;

class LinkPixmapLoadRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list of the manager's document.
    LinkPixmapLoadRunner(ImageManager *imageManager, const LinkPixmapLoadPayload &payload);

    bool usesPrivatePool() const override;
    // The result signal goes to the payload's receiver and member; a hidden grid item or a
    // detail view that moves on cancels.
    void connectSignals() override;

    const LinkPixmapLoadPayload &linkPayload() const { return mPayload; }

    // Where `saveFolder` stores downloaded bytes: the URL's file name in the folder, or the
    // bytes' digest with the suffix of their format when the URL names no file; a different file
    // of that name gets " (2)", " (3)", ... before the suffix. Empty when no path inside the
    // folder can be made. `exists` tells that a file with these bytes is already there.
    static QString saveFilePath(const QString &folder, const QUrl &url, const QByteArray &bytes,
                                bool *exists);
    // Stores the bytes of a downloaded photo in the folder (never a preview); false with a log
    // line when it cannot be written, leaving no partial file.
    static bool saveDownloadedFile(const QString &saveFolder, const Link &link);

signals:
    void notify(LinkPixmapLoadPayload payload);

public slots:
    void cleanup() override;

protected:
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
    LinkPixmapLoadPayload mPayload;
};
