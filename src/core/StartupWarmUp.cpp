/*
 * Queues two independent jobs on the global thread pool and returns without waiting; their results
 * are discarded, as only the loading matters.
 */
#include "core/StartupWarmUp.h"

#include <QImageReader>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThreadPool>

void startStartupWarmUp()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->start([] {
        if (QSslSocket::supportsSsl())
            QSslConfiguration::defaultConfiguration();
    });
    pool->start([] { QImageReader::supportedImageFormats(); });
}
