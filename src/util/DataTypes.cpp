#include "util/DataTypes.h"

#include "util/Utilities.h"

#include <QFile>
#include <QFileInfo>

bool updateFileSizeAndMd5(FileHashInfo &info)
{
    const QFileInfo file(info.path);
    if (info.path.isEmpty() || !file.exists())
        return false;
    info.size = file.size();
    info.md5 = fileMd5(info.path);
    return info.size != 0 && !info.md5.isEmpty();
}

void removeFileIfExists(const QString &path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        QFile::remove(path);
}
