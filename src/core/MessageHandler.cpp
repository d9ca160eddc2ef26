#include "core/MessageHandler.h"

#include "core/ApplicationFolders.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<bool> gActive{false};
std::atomic<const LogCollectorHook *> gCollector{nullptr};
std::atomic<QDateTime (*)()> gClock{nullptr};

// The direct appends of all threads, one at a time.
QBasicMutex gDirectAppendMutex;
// The day file of the direct appends, under the mutex: looked up once per day, and again when
// it cannot be opened (its folder may have gone).
QDate gDayFileDate;
QString gDayFilePath;

// Set while this thread is inside the handler: what the handler's own work logs (a folder that
// cannot be created, say) goes to standard error only.
thread_local bool tInsideHandler = false;

const QLatin1String kOpenGLFailureTexts[] = {
    QLatin1String("makecurrent() failed"),
    QLatin1String("wglcreatecontextattribsarb() failed"),
    QLatin1String("wglcreatecontext failed() failed"),
    QLatin1String("unable to create a gl context"),
};

constexpr int kStampLength = 12; // "hh:mm:ss.zzz"

struct Stamp
{
    char text[kStampLength + 1];
};

Stamp timeStamp(const QTime &time)
{
    Stamp stamp;
    std::snprintf(stamp.text, sizeof stamp.text, "%02d:%02d:%02d.%03d", time.hour(), time.minute(),
                  time.second(), time.msec());
    return stamp;
}

char levelLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return 'D';
    case QtInfoMsg:
        return 'I';
    case QtWarningMsg:
        return 'W';
    case QtCriticalMsg:
        return 'C';
    case QtFatalMsg:
        return 'F';
    }
    return 'W';
}

bool reportsOpenGLFailure(const QString &message)
{
    for (const QLatin1String &text : kOpenGLFailureTexts) {
        if (message.contains(text, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// `text` is the message in the system's 8-bit encoding.
void writeStandardError(const Stamp &stamp, char letter, const QByteArray &text)
{
    QByteArray line;
    line.reserve(kStampLength + 4 + text.size() + 1);
    line.append(stamp.text, kStampLength);
    line.append(' ');
    line.append(letter);
    line.append(": ", 2);
    line.append(text);
    line.append('\n');
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

QString logLine(const Stamp &stamp, const QString &message)
{
    QString line;
    line.reserve(kStampLength + 3 + message.size() + 1);
    line.append(QLatin1String(stamp.text, kStampLength));
    line.append(QLatin1String(" : "));
    line.append(message);
    line.append(QLatin1Char('\n'));
    return line;
}

// Appends the log line of `utf8` (the message in UTF-8) to the day file of `date`.
void appendDirectly(const QDate &date, const Stamp &stamp, const QByteArray &utf8)
{
    QByteArray bytes;
    bytes.reserve(kStampLength + 3 + utf8.size() + 1);
    bytes.append(stamp.text, kStampLength);
    bytes.append(" : ", 3);
    bytes.append(utf8);
    bytes.append('\n');
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
    QMutexLocker locker(&gDirectAppendMutex);
    const bool known = gDayFileDate == date && !gDayFilePath.isEmpty();
    if (!known) {
        gDayFileDate = date;
        gDayFilePath = dayLogFilePath(date);
    }
    QFile file(gDayFilePath);
    if (!file.open(mode)) {
        if (!known)
            return;
        gDayFilePath = dayLogFilePath(date);
        file.setFileName(gDayFilePath);
        if (!file.open(mode))
            return;
    }
    file.write(bytes);
}

class InsideHandler
{
public:
    InsideHandler() { tInsideHandler = true; }
    ~InsideHandler() { tInsideHandler = false; }
    InsideHandler(const InsideHandler &) = delete;
    InsideHandler &operator=(const InsideHandler &) = delete;
};

} // namespace

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context);
    if (!gActive.load(std::memory_order_acquire))
        return;
    const QDateTime now = currentLogTime();
    const Stamp stamp = timeStamp(now.time());
    const QByteArray local = message.toLocal8Bit();
    if (tInsideHandler) {
        writeStandardError(stamp, levelLetter(type), local);
        return;
    }
    const InsideHandler inside;

    if (reportsOpenGLFailure(message))
        writeStandardError(stamp, 'W', local);

    const LogCollectorHook *collector = gCollector.load(std::memory_order_acquire);
    const bool collectorExists = collector && collector->exists && collector->exists();
    if (collectorExists && !collector->isCollecting()) {
        if (type == QtDebugMsg)
            writeStandardError(stamp, 'D', local);
        return;
    }
    if (type == QtDebugMsg) {
        writeStandardError(stamp, 'D', local);
        return;
    }

#if defined(Q_OS_WIN)
    const QByteArray utf8 = message.toUtf8();
#else
    const QByteArray &utf8 = local; // the 8-bit encoding is UTF-8 here
#endif
    if (collectorExists) {
        collector->append(logLine(stamp, message));
        // The process ends before the collector would write it.
        if (type == QtFatalMsg)
            appendDirectly(now.date(), stamp, utf8);
    } else {
        appendDirectly(now.date(), stamp, utf8);
    }
    writeStandardError(stamp, levelLetter(type), local);
    if (type == QtFatalMsg)
        std::abort();
}

bool messageHandlerActive()
{
    return gActive.load(std::memory_order_acquire);
}

void setMessageHandlerActive(bool active)
{
    {
        // The folders are named by now; the day file is looked up again.
        QMutexLocker locker(&gDirectAppendMutex);
        gDayFilePath.clear();
    }
    gActive.store(active, std::memory_order_release);
}

void setLogCollectorHook(const LogCollectorHook *hook)
{
    gCollector.store(hook, std::memory_order_release);
}

QDateTime currentLogTime()
{
    if (QDateTime(*clock)() = gClock.load(std::memory_order_acquire))
        return clock();
    return QDateTime::currentDateTime();
}

void setLogClockForTesting(QDateTime (*clock)())
{
    gClock.store(clock, std::memory_order_release);
}

QString dayLogFilePath(const QDate &date)
{
    char name[32];
    std::snprintf(name, sizeof name, "/%04d_%02d_%02d.txt", date.year(), date.month(), date.day());
    return logsDirectory() + QLatin1String(name);
}
