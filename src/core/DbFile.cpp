// The project file: schema, creating, opening with structure check, repair and legacy upgrade,
// version gate, statement runners; document rows and backups; the image table; save-as, the
// write probe, VACUUM and the corruption report.
#include "core/DbFile.h"
#include "core/DbFileTesting.h"

#include "core/DbFileConnector.h"
#include "core/Encryption.h"
#include "core/TempFileManager.h"
#include "core/Version.h"
#include "util/LogText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The table names are the keys of tableStatements and requiredColumns and must stay lower case:
// hasSoundSchema lowers the names it reads from a file before it looks them up.
const QString kInfoTable = QStringLiteral("info");
const QString kDocumentTable = QStringLiteral("document");
const QString kBackupTable = QStringLiteral("document_backup");
const QString kImageTable = QStringLiteral("image");
// The one table of the old layout. It is not in tableOrder, so it does not count towards a
// complete structure; ensureStructure looks for it only when one of the other tables is missing.
const QString kLegacyTable = QStringLiteral("files");

// Creation order of the tables.
const QStringList &tableOrder()
{
    // A table added here also needs its statement in tableStatements under the same name, because
    // creation, repair and upgrade look it up there. The info row can only be written after its
    // table exists.
    static const QStringList order{kInfoTable, kDocumentTable, kBackupTable, kImageTable};
    return order;
}

// The mutex and the function below are statics inside functions, built on first use, so a setter
// that runs during another file's static initialisation finds them ready.
QMutex &writableCheckMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<bool(const QString &)> &writableCheck()
{
    static std::function<bool(const QString &)> check;
    return check;
}

bool isWritableForProgram(const QString &path)
{
    // The check is copied under the lock and called after its release. A check that takes long, or
    // that calls the setter itself, therefore neither blocks other threads nor locks itself out.
    std::function<bool(const QString &)> check;
    {
        QMutexLocker lock(&writableCheckMutex());
        check = writableCheck();
    }
    if (check)
        return check(path);
    return QFileInfo(path).isWritable();
}

// Copies `source` to a new file at `target` that only the current user may read and write (the
// copy of a write-protected file must take the document's saves). A failed copy leaves nothing.
bool copyToPrivateFile(const QString &source, const QString &target)
{
    // Reads and writes in pieces of 1 MiB, so a large project file is not held in memory as a
    // whole.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    // NewOnly makes the open fail when the target exists, so a file already there is neither
    // overwritten nor removed. The permissions are given at creation, which leaves no moment in
    // which the copy is readable by others.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    bool ok = true;
    while (ok) {
        const QByteArray chunk = in.read(kChunk);
        // An empty chunk means either the end of the file or a read error; only the device's error
        // state tells them apart. Without the question a half-read source would pass as a full
        // copy.
        if (chunk.isEmpty()) {
            ok = in.error() == QFileDevice::NoError;
            break;
        }
        ok = out.write(chunk) == chunk.size();
    }
    // A full disk may show only when buffered bytes are written out, so the flush is tested, and
    // the error state is asked once more after closing.
    ok = ok && out.flush();
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    if (!ok)
        out.remove();
    return ok;
}

// Both names are the target's path with a suffix, so the files lie in the target's folder and
// changing places is a rename within it. For "a.db" the copy is built as "a.db.vm-part" and the
// old version is set aside as "a.db.vm-previous".
const QString kPartSuffix = QStringLiteral(".vm-part");
const QString kPreviousSuffix = QStringLiteral(".vm-previous");
const QString kFaceStateColumn = QStringLiteral("face_state");

// One mutex for the five replaceable functions that follow. It is held only while one of them is
// stored or copied out, not while it runs, so a hook may use the project file or replace a hook.
QMutex &hookMutex()
{
    static QMutex mutex;
    return mutex;
}

// Has to be registered before an image can be stored: it supplies the image's id and size from the
// bytes, and addImage returns an empty id without it. The size cache below is optional.
DbFile::ImageIdentification &imageIdentification()
{
    static DbFile::ImageIdentification identification;
    return identification;
}

DbFile::ImageSizeCache &imageSizeCache()
{
    static DbFile::ImageSizeCache cache;
    return cache;
}

std::function<bool(DbFile::CopyOpenStep)> &copyOpenFault()
{
    static std::function<bool(DbFile::CopyOpenStep)> fault;
    return fault;
}

// With no fault registered the copied function is empty and the answer is false, so copyOpen goes
// on as usual.
bool copyOpenFails(DbFile::CopyOpenStep step)
{
    std::function<bool(DbFile::CopyOpenStep)> fault;
    {
        QMutexLocker lock(&hookMutex());
        fault = copyOpenFault();
    }
    return fault && fault(step);
}

std::function<qint64(const QString &)> &availableSpaceOverride()
{
    static std::function<qint64(const QString &)> space;
    return space;
}

std::function<void(const QString &)> &vacuumHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// Decides on encryption when an image is stored and on decryption when it is read, the second time
// by the type kept in the row. Moving a type into or out of this list makes rows that are already
// stored be read the wrong way.
bool isEncryptedImageType(int type)
{
    return type == DbFile::ThemeBackgroundImage || type == DbFile::ThemeStickerImage;
}

// Device and inode of the file at `path`; false when they cannot be read.
bool fileIdentity(const QString &path, quint64 *device, quint64 *inode)
{
#ifdef Q_OS_UNIX
    struct stat st
    {
    };
    // On failure the outputs stay untouched, so the caller has to set them to a known value first.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *device = quint64(st.st_dev);
    *inode = quint64(st.st_ino);
    return true;
#else
    // Without an identity recordWorkingFile keeps the pair 0 and 0, and workingFileUnchanged then
    // answers true for every file.
    Q_UNUSED(path)
    Q_UNUSED(device)
    Q_UNUSED(inode)
    return false;
#endif
}

// Copies `source` to a new file at `target` and forces it to disk; a failed copy leaves nothing
// and gives its reason in `errorText`.
bool copyToNewFile(const QString &source, const QString &target, QString *errorText)
{
    // Like copyToPrivateFile, but with the default permissions, a reason for each failure and a
    // forced write to disk. copyOpen uses it to build the copy beside the target.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *errorText = in.errorString();
        return false;
    }
    QFile out(target);
    // An existing target is refused, which is why copyOpen removes a left-over part file before it
    // comes here.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *errorText = out.errorString();
        return false;
    }
    constexpr qint64 kChunk = 1 << 20;
    bool ok = true;
    while (ok) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty()) {
            ok = in.error() == QFileDevice::NoError;
            if (!ok)
                *errorText = in.errorString();
            break;
        }
        ok = out.write(chunk) == chunk.size();
        if (!ok)
            *errorText = out.errorString();
    }
    // The flush hands Qt's buffer to the system; it must come before fsync, which only forces out
    // what the system already has.
    if (ok && !out.flush()) {
        ok = false;
        *errorText = out.errorString();
    }
#ifdef Q_OS_UNIX
    // The copy is later renamed into the target's place. Without the sync a power cut soon after
    // could leave the new name on a file whose contents never reached the disk.
    if (ok && ::fsync(out.handle()) != 0) {
        ok = false;
        *errorText = QString::fromLocal8Bit(strerror(errno));
    }
#endif
    out.close();
    if (ok && out.error() != QFileDevice::NoError) {
        ok = false;
        *errorText = out.errorString();
    }
    if (!ok)
        out.remove();
    return ok;
}

// Renames `from` to `to`; false with the reason in `errorText`.
bool renameFile(const QString &from, const QString &to, QString *errorText)
{
    // QFile::rename does not overwrite: it fails when the new name is taken. copyOpen depends on
    // this and moves the file at the target aside before it renames the copy.
    QFile file(from);
    if (file.rename(to))
        return true;
    *errorText = file.errorString();
    return false;
}

QString megabytes(qint64 bytes)
{
    // One megabyte is 1048576 bytes here, so 1572864 bytes read as "1.5MB".
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral("MB");
}

// Texts are marked with QT_TRANSLATE_NOOP in the context "DbFile" where they are used.
QString translated(const char *text)
{
    return QCoreApplication::translate("DbFile", text);
}

} // namespace

// The shared connection record must exist before the body runs, because reset locks its mutex.
DbFile::DbFile() : mConnections(std::make_shared<DbFileConnections>())
{
    reset();
}

DbFile::~DbFile()
{
    close();
}

const QMap<QString, QString> &DbFile::tableStatements()
{
    // The layout of a new file. The columns listed in requiredColumns must all appear here, since
    // create runs the structure check on its own result. The face columns may be null and are not
    // required there: older files lack them until ensureFaceColumns adds them.
    static const QMap<QString, QString> statements{
        {kInfoTable, QStringLiteral("CREATE TABLE info (version TEXT NOT NULL, doc_type INTEGER NOT NULL)")},
        {kDocumentTable,
         QStringLiteral("CREATE TABLE document (doc_id TEXT PRIMARY KEY, doc_type INTEGER NOT "
                        "NULL, doc_data BLOB NOT NULL)")},
        {kBackupTable,
         QStringLiteral("CREATE TABLE document_backup (id TEXT PRIMARY KEY, doc_id TEXT, doc_type "
                        "INTEGER NOT NULL, doc_data BLOB NOT NULL, creation_date TEXT)")},
        {kImageTable,
         QStringLiteral("CREATE TABLE image (img_id TEXT PRIMARY KEY, img_refid TEXT, img_type "
                        "INTEGER NOT NULL, img_width INTEGER NOT NULL, img_height INTEGER NOT NULL, "
                        "face_cx REAL, face_cy REAL, face_state INTEGER, img_data BLOB NOT NULL)")},
    };
    return statements;
}

const QStringList &DbFile::indexStatements()
{
    // The index serves the lookup of an image by its reference. IF NOT EXISTS lets the upgrade run
    // the statement on a file that already has it.
    static const QStringList statements{
        QStringLiteral("CREATE INDEX IF NOT EXISTS img_refid_index on image (img_refid)"),
    };
    return statements;
}

void DbFile::setWritableCheckForTesting(std::function<bool(const QString &)> check)
{
    QMutexLocker lock(&writableCheckMutex());
    // An empty function brings back the question to the file system in isWritableForProgram.
    writableCheck() = std::move(check);
}

void DbFile::setCopyOpenFaultForTesting(std::function<bool(CopyOpenStep)> fault)
{
    QMutexLocker lock(&hookMutex());
    copyOpenFault() = std::move(fault);
}

void DbFileTesting::setAvailableSpace(std::function<qint64(const QString &path)> space)
{
    QMutexLocker lock(&hookMutex());
    availableSpaceOverride() = std::move(space);
}

void DbFileTesting::setVacuumHook(std::function<void(const QString &path)> hook)
{
    QMutexLocker lock(&hookMutex());
    vacuumHook() = std::move(hook);
}

void DbFile::setImageIdentification(ImageIdentification identification)
{
    QMutexLocker lock(&hookMutex());
    imageIdentification() = std::move(identification);
}

void DbFile::setImageSizeCache(ImageSizeCache cache)
{
    QMutexLocker lock(&hookMutex());
    imageSizeCache() = std::move(cache);
}

// ---- lifecycle ------------------------------------------------------------------------------

