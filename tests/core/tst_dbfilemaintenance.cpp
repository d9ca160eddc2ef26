// Care of the project file as a whole: saving under a new name with its side files, the write
// probe, VACUUM with its log line, the free-space queries and the once-per-file corruption report.
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "TestMain.h"

#include "core/DbFile.h"
#include "core/DbFileConnector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <limits>

using namespace velmora::test;

namespace {

// All helpers store and read under this one id, so the payload number found there tells which
// version of a project a file holds.
const QString kDocId = QStringLiteral("maintenance");

// The number n is what payloadNumber() gives back later. The tests use it as a label: 1 for the
// source project, 9 for a file already at the target, 7 for a left-over or foreign file, and 2 to
// 4 for later saves.
QByteArray payload(int n)
{
    return harnessPayload(n, 20000);
}

// The payload number of the document in the file at `path`, -1 when it does not open or read.
int documentNumber(const QString &path)
{
    DbFile file;
    QString error;
    if (file.open(path, error) == 0)
        return -1;
    return payloadNumber(file.documentData(kDocId));
}

// Builds the project as a temporary document first and then moves it to `path`: close() returns
// the name of the file it closed, and that is what gets renamed. The earlier remove() is needed
// because QFile::rename() refuses to overwrite; its result is ignored, as a missing file is the
// normal case.
bool saveProject(const QString &path, int n)
{
    QFile::remove(path);
    DbFile file;
    QString error;
    if (!file.create(DbFile::ProjectDocument, error) ||
        !file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(n)))
        return false;
    return QFile::rename(file.close(), path);
}

// Adds noise images of about `bytes` in all, then deletes them again: the pages stay free.
bool leaveFreePages(DbFile &file, int bytes)
{
    // `bytes` counts down by the size of each PNG, so the total passes the wanted amount by less
    // than one image, and zero or less adds none. The height grows by one each turn, so no two
    // images are equal. An empty id means the image was not stored, which ends the helper before
    // anything is deleted.
    QStringList ids;
    for (int i = 0; bytes > 0; ++i) {
        const QByteArray png = pngBytes(QSize(120, 100 + i), Qt::red, true);
        bytes -= png.size();
        ids << file.addImage(png, 0, QString());
        if (ids.last().isEmpty())
            return false;
    }
    return file.deleteImages(ids);
}

// Counts instead of just searching, because the corruption tests must tell one report from two.
// The type has to match exactly: the same text logged at another level does not count.
int linesContaining(const LogCapture &log, const QString &text, QtMsgType type)
{
    int count = 0;
    for (const LogCapture::Line &line : log.lines())
        count += line.type == type && line.text.contains(text) ? 1 : 0;
    return count;
}

} // namespace

// Each test builds real project files in a shared fixture folder, runs one DbFile operation on
// them and then judges the result from outside: by payload number, by file hash, by the side files
// left and by the captured log. Failures inside copyOpen() and write protection are simulated
// through static hooks on DbFile, which cleanup() resets. As the folder is shared by all rows, a
// test that reuses a fixed file name has to remove or replace the earlier file itself.
class DbFileMaintenanceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void copyOpen_data();
    void copyOpen();
    void copyOpenOfAReplacedWorkingFile_data();
    void copyOpenOfAReplacedWorkingFile();
    void leftOverPreviousVersion_data();
    void leftOverPreviousVersion();
    void probeWritableLeavesNothingBehind();
    void staleJournalIsRemovedAtOpen();
    void vacuum_data();
    void vacuum();
    void vacuumResultText_data();
    void vacuumResultText();
    void availableSpace();
    void corruptionIsReportedOncePerFile_data();
    void corruptionIsReportedOncePerFile();
    void overwrittenPagesAreReportedOnce();

private:
    QString fixturePath(const QString &name) const { return mFixtures.filePath(name); }
    // The X characters are replaced by random ones, so parallel runs do not collide. The folder
    // and its contents are deleted together with the test object, after the last test.
    QTemporaryDir mFixtures{QDir::homePath() + QStringLiteral("/fixtures-XXXXXX")};
};

