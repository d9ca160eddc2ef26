// Advisory whole-file locks for cross-process guards.
//
// The lock belongs to the open file: it is held until it is released, the file is closed, or the
// process ends (the kernel drops it then, so a crashed owner leaves no lock behind). Shared locks
// of several holders coexist; an exclusive lock excludes every other holder. Two separate opens of
// one path compete with each other, also inside one process.
#pragma once

#include <QString>

enum class FileLockMode
{
    Shared,
    Exclusive
};

enum class FileLockResult
{
    Locked,
    // Without blocking: another holder has a conflicting lock.
    Busy,
    Failed
};

// Locks the open file `handle` (a file descriptor). With `block` the call waits until the lock is
// free; without it, a conflicting lock gives Busy at once. Failed sets `errorText` to the
// system's error text.
FileLockResult lockFileHandle(int handle, FileLockMode mode, bool block, QString *errorText);

// Releases the lock of `handle`; false with `errorText` when the system refuses.
bool unlockFileHandle(int handle, QString *errorText);

// The system's text for the error number `error`, without a trailing line feed.
QString systemErrorText(int error);
