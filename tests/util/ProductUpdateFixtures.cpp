/*
 * Produces product-update material: most of it as byte arrays, archives as files on disk.
 * controlFileFor derives the fields from a payload and leaves the XML to controlFile; bundle and
 * productFile supply bytes that can serve as payload, and writeArchive packs named byte arrays
 * into a zip. compiledTranslation is the one that runs an external program, and it signals failure
 * with an empty array.
 */
#include "ProductUpdateFixtures.h"

#include "util/Utilities.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QProcess>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace velmora::test {

QByteArray controlFile(const ControlFields &fields, const QString &rootName)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1").arg(rootName);
    const QList<QPair<QString, QString>> attributes = {
        {"updateVersion", fields.updateVersion}, {"minAppVersion", fields.minAppVersion},
        {"maxAppVersion", fields.maxAppVersion}, {"dataFileName", fields.dataFileName},
        {"dataFileHash", fields.dataFileHash},   {"dataFileSize", fields.dataFileSize}};
    // Null and empty differ: a null string drops the attribute, an empty one is written with an
    // empty value. The two-argument arg() fills both places in one pass, so a value containing %1
    // is left alone.
    for (const auto &attribute : attributes)
        if (!attribute.second.isNull())
            text += QStringLiteral(" %1=\"%2\"").arg(attribute.first, attribute.second.toHtmlEscaped());
    text += QStringLiteral("><extra/></%1>").arg(rootName);
    return text.toUtf8();
}

// Hash and size come from `data` itself, so they match it. `maxAppVersion` stands before
// `minAppVersion` here, unlike in ControlFields; both are strings, so swapped arguments compile.
QByteArray controlFileFor(const QByteArray &data, const QString &dataFileName, const QString &updateVersion,
                          const QString &maxAppVersion, const QString &minAppVersion)
{
    ControlFields fields;
    fields.updateVersion = updateVersion;
    fields.minAppVersion = minAppVersion;
    fields.maxAppVersion = maxAppVersion;
    fields.dataFileName = dataFileName;
    fields.dataFileHash = md5Hex(data);
    fields.dataFileSize = QString::number(data.size());
    return controlFile(fields);
}

QByteArray bundle(const BundleEntries &entries, qint64 count)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The count need not fit the entries: 3 with one entry promises two that do not follow, and -1
    // goes out as -1. It is narrowed to 32 bits, so 4294967295 also becomes -1.
    stream << qint32(count < -1 ? entries.size() : count);
    for (const auto &entry : entries)
        stream << entry.first << entry.second;
    return data;
}

bool writeArchive(const QString &path, const QList<ArchiveEntry> &entries)
{
    QDir().mkpath(QFileInfo(path).path());
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ArchiveEntry &entry : entries) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(entry.name);
        // The upper 16 bits carry the Unix mode, file type and permissions: 0120000 marks a link,
        // 0100000 a regular file. A link's data is its target path.
        if (entry.symbolicLink)
            info.externalAttr = (0120777u << 16);
        else
            info.externalAttr = (0100644u << 16);
        if (!file.open(QIODevice::WriteOnly, info))
            return false;
        if (file.write(entry.data) != entry.data.size())
            return false;
        file.close();
        // Closing finishes the entry, so errors from that step show only now; the archive is
        // checked after its own close likewise.
        if (file.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

QByteArray compiledTranslation(const QString &hello, const QString &bye)
{
    QTemporaryDir dir;
    const QString ts = dir.path() + "/t.ts";
    const QString qm = dir.path() + "/t.qm";
    QFile source(ts);
    if (!source.open(QIODevice::WriteOnly))
        return QByteArray();
    source.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\">"
                                "<context><name>UpdateFixture</name>"
                                "<message><source>Hello</source><translation>%1</translation></message>"
                                "<message><source>Bye</source><translation>%2</translation></message>"
                                "</context></TS>")
                     .arg(hello, bye)
                     .toUtf8());
    // Closing flushes the source before lrelease reads it. Both files vanish with `dir` on return,
    // so the result is read into memory.
    source.close();
    QProcess process;
    process.start(qEnvironmentVariable("VELMORA_LRELEASE"), {ts, "-qm", qm});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QByteArray();
    QFile out(qm);
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

// One title serves all three languages. `id` and `title` go in unescaped, so they have to be valid
// XML text already.
QByteArray productFile(const QString &id, const QString &title)
{
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8"?><product id="%1" productgroup="premium" type="book" )"
               R"(marketingType="books" sort="1001"><title><de>%2</de><en>%2</en><fr>%2</fr></title>)"
               R"(<price><baseprice>29.90@CHF;21.90@EUR</baseprice></price><attributes/>)"
               R"(<sheets><sheet type="page"><dimensions><width>211</width><height>156</height></dimensions>)"
               R"(<page><default>16</default><min>16</min><max>100</max><step>2</step></page></sheet>)"
               R"(</sheets></product>)")
        .arg(id, title)
        .toUtf8();
}

} // namespace velmora::test
