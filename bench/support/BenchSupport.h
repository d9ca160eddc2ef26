// Small helpers shared by the benchmarks: timing, the median of timed runs, the resident memory
// figures of the process, folders of the run's own and generated photos.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds since the timer started, and the milliseconds one run of `work` takes.
inline double ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

inline double ms(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return ms(timer);
}

// Runs the event loop for `ms` milliseconds, resting while nothing is to be done. (A loop of
// processEvents calls spins instead, and a stall probe counts the spinning as busy time.)
inline void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds, resting `idleMs` between turns; false after the
// time-out.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs = 120000, int idleMs = 0)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (idleMs > 0)
            QThread::msleep(idleMs);
    }
    return true;
}

// A "<field>:" line of /proc/self/status in KiB ("VmRSS:", "VmHWM:"), -1 when it cannot be read.
inline long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Starts a new peak for "VmHWM:".
inline bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The process's peak resident memory so far in KiB (never reset).
inline long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Gives the process a HOME, XDG folders and TMPDIR of its own below `root` (before the application
// object exists), so that a run never touches the user's settings or files.
inline void useFoldersBelow(const QTemporaryDir &root)
{
    const std::pair<const char *, const char *> folders[] = {{"HOME", "home"},
                                                             {"XDG_CONFIG_HOME", "config"},
                                                             {"XDG_DATA_HOME", "data"},
                                                             {"XDG_CACHE_HOME", "cache"},
                                                             {"TMPDIR", "tmp"}};
    for (const auto &[variable, folder] : folders) {
        const QString path = root.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        qputenv(variable, QFile::encodeName(path));
    }
}

// The application's names and version, as the program sets them, and a message pattern that
// prints only warnings and errors, so that the figures stand alone.
inline void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}%{if-critical}%{message}%{endif}"));
}

// The longest stretch the calling thread's event loop did not turn while the meter ran: a 1 ms
// timer notes the gaps between its ticks, and the gap from the last tick to the stop counts too.
class LoopGapMeter
{
public:
    LoopGapMeter()
    {
        mTicker.setInterval(1);
        QObject::connect(&mTicker, &QTimer::timeout, [this] {
            const qint64 now = mClock.elapsed();
            mLongestGap = qMax(mLongestGap, now - mLast);
            mLast = now;
        });
    }
    void start()
    {
        mLongestGap = 0;
        mLast = 0;
        mClock.start();
        mTicker.start();
    }
    void stop()
    {
        mTicker.stop();
        mLongestGap = qMax(mLongestGap, mClock.elapsed() - mLast);
    }
    qint64 longestGapMs() const { return mLongestGap; }

private:
    QTimer mTicker;
    QElapsedTimer mClock;
    qint64 mLast = 0;
    qint64 mLongestGap = 0;
};

// A JPEG of smooth noise, like a photo, of a few MB at 24 MP (quality 80).
inline QByteArray smoothNoiseJpeg(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 n = random.generate();
            line[x] = 0xff000000u | ((((x >> 4) + (n & 0x1f)) & 0xff) << 16) |
                      ((((y >> 4) + ((n >> 8) & 0x1f)) & 0xff) << 8) |
                      ((((x + y) >> 5) + ((n >> 16) & 0x1f)) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// The JPEG with a comment segment naming `n` after its start marker: other bytes (another hash),
// the same picture.
inline QByteArray jpegVariant(const QByteArray &jpeg, int n)
{
    const QByteArray text = "photo " + QByteArray::number(n);
    QByteArray out;
    out.reserve(jpeg.size() + text.size() + 4);
    out += jpeg.left(2);
    out += QByteArray("\xff\xfe", 2);
    out += char((text.size() + 2) >> 8);
    out += char((text.size() + 2) & 0xff);
    out += text;
    out += QByteArrayView(jpeg).sliced(2);
    return out;
}

// `count` photo files of `width` × `height` (variants of one picture) in the folder, written the
// first time and kept for later runs; `ok` turns false when one cannot be written.
inline QStringList photoFiles(const QString &folder, int count, int width, int height, quint32 seed, bool &ok)
{
    QDir().mkpath(folder);
    QStringList files;
    QByteArray jpeg;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        files << path;
        if (QFileInfo(path).size() > 0)
            continue;
        if (jpeg.isEmpty())
            jpeg = smoothNoiseJpeg(width, height, seed);
        QFile file(path);
        ok = file.open(QIODevice::WriteOnly) && file.write(jpegVariant(jpeg, i)) > 0 && ok;
    }
    return files;
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Notes the time (ms on `clock`) of every event of one type that reaches the widgets it watches:
// the steps of a slide (moves) or of a fold (resizes).
class EventClock : public QObject
{
public:
    EventClock(const QElapsedTimer *clock, QEvent::Type type) : mClock(clock), mType(type) {}
    std::vector<double> steps;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == mType)
            steps.push_back(ms(*mClock));
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer *mClock;
    QEvent::Type mType;
};

} // namespace bench
