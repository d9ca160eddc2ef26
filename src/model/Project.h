// The document of one product design and the undo root of its object tree: its product, sheets
// (its children, in order), the chosen product options, calendar, pagination and design style,
// the magnetic grids and reference lines, favourites, and the editing and text-edit undo stacks.
// A design stored inside a theme pack borrows the theme pack's file, image manager, runner list
// and albums. GUI thread only.
#pragma once

#include "core/Version.h"
#include "model/AttributeValue.h"
#include "model/Document.h"
#include "model/MagneticGridDefinition.h"
#include "model/ProductAttributeKey.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "util/DataTypes.h"
#include "util/LinkInformation.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <utility>

class AutoFillPayload;
class AutoFillRunner;
class BackgroundImageItem;
class Calendar;
class FormatChangePayload;
class FormatChangeRunner;
class ImageItem;
class Item;
class OrientationChangePayload;
class OrientationChangeRunner;
class Pagination;
class PdfRenderPayload;
class PdfRenderRunner;
class Product;
class ProjectDesignStyle;
class ProjectFormatChange;
class ProjectImageFill;
class ProjectSnapshotJob;
class ProjectThemePackChange;
class QThread;
class QUndoStack;
class ReferenceLine;
class Sheet;
class StickerItem;
class TextItem;
class ThemePack;
class ThemePackPreset;

// Positions and sheets of a sheet-list change: where each sheet goes, stood or moves to.
using SheetIndexList = QList<QPair<int, Sheet *>>;

// A photo the user rated.
struct ImageRating
{
    QString imageId;
    qint32 rating = 0;
};

// The stored image of one image box, carried between projects by the clipboard.
struct ImageDataEntry
{
    QString imageHash;
    QString uniqueImageId;
    QByteArray data;
};

class Project : public RootPropertyObserver, public Document
{
    Q_OBJECT
    Q_MOC_INCLUDE("model/Product.h")
    Q_MOC_INCLUDE("model/Sheet.h")
    Q_PROPERTY(QDateTime creationDate READ creationDate)
    Q_PROPERTY(QDateTime lastModificationDate READ lastModificationDate)
    Q_PROPERTY(Version version READ version)
    Q_PROPERTY(QList<Sheet *> sheets READ sheets)
    Q_PROPERTY(Sheet *currentSheet READ currentSheet WRITE setCurrentSheet)
    Q_PROPERTY(Product *product READ product WRITE setProduct)
    Q_PROPERTY(QString usedThemePackProjectId READ usedThemePackProjectId WRITE setUsedThemePackProjectId)
    Q_PROPERTY(bool attributeChanged READ attributeChanged WRITE setAttributeChanged)
    Q_PROPERTY(QString usedThemePackPreset READ usedThemePackPreset WRITE setUsedThemePackPreset)
    Q_PROPERTY(bool autoLayoutActive READ autoLayoutActive WRITE setAutoLayoutActive)
    Q_PROPERTY(bool wasRestored READ wasRestored WRITE setWasRestored)
    Q_PROPERTY(QStringList favoriteImageIds READ favoriteImageIds WRITE setFavoriteImageIds)
    Q_PROPERTY(double tabStopDistance READ tabStopDistance)

public:
    // Without owning theme pack: a new, unopened file, an image manager and a runner list of its
    // own. With one: the project is a design of that theme pack and uses the theme pack's.
    explicit Project(ThemePack *owningThemePack = nullptr);
    // A project on an opened file, which it takes over.
    explicit Project(DbFile *file);
    ~Project() override;

    // A new project in a new temporary file for the product, with its initial sheets unless
    // `withoutSheets`; null (and the file layer's error text) on failure.
    static Project *createEmpty(Product *product, bool withoutSheets, QString &error);
    // A new project for the product. A template project gives the design id, the photo-strip and
    // photo-print styles of `chosenOptions`, the auto-fill flag and the cover's spine width.
    // Without auto-fill flag the project is laid out and connected to its undo root.
    static Project *createForProduct(Product *product, Project *templateProject, bool autoFill,
                                     int requestedPageCount, int itemsPerPage,
                                     const QHash<ProductAttributeKey, AttributeValue> *chosenOptions,
                                     QString &error);
    // The design with that id read from the theme pack's file; null with "got init error!!".
    static Project *loadFromThemePack(const QString &documentId, ThemePack *themePack, QString &error);
    // A copy with a new document id, owned by `themePack` (may be null), modified.
    static Project *clone(const Project *source, ThemePack *themePack);

