// The project file: the schema a new file gets, opening good, damaged, foreign and newer files,
// files of a hostile disk, the copy-on-open of write-protected files, the statement runners' log
// lines, the temporary folder test and the thread safety of the SQLite library.
#include "HostileProjectFiles.h"
#include "LogCapture.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "core/UserDefault.h"
#include "core/Version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using velmora::test::LogCapture;

namespace {

// The open() test looks for these names in the list of tables it reads back. Order does not matter
// and extra tables do not fail the check.
const QStringList kTables{QStringLiteral("document"), QStringLiteral("document_backup"),
                          QStringLiteral("image"), QStringLiteral("info")};

// Runs the command-line program on the file, so the result comes from a reader outside the Qt
// driver. Failures come back as text, not as a flag: a QCOMPARE on the result then fails and
// prints the reason. Error output is appended to normal output for the same purpose.
QString sqlite3(const QString &path, const QString &command)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty())
        return QStringLiteral("<sqlite3 missing>");
    QProcess process;
    process.start(program, {path, command});
    // The limit is 10000 ms. waitForFinished() also returns false when the process could not be
    // started.
    if (!process.waitForFinished(10000))
        return QStringLiteral("<sqlite3 timed out>");
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// True only when the whole array was accepted; write() gives -1 on an error, which never equals a
// size. An empty array makes a zero-byte file, which the "empty" fixture relies on.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An unreadable file gives an empty array. That cannot be taken for a real digest, since even a
// zero-byte file hashes to 32 bytes.
QByteArray sha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A connection of the test's own to author and inspect files.
class RawDb
{
public:
    // The random connection name keeps this connection apart from those DbFile registers for the
    // same path, which are named after it, such as "<path>-0". SQLite creates a file that does not
    // exist, and the "backup only" and "legacy" fixtures are made that way.
    explicit RawDb(const QString &path) : mName(QUuid::createUuid().toString())
    {
        // Only the name is kept as a member. A stored QSqlDatabase handle would still be alive
        // when the destructor removes the connection, and Qt would warn that it is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mName);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawDb()
    {
        // The argument false stops the lookup from opening the connection again. The handle is a
        // temporary that is gone at the end of the statement, so none is left when
        // removeDatabase() runs.
        QSqlDatabase::database(mName, false).close();
        QSqlDatabase::removeDatabase(mName);
    }
    // The failed statement and its error are logged here because the callers' QVERIFY would only
    // report that the call returned false.
    bool exec(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(mName));
        const bool ok = query.exec(statement);
        if (!ok)
            qWarning() << "fixture statement failed:" << statement << query.lastError();
        return ok;
    }
    // Flattens a result to text: fields joined by "|" and rows by a newline, with none at the end,
    // so one info row reads "6.0.3|1". A result without rows is an empty string, which differs
    // from "<failed>" for a statement that did not run.
    QString value(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(mName));
        if (!query.exec(statement))
            return QStringLiteral("<failed>");
        QStringList rows;
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    QStringList tables() { return QSqlDatabase::database(mName).tables(); }

private:
    QString mName;
};

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills a table, and the slot of
// the same name without the suffix runs once for each row. Fixtures are built in mFixtures, and
// results are read back through RawDb or the sqlite3 program, not only through DbFile.
class DbFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void createWritesTheSchemaAndInfoRow_data();
    void createWritesTheSchemaAndInfoRow();
    void createWithoutTemporaryFolderFails();
    void open_data();
    void open();
    void openingTheOpenPathReusesItsConnection();
    void hostileFile_data();
    void hostileFile();
    void writeProtectedFileOpensFromPrivateCopy_data();
    void writeProtectedFileOpensFromPrivateCopy();
    void failedStatementsAreLogged_data();
    void failedStatementsAreLogged();
    void isInTempDirectory_data();
    void isInTempDirectory();
    void sqliteLibraryIsThreadSafe();

private:
    // A closed project file of type 1 at `path` (made through the store and copied there).
    bool makeProject(const QString &path, DbFile::DocumentType type = DbFile::ProjectDocument);
    QString fixturePath(const QString &name) const { return mFixtures.filePath(name); }

    // The folder lies below the home folder, not the temporary one, because the tests expect files
    // opened from here not to count as temporary files. It is deleted with its contents when the
    // test object is destroyed.
    QTemporaryDir mFixtures{QDir::homePath() + QStringLiteral("/fixtures-XXXXXX")};
};

