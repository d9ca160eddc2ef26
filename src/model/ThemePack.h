// The document of a theme pack (document type 2): ready-made designs, one template project per
// product family (a product's "themePackKey"), a main preset listing every colour and photo the
// designs use and further presets that replace them. The pack's file holds its own document, one
// document per design and every image; designs are loaded from it on first request and borrow
// the pack's file, image manager, runner list and albums.
//
// Three roles: ordinary packs, the master theme pack (the built-in template layouts of every
// product) and the layout theme pack ("My Layouts", the user's own layouts). The kind comes from
// the file name when the pack is read. GUI thread only; a worker asks only `loadedProjectById`.
#pragma once

#include "core/Version.h"
#include "model/Document.h"
#include "model/PropertyObserver.h"
#include "model/ThemePackPreset.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class Product;
class Project;
class Sheet;

class ThemePack : public PropertyObserver, public Document
{
    Q_OBJECT
    Q_PROPERTY(QString titleEN READ titleEN WRITE setTitleEN)
    Q_PROPERTY(QString titleDE READ titleDE WRITE setTitleDE)
    Q_PROPERTY(QString titleFR READ titleFR WRITE setTitleFR)
    Q_PROPERTY(QString titleIT READ titleIT WRITE setTitleIT)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(QString category READ category WRITE setCategory)
    Q_PROPERTY(Version minVersion READ minVersion)
    Q_PROPERTY(Version version READ version)
    Q_PROPERTY(Version minVersionIos READ minVersionIos)
    Q_PROPERTY(Version versionIos READ versionIos)
    Q_PROPERTY(ThemePackPreset *mainPreset READ mainPreset)
    Q_PROPERTY(ThemePackPresetList presets READ presets)
    Q_PROPERTY(QString developerNotes READ developerNotes WRITE setDeveloperNotes)

public:
    // Kind flags: the master theme pack, whose designs follow the products' magnetic grids, and
    // the layout theme pack ("My Layouts").
    static constexpr int MasterThemePackFlag = 1;
    static constexpr int LayoutThemePackFlag = 2;

    // The role of a template sheet. The same values select the side of a sheet that a layout
    // operation works on: 2 and 256 the left page, 4 and 512 the right page, any other value (255
    // among them) the whole sheet.
    enum ThemePackElementType
    {
        // A whole cover sheet.
        CoverElement = 1,
        // A left single page; also the left half of a double page.
        LeftPageElement = 2,
        // A right single page; also the right half of a double page.
        RightPageElement = 4,
        // A whole content sheet: a double page, a calendar page, the sheet of a single-sheet product.
        SheetElement = 8,
        BackCoverElement = 128,
        // The halves of a cover made of two single covers.
        LeftCoverElement = 256,
        RightCoverElement = 512,
    };
    Q_ENUM(ThemePackElementType)

    // One design of the pack: its document id in the pack's file, its product family and the
    // project once loaded (owned by the pack). Text form: "<documentId>|<themePackKey>".
    struct ProjectInfo
    {
        Project *project = nullptr;
        QString documentId;
        QString themePackKey;
        QString toString() const;
    };

    // A new pack with fresh, unopened file objects.
    ThemePack();
    // The pack of an opened file, which it takes over (Document::createFromFile reads it next).
    explicit ThemePack(DbFile *file);
    // Releases the file objects (runners end first), then deletes the loaded designs.
    ~ThemePack() override;

    // A new pack in a new temporary file; null with the reason in `error`.
    static ThemePack *createNew(QString &error);
    // A new, empty layout theme pack saved as layoutThemePackPath(); null (with a warning) when it
    // cannot be written.
    static ThemePack *createLayoutThemePack();
    // Opens the master theme pack (a new instance every call); null when masterThemePackPath()
    // cannot be opened or holds no theme pack.
    static ThemePack *createMasterThemePack();

    bool isMasterThemePack() const { return (mKindFlags & MasterThemePackFlag) != 0; }
    bool isLayoutThemePack() const { return (mKindFlags & LayoutThemePackFlag) != 0; }
    int kindFlags() const { return mKindFlags; }
    void setKindFlags(int flags) { mKindFlags = flags; }

    QString titleEN() const { return mTitleEN; }
    QString titleDE() const { return mTitleDE; }
    QString titleFR() const { return mTitleFR; }
    QString titleIT() const { return mTitleIT; }
    QString description() const { return mDescription; }
    QString category() const { return mCategory; }
    Version minVersion() const { return mMinVersion; }
    Version version() const { return mVersion; }
    Version minVersionIos() const { return mMinVersionIos; }
    Version versionIos() const { return mVersionIos; }
    ThemePackPreset *mainPreset() const { return mMainPreset; }
    ThemePackPresetList presets() const { return mPresets; }
    QString developerNotes() const { return mDeveloperNotes; }

