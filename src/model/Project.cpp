// Project document: creation, defaults, options, title, saving with the thumbnail, undo stacks,
// reference lines, thread moves, and the item and image bookkeeping over all sheets.
#include "model/Project.h"

#include "core/ApplicationConstants.h"
#include "core/Clock.h"
#include "core/DbFile.h"
#include "core/UserDefault.h"
#include "model/BackgroundImageItem.h"
#include "model/Calendar.h"
#include "model/CoverSheet.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProductGroup.h"
#include "model/ProductManager.h"
#include "model/ProjectDesignStyle.h"
#include "model/ProjectImageFill.h"
#include "model/ProjectThemePackChange.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "model/ThemePackServices.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageManager.h"
#include "util/ProjectAttributeUndoCommand.h"
#include "util/Utilities.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QMetaObject>
#include <QThread>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kThumbnailEdge = 300;

// A set drops order and repetition, so two lists with the same photos compare as equal in
// setAutoFillImages.
QSet<QString> urlTexts(const QList<LinkInformation> &images)
{
    QSet<QString> texts;
    for (const LinkInformation &image : images)
        texts.insert(image.url.toString());
    return texts;
}

} // namespace

// A project inside a theme pack creates no file objects of its own and uses those of the pack, see
// borrowingFrom().
Project::Project(ThemePack *owningThemePack) : Document(DbFile::ProjectDocument), mThemePack(owningThemePack)
{
    if (!owningThemePack)
        createFileObjects();
}

Project::Project(DbFile *file) : Document(file) {}

Project::~Project()
{
    // Work that reads this project from other threads (a format change taking its content over)
    // lets go of it first.
    emit backgroundWorkStopping();
    // A running fill's worker stores photos through the image manager: it ends first.
    discardImageFill();
    // A running theme-pack change takes no further step; its macro goes with the project.
    delete mThemePackChange.data();
    // This has to follow the end of the fill, whose worker still needs the image manager.
    releaseFileObjects();
    // A line stored under several kinds is deleted once.
    QSet<ReferenceLine *> lines;
    for (const QList<ReferenceLine *> &list : std::as_const(mReferenceLines)) {
        for (ReferenceLine *line : list)
            lines.insert(line);
    }
    // The map is emptied before the lines are deleted, so it never holds pointers to deleted
    // lines.
    mReferenceLines.clear();
    qDeleteAll(lines);
    // A stack made while the project lived on another thread has no parent.
    if (mTextEditUndoStack && !mTextEditUndoStack->parent())
        delete mTextEditUndoStack;
}

// ---- creation

Project *Project::createEmpty(Product *product, bool withoutSheets, QString &error)
{
    if (!product) {
        qWarning() << "Project::createEmpty - no product";
        error = tr("The product is not available.");
        return nullptr;
    }
    // The product is set before the file is created, because initDefaults takes the options,
    // sheets and calendar from it. On failure the half-made project is deleted and the caller gets
    // null with the text in `error`.
    auto *project = new Project;
    moveToApplicationThread(project);
    project->setProduct(product);
    if (!project->createFile(error)) {
        delete project;
        return nullptr;
    }
    if (withoutSheets) {
        project->deleteAllSheets();
        // The current sheet would otherwise still point to one of the sheets just deleted.
        project->mCurrentSheet = nullptr;
    }
    return project;
}

Project *Project::createForProduct(Product *product, Project *templateProject, bool autoFill,
                                   int requestedPageCount, int itemsPerPage,
                                   const QHash<ProductAttributeKey, AttributeValue> *chosenOptions,
                                   QString &error)
{
    if (!product) {
        qWarning() << "Project::createForProduct - no product";
        error = tr("The product is not available.");
        return nullptr;
    }
    auto *project = new Project;
    moveToApplicationThread(project);
    project->setProduct(product);
    // Everything that initDefaults reads, from the product to the template's id and the fill flag,
    // is set before the file is created.
    project->mRequestedPageCount = requestedPageCount;
    project->mItemsPerPage = itemsPerPage;
    // `autoFill` and `chosenOptions` take effect only together with a template; without one both
    // are ignored.
    if (templateProject) {
        project->mUsedThemePackProjectId = templateProject->documentId();
        project->mAutoFill = autoFill;
        // Only the print and strip styles are taken over here, and only for those products, since
        // they select which of the template's styles is used. Other chosen options are not applied
        // by this method.
        if (chosenOptions && (product->isPhotoPrintProduct() || product->isPhotoStrip())) {
            for (auto it = chosenOptions->cbegin(); it != chosenOptions->cend(); ++it) {
                if (it.key() == ProductAttribute::photoPrintStyle ||
                    it.key() == ProductAttribute::photoStripStyle)
                    project->setAttribute(it.key(), it.value());
            }
        }
    }
    if (!project->createFile(error)) {
        delete project;
        return nullptr;
    }
    // constFirst needs a non-empty list, hence both tests. When either leading sheet is not a
    // CoverSheet the casts give null and the spine stays as it was created.
    if (templateProject && !project->mSheets.isEmpty() && !templateProject->mSheets.isEmpty()) {
        auto *cover = qobject_cast<CoverSheet *>(project->mSheets.constFirst());
        const auto *templateCover = qobject_cast<const CoverSheet *>(templateProject->mSheets.constFirst());
        // The spine follows the new project's pages; the template's spine tells how far the
        // front cover's items lie from it.
        if (cover && templateCover)
            cover->calculateAndSetSpineWidth(templateCover->spineWidth());
    }
    return project;
}