    // The document defaults of a new project: dates, version, options, sheets, calendar,
    // pagination, design style and, unless it waits for auto-fill, layouts and undo stacks.
    void initDefaults() override;
    // The "Project" element: attributes and children; the reader completes and upgrades.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    bool initFromData(const QByteArray &data, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    // ---- snapshots
    // A read-only copy of the project for rendering off the GUI thread, made from the project's
    // XML on the GUI thread. It shares the project's file and image manager for pixel reads, has
    // no undo stacks, records and signals nothing and never marks itself or a theme pack
    // modified; workers may ask its sheets and items for render graphics. Delete it on the GUI
    // thread once the rendering is done, and before this project goes. Null off the GUI thread.
    Project *createSnapshot() const;
    bool isSnapshot() const { return mIsSnapshot; }
    // The same snapshot made in short GUI-thread steps (`ProjectSnapshotJob`), for projects too
    // large to copy within one stretch of the event loop.

    // ---- document
    // The document save, then (outside theme packs) the thumbnail, whatever the save gave.
    bool save() override;
    DbFile *dbFile() const override;
    ImageManager *imageManager() const override;
    AsyncRunnerList *runnerList() const override;
    QList<AlbumLink> albums() const override;
    QString thumbnailImageId() const override;
    // The product's title and description for a new project or a theme-pack design, else the
    // base name of the file the user opened (write-protected) or of the working file.
    QString documentTitle() const override;
    // Renders the first sheet at 300 x 300 and stores it as the document's thumbnail; its id, or
    // empty when there is no sheet or nothing could be rendered or stored.
    QString storeThumbnail();

    // Creates the editing and text-edit undo stacks once, then connects the tree to them.
    void connectToRoot() override;
    // Null before connectToRoot.
    QUndoStack *textEditUndoStack() const { return mTextEditUndoStack; }

    // ---- plain values
    QDateTime creationDate() const { return mCreationDate; }
    QDateTime lastModificationDate() const { return mLastModificationDate; }
    Version version() const { return mVersion; }
    double tabStopDistance() const { return mTabStopDistance; }
    bool isFormatChange() const { return mIsFormatChange; }
    bool wasRestored() const { return mWasRestored; }
    void setWasRestored(bool restored) { mWasRestored = restored; }
    QString usedThemePackPreset() const { return mUsedThemePackPreset; }
    void setUsedThemePackPreset(const QString &preset) { mUsedThemePackPreset = preset; }
    // Set while the project waits to be filled automatically.
    bool isAutoFill() const { return mAutoFill; }
    int itemsPerPage() const { return mItemsPerPage; }
    int requestedPageCount() const { return mRequestedPageCount; }
    int adventDisplayMode() const { return mAdventDisplayMode; }
    // Stored and reported (no undo) under "adventDisplayModeChanged" with empty values.
    void setAdventDisplayMode(int mode);

    // The product is not owned (the product manager keeps it).
    Product *product() const { return mProduct; }
    void setProduct(Product *product) { mProduct = product; }
    // The product's kind as its int value; 0 without product.
    int productType() const;

