/*
 * Keeps the upload record of one cart file and carries it between memory and the attributes of its
 * element. A record is filled either by measuring a file on disk or by reading saved attributes,
 * where the disk only fills gaps in size and base name. The setters replace single fields and
 * measure nothing, so a new local path leaves size, checksum and base name as they were.
 */
#include "cart/CartItemFile.h"

#include "util/Utilities.h"

#include <QFileInfo>

namespace {

// A non-negative 32-bit decimal; anything else (missing, negative, no number) gives 0.
qint64 sizeFromText(const QString &text)
{
    bool ok = false;
    // A number beyond an int fails here as well: "3000000000" gives 0, and initFromNode then asks
    // the disk for the size.
    const int value = text.toInt(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

CartItemFile::CartItemFile(QObject *parent) : QObject(parent) {}

CartItemFile::CartItemFile(const QString &localPath, QObject *parent) : QObject(parent)
{
    const QFileInfo file(localPath);
    mLocalPath = localPath;
    mFileSize = file.exists() ? file.size() : 0;
    mChecksum = fileMd5(localPath);
    mBaseName = file.baseName();
}

void CartItemFile::setIsThumbnail(bool isThumbnail)
{
    mIsThumbnail = isThumbnail;
}

void CartItemFile::setItemUploaded(bool uploaded)
{
    mItemUploaded = uploaded;
}

void CartItemFile::setLocalPath(const QString &path)
{
    mLocalPath = path;
}

void CartItemFile::setBaseName(const QString &baseName)
{
    mBaseName = baseName;
}

void CartItemFile::setChecksum(const QString &checksum)
{
    mChecksum = checksum;
}

void CartItemFile::setRemoteProjectId(const QString &id)
{
    mRemoteProjectId = id;
}

void CartItemFile::setFileSize(qint64 size)
{
    mFileSize = size;
}

void CartItemFile::setRemoteFileId(const QString &id)
{
    mRemoteFileId = id;
}

void CartItemFile::initFromNode(const QDomElement &element, SaveMode)
{
    // The flags are saved as 1 or 0 while a missing attribute reads as "false", so booleanFromText
    // has to understand both spellings.
    mIsThumbnail = booleanFromText(element.attribute(QStringLiteral("isThumbnail"), QStringLiteral("false")));
    mItemUploaded =
        booleanFromText(element.attribute(QStringLiteral("itemUploaded"), QStringLiteral("false")));
    mLocalPath = element.attribute(QStringLiteral("localPath"));
    mChecksum = element.attribute(QStringLiteral("checksum"));
    mFileSize = sizeFromText(element.attribute(QStringLiteral("fileSize")));
    mRemoteFileId = element.attribute(QStringLiteral("remoteFileId"));
    mRemoteProjectId = element.attribute(QStringLiteral("remoteProjectId"));
    mBaseName = element.attribute(QStringLiteral("baseName"));

    // Needs the local path read above. A stored checksum is taken as it is and not computed again
    // from the file.
    const QFileInfo file(mLocalPath);
    if (mBaseName.isEmpty())
        mBaseName = file.baseName();
    if (mFileSize == 0 && !mLocalPath.isEmpty() && file.exists())
        mFileSize = file.size();
}

void CartItemFile::saveToNode(XmlElement &element, SaveMode)
{
    element.setAttribute(QStringLiteral("fileSize"), qlonglong(mFileSize));
    element.setAttribute(QStringLiteral("isThumbnail"), mIsThumbnail ? 1 : 0);
    element.setAttribute(QStringLiteral("itemUploaded"), mItemUploaded ? 1 : 0);
    element.setAttribute(QStringLiteral("localPath"), mLocalPath);
    element.setAttribute(QStringLiteral("checksum"), mChecksum);
    element.setAttribute(QStringLiteral("remoteFileId"), mRemoteFileId);
    element.setAttribute(QStringLiteral("remoteProjectId"), mRemoteProjectId);
    element.setAttribute(QStringLiteral("baseName"), mBaseName);
}
