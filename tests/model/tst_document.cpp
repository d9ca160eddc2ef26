// Documents: opening by stored type, reading with the fall-back to a readable backup, saving
// (refused for write-protected files and for XML that does not read back), saving under a new
// name, the display title, the modified flag and its hook, the album list, the thumbnail and the
// order in which a document lets go of its runners, image manager and file.
#include "LogCapture.h"
#include "ProjectFileFixtures.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestRunners.h"

#include "core/AsyncRunner.h"
#include "core/AsyncRunnerList.h"
#include "core/DbFile.h"
#include "core/Encryption.h"
#include "model/Document.h"
#include "model/ThemePack.h"
#include "util/CacheKey.h"
#include "util/ImageCache.h"
#include "util/ImageManager.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

using namespace velmora::test;

// A document with one stored text and an optional deep nesting of empty children.
class TestDocument : public QObject, public Document
{
    Q_OBJECT
public:
    // Without a file the document sets up its file objects itself. The constructor that is given a
    // DbFile does not, so destructionOrder() asks for the runner list only after initFromDb().
    TestDocument() : Document(DbFile::ProjectDocument) { createFileObjects(); }
    explicit TestDocument(DbFile *file) : Document(file) {}
    // The release is called from the most derived destructor, while the members of TestDocument
    // still exist. destructionOrder() checks the sequence in which the parts then go.
    ~TestDocument() override { releaseFileObjects(); }

    // The tag of the element is not looked at, just its "name" attribute.
    // documentOfAnotherRootElementIsStillRead() relies on this: a root called ThemePack loads here
    // like any other.
    void initFromNode(const QDomElement &element, SaveMode) override { name = element.attribute("name"); }
    // The loop moves `parent` to the child it has just appended, so the levels lie inside each
    // other instead of side by side: nesting 3 gives a level within a level within a level. With 0
    // the element has its attribute and no children.
    void saveToNode(XmlElement &element, SaveMode) override
    {
        element.setAttribute("name", name);
        XmlElement parent = element;
        for (int level = 0; level < nesting; ++level)
            parent = appendChildElement(parent, QStringLiteral("level"));
    }
    QList<ImageItem *> imageItemsWithIds(const QStringList &) const override { return {}; }
    // For a read-only file fileName() is the working copy, so the title has to come from
    // openedPath(), the path the user chose. baseName() cuts at the first dot:
    // "Winter.2027.velmora" gives "Winter".
    QString documentTitle() const override
    {
        const DbFile *file = dbFile();
        return QFileInfo(file->isReadOnly() ? file->openedPath() : file->fileName()).baseName();
    }

    QString name;
    // Above Storable::MaximumNestingDepth the XML can still be written but no longer read back,
    // which is how tests make save() and saveAs() fail without touching the file.
    int nesting = 0;

signals:
    // This signal overrides a virtual function of Document, so a call made in the base class ends
    // in the body that moc generates and reaches the connected SignalRecorder.
    void albumsChanged() override;
};

namespace {

// The order in which a document's parts went away, from any thread.
struct Journal
{
    // Entries come from the runner's thread as well as from the thread that deletes the document,
    // so the list is touched only under the mutex.
    void add(const QString &entry)
    {
        QMutexLocker lock(&mutex);
        entries << entry;
    }
    // The list is returned by value while the lock is held, so the caller compares a snapshot that
    // no later add() can change.
    QStringList all()
    {
        QMutexLocker lock(&mutex);
        return entries;
    }
    QMutex mutex;
    QStringList entries;
};

// Set by destructionOrder() for its own local journal and null otherwise. The destructor of
// RecordingDbFile checks for null, but FileReadingRunner does not, so it must point to a journal
// for as long as such a runner is running.
Journal *gJournal = nullptr;

class RecordingDbFile : public DbFile
{
public:
    // A derived destructor runs before that of its base, so "file" is noted at the moment the
    // destruction begins, before DbFile takes itself apart.
    ~RecordingDbFile() override
    {
        if (gJournal)
            gJournal->add(QStringLiteral("file"));
    }
};

// Reads the document's file until it is cancelled.
class FileReadingRunner : public AsyncRunner
{
    Q_OBJECT
public:
    // The file is borrowed, not owned: the runner reads through this pointer until its loop ends,
    // so the file must live longer than the run. That dependency is what the destruction test is
    // about.
    FileReadingRunner(AsyncRunnerList *list, DbFile *file, QString documentId)
        : AsyncRunner(list, AsyncPayload()), mFile(file), mDocumentId(std::move(documentId))
    {
    }
    void connectSignals() override {}

    // Counted up on the runner's thread and polled by the test, hence atomic. A value above 2
    // tells the test that reading is well under way.
    std::atomic<int> reads{0};

public slots:
    void cleanup() override {}

protected:
    void afterRun() override {}

private slots:
    // The loop has no end of its own; it leaves only when isCanceled() turns true, and the test
    // never cancels it directly. Deleting the document therefore has to cancel the runner and wait
    // for it. The journal entry comes after the last read, so it marks the point from which the
    // file is no longer used here.
    void threadRunPrivate() override
    {
        while (!isCanceled()) {
            mFile->documentData(mDocumentId);
            ++reads;
        }
        gJournal->add(QStringLiteral("runner returned"));
    }

private:
    DbFile *mFile;
    QString mDocumentId;
};

// Gives SQLite's blob literal, so bytes can be put into a statement as text: the two bytes 0b ad
// become x'0bad'.
QString hexLiteral(const QByteArray &bytes)
{
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.toHex()));
}

// The text stops inside the value of the name attribute, so no parser can accept it. Text that a
// test appends, such as "row" or "other", lands in that same open value: the bytes differ, but the
// XML stays unparsable.
QByteArray cutOffXml()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TestDocument name=\"cut");
}

// The count is read over a separate connection, so it shows what is stored in the file and not
// what a document holds in memory. The table name is pasted into the statement, since SQL cannot
// bind identifiers; pass fixed names.
int rowCount(const QString &path, const QString &table)
{
    RawDb raw(path);
    return raw.value(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

// Matches connection names by prefix, so it finds each registered connection whose name begins
// with the path, whatever follows it. An empty list means that nobody has kept the database open
// under such a name.
QStringList connectionsTo(const QString &path)
{
    QStringList names;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(path))
            names << name;
    }
    return names;
}