    // ---- the sheet list and its editing rules (ProjectSheetList.cpp)
    // The sheets in order (cover or front page first).
    QList<Sheet *> sheets() const { return mSheets; }
    Sheet *currentSheet() const { return mCurrentSheet; }
    // Stores the sheet and emits currentSheetChanged, also for the current sheet.
    void setCurrentSheet(Sheet *sheet);
    // Puts a sheet into the list (clamped index), connects it to the project and tells
    // didModifySheetList; no undo step. For tests and readers that build a project by hand.
    void insertSheet(int index, Sheet *sheet);
    void addSheet(Sheet *sheet);
    // The list changes below are one undo step each (a SheetListModifyUndoCommand) unless undo is
    // suspended; then the list changes at once, without the step's signals. Entries with a null
    // or unfit sheet or a position outside the list are dropped with a warning; a list left
    // empty changes and records nothing.
    // Inserts each sheet at its position, in list order; the first becomes current. Each sheet's
    // photos are reported as unique image ids. A sheet already in the list is unfit.
    void insertIndexedSheets(const SheetIndexList &sheets);
    void insertSheets(int index, const QList<Sheet *> &sheets);
    void appendSheets(const QList<Sheet *> &sheets);
    // Takes the sheets out (each entry names the sheet's present position); the nearest sheet
    // before the current one that stays becomes current, else the first. The sheets are not
    // deleted: the undo step keeps them while it can bring them back.
    void removeIndexedSheets(const SheetIndexList &sheets);
    void removeSheets(const QList<Sheet *> &sheets);
    // Moves each sheet to its position, in list order; with `inverse`, the pairs that move them
    // back are put in front of it. The current sheet stays.
    void moveIndexedSheets(const SheetIndexList &moves, SheetIndexList *inverse = nullptr);
    // Puts the sheets, in their present order, at consecutive positions from `index` as one move
    // step; `moved` tells whether the order changed (nothing is recorded when it did not).
    void moveSheetsTo(int index, const QList<Sheet *> &sheets, bool *moved = nullptr);
    // The given sheets of the project, ordered by position (other sheets are left out).
    QList<Sheet *> sheetsInProjectOrder(const QList<Sheet *> &sheets) const;
    // One new page sheet at the index, laid out (unless `withoutLayout`) and styled, as one step;
    // null outside the insertable range or for products without page sheets.
    Sheet *insertEmptySheet(int index, bool withoutLayout);
    // `count` new page sheets at the index as one step; empty when the index is outside the
    // insertable range, the count is not positive or the page count would become invalid.
    QList<Sheet *> insertNewSheets(int index, int count);
    // Whether `insertNewSheets` with these arguments would add sheets.
    bool canInsertNewSheets(int index, int count) const;
    // Where new sheets go behind `after` (or at the end of the range without it); -1 when no
    // sheet may be added.
    int sheetInsertionIndex(Sheet *after, bool singleSheet) const;
    // The positions (first, last; both included) where sheets may be inserted or put.
    std::pair<int, int> insertableSheetRange() const;
    // No position is left to insert or move sheets to (the range's first is not below its last).
    bool hasFixedSheetSequence() const;
    // The sum of pageCount of the given sheets.
    static int pageCount(const QList<Sheet *> &sheets);
    // Replaces every sheet by the product's initial sheets for the requested page count (else
    // the least for auto-fill, else the default); the first is current without signal.
    void createInitialSheets();
    // Replaces every sheet by new empty sheets shaped like the other project's sheets; a sheet of
    // a kind the product makes no empty copy of is skipped with a warning.
    void recreateSheetsLike(const Project *other);
    // The editing rules; none changes anything.
    bool canInsertSheets(const QList<Sheet *> &sheets, int index, bool skipStepCheck) const;
    bool canMoveSheets(const QList<Sheet *> &sheets, int index) const;
    bool areSheetsRemovable(const QList<Sheet *> &sheets) const;
    bool canRemoveSheets(const QList<Sheet *> &sheets) const;
    // The product is of kind 31 and the theme-pack designer mode is off.
    bool isEditingLocked() const;
    // (position or -1, sheet) for each sheet in the given order.
    SheetIndexList sheetIndexList(const QList<Sheet *> &sheets) const;

    // ---- automatic layout and counters
    // Photos dropped on a page are laid out automatically. Switched by setAutoLayoutActive.
    bool autoLayoutActive() const { return mAutoLayoutActive; }
    // Plain counters of the image boxes added with and without automatic layout.
    int countImagesWithAutoLayout() const { return mCountImagesWithAutoLayout; }
    void setCountImagesWithAutoLayout(int count) { mCountImagesWithAutoLayout = count; }
    int countImagesWithoutAutoLayout() const { return mCountImagesWithoutAutoLayout; }
    void setCountImagesWithoutAutoLayout(int count) { mCountImagesWithoutAutoLayout = count; }

    // ---- product options
    // The chosen option of a product attribute; an empty value when none is set.
    AttributeValue attribute(ProductAttributeKey key) const { return mAttributes.value(key); }
    QHash<ProductAttributeKey, AttributeValue> attributes() const { return mAttributes; }
    // Nothing when the value has the stored option key and id (other entries are not compared).
    // With undo suspended the value is stored and reported under "attribute" with the old and the
    // new value; otherwise one undo step ("<attribute> has changed") makes the change.
    void setAttribute(ProductAttributeKey key, const AttributeValue &value);
    // Stores an option without undo step or report.
    void setAttributeValue(ProductAttributeKey key, const AttributeValue &value)
    {
        mAttributes.insert(key, value);
    }
    // The chosen options differ from the stored ones. Plain.
    bool attributeChanged() const { return mAttributeChanged; }
    void setAttributeChanged(bool changed) { mAttributeChanged = changed; }