// Qt Test runs this once before the other tests, and a failure here skips them all. The sqlite3
// program is needed because some checks look at the file without going through DbFile.
void DbFileMaintenanceTest::initTestCase()
{
    QVERIFY(mFixtures.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty(),
             "the sqlite3 program is needed (scripts/install-deps)");
}

// Runs after every data row, also when a check failed and left the test function early. The hooks
// are static, so without this reset a fault set by one row would still act in the next.
void DbFileMaintenanceTest::cleanup()
{
    DbFile::setWritableCheckForTesting({});
    DbFile::setCopyOpenFaultForTesting({});
}

void DbFileMaintenanceTest::copyOpen_data()
{
    QTest::addColumn<QString>("source"); // file, new (a temporary new document), protected
    QTest::addColumn<QString>("target"); // same, new, existing, directory, under file
    QTest::addColumn<QString>("fault");  // "", probe, final
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("error");   // the start of the error text; %1 the target, %2 its folder
    QTest::addColumn<int>("targetAfter"); // payload at the target afterwards: 1 the source's, 9 the old one,
                                          // 0 no file, -2 a directory

    QTest::newRow("the path in use") << "file"
                                     << "same"
                                     << "" << true << "" << 1;
    QTest::newRow("a new path") << "file"
                                << "new"
                                << "" << true << "" << 1;
    QTest::newRow("a new document") << "new"
                                    << "new"
                                    << "" << true << "" << 1;
    QTest::newRow("the copy of a write-protected file") << "protected"
                                                        << "new"
                                                        << "" << true << "" << 1;
    QTest::newRow("an existing file is replaced") << "file"
                                                  << "existing"
                                                  << "" << true << "" << 1;
    // The fault strikes after the copy has been made, when the old target may already have been
    // moved aside. Payload 9 therefore shows that it was put back.
    QTest::newRow("final open fails: the old file is back")
        << "file"
        << "existing"
        << "final" << false << "The File has not a valid format." << 9;
    QTest::newRow("final open of a new path fails")
        << "file"
        << "new"
        << "final" << false << "The File has not a valid format." << 0;
    QTest::newRow("the copy fails the write probe")
        << "file"
        << "existing"
        << "probe" << false << "The folder cannot be used for saving:\n%2" << 9;
    // Error texts ending in a line break are only the beginning of the message: copyOpen() in the
    // test then demands that a reason follows.
    QTest::newRow("a folder under a regular file") << "file"
                                                   << "under file"
                                                   << "" << false << "Cannot create a copy of the file: %1\n"
                                                   << 0;
    QTest::newRow("the target is a directory") << "file"
                                               << "directory"
                                               << "" << false << "Cannot replace the existing file: %1\n"
                                               << -2;
}