// The one error text expected for an unknown or unregistered type, for a file without document
// data and for a document that no backup can replace.
const QString kInvalidFormat = QStringLiteral("The document has not a valid format.");

} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the one of the same name. The temporary directory is shared by the whole run and
// file names such as "Summer.velmora" recur, so a test must create its files anew and not count on
// what an earlier one left.
class TestDocumentClass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void createFromFileRefuses_data();
    void createFromFileRefuses();
    void createFromFileReadsTheDocument();
    void emptyDocumentData();
    void documentOfAnotherRootElementIsStillRead();
    void unparsableDocumentFallsBackToAReadableBackup_data();
    void unparsableDocumentFallsBackToAReadableBackup();

    void saveClearsTheModifiedMark();
    void saveOnAWriteLockedFileKeepsTheMark();
    void saveRefusesXmlThatDoesNotReadBack();
    void writeProtectedFileIsNeverSavedButCanBeSavedAs();
    void saveAsFollowsTheNewName();
    void failedSaveAsKeepsFileAndTitle_data();
    void failedSaveAsKeepsFileAndTitle();

    void displayTitle_data();
    void displayTitle();
    void modifiedFlagHook();
    void initDefaultsGivesIdAndModified();

    void albumOrderAndDuplicates();
    void removeAndUpdateAlbum();
    void albumSourceKinds_data();
    void albumSourceKinds();

    void previewPixmap_data();
    void previewPixmap();

    void imageManagerReadsTheFile();
    void destructionOrder();

private:
    QString path(const QString &name) const { return mDir.filePath(name); }
    // A file at `name` holding a saved document named `text`; its document id in `id`.
    bool makeSavedDocument(const QString &name, const QString &text, QString *id = nullptr);
    // The result is null when the document cannot be opened, and `error` then holds the reason.
    // The caller owns the document; it must be reset before the file is reopened to see what was
    // really stored.
    std::unique_ptr<TestDocument> open(const QString &name, QString *error = nullptr,
                                       Document::FileUse use = Document::FileUse::Edit);

    QTemporaryDir mDir;
    // Documents passed to the dirty-flag hook, in the order of the calls and with repeats, so
    // tests can check both who reported and how often.
    QList<Document *> mHookCalls;
};

// Projects are opened through a creator that returns a TestDocument. Without this registration
// createFromFile() would have no class from here to build, and the cast in open() would have
// nothing to find.
void TestDocumentClass::initTestCase()
{
    QVERIFY(mDir.isValid());
    Document::registerDocumentCreator(DbFile::ProjectDocument,
                                      [](DbFile *file) { return new TestDocument(file); });
}

// Called before each test function and each data row, so the recorded calls never carry over from
// one row to the next. The hook captures `this`; cleanup() takes it away again.
void TestDocumentClass::init()
{
    mHookCalls.clear();
    Document::setDirtyFlagHook([this](Document *document) { mHookCalls << document; });
}

// Qt Test calls this even after a failed check has left a test early, so the hooks are reset here
// as well as in some tests. Several of them capture locals by reference, such as the journal or
// the list of cache keys, and must not be called once that test has returned.
void TestDocumentClass::cleanup()
{
    Document::setDirtyFlagHook({});
    DbFile::setWritableCheckForTesting({});
    DbFile::setCopyOpenFaultForTesting({});
    ImageManager::setImageRequestHookForTesting({});
    ImageManager::setDestructionHookForTesting({});
    QVERIFY(settleQueueManager());
}

void TestDocumentClass::cleanupTestCase()
{
    ImageCache::instance().clear();
}

// Goes the way of a real project: a working file from createFile(), then saveAs() to the final
// name. An older file of that name is removed first; that there may be none does not matter. On
// failure `id` stays untouched. The local document is destroyed on return, so the caller opens a
// file that is no longer in use here.
bool TestDocumentClass::makeSavedDocument(const QString &name, const QString &text, QString *id)
{
    QFile::remove(path(name));
    TestDocument document;
    QString error;
    if (!document.createFile(error))
        return false;
    document.name = text;
    if (!document.saveAs(path(name), error))
        return false;
    if (id)
        *id = document.documentId();
    return true;
}

// A document of another class than TestDocument is deleted and reported as null, because the cast
// result alone would lose the pointer. Without an `error` argument the text goes into a local and
// is dropped.
std::unique_ptr<TestDocument> TestDocumentClass::open(const QString &name, QString *error,
                                                      Document::FileUse use)
{
    QString text;
    Document *document = Document::createFromFile(path(name), error ? *error : text, use);
    auto *typed = dynamic_cast<TestDocument *>(document);
    if (document && !typed)
        delete document;
    return std::unique_ptr<TestDocument>(typed);
}

// In the "type" rows the last character of `fault` is the number written into the info table. The
// third column says whether the log line about an undefined type must appear: a missing path fails
// earlier, before there is a type to look up, so it must not.
void TestDocumentClass::createFromFileRefuses_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("undefinedTypeLine");

    QTest::newRow("stored type 3") << "type 3" << kInvalidFormat << true;
    QTest::newRow("theme pack without its class") << "type 2" << kInvalidFormat << true;
    QTest::newRow("missing path") << "missing"
                                  << "File does not exists!" << false;
}

void TestDocumentClass::createFromFileRefuses()
{
    QFETCH(QString, fault);
    QFETCH(QString, error);
    QFETCH(bool, undefinedTypeLine);

    const QString name = QStringLiteral("refused.velmora");
    QFile::remove(path(name));
    if (fault != QLatin1String("missing")) {
        QVERIFY(makeSavedDocument(name, QStringLiteral("x")));
        RawDb raw(path(name));
        // fault.back() is the digit of the row, so "type 3" runs "update info set doc_type = 3".
        // The rest of the file stays a valid saved project; the type alone causes the refusal.
        QVERIFY(raw.exec(QStringLiteral("update info set doc_type = %1").arg(fault.back())));
    }
    // Theme packs are registered by the model: this row takes their class away for a moment.
    const bool withoutThemePack = fault == QLatin1String("type 2");
    // An empty function stands for "no class": type 2 is then known as a number but cannot be
    // built, and must be refused like the unknown type 3.
    if (withoutThemePack)
        Document::registerDocumentCreator(DbFile::ThemePackDocument, {});
    LogCapture log;
    QString text;
    std::unique_ptr<TestDocument> document = open(name, &text);
    // The creator is put back before the first check. A failing QVERIFY returns from the function
    // at once, and the tests after it would then run without theme packs.
    if (withoutThemePack)
        Document::registerDocumentCreator(DbFile::ThemePackDocument,
                                          [](DbFile *file) { return new ThemePack(file); });
    QVERIFY(!document);
    QCOMPARE(text, error);
    QCOMPARE(log.contains(QStringLiteral("createFromFile docType is undefined"), QtInfoMsg),
             undefinedTypeLine);
    // The file object went: none of its connections is left.
    QVERIFY2(connectionsTo(path(name)).isEmpty(), qPrintable(connectionsTo(path(name)).join(", ")));
}