// A failed check in this slot makes Qt Test skip the other tests, so a machine without the sqlite3
// program stops here with a clear message and not with text mismatches later. The application
// version is set before the first project file is written.
void DbFileTest::initTestCase()
{
    QVERIFY(mFixtures.isValid());
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_STRING));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(),
             "the sqlite3 program is needed (scripts/install-deps)");
}

// Runs after each data row, also after a failed one, so a writability check injected by one row
// cannot reach the next.
void DbFileTest::cleanup()
{
    DbFile::setWritableCheckForTesting({});
}

// The store makes new files in the temporary folder, so the file is created there, closed and then
// copied to the path wanted. close() returns the path of the working file, which is needed because
// fileName() is empty afterwards. The working file itself stays where it is.
bool DbFileTest::makeProject(const QString &path, DbFile::DocumentType type)
{
    DbFile file;
    QString error;
    if (!file.create(type, error))
        return false;
    const QString working = file.close();
    // QFile::copy() refuses to overwrite, so an earlier fixture has to go first. The result is
    // ignored because usually there is nothing to remove.
    QFile::remove(path);
    return QFile::copy(working, path);
}

void DbFileTest::createWritesTheSchemaAndInfoRow_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("project") << 1;
    QTest::newRow("theme pack") << 2;
}

void DbFileTest::createWritesTheSchemaAndInfoRow()
{
    QFETCH(int, type);
    // create() records its file in this list, and so did the projects made by earlier tests.
    // Without the reset, the comparison with a list of exactly one path would fail.
    UserDefault::clearLastUsedTempFiles();

    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::DocumentType(type), error));
    QVERIFY(error.isEmpty());
    QCOMPARE(file.documentType(), type);
    QVERIFY(file.isTempFile());
    QVERIFY(!file.isReadOnly());
    QVERIFY(file.openedPath().isEmpty());
    const QString path = file.fileName();
    QVERIFY(DbFile::isInTempDirectory(path));
    QVERIFY(QFileInfo(path).fileName().startsWith(QCoreApplication::applicationName() + QLatin1Char('.')));
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList{path});

    // Closing returns the path once and resets the object: no name, type 0, no longer a temporary
    // file. The file on disk has to survive, as the sqlite3 program reads it next.
    QCOMPARE(file.close(), path);
    QVERIFY(file.fileName().isEmpty());
    QCOMPARE(file.documentType(), 0);
    QVERIFY(!file.isTempFile());
    QVERIFY(QFileInfo::exists(path)); // removed at the next start

    // SQLite keeps an index text without its "IF NOT EXISTS".
    QCOMPARE(
        sqlite3(path, QStringLiteral(".schema")),
        QStringLiteral("CREATE TABLE info (version TEXT NOT NULL, doc_type INTEGER NOT NULL);\n"
                       "CREATE TABLE document (doc_id TEXT PRIMARY KEY, doc_type INTEGER NOT NULL, doc_data "
                       "BLOB NOT NULL);\n"
                       "CREATE TABLE document_backup (id TEXT PRIMARY KEY, doc_id TEXT, doc_type INTEGER NOT "
                       "NULL, doc_data BLOB NOT NULL, creation_date TEXT);\n"
                       "CREATE TABLE image (img_id TEXT PRIMARY KEY, img_refid TEXT, img_type INTEGER NOT "
                       "NULL, img_width INTEGER NOT NULL, img_height INTEGER NOT NULL, face_cx REAL, face_cy "
                       "REAL, face_state INTEGER, img_data BLOB NOT NULL);\n"
                       "CREATE INDEX img_refid_index on image (img_refid);\n"));
    // The sqlite3 program separates fields with "|" and ends each row with a newline, so the
    // project row reads "6.0.3|1" and the theme pack row "6.0.3|2".
    QCOMPARE(sqlite3(path, QStringLiteral("select version, doc_type from info")),
             QStringLiteral("6.0.3|%1\n").arg(type));
    // The version is written out here and in the comparison above, so both literals have to change
    // together with the version number.
    QCOMPARE(currentVersion().toString(), QStringLiteral("6.0.3"));
}

