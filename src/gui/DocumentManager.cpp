#include "gui/DocumentManager.h"

#include "core/MessageHandler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <atomic>

namespace {

std::atomic<DocumentManager *> gInstance{nullptr};

constexpr int kLogTimerIntervalMs = 1000;

// Carries a line from another thread to the GUI thread: posted to the application object, it
// hands its line to the controller when it is disposed of there after delivery.
class LogLineEvent : public QEvent
{
public:
    LogLineEvent(DocumentManager *manager, QString line)
        : QEvent(QEvent::None), mManager(manager), mLine(std::move(line))
    {
    }

    ~LogLineEvent() override
    {
        if (mManager && QThread::currentThread() == mManager->thread())
            mManager->appendLogMessage(mLine);
    }

    LogLineEvent(const LogLineEvent &) = delete;
    LogLineEvent &operator=(const LogLineEvent &) = delete;

private:
    DocumentManager *mManager;
    QString mLine;
};

bool collectorExists()
{
    return DocumentManager::hasInstance();
}

bool collectorIsCollecting()
{
    DocumentManager *manager = gInstance.load(std::memory_order_acquire);
    return manager && manager->logActive();
}

void collectorAppend(const QString &line)
{
    if (DocumentManager *manager = gInstance.load(std::memory_order_acquire))
        manager->appendLogMessage(line);
}

const LogCollectorHook kLogCollectorHook = {&collectorExists, &collectorIsCollecting, &collectorAppend};

} // namespace

DocumentManager *DocumentManager::instance()
{
    DocumentManager *manager = gInstance.load(std::memory_order_acquire);
    if (!manager) {
        manager = new DocumentManager();
        gInstance.store(manager, std::memory_order_release);
    }
    return manager;
}

bool DocumentManager::hasInstance()
{
    return gInstance.load(std::memory_order_acquire) != nullptr;
}

DocumentManager::DocumentManager()
{
    mLogFile = new QFile(dayLogFilePath(currentLogTime().date()));
    mLogFile->open(QIODevice::WriteOnly | QIODevice::Append);
    connect(this, &DocumentManager::restartLogTimer, this, &DocumentManager::onRestartLogTimer,
            Qt::QueuedConnection);
    connect(&mLogTimer, &QTimer::timeout, this, &DocumentManager::onLogTimerTimeOut);
    mLogTimer.setInterval(kLogTimerIntervalMs);
    mLogTimer.start();
    setLogCollectorHook(&kLogCollectorHook);
}

DocumentManager::~DocumentManager()
{
    setLogCollectorHook(nullptr);
    delete mLogFile;
}

bool DocumentManager::logActive() const
{
    return mLogActive.load(std::memory_order_acquire);
}

void DocumentManager::appendLogMessage(const QString &line)
{
    if (!logActive())
        return;
    if (QThread::currentThread() == thread()) {
        mPendingLogLines.append(line);
        emit restartLogTimer();
        return;
    }
    if (QCoreApplication *application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new LogLineEvent(this, line));
}

void DocumentManager::onRestartLogTimer()
{
    mLogTimer.start(kLogTimerIntervalMs);
}

void DocumentManager::onLogTimerTimeOut()
{
    if (!mLogFile)
        return;
    const QString todaysPath = dayLogFilePath(currentLogTime().date());
    if (todaysPath != mLogFile->fileName()) {
        mLogFile->close();
        delete mLogFile;
        mLogFile = new QFile(todaysPath);
        mLogFile->open(QIODevice::WriteOnly | QIODevice::Append);
    }
    writePendingLines();
    emit restartLogTimer();
}

void DocumentManager::writePendingLines()
{
    if (!mLogFile || !mLogFile->isOpen())
        return;
    QTextStream stream(mLogFile);
    while (!mPendingLogLines.isEmpty())
        stream << mPendingLogLines.takeFirst();
    stream.flush();
    mLogFile->flush();
}

void DocumentManager::flushLog()
{
    if (!mLogFile)
        return;
    writePendingLines();
    mLogFile->close();
    delete mLogFile;
    mLogFile = nullptr;
}