    // ---- theme pack of the design
    QString usedThemePackProjectId() const { return mUsedThemePackProjectId; }
    // Undoable ("UsedThemePackProjectId Changed").
    void setUsedThemePackProjectId(const QString &id);
    // The template project of usedThemePackProjectId, or null.
    Project *usedThemePackProject() const;
    // The theme pack that owns usedThemePackProject, or null.
    ThemePack *themePackOf() const;
    // The theme pack that holds the project of the observer; null for ordinary projects.
    static ThemePack *themePackOf(const QObject *observer);
    // The theme pack this project is a design of; null for ordinary projects.
    ThemePack *owningThemePack() const;
    // Makes the project a design of the theme pack; a project with file objects of its own keeps
    // using them.
    void setThemePack(ThemePack *themePack);

    // ---- calendar, pagination, design style (owned; null when there is none)
    // Setting one deletes the previous calendar and calls Calendar::setProject.
    Calendar *calendar() const { return mCalendar; }
    void setCalendar(Calendar *calendar);
    Pagination *pagination() const { return mPagination; }
    void setPagination(Pagination *pagination);
    ProjectDesignStyle *designStyle() const { return mDesignStyle; }
    void setDesignStyle(ProjectDesignStyle *style);

    // ---- magnetic grids and reference lines
    // The project's own grids of the inner pages and of the covers; empty when the product's apply.
    MagneticGridDefinition magnetDefinition() const { return mMagnetDefinition; }
    MagneticGridDefinition coverMagnetDefinition() const { return mCoverMagnetDefinition; }
    // The grid that applies to the sheet: the cover grid for sheets of types 0, 10 and 11, the
    // page grid for the others; the project's own when it has one, else the product's.
    MagneticGridDefinition magnetDefinitionFor(const Sheet *sheet) const;
    // Whether sheets of the type use the cover grid (types 0, 10 and 11).
    static bool usesCoverMagnetDefinition(int sheetType);
    // Stores the project's own grid (an empty one lets the product's apply again; lengths that are
    // no numbers count as 0), makes every sheet recalculate its grid and marks the document
    // modified. No undo step.
    void setMagnetDefinition(const MagneticGridDefinition &definition, bool cover);
    // Appends the line to the lines of a sheet kind and owns it from then on; reported under
    // "referenceLines" (null, line). A null line is ignored.
    void addReferenceLine(int sheetType, ReferenceLine *line);
    // Takes every occurrence of the line out of every kind, reporting once per kind (line, null);
    // the caller owns the line again.
    void removeReferenceLine(ReferenceLine *line);
    // The reference lines a sheet of that type shows (none while the rulers are hidden): folded
    // cards share the lines of types 6 and 2, books those of types 2, 1 and 3.
    QList<ReferenceLine *> referenceLines(int sheetType) const;
    // The lines stored for one sheet kind, in order.
    QList<ReferenceLine *> storedReferenceLines(int sheetType) const
    {
        return mReferenceLines.value(sheetType);
    }
    QMap<int, QList<ReferenceLine *>> allReferenceLines() const { return mReferenceLines; }

    // ---- photos
    QList<LinkInformation> autoFillImages() const { return mAutoFillImages; }
    // Reports the URL texts that are in only one of the old and the new list.
    void setAutoFillImages(const QList<LinkInformation> &images);
    QList<ImageRating> imageRatings() const { return mImageRatings; }
    // The rating of the image; mark 0 when it has none.
    ImageRating imageRating(const QString &imageId) const;
    QStringList favoriteImageIds() const { return mFavoriteImageIds; }
    void setFavoriteImageIds(const QStringList &ids) { mFavoriteImageIds = ids; }
    // Adds the id or takes it out, marks the project modified and reports every favourite and
    // the id at once. An empty id is ignored.
    void toggleFavoriteImage(const QString &uniqueImageId);

