// Theme-pack document: the export for publishing and the export of its assets. A copy of the saved pack file,
// its thumbnail as JPEG and an XML descriptor (versions, id, category, checksum, size, product families,
// titles and preset colours) go into an export folder. The three files are written under temporary names and
// put in place together at the end, so that a folder that is scanned for packs never sees a half-written
// export.
#include "model/ThemePack.h"

#include "core/DbFile.h"
#include "core/XmlTree.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonObject>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QString kPartSuffix = QStringLiteral(".part");

QString normalisedPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Removes the file at `path` when there is one; false when it stays.
bool removeExisting(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

// The file name of an exported image: its id when that is a plain name (ids come from an
// untrusted file), else the MD5 of its bytes; the format's usual suffix.
QString assetFileName(const QString &imageId, const QByteArray &bytes)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z_-]{1,64}$"));
    QString name =
        plain.match(imageId).hasMatch()
            ? imageId
            : QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QByteArray format = QImageReader::imageFormat(&buffer);
    if (format == "jpeg")
        format = "jpg";
    if (!format.isEmpty())
        name += QLatin1Char('.') + QString::fromLatin1(format);
    return name;
}

// The path of a pack's file: a write-protected pack is worked on in a private copy and is
// named by the file opened.
QString packFilePath(const DbFile *file)
{
    return file ? (file->isReadOnly() ? file->openedPath() : file->fileName()) : QString();
}

} // namespace

QString ThemePack::exportBaseName() const
{
    DbFile *file = dbFile();
    const QString packPath = packFilePath(file);
    return QFileInfo(packPath).baseName().toLower();
}

bool ThemePack::exportAssets(const QString &folder, QJsonObject &titles, QString &error)
{
    if (folder.isEmpty()) {
        error = tr("No Export Path given.");
        return false;
    }
    DbFile *file = dbFile();
    const QStringList stickers = file ? file->imageIds(DbFile::ThemeStickerImage) : QStringList();
    const QStringList backgrounds = file ? file->imageIds(DbFile::ThemeBackgroundImage) : QStringList();
    if (stickers.isEmpty() && backgrounds.isEmpty()) {
        error = tr("No images to export.");
        return false;
    }
    const QString base = exportBaseName();
    const auto exportKind = [file, &base, &folder](const QStringList &ids, const QString &kind) {
        const QString target = folder + QLatin1Char('/') + kind + QLatin1Char('/') + base;
        if (!QDir().mkpath(target))
            return false;
        for (const QString &id : ids) {
            const QByteArray bytes = file->imageData(id);
            if (bytes.isEmpty())
                continue;
            QFile out(target + QLatin1Char('/') + assetFileName(id, bytes));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
                return false;
        }
        return true;
    };
    const QString stickerFolder = folder + QStringLiteral("/stickers/") + base;
    if (!stickers.isEmpty() && !exportKind(stickers, QStringLiteral("stickers"))) {
        error = tr("Can not export stickers to") + QStringLiteral(" \"%1\"").arg(stickerFolder);
        return false;
    }
    const QString backgroundFolder = folder + QStringLiteral("/backgrounds/") + base;
    if (!backgrounds.isEmpty() && !exportKind(backgrounds, QStringLiteral("backgrounds"))) {
        error = tr("Can not export backgrounds to") + QStringLiteral(" \"%1\"").arg(backgroundFolder);
        return false;
    }
    QJsonObject names;
    names.insert(QStringLiteral("en"), mTitleEN);
    names.insert(QStringLiteral("de"), mTitleDE);
    names.insert(QStringLiteral("fr"), mTitleFR);
    titles.insert(base, names);
    return true;
}