// The temporary folder is pointed at a path below an ordinary file. Such a folder cannot be
// created by anyone, root included, which a folder with its write permission removed would not
// guarantee.
void DbFileTest::createWithoutTemporaryFolderFails()
{
    const QString blocker = fixturePath(QStringLiteral("not-a-folder"));
    QVERIFY(writeFile(blocker, "x"));
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(blocker + QStringLiteral("/tmp")));
    // A failing QVERIFY returns from the function at once. The guard puts TMPDIR back on that way
    // out too, so later tests do not inherit the unusable folder.
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", savedTmp); });

    DbFile file;
    QString error;
    QVERIFY(!file.create(DbFile::ProjectDocument, error));
    QCOMPARE(error, QStringLiteral("File does not exists!"));
    QCOMPARE(file.documentType(), 0);
}

// The fixture name picks the branch in open() that builds the file. The result is the document
// type, or 0 when the file is refused. For infoAfter, an empty string means that the info table is
// there but has no rows, while "-" means that the table is not looked at.
void DbFileTest::open_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("tablesAfter");  // all four tables exist afterwards
    QTest::addColumn<QString>("infoAfter"); // "version|type" of the info rows afterwards, or "-"

    const QString current = currentVersion().toString();
    const QString invalid = QStringLiteral("The File has not a valid format.");

    QTest::newRow("a project file") << "project" << 1 << QString() << true << current + "|1";
    QTest::newRow("a theme pack file") << "theme pack" << 2 << QString() << true << current + "|2";
    QTest::newRow("a path that does not exist")
        << "missing" << 0 << QStringLiteral("File does not exists!") << false << "-";
    // SQLite takes a zero-byte file for an empty database. Opening it adds the four tables and an
    // info row of type 1.
    QTest::newRow("a zero-byte file") << "empty" << 1 << QString() << true << current + "|1";
    QTest::newRow("info.version 7.0.0")
        << "newer" << 0
        << QStringLiteral("This project was created with a newer version. Please update your Application!")
        << true << "7.0.0|1";
    // A missing info table is made again together with its row. Compare the case below where the
    // table exists but is empty: there no row is added and the file is refused.
    QTest::newRow("tables image and info dropped")
        << "no image, no info" << 1 << QString() << true << current + "|1";
    QTest::newRow("a text file") << "text" << 0 << QStringLiteral("Invalid project structure!") << false
                                 << "-";
    QTest::newRow("all four tables but no info row") << "no info row" << 0 << invalid << true << "";

    // Bad input: a result or a text, never a crash.
    QTest::newRow("a directory") << "directory" << 0 << invalid << false << "-";
    QTest::newRow("a symbolic link to a project") << "link" << 1 << QString() << true << current + "|1";
    QTest::newRow("blanks and non-ASCII letters")
        << "unicode name" << 1 << QString() << true << current + "|1";
    QTest::newRow("cut after 1000 bytes")
        << "cut" << 0 << QStringLiteral("Invalid project structure!") << false << "-";
    // A type above the two that create() is tested with is passed through as it is. Type 0 is
    // refused in the next row, since 0 is also the result for failure.
    QTest::newRow("doc_type 3") << "type 3" << 3 << QString() << true << current + "|3";
    QTest::newRow("doc_type 0") << "type 0" << 0 << invalid << true << current + "|0";
    // A version that is not a number does not count as newer, and the row keeps its text "abc"
    // after opening.
    QTest::newRow("info.version abc") << "version abc" << 1 << QString() << true << "abc|1";
    // One table of the schema is enough for the file to be taken as a project, and the other three
    // are added.
    QTest::newRow("only document_backup") << "backup only" << 1 << QString() << true << current + "|1";
    QTest::newRow("old layout whose document entry does not decrypt")
        << "legacy" << 0 << invalid << false << "-";
}