Project *Project::loadFromThemePack(const QString &documentId, ThemePack *themePack, QString &error)
{
    // The project is created with the pack as its owner and therefore reads its content from the
    // pack's file.
    auto *project = new Project(themePack);
    moveToApplicationThread(project);
    project->setDocumentId(documentId);
    if (!project->initFromDb(error, false)) {
        delete project;
        error = QStringLiteral("got init error!!");
        return nullptr;
    }
    // In a master theme pack the product's grids replace the loaded ones. An empty cover grid of
    // the product leaves the loaded one in place, while the page grid is taken over even when it
    // is empty.
    if (themePack && themePack->isMasterThemePack() && project->mProduct) {
        const MagneticGridDefinition coverGrid = project->mProduct->coverMagneticGrid();
        if (!coverGrid.isEmpty())
            project->mCoverMagnetDefinition = coverGrid;
        project->mMagnetDefinition = project->mProduct->pageMagneticGrid();
    }
    return project;
}

// Copies the content by way of the clipboard format. The id is assigned after the copy, so the
// clone does not keep the id of its source, and the modified mark makes it count as unsaved. The
// caller owns the result; a null source gives null.
Project *Project::clone(const Project *source, ThemePack *themePack)
{
    if (!source)
        return nullptr;
    auto *copy = new Project(themePack);
    moveToApplicationThread(copy);
    copyThroughClipboard(source, copy);
    copy->setDocumentId(createUniqueId(false));
    copy->setTitle(copy->documentTitle());
    copy->setModified(true);
    return copy;
}

// Fills a new project in steps that build on each other: options, sheets, then calendar,
// pagination and design style, and last the template's layouts on the finished sheets. Without a
// product only the dates, version and counters are set.
void Project::initDefaults()
{
    Document::initDefaults();
    const QDateTime now = Clock::currentDateTime().toUTC();
    mCreationDate = now;
    mLastModificationDate = now;
    mVersion = currentVersion();
    mAttributeChanged = false;
    mAutoLayoutActive = mProduct && mProduct->supportsAutoLayout();
    mCountImagesWithAutoLayout = 0;
    mCountImagesWithoutAutoLayout = 0;

    if (mProduct) {
        // Each option of the product starts with its default; the calendar style may be replaced
        // further down by that of the template.
        const QList<ProductAttributeKey> keys = mProduct->attributeKeys();
        for (ProductAttributeKey key : keys)
            setAttribute(key, mProduct->defaultAttributeValue(key));

        createInitialSheets();

        // Null when the project has no template or the theme-pack services are not there. Calendar
        // and pagination then start with their own defaults.
        Project *templateProject = usedThemePackProject();
        if (mProduct->isCalendar()) {
            Calendar *calendar = createPart(&Project::setCalendar);
            if (templateProject && templateProject->calendar()) {
                calendar->copyValuesFrom(templateProject->calendar(), true);
                // The calendar style is an option of the project and not part of the calendar
                // object, so copying the calendar does not bring it along.
                setAttribute(ProductAttribute::calendarStyle,
                             templateProject->attribute(ProductAttribute::calendarStyle));
            } else {
                calendar->initDefaults();
            }
        }
        // Only the yes or no is of interest here, so no place for the halves is passed. Products
        // without double pages to halve get no pagination.
        if (mProduct->doublePageHalves(nullptr, nullptr)) {
            Pagination *pagination = createPart(&Project::setPagination);
            if (templateProject && templateProject->pagination())
                pagination->copySettingsFrom(templateProject->pagination());
            else
                pagination->initDefaults();
        }
        if (mProduct->supportsDesignStyle())
            createPart(&Project::setDesignStyle)->initForProduct(mProduct);
    }

    // A project that is going to be filled automatically gets neither default layouts nor the
    // connections here.
    if (!mAutoFill) {
        ThemePackServices *services = ThemePackServices::current();
        // Products with auto layout are left out as well, so the template's default layouts do not
        // compete with it.
        if (mProduct && !mAutoLayoutActive && services) {
            std::unique_ptr<ThemePackServices::SheetApplier> applier =
                services->createSheetApplier(usedThemePackProject(), this);
            if (applier) {
                QString styleId;
                if (mProduct->isPhotoStrip())
                    styleId = attribute(ProductAttribute::photoStripStyle).id();
                else if (mProduct->isPhotoPrintProduct())
                    styleId = attribute(ProductAttribute::photoPrintStyle).id();
                // An empty id means that no style was chosen, and the applier then works without a
                // restriction.
                if (!styleId.isEmpty())
                    applier->restrictToStyle(styleId);
                // The loop runs over a copy, so it stays valid even if applying a layout changes
                // the project's list of sheets.
                const QList<Sheet *> sheets = mSheets;
                for (Sheet *sheet : sheets)
                    applier->applyDefaultLayout(sheet);
            }
        }
        // This comes after the sheets and the design style exist, because connectToRoot passes the
        // call on to each of them.
        connectToRoot();
    }
    mIsFormatChange = false;
}

