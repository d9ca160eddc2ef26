// The product update's control file and data file.
#include "util/ProductUpdate.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "util/LocalisationUtilities.h"
#include "util/Utilities.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace {

ProductUpdate::ArchiveLimits &limitsStore()
{
    static ProductUpdate::ArchiveLimits limits;
    return limits;
}

// A name of one file in the update folder: no folder part, not "." or "..".
bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

// An archive entry name that stays inside the folder it is unpacked into.
bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QChar(0)))
        return false;
    const QStringList segments = name.split(QLatin1Char('/'));
    for (const QString &segment : segments)
        if (segment == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

ProductUpdate::ArchiveLimits ProductUpdate::archiveLimits()
{
    return limitsStore();
}

void ProductUpdate::setArchiveLimitsForTesting(const ArchiveLimits &limits)
{
    limitsStore() = limits;
}

ProductUpdate::ProductUpdate(const QByteArray &controlData) : mControlData(controlData)
{
    parseControlData();
}

ProductUpdate ProductUpdate::fromFile(const QString &filePath)
{
    // A control file is small; a larger file counts as unreadable.
    constexpr qint64 maximumControlBytes = 64 * 1024;
    return ProductUpdate(readFile(filePath, maximumControlBytes));
}

void ProductUpdate::parseControlData()
{
    mIsConsistent = false;
    mIsUsable = false;
    mDataFileSize = 0;
    mUpdateVersion = Version();
    mMinAppVersion = Version();
    mMaxAppVersion = Version();
    mDataFileName.clear();
    mDataFileHash.clear();
    if (mControlData.isEmpty())
        return;

    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!Storable::parseDocument(mControlData, &document, &message, &line, &column)) {
        qDebug().noquote() << "ProductUpdate::parseControlData(): Xml parsing problem!" << message << line
                           << ":" << column;
        return;
    }
    const QDomElement root = document.documentElement();
    if (root.isNull()) {
        qDebug() << "ProductUpdate::parseControlData(): No root element!";
        return;
    }
    const QDomNamedNodeMap attributes = root.attributes();
    QVariant updateVersion, minAppVersion, maxAppVersion, dataFileName, dataFileHash, dataFileSize;
    bool accepted =
        readAttribute(attributes, QStringLiteral("updateVersion"), updateVersion, AttributeType::Version);
    if (accepted) {
        mUpdateVersion = Version(updateVersion.toString());
        accepted =
            readAttribute(attributes, QStringLiteral("minAppVersion"), minAppVersion, AttributeType::Version);
    }
    if (accepted) {
        mMinAppVersion = Version(minAppVersion.toString());
        accepted =
            readAttribute(attributes, QStringLiteral("maxAppVersion"), maxAppVersion, AttributeType::Version);
    }
    if (accepted) {
        mMaxAppVersion = Version(maxAppVersion.toString());
        accepted =
            readAttribute(attributes, QStringLiteral("dataFileName"), dataFileName, AttributeType::Text) &&
            isBareFileName(dataFileName.toString());
    }
    if (accepted) {
        mDataFileName = dataFileName.toString();
        accepted =
            readAttribute(attributes, QStringLiteral("dataFileHash"), dataFileHash, AttributeType::Text);
    }
    if (accepted) {
        mDataFileHash = dataFileHash.toString();
        accepted =
            readAttribute(attributes, QStringLiteral("dataFileSize"), dataFileSize, AttributeType::Integer);
    }
    if (accepted) {
        const int size = dataFileSize.toInt();
        // An announced size beyond the bound is refused: the download is held in memory.
        accepted = size > 0 && size <= MaximumDataFileBytes;
        if (accepted)
            mDataFileSize = size;
    }
    if (!accepted) {
        qDebug().noquote() << "ProductUpdate::parseControlData(): Inconsistent Control File!"
                           << QString::fromUtf8(mControlData);
        return;
    }

    mIsConsistent = true;
    const Version application = currentVersion();
    if (isVersionLower(application, mMinAppVersion)) {
        qDebug().noquote() << "ProductUpdate::parseControlData(): Can not use update version:"
                           << mUpdateVersion.toString() << " minAppVersion:" << mMinAppVersion.toString();
    } else if (isVersionHigher(application, mMaxAppVersion)) {
        qDebug().noquote() << "ProductUpdate::parseControlData(): Can not use update version:"
                           << mUpdateVersion.toString() << " maxAppVersion:" << mMaxAppVersion.toString();
    } else {
        mIsUsable = true;
    }
}

