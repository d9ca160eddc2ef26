// A document's runners. The list owns them: a completed runner leaves it and is deleted later;
// destroying the list cancels and deletes every runner still in it, last first, each only after
// its work has returned (the GUI thread blocks until then). GUI thread only.
#pragma once

#include <QList>

class AsyncRunner;

class AsyncRunnerList
{
public:
    AsyncRunnerList() = default;
    ~AsyncRunnerList();
    AsyncRunnerList(const AsyncRunnerList &) = delete;
    AsyncRunnerList &operator=(const AsyncRunnerList &) = delete;

    void add(AsyncRunner *runner);
    // Removes the runner and schedules its deletion; does nothing while the list is destroyed.
    void runnerFinished(AsyncRunner *runner);
    // Disconnects every runner from its payload's receiver, so that no result reaches an object
    // about to go; logs the number of runners that had a receiver.
    void disconnectRunnerSignals();

    QList<AsyncRunner *> runners() const { return mRunners; }
    bool isEmpty() const { return mRunners.isEmpty(); }

private:
    friend class AsyncRunner;

    void cancelAndDeleteAll();
    void remove(AsyncRunner *runner);

    QList<AsyncRunner *> mRunners;
    bool mDestroying = false;
};
