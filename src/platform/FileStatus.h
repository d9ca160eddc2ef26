// What a scan over many files reads of each: its size, birth, last-modification and status-change
// times.
// QFileInfo gives the times in local time, and each of its conversions reloads the system's
// time zone; these are the same moments as UTC date-times, read with one call where the system
// allows it.
#pragma once

#include <QDateTime>

class QFileInfo;

struct FileStatus
{
    qint64 size = 0;
    QDateTime birth; // invalid where the file system keeps no birth time
    QDateTime modified;
    // The last change of the file's status (a write, a rename, new rights); no program sets it.
    QDateTime changed;
};

FileStatus fileStatusOf(const QFileInfo &file);