bool ProductUpdate::readAttribute(const QDomNamedNodeMap &attributes, const QString &name, QVariant &target,
                                  AttributeType type)
{
    const QDomNode node = attributes.namedItem(name);
    if (node.isNull())
        return false;
    const QString text = node.nodeValue();
    if (text.isEmpty())
        return false;
    bool ok = true;
    switch (type) {
    case AttributeType::Text:
    case AttributeType::Version:
        target = text;
        break;
    case AttributeType::Integer: {
        const int value = text.toInt(&ok);
        if (ok)
            target = value;
        break;
    }
    case AttributeType::Boolean:
        target = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
        break;
    case AttributeType::UnsignedInteger64: {
        const qulonglong value = text.toULongLong(&ok);
        if (ok)
            target = value;
        break;
    }
    case AttributeType::DateTime: {
        const QDateTime value = QDateTime::fromString(text, Qt::ISODate);
        ok = value.isValid();
        if (ok)
            target = value;
        break;
    }
    }
    return ok;
}

bool ProductUpdate::verifyData(const QByteArray &data) const
{
    return !data.isEmpty() && data.size() == mDataFileSize && announces(data.size(), md5Hex(data));
}

bool ProductUpdate::announces(qint64 size, const QString &md5) const
{
    return size > 0 && size == mDataFileSize && md5 == mDataFileHash;
}

bool ProductUpdate::isArchive() const
{
    return QFileInfo(mDataFileName).suffix() == productUpdateDataSuffix();
}

QByteArray ProductUpdate::readFile(const QString &filePath, qint64 maximumBytes)
{
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    if (file.size() > maximumBytes)
        return QByteArray();
    return file.read(maximumBytes);
}

QSharedPointer<ProductUpdate::FileHash> ProductUpdate::readData(const QString &folder,
                                                                const QByteArray &verifiedData) const
{
    return readDataAtDepth(folder, 0, verifiedData);
}

QSharedPointer<ProductUpdate::FileHash> ProductUpdate::readDataAtDepth(const QString &folder, int depth,
                                                                       const QByteArray &verifiedData) const
{
    if (!isBareFileName(mDataFileName))
        return nullptr;
    const QString dataFilePath = folder + mDataFileName;
    if (isArchive()) {
        // The archive's own control file must name a bundle: an archive inside an archive is
        // refused, so the reading always ends.
        if (depth > 0)
            return nullptr;
        KeptBundle bundle;
        if (!unpackArchive(dataFilePath, folder, verifiedData, &bundle))
            return nullptr;
        QFile::remove(dataFilePath);

        const QDir translations(folder + QLatin1String("translations"));
        if (translations.exists()) {
            const QString code = LocalisationUtilities::currentLanguageCode();
            const QFileInfoList entries = translations.entryInfoList(QDir::Files, QDir::Unsorted);
            for (const QFileInfo &entry : entries) {
                if (!code.isEmpty() && entry.baseName().endsWith(code)) {
                    installTranslator(entry.filePath());
                    break;
                }
            }
        }
        const ProductUpdate inner = fromFile(folder + productUpdateFileName());
        if (inner.isArchive()) {
            qDebug().noquote()
                << "ProductUpdate::readData - the archive's control file names another archive:"
                << inner.dataFileName();
            return nullptr;
        }
        // The bundle's bytes from the unpacking stand for the file only when they are the ones
        // this control file announces.
        const bool kept = !bundle.name.isEmpty() && bundle.name == inner.dataFileName() &&
                          inner.announces(bundle.bytes.size(), bundle.md5);
        return inner.readDataAtDepth(folder, depth + 1, kept ? bundle.bytes : QByteArray());
    }

    if (!verifiedData.isEmpty())
        return readBundle(verifiedData);
    const QByteArray data = readFile(dataFilePath, qMax<qint64>(mDataFileSize, 0));
    if (!verifyData(data))
        return nullptr;
    return readBundle(data);
}

QSharedPointer<ProductUpdate::FileHash> ProductUpdate::readBundle(const QByteArray &data)
{
    QDataStream stream(data);
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count <= 0)
        return nullptr;
    auto files = QSharedPointer<FileHash>::create();
    // The count is outside input: reading ends with the stream, whatever the count says.
    for (qint32 i = 0; i < count; ++i) {
        QString name;
        QByteArray contents;
        stream >> name >> contents;
        if (stream.status() != QDataStream::Ok || name.isEmpty() || contents.isEmpty() ||
            files->contains(name)) {
            qDebug().noquote() << "error during product data deserialize" << name
                               << QString::fromUtf8(contents.left(256));
            return nullptr;
        }
        files->insert(name, contents);
    }
    return files;
}

bool ProductUpdate::installTranslator(const QString &filePath)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(filePath) && QCoreApplication::installTranslator(translator))
        return true;
    qDebug().noquote() << "can not load translator" << filePath;
    delete translator;
    return false;
}