// The stored name "beach day" and the file name "Summer" differ on purpose: the title has to
// follow the file, while `name` has to come from the XML. A freshly read document must be neither
// modified nor restored, and its image manager and empty runner list must already exist.
void TestDocumentClass::createFromFileReadsTheDocument()
{
    QString id;
    QVERIFY(makeSavedDocument(QStringLiteral("Summer.velmora"), QStringLiteral("beach day"), &id));
    QString error;
    std::unique_ptr<TestDocument> document = open(QStringLiteral("Summer.velmora"), &error);
    QVERIFY2(document, qPrintable(error));
    QCOMPARE(document->name, QStringLiteral("beach day"));
    QCOMPARE(document->documentId(), id);
    QCOMPARE(document->documentType(), qint32(DbFile::ProjectDocument));
    QCOMPARE(document->title(), QStringLiteral("Summer"));
    QVERIFY(!document->isModified());
    QVERIFY(!document->dbFile()->wasRestored());
    QVERIFY(document->imageManager());
    QCOMPARE(document->imageManager()->document(), static_cast<Document *>(document.get()));
    QVERIFY(document->runnerList() && document->runnerList()->isEmpty());
    QVERIFY(!document->asProject());
}

// The first document is closed and gone before its working file is opened again. The expected
// error is the invalid format and not the missing file, so the working file must still be there.
// With no document row and no backup, no restore may be tried, which is why the line about a
// failed restore must be absent.
void TestDocumentClass::emptyDocumentData()
{
    // A new file that was never saved: no document row, no backup.
    QString error;
    QString workingPath;
    {
        TestDocument document;
        QVERIFY(document.createFile(error));
        workingPath = document.dbFile()->fileName();
        document.dbFile()->close();
    }
    LogCapture log;
    Document *document = Document::createFromFile(workingPath, error);
    QVERIFY(!document);
    QCOMPARE(error, kInvalidFormat);
    QVERIFY(log.contains(QStringLiteral("initFromDb data is empty"), QtInfoMsg));
    QVERIFY(!log.contains(QStringLiteral("initFromDb restore failed")));
}

// The inner DbFile overwrites the XML but keeps the stored type ProjectDocument, and it is closed
// with its block before the document is opened. The class is chosen by the stored type and not by
// the root element, and since the XML is well formed, no backup is called on.
void TestDocumentClass::documentOfAnotherRootElementIsStillRead()
{
    QString id;
    QVERIFY(makeSavedDocument(QStringLiteral("Foreign.velmora"), QStringLiteral("a"), &id));
    {
        DbFile file;
        QString error;
        QVERIFY(file.open(path(QStringLiteral("Foreign.velmora")), error) == DbFile::ProjectDocument);
        QVERIFY(file.setDocumentData(
            id, DbFile::ProjectDocument,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ThemePack name=\"foreign\"/>"));
    }
    std::unique_ptr<TestDocument> document = open(QStringLiteral("Foreign.velmora"));
    QVERIFY(document);
    QCOMPARE(document->name, QStringLiteral("foreign"));
    QVERIFY(!document->dbFile()->wasRestored());
}

void TestDocumentClass::unparsableDocumentFallsBackToAReadableBackup_data()
{
    QTest::addColumn<QStringList>("saves");
    // "cut save": a save of cut-off XML (document row and newest backup); "cut row": the document
    // row alone overwritten with cut-off XML; "other cut save": a second, different cut-off save.
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("opensAs"); // empty: the opening fails
    // How many rows the backup table holds once the file has been opened for work. A drop shows
    // that the unreadable newer backup was deleted during the restore; an equal count shows that
    // nothing was deleted.
    QTest::addColumn<int>("backupsAfter");

    // Two saves and the cut-off one make three backups. The newest is unreadable, so "second" is
    // used and the bad backup goes: 3 - 1 = 2.
    QTest::newRow("cut-off save after two saves: the second-newest backup")
        << QStringList{"first", "second"} << QStringList{"cut save"} << "second" << 2;
    QTest::newRow("cut-off save after one save: two backups are enough")
        << QStringList{"first"} << QStringList{"cut save"} << "first" << 1;
    // The cut-off save is itself the sole backup, so there is nothing older to go back to. The
    // opening fails and the count stays 1.
    QTest::newRow("cut-off first save: one backup, nothing to restore")
        << QStringList{} << QStringList{"cut save"} << QString() << 1;
    // Just the document row is damaged here, so the newest backup is already good: "second" opens
    // and both backups stay.
    QTest::newRow("damaged row, newest backup intact: the newest backup")
        << QStringList{"first", "second"} << QStringList{"cut row"} << "second" << 2;
    QTest::newRow("row that does not decrypt: the newest backup")
        << QStringList{"first", "second"} << QStringList{"garbled row"} << "second" << 2;
    // Two cut-off saves leave two unreadable backups, and the damaged row differs from both. A
    // failed search must not cost any data, so both are still there afterwards.
    QTest::newRow("every backup unparsable: nothing deleted")
        << QStringList{} << QStringList{"cut save", "other cut save", "cut row"} << QString() << 2;
}

