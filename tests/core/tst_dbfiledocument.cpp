// The document row and its backups: what a save writes, the rotation, failed saves that leave
// the file as it was, reading with the fall-back to the newest backup, the restore, the document
// id and its renaming, the repair of a dropped document table and the upgrade of old files.
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "core/Encryption.h"
#include "core/InstallationConfig.h"
#include "util/Utilities.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace velmora::test;

namespace {

const QString kDocId = QStringLiteral("0123456789abcdef0123456789abcdef");

// The second argument grows with the number as well, 4037 for payload 1 and 4074 for payload 2, so
// neighbouring payloads do not differ in their number alone.
QByteArray payload(int n)
{
    return harnessPayload(n, 4000 + n * 37);
}

// The backup rows newest first: "doc_id|payload number" per row.
QStringList backupRows(const QString &path)
{
    // Reads through a connection of its own, past DbFile. The rowid orders backups made within the
    // same second, and a row that does not decrypt shows as -1 instead of being left out.
    RawDb raw(path);
    QSqlQuery query(QSqlDatabase::database(raw.connectionName()));
    query.exec(QStringLiteral(
        "select doc_id, doc_data from document_backup order by creation_date desc, rowid desc"));
    QStringList rows;
    while (query.next()) {
        bool ok = false;
        const QByteArray plain = decryptDocumentData(query.value(1).toByteArray(), &ok);
        rows << QStringLiteral("%1|%2").arg(query.value(0).toString()).arg(ok ? payloadNumber(plain) : -1);
    }
    return rows;
}

// Every row of the document tables as text, blobs in hex: equal dumps mean equal rows.
QString documentTables(const QString &path)
{
    // Ids and creation dates are part of the dump, so a backup that was replaced by one with equal
    // content still shows as a difference.
    return sqlite3(
        path, QStringLiteral("select doc_id, doc_type, hex(doc_data) from document; select id, doc_id, "
                             "doc_type, hex(doc_data), creation_date from document_backup order by rowid"));
}

// An SQL blob literal for the scripts given to the sqlite3 program: the bytes 01 02 become
// x'0102'.
QString hexLiteral(const QByteArray &bytes)
{
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

} // namespace

// Most tests work in the same steps: build a closed file with numbered payloads, damage or inspect
// it with the sqlite3 program while no DbFile has it open, open it again and check what comes
// back. The payload number tells which save a row came from.
class DbFileDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstSaveWritesOneDocumentAndOneBackupRow();
    void quickSavesKeepTheSixNewestBackups_data();
    void quickSavesKeepTheSixNewestBackups();
    void backupsAfterTheClockWentBack();
    void failedSaveLeavesTheFileAsItWas_data();
    void failedSaveLeavesTheFileAsItWas();
    void unreadableDocumentRowComesBackFromTheNewestBackup_data();
    void unreadableDocumentRowComesBackFromTheNewestBackup();
    void flippedByteInAMiddleBlockIsLeftToTheDocumentLayer();
    void restoreBackup_data();
    void restoreBackup();
    void documentIdAfterRenaming_data();
    void documentIdAfterRenaming();
    void droppedDocumentTableIsRebuiltFromTheNewestBackup();
    void themePackFileKeepsTheBackupsOfEachDocument();
    void legacyFileUpgrade_data();
    void legacyFileUpgrade();

private:
    // A closed project file at `path` after `saves` saves of payloads 1 … saves.
    bool makeSavedProject(const QString &path, int saves);
    QString fixturePath(const QString &name) const { return mFixtures.filePath(name); }

    QTemporaryDir mFixtures{QDir::homePath() + QStringLiteral("/fixtures-XXXXXX")};
};

void DbFileDocumentTest::initTestCase()
{
    QVERIFY(mFixtures.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(),
             "the sqlite3 program is needed (scripts/install-deps)");
}

// Undoes what a test changed for the whole process, even after a failed check. The variable is
// removed before the reload, because the configuration is read anew at that moment; otherwise the
// row without cipher materials would spoil the tests after it.
void DbFileDocumentTest::cleanup()
{
    DbFile::setWritableCheckForTesting({});
    if (qEnvironmentVariableIsSet("VELMORA_INSTALLATION_CONFIG")) {
        qunsetenv("VELMORA_INSTALLATION_CONFIG");
        InstallationConfig::reloadForTesting();
    }
}

