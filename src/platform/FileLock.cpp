/*
 * Wraps flock for whole-file locks and turns its errno values into a result and a readable text.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>
#include <sys/file.h>

QString systemErrorText(int error)
{
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

FileLockResult lockFileHandle(int handle, FileLockMode mode, bool block, QString *errorText)
{
    int operation = mode == FileLockMode::Exclusive ? LOCK_EX : LOCK_SH;
    if (!block)
        operation |= LOCK_NB;
    int result = 0;
    // A signal can interrupt a waiting flock; that is no failure, so the call is repeated.
    do {
        result = ::flock(handle, operation);
    } while (result == -1 && errno == EINTR);
    if (result == 0)
        return FileLockResult::Locked;
    // Saved at once, because later calls may overwrite errno.
    const int error = errno;
    // With `block` set this errno counts as Failed, never Busy.
    if (!block && error == EWOULDBLOCK)
        return FileLockResult::Busy;
    if (errorText)
        *errorText = systemErrorText(error);
    return FileLockResult::Failed;
}

bool unlockFileHandle(int handle, QString *errorText)
{
    if (::flock(handle, LOCK_UN) == 0)
        return true;
    if (errorText)
        *errorText = systemErrorText(errno);
    return false;
}