// Builds a file with a known number of backups, damages it, then opens it twice: first with
// FileUse::Inspect, which must leave the row and the backups as they are, then for editing, which
// repairs the file. The order matters, since after the second opening there would be no damage
// left to inspect.
void TestDocumentClass::unparsableDocumentFallsBackToAReadableBackup()
{
    QFETCH(QStringList, saves);
    QFETCH(QStringList, faults);
    QFETCH(QString, opensAs);
    QFETCH(int, backupsAfter);

    const QString name = QStringLiteral("restore.velmora");
    QString id;
    {
        QFile::remove(path(name));
        TestDocument document;
        QString error;
        QVERIFY(document.createFile(error));
        QVERIFY(document.saveAs(path(name), error));
        id = document.documentId();
        // Clears whatever saveAs() may have put into the backup table, so that the counts in the
        // rows depend on `saves` and `faults` alone.
        QVERIFY(RawDb(path(name)).exec(QStringLiteral("delete from document_backup")));
        for (const QString &text : saves) {
            document.name = text;
            QVERIFY(document.save());
        }
    }
    for (const QString &fault : faults) {
        if (fault == QLatin1String("cut row")) {
            RawDb raw(path(name));
            // The cut-off XML is encrypted properly, so it decrypts and fails only in the parser.
            // The "garbled row" writes bytes that do not even decrypt, which tests the step before
            // that.
            QVERIFY(raw.exec(QStringLiteral("update document set doc_data = %1")
                                 .arg(hexLiteral(encryptDocumentData(cutOffXml() + "row")))));
        } else if (fault == QLatin1String("garbled row")) {
            QVERIFY(
                RawDb(path(name)).exec(QStringLiteral("update document set doc_data = x'0badf00d0badf00d'")));
        } else {
            // Writing through DbFile goes round Document::save(), which would refuse XML that does
            // not read back. Unlike the raw updates above, setDocumentData() adds a backup as well
            // as changing the row.
            DbFile file;
            QString error;
            QVERIFY(file.open(path(name), error) == DbFile::ProjectDocument);
            const QByteArray bytes = fault == QLatin1String("cut save") ? cutOffXml() : cutOffXml() + "other";
            QVERIFY(file.setDocumentData(id, DbFile::ProjectDocument, bytes));
        }
    }
    // State of the file after the damage and before any opening. Inspecting must reproduce both
    // values exactly, and a failed opening for work must at least leave the row as it was.
    const QString rowBefore = RawDb(path(name)).value(QStringLiteral("select hex(doc_data) from document"));
    const int backupsBefore = rowCount(path(name), QStringLiteral("document_backup"));

    // Read only to be looked at (the start screen's list): the same state from memory, and the
    // file left as it is, so that opening it for work restores it and says so.
    {
        QString error;
        std::unique_ptr<TestDocument> inspected = open(name, &error, Document::FileUse::Inspect);
        QCOMPARE(inspected ? inspected->name : QString(), opensAs);
        if (inspected)
            QVERIFY(!inspected->dbFile()->wasRestored());
        else
            QCOMPARE(error, kInvalidFormat);
    }
    QCOMPARE(RawDb(path(name)).value(QStringLiteral("select hex(doc_data) from document")), rowBefore);
    QCOMPARE(rowCount(path(name), QStringLiteral("document_backup")), backupsBefore);

    LogCapture log;
    QString error;
    std::unique_ptr<TestDocument> document = open(name, &error);
    // The parser's message is required for the cut-off faults. A row that does not decrypt gives
    // no XML to parse, so nothing is asked of the log in that case.
    if (!faults.contains(QStringLiteral("garbled row")))
        QVERIFY(log.contains(QStringLiteral("Error when reading document data")));
    if (opensAs.isEmpty()) {
        QVERIFY(!document);
        QCOMPARE(error, kInvalidFormat);
        QVERIFY(log.contains(QStringLiteral("initFromDb restore failed"), QtInfoMsg));
        QCOMPARE(RawDb(path(name)).value(QStringLiteral("select hex(doc_data) from document")), rowBefore);
    } else {
        QVERIFY2(document, qPrintable(error));
        QCOMPARE(document->name, opensAs);
        QVERIFY(document->dbFile()->wasRestored());
        QCOMPARE(document->documentId(), id);
        QVERIFY(!log.contains(QStringLiteral("initFromDb restore failed")));
        // Lets go of the file before its backups are counted, so the count below is that of a
        // closed file, as it is in the failing rows.
        document.reset();
    }
    QCOMPARE(rowCount(path(name), QStringLiteral("document_backup")), backupsAfter);
}

// The mark is checked in memory through isModified() and the title. The new value is then checked
// by closing the document and reading the file again, because the object still in memory would
// show "b" even if nothing had been written.
void TestDocumentClass::saveClearsTheModifiedMark()
{
    QVERIFY(makeSavedDocument(QStringLiteral("Summer.velmora"), QStringLiteral("a")));
    std::unique_ptr<TestDocument> document = open(QStringLiteral("Summer.velmora"));
    QVERIFY(document);
    document->name = QStringLiteral("b");
    document->setModified(true);
    QCOMPARE(document->displayTitle(), QStringLiteral("Summer *"));
    LogCapture log;
    QVERIFY(document->save());
    QVERIFY(!document->isModified());
    QCOMPARE(document->displayTitle(), QStringLiteral("Summer"));
    QVERIFY(log.contains(QStringLiteral("Saving project"), QtInfoMsg));
    document.reset();
    QCOMPARE(open(QStringLiteral("Summer.velmora"))->name, QStringLiteral("b"));
}

// A failed write must not look like a saved document: the mark and the star in the title stay, so
// the user still sees that there is something to save, and the log names the file concerned.
void TestDocumentClass::saveOnAWriteLockedFileKeepsTheMark()
{
    QVERIFY(makeSavedDocument(QStringLiteral("Summer.velmora"), QStringLiteral("a")));
    std::unique_ptr<TestDocument> document = open(QStringLiteral("Summer.velmora"));
    QVERIFY(document);
    document->name = QStringLiteral("b");
    document->setModified(true);
    RawDb locker(path(QStringLiteral("Summer.velmora")));
    // Takes SQLite's write lock at once without changing anything. Other connections can no longer
    // write, so save() waits until its time-out and then gives up. The ROLLBACK after it releases
    // the lock, and the file is left unchanged.
    QVERIFY(locker.exec(QStringLiteral("BEGIN IMMEDIATE")));
    LogCapture log;
    QVERIFY(!document->save()); // waits for the busy time-out
    QVERIFY(locker.exec(QStringLiteral("ROLLBACK")));
    QVERIFY(log.contains(QStringLiteral("Document::save() - could not write the document data to"),
                         QtWarningMsg));
    QVERIFY(log.contains(document->dbFile()->fileName(), QtWarningMsg));
    QVERIFY(document->isModified());
    QCOMPARE(document->displayTitle(), QStringLiteral("Summer *"));
}

