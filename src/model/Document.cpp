// Documents: opening, reading with the backup fall-back, saving, titles, albums and thumbnail.
#include "model/Document.h"

#include "core/AsyncRunnerList.h"
#include "core/DbFile.h"
#include "core/DbFileConnector.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/Project.h"
#include "util/CacheKey.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <climits>
#include <future>

namespace {

// The table is a function-local static, built on first use, so a class may register itself from a
// static initialiser in another source file whatever order those run in.
QHash<int, Document::Creator> &creators()
{
    static QHash<int, Document::Creator> table;
    return table;
}

Document::DirtyFlagHook &dirtyFlagHook()
{
    static Document::DirtyFlagHook hook;
    return hook;
}

QString invalidFormatText()
{
    return QCoreApplication::translate("QObject", "The document has not a valid format.");
}

} // namespace

void Document::registerDocumentCreator(int documentType, Creator creator)
{
    if (creator)
        creators().insert(documentType, std::move(creator));
    else
        creators().remove(documentType);
}

void Document::setDirtyFlagHook(DirtyFlagHook hook)
{
    dirtyFlagHook() = std::move(hook);
}

// Id and type are copied once from the file, so it has to be opened before it is passed in. With a
// null file the id stays empty and the type 0.
Document::Document(DbFile *file)
    : mFile(file), mImageManager(new ImageManager(this)), mRunnerList(new AsyncRunnerList)
{
    if (mFile) {
        mDocumentId = mFile->documentId();
        mDocumentType = mFile->documentType();
    }
}

// The three file pointers stay null here, so the base accessors return null until
// createFileObjects has run or a subclass overrides them.
Document::Document(qint32 documentType) : mDocumentType(documentType) {}

Document::~Document()
{
    releaseFileObjects();
}

void Document::createFileObjects()
{
    releaseFileObjects();
    mFile = new DbFile;
    mImageManager = new ImageManager(this);
    mRunnerList = new AsyncRunnerList;
}

void Document::releaseFileObjects()
{
    // Runners first: none may still use the image manager or the file when they go.
    delete mRunnerList;
    // Each pointer is cleared after its delete, so a second call does nothing. That matters when a
    // subclass destructor calls this first and the base destructor calls it again.
    mRunnerList = nullptr;
    delete mImageManager;
    mImageManager = nullptr;
    delete mFile;
    mFile = nullptr;
}

Document *Document::createFromFile(const QString &path, QString &error, FileUse use)
{
    auto *file = new DbFile;
    const int type = file->open(path, error);
    // An unregistered type yields an empty Creator from value(), which leads to the same failure
    // branch as a file without a document.
    const Creator creator = type != DbFile::NoDocument ? creators().value(type) : Creator();
    Document *document = creator ? creator(file) : nullptr;
    if (!document) {
        // A message already set by open() is kept; the generic text only fills in when opening
        // succeeded but no document came of it.
        if (error.isEmpty()) {
            qInfo() << "createFromFile docType is undefined";
            error = invalidFormatText();
        }
        // The file is deleted by hand only here, where no document took it over. Further down,
        // deleting the document releases the file too.
        delete file;
        return nullptr;
    }
    // This must be set before initFromDb, which uses the flag to choose between reading a backup
    // in memory and restoring the file.
    document->mInspection = use == FileUse::Inspect;
    if (!document->initFromDb(error, false)) {
        delete document;
        return nullptr;
    }
    return document;
}

bool Document::createFile(QString &error)
{
    if (!mFile)
        return false;
    if (!mFile->create(DbFile::DocumentType(mDocumentType), error))
        return false;
    // Defaults come before the title because documentTitle() is derived by the concrete class from
    // its own state. The new document is left modified.
    initDefaults();
    setTitle(documentTitle());
    return true;
}

