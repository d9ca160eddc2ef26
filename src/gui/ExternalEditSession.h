// One photo opened in a program outside the application, the start of that program, and the
// look at the file that decides whether the program has saved a new picture.
#pragma once

#include "core/PlatformServices.h"
#include "model/ImageItem.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QUrl>

struct ExternalEditSession
{
    // The debounce of a session's timer in milliseconds (before the animation-time factor).
    static constexpr int DebounceMs = 1000;

    // The temporary file handed to the program, as a local-file URL; its local path is the
    // session's key.
    QUrl url;
    // Hexadecimal MD5 of the file's content as last seen.
    QString contentHash;
    // The program the file is opened with.
    ExternalApplication application;
    // The image box whose photo is edited; copies of a session share it.
    QPointer<ImageItem> imageBox;
    // The file's modification time and size as last seen.
    QDateTime lastModified;
    qint64 fileSize = 0;
    // The session's single-shot timer; copies of a session share it.
    QPointer<QTimer> timer;

    // A session with a new timer without parent: single-shot, `DebounceMs` scaled by the
    // animation-time factor. The caller (or the edit command handler, once the box is gone)
    // deletes the timer.
    static ExternalEditSession create();

    // The program has a name and a path, the timer and the box still exist and the box still
    // has an image.
    bool isValid() const;
};

// Starts the session's program on the session's file (its native path the only argument) when
// the program has a name and a path, the session's timer still exists and the image box still
// exists and has content; otherwise nothing happens.
void launchExternalEditor(const ExternalEditSession &session);

// What one look at a file open in an external program saw. Runs on any thread; it reads the
// whole file once for its digest and only the header for the picture.
struct ExternalFileState
{
    bool exists = false;
    QString contentHash;
    QDateTime lastModified;
    qint64 fileSize = 0;
    // The reader recognised a picture whose header gives a size that the reader's allocation
    // limit lets it decode.
    bool isImage = false;
    // The program let go of it far enough for us to read and write it (asked without opening
    // it: a write-open alone would count as a change for the file watch).
    bool readableAndWritable = false;

    static ExternalFileState read(const QString &path);
    // A save to take back: later than the session's time, other content, and a picture.
    bool isNewPictureFor(const ExternalEditSession &session) const;
};