// ---- document

bool Project::save()
{
    // The element needs the product's id: a project without product would not read back.
    if (!mProduct) {
        qWarning() << "Project::save - no product, not saving";
        return false;
    }
    // The thumbnail is an extra: failing to store it does not change the result. Projects inside a
    // theme pack get none here.
    const bool saved = Document::save();
    if (!owningThemePack())
        storeThumbnail();
    return saved;
}

// Looks in a fixed order: a snapshot uses the file it was given, a project without its own file
// borrows the one of its theme pack, and otherwise the document's own file counts. The result can
// be null.
DbFile *Project::dbFile() const
{
    if (mIsSnapshot)
        return mSnapshotFile;
    if (ThemePack *pack = borrowingFrom())
        return pack->dbFile();
    return Document::dbFile();
}

// Follows the same order as dbFile(), so that file and image manager always come from the same
// source.
ImageManager *Project::imageManager() const
{
    if (mIsSnapshot)
        return mSnapshotImageManager;
    if (ThemePack *pack = borrowingFrom())
        return pack->imageManager();
    return Document::imageManager();
}

// Callers must expect null, since a snapshot starts no background work.
AsyncRunnerList *Project::runnerList() const
{
    // Background work is started for the project itself, on the GUI thread.
    if (mIsSnapshot)
        return nullptr;
    if (ThemePack *pack = borrowingFrom())
        return pack->runnerList();
    return Document::runnerList();
}

QList<AlbumLink> Project::albums() const
{
    if (ThemePack *pack = borrowingFrom())
        return pack->albums();
    return Document::albums();
}

// The pack's thumbnail goes first; if the pack has none, the project falls back to its own.
QString Project::thumbnailImageId() const
{
    if (ThemePack *pack = borrowingFrom()) {
        const QString id = pack->thumbnailImageId();
        if (!id.isEmpty())
            return id;
    }
    return Document::thumbnailImageId();
}

// Projects in a theme pack, and new ones still in a temporary file, are named after their product;
// others carry the base name of their file. A product titled "Photo Book" with the description
// "A4" gives "Photo Book A4".
QString Project::documentTitle() const
{
    const DbFile *file = dbFile();
    const bool readOnly = file && file->isReadOnly();
    const bool newFile = file && (file->isTempFile() || DbFile::isInTempDirectory(file->fileName()));
    if (mProduct && (owningThemePack() || (newFile && !readOnly))) {
        // When title and description are the same, joining them would give "A4 A4". The group's
        // title takes the first place instead.
        if (mProduct->title() == mProduct->description()) {
            const QString group = mProduct->productGroup() ? mProduct->productGroup()->title() : QString();
            return group + QLatin1Char(' ') + mProduct->description();
        }
        return mProduct->title() + QLatin1Char(' ') + mProduct->description();
    }
    if (!file)
        return QString();
    // A read-only file is named by the path it was opened from. baseName stops at the first dot,
    // so "holiday.v2.abc" gives "holiday".
    return QFileInfo(readOnly ? file->openedPath() : file->fileName()).baseName();
}

