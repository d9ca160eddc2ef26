// Theme-pack document: creation, the designs and their lazy loading, titles, saving, id renewal
// and layout names.
#include "model/ThemePack.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "model/ImageItem.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"
#include "util/ImageRegisterPayload.h"
#include "util/LocalisationUtilities.h"
#include "util/ThemePackManager.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

namespace {

const QString kLayoutsThumbnail = QStringLiteral(":/images/themepack_layouts_thumbnail.png");

bool onApplicationThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || app->thread() == QThread::currentThread();
}

} // namespace

QString ThemePack::ProjectInfo::toString() const
{
    return documentId + QLatin1Char('|') + themePackKey;
}

ThemePack::ThemePack() : Document(DbFile::ThemePackDocument)
{
    createFileObjects();
    mMainPreset = new ThemePackPreset(this);
    mMainPreset->setIsMainPreset(true);
}

ThemePack::ThemePack(DbFile *file) : Document(file)
{
    mMainPreset = new ThemePackPreset(this);
    mMainPreset->setIsMainPreset(true);
}

ThemePack::~ThemePack()
{
    // A design's image fill works with the pack's image manager, and the runners may work on a
    // design: they all end before the file objects go.
    for (const ProjectInfo &entry : projectEntries()) {
        if (entry.project)
            entry.project->discardImageFill();
    }
    releaseFileObjects();
    deleteEntries();
}

void ThemePack::deleteEntries()
{
    QList<ProjectInfo> entries;
    {
        QMutexLocker lock(&mEntriesLock);
        entries.swap(mEntries);
    }
    QSet<Project *> deleted;
    for (const ProjectInfo &entry : std::as_const(entries)) {
        if (entry.project && !deleted.contains(entry.project)) {
            deleted.insert(entry.project);
            delete entry.project;
        }
    }
}

ThemePack *ThemePack::createNew(QString &error)
{
    auto *pack = new ThemePack;
    moveToApplicationThread(pack);
    if (!pack->createFile(error)) {
        delete pack;
        return nullptr;
    }
    return pack;
}

ThemePack *ThemePack::createLayoutThemePack()
{
    const QString path = layoutThemePackPath();
    QString error;
    // Whatever lies there (a pack that did not open, for one) is never written over.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink()) {
        qWarning().noquote() << "ThemePack::createLayoutThemePack - can not create" << path
                             << "a file of that name is in the way";
        return nullptr;
    }
    ThemePack *pack = createNew(error);
    if (pack) {
        // The category goes into the file with the first save.
        pack->setCategory(QStringLiteral("layout"));
        pack->setKindFlags(pack->kindFlags() | LayoutThemePackFlag);
        if (pack->saveAs(path, error)) {
            pack->setThumbnail(QUrl::fromLocalFile(kLayoutsThumbnail));
            return pack;
        }
        delete pack;
    }
    qWarning().noquote() << "ThemePack::createLayoutThemePack - can not create" << path << error;
    return nullptr;
}

ThemePack *ThemePack::createMasterThemePack()
{
    const QString path = masterThemePackPath();
    QString error;
    Document *document = Document::createFromFile(path, error);
    if (!document) {
        qDebug().noquote() << "ThemePack::createMasterThemePack - can not create" << path << error;
        return nullptr;
    }
    auto *pack = dynamic_cast<ThemePack *>(document);
    if (!pack) {
        qDebug().noquote() << "ThemePack::createMasterThemePack - can not create" << path
                           << "the file holds no theme pack";
        delete document;
    }
    return pack;
}

// ---- properties

void ThemePack::setTitleEN(const QString &title)
{
    mTitleEN = title;
}

void ThemePack::setTitleDE(const QString &title)
{
    mTitleDE = title;
}

void ThemePack::setTitleFR(const QString &title)
{
    mTitleFR = title;
}

void ThemePack::setTitleIT(const QString &title)
{
    mTitleIT = title;
}

void ThemePack::setDescription(const QString &description)
{
    mDescription = description;
}

void ThemePack::setCategory(const QString &category)
{
    mCategory = category;
}

void ThemePack::setMinVersion(const Version &version)
{
    mMinVersion = version;
}

void ThemePack::setVersion(const Version &version)
{
    mVersion = version;
}

void ThemePack::setMinVersionIos(const Version &version)
{
    mMinVersionIos = version;
}

void ThemePack::setVersionIos(const Version &version)
{
    mVersionIos = version;
}

void ThemePack::setMainPreset(ThemePackPreset *preset)
{
    if (preset && preset->parent() != this)
        preset->setParent(this);
    mMainPreset = preset;
}

void ThemePack::setPresets(const ThemePackPresetList &presets)
{
    for (ThemePackPreset *preset : presets) {
        if (preset && preset->parent() != this)
            preset->setParent(this);
    }
    mPresets = presets;
}

void ThemePack::setDeveloperNotes(const QString &notes)
{
    mDeveloperNotes = notes;
}

