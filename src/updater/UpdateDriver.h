// Base of the drivers of one update check: the feed address, the finished flag (set once the
// driver has come to an end: failed, found nothing or finished installing), and the signals
// through which the overlay follows the check. Drivers are created without a parent and live on
// the GUI thread; only the finished flag is read from another thread (start-up waits on it).
#pragma once

#include <QObject>
#include <QUrl>

#include <atomic>

class UpdateDriver : public QObject
{
    Q_OBJECT

public:
    UpdateDriver() = default;

    // Starts a check of the feed at the address; called once per driver.
    virtual void check(const QUrl &feedUrl) = 0;
    // Sets the finished flag and emits `updateAborted`.
    virtual void abortUpdate();

    QUrl feedUrl() const { return mFeedUrl; }
    // Any thread.
    bool isFinished() const { return mFinished.load(std::memory_order_acquire); }

signals:
    void showUpdateGUI();
    void updateStepChanged();
    void updateAborted();
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

protected:
    void setFinished() { mFinished.store(true, std::memory_order_release); }

    QUrl mFeedUrl;

private:
    std::atomic<bool> mFinished{false};
};