// create() works on a file of its own choosing, so the path is reached by renaming after close()
// has returned the working name. A file left by an earlier data row is removed first, because
// QFile::rename() refuses an existing target.
bool DbFileDocumentTest::makeSavedProject(const QString &path, int saves)
{
    QFile::remove(path);
    DbFile file;
    QString error;
    if (!file.create(DbFile::ProjectDocument, error))
        return false;
    // Saves in ascending order, so the document and the newest backup both hold the payload whose
    // number is `saves`.
    for (int n = 1; n <= saves; ++n) {
        if (!file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(n)))
            return false;
    }
    const QString working = file.close();
    return QFile::rename(working, path);
}

// Looks at the file from outside after the close: one row in each table, equal bytes and ids, type
// 1 in both. The bytes must be encrypted and decrypt to what was saved.
void DbFileDocumentTest::firstSaveWritesOneDocumentAndOneBackupRow()
{
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    const QByteArray saved = payload(1);
    LogCapture log;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, saved));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QVERIFY(log.contains(QStringLiteral("Saving project with id  \"%1\"").arg(kDocId), QtInfoMsg));
    QVERIFY(log.contains(QStringLiteral("Backup project with id  \"%1\"").arg(kDocId), QtInfoMsg));
    const QString path = file.close();

    QCOMPARE(
        sqlite3(path, QStringLiteral("select count(*) from document; select count(*) from document_backup")),
        QStringLiteral("1\n1\n"));
    // The join has no condition, which works because the check above found one row in each table.
    // The first two columns are comparisons, the last two the types.
    QCOMPARE(sqlite3(path, QStringLiteral("select d.doc_data = b.doc_data, d.doc_id = b.doc_id, d.doc_type, "
                                          "b.doc_type from document d, document_backup b")),
             QStringLiteral("1|1|1|1\n"));
    // The sqlite3 program prints text, so the blob travels as hex digits and is turned back into
    // bytes here.
    const QByteArray stored = QByteArray::fromHex(
        sqlite3(path, QStringLiteral("select hex(doc_data) from document")).trimmed().toLatin1());
    QVERIFY(!stored.startsWith("<?xml"));
    bool ok = false;
    QCOMPARE(decryptDocumentData(stored, &ok), saved);
    QVERIFY(ok);

    // The program separates columns with "|"; neither the id nor the date contains one.
    const QStringList backup = sqlite3(path, QStringLiteral("select id, creation_date from document_backup"))
                                   .trimmed()
                                   .split(QLatin1Char('|'));
    QCOMPARE(backup.size(), 2);
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"))
                 .match(backup.at(0))
                 .hasMatch(),
             qPrintable(backup.at(0)));
    // Local time to the second, without an offset.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                 .match(backup.at(1))
                 .hasMatch(),
             qPrintable(backup.at(1)));
    const QDateTime created = QDateTime::fromString(backup.at(1), Qt::ISODate);
    // The stored date has no milliseconds, so the lower bound is cut to its full second:
    // 12:00:00.700 counts as 12:00:00.000.
    QVERIFY(created >= before.addMSecs(-before.time().msec()) && created <= after);
}

void DbFileDocumentTest::quickSavesKeepTheSixNewestBackups_data()
{
    QTest::addColumn<int>("saves");
    QTest::addColumn<QStringList>("backups"); // newest first
    // Builds the expected list downwards: rows(7, 6) gives the payloads 7 to 2, newest first.
    const auto rows = [](int newest, int count) {
        QStringList list;
        for (int n = newest; n > newest - count; --n)
            list << QStringLiteral("%1|%2").arg(kDocId).arg(n);
        return list;
    };
    QTest::newRow("one save") << 1 << rows(1, 1);
    QTest::newRow("six saves") << 6 << rows(6, 6);
    QTest::newRow("seven saves: the first is gone") << 7 << rows(7, 6);
    QTest::newRow("twelve saves") << 12 << rows(12, 6);
}

// Checks the rotation twice, from outside by the rows and then through DbFile by the backup
// numbers.
void DbFileDocumentTest::quickSavesKeepTheSixNewestBackups()
{
    QFETCH(int, saves);
    QFETCH(QStringList, backups);
    const QString path = fixturePath(QStringLiteral("rotation.velmora"));
    QVERIFY(makeSavedProject(path, saves)); // all within about a second: equal creation dates
    QCOMPARE(backupRows(path), backups);

    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    QCOMPARE(file.documentData(kDocId), payload(saves));
    // Backups are counted from 1 for the newest. After seven saves number 6 is the oldest and
    // holds payload 7 - 6 + 1 = 2; number 7 gives nothing.
    QCOMPARE(file.backupData(1), payload(saves));
    QCOMPARE(file.backupData(backups.size()), payload(saves - backups.size() + 1));
    QVERIFY(file.backupData(backups.size() + 1).isEmpty());
    QVERIFY(!file.wasRestored());
}

