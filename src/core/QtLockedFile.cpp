/*
 * Takes and releases a system lock through the handle of the open file and mirrors the outcome in
 * mLockMode, which changes only after the system call has succeeded. The file must be open before
 * lock or unlock is called.
 */
#include "core/QtLockedFile.h"

#include "platform/FileLock.h"

#include <QDebug>

QtLockedFile::QtLockedFile() = default;

QtLockedFile::QtLockedFile(const QString &name) : QFile(name) {}

QtLockedFile::~QtLockedFile()
{
    // Unlocking needs the file's handle, so it comes before close.
    if (isOpen())
        unlock();
    close();
}

bool QtLockedFile::lock(LockMode mode, bool block)
{
    if (!isOpen()) {
        qWarning("QtLockedFile::lock(): file is not opened");
        return false;
    }
    if (mode == mLockMode)
        return true;
    // A change of mode is not atomic: another process can take the lock in between, and then no
    // lock is held here.
    if (mLockMode != Unlocked && !unlock())
        return false;
    if (mode == Unlocked)
        return true;

    QString error;
    const FileLockMode lockMode = mode == ExclusiveLock ? FileLockMode::Exclusive : FileLockMode::Shared;
    switch (lockFileHandle(handle(), lockMode, block, &error)) {
    case FileLockResult::Locked:
        mLockMode = mode;
        return true;
    // An expected answer of a non-blocking call, hence no warning.
    case FileLockResult::Busy:
        return false;
    case FileLockResult::Failed:
        break;
    }
    qWarning("QtLockedFile::lock(): flock: %s", qPrintable(error));
    return false;
}

bool QtLockedFile::unlock()
{
    if (!isOpen()) {
        qWarning("QtLockedFile::unlock(): file is not opened");
        return false;
    }
    if (!isLocked())
        return true;
    QString error;
    if (!unlockFileHandle(handle(), &error)) {
        qWarning("QtLockedFile::unlock(): flock: %s", qPrintable(error));
        return false;
    }
    mLockMode = Unlocked;
    return true;
}