bool DbFile::create(DocumentType type, QString &error)
{
    // Closing comes before the flag for a temporary file is set, because the reset inside close
    // would clear it again.
    if (!mFileName.isEmpty())
        close();

    const QString path = TempFileManager::createTempFileName(QString(), QString());
    mIsTempFile = true;
    bool ok = false;
    // In create mode openPath only checks that there is a name and records it. An empty name, as
    // when no temporary file could be named, ends here with an error text.
    if (openPath(path, true, error)) {
        DbFileConnector connector(this, true);
        if (connector.isValid()) {
            const QSqlDatabase db = connector.database();
            // ensureStructure reads back what createStructure wrote and thereby sets
            // mDocumentType. Creating a file of type NoDocument therefore fails, although its
            // tables were made.
            ok =
                createStructure(db, type) && ensureStructure(db, error, false) && mDocumentType != NoDocument;
        }
    }
    if (ok)
        recordWorkingFile();
    if (!ok && error.isEmpty())
        error = translated(QT_TRANSLATE_NOOP("DbFile", "The File has not a valid format."));
    return ok;
}

int DbFile::open(const QString &path, QString &error)
{
    // The same path again gives the known type without a new check. For a write-protected file
    // mFileName is the private copy's path, so opening the original's path again closes that copy
    // and makes a new one.
    if (!mFileName.isEmpty() && path == mFileName)
        return mDocumentType;
    if (!mFileName.isEmpty())
        close();

    // Must run before openPath, which refuses a path where no file exists.
    restoreLeftOverPrevious(path);
    if (openPath(path, false, error)) {
        DbFileConnector connector(this);
        // A stored type 0 is no document either: it fails with a text like any other damage.
        if (connector.isValid() && ensureStructure(connector.database(), error, false) &&
            mDocumentType != NoDocument) {
            // Reached only when the structure is accepted, so a refused file keeps its journal.
            // The identity is recorded last and is what later saves compare with.
            removeStaleJournal(connector.database());
            recordWorkingFile();
            return mDocumentType;
        }
    }
    if (error.isEmpty())
        error = translated(QT_TRANSLATE_NOOP("DbFile", "The File has not a valid format."));
    return NoDocument;
}

bool DbFile::relink(const QString &path, QString &error)
{
    // Linking to the current path succeeds only if a document is open.
    if (path == mFileName)
        return mDocumentType != NoDocument;
    // The new file is checked on its own first, so that a file of another kind (or none) leaves
    // this one untouched.
    {
        // The probe is a complete DbFile of its own, so its open may repair or upgrade the file
        // just as the real one would. It is closed before this object opens the same file.
        DbFile probe;
        QString probeError;
        const int type = probe.open(path, probeError);
        probe.close();
        // The kinds must match: a file that opens well but holds another document type is refused
        // too.
        if (type == NoDocument || type != mDocumentType) {
            error = translated(QT_TRANSLATE_NOOP("DbFile", "The File has not a valid format."));
            return false;
        }
    }
    // Kept aside because close clears mFileName, and the way back below needs it.
    const QString previousPath = mFileName;
    close();
    if (open(path, error) != NoDocument)
        return true;
    // The reopening gets its own error text, so the caller still sees why the new file failed and
    // not what happened on the way back.
    QString reopenError;
    if (!previousPath.isEmpty())
        open(previousPath, reopenError);
    if (error.isEmpty())
        error = translated(QT_TRANSLATE_NOOP("DbFile", "The File has not a valid format."));
    return false;
}

// Returns the path that was open, or an empty string. The connections go first because reset
// clears the list of their names.
QString DbFile::close()
{
    const QString path = mFileName;
    if (!path.isEmpty())
        DbFileConnector::closeAllConnections(this);
    reset();
    return path;
}

// Closes the connections but keeps the path, the type and the flags: the document counts as open,
// and a later DbFileConnector is given the same path.
QString DbFile::closeConnections()
{
    DbFileConnector::closeAllConnections(this);
    return mFileName;
}

void DbFile::reset()
{
    // setFileName locks the connection record itself, so it stands outside the locked block below;
    // that mutex cannot be taken twice by one thread.
    setFileName(QString());
    mOpenedPath.clear();
    mIsTempFile = false;
    mIsReadOnly = false;
    mWasRestored = false;
    mDocumentType = NoDocument;
    {
        QMutexLocker lock(&mConnections->lock);
        mConnections->names.clear();
    }
    // The next file may report corruption again, and its face columns count as unknown until they
    // are looked up.
    mCorruptionReported.storeRelaxed(0);
    mFaceColumnState.storeRelaxed(0);
    mFileDevice = 0;
    mFileInode = 0;
}

QString DbFile::workingPath() const
{
    // The GUI thread changes the path; others read the copy kept for the connectors.
    const QCoreApplication *app = QCoreApplication::instance();
    // The GUI thread is the one that writes mFileName, so it reads it without the lock. When no
    // application object exists the locked copy is used.
    if (app && app->thread() == QThread::currentThread())
        return mFileName;
    QMutexLocker lock(&mConnections->lock);
    return mConnections->path;
}

void DbFile::recordWorkingFile()
{
    // The pair 0 and 0 stands for an unknown identity and is restored when the file cannot be
    // read, so half a result cannot be mistaken for a real one.
    mFileDevice = 0;
    mFileInode = 0;
    if (!fileIdentity(mFileName, &mFileDevice, &mFileInode)) {
        mFileDevice = 0;
        mFileInode = 0;
    }
}

bool DbFile::workingFileUnchanged() const
{
    if (mFileDevice == 0 && mFileInode == 0)
        return true; // not known on this platform
    quint64 device = 0;
    quint64 inode = 0;
    // A deleted file has no identity and counts as changed. A file renamed over the path has
    // another inode and counts as changed as well, while one edited in place keeps its inode and
    // counts as the same.
    return fileIdentity(mFileName, &device, &inode) && device == mFileDevice && inode == mFileInode;
}

void DbFile::removeStaleJournal(const QSqlDatabase &db)
{
    // SQLite's rollback journal carries the database's name with this suffix.
    const QString journal = mFileName + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    // Taking the write lock rolls a hot journal back; while it is held no other writer has a
    // journal, so the one left is stale.
    if (!execStatement(db, QStringLiteral("BEGIN IMMEDIATE")))
        return;
    if (QFileInfo::exists(journal) && QFile::remove(journal))
        qInfo() << "DbFile::open() - removed the stale journal" << journal;
    // Nothing was written, so this only gives the write lock back. When the lock was not granted
    // the function has already returned and the journal stays for its owner.
    execStatement(db, QStringLiteral("ROLLBACK"));
}

void DbFile::restoreLeftOverPrevious(const QString &path)
{
    // A file at the path wins over the one left aside. Only a save-as that stopped between its two
    // renames leaves "a.db" missing and "a.db.vm-previous" present, and then the latter gets its
    // name back.
    if (path.isEmpty() || QFileInfo::exists(path))
        return;
    const QString previous = path + kPreviousSuffix;
    if (!QFileInfo(previous).isFile())
        return;
    QString reason;
    if (renameFile(previous, path, &reason))
        qInfo() << "DbFile::open() - restored the version left aside by an interrupted save:" << previous;
    else
        qWarning() << "DbFile::open() - cannot restore left over previous version" << previous << reason;
}

void DbFile::setFileName(const QString &path)
{
    // The path exists twice: mFileName for the GUI thread and a copy under the lock for the
    // others. Both change only here, which keeps them equal.
    mFileName = path;
    QMutexLocker lock(&mConnections->lock);
    mConnections->path = path;
}

// Gives a copy made under the lock, so the caller can walk it while other threads open and close
// connections.
QStringList DbFile::connectionNames() const
{
    QMutexLocker lock(&mConnections->lock);
    return mConnections->names;
}

bool DbFile::openPath(const QString &path, bool createMode, QString &error)
{
    // Creating needs no file at the path; opening does, and passes through the checks below.
    if (createMode) {
        if (path.isEmpty()) {
            error = translated(QT_TRANSLATE_NOOP("DbFile", "File does not exists!"));
            return false;
        }
        setFileName(path);
        return true;
    }

    if (path.isEmpty() || !QFileInfo::exists(path)) {
        error = translated(QT_TRANSLATE_NOOP("DbFile", "File does not exists!"));
        return false;
    }
    // A folder, a pipe or a device is no project file; reading a pipe would wait for a writer.
    if (!QFileInfo(path).isFile()) {
        error = translated(QT_TRANSLATE_NOOP("DbFile", "The File has not a valid format."));
        return false;
    }
    // Decides whether the document works on the user's file or on a private copy of it. The flag
    // stays set for the copy although the copy itself takes writes; userPath relies on that.
    mIsReadOnly = !isWritableForProgram(path);
    if (!mIsReadOnly) {
        setFileName(path);
        return true;
    }

    // The file the user opened is never written: all work goes to a private copy.
    const QString copy = TempFileManager::createTempFileName(QString(), QString());
    // Here and after a failed copy no error text is set; open then supplies the general one.
    if (copy.isEmpty())
        return false;
    // From here mFileName is the copy and mOpenedPath the file the user chose. For a
    // write-protected P the program reads and writes the copy, while userPath still answers P. A
    // writable file leaves mOpenedPath empty.
    setFileName(copy);
    mIsTempFile = true;
    mOpenedPath = path;
    if (!copyToPrivateFile(path, copy)) {
        qWarning() << "DbFile::openPath() - cannot copy the write-protected file to" << copy;
        return false;
    }
    return true;
}

// ---- structure ------------------------------------------------------------------------------

// One transaction: a new file gets its whole structure or none of it, and is synced to disk once
// rather than once for every table and index.
bool DbFile::createStructure(const QSqlDatabase &db, int type)
{
    // A QSqlDatabase copy is another handle to the same connection; it is needed because beginning
    // and ending a transaction are not const.
    QSqlDatabase connection = db;
    if (!connection.transaction()) {
        qWarning() << "DbFile::createStructure() - failed to begin transaction" << connection.lastError();
        return false;
    }
    // Wrapped in a function so that each failure has a single way out, the rollback below. The
    // info row follows the tables because it is written into one of them.
    const auto created = [&] {
        const QMap<QString, QString> &statements = tableStatements();
        for (const QString &table : tableOrder()) {
            if (!execStatement(db, statements.value(table)))
                return false;
        }
        if (!insertInfo(db, type))
            return false;
        for (const QString &statement : indexStatements()) {
            if (!execStatement(db, statement))
                return false;
        }
        return true;
    };
    if (!created()) {
        connection.rollback();
        return false;
    }
    if (!connection.commit()) {
        qWarning() << "DbFile::createStructure() - failed to commit transaction" << connection.lastError();
        // A commit can fail and leave the transaction open, which would keep the connection's lock
        // and block the next transaction on it.
        connection.rollback();
        return false;
    }
    return true;
}