// Dates alone would mislead here: the three old backups carry a later date than the seven new
// ones. Rotation, backupData() and restoreBackup() have to follow the order of the saves.
void DbFileDocumentTest::backupsAfterTheClockWentBack()
{
    const QString path = fixturePath(QStringLiteral("clock.velmora"));
    QVERIFY(makeSavedProject(path, 3));
    // The three saves were made an hour later by the clock than the saves that follow.
    const QString later = QDateTime::currentDateTime().addSecs(3600).toString(Qt::ISODate);
    sqlite3(path, QStringLiteral("update document_backup set creation_date = '%1'").arg(later));
    {
        DbFile file;
        QString error;
        QCOMPARE(file.open(path, error), 1);
        // Seven saves on top of three make ten. The six kept must be 10 to 5; by date the three
        // old ones would have stayed and pushed out newer saves.
        for (int n = 4; n <= 10; ++n)
            QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(n)));
        // The newest backup is the last save, whatever the clock said.
        QCOMPARE(file.backupData(1), payload(10));
        QVERIFY(file.restoreBackup(1));
        QCOMPARE(file.documentData(kDocId), payload(10));
        file.close();
    }
    QStringList newest;
    for (int n = 10; n > 4; --n)
        newest << QStringLiteral("%1|%2").arg(kDocId).arg(n);
    QCOMPARE(backupRows(path), newest);
}

// The first column picks the branch that prepares the fault in the test. Some faults can surface
// at different statements, so several log texts are accepted for them.
void DbFileDocumentTest::failedSaveLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("logged"); // one of these texts, separated by "|"

    QTest::newRow("empty document id") << "empty id"
                                       << "documentId is empty!";
    QTest::newRow("write lock held by a second connection (waits for the busy time-out)")
        << "write lock"
        << "error executing statement|failed to begin transaction|failed to commit transaction";
    QTest::newRow("volume full") << "full"
                                 << "error executing statement|failed to commit transaction";
    // The path still leads to a file with the same content, but not to the one that was opened.
    QTest::newRow("working file replaced under its path") << "replaced"
                                                          << "deleted or replaced";
    QTest::newRow("working file deleted") << "deleted"
                                          << "file does not exist";
    QTest::newRow("encryption fails (installation without cipher materials)")
        << "encryption"
        << "encryption failed, not saving";
}