// Runs one save-as per row in four stages: prepare the target, open or create the source, call
// copyOpen(), then check the open object first and the files on disk after closing. `working` and
// the two hashes must be taken before the call, because fileName() changes on success and the
// bytes could no longer be compared.
void DbFileMaintenanceTest::copyOpen()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, fault);
    QFETCH(bool, result);
    QFETCH(QString, error);
    QFETCH(int, targetAfter);

    QTemporaryDir folder(fixturePath(QStringLiteral("save-as-XXXXXX")));
    QVERIFY(folder.isValid());
    QString sourcePath = folder.filePath(QStringLiteral("source.velmora"));
    QString path = folder.filePath(QStringLiteral("target.velmora"));
    if (target == QLatin1String("existing")) {
        QVERIFY(saveProject(path, 9));
    } else if (target == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
        QVERIFY(writeWholeFile(path + QStringLiteral("/inside.txt"), "keep me"));
    } else if (target == QLatin1String("under file")) {
        QVERIFY(writeWholeFile(folder.filePath(QStringLiteral("plain")), "x"));
        // "plain" is a regular file, so no file can ever be created at this path.
        path = folder.filePath(QStringLiteral("plain/target.velmora"));
    }
    // Compared only in the rows that expect 9, where the old file has to come back byte for byte
    // and not merely with the same document.
    const QByteArray targetBefore = fileSha256(path);

    DbFile file;
    QString text;
    if (source == QLatin1String("new")) {
        QVERIFY(file.create(DbFile::ProjectDocument, text));
        QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(1)));
        sourcePath = file.fileName();
    } else {
        QVERIFY(saveProject(sourcePath, 1));
        // Only the source path counts as protected; the new target stays writable, as the later
        // save into it requires.
        if (source == QLatin1String("protected"))
            DbFile::setWritableCheckForTesting([sourcePath](const QString &p) { return p != sourcePath; });
        QCOMPARE(file.open(sourcePath, text), 1);
    }
    const QString working = file.fileName();
    if (target == QLatin1String("same"))
        path = working;
    const QByteArray sourceBefore = fileSha256(working);
    if (fault == QLatin1String("probe"))
        DbFile::setCopyOpenFaultForTesting(
            [](DbFile::CopyOpenStep step) { return step == DbFile::CopyOpenStep::Probe; });
    else if (fault == QLatin1String("final"))
        DbFile::setCopyOpenFaultForTesting(
            [](DbFile::CopyOpenStep step) { return step == DbFile::CopyOpenStep::FinalOpen; });

    QCOMPARE(file.copyOpen(path, text), result);
    DbFile::setCopyOpenFaultForTesting({});
    // The markers are replaced by name because arg() fills the lowest-numbered marker present: in
    // the text that has only %2 it would insert the target path instead of the folder.
    const QString expectedError = QString(error)
                                      .replace(QStringLiteral("%1"), path)
                                      .replace(QStringLiteral("%2"), QFileInfo(path).absolutePath());
    QVERIFY2(result ? text.isEmpty() : text.startsWith(expectedError), qPrintable(text));
    if (!result && error.endsWith(QLatin1Char('\n')))
        QVERIFY(text.size() > expectedError.size()); // the reason follows

    // After a failure the object must still be usable on its former file, with the type and the
    // document unchanged; after a success it must already be on the target.
    QCOMPARE(file.fileName(), result ? path : working);
    QCOMPARE(file.documentType(), 1);
    QCOMPARE(payloadNumber(file.documentData(kDocId)), 1);
    // The row "same" is left out because a save there would go to the working file itself and
    // break the hash comparison after close().
    if (result && target != QLatin1String("same")) {
        QVERIFY(!file.isTempFile());
        QVERIFY(!file.isReadOnly());
        QVERIFY(file.openedPath().isEmpty());
        // The target takes the saves from now on.
        QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(2)));
    }
    file.close();

    // Checked after payload 2 was saved, so it shows two things: the copying did not touch the
    // source, and the later save went to the target and not to the old file.
    QCOMPARE(fileSha256(working), sourceBefore);
    // Neither the unfinished copy nor the old version set aside may remain, whether the save-as
    // succeeded or failed.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".vm-part")));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".vm-previous")));
    if (targetAfter == -2) {
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QFileInfo::exists(path + QStringLiteral("/inside.txt")));
    } else if (targetAfter == 0) {
        QVERIFY(!QFileInfo::exists(path));
    } else if (targetAfter == 9) {
        QCOMPARE(fileSha256(path), targetBefore);
    } else if (target != QLatin1String("same")) {
        // The row says 1, the source's payload, but the test saved payload 2 after the switch, so
        // 2 is what a fresh open finds in the target.
        QCOMPARE(documentNumber(path), 2);
    }
}

void DbFileMaintenanceTest::copyOpenOfAReplacedWorkingFile_data()
{
    QTest::addColumn<bool>("finalOpenFails");
    QTest::newRow("saved") << false;
    QTest::newRow("the copy does not open at the end") << true;
}

