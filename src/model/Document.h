// Base of the persisted documents (projects and theme packs). A document lives in one project
// file, stored there as the XML text of its Storable tree, and owns that file, its image manager
// and the list of background jobs that work for it. It keeps its id, type, title, modified flag
// and the photo albums linked to it.
//
// Opening goes through `createFromFile`, which creates the document class registered for the
// file's stored type; the concrete classes register themselves with `registerDocumentCreator`.
// GUI thread only.
#pragma once

#include "core/Storable.h"
#include "util/AlbumLink.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>

class AsyncRunnerList;
class DbFile;
class ImageItem;
class ImageManager;
class Project;

class Document : public Storable
{
public:
    // Creates the document of one stored type on an opened file, which it takes over.
    using Creator = std::function<Document *(DbFile *file)>;
    // Told of every change of a document's modified flag (the application controller).
    using DirtyFlagHook = std::function<void(Document *document)>;

    // Registers the class created for `documentType`, in place of an earlier one; an empty
    // function removes the entry.
    static void registerDocumentCreator(int documentType, Creator creator);
    static void setDirtyFlagHook(DirtyFlagHook hook);

    // What a file is read for: to work on it, or only to look at it. A document read to be
    // looked at leaves its file as it was: no upgrade is saved and no unused photo is removed.
    enum class FileUse
    {
        Edit,
        Inspect,
    };

    // Opens the file at `path` and reads the document of its stored type. Null, with `error`
    // set, when the file cannot be opened, its type has no document class or it cannot be read.
    static Document *createFromFile(const QString &path, QString &error, FileUse use = FileUse::Edit);

    // On an opened file, which the document takes over: the id and type come from the file.
    explicit Document(DbFile *file);
    // Without file objects; the subclass calls createFileObjects or borrows another's.
    explicit Document(qint32 documentType);
    ~Document() override;
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // A new document id, then modified.
    void initDefaults() override;

    // Writes the document into its file; false (and the file as it was) when the file was opened
    // read-only, the XML does not read back or the file cannot be written.
    virtual bool save();
    virtual DbFile *dbFile() const;
    virtual ImageManager *imageManager() const;
    virtual AsyncRunnerList *runnerList() const;
    // The title with " (ReadOnly)" for a write-protected file and " *" while modified.
    virtual QString displayTitle() const;
    virtual bool isProductRestricted() const;
    // Stores the flag; a change is told to the dirty-flag hook.
    virtual void setModified(bool modified);
    virtual QList<AlbumLink> albums() const;
    // The albums that are no online source, in list order.
    virtual QList<AlbumLink> localAlbums() const;
    // Adds an album unless an equal one is present, keeping the list sorted by last used name.
    virtual void addAlbum(const AlbumLink &album);
    // Removes every album equal to the given one.
    virtual void removeAlbum(const AlbumLink &album);
    virtual QList<ImageItem *> imageItemsWithIds(const QStringList &imageIds) const = 0;
    // The id of the stored document thumbnail (the image referring to the document id).
    virtual QString thumbnailImageId() const;
    // The thumbnail fitted into a square of `size` pixels (its stored size for 0 or less); a null
    // pixmap without thumbnail.
    virtual QPixmap previewPixmap(double size);
    // Announces a change of the album list (a signal of the concrete class).
    virtual void albumsChanged() = 0;
    // The plain title the concrete class derives.
    virtual QString documentTitle() const = 0;
    // Why a document that was read cannot be used; empty when it can (the opening refuses it).
    virtual QString readRefusal() const { return QString(); }

    // Gives a new document its (temporary) file, then its defaults and title.
    bool createFile(QString &error);
    // Reads the document from its file. When the stored XML does not parse, the newest backup
    // that parses and differs from it is made the document (once per opening: `restore`).
    bool initFromDb(QString &error, bool restore = false);
    // Copies the file to `path`, saves into the copy and works on it from then on; on failure
    // the document stays on its file with its title and modified flag, and a file that was at
    // `path` is as it was.
    bool saveAs(const QString &path, QString &error);

    QString title() const { return mTitle; }
    void setTitle(const QString &title);
    // Replaces the first album with the same key (the source type is not compared); no sorting,
    // no modified flag, no announcement.
    void updateAlbum(const AlbumLink &album);

    QString documentId() const { return mDocumentId; }
    qint32 documentType() const { return mDocumentType; }
    bool isModified() const { return mModified; }
    // Read only to be looked at (`FileUse::Inspect`).
    bool isInspection() const { return mInspection; }

    Project *asProject();

protected:
    // A theme pack renews the document ids of its designs.
    friend class ThemePack;

    // Releases the file objects, then gives the document a new, unopened file, an image manager
    // and an empty runner list.
    void createFileObjects();
    // Cancels and waits for the runners, then deletes the image manager, then the file. A
    // subclass whose runners use its own members calls it first in its destructor.
    void releaseFileObjects();

    void setDocumentId(const QString &documentId) { mDocumentId = documentId; }
    // Replaces the album list as it stands: no sorting, no modified flag, no announcement.
    void setAlbumList(const QList<AlbumLink> &albums) { mAlbums = albums; }

private:
    // The count of the newest backup that parses (other than `failedData`), with its bytes; 0
    // when none does.
    int readableBackup(const QByteArray &failedData, QByteArray *bytes) const;
    // Makes the newest backup that parses (other than `failedData`) the document; false when
    // none does, with nothing changed.
    bool restoreReadableBackup(const QByteArray &failedData);
    // The title once the document's data is read; false, with `error` set, when the data is of a
    // kind the document refuses.
    bool finishReading(QString &error);

    QList<AlbumLink> mAlbums;
    DbFile *mFile = nullptr;
    ImageManager *mImageManager = nullptr;
    AsyncRunnerList *mRunnerList = nullptr;
    QString mDocumentId;
    qint32 mDocumentType = 0;
    QString mTitle;
    bool mModified = false;
    bool mInspection = false;
};
