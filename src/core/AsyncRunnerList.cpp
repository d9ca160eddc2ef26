// The runner list: ownership, completion hand-off and the cancelling destructor.
#include "core/AsyncRunnerList.h"

#include "core/AsyncQueueManager.h"
#include "core/AsyncRunner.h"

#include <QDebug>

AsyncRunnerList::~AsyncRunnerList()
{
    cancelAndDeleteAll();
}

void AsyncRunnerList::add(AsyncRunner *runner)
{
    if (!runner || mRunners.contains(runner))
        return;
    mRunners.append(runner);
    runner->mInList = true;
}

void AsyncRunnerList::runnerFinished(AsyncRunner *runner)
{
    if (mDestroying || !runner)
        return;
    remove(runner);
    runner->deleteLater();
}

void AsyncRunnerList::disconnectRunnerSignals()
{
    int count = 0;
    for (AsyncRunner *runner : std::as_const(mRunners)) {
        QObject *receiver = runner->payload().receiver();
        if (!receiver)
            continue;
        QObject::disconnect(runner, nullptr, receiver, nullptr);
        ++count;
    }
    if (count > 0)
        qInfo().noquote()
            << QStringLiteral("[DESTROY] disconnectRunnerSignals: disconnected %1 runner(s)").arg(count);
}

void AsyncRunnerList::cancelAndDeleteAll()
{
    mDestroying = true;
    // A completion that creates a runner for this document appends it here; it is taken too.
    while (!mRunners.isEmpty()) {
        AsyncRunner *runner = mRunners.takeLast();
        runner->mInList = false;
        runner->cancel();
        runner->waitForFinished();
        runner->cleanup();
        // The future has finished, so this completes the runner at once (runnerFinished does
        // nothing while destroying).
        runner->cancelRequested();
        runner->waitForFinished();
        AsyncQueueManager::instance()->removeRunner(runner);
        delete runner;
    }
}

void AsyncRunnerList::remove(AsyncRunner *runner)
{
    mRunners.removeAll(runner);
    runner->mInList = false;
}