// Another file takes the working file's path while it is open (a sync client, an older copy put
// over it). A save there is refused and tells the user to choose another place: that copy holds
// the open project, not the file now at the path.
void DbFileMaintenanceTest::copyOpenOfAReplacedWorkingFile()
{
    QFETCH(bool, finalOpenFails);
    QTemporaryDir folder(fixturePath(QStringLiteral("replaced-XXXXXX")));
    QVERIFY(folder.isValid());
    const QString sourcePath = folder.filePath(QStringLiteral("source.velmora"));
    const QString stranger = folder.filePath(QStringLiteral("stranger.velmora"));
    const QString path = folder.filePath(QStringLiteral("target.velmora"));
    QVERIFY(saveProject(sourcePath, 1));
    DbFile file;
    QString text;
    QCOMPARE(file.open(sourcePath, text), 1);
    QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(2)));
    QVERIFY(saveProject(stranger, 7));
    // The plain rename() replaces an existing file in one step, which QFile::rename() would
    // refuse. The file that DbFile holds open loses its name but lives on until it is closed, so
    // its content can still be copied.
    QVERIFY(::rename(QFile::encodeName(stranger).constData(), QFile::encodeName(sourcePath).constData()) ==
            0);
    const QByteArray strangerBytes = fileSha256(sourcePath);
    QVERIFY(!file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(3)));

    if (finalOpenFails)
        DbFile::setCopyOpenFaultForTesting(
            [](DbFile::CopyOpenStep step) { return step == DbFile::CopyOpenStep::FinalOpen; });
    QCOMPARE(file.copyOpen(path, text), !finalOpenFails);
    DbFile::setCopyOpenFaultForTesting({});
    // Holds for both rows: neither the refused save nor the save-as may write to the file that now
    // has the old path.
    QCOMPARE(fileSha256(sourcePath), strangerBytes);
    QCOMPARE(payloadNumber(file.documentData(kDocId)), 2);
    if (finalOpenFails) {
        // The project stays open on a copy of its own, to be saved elsewhere; not on the stranger.
        QVERIFY(file.fileName() != sourcePath);
        QVERIFY(file.userPath().isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    } else {
        QCOMPARE(file.fileName(), path);
        // Saving was refused before the switch; on the new target it has to work again.
        QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(4)));
        file.close();
        QCOMPARE(documentNumber(path), 4);
    }
    QCOMPARE(documentNumber(sourcePath), 7);
}

void DbFileMaintenanceTest::leftOverPreviousVersion_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("action"); // open, save-as, failing save-as
    QTest::addColumn<int>(
        "targetAfter"); // payload at the target: 7 the left-over, 9 the target's, 1 the source's

    QTest::newRow("opening the missing target renames it back") << false << "open" << 7;
    QTest::newRow("opening an existing target leaves both") << true << "open" << 9;
    QTest::newRow("save-as to the missing target") << false << "save-as" << 1;
    QTest::newRow("save-as to an existing target drops it") << true << "save-as" << 1;
    QTest::newRow("a failing save-as to the missing target puts it back") << false << "failing save-as" << 7;
}

// A ".vm-previous" file is the old target that an interrupted save-as moved aside. If the target
// is missing, it is the only remaining version and has to come back; if the target exists, opening
// leaves both files alone and a successful save-as removes the left-over.
void DbFileMaintenanceTest::leftOverPreviousVersion()
{
    QFETCH(bool, targetExists);
    QFETCH(QString, action);
    QFETCH(int, targetAfter);

    QTemporaryDir folder(fixturePath(QStringLiteral("previous-XXXXXX")));
    const QString path = folder.filePath(QStringLiteral("target.velmora"));
    const QString previous = path + QStringLiteral(".vm-previous");
    QVERIFY(saveProject(previous, 7)); // an interrupted save-as left it
    if (targetExists)
        QVERIFY(saveProject(path, 9));
    const QString source = folder.filePath(QStringLiteral("source.velmora"));
    QVERIFY(saveProject(source, 1));

    // Created after the fixtures are written, so that lines logged by saveProject() are not part
    // of the capture.
    LogCapture log;
    DbFile file;
    QString error;
    if (action == QLatin1String("open")) {
        QCOMPARE(file.open(path, error), 1);
        QCOMPARE(payloadNumber(file.documentData(kDocId)), targetAfter);
        // Restoring is a rename, so the side file disappears exactly when the target was missing.
        // With an existing target it stays and nothing is logged about it.
        QCOMPARE(QFileInfo::exists(previous), targetExists);
        QCOMPARE(log.contains(QStringLiteral("restored the version left aside"), QtInfoMsg), !targetExists);
        return;
    }
    QCOMPARE(file.open(source, error), 1);
    if (action == QLatin1String("failing save-as"))
        DbFile::setCopyOpenFaultForTesting(
            [](DbFile::CopyOpenStep step) { return step == DbFile::CopyOpenStep::FinalOpen; });
    QCOMPARE(file.copyOpen(path, error), action == QLatin1String("save-as"));
    file.close();
    // This must come before documentNumber(), which opens the target: an open would itself rename
    // a left-over back, and the failing row would then find 7 even if copyOpen() had not restored
    // it.
    QVERIFY(!QFileInfo::exists(previous));
    QCOMPARE(documentNumber(path), targetAfter);
}