// Each fault is set up after the file was opened and read successfully, then one save is tried. It
// has to report failure, log a reason and leave both the bytes and the rows as they were.
void DbFileDocumentTest::failedSaveLeavesTheFileAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(QString, logged);
    const QString path = fixturePath(QStringLiteral("failing.velmora"));
    QVERIFY(makeSavedProject(path, 3));
    const QString aside = fixturePath(QStringLiteral("aside.velmora"));
    // A left-over from an earlier data row would make the renames below fail and would be compared
    // by mistake at the end.
    QFile::remove(aside);

    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    QCOMPARE(file.documentData(kDocId), payload(3));
    const QString rowsBefore = documentTables(path);
    // Guards against an empty dump, which would later equal another empty dump and prove nothing.
    QVERIFY(rowsBefore.contains(QLatin1Char('|')));

    // Declared outside the branches so that the lock is still held during the save.
    std::unique_ptr<RawDb> locker;
    QString id = kDocId;
    if (fault == QLatin1String("empty id")) {
        id.clear();
    } else if (fault == QLatin1String("write lock")) {
        locker = std::make_unique<RawDb>(path);
        // Takes the write lock at once without changing the file, so the hash taken below stays
        // comparable.
        QVERIFY(locker->exec(QStringLiteral("BEGIN IMMEDIATE")));
    } else if (fault == QLatin1String("full")) {
        // The page limit belongs to a connection, not to the file. This works because the GUI
        // thread keeps one connection, which the save then uses again.
        DbFileConnector connector(&file);
        QSqlQuery query(connector.database());
        QVERIFY(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
        const int pages = query.value(0).toInt();
        query.finish();
        // Two more pages are too few for the large payload saved below: even with SQLite's largest
        // pages of 65536 bytes they hold 131072.
        QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 2)));
    } else if (fault == QLatin1String("replaced")) {
        // The user's file is moved away and another file takes its name.
        QVERIFY(QFile::rename(path, aside));
        // The copy has equal bytes, so only the identity of the file can tell that it is another
        // one. The open connection still belongs to the file moved aside.
        QVERIFY(QFile::copy(aside, path));
    } else if (fault == QLatin1String("deleted")) {
        // Moved instead of removed, so that its rows can be compared after the failed save.
        QVERIFY(QFile::rename(path, aside));
    } else if (fault == QLatin1String("encryption")) {
        const QString installation = fixturePath(QStringLiteral("no-cipher.ini"));
        QVERIFY(writeWholeFile(installation, "[hosts]\n"));
        // The variable is set before the reload that reads it; cleanup() takes both back.
        qputenv("VELMORA_INSTALLATION_CONFIG", QFile::encodeName(installation));
        InstallationConfig::reloadForTesting();
        QVERIFY(!InstallationConfig::instance().hasCipherMaterials());
    }
    // Hashed after the fault was set up, so a difference can only come from the save.
    const QByteArray fileBefore = fileSha256(path);
    const QByteArray asideBefore = fileSha256(aside);

    LogCapture log;
    // Big enough to fill the volume in the "full" row, and with a number that no earlier save
    // used.
    QVERIFY(!file.setDocumentData(id, DbFile::ProjectDocument, harnessPayload(99, 300000)));
    bool found = false;
    for (const QString &text : logged.split(QLatin1Char('|')))
        found = found || log.contains(text, QtWarningMsg) || log.contains(text, QtInfoMsg);
    QVERIFY2(found, qPrintable(log.texts().join(QLatin1Char('\n'))));

    // Gives up the lock before the tables are read again.
    if (locker)
        QVERIFY(locker->exec(QStringLiteral("ROLLBACK")));
    locker.reset();
    QCOMPARE(fileSha256(path), fileBefore);
    QCOMPARE(fileSha256(aside), asideBefore);
    file.close();
    // Puts the file back under its name so that the dump below can read it.
    if (fault == QLatin1String("deleted"))
        QVERIFY(QFile::rename(aside, path));
    QCOMPARE(documentTables(path), rowsBefore);
    // Reached with the replaced file, where the original lies aside: the save must not have
    // written through the old connection either.
    if (QFileInfo::exists(aside))
        QCOMPARE(documentTables(aside), rowsBefore);
}

// Each statement damages the row in a way that reading can notice. The expected value is either
// the last save, taken from the newest backup, or nothing if that backup is unusable too; an older
// backup is not tried.
void DbFileDocumentTest::unreadableDocumentRowComesBackFromTheNewestBackup_data()
{
    QTest::addColumn<QString>("damage");      // statement run on the saved file
    QTest::addColumn<QByteArray>("expected"); // what documentData gives
    QTest::addColumn<bool>("restored");
    QTest::addColumn<int>("backupsAfter");

    const QByteArray last = payload(3);
    QTest::newRow("document row deleted") << "delete from document" << last << true << 3;
    QTest::newRow("empty doc_data") << "update document set doc_data = x''" << last << true << 3;
    // Fixed bytes, not random ones: one random block in 256 ends in valid padding and decrypts.
    QTest::newRow("doc_data of one cipher block")
        << "update document set doc_data = zeroblob(16)" << last << true << 3;
    // Five bytes less leave a length that is no multiple of the cipher's 16-byte block.
    QTest::newRow("doc_data cut inside a block")
        << "update document set doc_data = substr(doc_data, 1, length(doc_data) - 5)" << last << true << 3;
    // Replaces the third byte from the end: with 100 bytes it keeps 1 to 97, puts in one byte and
    // adds 99 and 100. The length stays the same, but the padding in the last block no longer
    // decrypts to something valid. The cast is needed because || gives text.
    QTest::newRow("flipped byte in the last cipher block")
        << "update document set doc_data = cast(substr(doc_data, 1, length(doc_data) - 3) || x'5a' || "
           "substr(doc_data, length(doc_data) - 1) as blob)"
        << last << true << 3;
    // Readable XML is not taken as the document; the stored row has to be cipher text.
    QTest::newRow("plain XML instead of cipher text")
        << "update document set doc_data = cast('<?xml version=\"1.0\"?><Project/>' as blob)" << last << true
        << 3;
    // A second failure: the newest backup does not read either, and nothing is changed.
    QTest::newRow("row deleted and the newest backup empty")
        << "delete from document; update document_backup set doc_data = x'' where rowid = (select max(rowid) "
           "from document_backup)"
        << QByteArray() << false << 3;
    QTest::newRow("row deleted and the newest backup damaged")
        << "delete from document; update document_backup set doc_data = zeroblob(64) where rowid = (select "
           "max(rowid) from document_backup)"
        << QByteArray() << false << 3;
    QTest::newRow("no row and no backup")
        << "delete from document; delete from document_backup" << QByteArray() << false << 0;
}

