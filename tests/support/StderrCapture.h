// Captures what the process writes to standard error (file descriptor 2) while it lives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora::test {

class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    // Everything written so far.
    QByteArray bytes() const;
    // The written lines without their line feeds (decoded as UTF-8).
    QStringList lines() const;
    // Ends the capture early; standard error is restored.
    void stop();

private:
    int m_savedDescriptor = -1;
    int m_captureDescriptor = -1;
    QString m_path;
    mutable QByteArray m_stopped;
    bool m_active = false;
};

} // namespace velmora::test