// The probe has to try a real write and still leave the file as it was. It runs twice so that
// anything left by the first call would get in the way of the second, and the bytes are compared
// only after close().
void DbFileMaintenanceTest::probeWritableLeavesNothingBehind()
{
    const QString path = fixturePath(QStringLiteral("probe.velmora"));
    QVERIFY(saveProject(path, 1));
    const QByteArray before = fileSha256(path);
    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    QVERIFY(file.probeWritable());
    QVERIFY(file.probeWritable());
    file.close();
    QCOMPARE(fileSha256(path), before);
    QVERIFY(!sqlite3(path, QStringLiteral(".tables")).contains(QStringLiteral("write_probe")));
    // Without an open file the answer is false, not an error.
    QVERIFY(!file.probeWritable()); // not open
}

void DbFileMaintenanceTest::staleJournalIsRemovedAtOpen()
{
    // A writer killed before its journal was synced leaves a journal with a zeroed header; the
    // file itself was not changed yet.
    const QString path = fixturePath(QStringLiteral("journal.velmora"));
    QVERIFY(saveProject(path, 3));
    const QByteArray before = fileSha256(path);
    // All zeros means the journal has no valid header, so there is nothing to roll back and it can
    // be dropped without losing data.
    QVERIFY(writeWholeFile(path + QStringLiteral("-journal"), QByteArray(8192, '\0')));
    DbFile file;
    QString error;
    LogCapture log;
    QCOMPARE(file.open(path, error), 1);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    QVERIFY(log.contains(QStringLiteral("removed the stale journal"), QtInfoMsg));
    QCOMPARE(payloadNumber(file.documentData(kDocId)), 3);
    file.close();
    // Removing the journal must not write to the project file itself.
    QCOMPARE(fileSha256(path), before);
}

// The two rows lie on either side of the limit for free space: 500000 bytes are about 0.48 MiB and
// 3000000 about 2.86 MiB.
void DbFileMaintenanceTest::vacuum_data()
{
    QTest::addColumn<int>("freedBytes");
    QTest::addColumn<bool>("performed");
    QTest::newRow("about 0.5 MiB free: skipped") << 500000 << false;
    QTest::newRow("about 3 MiB free: shrunk") << 3000000 << true;
}

