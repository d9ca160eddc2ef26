/*
 * Collects Qt log messages through one static handler, which finds its capture in g_active.
 * Captures nest like a stack: the innermost receives the messages, and each must be destroyed
 * before the one it was created inside.
 */
#include "LogCapture.h"

#include <QMutexLocker>

#include <atomic>

namespace velmora::test {

namespace {
std::atomic<LogCapture *> g_active{nullptr};
}

LogCapture::LogCapture()
{
    // Set before the handler is installed, so the first message already finds its capture.
    m_outer = g_active.exchange(this);
    m_previous = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    g_active.store(m_outer);
}

void LogCapture::handler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    LogCapture *self = g_active.load();
    if (!self)
        return;
    QMutexLocker lock(&self->m_mutex);
    self->m_lines.append({type, message});
}

QList<LogCapture::Line> LogCapture::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

QStringList LogCapture::texts() const
{
    QStringList out;
    // lines() returns a copy, so the mutex is not held during the loop.
    for (const Line &l : lines())
        out << l.text;
    return out;
}

bool LogCapture::contains(const QString &fragment, int type) const
{
    for (const Line &l : lines())
        if (l.text.contains(fragment) && (type < 0 || l.type == type))
            return true;
    return false;
}

int LogCapture::countContaining(const QString &fragment) const
{
    int n = 0;
    for (const Line &l : lines())
        n += l.text.contains(fragment) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

} // namespace velmora::test
