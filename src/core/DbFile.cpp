// The project file: schema, creating, opening with structure check and repair, version gate,
// statement runners.
#include "core/DbFile.h"

#include "core/DbFileConnector.h"
#include "core/TempFileManager.h"
#include "core/Version.h"
#include "util/LogText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kInfoTable = QStringLiteral("info");
const QString kDocumentTable = QStringLiteral("document");
const QString kBackupTable = QStringLiteral("document_backup");
const QString kImageTable = QStringLiteral("image");
const QString kLegacyTable = QStringLiteral("files");

// Creation order of the tables.
const QStringList &tableOrder()
{
    static const QStringList order{kInfoTable, kDocumentTable, kBackupTable, kImageTable};
    return order;
}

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
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    bool ok = true;
    while (ok) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty()) {
            ok = in.error() == QFileDevice::NoError;
            break;
        }
        ok = out.write(chunk) == chunk.size();
    }
    ok = ok && out.flush();
    out.close();
    ok = ok && out.error() == QFileDevice::NoError;
    if (!ok)
        out.remove();
    return ok;
}

// Texts are marked with QT_TRANSLATE_NOOP in the context "DbFile" where they are used.
QString translated(const char *text)
{
    return QCoreApplication::translate("DbFile", text);
}

} // namespace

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
    static const QStringList statements{
        QStringLiteral("CREATE INDEX IF NOT EXISTS img_refid_index on image (img_refid)"),
    };
    return statements;
}

void DbFile::setWritableCheckForTesting(std::function<bool(const QString &)> check)
{
    QMutexLocker lock(&writableCheckMutex());
    writableCheck() = std::move(check);
}

// ---- lifecycle ------------------------------------------------------------------------------

bool DbFile::create(DocumentType type, QString &error)
{
    if (!mFileName.isEmpty())
        close();

    const QString path = TempFileManager::createTempFileName(QString(), QString());
    mIsTempFile = true;
    bool ok = false;
    if (openPath(path, true, error)) {
        DbFileConnector connector(this, true);
        if (connector.isValid()) {
            const QSqlDatabase db = connector.database();
            ok =
                createStructure(db, type) && ensureStructure(db, error, false) && mDocumentType != NoDocument;
        }
    }
    if (!ok && error.isEmpty())
        error = translated(QT_TRANSLATE_NOOP("DbFile", "The File has not a valid format."));
    return ok;
}

int DbFile::open(const QString &path, QString &error)
{
    if (!mFileName.isEmpty() && path == mFileName)
        return mDocumentType;
    if (!mFileName.isEmpty())
        close();

    if (openPath(path, false, error)) {
        DbFileConnector connector(this);
        // A stored type 0 is no document either: it fails with a text like any other damage.
        if (connector.isValid() && ensureStructure(connector.database(), error, false) &&
            mDocumentType != NoDocument)
            return mDocumentType;
    }
    if (error.isEmpty())
        error = translated(QT_TRANSLATE_NOOP("DbFile", "The File has not a valid format."));
    return NoDocument;
}

QString DbFile::close()
{
    const QString path = mFileName;
    if (!path.isEmpty())
        DbFileConnector::closeAllConnections(this);
    reset();
    return path;
}

QString DbFile::closeConnections()
{
    DbFileConnector::closeAllConnections(this);
    return mFileName;
}

void DbFile::reset()
{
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
    mCorruptionReported.storeRelaxed(0);
    mFaceColumnState.storeRelaxed(0);
}

void DbFile::setFileName(const QString &path)
{
    mFileName = path;
    QMutexLocker lock(&mConnections->lock);
    mConnections->path = path;
}

QStringList DbFile::connectionNames() const
{
    QMutexLocker lock(&mConnections->lock);
    return mConnections->names;
}