    // ---- item collections: sheets in order, layers in order, parents before children; the
    // class and its subclasses, and with a filter only items of exactly that class name
    QList<ImageItem *> imageItems(const QString &classNameFilter = QString()) const;
    QList<TextItem *> textItems(const QString &classNameFilter = QString()) const;
    QList<BackgroundImageItem *> backgroundImageItems(const QString &classNameFilter = QString()) const;
    QList<StickerItem *> stickerItems(const QString &classNameFilter = QString()) const;
    // The image boxes whose imageHash is one of the (non-empty) ids.
    QList<ImageItem *> imageItemsWithIds(const QStringList &imageIds) const override;

    // ---- unique-image index, built on demand
    QSet<QString> uniqueImageIds();
    int imageUseCount(const QString &uniqueImageId);
    QList<ImageItem *> imageItemsForUniqueId(const QString &uniqueImageId);
    void invalidateUniqueImageIds() { mUniqueImageIndex.clear(); }
    // Listeners refresh with the placeholder id "test"; the index is rebuilt afterwards.
    void refreshUniqueImageIds();

    // Sets the PDF optimisation flag of every image box that shows the hash and has the other value.
    void setOptimizeImageInPdfForImage(const QString &imageHash, bool optimize);
    void setOptimizeImageInPdfForHash(const QString &hash, bool optimize)
    {
        setOptimizeImageInPdfForImage(hash, optimize);
    }

    // ---- the image store
    // The stored images of the boxes that have one, in order; missing bytes are logged and skipped.
    QList<ImageDataEntry> imageDataForItems(const QList<ImageItem *> &items) const;
    // Stores the images of pasted items. Returns the entries whose stored id differs from their
    // hash, as entry hash -> stored id, for the paste to point its boxes at the stored image.
    QHash<QString, QString> registerImages(const QList<ImageDataEntry> &entries);
    // Deletes the stored photos no item refers to. Does nothing while an undo stack holds a step
    // (undo could bring back boxes and hashes that no item holds now); keeps the images the image
    // manager is still registering.
    void removeUnusedImages();
    // The ids that removeUnusedImages keeps (the photos and the external images the items refer
    // to), for a caller that hands the removal (ImageManager::removeUnusedImages, any thread) to
    // a worker; false, with nothing to remove, while an undo stack holds a step.
    bool usedImageIds(QSet<QString> &used, QSet<QString> &usedExternal) const;

    // ---- reactions, set-up, auto-save and file release (ProjectReactions.cpp, ProjectSetup.cpp,
    // ProjectAutoSave.cpp)
    // True while the editor view zooms; a change is reported under "isDrawingViewScaling" (no
    // undo step, the document stays unmodified).
    bool isDrawingViewScaling() const { return mIsDrawingViewScaling; }
    void setDrawingViewScaling(bool scaling);
    // Called once on a new project: stores the chosen options (start month, year and language go
    // to the calendar), turns the first sheet of posters and wall prints for a rotated
    // orientation, gives a material cover its texture, applies the design style to every sheet
    // and leaves the undo history empty.
    void setupWithAttributes(const QHash<ProductAttributeKey, AttributeValue> &chosen);
    // The stored "serverImageEnhancement" option is "serverImageEnhancement-true".
    bool isServerImageEnhancementEnabled() const;
    // Records an option the project took in place of an item's own (no undo, no report).
    void noteReplacedAttribute(ProductAttributeKey key, const AttributeValue &value);
    // The design style on every sheet and its items, in list order; nothing without style.
    void applyDesignStyleToAllSheets();
    // Saves a modified project in place, unless it works on a temporary copy or in the temporary
    // folder, is a design of a theme pack or its path no longer names the file it opened. A
    // successful save drops the stored thumbnail (the next explicit save writes it again).
    void autoSave();
    // A design of a theme pack marks the theme pack first, then itself.
    void setModified(bool modified) override;
    // Ends the project's background work before it goes: no runner's result reaches its receivers
    // any more, the GUI-thread steps of long operations stop (isBackgroundWorkStopped and
    // backgroundWorkStopping) and the threads guarded by the project are waited for, at most
    // `timeoutMs` each. True when all of it has ended; false (logged) when a thread still runs:
    // the project must then stay alive until it has.
    bool stopBackgroundWork(int timeoutMs = 30000);
    // Set by stopBackgroundWork: queued GUI-thread steps test it and do nothing more.
    bool isBackgroundWorkStopped() const { return mBackgroundWorkStopped; }
    // Closes every connection of the project's own file on all threads; the project must not
    // touch its file afterwards. A design of a theme pack leaves the theme pack's file alone.
    void closeDatabase();