void ThemePack::appendPreset(ThemePackPreset *preset)
{
    if (!preset)
        return;
    if (preset->parent() != this)
        preset->setParent(this);
    mPresets.append(preset);
}

// ---- designs

QList<ThemePack::ProjectInfo> ThemePack::projectEntries() const
{
    QMutexLocker lock(&mEntriesLock);
    return mEntries;
}

Project *ThemePack::loadEntry(ProjectInfo &entry)
{
    if (entry.project)
        return entry.project;
    if (!onApplicationThread()) {
        qWarning().noquote() << "ThemePack::loadEntry - designs are loaded on the GUI thread only:"
                             << entry.documentId;
        return nullptr;
    }
    QString error;
    Project *project = Project::loadFromThemePack(entry.documentId, this, error);
    if (!project) {
        const QString path = dbFile() ? dbFile()->fileName() : QString();
        qDebug().noquote()
            << QStringLiteral("Error lazy loading ThemPack(%1)->Project(%2)").arg(path, entry.documentId)
            << error;
        return nullptr;
    }
    QMutexLocker lock(&mEntriesLock);
    entry.project = project;
    return project;
}

QList<Project *> ThemePack::projects()
{
    QList<Project *> result;
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        if (Project *project = loadEntry(mEntries[i]))
            result.append(project);
    }
    return result;
}

QList<Project *> ThemePack::projectsForProduct(const Product *product)
{
    const QString key = product ? product->themePackKey() : QString();
    QList<Project *> result;
    if (key.isEmpty())
        return result;
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        if (mEntries.at(i).themePackKey != key)
            continue;
        if (Project *project = loadEntry(mEntries[i]))
            result.append(project);
    }
    return result;
}

Project *ThemePack::projectById(const QString &documentId)
{
    if (!onApplicationThread()) {
        // A worker never creates model objects nor changes the entries.
        QMutexLocker lock(&mEntriesLock);
        for (const ProjectInfo &entry : std::as_const(mEntries)) {
            if (entry.documentId != documentId)
                continue;
            if (!entry.project)
                qWarning().noquote()
                    << "ThemePack::projectById - the design is not loaded; designs are loaded "
                       "on the GUI thread only:"
                    << documentId;
            return entry.project;
        }
        return nullptr;
    }
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        if (mEntries.at(i).documentId == documentId)
            return loadEntry(mEntries[i]);
    }
    return nullptr;
}

Project *ThemePack::loadedProjectById(const QString &documentId) const
{
    QMutexLocker lock(&mEntriesLock);
    for (const ProjectInfo &entry : mEntries) {
        if (entry.documentId == documentId)
            return entry.project;
    }
    return nullptr;
}

bool ThemePack::hasProjectForProduct(const Product *product) const
{
    const QString key = product ? product->themePackKey() : QString();
    if (key.isEmpty())
        return false;
    QMutexLocker lock(&mEntriesLock);
    for (const ProjectInfo &entry : mEntries) {
        if (entry.themePackKey == key)
            return true;
    }
    return false;
}

namespace {

// The designs of a pack keep their pictures in the pack's file: the photos, backgrounds and
// stickers of a copy from another file are stored there too. A picture that the source lacks as
// well stays missing, as it was; one the pack cannot store fails the copy.
bool copyPicturesOf(const ThemePack *pack, const Project *source, const Project *copy)
{
    DbFile *from = source->dbFile();
    if (!from || from == pack->dbFile())
        return true;
    ImageManager *manager = pack->imageManager();
    for (const ImageItem *item : copy->imageItems()) {
        for (const QString &hash : {item->imageHash(), item->externalImageHash()}) {
            if (hash.isEmpty() || !from->hasImage(hash))
                continue;
            if (!manager || manager->registerImageFromDocument(hash, source) != hash) {
                qWarning().noquote() << "ThemePack::addProject - picture" << hash << "of" << source->title()
                                     << "could not be stored in the pack";
                return false;
            }
        }
    }
    return true;
}

} // namespace

Project *ThemePack::addProject(const Project *source, const QString &documentId)
{
    Project *copy = Project::clone(source, this);
    if (!copy)
        return nullptr;
    if (!copyPicturesOf(this, source, copy)) {
        delete copy;
        return nullptr;
    }
    if (!documentId.isEmpty())
        copy->setDocumentId(documentId);
    ProjectInfo entry;
    entry.project = copy;
    entry.documentId = copy->documentId();
    entry.themePackKey = copy->product() ? copy->product()->themePackKey() : QString();
    {
        QMutexLocker lock(&mEntriesLock);
        mEntries.append(entry);
    }
    setModified(true);
    return copy;
}

Project *ThemePack::removeProject(Project *project)
{
    bool removed = false;
    if (project) {
        const QString id = project->documentId();
        QMutexLocker lock(&mEntriesLock);
        removed = mEntries.removeIf([&id](const ProjectInfo &entry) { return entry.documentId == id; }) > 0;
    }
    if (removed)
        setModified(true);
    updateMainPreset();
    return removed ? project : nullptr;
}