bool DbFile::ensureStructure(const QSqlDatabase &db, QString &error, bool secondPass)
{
    // Nothing is repaired or read in a file that brings what this program never writes.
    if (!hasSoundSchema(db)) {
        qInfo() << "DbFile::ensureStructure() - Invalid project structure!";
        error = translated(QT_TRANSLATE_NOOP("DbFile", "Invalid project structure!"));
        return false;
    }
    // The check of the schema has passed. What follows completes missing tables, reads version and
    // type, and sets mDocumentType as the last step, so a refused file leaves the type as reset
    // left it.
    const QMap<QString, QString> &statements = tableStatements();
    QStringList present = db.tables();
    bool complete = true;
    for (const QString &table : tableOrder())
        complete = complete && present.contains(table);

    if (!complete) {
        // An old file gets its missing tables from the upgrade, which changes nothing when it fails.
        if (present.contains(kLegacyTable)) {
            // The upgrade creates the tables and fills the info row itself, so the code goes on to
            // reading the version without a second pass.
            if (!upgradeLegacyStructure(db, error))
                return false;
        } else {
            // The backup table comes first because restoring the document below reads it. If it
            // was missing too, it is now empty and there is nothing to restore.
            if (!present.contains(kBackupTable)) {
                execStatement(db, statements.value(kBackupTable));
                present.append(kBackupTable);
            }
            // On the second pass the creations of the first have run. A table still missing means
            // that one of them failed, and stopping here ends the recursion after one repeat.
            if (secondPass) {
                qInfo() << "DbFile::ensureStructure() - Invalid project structure!";
                error = translated(QT_TRANSLATE_NOOP("DbFile", "Invalid project structure!"));
                return false;
            }
            if (!present.contains(kImageTable))
                execStatement(db, statements.value(kImageTable));
            // A lost document table is rebuilt from the newest backup. The outcome is not tested:
            // with no readable backup the file still opens, with an empty document table.
            if (!present.contains(kDocumentTable) && execStatement(db, statements.value(kDocumentTable)))
                restoreBackup(1, db);
            // The type was stored in the lost table, so the repair takes the file for a project
            // and gives it the current version.
            if (!present.contains(kInfoTable) && execStatement(db, statements.value(kInfoTable)))
                insertInfo(db, ProjectDocument);
            return ensureStructure(db, error, true);
        }
    }

    QString version;
    int type = NoDocument;
    // No error text is set on this way out; open and create fill in the general one.
    if (!readInfo(db, version, type))
        return false;
    // An equal or older version passes. A newer one is refused before mDocumentType is set, so
    // open reports no document.
    if (isVersionHigher(Version(version), currentVersion())) {
        qInfo() << "DbFile::ensureStructure() - This project was created with a newer version. Please update "
                   "your Application!";
        error = translated(QT_TRANSLATE_NOOP(
            "DbFile", "This project was created with a newer version. Please update your Application!"));
        return false;
    }
    mDocumentType = type;
    return true;
}

namespace {

// The columns every table of the file format must have (the face columns of the image table are
// added when needed); the old layout's table is read by position and needs four.
const QMap<QString, QStringList> &requiredColumns()
{
    // Keys and columns are in lower case because hasSoundSchema compares lowered names. The old
    // table has an empty list: it still has to be a plain table, and its columns are counted
    // instead of named.
    static const QMap<QString, QStringList> columns{
        {kInfoTable, {QStringLiteral("version"), QStringLiteral("doc_type")}},
        {kDocumentTable, {QStringLiteral("doc_id"), QStringLiteral("doc_type"), QStringLiteral("doc_data")}},
        {kBackupTable,
         {QStringLiteral("id"), QStringLiteral("doc_id"), QStringLiteral("doc_type"),
          QStringLiteral("doc_data"), QStringLiteral("creation_date")}},
        {kImageTable,
         {QStringLiteral("img_id"), QStringLiteral("img_refid"), QStringLiteral("img_type"),
          QStringLiteral("img_width"), QStringLiteral("img_height"), QStringLiteral("img_data")}},
        {kLegacyTable, {}},
    };
    return columns;
}
// The upgrade reads the positions 0, 1 and 3 of each row, so a fourth column must exist.
constexpr int kLegacyColumnCount = 4;

} // namespace

bool DbFile::restrictConnection(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    sqlite3 *connection = nullptr;
    // The driver hands out its handle as a variant. The type name is compared before the cast
    // because another driver would hold another kind of pointer there.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection) {
        qWarning() << "DbFile::restrictConnection() - no SQLite connection";
        return false;
    }
    struct Setting
    {
        int option;
        int value;
        const char *name;
    };
    // Each entry gives an option, the value wanted and a name for the log. With triggers and views
    // switched off, such objects in a file do not run even before hasSoundSchema has looked at it.
    const Setting settings[] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1, "defensive"},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, "trusted schema"},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, "triggers"},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0, "views"},
    };
    for (const Setting &setting : settings) {
        int now = -1;
        // SQLite writes the value now in force into the last argument. A library that does not
        // know an option returns an error, and one that keeps the old value shows it here; both
        // count as refused.
        if (sqlite3_db_config(connection, setting.option, setting.value, &now) != SQLITE_OK ||
            now != setting.value) {
            qWarning() << "DbFile::restrictConnection() - SQLite refused the setting" << setting.name;
            return false;
        }
    }
    // The limit covers each string, blob and row, so an oversized value ends in an SQLite error
    // instead of a huge allocation.
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, MaximumValueBytes);
    // A negative new limit only asks for the current one. A limit below the wanted one, as a
    // library built with a smaller maximum gives, is accepted; only a larger one is refused.
    if (sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, -1) > MaximumValueBytes) {
        qWarning() << "DbFile::restrictConnection() - SQLite refused the length limit";
        return false;
    }
    // These read the file's header; one that SQLite cannot read fails here and again, reported,
    // in the structure check.
    QSqlQuery query(db);
    // A negative cache_size counts KiB rather than pages, so the memory used does not depend on
    // the file's page size.
    query.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(PageCacheKib));
    // Foreign keys and CHECK constraints come from the file's own table statements; with both
    // ignored they cannot make the program's writes fail.
    query.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    query.exec(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
    return true;
}

bool DbFile::hasSoundSchema(const QSqlDatabase &db)
{
    // Only names listed here are examined below; other tables in the file are left alone. A
    // trigger is the exception and refuses the file whatever it belongs to.
    const QMap<QString, QStringList> &required = requiredColumns();
    // Names compare as SQLite compares them: without regard to letter case.
    QMap<QString, QPair<QString, QString>> present; // name: type, statement
    {
        QSqlQuery query(db);
        if (!runQuery(query, QStringLiteral("select type, name, sql from sqlite_master")))
            return false;
        while (query.next()) {
            const QString type = query.value(0).toString();
            const QString name = query.value(1).toString().toLower();
            // SQLite takes the recorded type in any letter case (or stored as a blob).
            if (type.compare(QLatin1String("trigger"), Qt::CaseInsensitive) == 0) {
                qWarning() << "DbFile::ensureStructure() - the file brings a trigger:"
                           << LogText::shortened(query.value(1).toString());
                return false;
            }
            // The lowered name is the key, so a table stored as "Document" is found as "document".
            // A view or an index under a required name is kept with its type and fails the test
            // for a table.
            if (required.contains(name))
                present.insert(name, {type, query.value(2).toString()});
        }
        // next() answers false at the end and on an error alike. Without this test a schema that
        // breaks off midway would be judged by its first rows.
        if (query.lastError().isValid())
            return false;
    }
    for (auto it = present.cbegin(); it != present.cend(); ++it) {
        const QString &table = it.key();
        // Runs of white space and line breaks become single spaces, so the comparison with "CREATE
        // VIRTUAL" does not depend on how the statement was laid out.
        const QString statement = it.value().second.simplified();
        if (it.value().first != QLatin1String("table") ||
            statement.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive)) {
            qWarning() << "DbFile::ensureStructure() - not a plain table:" << table << it.value().first;
            return false;
        }
        QStringList columns;
        {
            QSqlQuery query(db);
            if (!runQuery(query,
                          QStringLiteral("select name, hidden, dflt_value from pragma_table_xinfo(:table)"),
                          {{QStringLiteral(":table"), table}}))
                return false;
            while (query.next()) {
                // Generated columns are hidden; a default that calls a function runs on insert.
                if (query.value(1).toInt() != 0 || query.value(2).toString().contains(QLatin1Char('('))) {
                    qWarning() << "DbFile::ensureStructure() - a column computed by the file in" << table;
                    return false;
                }
                // A default of 0 or 'x' passes the test above, while (random()) has a bracket and
                // refuses the file.
                columns.append(query.value(0).toString().toLower());
            }
        }
        QStringList missing;
        for (const QString &column : required.value(table)) {
            if (!columns.contains(column))
                missing.append(column);
        }
        // Named columns are required for the current tables. The old table has an empty list, so
        // nothing can be missing by name and the count decides: three columns refuse it, four
        // pass.
        if (!missing.isEmpty() || (table == kLegacyTable && columns.size() < kLegacyColumnCount)) {
            qWarning() << "DbFile::ensureStructure() - the table" << table << "lacks columns" << missing;
            return false;
        }
        QStringList indexes;
        {
            QSqlQuery query(db);
            if (!runQuery(query, QStringLiteral("select name, partial from pragma_index_list(:table)"),
                          {{QStringLiteral(":table"), table}}))
                return false;
            while (query.next()) {
                // A partial index carries a WHERE condition written in the file, which SQLite
                // would evaluate on each insert.
                if (query.value(1).toInt() != 0) {
                    qWarning() << "DbFile::ensureStructure() - a partial index on" << table;
                    return false;
                }
                indexes.append(query.value(0).toString());
            }
        }
        // The names were collected first, so the listing query has ended before one query per
        // index runs. SQLite marks an indexed expression with the column number -2; a count other
        // than 0 refuses the file.
        for (const QString &index : std::as_const(indexes)) {
            QSqlQuery query(db);
            if (!runQuery(query,
                          QStringLiteral("select count(*) from pragma_index_xinfo(:index) where cid = -2"),
                          {{QStringLiteral(":index"), index}}) ||
                !query.next() || query.value(0).toInt() != 0) {
                qWarning() << "DbFile::ensureStructure() - an index on expressions on" << table;
                return false;
            }
        }
    }
    return true;
}

// Takes the first row. An info table without rows gives false, and the file then counts as not
// valid.
bool DbFile::readInfo(const QSqlDatabase &db, QString &version, int &type)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select version, doc_type from info")) || !execQuery(query) ||
        !query.next())
        return false;
    version = query.value(0).toString();
    // Text that is no number converts to 0, which the callers treat as no document.
    type = query.value(1).toInt();
    return true;
}

// Adds a row without looking for an existing one. It is called only right after the info table was
// created, so the table holds one row afterwards.
bool DbFile::insertInfo(const QSqlDatabase &db, int type)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into info (version, doc_type) values (:version, :documentType)"));
    query.bindValue(QStringLiteral(":version"), currentVersion().toString());
    query.bindValue(QStringLiteral(":documentType"), type);
    return execQuery(query);
}

// An old file is upgraded in one transaction: the missing tables, the copies of its entries and
// the drop of "files" land together or not at all.
bool DbFile::upgradeLegacyStructure(const QSqlDatabase &db, QString &error)
{
    qInfo() << "DbFile::ensureStructure() - upgrade to new structure";
    QSqlDatabase connection = db;
    if (!connection.transaction()) {
        qWarning() << "DbFile::ensureStructure() - failed to begin the upgrade transaction"
                   << connection.lastError();
        return false;
    }
    // A failure in the middle rolls back the new tables too, so the old file can be tried again
    // from its first state.
    if (!upgradeLegacyRows(db, error)) {
        connection.rollback();
        return false;
    }
    if (!connection.commit()) {
        qWarning() << "DbFile::ensureStructure() - failed to commit the upgrade" << connection.lastError();
        connection.rollback();
        return false;
    }
    // Dropping the old table leaves its pages free inside the file. VACUUM cannot run inside a
    // transaction, so it waits for the commit.
    vacuum(db); // its outcome does not matter
    return true;
}

