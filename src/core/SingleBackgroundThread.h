// Runs one function on a thread of its own, then one completion function on the GUI thread
// (through a queued connection), optionally tied to a guard object: when the guard is gone
// before the completion is due, the completion is dropped.
//
// A thread object with a parent is deleted with it; one without a parent deletes itself once
// its completion ran or was dropped. A thread object whose work still runs is never destroyed:
// its destructor waits for the work to return.
#pragma once

#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>

class SingleBackgroundThread : public QThread
{
    Q_OBJECT

public:
    using Function = std::function<void()>;

    // GUI thread. Starts `work` on a new thread with `priority`; `callback` follows on the GUI
    // thread. Parent and guard may be null; a guarded thread is registered until it is destroyed.
    static SingleBackgroundThread *runInBackground(QThread::Priority priority, Function work,
                                                   Function callback, QObject *parent = nullptr,
                                                   QObject *guard = nullptr);
    // GUI thread. Waits for each thread of `guard` whose work still runs, at most `timeoutMs`
    // each (a negative time-out counts as 0), and cancels their callbacks. True when no work of
    // the guard runs any more.
    static bool waitForGuard(QObject *guard, int timeoutMs);

    // Thread objects that exist.
    static int instanceCount();

    ~SingleBackgroundThread() override;

protected:
    void run() override;

private slots:
    void callCallback();

private:
    SingleBackgroundThread(Function work, QObject *parent);

    Function mWork;
    Function mCallback;
    QPointer<QObject> mGuard;
    bool mHasGuard = false;
    std::atomic<bool> mWorkReturned{false};
};
