// The upload of an order's files to the shop. Its progress record travels through queued signal
// connections to the upload page.
#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

class Uploader
{
public:
    // The states of a run, each with its own text on the upload page.
    enum ProgressState
    {
        Failed = 0,
        Completed = 1,
        NotStarted = 2,
        Preparing = 3,
        Finalizing = 4,
        Transferring = 5,
        Verifying = 6,
    };

    struct Progress
    {
        qint32 state = NotStarted;
        // Transfer rate for the byte-count text.
        qint64 bytesPerSecond = 0;
        // Bytes sent divided by total bytes; -1.0 while there is no ratio.
        double progress = -1.0;
        // The rate as text; empty when there is none.
        QString speedText;
        quint64 totalBytes = 0;
        bool aborted = false;
    };
};

Q_DECLARE_METATYPE(Uploader::Progress)