bool DbFile::upgradeLegacyRows(const QSqlDatabase &db, QString &error)
{
    const QMap<QString, QString> &statements = tableStatements();
    const QStringList present = db.tables();
    for (const QString &table : tableOrder()) {
        // Tables that the old file already has are kept with their rows; only the missing ones are
        // created.
        if (present.contains(table))
            continue;
        if (!execStatement(db, statements.value(table)))
            return false;
        // The old layout stored no type here, so the file becomes a project of the current
        // version.
        if (table == kInfoTable && !insertInfo(db, ProjectDocument))
            return false;
    }
    for (const QString &statement : indexStatements()) {
        if (!execStatement(db, statement))
            return false;
    }

    int countImages = 0;
    QString documentId;
    QByteArray documentBytes;
    bool documentSeen = false;
    {
        // The block ends the reading query before DROP TABLE below, because SQLite refuses to drop
        // a table that a statement is still reading.
        QSqlQuery query(db);
        if (!runQuery(query, QStringLiteral("select * from files")))
            return false;
        while (query.next()) {
            // The columns are read by position: 0 is the id, 1 the kind and 3 the data. Kind 0 is
            // the document, kind 1 an image, and another value stops the upgrade.
            const QString entryId = query.value(0).toString();
            const int kind = query.value(1).toInt();
            const QByteArray data = query.value(3).toByteArray();
            // Later reads treat a blob above this bound as missing. Refusing the upgrade keeps the
            // old entry instead of moving it where it could not be read again.
            if (data.size() > MaximumBlobBytes) {
                qWarning() << "DbFile::ensureStructure() - entry too large to upgrade:" << entryId
                           << data.size();
                return false;
            }
            if (kind == 0) {
                // Stored as the reader reads it: encrypted with the project-file key.
                bool decrypted = false;
                // Only the success flag is used. The bytes go into the new table as they were,
                // still encrypted, so the decryption serves as a test that the entry is intact.
                decryptDocumentData(data, &decrypted);
                if (!decrypted) {
                    qWarning() << "DbFile::ensureStructure() - the document entry does not decrypt:"
                               << entryId;
                    return false;
                }
                if (!setDocumentData(db, entryId, ProjectDocument, data))
                    return false;
                documentSeen = true;
                // With several document entries each gets its own row, and the backup written at
                // the end is that of the last one read.
                documentId = entryId;
                documentBytes = data;
            } else if (kind == 1) {
                // addImage derives the id from the bytes. It must equal the old entry's id,
                // because references made under that id would otherwise lead nowhere; a mismatch
                // gives up the whole upgrade.
                const QString imageId = addImage(db, data, PhotoImage, QString());
                if (imageId.isEmpty() || imageId != entryId) {
                    qWarning() << "DbFile::ensureStructure() - image entry not stored under its id:"
                               << entryId << imageId;
                    return false;
                }
                ++countImages;
            } else {
                qInfo() << "DbFile::ensureStructure() - unspecified file to upgrade";
                return false;
            }
        }
        if (query.lastError().isValid()) {
            qWarning() << "DbFile::ensureStructure() - reading the old entries failed" << query.lastError();
            checkCorruption(query.lastError());
            return false;
        }
    }

    // A file with images only is refused, which rolls back the images already copied.
    if (!documentSeen) {
        qInfo() << "DbFile::ensureStructure() - Can't upgrade old project structure!";
        error = translated(QT_TRANSLATE_NOOP("DbFile", "Can't upgrade old project structure!"));
        return false;
    }
    // The upgraded document starts with one backup, as a save would leave it.
    if (!writeBackup(db, documentId, ProjectDocument, documentBytes))
        return false;
    qDebug() << "DbFile::ensureStructure() - upgraded finished with countImages:" << countImages;
    // The last step: the old table goes only after its entries were copied without a failure, in
    // the same transaction.
    return execStatement(db, QStringLiteral("DROP TABLE files;"));
}

// ---- document and backups -------------------------------------------------------------------

namespace {

// Newest first; rows of the same second in the order they were written.
const QString kBackupOrder = QStringLiteral(" order by creation_date desc, rowid desc");

} // namespace

bool DbFile::setDocumentData(const QString &documentId, DocumentType type, const QByteArray &data,
                             const std::function<bool()> &beforeCommit)
{
    qInfo() << "Saving project with id " << documentId;
    DbFileConnector connector(this);
    // A save that fails at one of these early steps has not touched the file.
    if (!connector.isValid())
        return false;
    // A file deleted or replaced under its path would take the save in a file nobody sees.
    if (!workingFileUnchanged()) {
        qWarning() << "DbFile::setDocumentData() - the working file was deleted or replaced, not saving:"
                   << mFileName;
        return false;
    }
    bool encrypted = false;
    // Encrypting before the transaction begins keeps the write lock short and lets a failure end
    // the save with nothing to roll back.
    const QByteArray stored = encryptDocumentData(data, &encrypted);
    if (!encrypted) {
        qWarning() << "DbFile::setDocumentData() - encryption failed, not saving";
        return false;
    }

    QSqlDatabase db = connector.database();
    if (!db.transaction()) {
        qWarning() << "DbFile::setDocumentData() - failed to begin transaction" << db.lastError();
        return false;
    }
    // The backup gets the same bytes as the document, so after a save backup 1 equals the document
    // and backup 2 is the save before it. Both rows are written or neither.
    bool ok = writeBackup(db, documentId, type, stored) && setDocumentData(db, documentId, type, stored);
    if (ok) {
        // What the next read will see, checked before it is committed.
        QSqlQuery query(db);
        // The connection sees its own uncommitted row, so the stored bytes can be read, decrypted
        // and compared with the input while a rollback is still possible.
        ok = runQuery(query, QStringLiteral("select doc_data from document where doc_id = :documentId"),
                      {{QStringLiteral(":documentId"), documentId}}) &&
             query.next();
        bool decrypted = false;
        // The row's value is read only if the steps before succeeded. The flag is looked at after
        // the call that sets it, since && evaluates from left to right.
        ok = ok && decryptDocumentData(query.value(0).toByteArray(), &decrypted) == data && decrypted;
        if (!ok)
            qWarning() << "DbFile::setDocumentData() - the stored document does not read back";
    }
    // The caller's last word, asked when everything is written and checked: a false answer takes
    // back both the document and its backup. An empty function agrees.
    ok = ok && (!beforeCommit || beforeCommit());
    if (!ok) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        qWarning() << "DbFile::setDocumentData() - failed to commit transaction" << db.lastError();
        db.rollback();
        return false;
    }
    return true;
}

bool DbFile::setDocumentData(const QSqlDatabase &db, const QString &documentId, int type,
                             const QByteArray &storedBytes)
{
    // The id is the key by which the row is found again, so an empty one is refused.
    if (documentId.isEmpty()) {
        qInfo() << Q_FUNC_INFO << "documentId is empty!";
        return false;
    }
    // The lookup has its own block, so the select has ended before the row is deleted.
    bool exists = false;
    {
        QSqlQuery query(db);
        if (!runQuery(query, QStringLiteral("select doc_id from document where doc_id = :documentId"),
                      {{QStringLiteral(":documentId"), documentId}}))
            return false;
        exists = query.next();
    }
    // The row is replaced rather than updated: SQLite writes an updated blob of another size
    // before it frees the old one, so every save would leave a document's worth of free pages.
    // Deleted first, the pages of the old row take the new one.
    if (exists) {
        QSqlQuery remove(db);
        if (!runQuery(remove, QStringLiteral("delete from document where doc_id = :documentId"),
                      {{QStringLiteral(":documentId"), documentId}}))
            return false;
    }
    // Between the delete and this insert the document has no row. The callers therefore hold a
    // transaction, and a failed insert is rolled back together with the delete.
    QSqlQuery insert(db);
    return runQuery(insert,
                    QStringLiteral("insert into document (doc_id, doc_type, doc_data) values (:documentId, "
                                   ":documentType, :data)"),
                    {{QStringLiteral(":documentId"), documentId},
                     {QStringLiteral(":documentType"), type},
                     {QStringLiteral(":data"), storedBytes}});
}

bool DbFile::writeBackup(const QSqlDatabase &db, const QString &documentId, int type,
                         const QByteArray &storedBytes)
{
    qInfo() << "Backup project with id " << documentId;
    // Decides whose backups compete for the places. In a file with several documents each has its
    // own quota; otherwise the whole table shares one.
    if (holdsSeveralDocuments()) {
        // The backups of the other documents of the file stay.
        QSqlQuery prune(db);
        if (!runQuery(prune,
                      QStringLiteral("delete from document_backup where doc_id = :documentId and id not in "
                                     "(select id from document_backup where doc_id = :documentId") +
                          kBackupOrder + QStringLiteral(" limit %1)").arg(MaximumBackupCount - 1),
                      {{QStringLiteral(":documentId"), documentId}}))
            return false;
    } else {
        // Pruning to one below the maximum makes room for the row inserted next. With a maximum of
        // 5, the four newest stay and the insert makes five.
        QSqlQuery prune(db);
        if (!runQuery(prune, QStringLiteral("delete from document_backup where id not in (select id from "
                                            "document_backup") +
                                 kBackupOrder + QStringLiteral(" limit %1)").arg(MaximumBackupCount - 1)))
            return false;
    }
    // Backups are ordered by their date: one written after the clock went back (the end of
    // summer time, a journey west) takes the newest date there is, so that it still counts as
    // the newest and the pruning keeps it.
    QSqlQuery insert(db);
    // ISO dates sort as text in time order. After a backup of 02:50 and a clock set back to 02:10
    // the new row also gets 02:50, and its higher rowid puts it first. coalesce covers the empty
    // table, where the inner max is NULL and would make the outer one NULL.
    return runQuery(
        insert,
        QStringLiteral("insert into document_backup (id, doc_id, doc_type, doc_data, creation_date) "
                       "values (:unique_id, :documentId, :documentType, :data, max(:creationDate, "
                       "coalesce((select max(creation_date) from document_backup), '')))"),
        {{QStringLiteral(":unique_id"), QUuid::createUuid().toString()},
         {QStringLiteral(":documentId"), documentId},
         {QStringLiteral(":documentType"), type},
         {QStringLiteral(":data"), storedBytes},
         {QStringLiteral(":creationDate"), QDateTime::currentDateTime().toString(Qt::ISODate)}});
}

// Returns the decrypted document, or no bytes. A missing row, one above the size bound and one
// that does not decrypt all end as empty bytes and lead to the same attempt with the newest
// backup.
QByteArray DbFile::documentData(const QString &documentId, bool secondTry)
{
    DbFileConnector connector(this);
    // Kept apart from the result because a connection that failed says nothing about the document;
    // no backup is restored then.
    const bool valid = connector.isValid();
    QByteArray bytes;
    if (valid) {
        QSqlQuery query(connector.database());
        // A row larger than the bound reads as no row.
        if (runQuery(query,
                     QStringLiteral("select doc_data from document where doc_id = :documentId and "
                                    "length(doc_data) <= :maximum"),
                     {{QStringLiteral(":documentId"), documentId},
                      {QStringLiteral(":maximum"), MaximumBlobBytes}}) &&
            query.next())
            bytes = query.value(0).toByteArray();
    }
    if (!bytes.isEmpty()) {
        bool decrypted = false;
        bytes = decryptDocumentData(bytes, &decrypted);
        if (!decrypted) {
            qWarning() << "DbFile::documentData() - the document does not decrypt:" << documentId;
            bytes.clear();
        }
    }
    // The newest backup replaces the document's row in the file, and the read is repeated from
    // there. The flag ends the recursion: a second empty result is returned as it is.
    if (!secondTry && bytes.isEmpty() && valid && restoreBackup(1, connector.database(), documentId))
        return documentData(documentId, true);
    return bytes;
}