void DbFileTest::open()
{
    QFETCH(QString, fixture);
    QFETCH(int, result);
    QFETCH(QString, error);
    QFETCH(bool, tablesAfter);
    QFETCH(QString, infoAfter);

    // Each row gets a folder of its own, deleted at the end of the function, so no file or link is
    // left over for the next row.
    QTemporaryDir folder(mFixtures.filePath(QStringLiteral("case-XXXXXX")));
    QVERIFY(folder.isValid());
    QString path = folder.filePath(QStringLiteral("case.velmora"));
    // These fixtures start as a sound project and are then changed by at most two statements, so
    // each differs from the "project" case in one respect.
    if (fixture == QLatin1String("project") || fixture == QLatin1String("newer") ||
        fixture == QLatin1String("no image, no info") || fixture == QLatin1String("no info row") ||
        fixture == QLatin1String("type 3") || fixture == QLatin1String("type 0") ||
        fixture == QLatin1String("version abc") || fixture == QLatin1String("cut")) {
        QVERIFY(makeProject(path));
        RawDb raw(path);
        if (fixture == QLatin1String("newer"))
            QVERIFY(raw.exec(QStringLiteral("update info set version = '7.0.0'")));
        else if (fixture == QLatin1String("no image, no info"))
            QVERIFY(raw.exec(QStringLiteral("drop table image")) &&
                    raw.exec(QStringLiteral("drop table info")));
        else if (fixture == QLatin1String("no info row"))
            QVERIFY(raw.exec(QStringLiteral("delete from info")));
        else if (fixture == QLatin1String("type 3"))
            QVERIFY(raw.exec(QStringLiteral("update info set doc_type = 3")));
        else if (fixture == QLatin1String("type 0"))
            QVERIFY(raw.exec(QStringLiteral("update info set doc_type = 0")));
        else if (fixture == QLatin1String("version abc"))
            QVERIFY(raw.exec(QStringLiteral("update info set version = 'abc'")));
        else if (fixture == QLatin1String("cut"))
            QVERIFY(raw.exec(QStringLiteral("insert into document values ('doc', 1, zeroblob(20000))")));
    } else if (fixture == QLatin1String("theme pack")) {
        QVERIFY(makeProject(path, DbFile::ThemePackDocument));
    } else if (fixture == QLatin1String("empty")) {
        QVERIFY(writeFile(path, QByteArray()));
    } else if (fixture == QLatin1String("text")) {
        // 53 bytes repeated 50 times give 2650 bytes. That is well beyond the 100 bytes of an
        // SQLite header, so the file is refused for its content and not for being too short.
        QVERIFY(writeFile(path,
                          QByteArray("These are the notes of a photo book, not a database.\n").repeated(50)));
    } else if (fixture == QLatin1String("directory")) {
        // Makes a folder at the very path where the project file is expected.
        QVERIFY(QDir().mkpath(path));
    } else if (fixture == QLatin1String("link")) {
        const QString target = folder.filePath(QStringLiteral("target.velmora"));
        QVERIFY(makeProject(target));
        // The link gets the name in path and points to the target. The check on fileName() further
        // down expects the link's path, not the target's.
        QVERIFY(QFile::link(target, path));
    } else if (fixture == QLatin1String("unicode name")) {
        path = folder.filePath(QStringLiteral("Mein Fotobuch – Sommer Ærø Żółć.velmora"));
        QVERIFY(makeProject(path));
    } else if (fixture == QLatin1String("backup only")) {
        RawDb raw(path);
        QVERIFY(raw.exec(DbFile::tableStatements().value(QStringLiteral("document_backup"))));
    } else if (fixture == QLatin1String("legacy")) {
        RawDb raw(path);
        // This layout has none of the four current tables, and its only entry holds four bytes.
        QVERIFY(
            raw.exec(QStringLiteral("create table files (id TEXT, kind INTEGER, unused TEXT, data BLOB)")));
        QVERIFY(raw.exec(QStringLiteral("insert into files values ('doc', 0, '', x'00112233')")));
    }
    // The digest is taken only for the legacy case, the one whose bytes are compared afterwards.
    // Other fixtures may rightly change when opened, because missing tables are added.
    const QByteArray before = fixture == QLatin1String("legacy") ? sha256(path) : QByteArray();
    // The cut happens here, after the branch above has ended and RawDb has closed its connection.
    // The 20000-byte row inserted there makes the file far longer than the 1000 bytes that remain.
    if (fixture == QLatin1String("cut"))
        QVERIFY(QFile::resize(path, 1000));

    int stored = -1;
    {
        // The inner block ends the life of the DbFile before the file is hashed or opened by
        // RawDb.
        DbFile file;
        QString text;
        stored = file.open(path, text);
        QCOMPARE(stored, result);
        QCOMPARE(text, error);
        QCOMPARE(file.documentType(), result);
        if (result != 0) {
            QCOMPARE(file.fileName(), path);
            QVERIFY(!file.isTempFile());
            QVERIFY(!file.isReadOnly());
        }
    }

    // A refused file of the old layout has to stay the same byte for byte, with no tables added.
    if (fixture == QLatin1String("legacy")) {
        QCOMPARE(sha256(path), before);
        return;
    }
    // Ends the "missing" and "directory" cases, where there is no database to inspect. isFile()
    // follows links, so the link case goes on.
    if (!QFileInfo(path).isFile())
        return;
    RawDb raw(path);
    const QStringList tables = raw.tables();
    bool complete = true;
    for (const QString &table : kTables)
        complete = complete && tables.contains(table);
    // Text and cut files are no readable databases, so their list of tables is empty and complete
    // becomes false, as their rows expect.
    QCOMPARE(complete, tablesAfter);
    if (infoAfter != QLatin1String("-"))
        QCOMPARE(raw.value(QStringLiteral("select version, doc_type from info")), infoAfter);
    if (complete)
        QCOMPARE(raw.value(QStringLiteral("select count(*) from document")),
                 fixture == QLatin1String("cut") ? QStringLiteral("1") : QStringLiteral("0"));
}

