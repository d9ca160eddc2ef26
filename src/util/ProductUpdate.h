// The control file of a product update ("productupdate.xml") and the data file it names: the
// version range the update is meant for, the data file's name, size and MD5 digest, and the
// reading of the data file from an installed update folder (a bundle of product files, or an
// ".opu" archive carrying such a bundle, its own control file, translations and images).
//
// Everything here reads data from outside: sizes are bounded, a data file name is a bare file
// name, and an archive is unpacked entry by entry, regular files only, never outside its folder.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include "core/Version.h"

class QDomNamedNodeMap;

class ProductUpdate
{
public:
    using FileHash = QHash<QString, QByteArray>;

    // The largest data file an update may announce; a larger one makes the control file
    // inconsistent.
    static constexpr qint64 MaximumDataFileBytes = 512LL * 1024 * 1024;

    // Limits of an archive's unpacking.
    struct ArchiveLimits
    {
        int maximumEntries = 10000;
        qint64 maximumUnpackedBytes = 1024LL * 1024 * 1024;
    };
    static ArchiveLimits archiveLimits();
    // Tests: other limits; a default-constructed value restores the normal ones.
    static void setArchiveLimitsForTesting(const ArchiveLimits &limits);

    enum class AttributeType
    {
        Text,
        Version,
        Integer,
        Boolean,
        UnsignedInteger64,
        DateTime
    };

    ProductUpdate() = default;
    explicit ProductUpdate(const QByteArray &controlData);
    // Reads the control file at `filePath`.
    static ProductUpdate fromFile(const QString &filePath);

    void parseControlData();
    // True when the bytes are non-empty, their count is `dataFileSize` and their lower-case MD5
    // is `dataFileHash`.
    bool verifyData(const QByteArray &data) const;
    // True when `size` and `md5` (lower-case hexadecimal) are the ones announced: for bytes whose
    // digest was computed while they arrived.
    bool announces(qint64 size, const QString &md5) const;
    // The product files of the data file this control file names, read from `folder` (ending in
    // a separator); null when it cannot be read. `verifiedData`, when given, is the bundle that
    // was just checked against this very control file and written there: it is used instead of
    // reading and checking the file again (for an archive: unpacked from memory).
    QSharedPointer<FileHash> readData(const QString &folder,
                                      const QByteArray &verifiedData = QByteArray()) const;

    static bool installTranslator(const QString &filePath);
    // The whole file, up to `maximumBytes`; empty when it cannot be read or is larger.
    static QByteArray readFile(const QString &filePath, qint64 maximumBytes = MaximumDataFileBytes);
    // The bundle of product files in `data`; null when it is empty, damaged or holds no entry.
    static QSharedPointer<FileHash> readBundle(const QByteArray &data);

    bool isConsistent() const { return mIsConsistent; }
    bool isUsable() const { return mIsUsable; }
    QByteArray controlData() const { return mControlData; }
    Version updateVersion() const { return mUpdateVersion; }
    Version minAppVersion() const { return mMinAppVersion; }
    Version maxAppVersion() const { return mMaxAppVersion; }
    QString dataFileName() const { return mDataFileName; }
    QString dataFileHash() const { return mDataFileHash; }
    int dataFileSize() const { return mDataFileSize; }
    // True when `dataFileName` has the archive suffix (exactly, in lower case).
    bool isArchive() const;

private:
    // The bundle that an archive's own control file names, kept in memory while it is unpacked:
    // the bytes last written under that name and their lower-case MD5, computed as they stream.
    struct KeptBundle
    {
        QString name;
        QByteArray bytes;
        QString md5;
    };

    static bool readAttribute(const QDomNamedNodeMap &attributes, const QString &name, QVariant &target,
                              AttributeType type);
    // Unpacks the archive at `archivePath` into `folder`; false (with nothing outside the folder
    // written) when it is damaged or breaks a rule.
    // `archiveBytes`, when given, are the archive's checked contents, read instead of the file.
    // `bundle`, when given, receives the bundle named by the archive's own control file.
    static bool unpackArchive(const QString &archivePath, const QString &folder,
                              const QByteArray &archiveBytes, KeptBundle *bundle = nullptr);
    QSharedPointer<FileHash> readDataAtDepth(const QString &folder, int depth,
                                             const QByteArray &verifiedData) const;

    bool mIsConsistent = false;
    bool mIsUsable = false;
    QByteArray mControlData;
    Version mUpdateVersion;
    Version mMinAppVersion;
    Version mMaxAppVersion;
    QString mDataFileName;
    QString mDataFileHash;
    int mDataFileSize = 0;
};