// Frees a known amount, then checks that shouldVacuum() and vacuum() come to the same decision.
// Size and hash are taken before the call, since both serve as the reference for what it changed.
void DbFileMaintenanceTest::vacuum()
{
    QFETCH(int, freedBytes);
    QFETCH(bool, performed);
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(1)));
    // This image is not deleted, so the test can show that content next to the freed pages
    // survives.
    const QString keep = file.addImage(pngBytes(QSize(64, 64), Qt::green), 0, QString());
    QVERIFY(leaveFreePages(file, freedBytes));
    const QString path = file.fileName();
    const qint64 sizeBefore = QFileInfo(path).size();
    const QByteArray before = fileSha256(path);
    {
        // The inner scope ends the connector before vacuum() runs. The 0.9 leaves a tenth of
        // tolerance: for 3000000 bytes at least 2700000 must be reported as freeable.
        DbFileConnector connector(&file);
        QVERIFY(file.freeableBytes(connector.database()) > quint64(freedBytes * 0.9));
    }
    QCOMPARE(file.shouldVacuum(), performed);

    LogCapture log;
    const DbFile::VacuumResult result = file.vacuum();
    QCOMPARE(result.performed, performed);
    QVERIFY(!result.failed);
    QCOMPARE(result.fileName, path);
    QCOMPARE(result.sizeBefore, sizeBefore);
    QCOMPARE(result.sizeAfter, QFileInfo(path).size());
    // Exactly one line is logged, also for a skipped run, and it is the text of the returned
    // record.
    QCOMPARE(log.texts(), QStringList{result.toString()});
    if (performed) {
        // Half the freed amount is a deliberately loose bound: with 3000000 bytes freed, the file
        // has to shrink by more than 1500000.
        QVERIFY(result.sizeAfter < sizeBefore - freedBytes / 2);
        // The figures depend on the run, so only their form is checked. The path is escaped
        // because its dots would otherwise match any character.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^\\[VACUUM\\] %1: \\d+\\.\\dMB -> \\d+\\.\\dMB, freed \\d+\\.\\dMB "
                                    "\\(\\d+\\.\\d%\\), estimated freeable: \\d+\\.\\dMB, elapsed: "
                                    "\\d+\\.\\ds$")
                         .arg(QRegularExpression::escape(path)))
                     .match(result.toString())
                     .hasMatch(),
                 qPrintable(result.toString()));
        // A second run would find too little to free, so a caller that asks first does not repeat
        // the work.
        QVERIFY(!file.shouldVacuum());
    } else {
        QCOMPARE(result.toString(), QStringLiteral("[VACUUM] %1: skipped").arg(path));
        QCOMPARE(fileSha256(path), before);
    }
    QCOMPARE(payloadNumber(file.documentData(kDocId)), 1);
    QVERIFY(file.hasImage(keep));
    QCOMPARE(sqlite3(path, QStringLiteral("pragma integrity_check")), QStringLiteral("ok\n"));
    file.close();
    QCOMPARE(file.vacuum().fileName, QString()); // no file: the default record
}

// MB here means 1048576 bytes and elapsed is in milliseconds. In the first row 10485760 - 4194304
// = 6291456 bytes are freed, which gives 6.0MB and 60.0%, and 1234 ms becomes 1.2s. In the second,
// 50 ms is rounded up to 0.1s.
void DbFileMaintenanceTest::vacuumResultText_data()
{
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<quint64>("estimated");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("text");

    QTest::newRow("10 MiB to 4 MiB")
        << qint64(10485760) << qint64(4194304) << quint64(6291456) << qint64(1234) << "performed"
        << "[VACUUM] /p/a.velmora: 10.0MB -> 4.0MB, freed 6.0MB (60.0%), estimated "
           "freeable: 6.0MB, elapsed: 1.2s";
    QTest::newRow("1.5 MiB written without a blank")
        << qint64(1572864) << qint64(0) << quint64(1572864) << qint64(50) << "performed"
        << "[VACUUM] /p/a.velmora: 1.5MB -> 0.0MB, freed 1.5MB (100.0%), estimated freeable: 1.5MB, elapsed: "
           "0.1s";
    // With a size of zero before, the percentage has to be 0.0 and not the result of a division by
    // zero.
    QTest::newRow("nothing before") << qint64(0) << qint64(0) << quint64(0) << qint64(0) << "performed"
                                    << "[VACUUM] /p/a.velmora: 0.0MB -> 0.0MB, freed 0.0MB (0.0%), estimated "
                                       "freeable: 0.0MB, elapsed: 0.0s";
    QTest::newRow("skipped") << qint64(5000) << qint64(5000) << quint64(4096) << qint64(1) << "skipped"
                             << "[VACUUM] /p/a.velmora: skipped";
    QTest::newRow("failed") << qint64(5000000) << qint64(5000000) << quint64(4000000) << qint64(7) << "failed"
                            << "[VACUUM] /p/a.velmora: failed (DB busy or error)";
}

