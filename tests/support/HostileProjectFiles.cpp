#include "HostileProjectFiles.h"

#include "ProjectFileFixtures.h"

#include "core/DbFile.h"

#include <QDebug>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtEndian>

#include <functional>
#include <map>

namespace velmora::test {

namespace {

const QString kBlobPrefix = QStringLiteral("<blob:");

bool patchBytes(const QString &path, qint64 offset, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes) == bytes.size();
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}

// SQLite's variable-length integer: big-endian groups of seven bits, the high bit set on all but
// the last (values below 2^56 need no ninth byte).
QByteArray varint(quint64 value)
{
    QByteArray groups;
    do {
        groups.prepend(char(value & 0x7f));
        value >>= 7;
    } while (value != 0);
    for (qsizetype i = 0; i + 1 < groups.size(); ++i)
        groups[i] = char(groups.at(i) | 0x80);
    return groups;
}

bool statements(const QString &path, const QStringList &list)
{
    RawDb raw(path);
    for (const QString &statement : list) {
        if (!raw.exec(statement))
            return false;
    }
    return true;
}

// Pages of the files below: small files, as the fuzzer likes them.
constexpr int kPageSize = 1024;

// The sound file with statements run on it.
bool soundWith(const QString &path, const QStringList &list)
{
    return writeSoundProjectFile(path, kPageSize) && statements(path, list);
}

// A trigger that would empty the image table on a save and note that it ran.
QStringList triggerStatements()
{
    return {QStringLiteral("create table fired (at TEXT)"),
            QStringLiteral("create trigger restore_hook after insert on document begin insert into "
                           "fired values ('insert'); delete from image; end")};
}

// A view of the image table in place of the backup table.
QStringList backupViewStatements()
{
    return {QStringLiteral("drop table document_backup"),
            QStringLiteral("create view document_backup as select img_id as id, img_refid as doc_id, 1 as "
                           "doc_type, img_data as doc_data, '9999' as creation_date from image")};
}

// Rewrites the type the schema records for the object `name`.
QStringList recordedType(const QString &name, const QString &type)
{
    return {QStringLiteral("PRAGMA writable_schema = ON"),
            QStringLiteral("update sqlite_master set type = '%1' where name = '%2'").arg(type, name)};
}

using Writer = std::function<bool(const QString &path)>;

const std::map<QString, Writer> &writers()
{
    static const std::map<QString, Writer> table{
        {QStringLiteral("wrong-page-size"),
         [](const QString &path) {
             // Bytes 16 and 17 hold the page size; 768 is none SQLite accepts.
             return writeSoundProjectFile(path, kPageSize) && patchBytes(path, 16, QByteArray("\x03\x00", 2));
         }},
        {QStringLiteral("page-count-claim"),
         [](const QString &path) {
             // Bytes 28 to 31 hold the page count, trusted while bytes 92 to 95 repeat the change
             // counter of bytes 24 to 27.
             if (!writeSoundProjectFile(path, kPageSize))
                 return false;
             QFile file(path);
             if (!file.open(QIODevice::ReadOnly))
                 return false;
             const QByteArray counter = file.read(28).mid(24, 4);
             file.close();
             return patchBytes(path, 28, bigEndian32(0x80000000u)) && patchBytes(path, 92, counter);
         }},
        {QStringLiteral("row-count-claim"),
         [](const QString &path) {
             return soundWith(path, {QStringLiteral("ANALYZE"),
                                     QStringLiteral("update sqlite_stat1 set stat = '2147483648' || "
                                                    "substr(stat, instr(stat || ' ', ' '))")});
         }},
        {QStringLiteral("document-of-other-columns"),
         [](const QString &path) {
             return soundWith(path, {QStringLiteral("drop table document"),
                                     QStringLiteral("create table document (name TEXT, payload BLOB)"),
                                     QStringLiteral("insert into document values ('doc', x'00112233')")});
         }},
        {QStringLiteral("trigger"),
         [](const QString &path) {
             return soundWith(path, triggerStatements() << QStringLiteral("update document set doc_data = x'00112233'"));
         }},
        {QStringLiteral("view-named-like-table"),
         [](const QString &path) { return soundWith(path, backupViewStatements()); }},
        // The type recorded beside an object's statement is whatever the file writes there:
        // SQLite finds the schema malformed when the two disagree, but not the letter case.
        {QStringLiteral("trigger-recorded-in-capitals"),
         [](const QString &path) {
             return soundWith(path, triggerStatements() + recordedType(QStringLiteral("restore_hook"),
                                                                       QStringLiteral("TRIGGER")));
         }},
        {QStringLiteral("view-recorded-as-table"),
         [](const QString &path) {
             return soundWith(path, backupViewStatements() + recordedType(QStringLiteral("document_backup"),
                                                                          QStringLiteral("table")));
         }},
        {QStringLiteral("virtual-table"),
         [](const QString &path) {
             return soundWith(path,
                              {QStringLiteral("drop table document_backup"),
                               QStringLiteral("create virtual table document_backup using fts4(id, doc_id, "
                                              "doc_type, doc_data, creation_date)")});
         }},
        {QStringLiteral("generated-column"),
         [](const QString &path) {
             return soundWith(path,
                              {QStringLiteral("drop table info"),
                               QStringLiteral("create table info (version TEXT NOT NULL, doc_type INTEGER "
                                              "NOT NULL, weight AS (length(version) * 1000))"),
                               QStringLiteral("insert into info (version, doc_type) values ('6.0.3', 1)")});
         }},
        {QStringLiteral("function-default"),
         [](const QString &path) {
             return soundWith(
                 path,
                 {QStringLiteral("alter table image rename to image_old"),
                  QStringLiteral("create table image (img_id TEXT PRIMARY KEY, img_refid TEXT, img_type "
                                 "INTEGER NOT NULL, img_width INTEGER NOT NULL, img_height INTEGER NOT NULL, "
                                 "face_cx REAL, face_cy REAL, face_state INTEGER DEFAULT "
                                 "(length(zeroblob(400000000))), img_data BLOB NOT NULL)"),
                  QStringLiteral("insert into image select * from image_old"),
                  QStringLiteral("drop table image_old")});
         }},
        {QStringLiteral("expression-index"),
         [](const QString &path) {
             return soundWith(path, {QStringLiteral("create index document_size on document "
                                                    "(length(doc_data) + length(doc_id))")});
         }},
        {QStringLiteral("document-of-2-gib-announced"),
         [](const QString &path) {
             return writeSoundProjectFile(path, kPageSize) &&
                    writeAnnouncingRow(
                        path, QStringLiteral("document"),
                        {hostileFileDocumentId(), QStringLiteral("#1"), QStringLiteral("<blob:2147483648>")});
         }},
        {QStringLiteral("backup-of-2-gib-announced"),
         [](const QString &path) {
             return writeSoundProjectFile(path, kPageSize) &&
                    writeAnnouncingRow(path, QStringLiteral("document_backup"),
                                       {QStringLiteral("{b0}"), hostileFileDocumentId(), QStringLiteral("#1"),
                                        QStringLiteral("<blob:2147483648>"),
                                        QStringLiteral("9999-01-01T00:00:00")});
         }},
    };
    return table;
}

} // namespace