void TestDocumentClass::saveRefusesXmlThatDoesNotReadBack()
{
    QVERIFY(makeSavedDocument(QStringLiteral("Deep.velmora"), QStringLiteral("kept")));
    // Row content and number of backups in a single string, taken before the refused save.
    // Comparing it afterwards shows that the check happens before anything is written: neither the
    // row nor the backup table may have changed.
    const QString tablesBefore =
        sqlite3(path(QStringLiteral("Deep.velmora")), QStringLiteral("select hex(doc_data) from document; "
                                                                     "select count(*) from document_backup"));
    {
        std::unique_ptr<TestDocument> document = open(QStringLiteral("Deep.velmora"));
        QVERIFY(document);
        document->name = QStringLiteral("lost");
        document->nesting = Storable::MaximumNestingDepth + 10; // writes, but no reader takes it
        document->setModified(true);
        LogCapture log;
        QVERIFY(!document->save());
        QVERIFY(
            log.contains(QStringLiteral("Document::save() - the document does not read back"), QtWarningMsg));
        QVERIFY(document->isModified());
    }
    QCOMPARE(
        sqlite3(path(QStringLiteral("Deep.velmora")),
                QStringLiteral("select hex(doc_data) from document; select count(*) from document_backup")),
        tablesBefore);
    QCOMPARE(open(QStringLiteral("Deep.velmora"))->name, QStringLiteral("kept"));
}

void TestDocumentClass::writeProtectedFileIsNeverSavedButCanBeSavedAs()
{
    const QString protectedPath = path(QStringLiteral("Locked.velmora"));
    QVERIFY(makeSavedDocument(QStringLiteral("Locked.velmora"), QStringLiteral("a")));
    // Only this one path counts as write-protected, so saving under another name can still
    // succeed. The answer comes from the hook, not from file permissions, and the test works the
    // same for any user account.
    DbFile::setWritableCheckForTesting(
        [protectedPath](const QString &file) { return file != protectedPath; });
    const QByteArray digest = fileSha256(protectedPath);

    std::unique_ptr<TestDocument> document = open(QStringLiteral("Locked.velmora"));
    QVERIFY(document);
    QVERIFY(document->dbFile()->isReadOnly());
    // For a write-protected file fileName() is a working copy. Its digest is taken too, so that a
    // refused save() is shown to leave the copy alone as well as the original.
    const QString copy = document->dbFile()->fileName();
    const QByteArray copyDigest = fileSha256(copy);
    document->name = QStringLiteral("b");
    document->setModified(true);
    {
        LogCapture log;
        QVERIFY(!document->save());
        QVERIFY(log.contains(QStringLiteral("Document::save() - the file is write-protected"), QtWarningMsg));
    }
    QVERIFY(document->isModified());
    QCOMPARE(fileSha256(copy), copyDigest);

    // Saving under a name that fails keeps the document write-protected.
    DbFile::setCopyOpenFaultForTesting(
        [](DbFile::CopyOpenStep step) { return step == DbFile::CopyOpenStep::FinalOpen; });
    // The simulated fault hits the last step of saveAs(), when the new copy is to be opened. The
    // document must then go on as before, with the same opened path, still read-only and with both
    // marks in its title. The fault is removed right after the call, because the next saveAs() has
    // to succeed.
    QString error;
    QVERIFY(!document->saveAs(path(QStringLiteral("Failed.velmora")), error));
    DbFile::setCopyOpenFaultForTesting({});
    QVERIFY(document->dbFile()->isReadOnly());
    QCOMPARE(document->dbFile()->openedPath(), protectedPath);
    QVERIFY(!document->save());
    QCOMPARE(document->displayTitle(), QStringLiteral("Locked (ReadOnly) *"));

    // Success moves the document to the new, writable file: the read-only state, the modified mark
    // and the old title all go at once. The digest of the protected file must still be the one
    // taken at the start.
    QVERIFY2(document->saveAs(path(QStringLiteral("Unlocked.velmora")), error), qPrintable(error));
    QVERIFY(!document->dbFile()->isReadOnly());
    QVERIFY(!document->isModified());
    QCOMPARE(document->displayTitle(), QStringLiteral("Unlocked"));
    QCOMPARE(fileSha256(protectedPath), digest);
    document.reset();
    QCOMPARE(open(QStringLiteral("Unlocked.velmora"))->name, QStringLiteral("b"));
}

// After saveAs() the document belongs to the new file. Reopening both files shows that the change
// to "b" went into the new one alone and that the old one still holds "a". The second dot in the
// new name checks that the title ends at the first one.
void TestDocumentClass::saveAsFollowsTheNewName()
{
    QVERIFY(makeSavedDocument(QStringLiteral("Summer.velmora"), QStringLiteral("a")));
    std::unique_ptr<TestDocument> document = open(QStringLiteral("Summer.velmora"));
    QVERIFY(document);
    document->name = QStringLiteral("b");
    document->setModified(true);
    QFile::remove(path(QStringLiteral("Winter.2027.velmora")));
    QString error;
    QVERIFY2(document->saveAs(path(QStringLiteral("Winter.2027.velmora")), error), qPrintable(error));
    QCOMPARE(document->title(), QStringLiteral("Winter"));
    QCOMPARE(document->dbFile()->fileName(), path(QStringLiteral("Winter.2027.velmora")));
    QVERIFY(!document->isModified());
    document.reset();
    QCOMPARE(open(QStringLiteral("Winter.2027.velmora"))->name, QStringLiteral("b"));
    QCOMPARE(open(QStringLiteral("Summer.velmora"))->name, QStringLiteral("a"));
}