void DbFileDocumentTest::unreadableDocumentRowComesBackFromTheNewestBackup()
{
    QFETCH(QString, damage);
    QFETCH(QByteArray, expected);
    QFETCH(bool, restored);
    QFETCH(int, backupsAfter);
    const QString path = fixturePath(QStringLiteral("damaged.velmora"));
    QVERIFY(makeSavedProject(path, 3));
    // The program prints nothing when the statement succeeds, so any output means that the damage
    // was not done.
    QCOMPARE(sqlite3(path, damage), QString());
    // Taken after the damage, since some statements change the backups as well.
    const QString backupsBefore =
        sqlite3(path, QStringLiteral("select id, hex(doc_data) from document_backup order by rowid"));

    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    QCOMPARE(file.documentData(kDocId), expected);
    QCOMPARE(file.wasRestored(), restored);
    file.close();

    QCOMPARE(sqlite3(path, QStringLiteral("select count(*) from document_backup")).trimmed().toInt(),
             backupsAfter);
    // The highest rowid is the newest backup here, as the saves were made one after the other.
    if (restored) {
        // The row now holds the newest backup's bytes under the id read.
        QCOMPARE(sqlite3(path, QStringLiteral("select d.doc_id, d.doc_data = b.doc_data from document d, "
                                              "document_backup b where b.rowid = (select max(rowid) from "
                                              "document_backup)")),
                 kDocId + QStringLiteral("|1\n"));
    } else {
        // With nothing to restore from, the read must not touch the backups, not even the damaged
        // one.
        QCOMPARE(
            sqlite3(path, QStringLiteral("select id, hex(doc_data) from document_backup order by rowid")),
            backupsBefore);
    }
}

void DbFileDocumentTest::flippedByteInAMiddleBlockIsLeftToTheDocumentLayer()
{
    // The cipher cannot tell a damaged middle block: the bytes decrypt, two blocks garbled. The
    // document layer finds the XML broken, tests the newest backup and promotes it.
    const QString path = fixturePath(QStringLiteral("middle.velmora"));
    QVERIFY(makeSavedProject(path, 2));
    // Replaces byte 100, which lies in the seventh 16-byte block (bytes 97 to 112) and leaves the
    // last block with the padding alone.
    QCOMPARE(sqlite3(path, QStringLiteral("update document set doc_data = cast(substr(doc_data, 1, 99) || "
                                          "x'00' || substr(doc_data, 101) as blob)")),
             QString());
    // Makes sure that the row is still a blob and that the byte was really set, so the failure
    // tested is the intended one.
    QCOMPARE(sqlite3(path, QStringLiteral(
                               "select typeof(doc_data), substr(doc_data, 100, 1) = x'00' from document")),
             QStringLiteral("blob|1\n"));
    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    const QByteArray read = file.documentData(kDocId);
    QVERIFY(!read.isEmpty());
    QVERIFY(read != payload(2));
    // The padding is intact, so the length comes out right although the content is wrong.
    QCOMPARE(read.size(), payload(2).size());
    // A document that decrypts is handed out as it is; restoring is up to the caller, who does it
    // explicitly below.
    QVERIFY(!file.wasRestored());
    QCOMPARE(file.backupData(1), payload(2));
    QVERIFY(file.restoreBackup(1));
    QCOMPARE(file.documentData(kDocId), payload(2));
    QVERIFY(file.wasRestored());
}

// Restoring number n makes that backup the document and deletes the newer ones: of 3, 2, 1 number
// 2 leaves document 2 and the backups 2, 1. A number outside the existing range changes nothing
// and gives false.
void DbFileDocumentTest::restoreBackup_data()
{
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("document");    // payload of the document row afterwards
    QTest::addColumn<QString>("backups"); // payload numbers of the backups afterwards, newest first

    QTest::newRow("newest of three") << 3 << 1 << true << 3 << "3,2,1";
    QTest::newRow("second of three drops the newest") << 3 << 2 << true << 2 << "2,1";
    QTest::newRow("oldest of six") << 6 << 6 << true << 1 << "1";
    QTest::newRow("second of one: nothing deleted") << 1 << 2 << false << 1 << "1";
    QTest::newRow("seventh of six") << 6 << 7 << false << 6 << "6,5,4,3,2,1";
    QTest::newRow("number 0") << 2 << 0 << false << 2 << "2,1";
    QTest::newRow("negative number") << 2 << -1 << false << 2 << "2,1";
}

