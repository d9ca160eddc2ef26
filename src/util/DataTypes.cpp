/*
 * Converts page part names to and from their enumeration values and measures or deletes written
 * files. Both file functions first check for a regular file.
 */
#include "util/DataTypes.h"

#include "util/Utilities.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

// The names of the page parts, by value.
constexpr std::array<const char *, 4> kPositionNames{"FullPage", "LeftPage", "RightPage", "Spine"};

// Whether a regular file is at `path` (following symbolic links).
bool isRegularFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void registerDataTypes()
{
    qRegisterMetaType<DataTypes::ActivatedTab>("DataTypes::ActivatedTab");
}

} // namespace

// Runs the registration when the application object is constructed, ahead of connections made by
// name after that.
Q_COREAPP_STARTUP_FUNCTION(registerDataTypes)

QString backgroundPositionName(DataTypes::BackgroundPosition position)
{
    const int index = int(position);
    if (index < 0 || index >= int(kPositionNames.size()))
        return QString();
    return QString::fromLatin1(kPositionNames[std::size_t(index)]);
}

DataTypes::BackgroundPosition backgroundPositionFromName(const QString &name)
{
    // The array index is the enumeration value, so both must keep the same order.
    for (std::size_t i = 0; i < kPositionNames.size(); ++i) {
        if (name == QLatin1String(kPositionNames[i]))
            return DataTypes::BackgroundPosition(i);
    }
    return DataTypes::FullPage;
}

bool updateFileSizeAndMd5(FileHashInfo &info)
{
    if (!isRegularFile(info.path))
        return false;
    const QFileInfo file(info.path);
    // Both fields are set before the result is decided, so an empty file returns false with size 0
    // recorded.
    info.size = file.size();
    info.md5 = fileMd5(info.path);
    return info.size != 0 && !info.md5.isEmpty();
}

void removeFileIfExists(const QString &path)
{
    if (isRegularFile(path))
        QFile::remove(path);
}
