// The upload record of one file of a cart entry (element "CartFile"): where the file lies, its size
// and checksum, and how far its upload got.
#pragma once

#include "core/Storable.h"

#include <QObject>
#include <QString>

class CartItemFile : public QObject, public Storable
{
    Q_OBJECT

public:
    // An empty record: empty texts, size 0, both flags off.
    explicit CartItemFile(QObject *parent = nullptr);
    // The record of the file at `localPath`, measured at once: its size and MD5, and the base name
    // (the file name up to its first "."). A missing file gives size 0 and an empty checksum.
    explicit CartItemFile(const QString &localPath, QObject *parent = nullptr);

    // Plain setters, in field order.
    virtual void setIsThumbnail(bool isThumbnail);
    virtual void setItemUploaded(bool uploaded);
    virtual void setLocalPath(const QString &path);
    virtual void setBaseName(const QString &baseName);
    virtual void setChecksum(const QString &checksum);
    virtual void setRemoteProjectId(const QString &id);
    virtual void setFileSize(qint64 size);
    virtual void setRemoteFileId(const QString &id);

    bool isThumbnail() const { return mIsThumbnail; }
    bool itemUploaded() const { return mItemUploaded; }
    QString localPath() const { return mLocalPath; }
    QString baseName() const { return mBaseName; }
    QString checksum() const { return mChecksum; }
    QString remoteProjectId() const { return mRemoteProjectId; }
    qint64 fileSize() const { return mFileSize; }
    QString remoteFileId() const { return mRemoteFileId; }

    // Reads the attributes; a size of 0 (missing, negative or no number) is taken from the file on
    // disk, an empty base name from the local path.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    bool mIsThumbnail = false;
    bool mItemUploaded = false;
    QString mLocalPath;
    QString mBaseName;
    QString mChecksum;
    QString mRemoteProjectId;
    qint64 mFileSize = 0;
    QString mRemoteFileId;
};