    // ---- reading and version upgrade (ProjectXml.cpp, ProjectUpgrade.cpp)
    // The options whose stored choice the product no longer offers (replaced by the defaults while
    // reading), with empty values.
    QHash<ProductAttributeKey, AttributeValue> replacedAttributes() const { return mReplacedAttributes; }
    // A project read without product (its product id names none) cannot be used.
    QString readRefusal() const override;
    // Runs every version step newer than the project's version in order, then the font repair,
    // then saveIfModified. Called by the reader, before the project has undo stacks.
    // `legacyAlbums` are the "Album" elements found anywhere in the project element.
    void upgrade(const QDomElement &element, const QList<AlbumLink> &legacyAlbums);
    // Whether the project is older than `version`; when it is, it takes that version (a debug line
    // names it) and is marked modified.
    bool upgradeToVersion(const Version &version);
    // Saves a modified project whose working file is neither temporary nor in the temporary folder.
    void saveIfModified();
    // Texts in families we do not ship take the fallback family ("Arial"); bold and italic that a
    // character's family cannot show are dropped from the whole text. Run by every upgrade.
    void repairTextFonts();

    // ---- album links and image fill
    // Logs the link ("added album type: ") and reports it to analytics by its source type, also
    // when it is present already; a design of a theme pack then hands it to the theme pack.
    void addAlbum(const AlbumLink &album) override;
    // Hands the link to the theme pack of a design; otherwise the refresh service forgets the
    // album before the link goes.
    void removeAlbum(const AlbumLink &album) override;
    // False for a design of a theme pack; else true unless the product is disabled.
    bool isProductRestricted() const override;
    // Puts the photos, in order, into the plain image boxes on the content layers of the inner
    // pages (no covers, first-and-last sheets or back covers; nothing inside groups), emptying
    // the others, as one undo step "Image Fill". Returns at once: the photos load on a worker
    // thread and every box changes on the GUI thread, one queued step each, with the change
    // signals suspended. Ends with imageFillFinished() once the step is closed. Ignored while
    // a fill runs.
    void updateWithLinkList(const QList<LinkInformation> &links);
    bool isImageFillRunning() const;
    // Ends a running fill where it stands: no further step, the undo step closed with what was
    // placed so far, the change signals flowing again; no imageFillFinished(). The worker is
    // told to stop; it is waited for when the fill object goes.
    void stopImageFill();
    // Deletes the fill object at once: its worker is waited for and the photos it loaded for
    // boxes that never took them are given back to the image manager, which must still live.
    void discardImageFill();

    // ---- automatic fill (ProjectAutoFill.cpp)
    // Fills a project made to be filled automatically with its auto-fill photos: a runner in the
    // project's runner list stores the photos on a pool thread, then lays out and fills the
    // sheets on the GUI thread, one queued step per sheet, and reports to the payload's
    // receiver. GUI thread; the caller keeps the runner to cancel it and forgets it when the
    // finished slot is called.
    AutoFillRunner *startAutoFill(AutoFillPayload payload);
    // The same fill in one go, without runner or notifications (GUI thread). The success, also
    // in the payload.
    bool autoFill(AutoFillPayload &payload);

    // ---- theme-pack change and presets (ProjectThemePackChange.cpp)
    // Gives every sheet the matching layout of the template design, keeping its photos and
    // texts, records the design and lets the calendar take over the design's calendar settings,
    // as one undo step "ThemePack changed". Returns at once (true): the sheets change in queued
    // GUI-thread steps; thempackChanged() follows the closed step. Nothing for a null design or
    // a project without sheets; a start while a change runs is ignored. The second argument has
    // no effect.
    bool changeThemePack(Project *templateProject, bool styleOnly = false);
    bool isThemePackChangeRunning() const;
    // Ends a running change where it stands, closing its undo step without thempackChanged().
    void stopThemePackChange();
    // The preset's background colours on every sheet as one undo step "Change Preset"; the
    // preset's identifier is recorded without undo.
    void applyPreset(const ThemePackPreset *preset);