// Two opens of the same path may request a connection only once, which is counted through the log
// line. The capture begins after makeProject(), so the connections used to build the fixture are
// not counted.
void DbFileTest::openingTheOpenPathReusesItsConnection()
{
    const QString path = fixturePath(QStringLiteral("twice.velmora"));
    QVERIFY(makeProject(path));

    DbFile file;
    QString error;
    LogCapture log;
    QCOMPARE(file.open(path, error), 1);
    QCOMPARE(file.open(path, error), 1);
    QVERIFY(error.isEmpty());
    QCOMPARE(log.countContaining(QStringLiteral("DbFileConnector::requestDb() - main thread:")), 1);
    QCOMPARE(file.connectionNames(), QStringList{path + QStringLiteral("-0")});
    QCOMPARE(file.close(), path);
    // Closing also has to take the connection out of Qt's registry, not merely close it. The name
    // is the path followed by "-0".
    QVERIFY(!QSqlDatabase::contains(path + QStringLiteral("-0")));
}

namespace {

// The peak memory of the process so far, in KiB.
long peakMemoryKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this value in KiB, while macOS reports bytes. It is a high-water mark and
    // never falls during the life of the process.
    return usage.ru_maxrss;
}

} // namespace

// A result of 0 means refused, and the remaining columns are then not used. Otherwise a save
// number n stands for the bytes of hostileFileDocument(n), and 0 stands for an empty result: 2 and
// 0 in the last row mean that the document reads as save 2 while no backup is returned.
void DbFileTest::hostileFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("documentSave"); // the save whose bytes the document reads, 0: none
    QTest::addColumn<bool>("restored");    // the document row was replaced by the newest backup
    QTest::addColumn<int>("newestBackupSave");

    const QString invalid = QStringLiteral("Invalid project structure!");
    // Refused when opened, with nothing of the file read, run or repaired.
    QTest::newRow("wrong page size") << "wrong-page-size" << 0 << invalid << 0 << false << 0;
    QTest::newRow("2^31 pages claimed in the header")
        << "page-count-claim" << 0 << invalid << 0 << false << 0;
    QTest::newRow("a table with the right name and other columns")
        << "document-of-other-columns" << 0 << invalid << 0 << false << 0;
    QTest::newRow("a trigger") << "trigger" << 0 << invalid << 0 << false << 0;
    QTest::newRow("a view named like a table") << "view-named-like-table" << 0 << invalid << 0 << false << 0;
    QTest::newRow("a trigger recorded in capitals")
        << "trigger-recorded-in-capitals" << 0 << invalid << 0 << false << 0;
    QTest::newRow("a view recorded as a table") << "view-recorded-as-table" << 0 << invalid << 0 << false << 0;
    QTest::newRow("a virtual table named like a table") << "virtual-table" << 0 << invalid << 0 << false << 0;
    QTest::newRow("a generated column") << "generated-column" << 0 << invalid << 0 << false << 0;
    QTest::newRow("a default that calls a function") << "function-default" << 0 << invalid << 0 << false << 0;
    QTest::newRow("an index on an expression") << "expression-index" << 0 << invalid << 0 << false << 0;
    // Sound structures whose claims cost nothing: statistics only steer the planner, and rows
    // announcing more than the blob bound read as missing. (The announced document cannot even
    // be replaced by its backup: freeing its overflow chain finds the file damaged, and the
    // restore is rolled back.)
    QTest::newRow("2^31 rows claimed by the statistics")
        << "row-count-claim" << 1 << QString() << 2 << false << 2;
    QTest::newRow("a document row of 2 GiB announced")
        << "document-of-2-gib-announced" << 1 << QString() << 0 << false << 2;
    QTest::newRow("a backup row of 2 GiB announced")
        << "backup-of-2-gib-announced" << 1 << QString() << 2 << false << 0;
}

