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
// close and closeConnections run on the GUI thread; the other operations on any thread. Every
// statement runs through `execQuery` or `execStatement`, which log failures.
#pragma once

#include <QAtomicInt>
#include <QMap>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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
    bool isTempFile() const { return mIsTempFile; }
    bool isReadOnly() const { return mIsReadOnly; }
    bool wasRestored() const { return mWasRestored; }
    int documentType() const { return mDocumentType; }

    // The names of the connections to this file that are open now.
    QStringList connectionNames() const;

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

    // Table name to its CREATE TABLE text, and the CREATE INDEX texts.
    static const QMap<QString, QString> &tableStatements();
    static const QStringList &indexStatements();

    // Test seam: decides whether a file is writable for the program (normally the file's own
    // permissions). An empty function restores the normal check.
    static void setWritableCheckForTesting(std::function<bool(const QString &path)> check);

private:
    friend class DbFileConnector;

    void setFileName(const QString &path);
    bool openPath(const QString &path, bool createMode, QString &error);
    bool createStructure(const QSqlDatabase &db, int type);
    bool ensureStructure(const QSqlDatabase &db, QString &error, bool secondPass);
    bool readInfo(const QSqlDatabase &db, QString &version, int &type);
    bool insertInfo(const QSqlDatabase &db, int type);

    // Row operations of the document and image tables that the structure check relies on.
    bool restoreBackup(int count, const QSqlDatabase &db);
    bool upgradeLegacyStructure(const QSqlDatabase &db, QString &error);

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
};