// Three places where saving under a new name can break: the target cannot be created, the finished
// copy does not open, or the document itself cannot be written. The last two are run again over an
// existing project, which must then survive unchanged.
void TestDocumentClass::failedSaveAsKeepsFileAndTitle_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("overProject");
    QTest::newRow("target under a regular file") << "regular file" << false;
    QTest::newRow("the copy does not open") << "final open" << false;
    QTest::newRow("the copy does not open, over a project") << "final open" << true;
    QTest::newRow("the document does not write") << "document" << false;
    QTest::newRow("the document does not write, over a project") << "document" << true;
}

void TestDocumentClass::failedSaveAsKeepsFileAndTitle()
{
    QFETCH(QString, fault);
    QFETCH(bool, overProject);
    QVERIFY(makeSavedDocument(QStringLiteral("Summer.velmora"), QStringLiteral("a")));
    std::unique_ptr<TestDocument> document = open(QStringLiteral("Summer.velmora"));
    QVERIFY(document);
    const QString oldPath = document->dbFile()->fileName();
    QString target = path(QStringLiteral("Winter.velmora"));
    QFile::remove(target);
    // The project to be overwritten has to be made before the fault is set, because
    // makeSavedDocument() itself uses saveAs() and would run into the same fault.
    if (overProject)
        QVERIFY(makeSavedDocument(QStringLiteral("Winter.velmora"), QStringLiteral("w")));
    const QByteArray targetBefore = overProject ? fileSha256(target) : QByteArray();
    if (fault == QLatin1String("regular file")) {
        // With "plain" being a regular file, nothing can be created below it, so the copy fails
        // from the start. "Winter.velmora" in the directory itself must then not exist either.
        QVERIFY(writeWholeFile(path(QStringLiteral("plain")), "x"));
        target = path(QStringLiteral("plain/Winter.velmora"));
    } else if (fault == QLatin1String("final open")) {
        DbFile::setCopyOpenFaultForTesting(
            [](DbFile::CopyOpenStep step) { return step == DbFile::CopyOpenStep::FinalOpen; });
    } else {
        document->nesting = Storable::MaximumNestingDepth + 10; // writes, but no reader takes it
    }
    document->name = QStringLiteral("b");
    document->setModified(true);
    LogCapture log;
    QString error;
    QVERIFY(!document->saveAs(target, error));
    // A document that does not write reports itself; the copy's own failures say why.
    QCOMPARE(error.isEmpty(), fault == QLatin1String("document"));
    QVERIFY(log.contains(QStringLiteral("Document::saveAs() - could not copy"), QtWarningMsg));
    QVERIFY(log.contains(target, QtWarningMsg));
    QCOMPARE(document->dbFile()->fileName(), oldPath);
    QCOMPARE(document->title(), QStringLiteral("Summer"));
    QVERIFY(document->isModified());
    // An existing target must be byte for byte the same and still open as "w"; otherwise no target
    // may have appeared. The check after this also looks for leftovers whose names begin with
    // "Winter.velmora." and expects none.
    if (overProject) {
        QCOMPARE(fileSha256(path(QStringLiteral("Winter.velmora"))), targetBefore);
        QCOMPARE(open(QStringLiteral("Winter.velmora"))->name, QStringLiteral("w"));
    } else {
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Winter.velmora"))));
    }
    QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("Winter.velmora.*")}, QDir::Files), QStringList());
    // Still working on the old file.
    document->nesting = 0;
    // The nesting is back at 0, or this save would be refused as well. In the "final open" rows
    // the fault is still set at this point, and plain saving to the old file has to work all the
    // same.
    QVERIFY(document->save());
    document.reset();
    QCOMPARE(open(QStringLiteral("Summer.velmora"))->name, QStringLiteral("b"));
}

// Both additions may occur together, and their order is fixed: "(ReadOnly)" comes first, then the
// star.
void TestDocumentClass::displayTitle_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << false << false << "Summer";
    QTest::newRow("read-only") << true << false << "Summer (ReadOnly)";
    QTest::newRow("modified") << false << true << "Summer *";
    QTest::newRow("read-only and modified") << true << true << "Summer (ReadOnly) *";
}

// The check that calls each path unwritable is installed after the file has been made and before
// it is opened, because the read-only state is wanted for the opened document and not for its
// creation. title() must stay free of both additions.
void TestDocumentClass::displayTitle()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, modified);
    QFETCH(QString, title);

    QVERIFY(makeSavedDocument(QStringLiteral("Summer.velmora"), QStringLiteral("a")));
    if (readOnly)
        DbFile::setWritableCheckForTesting([](const QString &) { return false; });
    std::unique_ptr<TestDocument> document = open(QStringLiteral("Summer.velmora"));
    QVERIFY(document);
    QCOMPARE(document->dbFile()->isReadOnly(), readOnly);
    document->setModified(modified);
    QCOMPARE(document->title(), QStringLiteral("Summer"));
    QCOMPARE(document->displayTitle(), title);
}

// The hook reports changes, not calls. Starting from false, the sequence false, true, true, false
// gives 0, 1, 1 and 2 recorded calls, since setting the value that is already there is silent.
void TestDocumentClass::modifiedFlagHook()
{
    TestDocument document;
    QVERIFY(!document.isModified());
    document.setModified(false);
    QVERIFY(mHookCalls.isEmpty());
    document.setModified(true);
    QCOMPARE(mHookCalls, QList<Document *>{&document});
    document.setModified(true);
    QCOMPARE(mHookCalls.size(), 1);
    document.setModified(false);
    QCOMPARE(mHookCalls.size(), 2);
    QVERIFY(!document.isModified());
}

// The id has the form of 32 lower-case hex digits and differs between two documents. Both share
// one hook, so the calls are counted for the address of `first` alone: exactly one, although an id
// and a modified mark were set.
void TestDocumentClass::initDefaultsGivesIdAndModified()
{
    TestDocument first;
    TestDocument second;
    first.initDefaults();
    second.initDefaults();
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    QVERIFY2(hex32.match(first.documentId()).hasMatch(), qPrintable(first.documentId()));
    QVERIFY(first.documentId() != second.documentId());
    QVERIFY(first.isModified());
    QCOMPARE(mHookCalls.count(&first), 1);
}