void DbFileMaintenanceTest::vacuumResultText()
{
    QFETCH(qint64, before);
    QFETCH(qint64, after);
    QFETCH(quint64, estimated);
    QFETCH(qint64, elapsed);
    QFETCH(QString, state);
    QFETCH(QString, text);
    DbFile::VacuumResult result;
    // A default record has no file name and neither flag set, which reads as skipped. That is also
    // what vacuum() returns when no file is open.
    QCOMPARE(result.toString(), QStringLiteral("[VACUUM] : skipped"));
    result.fileName = QStringLiteral("/p/a.velmora");
    result.sizeBefore = before;
    result.sizeAfter = after;
    result.estimatedFreeable = estimated;
    result.elapsed = elapsed;
    result.performed = state == QLatin1String("performed");
    result.failed = state == QLatin1String("failed");
    QCOMPARE(result.toString(), text);
}

// Zero is the answer while no file is open. The largest qint64 is more than any volume can offer,
// so that request must be refused whatever machine the test runs on.
void DbFileMaintenanceTest::availableSpace()
{
    DbFile file;
    QCOMPARE(file.availableSpace(), qint64(0));
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    const qint64 available = file.availableSpace();
    QVERIFY(available > 0);
    QVERIFY(file.hasAvailableSpace(0));
    QVERIFY(!file.hasAvailableSpace(std::numeric_limits<qint64>::max()));
}

// The codes are SQLite's result codes as text: 11 is a malformed database, 26 not a database, 5
// busy and 19 a constraint. Only the exact text counts, so "011" reports nothing although it is
// numerically 11.
void DbFileMaintenanceTest::corruptionIsReportedOncePerFile_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("reports");
    QTest::newRow("malformed image on two threads") << "11"
                                                    << "11" << 1;
    QTest::newRow("not a database on two threads") << "26"
                                                   << "26" << 1;
    QTest::newRow("both codes") << "11"
                                << "26" << 1;
    QTest::newRow("busy") << "5"
                          << "5" << 0;
    QTest::newRow("constraint and no code") << "19"
                                            << "" << 0;
    QTest::newRow("code 11 with a leading zero") << "011"
                                                 << "1" << 0;
}

void DbFileMaintenanceTest::corruptionIsReportedOncePerFile()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, reports);
    DbFile file;
    QString error;
    QVERIFY(file.create(DbFile::ProjectDocument, error));
    const QString path = file.fileName();

    LogCapture log;
    QList<QThread *> threads;
    for (const QString &code : {first, second}) {
        // `code` is captured by value because the threads start after this loop has ended; `file`
        // can be a reference since the test waits for both threads. The message says "malformed"
        // in every row, so the code alone must decide.
        threads << QThread::create([&file, code] {
            for (int i = 0; i < 20; ++i)
                file.checkCorruption(QSqlError(QStringLiteral("driver"),
                                               QStringLiteral("database disk image is malformed"),
                                               QSqlError::StatementError, code));
        });
    }
    // Both threads exist before the first one starts, so their 20 calls each are likely to
    // overlap. At most one of the 40 calls may produce a report.
    for (QThread *thread : std::as_const(threads))
        thread->start();
    for (QThread *thread : std::as_const(threads)) {
        QVERIFY(thread->wait(10000));
        delete thread;
    }
    QCOMPARE(linesContaining(log, QStringLiteral("database is corrupt:"), QtCriticalMsg), reports);
    QCOMPARE(linesContaining(log, QStringLiteral("corruption report:"), QtCriticalMsg), reports);
    if (reports == 0)
        return;
    QString report;
    for (const LogCapture::Line &line : log.lines()) {
        if (line.text.startsWith(QStringLiteral("corruption report:\n    ")))
            report = line.text;
    }
    QVERIFY2(!report.isEmpty(), qPrintable(log.texts().join(QLatin1Char('\n'))));
    // The report is a single log message with indented lines. After the split, index 0 is the
    // heading and the details start at 1.
    const QStringList lines = report.split(QStringLiteral("\n    "));
    QCOMPARE(lines.value(1), QStringLiteral("file=%1").arg(path));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("exists=1 size=")), qPrintable(report));
    QCOMPARE(lines.value(3), QStringLiteral("isTempFile=1 isReadOnly=0 wasRestored=0"));
    QVERIFY2(lines.value(4).startsWith(QStringLiteral("volume=")) &&
                 lines.value(4).contains(QStringLiteral(" fs=")) &&
                 lines.value(4).contains(QStringLiteral(" available=")),
             qPrintable(report));
    // The report is written in the thread that met the error, hence false for the main thread.
    QVERIFY2(QRegularExpression(QStringLiteral("^thread=\\d+ isMainThread=false pendingClose=0$"))
                 .match(lines.value(5))
                 .hasMatch(),
             qPrintable(report));
    QCOMPARE(lines.value(6), QStringLiteral("connections=1 [%1-0]").arg(path));

    // Until the file is closed: a reopened file reports again.
    file.checkCorruption(QSqlError(QString(), QString(), QSqlError::StatementError, first));
    QCOMPARE(linesContaining(log, QStringLiteral("database is corrupt:"), QtCriticalMsg), 1);
    const QString working = file.close();
    // Earlier rows leave a file of this name in the shared folder, and QFile::rename() would not
    // replace it.
    QFile::remove(fixturePath(QStringLiteral("reopened.velmora")));
    QVERIFY(QFile::rename(working, fixturePath(QStringLiteral("reopened.velmora"))));
    QCOMPARE(file.open(fixturePath(QStringLiteral("reopened.velmora")), error), 1);
    file.checkCorruption(QSqlError(QString(), QString(), QSqlError::StatementError, first));
    // The same capture is still running, so the total is 2: one from before the close and one from
    // after the reopening.
    QCOMPARE(linesContaining(log, QStringLiteral("database is corrupt:"), QtCriticalMsg), 2);
}