void DbFileTest::hostileFile()
{
    QFETCH(QString, kind);
    QFETCH(int, result);
    QFETCH(QString, error);
    QFETCH(int, documentSave);
    QFETCH(bool, restored);
    QFETCH(int, newestBackupSave);

    const QString path = fixturePath(kind + QStringLiteral(".velmora"));
    QVERIFY(velmora::test::writeHostileProjectFile(kind, path));
    const QByteArray before = sha256(path);
    // Taken after the file is written and hashed, so that work is not charged to DbFile. The
    // growth allowed below is 256 * 1024 = 262144 KiB, or 256 MiB, an eighth of the 2 GiB that
    // some rows announce.
    const long memoryBefore = peakMemoryKib();

    {
        DbFile file;
        QString text;
        QCOMPARE(file.open(path, text), result);
        QCOMPARE(text, error);
        if (result != 0) {
            const QString id = file.documentId();
            QCOMPARE(id, velmora::test::hostileFileDocumentId());
            // The document is read before wasRestored() is asked, because a document that reads as
            // missing is the case where a backup could take its place.
            QCOMPARE(file.documentData(id),
                     documentSave ? velmora::test::hostileFileDocument(documentSave) : QByteArray());
            QCOMPARE(file.wasRestored(), restored);
            QCOMPARE(file.backupData(1),
                     newestBackupSave ? velmora::test::hostileFileDocument(newestBackupSave) : QByteArray());
        }
    }
    // Nothing of the size a file claims is ever allocated.
    QVERIFY2(peakMemoryKib() - memoryBefore < 256 * 1024,
             qPrintable(QStringLiteral("%1 KiB more").arg(peakMemoryKib() - memoryBefore)));
    if (result == 0) {
        // A refused file is left as it was: no repair, no restore, no trigger ran.
        QCOMPARE(sha256(path), before);
    }
    // Runs after the digest check, so this extra connection cannot affect it. The selects fire no
    // trigger themselves: an empty "fired" table and three remaining images show that opening the
    // file did not either.
    if (kind == QLatin1String("trigger")) {
        RawDb raw(path);
        QCOMPARE(raw.value(QStringLiteral("select count(*) from fired")), QStringLiteral("0"));
        QCOMPARE(raw.value(QStringLiteral("select count(*) from image")), QStringLiteral("3"));
    }
}

// The injected check covers the write-protected path under root as well, for whom mode 0444 is no
// obstacle. The second row uses real file permissions and is skipped for root.
void DbFileTest::writeProtectedFileOpensFromPrivateCopy_data()
{
    QTest::addColumn<bool>("injected");
    QTest::newRow("writability check says no") << true;
    QTest::newRow("file mode 0444 (not as root)") << false;
}