// Without a document id the chosen backup goes back under its own id, and the whole document table
// is emptied first.
bool DbFile::restoreBackup(int count)
{
    DbFileConnector connector(this);
    return connector.isValid() && restoreBackup(count, connector.database());
}

bool DbFile::restoreBackup(int count, const QSqlDatabase &db, const QString &documentId)
{
    // Backups are counted from 1, the newest.
    if (count < 1)
        return false;
    // The rows are walked by their sizes; only the chosen one's bytes are read.
    QStringList newer;
    QString backupId;
    QString backupDocumentId;
    int backupType = 0;
    // Stays at -1 when the table has fewer backups than asked for. A size of 0 is a row that
    // exists; it fails later because empty bytes are not decrypted.
    qint64 backupSize = -1;
    // In a file of several documents only the document's own backups stand in for it, and only
    // its own row is replaced.
    const bool ownBackupsOnly = holdsSeveralDocuments() && !documentId.isEmpty();
    {
        QSqlQuery query(db);
        const QString ownFilter = ownBackupsOnly ? QStringLiteral(" where doc_id = :documentId") : QString();
        if (!runQuery(query,
                      QStringLiteral("select id, doc_id, doc_type, length(doc_data) from document_backup") +
                          ownFilter + kBackupOrder,
                      ownBackupsOnly
                          ? QList<QPair<QString, QVariant>>{{QStringLiteral(":documentId"), documentId}}
                          : QList<QPair<QString, QVariant>>{}))
            return false;
        while (query.next()) {
            // With a count of 3 the first two rows are noted as newer and the third is chosen. The
            // noted ids are deleted below.
            if (newer.size() + 1 < count) {
                newer.append(query.value(0).toString());
                continue;
            }
            backupId = query.value(0).toString();
            backupDocumentId = query.value(1).toString();
            backupType = query.value(2).toInt();
            backupSize = query.value(3).toLongLong();
            break;
        }
    }
    if (backupSize < 0) {
        qInfo() << "DbFile::restoreBackup() - no backup number" << count;
        return false;
    }
    QByteArray backupBytes;
    // An oversized backup leaves the bytes empty and counts as unreadable.
    if (backupSize <= MaximumBlobBytes) {
        QSqlQuery query(db);
        if (runQuery(query, QStringLiteral("select doc_data from document_backup where id = :backupID"),
                     {{QStringLiteral(":backupID"), backupId}}) &&
            query.next())
            backupBytes = query.value(0).toByteArray();
    }
    bool decrypted = false;
    // The decryption is a test only; the row is restored with its stored, encrypted bytes. It
    // comes before the transaction, so an unreadable backup cannot cost the document that is still
    // there.
    if (!backupBytes.isEmpty())
        decryptDocumentData(backupBytes, &decrypted);
    if (!decrypted) {
        qWarning() << "DbFile::restoreBackup() - backup number" << count << "is unreadable, nothing restored";
        return false;
    }

    QSqlDatabase connection = db;
    if (!connection.transaction()) {
        qWarning() << "DbFile::restoreBackup() - failed to begin transaction" << connection.lastError();
        return false;
    }
    bool ok = true;
    // The newer backups go, so the restored one becomes number 1 and matches the document again,
    // as after a save.
    for (const QString &id : std::as_const(newer)) {
        QSqlQuery remove(db);
        ok = ok && runQuery(remove, QStringLiteral("delete from document_backup where id = :backupID"),
                            {{QStringLiteral(":backupID"), id}});
    }
    // Other documents of the same file keep their rows. In a file with one document the table is
    // emptied, whatever id its row has.
    if (ownBackupsOnly) {
        QSqlQuery remove(db);
        ok = ok && runQuery(remove, QStringLiteral("delete from document where doc_id = :documentId"),
                            {{QStringLiteral(":documentId"), documentId}});
    } else {
        ok = ok && execStatement(db, QStringLiteral("delete from document"));
    }
    if (ok) {
        QSqlQuery insert(db);
        // The requested id takes precedence over the one noted in the backup, so that the caller
        // finds the document under the id it asked for.
        ok = runQuery(insert,
                      QStringLiteral("insert into document (doc_id, doc_type, doc_data) values (:documentId, "
                                     ":documentType, :data)"),
                      {{QStringLiteral(":documentId"), documentId.isEmpty() ? backupDocumentId : documentId},
                       {QStringLiteral(":documentType"), backupType},
                       {QStringLiteral(":data"), backupBytes}});
    }
    if (!ok) {
        connection.rollback();
        return false;
    }
    if (!connection.commit()) {
        qWarning() << "DbFile::restoreBackup() - failed to commit transaction" << connection.lastError();
        connection.rollback();
        return false;
    }
    // Remembered until the next reset; the corruption report shows it.
    mWasRestored = true;
    qInfo() << "DbFile::restoreBackup() - restored backup number" << count << "of" << mFileName;
    return true;
}

// Reads a backup without restoring it. The result is empty for a count below 1, a missing or
// oversized row and bytes that do not decrypt.
QByteArray DbFile::backupData(int count, const QString &documentId)
{
    DbFileConnector connector(this);
    if (count < 1 || !connector.isValid())
        return QByteArray();
    QSqlQuery query(connector.database());
    // A row larger than the bound reads as no bytes (and is never loaded).
    const bool ownBackupsOnly = holdsSeveralDocuments() && !documentId.isEmpty();
    QList<QPair<QString, QVariant>> values{{QStringLiteral(":maximum"), MaximumBlobBytes},
                                           {QStringLiteral(":offset"), count - 1}};
    if (ownBackupsOnly)
        values.append({QStringLiteral(":documentId"), documentId});
    // The CASE has no ELSE and gives NULL for an oversized row, which arrives as empty bytes; the
    // row still counts, so the numbering stays that of restoreBackup. Count 1 means offset 0.
    if (!runQuery(query,
                  QStringLiteral("select case when length(doc_data) <= :maximum then doc_data end from "
                                 "document_backup") +
                      (ownBackupsOnly ? QStringLiteral(" where doc_id = :documentId") : QString()) +
                      kBackupOrder + QStringLiteral(" limit 1 offset :offset"),
                  values) ||
        !query.next())
        return QByteArray();
    const QByteArray stored = query.value(0).toByteArray();
    if (stored.isEmpty() || stored.size() > MaximumBlobBytes)
        return QByteArray();
    bool decrypted = false;
    const QByteArray bytes = decryptDocumentData(stored, &decrypted);
    return decrypted ? bytes : QByteArray();
}

// Looks for a row of the file's own type. When the document row is gone or has an empty id, the
// newest backup of that type supplies it, and documentData can then restore the document under
// this id.
QString DbFile::documentId()
{
    if (mDocumentType == NoDocument)
        return QString();
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QString();
    const QSqlDatabase db = connector.database();
    {
        QSqlQuery query(db);
        if (runQuery(query, QStringLiteral("select doc_id from document where doc_type = :mDocumentType"),
                     {{QStringLiteral(":mDocumentType"), mDocumentType}}) &&
            query.next()) {
            const QString id = query.value(0).toString();
            if (!id.isEmpty())
                return id;
        }
    }
    QSqlQuery query(db);
    if (runQuery(query,
                 QStringLiteral("select doc_id from document_backup where doc_type = :mDocumentType") +
                     kBackupOrder,
                 {{QStringLiteral(":mDocumentType"), mDocumentType}}) &&
        query.next())
        return query.value(0).toString();
    return QString();
}

// The thumbnail refers to its document by id, so it is moved along. The result tells only whether
// the document's update ran: an old id without a row changes nothing and still counts as success.
bool DbFile::changeDocumentId(const QString &oldId, const QString &newId)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    const QSqlDatabase db = connector.database();
    const QString thumbnailId = imageIdForReference(db, oldId);
    bool ok = false;
    {
        QSqlQuery query(db);
        ok = runQuery(query, QStringLiteral("update Document SET doc_id = :newId where doc_id = :oldId"),
                      {{QStringLiteral(":newId"), newId}, {QStringLiteral(":oldId"), oldId}});
    }
    if (ok && !thumbnailId.isEmpty())
        setImageReference(db, thumbnailId, newId);
    return ok;
}

// ---- images ---------------------------------------------------------------------------------

QString DbFile::addImage(const QByteArray &bytes, int type, const QString &referenceId, const FaceInfo *face)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QString();
    return addImage(connector.database(), bytes, type, referenceId, face);
}

QString DbFile::addImage(const QSqlDatabase &db, const QByteArray &bytes, int type,
                         const QString &referenceId, const FaceInfo *face)
{
    // Copied under the lock and called outside it, since reading an image's header may take time
    // and other threads store images too.
    ImageIdentification identify;
    {
        QMutexLocker lock(&hookMutex());
        identify = imageIdentification();
    }
    if (!identify) {
        qWarning() << "DbFile::addImage() - no image identification registered";
        return QString();
    }
    QString imageId;
    QSize size;
    // The id comes from the content, so empty or unrecognised bytes have none and are not stored.
    // The caller sees an empty id.
    if (bytes.isEmpty() || !identify(bytes, imageId, size) || imageId.isEmpty() || !size.isValid())
        return QString();

    {
        QSqlQuery query(db);
        if (!runQuery(query, QStringLiteral("select img_refid, img_type from image where img_id = :imageId"),
                      {{QStringLiteral(":imageId"), imageId}}))
            return QString();
        if (query.next()) {
            // Stored once per content: only a thumbnail moves to its new document.
            const QString storedReference = query.value(0).toString();
            const int storedType = query.value(1).toInt();
            // Ends the select before the same row is updated.
            query.finish();
            if (type == ThumbnailImage && storedType == ThumbnailImage && storedReference != referenceId)
                setImageReference(db, imageId, referenceId);
            // For bytes that are already stored, the row keeps its type and its face record; the
            // arguments given here are not applied to it.
            return imageId;
        }
    }

    // The id was taken from the plain bytes, so the same image gets the same id although what is
    // stored is encrypted.
    QByteArray stored = bytes;
    if (isEncryptedImageType(type)) {
        bool encrypted = false;
        stored = encryptDocumentData(bytes, &encrypted);
        if (!encrypted) {
            qWarning() << "DbFile::addImage() - encryption failed, not storing" << imageId;
            return QString();
        }
    }
    QSqlQuery insert(db);
    // Without a face record, or when the columns cannot be added, the shorter statement is used.
    // The image is then stored without the record rather than not at all.
    const bool withFace = face && face->kind != 0 && ensureFaceColumns(db);
    // A null that still has the type double, for a record without a face centre.
    const QVariant noValue(QMetaType::fromType<double>());
    // Kind 2 carries a centre; another kind other than 0 stores its state and leaves both
    // coordinates null.
    const bool withCenter = withFace && face->kind == 2;
    const bool inserted =
        withFace ? runQuery(insert,
                            QStringLiteral(
                                "insert into image (img_id, img_refid, img_type, img_width, img_height, "
                                "face_cx, face_cy, face_state, img_data) values (:imageId, :refid, "
                                ":imageType, :width, :height, :cx, :cy, :state, :data)"),
                            {{QStringLiteral(":imageId"), imageId},
                             {QStringLiteral(":refid"), referenceId},
                             {QStringLiteral(":imageType"), type},
                             {QStringLiteral(":width"), size.width()},
                             {QStringLiteral(":height"), size.height()},
                             {QStringLiteral(":cx"), withCenter ? QVariant(face->centerX) : noValue},
                             {QStringLiteral(":cy"), withCenter ? QVariant(face->centerY) : noValue},
                             {QStringLiteral(":state"), face->faceState},
                             {QStringLiteral(":data"), stored}})
                 : runQuery(insert,
                            QStringLiteral(
                                "insert into image (img_id, img_refid, img_type, img_width, img_height, "
                                "img_data) values (:imageId, :refid, :imageType, :width, :height, :data)"),
                            {{QStringLiteral(":imageId"), imageId},
                             {QStringLiteral(":refid"), referenceId},
                             {QStringLiteral(":imageType"), type},
                             {QStringLiteral(":width"), size.width()},
                             {QStringLiteral(":height"), size.height()},
                             {QStringLiteral(":data"), stored}});
    if (inserted)
        return imageId;
    // Another thread may have stored the same bytes meanwhile: then the image is there.
    QSqlQuery check(db);
    if (runQuery(check, QStringLiteral("select img_id from image where img_id = :imageId"),
                 {{QStringLiteral(":imageId"), imageId}}) &&
        check.next())
        return imageId;
    return QString();
}