void DbFileMaintenanceTest::overwrittenPagesAreReportedOnce()
{
    const QString path = fixturePath(QStringLiteral("corrupt.velmora"));
    QStringList ids;
    {
        DbFile file;
        QString error;
        QVERIFY(file.create(DbFile::ProjectDocument, error));
        QVERIFY(file.setDocumentData(kDocId, DbFile::ProjectDocument, payload(1)));
        for (int i = 0; i < 40; ++i)
            ids << file.addImage(pngBytes(QSize(100, 100 + i), Qt::blue, true), 0, QString());
        QFile::remove(path);
        QVERIFY(QFile::rename(file.close(), path));
    }
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadWrite));
    const qint64 size = raw.size();
    // Rounds down to a multiple of 4096, so whole blocks are hit. For a file of 1000000 bytes the
    // start is 400000 / 4096 = 97 blocks, or 397312, and the length is 48 blocks, or 196608. The
    // first two fifths, with the database header, stay intact, which is why the file still opens.
    const qint64 start = (size * 2 / 5) / 4096 * 4096;
    QVERIFY(raw.seek(start));
    QVERIFY(raw.write(QByteArray(int((size / 5) / 4096 * 4096), '\xff')) > 0);
    raw.close();

    DbFile file;
    QString error;
    QCOMPARE(file.open(path, error), 1);
    LogCapture log;
    // Both loops add to the same counter, so a damaged image can count twice. The exact number
    // depends on how the pages are laid out; it only has to show that the damage was really met,
    // or the single report below would prove nothing.
    int unreadable = 0;
    for (const QString &id : std::as_const(ids))
        unreadable += file.imageData(id).isEmpty() ? 1 : 0;
    for (const QString &id : std::as_const(ids))
        unreadable += file.imageSize(id).isValid() ? 0 : 1;
    QVERIFY(unreadable > 0);
    QCOMPARE(linesContaining(log, QStringLiteral("database is corrupt:"), QtCriticalMsg), 1);
    QCOMPARE(linesContaining(log, QStringLiteral("corruption report:"), QtCriticalMsg), 1);
}

VELMORA_TEST_MAIN(DbFileMaintenanceTest)
#include "tst_dbfilemaintenance.moc"