void DbFileTest::writeProtectedFileOpensFromPrivateCopy()
{
    QFETCH(bool, injected);
    const QString path = fixturePath(QStringLiteral("protected.velmora"));
    // Both rows use the same path, so write access is restored before the fixture is replaced. In
    // the first row the file does not exist yet, hence the ignored result.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(makeProject(path));
    if (injected) {
        // The path is captured by value because the function stays installed until cleanup(),
        // after the locals here are gone. It says no to this one path only, so the private copy
        // still counts as writable.
        DbFile::setWritableCheckForTesting([path](const QString &candidate) { return candidate != path; });
    } else {
        if (getuid() == 0)
            QSKIP("root may write every file");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    }
    const QByteArray original = sha256(path);
    // Has to follow makeProject(), whose own working file would otherwise stand in the list beside
    // the copy.
    UserDefault::clearLastUsedTempFiles();

    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    QVERIFY(error.isEmpty());
    QVERIFY(file.isReadOnly());
    QVERIFY(file.isTempFile());
    // The object keeps two paths apart: openedPath() is the file the user chose, and fileName() is
    // the copy in the temporary folder that is worked on.
    QCOMPARE(file.openedPath(), path);
    const QString copy = file.fileName();
    QVERIFY(copy != path);
    QVERIFY(DbFile::isInTempDirectory(copy));
    QCOMPARE(UserDefault::lastUsedTempFiles(), QStringList{copy});
    struct stat st
    {
    };
    QCOMPARE(stat(QFile::encodeName(copy).constData(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. The copy must not take over
    // mode 0444 from the original, or it could not be written; 0600 also keeps it from other
    // users.
    QCOMPARE(int(st.st_mode & 0777), 0600);
    QCOMPARE(sha256(copy), original);

    {
        // The inner block destroys the query and the connector before file.close(), so neither
        // still uses the connection when it is closed.
        DbFileConnector connector(&file);
        QVERIFY(connector.isValid());
        QSqlQuery query(connector.database());
        QVERIFY(query.prepare(QStringLiteral(
            "insert into document (doc_id, doc_type, doc_data) values (:documentId, :documentType, :data)")));
        query.bindValue(QStringLiteral(":documentId"), QStringLiteral("doc"));
        query.bindValue(QStringLiteral(":documentType"), 1);
        query.bindValue(QStringLiteral(":data"), QByteArray(50000, 'd'));
        QVERIFY(file.execQuery(query));
        QVERIFY(file.execStatement(connector.database(), QStringLiteral("delete from image")));
    }
    // The original is compared now and once more after close(), so a write-back at closing would
    // show as well. The copy has to differ, which proves that the statements had an effect.
    QCOMPARE(sha256(path), original);
    QVERIFY(sha256(copy) != original);
    file.close();
    QCOMPARE(sha256(path), original);
    QVERIFY(QFileInfo::exists(copy));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The values are bound by position and have to follow the order of the placeholders. Each bound
// row contains a null for a NOT NULL column, which makes the statement fail when it runs, not when
// it is prepared.
void DbFileTest::failedStatementsAreLogged_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("values"); // empty: run as a plain statement
    QTest::addColumn<QString>("boundText");   // expected text after "boundValues"
    QTest::addColumn<QString>("sqlError");

    const QString longText = QString(500, QLatin1Char('a'));
    const QString exact = QString(200, QLatin1Char('b'));
    const QString insertInfo =
        QStringLiteral("insert into info (version, doc_type) values (:version, :documentType)");
    const QString insertDocument = QStringLiteral(
        "insert into document (doc_id, doc_type, doc_data) values (:documentId, :documentType, :data)");

    // The 500 letters are cut to 200 and marked with "...". The null after them adds no text, so
    // the expected string ends with the separator ", ".
    QTest::newRow("text of 500 characters") << insertInfo << QVariantList{longText, QVariant()}
                                            << QString(200, QLatin1Char('a')) + QStringLiteral("..., ")
                                            << QStringLiteral("NOT NULL constraint failed");
    // The limit is inclusive: exactly 200 characters are neither cut nor marked.
    QTest::newRow("text of 200 characters stays whole")
        << insertInfo << QVariantList{exact, QVariant()} << exact + QStringLiteral(", ")
        << QStringLiteral("NOT NULL constraint failed");
    // The null in the middle leaves nothing between its two separators, and the byte array appears
    // only as its size, so image or document data does not fill the log.
    QTest::newRow("byte array by its size")
        << insertDocument << QVariantList{QStringLiteral("doc"), QVariant(), QVariant(QByteArray(1234, 'x'))}
        << QStringLiteral("doc, , QByteArray(1234 bytes)") << QStringLiteral("NOT NULL constraint failed");
    QTest::newRow("numbers as text") << insertDocument << QVariantList{7, 1, QVariant()}
                                     << QStringLiteral("7, 1, ")
                                     << QStringLiteral("NOT NULL constraint failed");
    QTest::newRow("plain statement") << QStringLiteral("select * from no_such_table") << QVariantList()
                                     << QString() << QStringLiteral("no such table");
}

void DbFileTest::failedStatementsAreLogged()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, values);
    QFETCH(QString, boundText);
    QFETCH(QString, sqlError);

    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    DbFileConnector connector(&file);
    QVERIFY(connector.isValid());

    // Capturing begins once the file and the connector are ready, since the check below expects
    // exactly two lines, both from the failed statement.
    LogCapture log;
    if (values.isEmpty()) {
        QVERIFY(!file.execStatement(connector.database(), statement));
    } else {
        QSqlQuery query(connector.database());
        QVERIFY(query.prepare(statement));
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values.at(i));
        // The text is checked directly first, then as the end of the log line that execQuery()
        // writes.
        QCOMPARE(DbFile::boundValuesText(query), boundText);
        QVERIFY(!file.execQuery(query));
    }

    const QList<LogCapture::Line> lines = log.lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).type, QtWarningMsg);
    QVERIFY2(lines.at(0).text.startsWith(QStringLiteral("error executing statement: ")),
             qPrintable(lines.at(0).text));
    QVERIFY(lines.at(0).text.contains(statement));
    if (values.isEmpty()) {
        QVERIFY(!lines.at(0).text.contains(QStringLiteral("boundValues")));
    } else {
        QVERIFY2(lines.at(0).text.endsWith(QStringLiteral("boundValues \"%1\"").arg(boundText)),
                 qPrintable(lines.at(0).text));
        // A run of 201 letters would mean that the long text reached the log uncut.
        QVERIFY(!lines.at(0).text.contains(QString(201, QLatin1Char('a'))));
    }
    // The first line names the statement, and this second one carries the database's own error
    // text.
    QCOMPARE(lines.at(1).type, QtWarningMsg);
    QVERIFY2(lines.at(1).text.contains(sqlError), qPrintable(lines.at(1).text));
}