// Removes the thumbnail that belongs to the reference and stores the new one as a single
// transaction. An empty result means that the earlier thumbnail is still there.
QString DbFile::replaceImageForReference(const QByteArray &bytes, const QString &referenceId)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QString();
    QSqlDatabase db = connector.database();
    // The earlier thumbnail goes only when the new one is stored.
    if (!db.transaction()) {
        qWarning() << "DbFile::replaceImageForReference() - failed to begin transaction" << db.lastError();
        return QString();
    }
    const QString previousId = imageIdForReference(db, referenceId);
    bool ok = previousId.isEmpty() || deleteImage(db, previousId);
    // The overload with a connection is used, so the insert belongs to the transaction begun
    // above. A failed delete skips it.
    const QString imageId = ok ? addImage(db, bytes, ThumbnailImage, referenceId) : QString();
    ok = ok && !imageId.isEmpty();
    if (!ok) {
        db.rollback();
        return QString();
    }
    if (!db.commit()) {
        qWarning() << "DbFile::replaceImageForReference() - failed to commit transaction" << db.lastError();
        db.rollback();
        return QString();
    }
    return imageId;
}

QByteArray DbFile::imageData(const QString &imageId, int *type)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QByteArray();
    QByteArray bytes;
    // Decryption depends on the type read from the row, not on an assumption of the caller.
    int storedType = 0;
    {
        QSqlQuery query(connector.database());
        // A row larger than the bound reads as no row.
        if (!runQuery(
                query,
                QStringLiteral("select img_data, img_type from image where img_id = :imageId and "
                               "length(img_data) <= :maximum"),
                {{QStringLiteral(":imageId"), imageId}, {QStringLiteral(":maximum"), MaximumBlobBytes}}) ||
            !query.next())
            return QByteArray();
        bytes = query.value(0).toByteArray();
        storedType = query.value(1).toInt();
    }
    if (bytes.isEmpty())
        return QByteArray();
    if (isEncryptedImageType(storedType)) {
        bool decrypted = false;
        bytes = decryptDocumentData(bytes, &decrypted);
        if (!decrypted) {
            qWarning() << "DbFile::imageData() - the image does not decrypt:" << imageId;
            return QByteArray();
        }
    }
    // Written only on success; after an empty result the caller's variable has its old value.
    if (type)
        *type = storedType;
    return bytes;
}

bool DbFile::hasImage(const QString &imageId)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlQuery query(connector.database());
    // A statement that runs without a row is no error, so the answer needs next() as well.
    return runQuery(query, QStringLiteral("select img_id from image where img_id = :imageId"),
                    {{QStringLiteral(":imageId"), imageId}}) &&
           query.next();
}

QStringList DbFile::imageIds(int type)
{
    DbFileConnector connector(this);
    QStringList ids;
    if (!connector.isValid())
        return ids;
    QSqlQuery query(connector.database());
    if (!runQuery(query, QStringLiteral("select img_id from image where img_type = :imageType"),
                  {{QStringLiteral(":imageType"), type}}))
        return ids;
    while (query.next())
        ids.append(query.value(0).toString());
    return ids;
}

// Answers from the stored columns without loading the image's bytes. An unknown id gives an
// invalid size.
QSize DbFile::imageSize(const QString &imageId)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QSize();
    QSqlQuery query(connector.database());
    if (!runQuery(query, QStringLiteral("select img_width, img_height from image where img_id = :imageId"),
                  {{QStringLiteral(":imageId"), imageId}}) ||
        !query.next())
        return QSize();
    return QSize(query.value(0).toInt(), query.value(1).toInt());
}

QString DbFile::imageIdForReference(const QString &referenceId)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return QString();
    return imageIdForReference(connector.database(), referenceId);
}

// Takes the first row found; the empty result stands both for no such image and for a failed
// query.
QString DbFile::imageIdForReference(const QSqlDatabase &db, const QString &referenceId)
{
    QSqlQuery query(db);
    if (!runQuery(query, QStringLiteral("select img_id from image where img_refid = :thumbnailRefId"),
                  {{QStringLiteral(":thumbnailRefId"), referenceId}}) ||
        !query.next())
        return QString();
    return query.value(0).toString();
}

bool DbFile::setImageReference(const QSqlDatabase &db, const QString &imageId, const QString &referenceId)
{
    QSqlQuery query(db);
    return runQuery(query, QStringLiteral("update image set img_refid = :imageRefId where img_id = :imageId"),
                    {{QStringLiteral(":imageRefId"), referenceId}, {QStringLiteral(":imageId"), imageId}});
}

bool DbFile::deleteImage(const QString &imageId)
{
    if (imageId.isEmpty())
        return false;
    DbFileConnector connector(this);
    return connector.isValid() && deleteImage(connector.database(), imageId);
}

// Success means that the statement ran. Deleting an id that is not there is no failure, and
// replaceImageForReference can rely on that.
bool DbFile::deleteImage(const QSqlDatabase &db, const QString &imageId)
{
    if (imageId.isEmpty())
        return false;
    QSqlQuery query(db);
    return runQuery(query, QStringLiteral("delete from image where img_id = :imageId"),
                    {{QStringLiteral(":imageId"), imageId}});
}

bool DbFile::deleteImages(const QStringList &imageIds)
{
    if (imageIds.isEmpty())
        return false;
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlDatabase db = connector.database();
    const QString statement = QStringLiteral("delete from image where img_id = :imageId");
    // One transaction: the batch is deleted as a whole or not at all.
    const bool inTransaction = db.transaction();
    // When no transaction could be begun, the batch still runs, but then without the common commit
    // and rollback below.
    bool ok = false;
    {
        QSqlQuery query(db);
        if (query.prepare(statement)) {
            // A list bound to one placeholder makes execBatch run the statement once for each id.
            query.bindValue(QStringLiteral(":imageId"), QVariantList(imageIds.cbegin(), imageIds.cend()));
            ok = query.execBatch();
        }
        if (!ok) {
            // Reported here rather than through execQuery, whose log would carry the bound list;
            // the number of ids is enough.
            const QSqlError error = query.lastError();
            qWarning() << "error executing statement: " << statement << "boundValues"
                       << QStringLiteral("%1 image ids").arg(imageIds.size());
            qWarning() << error;
            checkCorruption(error);
        }
    }
    if (inTransaction) {
        // A failed commit turns the result to false first, so the rollback that follows covers
        // this case as well.
        if (ok && !db.commit()) {
            qWarning() << "DbFile::deleteImages() - failed to commit transaction" << db.lastError();
            ok = false;
        }
        if (!ok)
            db.rollback();
    }
    // Runs after a failure too: the cache is given the sizes of the images that are in the table
    // now.
    cacheImageSizes(db);
    return ok;
}

void DbFile::removeUnusedImages(const QSet<QString> &usedImageIds, const QSet<QString> &usedExternalImageIds)
{
    // An image is in use when either kind of reference names it, whatever type it was stored as.
    QStringList unused;
    // Thumbnails are left out because they belong to a document through their reference and appear
    // in neither set. Two empty sets delete every image of the four listed types, so both must be
    // complete before the call.
    for (const int type : {ExternalImage, PhotoImage, ThemeBackgroundImage, ThemeStickerImage}) {
        const QStringList ids = imageIds(type);
        for (const QString &id : ids) {
            if (!usedImageIds.contains(id) && !usedExternalImageIds.contains(id))
                unused.append(id);
        }
    }
    if (!unused.isEmpty())
        deleteImages(unused);
}

void DbFile::cacheImageSizes(const QSqlDatabase &db)
{
    // Hands each stored size to the registered cache; entries for images that are gone are not
    // taken out here.
    ImageSizeCache cache;
    {
        QMutexLocker lock(&hookMutex());
        cache = imageSizeCache();
    }
    if (!cache)
        return;
    QSqlQuery query(db);
    if (!runQuery(query, QStringLiteral("select img_width, img_height, img_id from image")))
        return;
    while (query.next())
        cache(query.value(2).toString(), QSize(query.value(0).toInt(), query.value(1).toInt()));
}

// ---- face record ----------------------------------------------------------------------------

bool DbFile::hasFaceStateColumn(const QSqlDatabase &db, bool *ok)
{
    // face_state is the last of the three columns to be added, so its presence stands for the
    // others. A query that failed is told apart from a missing column through the flag.
    QSqlQuery query(db);
    *ok = runQuery(query, QStringLiteral("PRAGMA table_info(image)"));
    if (!*ok)
        return false;
    while (query.next()) {
        if (query.value(1).toString() == kFaceStateColumn)
            return true;
    }
    return false;
}

// 0 means not yet known, 1 that the columns are missing and 2 that they exist. The table is asked
// until an answer is stored, and a failed query leaves 0, so the next call asks again.
int DbFile::faceColumnState(const QSqlDatabase &db)
{
    const int state = mFaceColumnState.loadAcquire();
    if (state != 0)
        return state;
    bool ok = false;
    const bool present = hasFaceStateColumn(db, &ok);
    if (!ok)
        return 0;
    // Stores only over a 0. If ensureFaceColumns added the columns meanwhile and stored 2, the
    // older finding of 1 does not overwrite it, and the value read back is 2.
    mFaceColumnState.testAndSetOrdered(0, present ? 2 : 1);
    return mFaceColumnState.loadAcquire();
}

DbFile::FaceInfo DbFile::faceInfo(const QString &imageId)
{
    if (imageId.isEmpty())
        return FaceInfo();
    DbFileConnector connector(this);
    if (!connector.isValid())
        return FaceInfo();
    const QSqlDatabase db = connector.database();
    // Reading does not add columns: a file without them simply has no records.
    if (faceColumnState(db) != 2)
        return FaceInfo();
    QSqlQuery query(db);
    // A null face_state means that no record was stored for the image, so the default record is
    // returned, as for an unknown id.
    if (!runQuery(query,
                  QStringLiteral("select face_cx, face_cy, face_state from image where img_id = :imageId"),
                  {{QStringLiteral(":imageId"), imageId}}) ||
        !query.next() || query.value(2).isNull())
        return FaceInfo();
    FaceInfo info;
    info.faceState = query.value(2).toInt();
    // A record has a centre only if both coordinates are there. One null is enough for kind 1, a
    // state without a centre.
    if (query.value(0).isNull() || query.value(1).isNull()) {
        info.kind = 1;
    } else {
        info.kind = 2;
        info.centerX = query.value(0).toDouble();
        info.centerY = query.value(1).toDouble();
    }
    return info;
}