bool ProductUpdate::unpackArchive(const QString &archivePath, const QString &folder,
                                  const QByteArray &archiveBytes, KeptBundle *bundle)
{
    if (!QFileInfo(archivePath).isFile())
        return false;
    const ArchiveLimits limits = archiveLimits();
    QBuffer buffer;
    buffer.setData(archiveBytes);
    QuaZip zip;
    if (archiveBytes.isEmpty())
        zip.setZipName(archivePath);
    else
        zip.setIoDevice(&buffer);
    if (!zip.open(QuaZip::mdUnzip)) {
        qDebug().noquote() << "ProductUpdate::unpackArchive - can not open archive" << archivePath;
        return false;
    }

    // First every entry is checked, so that a refused archive writes nothing.
    const QString root = QDir::cleanPath(folder);
    const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
    if (entries.isEmpty() || entries.size() > limits.maximumEntries) {
        qDebug().noquote() << "ProductUpdate::unpackArchive - the archive holds" << entries.size()
                           << "entries";
        return false;
    }
    qint64 announced = 0;
    for (const QuaZipFileInfo64 &entry : entries) {
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + entry.name);
        if (!isSafeEntryName(entry.name) || entry.isSymbolicLink() ||
            !target.startsWith(root + QLatin1Char('/'))) {
            qDebug().noquote() << "ProductUpdate::unpackArchive - refused entry" << entry.name;
            return false;
        }
        announced += qint64(entry.uncompressedSize);
        if (announced > limits.maximumUnpackedBytes) {
            qDebug().noquote() << "ProductUpdate::unpackArchive - the archive unpacks to more than"
                               << limits.maximumUnpackedBytes << "bytes";
            return false;
        }
    }

    // The archive's own control file names the bundle that is kept while it is unpacked.
    QString keptTarget;
    if (bundle) {
        *bundle = KeptBundle();
        if (zip.setCurrentFile(productUpdateFileName())) {
            QuaZipFile control(&zip);
            constexpr qint64 maximumControlBytes = 64 * 1024;
            QDomDocument document;
            // Only the name is taken here (the file is read and checked in full once unpacked).
            if (control.open(QIODevice::ReadOnly) && control.size() <= maximumControlBytes &&
                Storable::parseDocument(control.read(maximumControlBytes), &document)) {
                const QString name = document.documentElement().attribute(QStringLiteral("dataFileName"));
                if (isBareFileName(name) && QFileInfo(name).suffix() != productUpdateDataSuffix()) {
                    bundle->name = name;
                    keptTarget = QDir::cleanPath(root + QLatin1Char('/') + name);
                }
            }
        }
    }

    qint64 written = 0;
    int files = 0;
    QByteArray chunk(256 * 1024, Qt::Uninitialized);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        const QString name = zip.getCurrentFileName();
        if (!isSafeEntryName(name))
            return false;
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        if (name.endsWith(QLatin1Char('/'))) {
            ensureDir(target);
            continue;
        }
        ensureDir(QFileInfo(target).path());
        QuaZipFile in(&zip);
        QFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qDebug().noquote() << "ProductUpdate::unpackArchive - can not unpack" << name;
            return false;
        }
        // A later entry of the same name replaces the file, and so the kept bytes.
        bool keeping = !keptTarget.isEmpty() && target == keptTarget;
        QCryptographicHash digest(QCryptographicHash::Md5);
        if (keeping) {
            *bundle = KeptBundle{bundle->name, QByteArray(), QString()};
            if (in.usize() > 0 && in.usize() <= MaximumDataFileBytes)
                bundle->bytes.reserve(qsizetype(in.usize()));
        }
        // The sizes in the archive are its own claim: the bytes really written count.
        while (true) {
            const qint64 count = in.read(chunk.data(), chunk.size());
            if (count < 0) {
                qDebug().noquote() << "ProductUpdate::unpackArchive - can not read" << name;
                return false;
            }
            if (count == 0)
                break;
            written += count;
            if (written > limits.maximumUnpackedBytes) {
                qDebug().noquote() << "ProductUpdate::unpackArchive - the archive unpacks to more than"
                                   << limits.maximumUnpackedBytes << "bytes";
                return false;
            }
            if (out.write(chunk.constData(), count) != count) {
                qDebug().noquote() << "ProductUpdate::unpackArchive - can not write" << target;
                return false;
            }
            if (keeping && bundle->bytes.size() + count > MaximumDataFileBytes) {
                keeping = false; // larger than any bundle may be: it is read from the file
                bundle->bytes = QByteArray();
            }
            if (keeping) {
                bundle->bytes.append(chunk.constData(), count);
                digest.addData(QByteArrayView(chunk.constData(), count));
            }
        }
        in.close();
        if (in.getZipError() != UNZ_OK || !out.flush()) {
            qDebug().noquote() << "ProductUpdate::unpackArchive - damaged entry" << name;
            return false;
        }
        if (keeping)
            bundle->md5 = QString::fromLatin1(digest.result().toHex());
        ++files;
    }
    if (zip.getZipError() != UNZ_OK)
        return false;
    return files > 0;
}