// Qt Test calls this once before the rows run, so the files, folders and the link made here serve
// all of them.
void DbFileTest::isInTempDirectory_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inTemp");

    const QString temp = QDir::tempPath();
    QDir().mkpath(temp + QStringLiteral("/sub/deeper"));
    writeFile(temp + QStringLiteral("/direct.velmora"), "x");
    writeFile(temp + QStringLiteral("/sub/deeper/nested.velmora"), "x");
    // A sibling whose name merely begins with the temporary folder's path: for /tmp it is /tmpfoo.
    // A plain comparison of leading characters would wrongly accept it.
    QDir().mkpath(temp + QStringLiteral("foo"));
    writeFile(temp + QStringLiteral("foo/sibling.velmora"), "x");
    const QString home = QDir::homePath() + QStringLiteral("/home.velmora");
    writeFile(home, "x");
    const QString link = QDir::homePath() + QStringLiteral("/temp-link");
    // QFile::link() fails when the name is taken. The removal deletes the link itself, not the
    // folder it points to.
    QFile::remove(link);
    QFile::link(temp, link);

    QTest::newRow("directly in the temp folder") << temp + "/direct.velmora" << true;
    QTest::newRow("in a subfolder") << temp + "/sub/deeper/nested.velmora" << true;
    // Neither this file nor the folder in the next row exists, so the answer cannot depend on
    // resolving the whole path on disk.
    QTest::newRow("not yet existing file") << temp + "/later.velmora" << true;
    QTest::newRow("not yet existing folder") << temp + "/new/later.velmora" << true;
    QTest::newRow("through a link to the temp folder") << link + "/direct.velmora" << true;
    QTest::newRow("the temp folder's path followed by foo") << temp + "foo" << false;
    QTest::newRow("a file in that sibling") << temp + "foo/sibling.velmora" << false;
    // With /tmp as the temporary folder, this path resolves to /direct.velmora. It starts with the
    // right folder but ends outside it.
    QTest::newRow("up and out again") << temp + "/sub/../../direct.velmora" << false;
    QTest::newRow("empty path") << QString() << false;
    QTest::newRow("a file in HOME") << home << false;
    // The row is added only where the upper-case path is a different one. It is left out when the
    // path has no lower-case letters, or when the upper-case path exists, as on a file system that
    // ignores case.
    if (temp.toUpper() != temp && !QFileInfo::exists(temp.toUpper()))
        QTest::newRow("the temp folder in other letter case") << temp.toUpper() + "/direct.velmora" << false;
}

void DbFileTest::isInTempDirectory()
{
    QFETCH(QString, path);
    QFETCH(bool, inTemp);
    QCOMPARE(DbFile::isInTempDirectory(path), inTemp);
}

void DbFileTest::sqliteLibraryIsThreadSafe()
{
    const QString name = QStringLiteral("thread-safety-probe");
    {
        // The handle lives in an inner block, because removeDatabase() warns about a connection in
        // use as long as a QSqlDatabase object still refers to it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fixturePath(QStringLiteral("probe.sqlite")));
        QVERIFY(db.open());
        QVERIFY(DbFile::isThreadSafe(db));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The test class is declared in a source file and not in a header, so the output of moc has to be
// included below for its slots to be found.
VELMORA_TEST_MAIN(DbFileTest)
#include "tst_dbfile.moc"