bool DbFile::openPath(const QString &path, bool createMode, QString &error)
{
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
    mIsReadOnly = !isWritableForProgram(path);
    if (!mIsReadOnly) {
        setFileName(path);
        return true;
    }

    // The file the user opened is never written: all work goes to a private copy.
    const QString copy = TempFileManager::createTempFileName(QString(), QString());
    if (copy.isEmpty())
        return false;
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

bool DbFile::createStructure(const QSqlDatabase &db, int type)
{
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
}

bool DbFile::ensureStructure(const QSqlDatabase &db, QString &error, bool secondPass)
{
    const QMap<QString, QString> &statements = tableStatements();
    QStringList present = db.tables();
    bool complete = true;
    for (const QString &table : tableOrder())
        complete = complete && present.contains(table);

    if (!complete) {
        // An old file gets its missing tables from the upgrade, which changes nothing when it fails.
        if (present.contains(kLegacyTable)) {
            if (!upgradeLegacyStructure(db, error))
                return false;
        } else {
            if (!present.contains(kBackupTable)) {
                execStatement(db, statements.value(kBackupTable));
                present.append(kBackupTable);
            }
            if (secondPass) {
                qInfo() << "DbFile::ensureStructure() - Invalid project structure!";
                error = translated(QT_TRANSLATE_NOOP("DbFile", "Invalid project structure!"));
                return false;
            }
            if (!present.contains(kImageTable))
                execStatement(db, statements.value(kImageTable));
            if (!present.contains(kDocumentTable) && execStatement(db, statements.value(kDocumentTable)))
                restoreBackup(1, db);
            if (!present.contains(kInfoTable) && execStatement(db, statements.value(kInfoTable)))
                insertInfo(db, ProjectDocument);
            return ensureStructure(db, error, true);
        }
    }

    QString version;
    int type = NoDocument;
    if (!readInfo(db, version, type))
        return false;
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

bool DbFile::readInfo(const QSqlDatabase &db, QString &version, int &type)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select * from info")) || !execQuery(query) || !query.next())
        return false;
    version = query.value(0).toString();
    type = query.value(1).toInt();
    return true;
}

bool DbFile::insertInfo(const QSqlDatabase &db, int type)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into info (version, doc_type) values (:version, :documentType)"));
    query.bindValue(QStringLiteral(":version"), currentVersion().toString());
    query.bindValue(QStringLiteral(":documentType"), type);
    return execQuery(query);
}

// Neither the backup restore nor the upgrade of the old single-table layout is available in
// this build: both report failure and change nothing, so a recreated document table stays
// empty and an old file is refused as it is.
bool DbFile::restoreBackup(int count, const QSqlDatabase &db)
{
    Q_UNUSED(count)
    Q_UNUSED(db)
    return false;
}

bool DbFile::upgradeLegacyStructure(const QSqlDatabase &db, QString &error)
{
    Q_UNUSED(db)
    Q_UNUSED(error)
    qInfo() << "DbFile::ensureStructure() - upgrade to new structure";
    return false;
}

// ---- statement runners ----------------------------------------------------------------------

bool DbFile::execQuery(QSqlQuery &query)
{
    if (query.exec())
        return true;
    QString text = query.executedQuery();
    if (text.isEmpty())
        text = query.lastQuery();
    qWarning() << "error executing statement: " << text << "boundValues" << boundValuesText(query);
    qWarning() << query.lastError();
    return false;
}

bool DbFile::execStatement(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    qWarning() << "error executing statement: " << statement;
    qWarning() << query.lastError();
    return false;
}

QString DbFile::boundValuesText(const QSqlQuery &query)
{
    QStringList texts;
    const QVariantList values = query.boundValues();
    for (const QVariant &value : values) {
        if (value.typeId() == QMetaType::QByteArray)
            texts.append(QStringLiteral("QByteArray(%1 bytes)").arg(value.toByteArray().size()));
        else
            texts.append(LogText::shortened(value.toString()));
    }
    return texts.join(QStringLiteral(", "));
}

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

bool DbFile::isInTempDirectory(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
    if (temp.isEmpty())
        return false;
    const QString parent = QFileInfo(path).absolutePath();
    QString folder = QFileInfo(parent).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(parent);
    const QString prefix = temp.endsWith(QLatin1Char('/')) ? temp : temp + QLatin1Char('/');
    return folder == temp || folder.startsWith(prefix);
}
