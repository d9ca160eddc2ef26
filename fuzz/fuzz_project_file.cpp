// Fuzz target of the project file store: the input is the bytes of a project file (an SQLite
// database). They are written to a file, opened with DbFile::open, and the document, its backups
// and every image are read as a document opening reads them. An opened file must have been
// checked (no trigger, the format's tables real tables) and its connection must work under the
// limits for files from outside; what is read stays within the blob bound.
//
// "--write-seeds=<folder>" writes sound files (of the current layout at small page sizes, of the
// old layout, with only a backup table, of a newer version) and every hostile kind of
// tests/support/HostileProjectFiles.h.
#include "FuzzSupport.h"

#include "HostileProjectFiles.h"
#include "ProjectFileFixtures.h"

#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "core/Encryption.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

using namespace velmora::fuzz;
namespace fixtures = velmora::test;

namespace {

// More images than this are read alike.
constexpr int kMaximumImagesRead = 64;

QString filePath()
{
    return scratchFolder() + QStringLiteral("/project.vmp");
}

void checkConnection(DbFile &file)
{
    DbFileConnector connector(&file);
    checkBound(connector.isValid(), "an opened file has a connection");
    const QSqlDatabase db = connector.database();
    const QVariant handle = db.driver()->handle();
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    for (const auto &[option, expected] :
         {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
          std::pair{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}, std::pair{SQLITE_DBCONFIG_ENABLE_VIEW, 0}}) {
        int value = -1;
        sqlite3_db_config(connection, option, -1, &value);
        checkBound(value == expected, "the connection's defensive settings");
    }
    checkBound(sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, -1) <= DbFile::MaximumValueBytes,
               "the connection's length limit");
    QSqlQuery query(db);
    checkBound(query.exec(QStringLiteral("PRAGMA cache_size")) && query.next() &&
                   query.value(0).toInt() == -DbFile::PageCacheKib,
               "the connection's page cache bound");
    query.finish();
    checkBound(
        // The type is compared as text, as SQLite reads it: a file may store it as a blob.
        query.exec(QStringLiteral("select count(*) from sqlite_master where lower(cast(type as text)) = "
                                  "'trigger' or (lower(cast(type as text)) <> 'table' and lower(name) in "
                                  "('info', 'document', 'document_backup', 'image', 'files'))")) &&
            query.next() && query.value(0).toInt() == 0,
        "an opened file brings no trigger and no view in place of a table");
}

void readFile(const QByteArray &bytes)
{
    const QString path = filePath();
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    if (!writeFile(path, bytes))
        return;
    DbFile file;
    QString error;
    const int type = file.open(path, error);
    checkBound((type == DbFile::NoDocument) == !error.isEmpty(), "a refused file has an error text");
    if (type == DbFile::NoDocument)
        return;
    checkConnection(file);
    quint64 sum = 0;
    const QString id = file.documentId();
    const QByteArray document = file.documentData(id);
    checkBound(document.size() <= DbFile::MaximumBlobBytes, "a document within the blob bound");
    sum += quint64(document.size());
    for (int count = 1; count <= DbFile::MaximumBackupCount; ++count)
        sum += quint64(file.backupData(count).size());
    int read = 0;
    for (const int imageType : {DbFile::PhotoImage, DbFile::ThumbnailImage, DbFile::ThemeBackgroundImage,
                                DbFile::ThemeStickerImage, DbFile::ExternalImage}) {
        for (const QString &imageId : file.imageIds(imageType)) {
            if (read++ >= kMaximumImagesRead)
                break;
            int storedType = -1;
            const QByteArray image = file.imageData(imageId, &storedType);
            checkBound(image.size() <= DbFile::MaximumBlobBytes, "an image within the blob bound");
            sum += quint64(image.size()) + quint64(file.imageSize(imageId).width()) +
                   quint64(file.faceInfo(imageId).kind) + quint64(file.hasImage(imageId));
        }
    }
    sum += quint64(file.imageIdForReference(id).size());
    consume(sum);
    file.close();
}

// ---- seeds

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QPair<QString, QByteArray>> seeds()
{
    QList<QPair<QString, QByteArray>> list;
    const QString path = scratchFolder() + QStringLiteral("/seed.vmp");
    const auto add = [&](const QString &name) {
        const QByteArray bytes = fileBytes(path);
        if (!bytes.isEmpty())
            list.append({name, bytes});
        QFile::remove(path);
    };
    for (const int pageSize : {512, 1024}) {
        if (fixtures::writeSoundProjectFile(path, pageSize))
            add(QStringLiteral("sound-%1.vmp").arg(pageSize));
    }
    if (fixtures::writeSoundProjectFile(path, 512)) {
        fixtures::RawDb raw(path);
        raw.exec(QStringLiteral("update info set version = '7.0.0'"));
    }
    add(QStringLiteral("newer-version.vmp"));
    if (fixtures::writeSoundProjectFile(path, 512)) {
        fixtures::RawDb raw(path);
        raw.exec(QStringLiteral("drop table document"));
        raw.exec(QStringLiteral("drop table image"));
        raw.exec(QStringLiteral("drop table info"));
        raw.exec(QStringLiteral("VACUUM"));
    }
    add(QStringLiteral("backups-only.vmp"));
    {
        // The old layout: one table of entries, kind 0 the document (encrypted), kind 1 images.
        fixtures::RawDb raw(path);
        raw.exec(QStringLiteral("PRAGMA page_size = 512"));
        raw.exec(QStringLiteral("create table files (id TEXT, kind INTEGER, unused TEXT, data BLOB)"));
        QSqlQuery insert(QSqlDatabase::database(raw.connectionName()));
        insert.prepare(QStringLiteral("insert into files values (?, ?, '', ?)"));
        insert.addBindValue(fixtures::hostileFileDocumentId());
        insert.addBindValue(0);
        insert.addBindValue(encryptDocumentData(fixtures::hostileFileDocument(1)));
        insert.exec();
        const QByteArray png = fixtures::pngBytes(QSize(5, 5), Qt::yellow);
        insert.addBindValue(
            QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Md5).toHex()));
        insert.addBindValue(1);
        insert.addBindValue(png);
        insert.exec();
    }
    add(QStringLiteral("old-layout.vmp"));
    for (const QString &name : fixtures::hostileProjectFileNames()) {
        if (fixtures::writeHostileProjectFile(name, path))
            add(QStringLiteral("hostile-%1.vmp").arg(name));
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_project_file");
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readFile(inputBytes(data, size));
    return 0;
}