// wasRestored() has to follow the result, so a refused number must not leave the file marked as
// restored.
void DbFileDocumentTest::restoreBackup()
{
    QFETCH(int, saves);
    QFETCH(int, n);
    QFETCH(bool, result);
    QFETCH(int, document);
    QFETCH(QString, backups);
    const QString path = fixturePath(QStringLiteral("restore.velmora"));
    QVERIFY(makeSavedProject(path, saves));

    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    QCOMPARE(file.restoreBackup(n), result);
    QCOMPARE(file.wasRestored(), result);
    QCOMPARE(file.documentData(kDocId), payload(document));
    file.close();
    QStringList numbers;
    // Takes the part after the "|", so a row ending in "|3" gives "3".
    for (const QString &row : backupRows(path))
        numbers << row.section(QLatin1Char('|'), 1);
    QCOMPARE(numbers.join(QLatin1Char(',')), backups);
}

void DbFileDocumentTest::documentIdAfterRenaming_data()
{
    QTest::addColumn<bool>("readWithOwnId"); // the document reads with the id it knows, else documentId()
    QTest::newRow("reopened through documentId") << false;
    QTest::newRow("read with the new id") << true;
}

// Renaming moves the document row and the image reference to the new id, while the backups keep
// the old one. The test then loses the document row, so the content has to be found although no
// backup carries the new id.
void DbFileDocumentTest::documentIdAfterRenaming()
{
    QFETCH(bool, readWithOwnId);
    const QString newId = QStringLiteral("fedcba9876543210fedcba9876543210");
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    // Before the first save there is no document and so no id.
    QVERIFY(file.documentId().isEmpty());
    QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(1)));
    QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(2)));
    // An image that refers to the document by its id, stored to see whether the reference follows
    // the renaming.
    const QString thumbnail = file.replaceImageForReference(pngBytes(QSize(40, 30), Qt::red), kDocId);
    QVERIFY(!thumbnail.isEmpty());
    QCOMPARE(file.documentId(), kDocId);

    QVERIFY(file.changeDocumentId(kDocId, newId));
    QCOMPARE(file.documentId(), newId);
    QCOMPARE(file.imageIdForReference(newId), thumbnail);
    QVERIFY(file.imageIdForReference(kDocId).isEmpty());
    const QString path = file.close();
    QCOMPARE(sqlite3(path, QStringLiteral("select distinct doc_id from document_backup")), kDocId + "\n");

    // From here on only the backups with the old id are left.
    QCOMPARE(sqlite3(path, QStringLiteral("delete from document")), QString());
    QCOMPARE(file.open(path, error), 1);
    // Either the id the document knows about itself, or the one the file offers after losing the
    // row.
    const QString id = readWithOwnId ? newId : file.documentId();
    QVERIFY(!id.isEmpty());
    QCOMPARE(file.documentData(id), payload(2));
    QVERIFY(file.wasRestored());
    // The restored row takes the id that was asked for, so the second read finds it directly.
    QCOMPARE(file.documentId(), id);
    QCOMPARE(file.documentData(id), payload(2));
}

// The repair happens while the file is opened: the restored mark and the id are there before any
// document was read. The four backups stay.
void DbFileDocumentTest::droppedDocumentTableIsRebuiltFromTheNewestBackup()
{
    const QString path = fixturePath(QStringLiteral("dropped.velmora"));
    QVERIFY(makeSavedProject(path, 4));
    QCOMPARE(sqlite3(path, QStringLiteral("drop table document")), QString());

    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    QVERIFY(file.wasRestored());
    QCOMPARE(file.documentId(), kDocId);
    QCOMPARE(file.documentData(kDocId), payload(4));
    QCOMPARE(backupRows(path).size(), 4);
}

