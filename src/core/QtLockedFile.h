// A file with a lock that other processes see: the single-instance guard's arbiter.
//
// The lock is an advisory lock on the open file. Shared locks of several holders coexist; an
// exclusive lock excludes every other holder, in this process or another. The lock goes with the
// file object, and the system drops it when its process dies, so a crashed owner leaves no lock
// behind. The file's content is never read or written.
#pragma once

#include <QFile>

class QtLockedFile : public QFile
{
public:
    enum LockMode
    {
        Unlocked = 0,
        SharedLock = 1,
        ExclusiveLock = 2
    };

    QtLockedFile();
    explicit QtLockedFile(const QString &name);
    // Releases a held lock and closes the file.
    ~QtLockedFile() override;

    // Takes the lock `mode` (a held lock of another mode is released first). With `block` the
    // call waits until the lock is free; without it, a lock held elsewhere fails at once. False
    // with a warning when the file is not open or the system refuses.
    bool lock(LockMode mode, bool block = true);
    // True when no lock is held or the held one was released.
    bool unlock();

    bool isLocked() const { return mLockMode != Unlocked; }
    LockMode lockMode() const { return mLockMode; }

private:
    LockMode mLockMode = Unlocked;
};
