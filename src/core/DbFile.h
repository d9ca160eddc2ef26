// The open project file: an SQLite database holding one document (a project or a theme pack)
// and its images.
//
// File format: four tables and one index, created with the texts of `tableStatements` and
// `indexStatements`. "info" holds one row with the version of the application that wrote it and
// the document type; "document" the current document, "document_backup" copies of earlier
// saves, "image" the images the document uses. Files of the old layout keep everything in one
// table "files" and are upgraded when opened.
//
// A `DbFile` works on one file on disk, its working path. New documents live in a temporary
// file; a file that is not writable for the program is opened from a private temporary copy,
// and the file the user opened is never written. Opening checks the structure, recreates
// missing tables once, and refuses files written by a newer version of the application.
//
// Every database access goes through a `DbFileConnector` of the calling thread. create, open,
// close, closeConnections, copyOpen and the document save run on the GUI thread; the other
// operations on any thread. Every statement runs through `execQuery` or `execStatement`, which
// log failures and report a corrupt database once per open file.
//
// Documents: every save writes the encrypted bytes as a new backup row and as the document row
// in one transaction and reads them back before it commits; at most six backups are kept. A
// document row that is missing, empty or does not decrypt is replaced by the newest backup.
//
// Images are stored once per content (the id is the MD5 of the bytes); theme-pack backgrounds
// and stickers are stored encrypted. The id and pixel size of new bytes come from the image
// pipeline through `setImageIdentification`, and sizes go back to its cache through
// `setImageSizeCache` (both registered by the image manager).
//
// Blobs read from a file are bounded by `MaximumBlobBytes`: a larger one counts as unreadable.
// A file is outside input: every connection works under `restrictConnection`, and a file whose
// schema holds anything this program does not write (a trigger, a view or virtual table in place
// of a table, a table of other columns) is refused when it is opened.
#pragma once

#include <QAtomicInt>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QSize>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QSqlError;
class QSqlQuery;
struct DbFileConnections;

class DbFile
{
public:
    // Stored in info.doc_type; 0 stands for no open file or a type not yet read.
    enum DocumentType : qint32
    {
        NoDocument = 0,
        ProjectDocument = 1,
        ThemePackDocument = 2,
    };

    // Image types of the image table.
    enum ImageType : int
    {
        PhotoImage = 0,           // a photo placed in the document
        ThumbnailImage = 1,       // the document's preview; img_refid is the document id
        ThemeBackgroundImage = 2, // stored encrypted
        ThemeStickerImage = 3,    // stored encrypted
        ExternalImage = 4,        // an item's external image
    };

    // The face detection record of an image.
    struct FaceInfo
    {
        qint32 kind = 0; // 0 no record, 1 detection done without a face centre, 2 centre known
        double centerX = 0;
        double centerY = 0;
        qint32 faceState = 0;
    };

    // What one VACUUM did.
    struct VacuumResult
    {
        QString fileName;
        qint64 sizeBefore = 0;
        qint64 sizeAfter = 0;
        quint64 estimatedFreeable = 0;
        qint64 elapsed = 0; // milliseconds
        bool performed = false;
        bool failed = false;

        // The log line: skipped, failed, or sizes, share freed and time taken.
        QString toString() const;
    };

    // Largest document or image blob read from a file (a larger one counts as unreadable).
    static constexpr qint64 MaximumBlobBytes = 512 * 1024 * 1024;
    // Largest string, blob or row a connection handles (SQLite's length limit): the largest blob
    // and room for the other values of its row.
    static constexpr int MaximumValueBytes = int(MaximumBlobBytes + 1024 * 1024);
    // The page cache of each connection, in KiB (SQLite's own default, which a file's header
    // could otherwise replace).
    static constexpr int PageCacheKib = 2000;
    // Backups kept beside the document row.
    static constexpr int MaximumBackupCount = 6;
    // VACUUM runs only when more than this many bytes are free in the file.
    static constexpr quint64 VacuumThresholdBytes = 1048576;

    DbFile();
    virtual ~DbFile();
    DbFile(const DbFile &) = delete;
    DbFile &operator=(const DbFile &) = delete;