// Covers three documents in one file: counting and rotating backups per document, bringing back
// one lost design, and asking for an id that was never stored.
void DbFileDocumentTest::themePackFileKeepsTheBackupsOfEachDocument()
{
    // A theme pack holds its own document and one per design; each keeps its own backups, and a
    // damaged or missing design never takes another document's bytes or rows.
    const QString pack = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    const QString designA = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    const QString designB = QStringLiteral("cccccccccccccccccccccccccccccccc");
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ThemePackDocument, error));
    QVERIFY(file.setDocumentData(pack, DbFile::ThemePackDocument, payload(1)));
    QVERIFY(file.setDocumentData(designA, DbFile::ProjectDocument, payload(2)));
    QVERIFY(file.setDocumentData(designB, DbFile::ProjectDocument, payload(3)));
    // Many saves of one design leave the other documents' backups alone.
    for (int n = 4; n < 4 + DbFile::MaximumBackupCount + 2; ++n)
        QVERIFY(file.setDocumentData(designB, DbFile::ProjectDocument, payload(n)));
    // The last payload saved above. With a limit of 6 it is 11, and the oldest backup still kept
    // holds 11 - 6 + 1 = 6.
    const int lastB = 3 + DbFile::MaximumBackupCount + 2;
    QCOMPARE(file.backupData(1, pack), payload(1));
    QCOMPARE(file.backupData(1, designA), payload(2));
    QCOMPARE(file.backupData(1, designB), payload(lastB));
    QCOMPARE(file.backupData(DbFile::MaximumBackupCount, designB),
             payload(lastB - DbFile::MaximumBackupCount + 1));
    // Numbers beyond a document's own backups give nothing, even though other documents in the
    // file have more.
    QVERIFY(file.backupData(DbFile::MaximumBackupCount + 1, designB).isEmpty());
    QVERIFY(file.backupData(2, pack).isEmpty());
    const QString path = file.close();

    // A design row lost: its own newest backup comes back; the other rows stay as they were.
    const QString others = QStringLiteral("select doc_id, hex(doc_data) from document where doc_id != '%1' "
                                          "order by doc_id");
    // The rows of the other two documents, read before the loss and compared again after the
    // repair.
    const QString rowsBefore = sqlite3(path, others.arg(designA));
    QCOMPARE(sqlite3(path, QStringLiteral("delete from document where doc_id = '%1'").arg(designA)),
             QString());
    QCOMPARE(file.open(path, error), int(DbFile::ThemePackDocument));
    QCOMPARE(file.documentData(designA), payload(2));
    QCOMPARE(file.documentData(pack), payload(1));
    QCOMPARE(file.documentData(designB), payload(lastB));
    file.close();
    QCOMPARE(sqlite3(path, others.arg(designA)), rowsBefore);

    // A document that was never stored reads as nothing and changes nothing.
    const QString tablesBefore = documentTables(path);
    QCOMPARE(file.open(path, error), int(DbFile::ThemePackDocument));
    // The file holds plenty of backups, but they belong to other documents and must not be offered
    // for this id.
    QVERIFY(file.documentData(QStringLiteral("dddddddddddddddddddddddddddddddd")).isEmpty());
    QVERIFY(!file.wasRestored());
    file.close();
    QCOMPARE(documentTables(path), tablesBefore);
}

// Each letter in the first column becomes one row of the old table, in that order. One unusable
// entry is enough to refuse the whole file, and so is a missing document.
void DbFileDocumentTest::legacyFileUpgrade_data()
{
    QTest::addColumn<QString>("rows"); // kinds of the entries: d document, i image, w image under a wrong id,
                                       // x kind 2, b a document entry that does not decrypt
    QTest::addColumn<bool>("upgraded");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("logged");

    const QString invalid = QStringLiteral("The File has not a valid format.");
    const QString cannot = QStringLiteral("Can't upgrade old project structure!");
    QTest::newRow("a document and two images")
        << "dii" << true << QString() << "upgraded finished with countImages: 2";
    QTest::newRow("images before the document")
        << "iid" << true << QString() << "upgraded finished with countImages: 2";
    QTest::newRow("only a document") << "d" << true << QString() << "upgraded finished with countImages: 0";
    QTest::newRow("an image not named by its MD5") << "diw" << false << invalid << "not stored under its id";
    QTest::newRow("a kind-2 entry") << "dix" << false << invalid << "unspecified file to upgrade";
    QTest::newRow("no document entry") << "ii" << false << cannot << cannot;
    QTest::newRow("no entries at all") << "" << false << cannot << cannot;
    QTest::newRow("a document entry that does not decrypt") << "bi" << false << invalid << "does not decrypt";
}