bool Document::initFromDb(QString &error, bool restore)
{
    DbFile *file = dbFile();
    // A document read only to be looked at leaves its file as it is: without readable data it is
    // read from a backup in memory, and the file is restored when it is opened for work, which
    // then tells the user so.
    const QByteArray data = file ? file->documentData(mDocumentId, mInspection) : QByteArray();
    if (mInspection) {
        if (!data.isEmpty() && initFromData(data, Storable::File))
            return finishReading(error);
        QByteArray backup;
        // The bytes that just failed are passed along so that an identical backup is skipped
        // rather than parsed again.
        if (file && readableBackup(data, &backup) > 0 && initFromData(backup, Storable::File))
            return finishReading(error);
        qInfo() << (data.isEmpty() ? "initFromDb data is empty" : "initFromDb restore failed");
        error = invalidFormatText();
        return false;
    }
    if (data.isEmpty()) {
        qInfo() << "initFromDb data is empty";
        error = invalidFormatText();
        return false;
    }
    if (initFromData(data, Storable::File))
        return finishReading(error);
    // The file is read again after a restore, this time with `restore` true, so a second failure
    // ends in the error below and the recursion goes one level deep at most.
    if (!restore && restoreReadableBackup(data))
        return initFromDb(error, true);
    qInfo() << "initFromDb restore failed";
    error = invalidFormatText();
    return false;
}

bool Document::finishReading(QString &error)
{
    // The refusal is asked for only after the data has parsed, so a refused document does not set
    // off a search for backups.
    const QString refusal = readRefusal();
    if (!refusal.isEmpty()) {
        qWarning() << "Document::initFromDb - the document cannot be used:" << refusal;
        error = refusal;
        return false;
    }
    setTitle(documentTitle());
    return true;
}

int Document::readableBackup(const QByteArray &failedData, QByteArray *bytes) const
{
    // The newest backup usually holds the same bytes as the failed document; one that differs
    // and parses is the latest readable state. Each is tested in memory.
    DbFile *file = dbFile();
    // Counting starts at the newest backup. If backup 1 equals the failed data, backup 2 is empty
    // and backup 3 parses, the result is 3.
    for (int count = 1; file && count <= DbFile::MaximumBackupCount; ++count) {
        QByteArray candidate = file->backupData(count, mDocumentId);
        if (candidate.isEmpty() || candidate == failedData)
            continue;
        if (!Storable::parseDocument(candidate, nullptr))
            continue;
        // The caller's buffer is written only on success; when 0 is returned it is unchanged.
        if (bytes)
            *bytes = std::move(candidate);
        return count;
    }
    return 0;
}

bool Document::restoreReadableBackup(const QByteArray &failedData)
{
    // Nothing is deleted unless a readable backup takes the document's place.
    const int count = readableBackup(failedData, nullptr);
    if (count == 0)
        return false;
    DbFile *file = dbFile();
    // The connector is opened only once a backup is known to be readable, and it lives until the
    // return, so the database stays available throughout restoreBackup.
    DbFileConnector connector(file);
    if (!connector.isValid())
        return false;
    return file->restoreBackup(count, connector.database(), mDocumentId);
}

bool Document::save()
{
    DbFile *file = dbFile();
    if (!file)
        return false;
    const QString path = file->fileName();
    qInfo() << "Saving project " << path;
    // A write-protected file is worked on in a private copy that is never kept: saving there
    // would report a save that is lost.
    if (file->isReadOnly()) {
        qWarning() << "Document::save() - the file is write-protected, not saving:" << file->openedPath();
        return false;
    }
    const QByteArray data = toXmlData(Storable::File);
    if (data.isEmpty()) {
        qWarning() << "Document::save() - the document does not read back, not saving: no data" << path;
        return false;
    }
    // The bytes are parsed again on a thread of their own while they are encrypted and written;
    // the save is committed only once they read back.
    QString message;
    // A shared_future is needed because get() is called twice, in the commit callback and again
    // below. The task writes to `message` by reference; `message` is declared before the future,
    // whose destructor waits for the task, so it outlives the thread.
    const std::shared_future<bool> readsBack = std::async(std::launch::async, [data, &message] {
                                                   return Storable::parseDocument(data, nullptr, &message);
                                               }).share();
    const bool written = file->setDocumentData(mDocumentId, DbFile::DocumentType(mDocumentType), data,
                                               [&readsBack] { return readsBack.get(); });
    // The parse result is checked before `written`, so that a document that does not read back is
    // logged as such and not as a write error. Only after get() has returned may `message` be
    // read.
    if (!readsBack.get()) {
        qWarning() << "Document::save() - the document does not read back, not saving:" << message << path;
        return false;
    }
    if (!written) {
        qWarning() << "Document::save() - could not write the document data to" << path;
        return false;
    }
    setModified(false);
    return true;
}