bool DbFile::setFaceInfo(const QString &imageId, const FaceInfo &info)
{
    // Kind 0 stands for no record, and there is nothing to write for it.
    if (imageId.isEmpty() || info.kind == 0)
        return false;
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    const QSqlDatabase db = connector.database();
    if (!ensureFaceColumns(db))
        return false;
    const QVariant noValue(QMetaType::fromType<double>());
    // For a record without a centre both coordinates are set to null, which also clears a centre
    // stored earlier.
    const bool withCenter = info.kind == 2;
    QSqlQuery query(db);
    return runQuery(query,
                    QStringLiteral("update image set face_cx = :cx, face_cy = :cy, face_state = :state where "
                                   "img_id = :imageId"),
                    {{QStringLiteral(":cx"), withCenter ? QVariant(info.centerX) : noValue},
                     {QStringLiteral(":cy"), withCenter ? QVariant(info.centerY) : noValue},
                     {QStringLiteral(":state"), info.faceState},
                     {QStringLiteral(":imageId"), imageId}});
}

bool DbFile::setFaceInfos(const QList<QPair<QString, FaceInfo>> &records)
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlDatabase db = connector.database();
    // The columns are added before the transaction begins. Inside it, a rollback would take them
    // away again while mFaceColumnState already says that they exist.
    if (!ensureFaceColumns(db))
        return false;
    if (!db.transaction()) {
        qWarning() << "DbFile::setFaceInfos() - failed to begin transaction" << db.lastError();
        return false;
    }
    // The nested connectors of setFaceInfo share this thread's connection, so the updates run
    // inside the transaction.
    for (const auto &record : records) {
        // A record of kind 0 is passed over, whereas another one that fails undoes the whole list.
        if (record.second.kind != 0 && !setFaceInfo(record.first, record.second)) {
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        qWarning() << "DbFile::setFaceInfos() - failed to commit transaction" << db.lastError();
        db.rollback();
        return false;
    }
    return true;
}

bool DbFile::ensureFaceColumns(const QSqlDatabase &db)
{
    // The usual case costs one atomic read. It comes before the lock, and the table is asked again
    // under it, because another thread may have added the columns while this one waited.
    if (mFaceColumnState.loadAcquire() == 2)
        return true;
    QMutexLocker lock(&mFaceColumnLock);
    bool ok = false;
    if (hasFaceStateColumn(db, &ok)) {
        mFaceColumnState.storeRelease(2);
        return true;
    }
    if (!ok)
        return false;

    // An earlier attempt may have stopped after the first column, so the names present are read
    // and only the missing ones are added.
    QStringList columns;
    {
        QSqlQuery query(db);
        if (!runQuery(query, QStringLiteral("PRAGMA table_info(image)")))
            return false;
        while (query.next())
            columns.append(query.value(1).toString());
    }
    int added = 0;
    // The order matters: face_state comes last, because hasFaceStateColumn takes it as the sign
    // that all three are there.
    for (const QString &definition : {QStringLiteral("face_cx REAL"), QStringLiteral("face_cy REAL"),
                                      QStringLiteral("face_state INTEGER")}) {
        // The first word of the definition is the name: "face_cx REAL" gives "face_cx".
        const QString column = definition.section(QLatin1Char(' '), 0, 0);
        if (columns.contains(column))
            continue;
        // Stops at the first failure, so that face_state is not added when a coordinate's column
        // could not be.
        if (!execStatement(db, QStringLiteral("ALTER TABLE image ADD COLUMN %1").arg(definition)))
            break;
        ++added;
    }
    // The table decides, not the count of additions: a statement also fails when another
    // connection has just added the column, and then everything needed is there.
    const bool present = hasFaceStateColumn(db, &ok);
    // Stores 0 rather than 1 after a failure, so a later call tries again.
    mFaceColumnState.storeRelease(present ? 2 : 0);
    if (!present) {
        qWarning() << "DbFile::ensureFaceColumns() - could not add face columns to" << workingPath();
        return false;
    }
    if (added > 0)
        qInfo() << "DbFile::ensureFaceColumns() - added" << added << "face columns to" << workingPath();
    return true;
}

// ---- save-as, write probe, VACUUM, corruption report ----------------------------------------

bool DbFile::copyOpen(const QString &path, QString &error, const std::function<bool()> &writeCopy)
{
    // The document already lives there. Nothing is copied, and writeCopy is not called.
    if (path == mFileName)
        return true;
    // These values are taken before close, which clears them; the way back at the end needs them.
    QString source = mFileName;
    // What the source is to the user: a write-protected file's private copy stays that copy.
    const QString sourceOpenedPath = mOpenedPath;
    const bool sourceIsTempFile = mIsTempFile;
    const bool sourceIsReadOnly = mIsReadOnly;
    const QString part = path + kPartSuffix;
    const QString previous = path + kPreviousSuffix;

    // A part file left by an interrupted save would make copyToNewFile fail, since it refuses an
    // existing target.
    QFile::remove(part);
    if (QFileInfo::exists(previous)) {
        // Left by an interrupted save-as: the file at the target wins, else it is the target.
        if (QFileInfo::exists(path)) {
            QFile::remove(previous);
        } else {
            QString reason;
            if (!renameFile(previous, path, &reason))
                qWarning() << "DbFile::copyOpen() - cannot restore left over previous version" << previous;
        }
    }

    // Another file has taken the working file's path (a sync client, a copy put over it): the
    // project lives on only in the open connection, and the file at the path is not ours. A copy
    // made through the connection is the source, and the document's file should the save fail.
    QString rescued;
    // The test must come before close: the open connection is the only way to the replaced
    // project, and reset forgets the recorded identity.
    if (QFileInfo::exists(source) && !workingFileUnchanged()) {
        rescued = TempFileManager::createTempFileName(QString(), QString());
        QString reason;
        if (rescued.isEmpty() || !copyThroughConnection(rescued, &reason)) {
            if (!rescued.isEmpty())
                QFile::remove(rescued);
            error = translated(QT_TRANSLATE_NOOP("DbFile", "Cannot create a copy of the file: %1\n%2"))
                        .arg(path, reason);
            return false;
        }
        qWarning() << "DbFile::copyOpen() - the working file was replaced; saving the open project from"
                   << rescued;
        // From here the rescued copy takes the part of the working file, both as the source and as
        // the file reopened after a failure.
        source = rescued;
    }

    // With the connections closed the file is copied at rest, without a write from this object in
    // between.
    close();
    // These flags record how far the exchange got: movedAside that the old file was set aside,
    // inPlace that the copy has the target's name. The undoing below depends on them.
    bool movedAside = false;
    bool inPlace = false;
    bool ok = false;
    QString reason;
    // The exchange runs in this order: copy to the part file, open and test it, write the
    // document, set the old file aside, rename the part, open the result. Each branch is a step
    // that failed, except the one that sets ok.
    if (!copyToNewFile(source, part, &reason)) {
        error = translated(QT_TRANSLATE_NOOP("DbFile", "Cannot create a copy of the file: %1\n%2"))
                    .arg(path, reason);
    } else {
        // The copy must open (and be repaired or upgraded like any file) and take writes.
        const bool usable =
            open(part, error) != NoDocument && !copyOpenFails(CopyOpenStep::Probe) && probeWritable();
        // The document is written before the copy takes the place of the file at the target,
        // so that a write that fails leaves that file as it was.
        const bool written = usable && (!writeCopy || writeCopy());
        // Closes the part file before it is renamed, so that the connections do not refer to a
        // name that is gone.
        close();
        if (!usable) {
            if (error.isEmpty())
                error = translated(QT_TRANSLATE_NOOP("DbFile", "The folder cannot be used for saving:\n%1"))
                            .arg(QFileInfo(path).absolutePath());
        } else if (!written) {
            // The caller's error text is not set here; the log alone names this case.
            qWarning() << "DbFile::copyOpen() - the document could not be written into the copy for" << path;
        } else if (QFileInfo(path).isDir() ||
                   (QFileInfo::exists(path) && !(movedAside = renameFile(path, previous, &reason)))) {
            // A folder is never moved aside in place of a file.
            if (QFileInfo(path).isDir())
                reason = QString::fromLocal8Bit(strerror(EISDIR));
            error = translated(QT_TRANSLATE_NOOP("DbFile", "Cannot replace the existing file: %1\n%2"))
                        .arg(path, reason);
        } else if (!(inPlace = renameFile(part, path, &reason))) {
            error =
                translated(QT_TRANSLATE_NOOP("DbFile", "Cannot create the file: %1\n%2")).arg(path, reason);
        } else if (!copyOpenFails(CopyOpenStep::FinalOpen) && open(path, error) != NoDocument) {
            // The old version is deleted only now that the new file has opened under its final
            // name. Until then it is the way back.
            QFile::remove(previous);
            ok = true;
        } else if (error.isEmpty()) {
            error = translated(QT_TRANSLATE_NOOP("DbFile", "The File has not a valid format."));
        }
    }
    if (ok) {
        // The rescued copy has served as the source and is no longer needed.
        if (!rescued.isEmpty())
            QFile::remove(rescued);
        return true;
    }

    // The final open may have failed with the target's path still set, so it is closed before its
    // file is removed.
    close();
    QFile::remove(part);
    // The target is left as it was: the copy put in its place goes again.
    if (inPlace || movedAside)
        QFile::remove(path);
    // Runs after the copy was removed, because the rename would fail while the target's name is
    // taken. If it fails even so, the next open or save-as of this path finds the file under its
    // suffix.
    if (movedAside) {
        if (!renameFile(previous, path, &reason))
            qWarning() << "DbFile::copyOpen() - cannot restore previous version of" << path << "it is left as"
                       << previous;
    }
    QString reopenError;
    // The document goes back to its source file. The text of this open is kept apart, so the error
    // already set for the caller stays.
    if (open(source, reopenError) == NoDocument) {
        qWarning() << "DbFile::copyOpen() - cannot reopen source file" << source << reopenError;
    } else {
        // The private copy of a write-protected file opens like an ordinary writable file. Putting
        // the three values back lets userPath name the user's file again.
        mOpenedPath = sourceOpenedPath;
        mIsTempFile = sourceIsTempFile;
        mIsReadOnly = sourceIsReadOnly;
    }
    return false;
}

bool DbFile::copyThroughConnection(const QString &target, QString *reason)
{
    DbFileConnector connector(this);
    if (!connector.isValid()) {
        *reason = QStringLiteral("no connection");
        return false;
    }
    QSqlQuery query(connector.database());
    // VACUUM INTO writes what the connection sees into a new file and leaves the open one alone.
    // SQLite refuses a target that already has content.
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(target);
    if (!query.exec()) {
        *reason = query.lastError().text();
        return false;
    }
    return true;
}