    // Plain assignments: no undo, no notification, the pack is not marked modified.
    virtual void setTitleEN(const QString &title);
    virtual void setTitleDE(const QString &title);
    virtual void setTitleFR(const QString &title);
    virtual void setTitleIT(const QString &title);
    virtual void setDescription(const QString &description);
    virtual void setCategory(const QString &category);
    virtual void setMinVersion(const Version &version);
    virtual void setVersion(const Version &version);
    virtual void setMinVersionIos(const Version &version);
    virtual void setVersionIos(const Version &version);
    // The pack keeps the preset (it becomes a child object).
    virtual void setMainPreset(ThemePackPreset *preset);
    virtual void setPresets(const ThemePackPresetList &presets);
    virtual void setDeveloperNotes(const QString &notes);
    // Appends a preset to `presets`; the pack keeps it.
    void appendPreset(ThemePackPreset *preset);

    // ---- designs

    // The entries in order (their projects are loaded or null).
    QList<ProjectInfo> projectEntries() const;
    // Every design that can be loaded, in list order.
    QList<Project *> projects();
    // The loadable designs whose key equals the product's "themePackKey" exactly; none for an
    // empty key.
    QList<Project *> projectsForProduct(const Product *product);
    // The design of the first entry with that document id (loaded on request); null when none.
    // Off the GUI thread only a design loaded already is given (a warning when it is not).
    virtual Project *projectById(const QString &documentId);
    // The same without loading: only a design already loaded; safe on any thread.
    Project *loadedProjectById(const QString &documentId) const;
    // Whether an entry carries the product's key; loads nothing.
    bool hasProjectForProduct(const Product *product) const;
    // Adds a copy of the project (owned by the pack) and marks the pack modified; null when no copy
    // can be made. The copy gets a new document id, or `documentId` when one is given (the
    // master pack's writer keeps its designs' ids from run to run). The pictures of a project kept
    // in another file are copied into the pack's file; null when one of them cannot be stored.
    Project *addProject(const Project *source, const QString &documentId = QString());
    // Removes every entry of the project's document id and rebuilds the main preset; the project
    // when an entry was removed (the caller owns it then), else null.
    Project *removeProject(Project *project);
    // Gives the pack and its designs new document ids and saves. Designs that cannot be loaded
    // keep their entries and ids.
    bool renewDocumentIds();
    QList<ImageItem *> imageItemsWithIds(const QStringList &imageIds) const override;

    // Gives a sheet of a design of this layout theme pack a layout name that its design does not
    // use yet ("Layout", "Layout 1", ...) and saves the pack. Nothing happens for other sheets or
    // packs; false then and when the save fails (the sheet keeps its name).
    bool assignLayoutName(Sheet *sheet);

    // Stores the picture at the URL as the pack's thumbnail: at once, or in the background when a
    // receiver and its slot (taking an ImageRegisterPayload) are given.
    void setThumbnail(const QUrl &url, QObject *receiver = nullptr, const char *member = nullptr);

    // The title shown to the user: "My Layouts" for the layout pack, else by the interface language.
    QString localizedTitle() const;
    QString documentTitle() const override;

    // New defaults: titles, category "holiday", the application version four times, modified.
    void initDefaults() override;
    // The pack's own XML, then every loaded design; false at the first failure. A pack that was
    // read only in part (an ordinary pack older than 0.0.74) is never saved.
    bool save() override;

    // Rebuilds the main preset from the loaded designs and brings every further preset in line.
    void updateMainPreset();

    // Writes a copy of the pack's file, its thumbnail as JPEG and a descriptor into the folder;
    // false with the reason in `error`. Without `copyFile` the pack's file is saved and described
    // but not copied (the folder may be its own).
    bool exportTo(const QString &folder, QString &error, bool copyFile = true);

    // Writes the pack's stickers (image type 3) into <folder>/stickers/<base name> and its
    // backgrounds (type 2) into <folder>/backgrounds/<base name>, where the base name is the pack
    // file's in lower case, and sets titles[<base name>] to its English, German and French
    // titles; false with the reason in `error`.
    bool exportAssets(const QString &folder, QJsonObject &titles, QString &error);
    // The pack file's base name in lower case (of the file opened for a write-protected pack).
    QString exportBaseName() const;

    // Whether reading stopped before the designs (an ordinary pack older than 0.0.74).
    bool wasReadInPart() const { return mReadInPart; }

    // The pack's XML (the "ThemePack" element), with the upgrades of older files.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

signals:
    void albumsChanged() override;

private:
    // The entry's design, loaded on first request; null (and a debug line) when it cannot be.
    Project *loadEntry(ProjectInfo &entry);
    // The name of the file the pack was opened from (the one opened, not a private copy).
    QString packFileName() const;
    void deleteEntries();

    QString mTitleEN;
    QString mTitleDE;
    QString mTitleFR;
    QString mTitleIT;
    QString mDescription;
    QString mCategory;
    Version mMinVersion;
    Version mVersion;
    Version mMinVersionIos;
    Version mVersionIos;
    ThemePackPreset *mMainPreset = nullptr;
    ThemePackPresetList mPresets;
    QString mDeveloperNotes;
    int mKindFlags = 0;
    bool mReadInPart = false;
    // Written on the GUI thread under the lock; read under it by loadedProjectById.
    QList<ProjectInfo> mEntries;
    mutable QMutex mEntriesLock;
};