// Builds an old file with a single table, opens it and checks either the upgraded content or that
// the refused file kept its bytes.
void DbFileDocumentTest::legacyFileUpgrade()
{
    QFETCH(QString, rows);
    QFETCH(bool, upgraded);
    QFETCH(QString, error);
    QFETCH(QString, logged);

    // The data tag gives each row a file of its own, with spaces turned into dashes: "only a
    // document" becomes legacy-only-a-document.velmora.
    const QString path =
        fixturePath(QStringLiteral("legacy-%1.velmora").arg(QTest::currentDataTag()).replace(' ', '-'));
    QFile::remove(path);
    const QByteArray document = payload(5);
    // Two images of different format and size, so a mix-up shows in the id as well as in the size.
    const QList<QByteArray> images{pngBytes(QSize(64, 48), Qt::blue), jpegBytes(QSize(80, 60), Qt::green)};
    QString script = QStringLiteral("create table files (id TEXT, kind INTEGER, unused TEXT, data BLOB);");
    int image = 0;
    for (const QChar kind : rows) {
        QString insert;
        if (kind == QLatin1Char('d')) {
            insert = QStringLiteral("'%1', 0, '', %2").arg(kDocId, hexLiteral(encryptDocumentData(document)));
        } else if (kind == QLatin1Char('b')) {
            // 18 bytes, which is no whole number of 16-byte blocks and therefore cannot decrypt.
            insert = QStringLiteral("'%1', 0, '', x'00112233445566778899aabbccddeeff0011'").arg(kDocId);
        } else if (kind == QLatin1Char('i') || kind == QLatin1Char('w')) {
            // Counts on after choosing, so the number used in the name below is one higher than
            // the index: in "diw" the last entry holds the second image and is called picture-2.
            const QByteArray bytes = images.at(image++ % images.size());
            const QString id =
                kind == QLatin1Char('i') ? md5Hex(bytes) : QStringLiteral("picture-%1").arg(image);
            insert = QStringLiteral("'%1', 1, 'unused', %2").arg(id, hexLiteral(bytes));
        } else if (kind == QLatin1Char('x')) {
            insert = QStringLiteral("'other', 2, '', x'0102'");
        }
        script += QStringLiteral("insert into files values (%1);").arg(insert);
    }
    QCOMPARE(sqlite3(path, script), QString());
    const QByteArray before = fileSha256(path);

    DbFile file;
    QString text;
    LogCapture log;
    QCOMPARE(file.open(path, text), upgraded ? 1 : 0);
    QCOMPARE(text, error);
    QVERIFY2(log.contains(logged), qPrintable(log.texts().join(QLatin1Char('\n'))));
    QVERIFY(log.contains(QStringLiteral("upgrade to new structure"), QtInfoMsg));
    if (!upgraded) {
        file.close();
        // Refused files are left byte for byte as they were, although the log shows that the
        // upgrade had begun.
        QCOMPARE(fileSha256(path), before);
        return;
    }
    QVERIFY(!file.wasRestored());
    QCOMPARE(file.documentId(), kDocId);
    QCOMPARE(file.documentData(kDocId), document);
    // The upgrade writes a first backup along with the document.
    QCOMPARE(file.backupData(1), document);
    // Images are used in the order of their letters, so the first ones in the list are expected
    // wherever the document stands. This holds for rows with up to two images.
    QStringList expectedIds;
    for (int i = 0; i < rows.count(QLatin1Char('i')); ++i)
        expectedIds << md5Hex(images.at(i));
    // Both lists are sorted, as the order in which ids come back does not matter here.
    QStringList ids = file.imageIds(DbFile::PhotoImage);
    ids.sort();
    expectedIds.sort();
    QCOMPARE(ids, expectedIds);
    for (const QString &id : std::as_const(expectedIds)) {
        int type = -1;
        // The id is the MD5 of the content, so hashing what was read proves that the bytes came
        // over unchanged.
        QCOMPARE(md5Hex(file.imageData(id, &type)), id);
        QCOMPARE(type, 0);
    }
    // In the row without images the id is unknown, and an invalid size is expected.
    QCOMPARE(file.imageSize(md5Hex(images.at(0))), rows.contains(QLatin1Char('i')) ? QSize(64, 48) : QSize());
    file.close();
    // The old table must be gone, otherwise the file could be taken for an old one again.
    QVERIFY(!sqlite3(path, QStringLiteral(".tables")).contains(QStringLiteral("files")));
    QCOMPARE(
        sqlite3(path, QStringLiteral("pragma integrity_check; select version, doc_type from info; select "
                                     "count(*) from document_backup")),
        QStringLiteral("ok\n%1|1\n1\n").arg(QStringLiteral(VELMORA_VERSION_STRING)));
}

VELMORA_TEST_MAIN(DbFileDocumentTest)
#include "tst_dbfiledocument.moc"