    // Makes a new temporary file for a document of `type`. On failure `error` gets a
    // user-facing text (it is left alone on success).
    bool create(DocumentType type, QString &error);
    // Opens the file at `path`; the stored document type, or 0 with a text in `error`. The
    // path already open returns its type without reconnecting.
    int open(const QString &path, QString &error);
    // Closes every connection and resets all fields; returns the working path it had.
    QString close();
    // Closes every connection but stays on the file; the next connector reconnects.
    QString closeConnections();
    // Clears the paths, the flags, the document type and the connection names.
    void reset();

    QString fileName() const { return mFileName; }
    QString openedPath() const { return mOpenedPath; }
    // The path the user knows the file by: a write-protected file itself rather than its private
    // copy; empty while a new document lives in its temporary file.
    QString userPath() const;
    bool isTempFile() const { return mIsTempFile; }
    bool isReadOnly() const { return mIsReadOnly; }
    bool wasRestored() const { return mWasRestored; }
    int documentType() const { return mDocumentType; }
    // Whether SQLite has reported the file as damaged (corrupt or not a database) since it was
    // opened.
    bool isCorrupted() const { return mCorruptionReported.loadAcquire() != 0; }
    // Works on the file at `path` from now on (a file that moved on disk, found again). The path
    // already open returns whether a document is open. Otherwise the file at `path` must hold a
    // document of the same type: then every connection is closed and the new file is opened (as a
    // private copy when it is write-protected). On failure `error` says why and the file stays
    // as it was.
    bool relink(const QString &path, QString &error);

    // The names of the connections to this file that are open now.
    QStringList connectionNames() const;
    // The working path still names the file that was opened or created (same device and inode;
    // true where the platform does not tell).
    bool workingFileUnchanged() const;

    // ---- document and backups

    // Encrypts `data` and writes it as a new backup row and as the document row in one
    // transaction (GUI thread). False, with nothing written, when the id is empty, the encryption
    // fails, the working file was deleted or replaced since it was opened, a statement fails or
    // the stored bytes do not read back. `beforeCommit`, when given, is asked last, right before
    // the commit: false rolls the save back as well.
    bool setDocumentData(const QString &documentId, DocumentType type, const QByteArray &data,
                         const std::function<bool()> &beforeCommit = {});
    // Writes the document row only, with the bytes as they are to be stored (already encrypted),
    // inside the caller's transaction.
    bool setDocumentData(const QSqlDatabase &db, const QString &documentId, int type,
                         const QByteArray &storedBytes);
    // Drops all but the five newest backups (of that document in a theme-pack file) and adds one
    // with the stored bytes.
    bool writeBackup(const QSqlDatabase &db, const QString &documentId, int type,
                     const QByteArray &storedBytes);
    // The plain document bytes, empty when there are none. Unreadable data (no row, an empty row,
    // bytes that do not decrypt) is replaced once by the newest backup, which sets `wasRestored`.
    QByteArray documentData(const QString &documentId, bool secondTry = false);
    // Makes the `count`-th newest backup (1 = newest) the document row, deleting the newer
    // backups, in one transaction. The row takes `documentId`, or the backup's own id when it
    // is empty. False, with nothing changed, when there is no such backup or it does not
    // decrypt. A theme-pack file holds several documents: there a document id counts only that
    // document's backups and replaces only its row; the other documents stay as they are.
    bool restoreBackup(int count);
    bool restoreBackup(int count, const QSqlDatabase &db, const QString &documentId = QString());
    // The plain bytes of the `count`-th newest backup, empty when it is missing or unreadable.
    // In a file of several documents (a theme pack) a document id counts only that document's
    // backups.
    QByteArray backupData(int count, const QString &documentId = QString());
    // The id of the file's document, else that of its newest backup; empty without either.
    QString documentId();
    // Renames the document row and moves its thumbnail to the new id; backups keep the old id.
    bool changeDocumentId(const QString &oldId, const QString &newId);

    // ---- images

