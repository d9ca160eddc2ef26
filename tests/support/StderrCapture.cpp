/*
 * Redirects descriptor 2 into a temporary file on construction, reads that file back on demand,
 * and on stop keeps a final copy in memory before putting the saved descriptor back.
 */
#include "StderrCapture.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velmora::test {

namespace {
std::atomic<int> g_counter{0};
}

StderrCapture::StderrCapture()
{
    m_path = QDir::tempPath() + QStringLiteral("/stderr-capture-%1-%2.txt").arg(::getpid()).arg(g_counter++);
    const QByteArray path = QFile::encodeName(m_path);
    m_captureDescriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (m_captureDescriptor < 0)
        return;
    // Text still buffered from before the capture goes to the old target here, not into the file.
    std::fflush(stderr);
    m_savedDescriptor = ::dup(STDERR_FILENO);
    ::dup2(m_captureDescriptor, STDERR_FILENO);
    m_active = true;
}

StderrCapture::~StderrCapture()
{
    stop();
    if (m_captureDescriptor >= 0)
        ::close(m_captureDescriptor);
    QFile::remove(m_path);
}

void StderrCapture::stop()
{
    if (!m_active)
        return;
    // Must run while m_active is still true, because bytes() returns m_stopped once it is false.
    m_stopped = bytes();
    std::fflush(stderr);
    ::dup2(m_savedDescriptor, STDERR_FILENO);
    ::close(m_savedDescriptor);
    m_savedDescriptor = -1;
    m_active = false;
}

QByteArray StderrCapture::bytes() const
{
    if (!m_active)
        return m_stopped;
    std::fflush(stderr);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList StderrCapture::lines() const
{
    QStringList out = QString::fromUtf8(bytes()).split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and "", and the last is dropped; an empty capture gives an
    // empty list.
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

} // namespace velmora::test