bool ThemePack::renewDocumentIds()
{
    DbFile *file = dbFile();
    if (!file)
        return false;
    QList<ProjectInfo> renewed;
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        ProjectInfo entry = mEntries.at(i);
        Project *project = loadEntry(mEntries[i]);
        if (!project) {
            // Kept as it stands: a design that fails to load once must not leave the pack.
            renewed.append(mEntries.at(i));
            continue;
        }
        const QString oldId = project->documentId();
        const QString newId = createUniqueId(false);
        if (file->changeDocumentId(oldId, newId))
            project->setDocumentId(newId);
        else
            qWarning().noquote() << "ThemePack::renewDocumentIds - could not rename" << oldId;
        entry.project = project;
        entry.documentId = project->documentId();
        entry.themePackKey = project->product() ? project->product()->themePackKey() : entry.themePackKey;
        renewed.append(entry);
    }
    {
        QMutexLocker lock(&mEntriesLock);
        mEntries = renewed;
    }
    const QString oldId = documentId();
    const QString newId = createUniqueId(false);
    if (file->changeDocumentId(oldId, newId))
        setDocumentId(newId);
    else
        qWarning().noquote() << "ThemePack::renewDocumentIds - could not rename" << oldId;
    // The file's rows carry the new ids already, its pack row still lists the old ones: a save
    // that fails leaves the pack marked, so that closing it asks to save again.
    setModified(true);
    return save();
}

QList<ImageItem *> ThemePack::imageItemsWithIds(const QStringList &imageIds) const
{
    QList<ImageItem *> items;
    auto *self = const_cast<ThemePack *>(this);
    for (Project *project : self->projects())
        items += project->imageItemsWithIds(imageIds);
    return items;
}

bool ThemePack::assignLayoutName(Sheet *sheet)
{
    Project *project = sheet ? sheet->project() : nullptr;
    if (!project || project->owningThemePack() != this || !isLayoutThemePack())
        return false;
    QSet<QString> names;
    for (const Sheet *other : project->sheets())
        names.insert(other->layoutName());
    return sheet->setLayoutName(uniqueName(tr("Layout"), names));
}

void ThemePack::setThumbnail(const QUrl &url, QObject *receiver, const char *member)
{
    ImageManager *manager = imageManager();
    if (!manager)
        return;
    if (!receiver || !member) {
        manager->registerImageFromUrl(url, DbFile::ThumbnailImage, documentId());
        return;
    }
    ImageRegisterPayload payload(receiver, member);
    payload.url = url;
    payload.imageType = DbFile::ThumbnailImage;
    payload.refId = documentId();
    // A thumbnail needs no face record.
    payload.detectFaces = false;
    manager->registerImageAsync(payload);
}

// ---- titles, defaults, saving

QString ThemePack::localizedTitle() const
{
    if (isLayoutThemePack())
        return ThemePackCategory::layoutCategory().name;
    const QString code = LocalisationUtilities::currentLanguageCode();
    if (code == QLatin1String("de"))
        return mTitleDE;
    if (code == QLatin1String("fr"))
        return mTitleFR;
    if (code == QLatin1String("it"))
        return mTitleIT;
    return mTitleEN;
}

QString ThemePack::packFileName() const
{
    const DbFile *file = dbFile();
    if (!file)
        return QString();
    return QFileInfo(file->isReadOnly() ? file->openedPath() : file->fileName()).fileName();
}

QString ThemePack::documentTitle() const
{
    const DbFile *file = dbFile();
    if (!file)
        return QString();
    if (file->isReadOnly())
        return QFileInfo(file->openedPath()).baseName();
    if (file->isTempFile() || DbFile::isInTempDirectory(file->fileName()))
        return tr("New ThemePack");
    return QFileInfo(file->fileName()).baseName();
}

void ThemePack::initDefaults()
{
    Document::initDefaults();
    mTitleEN = QStringLiteral("New ThemePack (EN)");
    mTitleDE = QStringLiteral("New ThemePack (DE)");
    mTitleFR = QStringLiteral("New ThemePack (FR)");
    mTitleIT = QStringLiteral("New ThemePack (IT)");
    mCategory = QStringLiteral("holiday");
    const Version current = currentVersion();
    mMinVersion = current;
    mVersion = current;
    mMinVersionIos = current;
    mVersionIos = current;
}

bool ThemePack::save()
{
    if (mReadInPart) {
        // Its designs and presets were never read: writing it would drop them from the file.
        qWarning().noquote() << "ThemePack::save - the pack was read without its designs (version"
                             << mVersion.toString()
                             << "), not saving:" << (dbFile() ? dbFile()->fileName() : QString());
        return false;
    }
    if (!Document::save())
        return false;
    for (const ProjectInfo &entry : projectEntries()) {
        if (entry.project && !entry.project->save()) {
            // The pack's own save and the designs saved before cleared its mark: it stays changed,
            // so that closing it asks again rather than dropping the designs' changes.
            setModified(true);
            return false;
        }
    }
    return true;
}
