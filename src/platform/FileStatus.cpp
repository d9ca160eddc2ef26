/*
 * Reads a file's size and times with one statx call on Linux, and falls back to QFileInfo when
 * that fails or lacks the size or modification time.
 */
#include "platform/FileStatus.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_LINUX
QDateTime utcOf(const struct statx_timestamp &stamp)
{
    // Whole milliseconds, the rest cut off: 5 s and 123456789 ns give 5123.
    return QDateTime::fromMSecsSinceEpoch(qint64(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000, Qt::UTC);
}
#endif

} // namespace

FileStatus fileStatusOf(const QFileInfo &file)
{
#ifdef Q_OS_LINUX
    struct statx status = {};
    const QByteArray path = QFile::encodeName(file.absoluteFilePath());
    const unsigned int wanted = STATX_SIZE | STATX_BTIME | STATX_MTIME | STATX_CTIME;
    // statx can succeed without filling every field; stx_mask tells which ones hold a value.
    if (::statx(AT_FDCWD, path.constData(), 0, wanted, &status) == 0 &&
        (status.stx_mask & (STATX_SIZE | STATX_MTIME)) == (STATX_SIZE | STATX_MTIME)) {
        FileStatus result;
        result.size = qint64(status.stx_size);
        result.modified = utcOf(status.stx_mtime);
        result.birth = (status.stx_mask & STATX_BTIME) ? utcOf(status.stx_btime) : file.birthTime();
        result.changed =
            (status.stx_mask & STATX_CTIME) ? utcOf(status.stx_ctime) : file.metadataChangeTime();
        return result;
    }
#endif
    return {file.size(), file.birthTime(), file.lastModified(), file.metadataChangeTime()};
}