namespace {

AlbumLink album(const QString &key, int type, const QString &name)
{
    AlbumLink link;
    link.key = key;
    link.type = type;
    link.lastUsedName = name;
    return link;
}

// Turns each album into "name:key:type", such as "Alps:/alps:1", so order and content are compared
// in one step. Name and key are filled in by a single arg() call, so a percent sign in the name
// cannot be taken for the place of the key.
QStringList names(const QList<AlbumLink> &albums)
{
    QStringList list;
    for (const AlbumLink &link : albums)
        list << QStringLiteral("%1:%2:%3").arg(link.lastUsedName, link.key).arg(link.type);
    return list;
}

} // namespace

// Albums are kept sorted by name with case taken into account: "Beach", "apple", "Alps" become
// Alps, Beach, apple, because capitals sort before small letters. An album is identified by key
// and type together, the name plays no part. An ignored duplicate must cause no signal, no mark
// and no hook call.
void TestDocumentClass::albumOrderAndDuplicates()
{
    TestDocument document;
    SignalRecorder recorder;
    recorder.record(QStringLiteral("albums"), &document, &TestDocument::albumsChanged);

    document.addAlbum(album("/b", 1, "Beach"));
    document.addAlbum(album("/a", 1, "apple"));
    document.addAlbum(album("/alps", 1, "Alps"));
    QCOMPARE(names(document.albums()), (QStringList{"Alps:/alps:1", "Beach:/b:1", "apple:/a:1"}));
    QCOMPARE(recorder.count(QStringLiteral("albums")), 3);
    QVERIFY(document.isModified());

    // The same key at the same source: nothing, even with another name.
    document.setModified(false);
    recorder.clear();
    mHookCalls.clear();
    document.addAlbum(album("/b", 1, "Renamed"));
    QCOMPARE(document.albums().size(), 3);
    QVERIFY(recorder.emissions().isEmpty());
    QVERIFY(!document.isModified());
    QVERIFY(mHookCalls.isEmpty());

    // The same key at another source is another album; an empty key is a key too.
    document.addAlbum(album("/b", 6, "Beach"));
    document.addAlbum(album("", 1, "Blank"));
    QCOMPARE(document.albums().size(), 5);
    QCOMPARE(recorder.count(QStringLiteral("albums")), 2);
    QVERIFY(document.isModified());
}

void TestDocumentClass::removeAndUpdateAlbum()
{
    TestDocument document;
    document.addAlbum(album("/m", 1, "Mountains"));
    document.addAlbum(album("/k", 2, "Lakes"));
    document.addAlbum(album("/k", 1, "Kites"));
    // Matching by key alone, the update turns the first "/k" (type 1 after sorting) into a copy of
    // the other "/k" album: the list then holds two equal entries.
    QCOMPARE(names(document.albums()), (QStringList{"Kites:/k:1", "Lakes:/k:2", "Mountains:/m:1"}));
    document.setModified(false);
    SignalRecorder recorder;
    recorder.record(QStringLiteral("albums"), &document, &TestDocument::albumsChanged);

    // The entry keeps its place although "zzz" would sort last, so an update does not sort again.
    // It also sets no modified mark and emits nothing, unlike adding and removing.
    document.updateAlbum(album("/k", 2, "zzz"));
    QCOMPARE(names(document.albums()), (QStringList{"zzz:/k:2", "Lakes:/k:2", "Mountains:/m:1"}));
    QVERIFY(!document.isModified());
    QVERIFY(recorder.emissions().isEmpty());

    document.updateAlbum(album("/unknown", 1, "x"));
    QCOMPARE(document.albums().size(), 3);

    // Removing compares key and type and ignores the name. Both entries are "/k" of type 2 after
    // the update, so both go, yet albumsChanged() is emitted once.
    document.removeAlbum(album("/k", 2, "anything"));
    QCOMPARE(names(document.albums()), QStringList{"Mountains:/m:1"});
    QCOMPARE(recorder.count(QStringLiteral("albums")), 1);
    QVERIFY(document.isModified());

    document.setModified(false);
    recorder.clear();
    // "/m" is stored with type 1. The same key and name with type 2 is no match, so the list, the
    // mark and the signal stay as they are.
    document.removeAlbum(album("/m", 2, "Mountains"));
    QCOMPARE(document.albums().size(), 1);
    QVERIFY(recorder.emissions().isEmpty());
    QVERIFY(!document.isModified());
}

// The expected kinds are written out here as two sets that do not overlap. The types -1, 11 and 99
// lie outside the range 0 to 10 and must count as neither online nor library.
void TestDocumentClass::albumSourceKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("library");

    const QSet<int> online{0, 5, 7, 10};
    const QSet<int> library{8, 9};
    for (int type : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99})
        QTest::addRow("type %d", type) << type << online.contains(type) << library.contains(type);
}

// localAlbums() leaves out online sources only: a library album or one of unknown type stays in,
// which gives 2 instead of 1. The fixed album is named "a" and the tested one "x", so sorting
// keeps "/local" first in each row.
void TestDocumentClass::albumSourceKinds()
{
    QFETCH(int, type);
    QFETCH(bool, online);
    QFETCH(bool, library);

    const AlbumLink link = album("/x", type, "x");
    QCOMPARE(link.isOnlineSource(), online);
    QCOMPARE(link.isPhotosLibrary(), library);

    TestDocument document;
    document.addAlbum(album("/local", 1, "a"));
    document.addAlbum(link);
    QCOMPARE(document.localAlbums().size(), online ? 1 : 2);
    QCOMPARE(document.localAlbums().first().key, QStringLiteral("/local"));
}

// The stored picture is 400 x 300. A size of 100 is the longer side and keeps the proportions, 100
// x 300 / 400 = 75, and 100.9 is cut to 100 before that. From 0 downwards no scaling is asked for:
// the key has an invalid size and the picture comes as stored.
void TestDocumentClass::previewPixmap_data()
{
    QTest::addColumn<bool>("thumbnail");
    QTest::addColumn<double>("size");
    QTest::addColumn<QSize>("keySize");
    QTest::addColumn<QSize>("pixmapSize");

    QTest::newRow("size 100") << true << 100.0 << QSize(100, 75) << QSize(100, 75);
    QTest::newRow("size 100.9 is truncated") << true << 100.9 << QSize(100, 75) << QSize(100, 75);
    QTest::newRow("size 0: the stored size") << true << 0.0 << QSize() << QSize(400, 300);
    QTest::newRow("negative size: the stored size") << true << -5.0 << QSize() << QSize(400, 300);
    QTest::newRow("no thumbnail") << false << 100.0 << QSize() << QSize();
}

