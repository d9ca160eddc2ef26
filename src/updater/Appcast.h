// Loader and reader of the update feed. One loader is made, without parent, for every update
// check; it owns the records of the offers it found and deletes them with itself.
#pragma once

#include "updater/AppcastItem.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;
class QTimer;

class Appcast : public QObject
{
    Q_OBJECT

public:
    Appcast();
    ~Appcast() override;

    // The offers in feed order; they stay owned by the loader.
    QList<AppcastItem *> items() const { return mItems; }

    // The loader's own network access manager. Every request it makes carries the transfer
    // time-out of the installation configuration.
    const QNetworkAccessManager &networkAccessManager() const { return mNetworkAccessManager; }
    // The time-out timer of the running fetch; null before the first fetch.
    QTimer *timeoutTimer() const { return mTimeoutTimer; }
    // The reply of the running fetch; null when no request is under way.
    QNetworkReply *pendingReply() const { return mReply; }

private:
    QTimer *mTimeoutTimer = nullptr;
    QNetworkAccessManager mNetworkAccessManager;
    QNetworkReply *mReply = nullptr;
    QList<AppcastItem *> mItems;
};