    // Stores the bytes under their MD5 id and returns the id; empty when they are no image or
    // cannot be stored. Bytes stored already keep their row; type 1 moves a thumbnail to the new
    // reference.
    // `face` (kind 1 or 2) is stored with a new row: setting it afterwards would write the whole
    // row, bytes and all, once more.
    QString addImage(const QByteArray &bytes, int type, const QString &referenceId,
                     const FaceInfo *face = nullptr);
    QString addImage(const QSqlDatabase &db, const QByteArray &bytes, int type, const QString &referenceId,
                     const FaceInfo *face = nullptr);
    // Stores the bytes as the one thumbnail of the reference, in place of an earlier one.
    QString replaceImageForReference(const QByteArray &bytes, const QString &referenceId);
    // The plain bytes of an image and, when there are any, its type.
    QByteArray imageData(const QString &imageId, int *type = nullptr);
    bool hasImage(const QString &imageId);
    QStringList imageIds(int type);
    // The stored pixel size; invalid for an image that is not stored.
    QSize imageSize(const QString &imageId);
    QString imageIdForReference(const QString &referenceId);
    QString imageIdForReference(const QSqlDatabase &db, const QString &referenceId);
    bool setImageReference(const QSqlDatabase &db, const QString &imageId, const QString &referenceId);
    // Nothing happens for an empty id.
    bool deleteImage(const QString &imageId);
    bool deleteImage(const QSqlDatabase &db, const QString &imageId);
    // Deletes the images in one batch, then hands the sizes of the remaining ones to the size
    // cache. Nothing happens for an empty list.
    bool deleteImages(const QStringList &imageIds);
    // Deletes the images of types 0, 2, 3 and 4 whose id is in neither set; thumbnails stay.
    void removeUnusedImages(const QSet<QString> &usedImageIds, const QSet<QString> &usedExternalImageIds);
    // Hands the stored size of every image to the size cache.
    void cacheImageSizes(const QSqlDatabase &db);

    FaceInfo faceInfo(const QString &imageId);
    // Stores the record (kind 1 or 2), adding the face columns to older files first.
    bool setFaceInfo(const QString &imageId, const FaceInfo &info);
    // Stores several records (each as setFaceInfo) in one transaction; records of kind 0 are
    // skipped. False, with nothing stored, when one of them cannot be written.
    bool setFaceInfos(const QList<QPair<QString, FaceInfo>> &records);
    // True when the image table has the face columns afterwards.
    bool ensureFaceColumns(const QSqlDatabase &db);

    // ---- the file as a whole

    // Saves under a new name: copies the working file to `path` (through a side file, keeping
    // the file that was there until the copy is in place) and works on it from then on.
    // `writeCopy`, when given, runs while the side file is open and writes the document into it;
    // false from it fails the whole step. On failure the file at `path` is as it was, the
    // document works on its earlier file again (still temporary or write-protected when it was),
    // and `error` gets a user-facing text (none when `writeCopy` failed: it reports itself).
    bool copyOpen(const QString &path, QString &error, const std::function<bool()> &writeCopy = {});
    // Whether SQLite can write in the file (a rolled-back table creation).
    bool probeWritable();
    // Shrinks the file when more than 1 MiB is free in it, and logs what it did.
    VacuumResult vacuum();
    VacuumResult vacuum(const QSqlDatabase &db);
    bool shouldVacuum();
    // Free pages times page size; 0 when either query fails.
    quint64 freeableBytes(const QSqlDatabase &db);
    // Bytes available to the user on the volume of the working file's folder.
    qint64 availableSpace() const;
    bool hasAvailableSpace(qint64 bytes) const;
    // Logs a diagnostic report, once per open file, when `error` says the database is corrupt
    // or not a database.
    void checkCorruption(const QSqlError &error);
    // The state of the file, its side files, its volume, the thread and the connections.
    QString statusReport() const;

    // ---- hooks of the image pipeline

    // Gives the id (MD5 hex) and pixel size of image bytes; false when they are no image.
    using ImageIdentification = std::function<bool(const QByteArray &bytes, QString &imageId, QSize &size)>;
    // Records an image's size where the size cache has no entry for it.
    using ImageSizeCache = std::function<void(const QString &imageId, const QSize &size)>;
    static void setImageIdentification(ImageIdentification identification);
    static void setImageSizeCache(ImageSizeCache cache);

    // Whether `path` lies in the system temporary folder (canonical paths, case-sensitive).
    static bool isInTempDirectory(const QString &path);

    // Execute a prepared query, or one statement without parameters on `db`. A failure is
    // logged as two warnings: the statement (with its bound values) and the SQL error.
    bool execQuery(QSqlQuery &query);
    bool execStatement(const QSqlDatabase &db, const QString &statement);
    // The bound values of `query` for a log line: joined with ", ", byte arrays by their size,
    // long texts cut.
    static QString boundValuesText(const QSqlQuery &query);