// Renders the first sheet and stores it as PNG under the document's id. Returns the id of the
// stored image, or an empty text when there is no sheet, no picture, no image manager or the
// encoding fails.
QString Project::storeThumbnail()
{
    if (mSheets.isEmpty())
        return QString();
    // Fitted into 300 x 300 in the thumbnail scene context.
    const QImage image = mSheets.constFirst()->createThumbnail(double(kThumbnailEdge));
    if (image.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        qWarning() << "Project::storeThumbnail - the thumbnail could not be encoded";
        return QString();
    }
    ImageManager *manager = imageManager();
    if (!manager)
        return QString();
    return manager->registerImageData(bytes, DbFile::ThumbnailImage, documentId());
}

// Can be called repeatedly: each stack is created only when it is missing, and the observer
// connection is unique. A further call also reaches sheets that were added since the last one.
void Project::connectToRoot()
{
    if (!undoStack())
        createUndoStack();
    if (!mTextEditUndoStack) {
        // The stack is created without parent because moveToThread refuses objects that have one,
        // and a QObject cannot have a parent on another thread. If the project lives elsewhere,
        // the stack stays without parent and the destructor deletes it.
        auto *stack = new QUndoStack;
        moveToApplicationThread(stack);
        if (stack->thread() == thread())
            stack->setParent(this);
        mTextEditUndoStack = stack;
        connect(stack, &QUndoStack::indexChanged, this, &Project::textUndoRedoChanged);
    }
    connect(this, &PropertyObserver::propertyDidChange, this, &Project::onPropertyDidChange,
            Qt::UniqueConnection);
    for (Sheet *sheet : std::as_const(mSheets))
        sheet->connectToRoot();
    if (mProduct && mProduct->supportsDesignStyle() && mDesignStyle)
        mDesignStyle->connectToRoot();
}

// ---- plain values

void Project::setAdventDisplayMode(int mode)
{
    // Records no undo step and reports a change even when the mode is the same. The notification
    // carries no values, so observers have to read the mode from the project.
    mAdventDisplayMode = mode;
    emitPropertyDidChange(this, this, PropertyKey::adventDisplayModeChanged, QVariant(), QVariant());
}

int Project::productType() const
{
    return mProduct ? int(mProduct->productType()) : 0;
}

bool Project::isEditingLocked() const
{
    return productType() == 31 && !themePackDesignerMode();
}

// ---- options

void Project::setAttribute(ProductAttributeKey key, const AttributeValue &value)
{
    // Changes an option either directly or through an undo command. In the second case this method
    // leaves mAttributes alone and hands the old and new value to the command.
    const AttributeValue old = mAttributes.value(key);
    // The same option: the other entries of the value are not compared.
    if (mAttributes.contains(key) && old.attributeKey() == value.attributeKey() && old.id() == value.id())
        return;
    // While undo is suspended no command is made, so the change must be reported here for
    // observers to learn of it.
    if (isUndoSuspended()) {
        mAttributes.insert(key, value);
        handlePropertyChange(this, PropertyKey::attribute, QVariant::fromValue(old),
                             QVariant::fromValue(value));
        return;
    }
    pushUndoCommand(new ProjectAttributeUndoCommand(this, key, old, value));
}

// ---- theme pack of the design

void Project::setUsedThemePackProjectId(const QString &id)
{
    // The text is only marked for translation at this point, not translated.
    setUndoable(this, mUsedThemePackProjectId, id, PropertyKey::usedThemePackProjectId,
                QT_TR_NOOP("UsedThemePackProjectId Changed"));
}

// Looks the template up anew on each call instead of keeping a pointer to it. Callers must be
// ready for null, as the services may be missing or the project may have no template.
Project *Project::usedThemePackProject() const
{
    ThemePackServices *services = ThemePackServices::current();
    if (!services || mUsedThemePackProjectId.isEmpty())
        return nullptr;
    return services->projectById(mUsedThemePackProjectId);
}

// The theme pack that the design was taken from. This is not the pack this project belongs to,
// which owningThemePack() returns.
ThemePack *Project::themePackOf() const
{
    const Project *templateProject = usedThemePackProject();
    return templateProject ? templateProject->owningThemePack() : nullptr;
}

// Climbs from any observer to its root. The result is null when the root is not a project or the
// project does not belong to a theme pack.
ThemePack *Project::themePackOf(const QObject *observer)
{
    const auto *project = qobject_cast<const Project *>(rootObserver(observer));
    return project ? project->owningThemePack() : nullptr;
}