    // ---- format and orientation change (ProjectFormatChange.cpp)
    // Called on the new project (made for the new product with the auto-create flag): a runner in
    // this project's runner list takes over the content of the payload's source project, which
    // it only reads, and reports to the payload's receiver. GUI thread; the caller keeps the
    // runner to cancel it and forgets it when the finished slot is called.
    FormatChangeRunner *startFormatChange(FormatChangePayload payload);
    // The same change in one go, without runner or notifications (GUI thread): the payload's
    // source project's content on this project's sheets. The success, also in the payload.
    bool changeFormat(FormatChangePayload &payload);
    // Switches the orientation of the shown project as one undo step "Switch Orientation": a
    // runner sets the payload's option and turns the first sheet. GUI thread.
    OrientationChangeRunner *startOrientationChange(OrientationChangePayload payload);

    // ---- PDF output (ProjectPdf.cpp)
    // Starts the job the payload describes for this project (the info's project is set to it):
    // a runner in the project's runner list, which renders a read-only snapshot of the project
    // made here and reports to the payload's receiver. GUI thread; the caller keeps the runner to
    // cancel it and forgets it when the finished slot is called.
    PdfRenderRunner *startPdfRender(PdfRenderPayload payload);
    // The runner's work (a pool thread, on the snapshot): the order files (content PDF, the cover
    // PDF of products with a separate cover, the thumbnail) named after the info's base name in
    // its output folder, with their sizes and checksums. Any failure removes every file of the
    // job and leaves a non-zero result.
    void createOrderPdfs(PdfRenderPayload &payload);
    // The runner's work for a preview: one low-resolution A2 page per sheet with the logo, the
    // notice and the page labels, at the info's preview path (removed again on failure).
    void createPreviewPdf(PdfRenderPayload &payload);
    // Whether the order wizard offers its gift-box page: the product has the option and the
    // project chose "no-giftbox".
    bool isGiftBoxSelectable() const;
    // Whether it offers its shared-project page: the product has the option and the project
    // chose "sharedProject-false".
    bool isSharedProjectSelectable() const;

signals:
    void albumsChanged() override;
    void imageFillFinished();
    void currentSheetChanged();
    void willModifySheetList();
    // After sheets were added, removed or moved.
    void didModifySheetList(const SheetIndexList &sheets, DataTypes::ContainerModifyCommand cmd);
    void uniqueImageIdsChanged(const QSet<QString> &changedUniqueImageIds);
    void pageNumberStringsChanged();
    void contentOfItemsChanged();
    void thempackChanged();
    void textUndoRedoChanged();
    void orientationChanged();
    void longRunningProcessStarted(const QString &processText);
    void longRunningProcessStep(double step);
    // At the end of a background runner that changed the project.
    void longRunningProcessFinished();
    // Emitted by stopBackgroundWork before it waits, and when the project goes: queued
    // GUI-thread steps of a long operation stop there, closing what they opened, and work that
    // reads the project from other threads lets go of it.
    void backgroundWorkStopping();

public slots:
    // The smart-layout switch: a change is reported to analytics ("ActivateSmartLayout",
    // "DeactivateSmartLayout"), marks the project modified and is reported under
    // "autoLayoutActive" without undo step; the value it has already changes nothing.
    virtual void setAutoLayoutActive(bool active);
    // Moves the project and its image boxes to the thread when called on the project's own
    // thread; from any other thread nothing moves (a warning from the destination thread).
    void transportToThread(QThread *destination);
    void transportToThread();
    // Report ids whose use may have changed, and item content changes: delivered once per turn
    // of the event loop.
    void emitUniqueImageIdsChanged(const QSet<QString> &uniqueImageIds);
    void emitContentOfItemsChanged();

private slots:
    void onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                             const QVariant &newValue);
    void onContentOfItemsChangedPrivate();
    void onUniqueImageIdsChangedPrivate();
    void onReferenceLineMoved();