QString hostileFileDocumentId()
{
    return QStringLiteral("{5a8d0c9e-0f3e-4d55-9a51-2b7d3c1e6f10}");
}

QByteArray hostileFileDocument(int n)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE Storable>\n<Project version=\"6.0.3\" "
           "productId=\"Premium_A4_Portrait\" save=\"" +
           QByteArray::number(n) + "\"/>\n";
}

bool writeSoundProjectFile(const QString &path, int pageSize)
{
    QString working;
    {
        DbFile file;
        QString error;
        if (!file.create(DbFile::ProjectDocument, error))
            return false;
        const QString id = hostileFileDocumentId();
        if (!file.setDocumentData(id, DbFile::ProjectDocument, hostileFileDocument(1)) ||
            !file.setDocumentData(id, DbFile::ProjectDocument, hostileFileDocument(2)))
            return false;
        const QString photo = file.addImage(pngBytes(QSize(6, 4), Qt::red), DbFile::PhotoImage, QString());
        const bool stored =
            !photo.isEmpty() && file.setFaceInfo(photo, {2, 0.5, 0.25, 1}) &&
            !file.addImage(pngBytes(QSize(3, 3), Qt::blue), DbFile::ThumbnailImage, id).isEmpty() &&
            !file.addImage(pngBytes(QSize(4, 4), Qt::green), DbFile::ThemeBackgroundImage, QString())
                 .isEmpty();
        working = file.close();
        if (!stored)
            return false;
    }
    if (pageSize > 0 && !statements(working, {QStringLiteral("PRAGMA page_size = %1").arg(pageSize),
                                              QStringLiteral("VACUUM")}))
        return false;
    QFile::remove(path);
    const bool copied = QFile::copy(working, path);
    QFile::remove(working);
    return copied && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QStringList hostileProjectFileNames()
{
    QStringList names;
    for (const auto &entry : writers())
        names.append(entry.first);
    return names;
}

bool writeHostileProjectFile(const QString &name, const QString &path)
{
    const auto found = writers().find(name);
    return found != writers().end() && found->second(path);
}

bool writeAnnouncingRow(const QString &path, const QString &table, const QStringList &values)
{
    int pageSize = 0;
    int root = 0;
    int reserved = 0;
    {
        RawDb raw(path);
        pageSize = raw.value(QStringLiteral("PRAGMA page_size")).toInt();
        root = raw.value(QStringLiteral(
                             "select rootpage from sqlite_master where type = 'table' and name = '%1'")
                             .arg(table))
                   .toInt();
    }
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        reserved = quint8(file.read(21).at(20));
    }
    if (pageSize < 512 || root < 2)
        return false;

    // The record: a header of serial types, then the values; a blob's bytes are all zero. What
    // follows the blob lies beyond the stored part and counts only by its length.
    QByteArray types;
    QByteArray body;
    quint64 blobBytes = 0;
    quint64 afterBlob = 0;
    for (const QString &value : values) {
        if (value == QLatin1String("#1")) {
            types += varint(9);
        } else if (value.startsWith(kBlobPrefix)) {
            blobBytes = value.mid(kBlobPrefix.size()).chopped(1).toULongLong();
            types += varint(blobBytes * 2 + 12);
        } else {
            const QByteArray text = value.toUtf8();
            types += varint(quint64(text.size()) * 2 + 13);
            if (blobBytes == 0)
                body += text;
            else
                afterBlob += quint64(text.size());
        }
    }
    const QByteArray header = varint(quint64(types.size()) + 1) + types;
    const quint64 payload = quint64(header.size()) + quint64(body.size()) + blobBytes + afterBlob;

    // How much of the payload a table leaf stores on the page (SQLite's rule), the rest going to
    // overflow pages.
    const quint64 usable = quint64(pageSize - reserved);
    const quint64 maxLocal = usable - 35;
    const quint64 minLocal = (usable - 12) * 32 / 255 - 23;
    quint64 local = payload;
    if (payload > maxLocal) {
        const quint64 spread = minLocal + (payload - minLocal) % (usable - 4);
        local = spread <= maxLocal ? spread : minLocal;
    }
    QByteArray stored = header + body;
    if (quint64(stored.size()) > local)
        return false;
    stored.append(QByteArray(qsizetype(local) - stored.size(), '\0'));
    QByteArray cell = varint(payload) + varint(1) + stored;
    if (local < payload)
        cell += bigEndian32(quint32(root)); // an overflow chain that leads nowhere useful

    QByteArray page(pageSize, '\0');
    const int start = pageSize - int(cell.size());
    page[0] = char(0x0d); // table leaf
    qToBigEndian(quint16(1), page.data() + 3);
    qToBigEndian(quint16(start), page.data() + 5);
    qToBigEndian(quint16(start), page.data() + 8);
    page.replace(start, cell.size(), cell);
    return patchBytes(path, qint64(root - 1) * pageSize, page);
}

} // namespace velmora::test