ThemePack *Project::owningThemePack() const
{
    return qobject_cast<ThemePack *>(mThemePack.data());
}

// Decides for dbFile(), imageManager(), runnerList(), albums() and thumbnailImageId() whether the
// pack's objects are used: only when the project has no file of its own. It has to ask
// Document::dbFile(), because Project::dbFile() calls this method and the two would never return.
ThemePack *Project::borrowingFrom() const
{
    // A project marked with setThemePack keeps the file objects it has.
    return Document::dbFile() ? nullptr : owningThemePack();
}

// Only marks the project as belonging to the pack. File objects it already has are neither
// released nor replaced.
void Project::setThemePack(ThemePack *themePack)
{
    mThemePack = themePack;
}

// ---- calendar, pagination, design style

void Project::setCalendar(Calendar *calendar)
{
    // Setting the same calendar again must do nothing, as the delete below would destroy the
    // object being set. The project takes over the new calendar and deletes the former one; null
    // removes it.
    if (calendar == mCalendar)
        return;
    delete mCalendar;
    mCalendar = calendar;
    if (!calendar)
        return;
    calendar->setProject(this);
    // If the calendar is deleted elsewhere, the pointer is cleared so that it does not dangle. The
    // comparison keeps the end of a former calendar from clearing its successor.
    connect(calendar, &QObject::destroyed, this, [this, calendar] {
        if (mCalendar == calendar)
            mCalendar = nullptr;
    });
}

void Project::setPagination(Pagination *pagination)
{
    // The same rule as for the calendar: the former object is deleted, so an unchanged pointer has
    // to return first.
    if (pagination == mPagination)
        return;
    delete mPagination;
    mPagination = pagination;
    if (pagination)
        setObserverParent(pagination, this);
}

void Project::setDesignStyle(ProjectDesignStyle *style)
{
    if (style == mDesignStyle)
        return;
    delete mDesignStyle;
    mDesignStyle = style;
    if (style)
        setObserverParent(style, this);
}

// ---- magnetic grids

MagneticGridDefinition Project::magnetDefinitionFor(const Sheet *sheet) const
{
    // Picks the cover or the page grid by sheet type; without a sheet the page grid is meant. The
    // project's own grid goes first, then the product's, so a project follows its product until it
    // gets a grid of its own. Without both the result is empty.
    const bool cover = usesCoverMagnetDefinition(sheet ? sheet->type() : Sheet::DoublePage);
    const MagneticGridDefinition &own = cover ? mCoverMagnetDefinition : mMagnetDefinition;
    if (!own.isEmpty())
        return own;
    if (!mProduct)
        return MagneticGridDefinition();
    return cover ? mProduct->coverMagneticGrid() : mProduct->pageMagneticGrid();
}

bool Project::usesCoverMagnetDefinition(int sheetType)
{
    return sheetType == Sheet::Cover || sheetType == Sheet::BackCover || sheetType == Sheet::SingleCover;
}

void Project::setMagnetDefinition(const MagneticGridDefinition &definition, bool cover)
{
    MagneticGridDefinition stored = definition;
    // Lengths that are no numbers count as 0, as the codecs read them.
    for (double *length : {&stored.top, &stored.left, &stored.right, &stored.bottom, &stored.gap}) {
        if (!std::isfinite(*length))
            *length = 0;
    }
    (cover ? mCoverMagnetDefinition : mMagnetDefinition) = stored;
    // All sheets are told, whichever of the two grids changed. This follows the assignment, so a
    // sheet that asks magnetDefinitionFor again gets the new grid.
    const QList<Sheet *> sheets = mSheets;
    for (Sheet *sheet : sheets)
        sheet->invalidateMagneticGrid();
    // No undo step, but the grid is the user's own: it is kept by the next save.
    setModified(true);
}

// ---- reference lines

void Project::addReferenceLine(int sheetType, ReferenceLine *line)
{
    // The same line may be added under several sheet types, and the unique connection makes one
    // move count once. The project's destructor deletes the lines it still holds.
    if (!line)
        return;
    mReferenceLines[sheetType].append(line);
    // A move records no step; the project keeps it by marking itself modified.
    connect(line, &ReferenceLine::moved, this, &Project::onReferenceLineMoved, Qt::UniqueConnection);
    // An added line is reported as a change from null to the line, a removed one the other way
    // round.
    handlePropertyChange(this, PropertyKey::referenceLines, QVariant::fromValue<ReferenceLine *>(nullptr),
                         QVariant::fromValue(line));
}