// Finds out whether the file takes writes by making one and rolling it back, since permissions
// alone do not tell.
bool DbFile::probeWritable()
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return false;
    QSqlDatabase db = connector.database();
    if (!db.transaction()) {
        qWarning() << "DbFile::probeWritable() - failed to begin transaction" << db.lastError();
        return false;
    }
    // The drop comes first because the create would fail in a file that already has a table of
    // this name. The rollback brings such a table back.
    const bool ok = execStatement(db, QStringLiteral("drop table if exists write_probe")) &&
                    execStatement(db, QStringLiteral("create table write_probe (id integer primary key)"));
    // Without the rollback the probe's table could stay in the file, so its failure counts as not
    // writable, whatever the statements gave.
    if (!db.rollback()) {
        qWarning() << "DbFile::probeWritable() - failed to roll back transaction" << db.lastError();
        return false;
    }
    return ok;
}

DbFile::VacuumResult DbFile::vacuum()
{
    DbFileConnector connector(this);
    if (!connector.isValid())
        return VacuumResult();
    return vacuum(connector.database());
}

// Compacts the file only if the free pages promise more than the threshold. It must be called
// outside a transaction, where SQLite refuses VACUUM. The sizes before and after are read from the
// file system.
DbFile::VacuumResult DbFile::vacuum(const QSqlDatabase &db)
{
    VacuumResult result;
    result.fileName = workingPath();
    result.sizeBefore = QFileInfo(result.fileName).size();
    QElapsedTimer timer;
    timer.start();
    result.estimatedFreeable = freeableBytes(db);
    if (result.estimatedFreeable > VacuumThresholdBytes) {
        std::function<void(const QString &)> hook;
        {
            QMutexLocker lock(&hookMutex());
            hook = vacuumHook();
        }
        if (hook)
            hook(result.fileName);
        // Three outcomes follow: neither flag set means skipped, performed means done, failed
        // means tried without success. toString tells them apart in that way.
        result.performed = execStatement(db, QStringLiteral("VACUUM"));
        result.failed = !result.performed;
    }
    result.elapsed = timer.elapsed();
    result.sizeAfter = QFileInfo(result.fileName).size();
    qInfo().noquote() << result.toString();
    return result;
}

bool DbFile::shouldVacuum()
{
    DbFileConnector connector(this);
    return connector.isValid() && freeableBytes(connector.database()) > VacuumThresholdBytes;
}

quint64 DbFile::freeableBytes(const QSqlDatabase &db)
{
    const auto pragmaValue = [&](const QString &statement, quint64 *value) {
        QSqlQuery query(db);
        if (!runQuery(query, statement) || !query.next())
            return false;
        bool ok = false;
        *value = query.value(0).toULongLong(&ok);
        return ok;
    };
    quint64 pages = 0;
    quint64 pageSize = 0;
    // If either value cannot be read the result is 0, which stays below the threshold, so no
    // VACUUM is started on a guess.
    if (!pragmaValue(QStringLiteral("PRAGMA freelist_count"), &pages) ||
        !pragmaValue(QStringLiteral("PRAGMA page_size"), &pageSize))
        return 0;
    // For example, 100 free pages of 4096 bytes give 409600 bytes.
    return pages * pageSize;
}

qint64 DbFile::availableSpace() const
{
    const QString path = workingPath();
    if (path.isEmpty())
        return 0;
    std::function<qint64(const QString &)> space;
    {
        QMutexLocker lock(&hookMutex());
        space = availableSpaceOverride();
    }
    if (space)
        return space(path);
    // The volume is asked through the file's folder, which exists even while the file itself is
    // missing.
    return QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable();
}

bool DbFile::hasAvailableSpace(qint64 bytes) const
{
    return availableSpace() >= bytes;
}

QString DbFile::VacuumResult::toString() const
{
    if (failed)
        return QStringLiteral("[VACUUM] %1: failed (DB busy or error)").arg(fileName);
    if (!performed)
        return QStringLiteral("[VACUUM] %1: skipped").arg(fileName);
    // Can be negative when the file grew meanwhile, so the value is signed.
    const qint64 freed = sizeBefore - sizeAfter;
    // The test avoids a division by zero when the size could not be read. A file that goes from
    // 10485760 to 7864320 bytes freed 2.5MB, or 25.0 percent.
    const double share = sizeBefore > 0 ? double(freed) * 100.0 / double(sizeBefore) : 0.0;
    // The texts are given in one call, which replaces the places in a single pass. A file name
    // that itself contains something like %2 is therefore left as it is.
    return QStringLiteral("[VACUUM] %1: %2 -> %3, freed %4 (%5%), estimated freeable: %6, elapsed: %7s")
        .arg(fileName, megabytes(sizeBefore), megabytes(sizeAfter), megabytes(freed),
             QString::number(share, 'f', 1), megabytes(qint64(estimatedFreeable)),
             QString::number(double(elapsed) / 1000.0, 'f', 1));
}

void DbFile::checkCorruption(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // SQLite's result codes 11 (database corrupt) and 26 (not a database); other errors, such as a
    // busy file, do not say that the file is damaged.
    if (code != QLatin1String("11") && code != QLatin1String("26"))
        return;
    // The exchange gives 0 to the first caller only, so threads that meet the damage together
    // write one report. reset allows another for the next file.
    if (mCorruptionReported.fetchAndStoreOrdered(1) != 0)
        return;
    qCritical() << "database is corrupt:" << workingPath() << error;
    qCritical().noquote() << "corruption report:\n   " << statusReport();
}

// Gathers what helps to explain a damaged file: its size and date, SQLite's side files, the
// volume, the calling thread and the open connections. It can be called from a worker thread, so
// the path comes from workingPath.
QString DbFile::statusReport() const
{
    const QString path = workingPath();
    const QFileInfo info(path);
    const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList lines;
    lines << QStringLiteral("file=%1").arg(path);
    lines << QStringLiteral("exists=%1 size=%2 modified=%3")
                 .arg(flag(info.exists()))
                 .arg(info.size())
                 .arg(info.lastModified().toString(Qt::ISODate));
    lines << QStringLiteral("isTempFile=%1 isReadOnly=%2 wasRestored=%3")
                 .arg(flag(mIsTempFile || isInTempDirectory(path)), flag(mIsReadOnly), flag(mWasRestored));
    for (const QString &suffix :
         {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        const QFileInfo side(path + suffix);
        if (side.exists())
            lines << QStringLiteral("%1=%2 bytes").arg(suffix).arg(side.size());
    }
    const QStorageInfo volume(info.absolutePath());
    lines << QStringLiteral("volume=%1 fs=%2 mountedOn=%3 available=%4")
                 .arg(QString::fromLocal8Bit(volume.device()),
                      QString::fromLocal8Bit(volume.fileSystemType()), volume.rootPath())
                 .arg(volume.bytesAvailable());
    const QCoreApplication *app = QCoreApplication::instance();
    const bool mainThread = app && app->thread() == QThread::currentThread();
    lines << QStringLiteral("thread=%1 isMainThread=%2 pendingClose=%3")
                 .arg(quintptr(QThread::currentThreadId()))
                 .arg(mainThread ? QStringLiteral("true") : QStringLiteral("false"))
                 .arg(mConnections->pendingClose.loadAcquire());
    // Waits at most 50 ms, because the report may be made while another thread opens or closes
    // connections. A line without the names is better than a report that hangs.
    if (mConnections->lock.tryLock(50)) {
        const QStringList names = mConnections->names;
        mConnections->lock.unlock();
        lines
            << QStringLiteral("connections=%1 [%2]").arg(names.size()).arg(names.join(QStringLiteral(", ")));
    } else {
        lines << QStringLiteral("connections=<lock busy, another thread is opening or closing connections>");
    }
    return lines.join(QStringLiteral("\n    "));
}

// ---- statement runners ----------------------------------------------------------------------

bool DbFile::execQuery(QSqlQuery &query)
{
    if (query.exec())
        return true;
    // A statement that did not get as far as running has no executed text; the last one given is
    // logged instead.
    QString text = query.executedQuery();
    if (text.isEmpty())
        text = query.lastQuery();
    const QSqlError error = query.lastError();
    qWarning() << "error executing statement: " << text << "boundValues" << boundValuesText(query);
    qWarning() << error;
    checkCorruption(error);
    return false;
}

bool DbFile::execStatement(const QSqlDatabase &db, const QString &statement)
{
    // For statements without values; it has no result set to hand out, only success or failure.
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    const QSqlError error = query.lastError();
    qWarning() << "error executing statement: " << statement;
    qWarning() << error;
    checkCorruption(error);
    return false;
}

bool DbFile::runQuery(QSqlQuery &query, const QString &statement,
                      const QList<QPair<QString, QVariant>> &values)
{
    // Has to be set before the query runs. The driver then keeps no earlier rows, so walking over
    // large blobs does not pile them up; in return the callers may only step forward with next().
    query.setForwardOnly(true);
    // A missing table or column already shows up here, before a value is bound, so the statement
    // alone is logged.
    if (!query.prepare(statement)) {
        const QSqlError error = query.lastError();
        qWarning() << "error executing statement: " << statement;
        qWarning() << error;
        checkCorruption(error);
        return false;
    }
    for (const auto &value : values)
        query.bindValue(value.first, value.second);
    return execQuery(query);
}

QString DbFile::boundValuesText(const QSqlQuery &query)
{
    QStringList texts;
    const QVariantList values = query.boundValues();
    for (const QVariant &value : values) {
        // Blobs appear with their size only, which keeps document and image bytes out of the log.
        // Other values are shortened.
        if (value.typeId() == QMetaType::QByteArray)
            texts.append(QStringLiteral("QByteArray(%1 bytes)").arg(value.toByteArray().size()));
        else
            texts.append(LogText::shortened(value.toString()));
    }
    return texts.join(QStringLiteral(", "));
}

// Asks the library how it was built. THREADSAFE=1 and THREADSAFE=2 give true; THREADSAFE=0, a
// missing entry and a failed query give false.
bool DbFile::isThreadSafe(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA compile_options")))
        return false;
    while (query.next()) {
        const QString option = query.value(0).toString();
        if (option.contains(QLatin1String("THREADSAFE")))
            return option.contains(QLatin1String("=1")) || option.contains(QLatin1String("=2"));
    }
    return false;
}

// ---- temporary folder -----------------------------------------------------------------------

QString DbFile::userPath() const
{
    // Comes first because the working file of a write-protected document is itself a temporary one
    // and would otherwise give an empty path.
    if (mIsReadOnly && !mOpenedPath.isEmpty())
        return mOpenedPath;
    // A document without a place of its own, new or opened from the temporary folder, has no path
    // to show.
    if (mIsTempFile || isInTempDirectory(mFileName))
        return QString();
    return mFileName;
}

bool DbFile::isInTempDirectory(const QString &path)
{
    if (path.isEmpty())
        return false;
    // The canonical form resolves links, so a temporary folder reached through a link compares
    // equal to its real place.
    const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
    if (temp.isEmpty())
        return false;
    const QString parent = QFileInfo(path).absolutePath();
    // The folder is resolved rather than the file, which may not exist yet. If the folder is
    // missing as well, its cleaned path has to do.
    QString folder = QFileInfo(parent).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(parent);
    // The closing slash keeps neighbours apart: with "/tmp" as the temporary folder, "/tmp/a" lies
    // inside it, but "/tmpfiles" does not.
    const QString prefix = temp.endsWith(QLatin1Char('/')) ? temp : temp + QLatin1Char('/');
    return folder == temp || folder.startsWith(prefix);
}