private:
    friend class ProjectAutoFill;
    friend class ProjectFormatChange;
    friend class ProjectSnapshotJob;

    // A new part of the project (calendar, pagination, design style) on the application's thread,
    // handed to `set`.
    template <typename T> T *createPart(void (Project::*set)(T *))
    {
        auto *part = new T;
        moveToApplicationThread(part);
        (this->*set)(part);
        return part;
    }
    // The reader in three steps, so that a file can be read one child element at a time.
    struct ReadState
    {
        int unknownBefore = 0;
        bool inThemePack = false;
        QString replacedMaterialTexture;
        QList<Sheet *> sheets;
        // Gathered only for projects older than the album conversion.
        bool collectsLegacyAlbums = false;
        QList<AlbumLink> legacyAlbums;
    };
    bool beginReading(const QDomElement &element, SaveMode mode, ReadState &state);
    void readChild(const QDomElement &child, SaveMode mode, ReadState &state);
    void endReading(const QDomElement &element, SaveMode mode, ReadState &state);

    struct UniqueImageEntry
    {
        int useCount = 0;
        QList<ImageItem *> items;
    };

    struct SnapshotOf
    {
        const Project *source;
    };
    // An empty snapshot of the source, without file objects of its own.
    explicit Project(SnapshotOf snapshotOf);

    template <typename T> QList<T *> collectItems(const QString &classNameFilter) const;
    void buildUniqueImageIndex();
    // The unique image ids of a sheet's image boxes and backgrounds, without the empty one.
    static QSet<QString> uniqueImageIdsOfSheet(const Sheet *sheet);
    // The owning theme pack when the project has no file objects of its own.
    ThemePack *borrowingFrom() const;
    // Detaches and deletes every sheet.
    void deleteAllSheets();
    // Texture pictures come from catalogue data, which an online update may bring: only pictures
    // inside our own resource and product-data folders are shown.
    static bool isOwnTexturePath(const QString &path);
    // The entries of a list change that can be carried out, in order; the others are dropped
    // with a warning.
    SheetIndexList checkedSheetList(const SheetIndexList &sheets, DataTypes::ContainerModifyCommand action,
                                    const char *origin) const;
    // Runs the change with undo suspended (the direct path), or pushes it as one step.
    bool pushSheetListCommand(const SheetIndexList &sheets, DataTypes::ContainerModifyCommand action);
    // The "attribute" element; the texture of a replaced cover material goes to the argument.
    void readAttributes(const QDomElement &element, QString &replacedMaterialTexture);

    QDateTime mCreationDate;
    QDateTime mLastModificationDate;
    Version mVersion;
    QList<Sheet *> mSheets;
    Sheet *mCurrentSheet = nullptr;
    Product *mProduct = nullptr;
    QList<LinkInformation> mAutoFillImages;
    QList<ImageRating> mImageRatings;
    QString mUsedThemePackProjectId;
    bool mAttributeChanged = false;
    QString mUsedThemePackPreset;
    bool mIsFormatChange = false;
    bool mAutoLayoutActive = false;
    int mCountImagesWithAutoLayout = 0;
    int mCountImagesWithoutAutoLayout = 0;
    bool mWasRestored = false;
    QStringList mFavoriteImageIds;
    double mTabStopDistance = 20.0;
    QPointer<QObject> mThemePack;
    // Set on snapshots only: the source's file objects, shared for reading pixels.
    bool mIsSnapshot = false;
    // Set while the stepped snapshot writes the project without its sheets.
    bool mWritingWithoutSheets = false;
    DbFile *mSnapshotFile = nullptr;
    ImageManager *mSnapshotImageManager = nullptr;
    QUndoStack *mTextEditUndoStack = nullptr;
    bool mContentPending = false;
    bool mUniqueIdsPending = false;
    QSet<QString> mPendingUniqueIds;
    QHash<QString, UniqueImageEntry> mUniqueImageIndex;
    QHash<ProductAttributeKey, AttributeValue> mAttributes;
    QHash<ProductAttributeKey, AttributeValue> mReplacedAttributes;
    bool mAutoFill = false;
    int mItemsPerPage = -1;
    int mRequestedPageCount = -1;
    MagneticGridDefinition mMagnetDefinition;
    MagneticGridDefinition mCoverMagnetDefinition;
    Calendar *mCalendar = nullptr;
    Pagination *mPagination = nullptr;
    ProjectDesignStyle *mDesignStyle = nullptr;
    QMap<int, QList<ReferenceLine *>> mReferenceLines;
    int mAdventDisplayMode = 1;
    bool mBackgroundWorkStopped = false;
    bool mIsDrawingViewScaling = false;
    // The running image fill (a child of the project), or null.
    QPointer<ProjectImageFill> mImageFill;
    // The running theme-pack change (a child of the project), or null.
    QPointer<ProjectThemePackChange> mThemePackChange;
};