void Project::removeReferenceLine(ReferenceLine *line)
{
    if (!line)
        return;
    // The line is taken out of every sheet type that holds it, with one notification for each. It
    // is not deleted here, and the project's destructor no longer knows it.
    bool found = false;
    for (auto it = mReferenceLines.begin(); it != mReferenceLines.end(); ++it) {
        if (it.value().removeAll(line) == 0)
            continue;
        found = true;
        handlePropertyChange(this, PropertyKey::referenceLines, QVariant::fromValue(line),
                             QVariant::fromValue<ReferenceLine *>(nullptr));
    }
    if (found)
        disconnect(line, &ReferenceLine::moved, this, &Project::onReferenceLineMoved);
}

// The lines to show on a sheet of the given type, none while the ruler is off. First, double and
// last pages share their lines, so one added for DoublePage is also returned for FirstPage. Folded
// cards use one common set for every type.
QList<ReferenceLine *> Project::referenceLines(int sheetType) const
{
    if (!UserDefault::instance()->rulerActive())
        return {};
    QList<int> kinds;
    if (productType() == int(Product::ProductType::CardFolded))
        kinds = {Sheet::FirstAndLast, Sheet::DoublePage};
    else if (sheetType == Sheet::FirstPage || sheetType == Sheet::DoublePage || sheetType == Sheet::LastPage)
        kinds = {Sheet::DoublePage, Sheet::FirstPage, Sheet::LastPage};
    else
        kinds = {sheetType};
    QList<ReferenceLine *> lines;
    for (int kind : std::as_const(kinds))
        lines.append(mReferenceLines.value(kind));
    return lines;
}

void Project::onReferenceLineMoved()
{
    setModified(true);
}

// ---- photos

void Project::setAutoFillImages(const QList<LinkInformation> &images)
{
    // Reports only the photos that were added or removed. Going from a, b to b, c, the union is a,
    // b, c and the common part is b, so a and c are reported. The new list is stored even when the
    // set of photos is the same.
    const QSet<QString> before = urlTexts(mAutoFillImages);
    const QSet<QString> after = urlTexts(images);
    mAutoFillImages = images;
    if (before == after)
        return;
    QSet<QString> changed = before;
    changed.unite(after);
    QSet<QString> both = before;
    both.intersect(after);
    changed.subtract(both);
    emitUniqueImageIdsChanged(changed);
}

ImageRating Project::imageRating(const QString &imageId) const
{
    for (const ImageRating &rating : mImageRatings) {
        if (rating.imageId == imageId)
            return rating;
    }
    // A photo without a stored rating gets rating 0, so callers need no test for a missing entry.
    return ImageRating{imageId, 0};
}

// Adds the photo to the favourites or takes it out. This makes no undo step; the modified mark is
// what tells that there is something to save.
void Project::toggleFavoriteImage(const QString &uniqueImageId)
{
    if (uniqueImageId.isEmpty())
        return;
    GoogleAnalyticsManager *analytics = GoogleAnalyticsManager::instance();
    if (mFavoriteImageIds.contains(uniqueImageId)) {
        mFavoriteImageIds.removeAll(uniqueImageId);
        analytics->sendEvent(AnalyticsCategory::Project, QStringLiteral("RemoveImageFromFavorites"),
                             QString(), -1);
    } else {
        mFavoriteImageIds.append(uniqueImageId);
        analytics->sendEvent(AnalyticsCategory::Project, QStringLiteral("AddImageToFavorites"), QString(),
                             -1);
    }
    setModified(true);
    QSet<QString> ids(mFavoriteImageIds.cbegin(), mFavoriteImageIds.cend());
    // A photo just removed is no longer in the favourites, so it is added to the set for receivers
    // to update it too. Removing b from a, b therefore reports a and b.
    ids.insert(uniqueImageId);
    emit uniqueImageIdsChanged(ids);
}

// ---- item collections

template <typename T> QList<T *> Project::collectItems(const QString &classNameFilter) const
{
    // The result follows the order of the sheets. The pointers still belong to the project.
    QList<T *> found;
    for (const Sheet *sheet : mSheets)
        appendItemsOfKind<T>(sheet, classNameFilter, found);
    return found;
}

QList<ImageItem *> Project::imageItems(const QString &classNameFilter) const
{
    return collectItems<ImageItem>(classNameFilter);
}