bool Document::saveAs(const QString &path, QString &error)
{
    if (!mFile)
        return false;
    const QString oldPath = mFile->fileName();
    // save() clears the modified flag, so the earlier value is remembered for the case where the
    // copy is saved but a later step of copyOpen fails.
    const bool wasModified = mModified;
    bool saved = false;
    // The assignment inside the lambda is intended: it passes the result to copyOpen and also
    // records it for the failure branch.
    if (!mFile->copyOpen(path, error, [this, &saved] { return saved = save(); })) {
        qWarning() << "Document::saveAs() - could not copy" << oldPath << "to" << path << "-" << error;
        // The copy that took the save is gone again.
        if (saved)
            setModified(wasModified);
        return false;
    }
    setTitle(documentTitle());
    return true;
}

DbFile *Document::dbFile() const
{
    return mFile;
}

ImageManager *Document::imageManager() const
{
    return mImageManager;
}

AsyncRunnerList *Document::runnerList() const
{
    return mRunnerList;
}

// The suffixes are added in a fixed order: a modified, write-protected "Trip" becomes "Trip
// (ReadOnly) *" when untranslated.
QString Document::displayTitle() const
{
    QString text = mTitle;
    const DbFile *file = dbFile();
    if (file && file->isReadOnly())
        text = QCoreApplication::translate("QObject", "%1 (ReadOnly)").arg(text);
    if (mModified)
        text = QCoreApplication::translate("QObject", "%1 *").arg(text);
    return text;
}

bool Document::isProductRestricted() const
{
    return false;
}

void Document::setModified(bool modified)
{
    if (mModified == modified)
        return;
    // The flag is stored before the hook runs, so the hook sees the new value through
    // isModified().
    mModified = modified;
    if (const DirtyFlagHook &hook = dirtyFlagHook())
        hook(this);
}

QList<AlbumLink> Document::albums() const
{
    return mAlbums;
}

QList<AlbumLink> Document::localAlbums() const
{
    QList<AlbumLink> local;
    for (const AlbumLink &album : mAlbums) {
        if (!album.isOnlineSource())
            local.append(album);
    }
    return local;
}

void Document::addAlbum(const AlbumLink &album)
{
    if (mAlbums.contains(album))
        return;
    // The whole list is sorted again on each addition, which also puts right an order that
    // updateAlbum has disturbed. Albums with equal names keep their relative order.
    mAlbums.append(album);
    // Code-unit order: upper-case letters before lower-case ones.
    std::stable_sort(mAlbums.begin(), mAlbums.end(),
                     [](const AlbumLink &a, const AlbumLink &b) { return a.lastUsedName < b.lastUsedName; });
    setModified(true);
    albumsChanged();
}

void Document::removeAlbum(const AlbumLink &album)
{
    if (mAlbums.removeAll(album) == 0)
        return;
    setModified(true);
    albumsChanged();
}

void Document::updateAlbum(const AlbumLink &album)
{
    // The entry is overwritten in place and keeps its position even if its last used name changed.
    for (AlbumLink &stored : mAlbums) {
        if (stored.key == album.key) {
            stored = album;
            return;
        }
    }
}

void Document::setTitle(const QString &title)
{
    if (mTitle != title)
        mTitle = title;
}

QString Document::thumbnailImageId() const
{
    // Photos refer to no document: an empty id would find one of them.
    DbFile *file = dbFile();
    if (!file || mDocumentId.isEmpty())
        return QString();
    return file->imageIdForReference(mDocumentId);
}

QPixmap Document::previewPixmap(double size)
{
    const QString imageId = thumbnailImageId();
    ImageManager *manager = imageManager();
    if (imageId.isEmpty() || !manager)
        return QPixmap();
    QSize target;
    if (size > 0) {
        // Converting a double beyond the int range is undefined, so large sizes are capped first.
        // With a size of 200, a stored 4000 x 3000 image gives a target of 200 x 150; a smaller
        // image is scaled up in the same way.
        const int side = size >= double(INT_MAX) ? INT_MAX : int(size);
        const QSize stored = manager->imageSize(imageId);
        if (stored.isValid())
            target = stored.scaled(side, side, Qt::KeepAspectRatio);
    }
    // An unset target stays an invalid QSize, which is how the key asks for the stored size.
    CacheKey key(imageId, ImageEffectContainer(), target, QRect(), 1.0);
    key.updateHash();
    return QPixmap::fromImage(manager->image(key));
}

void Document::initDefaults()
{
    mDocumentId = createUniqueId(false);
    setModified(true);
}

// The result is null when the document is not a Project.
Project *Document::asProject()
{
    return dynamic_cast<Project *>(this);
}