    // Whether the SQLite library behind `db` is built thread-safe.
    static bool isThreadSafe(const QSqlDatabase &db);
    // Puts an open connection under the limits for files from outside, before anything of the
    // file is read: SQLite's defensive mode, no trusted schema, no triggers and no views (a file
    // never brings SQL that runs), values up to MaximumValueBytes, a page cache of PageCacheKib,
    // no foreign-key actions and no check constraints. False when the library refuses a setting
    // (the connection must then not be used); a pragma the file's state refuses is left to the
    // structure check.
    static bool restrictConnection(const QSqlDatabase &db);

    // Table name to its CREATE TABLE text, and the CREATE INDEX texts.
    static const QMap<QString, QString> &tableStatements();
    static const QStringList &indexStatements();

    // Test seam: decides whether a file is writable for the program (normally the file's own
    // permissions). An empty function restores the normal check.
    static void setWritableCheckForTesting(std::function<bool(const QString &path)> check);
    // Test seam: a step of copyOpen fails when the function returns true for it.
    enum class CopyOpenStep
    {
        Probe,     // the write probe of the copy
        FinalOpen, // opening the copy under the target name
    };
    static void setCopyOpenFaultForTesting(std::function<bool(CopyOpenStep step)> fault);

private:
    friend class DbFileConnector;

    // A copy of the open file made through its connection (VACUUM INTO) at a path that does not
    // exist yet: the data of a working file whose path another file has taken.
    bool copyThroughConnection(const QString &target, QString *reason);
    void setFileName(const QString &path);
    bool openPath(const QString &path, bool createMode, QString &error);
    bool createStructure(const QSqlDatabase &db, int type);
    bool ensureStructure(const QSqlDatabase &db, QString &error, bool secondPass);
    // Whether the schema holds only what this program writes: no trigger, the tables of the
    // file format (and of the old layout) real tables with their columns, no generated columns,
    // no defaults that call functions and no indexes on expressions or with conditions.
    bool hasSoundSchema(const QSqlDatabase &db);
    bool readInfo(const QSqlDatabase &db, QString &version, int &type);
    bool insertInfo(const QSqlDatabase &db, int type);

    // Prepares `statement` on `query` (forward-only), binds the values by name and runs it
    // through `execQuery`; a failed prepare is logged and checked like a failed run.
    bool runQuery(QSqlQuery &query, const QString &statement,
                  const QList<QPair<QString, QVariant>> &values = {});
    bool upgradeLegacyStructure(const QSqlDatabase &db, QString &error);
    bool upgradeLegacyRows(const QSqlDatabase &db, QString &error);
    // Face column state of the open file: computed once, 0 when it could not be read.
    int faceColumnState(const QSqlDatabase &db);
    bool hasFaceStateColumn(const QSqlDatabase &db, bool *ok);
    // A theme-pack file: the pack and its designs are documents of their own, each with its own
    // backups.
    bool holdsSeveralDocuments() const { return mDocumentType == ThemePackDocument; }
    // The working path, read safely from any thread.
    QString workingPath() const;
    // Remembers which file the working path names now.
    void recordWorkingFile();
    // Deletes a journal that a writer killed before it changed the file left behind (SQLite
    // rolls hot journals back itself and leaves the others until the next write).
    void removeStaleJournal(const QSqlDatabase &db);
    // Renames a side file left by an interrupted save-as back to `path` when `path` is missing.
    static void restoreLeftOverPrevious(const QString &path);

    QString mFileName;
    QString mOpenedPath;
    bool mIsTempFile = false;
    bool mIsReadOnly = false;
    bool mWasRestored = false;
    qint32 mDocumentType = NoDocument;
    // Lock, wait condition, connection names and the closing flag, shared with the connectors.
    std::shared_ptr<DbFileConnections> mConnections;
    QAtomicInt mCorruptionReported;
    QAtomicInt mFaceColumnState;
    QMutex mFaceColumnLock;
    // Device and inode of the working file when it was opened (both 0: not known).
    quint64 mFileDevice = 0;
    quint64 mFileInode = 0;
};