QList<TextItem *> Project::textItems(const QString &classNameFilter) const
{
    return collectItems<TextItem>(classNameFilter);
}

QList<BackgroundImageItem *> Project::backgroundImageItems(const QString &classNameFilter) const
{
    return collectItems<BackgroundImageItem>(classNameFilter);
}

QList<StickerItem *> Project::stickerItems(const QString &classNameFilter) const
{
    return collectItems<StickerItem>(classNameFilter);
}

QList<ImageItem *> Project::imageItemsWithIds(const QStringList &imageIds) const
{
    QStringList ids = imageIds;
    // Boxes without a photo have an empty hash and would all match an empty id. Null and empty
    // strings compare equal, so this removes both.
    ids.removeAll(QString());
    if (ids.isEmpty())
        return {};
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    // The result has the order of the boxes in the project, not that of the ids, and a photo used
    // in several boxes yields each of them.
    QList<ImageItem *> found;
    const QList<ImageItem *> all = imageItems();
    for (ImageItem *item : all) {
        if (wanted.contains(item->imageHash()))
            found.append(item);
    }
    return found;
}

// ---- unique-image index

void Project::buildUniqueImageIndex()
{
    // The index is built on demand and kept until onUniqueImageIdsChangedPrivate clears it. As an
    // empty index counts as not built, a project without photos is searched on every call.
    if (!mUniqueImageIndex.isEmpty())
        return;
    // Before an automatic fill the photos are not in boxes yet, so the planned list is counted.
    // The entries then have no boxes, and imageItemsForUniqueId returns an empty list.
    if (mAutoFill) {
        for (const LinkInformation &image : std::as_const(mAutoFillImages))
            ++mUniqueImageIndex[image.url.toString()].useCount;
        return;
    }
    for (const Sheet *sheet : std::as_const(mSheets)) {
        sheet->forEachItem([this](Item *item) {
            auto *box = qobject_cast<ImageItem *>(item);
            if (!box)
                return;
            const QString id = box->imageUniqueId();
            if (id.isEmpty())
                return;
            // A photo placed in two boxes ends up as one entry with a use count of 2 and both
            // boxes in its list.
            UniqueImageEntry &entry = mUniqueImageIndex[id];
            ++entry.useCount;
            entry.items.append(box);
        });
    }
}