// The hook shows which key previewPixmap() asks for, beside the pixmap it returns. Without a
// thumbnail there must be no request at all, just a null pixmap. Otherwise exactly one key is
// expected, with no crop, no effects and full opacity, equal in hash to a key made from id and
// size alone.
void TestDocumentClass::previewPixmap()
{
    QFETCH(bool, thumbnail);
    QFETCH(double, size);
    QFETCH(QSize, keySize);
    QFETCH(QSize, pixmapSize);

    TestDocument document;
    QString error;
    QVERIFY(document.createFile(error));
    QString thumbnailId;
    if (thumbnail) {
        // The image is tied to the document by its id, and that is how thumbnailImageId() finds
        // it. The photo added next has an empty reference and must not be picked, also when there
        // is no thumbnail.
        thumbnailId = document.dbFile()->addImage(pngBytes(QSize(400, 300), Qt::red), DbFile::ThumbnailImage,
                                                  document.documentId());
        QVERIFY(!thumbnailId.isEmpty());
    }
    // A photo refers to no document: it never counts as the thumbnail.
    QVERIFY(!document.dbFile()
                 ->addImage(pngBytes(QSize(20, 10), Qt::blue), DbFile::PhotoImage, QString())
                 .isEmpty());
    QCOMPARE(document.thumbnailImageId(), thumbnailId);

    QList<CacheKey> keys;
    ImageManager::setImageRequestHookForTesting([&keys](const CacheKey &key) { keys << key; });
    const QPixmap pixmap = document.previewPixmap(size);
    ImageManager::setImageRequestHookForTesting({});
    if (!thumbnail) {
        QVERIFY(pixmap.isNull());
        QVERIFY(keys.isEmpty());
        return;
    }
    QCOMPARE(keys.size(), 1);
    const CacheKey &key = keys.first();
    QCOMPARE(key.hash(), thumbnailId);
    QCOMPARE(key.size(), keySize);
    QCOMPARE(key.size().isValid(), keySize.isValid());
    QVERIFY(key.crop().isNull());
    QVERIFY(key.effectsHash().isEmpty());
    QCOMPARE(key.opacity(), 1.0);
    QCOMPARE(key.keyHash(), CacheKey(thumbnailId, keySize).keyHash());
    QCOMPARE(pixmap.size(), pixmapSize);
    QCOMPARE(pixmap.toImage().pixelColor(pixmapSize.width() / 2, pixmapSize.height() / 2), QColor(Qt::red));
}

void TestDocumentClass::imageManagerReadsTheFile()
{
    TestDocument document;
    QString error;
    QVERIFY(document.createFile(error));
    const QString id =
        document.dbFile()->addImage(pngBytes(QSize(64, 48), Qt::green), DbFile::PhotoImage, QString());
    QVERIFY(!id.isEmpty());
    ImageManager *manager = document.imageManager();

    // Nothing cached: the sizes and pixels come from the file.
    ImageCache::instance().clear();
    QCOMPARE(manager->imageSize(id), QSize(64, 48));
    const QImage stored = manager->image(CacheKey(id));
    QCOMPARE(stored.size(), QSize(64, 48));
    QCOMPARE(stored.pixelColor(10, 10), QColor(Qt::green));

    // A crop decides the final size: 16 x 12, not the 32 x 24 asked for. An opacity of 0.5 turns
    // alpha 255 into 127.5, so a difference of 1 from 128 is allowed for rounding.
    const QImage part = manager->image(CacheKey(id, QSize(32, 24), QRect(0, 0, 16, 12), 0.5));
    QCOMPARE(part.size(), QSize(16, 12));
    QVERIFY(qAbs(part.pixelColor(4, 4).alpha() - 128) <= 1);

    // An id that is well formed but not in the file gives an invalid size and a null image, and so
    // does a key without any id give a null image. Callers can test the result and need no
    // separate check beforehand.
    const QString unknown = QStringLiteral("0123456789abcdef0123456789abcdef");
    QVERIFY(!manager->imageSize(unknown).isValid());
    QVERIFY(manager->image(CacheKey(unknown)).isNull());
    QVERIFY(manager->image(CacheKey()).isNull());
    ImageCache::instance().clear();
}

// Uses a runner that is reading the file at the very moment the document is deleted. The runner
// has to return first, because it holds a bare pointer to the file; then the image manager goes,
// and the file last.
void TestDocumentClass::destructionOrder()
{
    Journal journal;
    gJournal = &journal;
    QString id;
    QVERIFY(makeSavedDocument(QStringLiteral("Runner.velmora"), QStringLiteral("a"), &id));
    auto *file = new RecordingDbFile;
    QString error;
    QCOMPARE(file->open(path(QStringLiteral("Runner.velmora")), error), int(DbFile::ProjectDocument));
    // From here the file belongs to the document: deleting the document is what deletes it, as the
    // "file" entry in the journal shows, so the test must not delete it itself.
    auto *document = new TestDocument(file);
    QVERIFY(document->initFromDb(error));
    ImageManager::setDestructionHookForTesting([&journal](ImageManager *) { journal.add("image manager"); });

    auto *runner = new FileReadingRunner(document->runnerList(), file, id);
    runner->start();
    // Waits for more than two reads, so that the deletion meets a runner in the middle of its work
    // and not one that has yet to start.
    QVERIFY(RunnerProbe::waitUntil([runner] { return runner->reads.load() > 2; }));
    delete document;
    // The journal is a local variable, so the global pointer is cleared before it goes out of
    // scope. Later files would otherwise report to an object that no longer exists.
    gJournal = nullptr;
    QCOMPARE(journal.all(), (QStringList{"runner returned", "image manager", "file"}));
    QVERIFY(connectionsTo(path(QStringLiteral("Runner.velmora"))).isEmpty());
}

// The .moc file is included at the end because the classes with Q_OBJECT are defined in this
// source file and not in a header, so the generated code can compile only where it sees them.
VELMORA_TEST_MAIN(TestDocumentClass)
#include "tst_document.moc"
