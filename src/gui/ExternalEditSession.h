// One photo opened in a program outside the application, and the start of that program.
#pragma once

#include "core/PlatformServices.h"
#include "model/ImageItem.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

struct ExternalEditSession
{
    // The temporary file handed to the program, as a local-file URL.
    QUrl url;
    // The program the file is opened with.
    ExternalApplication application;
    // The image box whose photo is edited; copies of a session share it.
    QPointer<ImageItem> imageBox;
    // The session's single-shot timer; copies of a session share it.
    QPointer<QTimer> timer;
};

// Starts the session's program on the session's file (its native path the only argument) when
// the program has a name and a path, the session's timer still exists and the image box still
// exists and has content; otherwise nothing happens.
void launchExternalEditor(const ExternalEditSession &session);