QSet<QString> Project::uniqueImageIds()
{
    buildUniqueImageIndex();
    QSet<QString> ids;
    ids.reserve(mUniqueImageIndex.size());
    for (auto it = mUniqueImageIndex.cbegin(); it != mUniqueImageIndex.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

int Project::imageUseCount(const QString &uniqueImageId)
{
    buildUniqueImageIndex();
    // value() does not insert an entry for an unknown id, so asking for a photo never changes the
    // set that uniqueImageIds returns.
    return mUniqueImageIndex.value(uniqueImageId).useCount;
}

QList<ImageItem *> Project::imageItemsForUniqueId(const QString &uniqueImageId)
{
    buildUniqueImageIndex();
    return mUniqueImageIndex.value(uniqueImageId).items;
}

// The queued step does nothing for an empty set, so some id has to be passed for the index to be
// cleared and the signal to be sent. Receivers get this id like any other.
void Project::refreshUniqueImageIds()
{
    emitUniqueImageIdsChanged({QStringLiteral("test")});
}

// Collects the ids and sends them later in a single signal: calls with a and then b, c before the
// event loop runs lead to one signal with a, b, c. The project's thread needs a running event loop
// for it to arrive.
void Project::emitUniqueImageIdsChanged(const QSet<QString> &uniqueImageIds)
{
    mPendingUniqueIds.unite(uniqueImageIds);
    if (mUniqueIdsPending)
        return;
    mUniqueIdsPending = true;
    QMetaObject::invokeMethod(this, &Project::onUniqueImageIdsChangedPrivate, Qt::QueuedConnection);
}

void Project::onUniqueImageIdsChangedPrivate()
{
    mUniqueIdsPending = false;
    if (mPendingUniqueIds.isEmpty())
        return;
    // The index is dropped before the signal, so receivers that ask for use counts get them from
    // the current content.
    mUniqueImageIndex.clear();
    const QSet<QString> ids = mPendingUniqueIds;
    emit uniqueImageIdsChanged(ids);
    mPendingUniqueIds.clear();
}

// Joins many changes into one signal in the same way; here there is nothing to collect, so the
// flag is enough.
void Project::emitContentOfItemsChanged()
{
    if (mContentPending)
        return;
    mContentPending = true;
    QMetaObject::invokeMethod(this, &Project::onContentOfItemsChangedPrivate, Qt::QueuedConnection);
}

void Project::onContentOfItemsChangedPrivate()
{
    // The flag is reset before the signal, so a change made by a receiver queues another one.
    mContentPending = false;
    emit contentOfItemsChanged();
}

// The setting belongs to each box, so it is applied to every box that shows the photo. Boxes that
// already have the value are skipped, which avoids needless changes.
void Project::setOptimizeImageInPdfForImage(const QString &imageHash, bool optimize)
{
    const QList<ImageItem *> items = imageItems();
    for (ImageItem *item : items) {
        if (item->imageHash() == imageHash && item->optimizeImageInPdf() != optimize)
            item->setOptimizeImageInPdf(optimize);
    }
}

// ---- the image store

QList<ImageDataEntry> Project::imageDataForItems(const QList<ImageItem *> &items) const
{
    // Reads the stored bytes of the given boxes' photos, the counterpart to registerImages. Boxes
    // without a photo or without readable bytes are left out, so the result may be shorter than
    // `items`; a photo used twice appears twice.
    QList<ImageDataEntry> entries;
    DbFile *file = dbFile();
    for (const ImageItem *item : items) {
        if (!item || !item->hasImage())
            continue;
        const QString hash = item->imageHash();
        const QByteArray bytes = file && !hash.isEmpty() ? file->imageData(hash) : QByteArray();
        if (bytes.isEmpty()) {
            qDebug() << "err => imageData could not be obtained from imageHash" << hash;
            continue;
        }
        entries.append(ImageDataEntry{hash, item->imageUniqueId(), bytes});
    }
    return entries;
}

QHash<QString, QString> Project::registerImages(const QList<ImageDataEntry> &entries)
{
    // Stores the photos in this project's file and returns the former hash mapped to the new id
    // for those where the two differ. An empty result normally means that the hashes can stay as
    // they are, but a project without a file also returns it, having stored nothing.
    QHash<QString, QString> replaced;
    DbFile *file = dbFile();
    if (!file)
        return replaced;
    for (const ImageDataEntry &entry : entries) {
        const QString id = file->addImage(entry.data, DbFile::PhotoImage, QString());
        if (id != entry.imageHash) {
            qWarning() << "err => imageHash's' are unequal after adding images to project";
            replaced.insert(entry.imageHash, id);
        }
    }
    return replaced;
}

// Deletes from the store only when the used ids could be determined for certain; otherwise nothing
// happens and a later call can do the work.
void Project::removeUnusedImages()
{
    ImageManager *manager = imageManager();
    QSet<QString> used;
    QSet<QString> usedExternal;
    if (manager && dbFile() && usedImageIds(used, usedExternal))
        manager->removeUnusedImages(used, usedExternal);
}

// Collects the ids held by the boxes of all sheets. On false both sets are empty but say nothing
// about use, so they must not be taken as a list of what to keep.
bool Project::usedImageIds(QSet<QString> &used, QSet<QString> &usedExternal) const
{
    used.clear();
    usedExternal.clear();
    // Steps on a stack may bring back boxes, sheets and hashes that no item holds now.
    if ((undoStack() && undoStack()->count() > 0) || (mTextEditUndoStack && mTextEditUndoStack->count() > 0))
        return false;
    const QList<ImageItem *> items = imageItems();
    for (const ImageItem *item : items) {
        // The backgrounds and stickers are image boxes too.
        if (!item->imageHash().isEmpty())
            used.insert(item->imageHash());
        // External hashes are kept in a set of their own, because the image manager takes the two
        // kinds separately.
        if (!item->externalImageHash().isEmpty())
            usedExternal.insert(item->externalImageHash());
    }
    return true;
}

// ---- threads

void Project::transportToThread(QThread *destination)
{
    // A QObject can only be pushed away by the thread it lives on, never pulled over by another.
    // So the move takes place only when the project's own thread calls this; a call from the
    // destination is refused with a warning, and one from a third thread does nothing.
    if (!destination || thread() == destination)
        return;
    QThread *current = QThread::currentThread();
    if (current == thread()) {
        // Sheets, layers and items are children of the project and move with it.
        moveToThread(destination);
        return;
    }
    if (current == destination)
        qWarning() << "Project::transportToThread - model objects stay on their thread; not moved";
}

void Project::transportToThread()
{
    // With the calling thread as the destination, the project is either there already or stays
    // where it is with a warning.
    transportToThread(QThread::currentThread());
}