bool ThemePack::exportTo(const QString &folder, QString &error, bool copyFile)
{
    if (folder.isEmpty()) {
        error = tr("No Export Path given.");
        return false;
    }
    const QList<ProjectInfo> entries = projectEntries();
    QSet<QString> keySet;
    for (const ProjectInfo &entry : entries)
        keySet.insert(entry.themePackKey);
    if (entries.isEmpty()) {
        error = tr("No ThemePack Projects in Themepack.");
        return false;
    }
    if (thumbnailImageId().isEmpty()) {
        error = tr("You have to set a thumbnail before you can perform the export.");
        return false;
    }
    DbFile *file = dbFile();
    // A pack never saved has no name yet: its export would be named after its temporary file,
    // which no scan for packs takes.
    if (file && file->isTempFile() && !file->isReadOnly()) {
        error = tr("Please save your themepack first!");
        return false;
    }
    const QString packPath = packFilePath(file);
    const QFileInfo packInfo(packPath);
    const QString prefix = folder + QDir::separator();
    const QString copyPath = prefix + packInfo.fileName().toLower();
    const QString thumbnailPath = prefix + packInfo.baseName().toLower() + QStringLiteral(".jpg");
    const QString descriptorPath = prefix + packInfo.baseName().toLower() + QStringLiteral(".xml");
    // The pack's own file, also when the folder is reached through a link.
    const QString canonicalPack = QFileInfo(packPath).canonicalFilePath();
    const bool ownFile =
        normalisedPath(packPath).compare(normalisedPath(copyPath), Qt::CaseInsensitive) == 0 ||
        (!canonicalPack.isEmpty() && canonicalPack == QFileInfo(copyPath).canonicalFilePath());
    if (copyFile && ownFile) {
        error = tr("You must export to a location different to the orignal themepack.");
        return false;
    }

    // The targets and their temporaries, in the order copy, thumbnail, descriptor.
    QStringList targets;
    if (copyFile)
        targets << copyPath;
    targets << thumbnailPath << descriptorPath;
    QStringList temporaries;
    for (const QString &target : std::as_const(targets))
        temporaries << target + kPartSuffix;
    const auto fail = [&temporaries, &error](const QString &text) {
        for (const QString &temporary : std::as_const(temporaries))
            removeExisting(temporary);
        error = text;
        return false;
    };
    for (const QString &temporary : std::as_const(temporaries))
        removeExisting(temporary);
    // An earlier export is replaced only at the end; what cannot go is refused before anything
    // is written.
    for (const QString &target : std::as_const(targets)) {
        const QFileInfo info(target);
        if ((info.exists() || info.isSymLink()) &&
            (info.isDir() || !QFileInfo(info.absolutePath()).isWritable()))
            return fail(tr("Existing export File \"%1\" couldn't be deleted").arg(target));
    }

    // A stale file would be published under the checksum of what was read.
    if (!save())
        return fail(tr("The ThemePack could not be saved: \"%1\"").arg(packPath));

    const QString absolutePack = QFileInfo(file->fileName()).absoluteFilePath();
    QFile pack(absolutePack);
    if (!pack.open(QIODevice::ReadOnly))
        return fail(tr("Can not open File \"%1\" for read").arg(absolutePack));
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&pack) || pack.size() == 0) {
        pack.close();
        return fail(tr("Can not open File for read \"%1\"").arg(absolutePack));
    }
    const QString checksum = QString::fromLatin1(md5.result().toHex());
    const qint64 size = pack.size();
    pack.close();

    int next = 0;
    if (copyFile) {
        if (!QFile::copy(absolutePack, temporaries.at(next)))
            return fail(tr("Can not copy File \"%1\" -> \"%2\"").arg(absolutePack, copyPath));
        ++next;
    }
    const QPixmap thumbnail = previewPixmap(0);
    if (thumbnail.isNull() || !thumbnail.save(temporaries.at(next), "JPG"))
        return fail(tr("Can not export thumbnail \"%1\"").arg(thumbnailPath));
    ++next;

    XmlTree tree;
    tree.setDeclaration(QStringLiteral("version=\"1.0\" encoding=\"utf-8\""));
    XmlElement root = tree.createDocumentElement(QStringLiteral("themePack"));
    root.setAttribute(QStringLiteral("themePackVersion"), mVersion.toString());
    root.setAttribute(QStringLiteral("minAppVersion"), mMinVersion.toString());
    root.setAttribute(QStringLiteral("themePackVersionIos"), mVersionIos.toString());
    root.setAttribute(QStringLiteral("minAppVersionIos"), mMinVersionIos.toString());
    root.setAttribute(QStringLiteral("id"), documentId());
    root.setAttribute(QStringLiteral("category"), mCategory);
    root.setAttribute(QStringLiteral("md5"), checksum);
    root.setAttribute(QStringLiteral("size"), size);
    root.appendChildElement(QStringLiteral("image"))
        .setAttribute(QStringLiteral("filename"), QFileInfo(thumbnailPath).fileName());
    QStringList keys(keySet.cbegin(), keySet.cend());
    std::sort(keys.begin(), keys.end());
    for (const QString &key : std::as_const(keys))
        root.appendChildElement(QStringLiteral("themePackKey")).appendText(key);
    const std::pair<const char *, QString> titles[] = {
        {"DE", mTitleDE}, {"EN", mTitleEN}, {"FR", mTitleFR}, {"IT", mTitleIT}};
    for (const auto &[language, title] : titles) {
        XmlElement description = root.appendChildElement(QStringLiteral("description"));
        description.setAttribute(QStringLiteral("lang"), QString::fromLatin1(language));
        description.setAttribute(QStringLiteral("title"), title);
    }
    XmlElement presets = root.appendChildElement(QStringLiteral("presets"));
    presets.setAttribute(QStringLiteral("count"), int(mPresets.size()));
    for (const ThemePackPreset *preset : std::as_const(mPresets)) {
        XmlElement element = presets.appendChildElement(QStringLiteral("preset"));
        element.setAttribute(QStringLiteral("id"), preset->identifier());
        for (const ThemePackChangeElement *change : preset->elements()) {
            if (change->type() == ThemePackChangeElement::ColorElement)
                element.appendChildElement(QStringLiteral("color"))
                    .setAttribute(QStringLiteral("color"), change->value());
        }
    }
    QFile descriptor(temporaries.at(next));
    if (!descriptor.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(tr("Can not open File for write \"%1\"").arg(descriptorPath));
    const QByteArray bytes = tree.toByteArray(4);
    if (descriptor.write(bytes) != bytes.size() || !descriptor.flush()) {
        descriptor.close();
        return fail(tr("Can not write xml \"%1\"").arg(descriptorPath));
    }
    descriptor.close();

    // Everything is written: the earlier export goes, the new one takes its place.
    for (const QString &target : std::as_const(targets)) {
        if (!removeExisting(target))
            return fail(tr("Existing export File \"%1\" couldn't be deleted").arg(target));
    }
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (!QFile::rename(temporaries.at(i), targets.at(i)))
            return fail(tr("Can not copy File \"%1\" -> \"%2\"").arg(temporaries.at(i), targets.at(i)));
    }
    return true;
}
