// Sheet base: standard layers, page parts with their backgrounds and colours, own-colour flags,
// theme-pack sheet ids, the project connection, the XML form, captions and page numbers.
#include "model/Sheet.h"

#include "core/DbFile.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/BackgroundImageItem.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/ShapePath.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/ThemePack.h"
#include "util/ItemUndoCommands.h"
#include "util/PropertyUndoCommand.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaType>
#include <QUuid>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr DataTypes::BackgroundPosition kPagePositions[] = {DataTypes::FullPage, DataTypes::LeftPage,
                                                            DataTypes::RightPage};
constexpr DataTypes::BackgroundPosition kAllPositions[] = {DataTypes::FullPage, DataTypes::LeftPage,
                                                           DataTypes::RightPage, DataTypes::Spine};

// 32 lower-case hexadecimal digits.
QString newSheetId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

QString debugFileName(const Project *project)
{
    if (!project)
        return QStringLiteral("--");
    return project->dbFile() ? QFileInfo(project->dbFile()->fileName()).fileName() : QString();
}

QString debugTitle(const Project *project)
{
    if (!project)
        return QStringLiteral("--");
    return project->product() ? project->product()->title() : QString();
}

} // namespace

Sheet::Sheet()
{
    // Registered by every construction; only the first one changes anything.
    qRegisterMetaType<Sheet::BackgroundMode>();
}

Sheet::~Sheet()
{
    // While the sheet is whole: its graphics tell their sheet when they go.
    removeAllGraphics();
}

int Sheet::mode() const
{
    return mMode;
}

void Sheet::setMode(int mode)
{
    setUndoable(this, mMode, mode, PropertyKey::mode, QT_TR_NOOP("BackgroundMode changed"));
}

int Sheet::backgroundColorMode() const
{
    return mBackgroundColorMode;
}

void Sheet::setBackgroundColorMode(int mode)
{
    setUndoable(this, mBackgroundColorMode, mode, PropertyKey::backgroundColorMode,
                QT_TR_NOOP("BackgroundColorMode changed"));
}

void Sheet::initialize(int type, const QSizeF &size, const QRectF &cropBox)
{
    initDefaults();
    moveToApplicationThread(this);
    mType = type;
    mSheetId = newSheetId();
    mSize = size;
    mCropBox = cropBox;
    mRightPaginationVisible = true;
    mLeftPaginationVisible = true;
    mLeftPaginationColor = QColor(Qt::black);
    mRightPaginationColor = QColor(Qt::black);

    const Layer::LayerType layerTypes[] = {Layer::BackgroundLayer, Layer::ContentLayer, Layer::TopLayer};
    for (Layer::LayerType layerType : layerTypes) {
        auto *layer = new Layer;
        layer->initialize(layerType, size);
        addLayer(layer);
        if (layerType == Layer::BackgroundLayer)
            mBackgroundLayer = layer;
        else if (layerType == Layer::ContentLayer)
            mContentLayer = layer;
        else
            mTopLayer = layer;
    }

    for (DataTypes::BackgroundPosition position : kPagePositions) {
        if (!hasPagePosition(position))
            continue;
        auto *item = new BackgroundImageItem;
        const QRectF area = pageRect(position);
        item->initialize(position, area.topLeft(), area.size());
        mBackgroundLayer->addItem(item);
        mBackgroundImageItems.insert(position, item);
        mBackgroundColor.insert(position, QColor(Qt::transparent));
        mOriginalBackgroundColor.insert(position, QColor(Qt::transparent));
    }

    mMode = mBackgroundImageItems.size() < 2 ? SingleBackgroundMode : MultipleBackgroundMode;
    mBackgroundColorMode = SingleBackgroundMode;
    updateBackgroundItemVisibility();
    mUsedThemePackPreset.clear();
    mUseOwnProperty = 0;
}

void Sheet::setProject(Project *project)
{
    mRootListening.stop();
    if (mConnectedProject)
        disconnect(mConnectedProject, nullptr, this, nullptr);
    mConnectedProject.clear();
    setObserverParent(this, project);
    if (!project)
        return;
    // Unique: the sheet is set to its project again after every undo and redo of a removal.
    // The sheet's own changes and the project's attributes (the sheet kinds follow nothing else).
    mRootListening.listen(rootObserver(this), this, RootListenFilter(this, {PropertyKey::attribute}));
    connect(project, &Project::longRunningProcessFinished, this, &Sheet::onLongRunningProcessFinished,
            Qt::UniqueConnection);
    mConnectedProject = project;
}

int Sheet::pageCount() const
{
    return 1;
}

QString Sheet::displayName() const
{
    const QString caption = tr("Sheet");
    const Project *owner = project();
    if (!owner)
        return caption;
    const QList<Sheet *> sheets = owner->sheets();
    if (Project::themePackOf(this)) {
        int n = 1;
        for (const Sheet *other : sheets) {
            if (other == this)
                break;
            if (other && other->type() == mType)
                ++n;
        }
        switch (mType) {
        case Cover:
        case FirstAndLast:
        case BackCover:
            return tr("Cover %1").arg(n);
        case LastPage:
            return tr("Left %1").arg(n);
        case DoublePage:
            return tr("Double %1").arg(n);
        case CalenderCover:
            return tr("Calendar Cover %1").arg(n);
        case CalenderPage:
            return tr("Calendar Page %1").arg(n);
        default:
            qDebug() << "unsupported themepack sheet type" << mType;
            return caption;
        }
    }
    const int index = int(sheets.indexOf(const_cast<Sheet *>(this)));
    if (owner->productType() == 9)
        return index == 0 ? tr("Card Cover") : tr("Card Inlay");
    if (index != 0) {
        const int before = index > 0 ? Project::pageCount(sheets.mid(0, index)) : 0;
        if (pageCount() == 1)
            return QString::number(before + 1);
        return tr("%1 - %2").arg(before + 1).arg(before + 2);
    }
    const int productType = owner->productType();
    if (productType == 4 || productType == 6)
        return tr("Back side - Front side");
    return tr("Cover");
}

QMap<int, QString> Sheet::pageLabels() const
{
    return {{2, displayName()}};
}

bool Sheet::showsItemTools() const
{
    return true;
}

QRectF Sheet::pageRect(DataTypes::BackgroundPosition position) const
{
    switch (position) {
    case DataTypes::FullPage:
        return QRectF(0, 0, 2 * mSize.width() - 2 * mCropBox.left(), mSize.height());
    case DataTypes::LeftPage:
    case DataTypes::RightPage:
        return QRectF(0, 0, mSize.width(), mSize.height());
    default:
        return QRectF(0, 0, 0, 0);
    }
}

QSizeF Sheet::printPageSize() const
{
    return mSize;
}

QRectF Sheet::printPageRect(int) const
{
    return QRectF(QPointF(0, 0), printPageSize());
}

bool Sheet::hidesCornerPageNumbers() const
{
    return mType == FirstAndLast;
}

QRectF Sheet::visibleRect() const
{
    return rect();
}

QPointF Sheet::cropOffset() const
{
    return -mCropBox.topLeft();
}

QRectF Sheet::sceneRect() const
{
    return rect().adjusted(-30, -30, 30, 30);
}

bool Sheet::acceptsThemePackElementType(int) const
{
    return false;
}

bool Sheet::isOrientationSwitchable() const
{
    return false;
}

bool Sheet::isSingleSheetProduct() const
{
    return false;
}

bool Sheet::acceptsContent() const
{
    return true;
}

int Sheet::minZValue(const Item *) const
{
    return 0;
}

QMap<int, QRectF> Sheet::pageCropRects() const
{
    return {{0, mCropBox}};
}

QList<QRectF> Sheet::magneticPageAreas() const
{
    return {rect()};
}

int Sheet::sheetIndex() const
{
    const Project *owner = project();
    return owner ? int(owner->sheets().indexOf(const_cast<Sheet *>(this))) : -1;
}

QList<QRectF> Sheet::printPageRects() const
{
    QList<QRectF> rects;
    const int count = std::max(1, pageCount());
    for (int i = 0; i < count; ++i)
        rects.append(printPageRect(i));
    return rects;
}

int Sheet::productType() const
{
    const Project *owner = project();
    return owner ? owner->productType() : 0;
}

void Sheet::insertLayer(int index, Layer *layer)
{
    if (!layer)
        return;
    if (isUndoSuspended(this)) {
        mLayers.insert(std::clamp(index, 0, int(mLayers.size())), layer);
        layer->setSheet(this);
        addChildGraphics(layer);
        if (rootObserver(this))
            layer->connectToRoot();
        return;
    }
    pushUndoCommand(this, new AddLayerUndoCommand(layer, this, index));
}

void Sheet::addLayer(Layer *layer)
{
    insertLayer(int(mLayers.size()), layer);
}

void Sheet::removeLayer(Layer *layer)
{
    if (!layer || !mLayers.contains(layer))
        return;
    if (isUndoSuspended(this)) {
        mLayers.removeOne(layer);
        setObserverParent(layer, nullptr);
        layer->removeAllGraphics();
        return;
    }
    pushUndoCommand(this, new RemoveLayerUndoCommand(layer, this, int(mLayers.indexOf(layer))));
}

QList<Item *> Sheet::itemsOfClass(const QString &className) const
{
    QList<Item *> found;
    forEachItem([&](Item *item) {
        if (className.isEmpty() || item->className() == className)
            found.append(item);
    });
    return found;
}

bool Sheet::hasPagePosition(DataTypes::BackgroundPosition position) const
{
    if (position == DataTypes::FullPage)
        return true;
    if (mType == Cover && !inherits("PosterSheet"))
        return position == DataTypes::LeftPage || position == DataTypes::RightPage ||
               position == DataTypes::Spine;
    if (mType == DoublePage || mType == FirstAndLast)
        return position == DataTypes::LeftPage || position == DataTypes::RightPage;
    return false;
}

BackgroundImageItem *Sheet::backgroundImageItem(DataTypes::BackgroundPosition position) const
{
    return mBackgroundImageItems.value(position);
}

QColor Sheet::backgroundColor(DataTypes::BackgroundPosition position) const
{
    return mBackgroundColor.value(position, QColor(Qt::white));
}

QColor Sheet::originalBackgroundColor(DataTypes::BackgroundPosition position) const
{
    return mOriginalBackgroundColor.value(position, QColor(Qt::white));
}

void Sheet::setBackgroundColor(DataTypes::BackgroundPosition position, const QColor &color, bool setMode)
{
    if (!hasPagePosition(position)) {
        if ((position == DataTypes::LeftPage && mType == LastPage) ||
            (position == DataTypes::RightPage && mType == FirstPage))
            position = DataTypes::FullPage;
        else
            return;
    }
    BackgroundColorMap colors = mBackgroundColor;
    if (position == DataTypes::FullPage) {
        for (DataTypes::BackgroundPosition side : {DataTypes::LeftPage, DataTypes::RightPage}) {
            if (hasPagePosition(side))
                colors.insert(side, QColor(Qt::transparent));
        }
    } else {
        colors.insert(DataTypes::FullPage, QColor(Qt::transparent));
    }
    colors.insert(position, color);
    setBackgroundColorMap(colors);
    if (setMode)
        setBackgroundColorMode(position == DataTypes::FullPage ? SingleBackgroundMode
                                                               : MultipleBackgroundMode);
}

void Sheet::setOriginalBackgroundColor(DataTypes::BackgroundPosition position, const QColor &color)
{
    if (!hasPagePosition(position) || position == DataTypes::Spine)
        return;
    BackgroundColorMap colors = mOriginalBackgroundColor;
    colors.insert(position, color);
    setOriginalBackgroundColorMap(colors);
}

void Sheet::setBackgroundColorMap(const BackgroundColorMap &colors)
{
    if (colors == mBackgroundColor)
        return;
    if (isUndoSuspended(this)) {
        mBackgroundColor = colors;
        notifyPropertyDidChange(this, this, PropertyKey::backgroundColor, QVariant(), QVariant());
        return;
    }
    pushUndoCommand(this, new PropertyUndoCommand(
                              this, PropertyKey::backgroundColor, QVariant::fromValue(mBackgroundColor),
                              QVariant::fromValue(colors), tr("backgroundColor changed")));
}

void Sheet::setBackgroundColorWithoutUndo(DataTypes::BackgroundPosition position, const QColor &color)
{
    if (!hasPagePosition(position))
        return;
    BackgroundColorMap colors = mBackgroundColor;
    colors.insert(position, color);
    if (colors == mBackgroundColor)
        return;
    mBackgroundColor = colors;
    notifyPropertyDidChange(this, this, PropertyKey::backgroundColor, QVariant(), QVariant());
}

void Sheet::setOriginalBackgroundColorMap(const BackgroundColorMap &colors)
{
    if (colors != mOriginalBackgroundColor)
        mOriginalBackgroundColor = colors;
}

bool Sheet::hasOwnProperty(quint64 flags) const
{
    return (mUseOwnProperty & flags) == flags;
}

void Sheet::setOwnProperty(quint64 flags, bool on)
{
    setUseOwnProperty(on ? (mUseOwnProperty | flags) : (mUseOwnProperty & ~flags));
}

bool Sheet::hasOwnBackgroundColor(DataTypes::BackgroundPosition position) const
{
    switch (position) {
    case DataTypes::FullPage:
        return (mUseOwnProperty & (OverrideBackgroundColorFullPage | OverrideBackgroundColorLeftPage |
                                   OverrideBackgroundColorRightPage)) != 0;
    case DataTypes::LeftPage:
        return (mUseOwnProperty & (OverrideBackgroundColorLeftPage | OverrideBackgroundColorFullPage)) != 0;
    case DataTypes::RightPage:
        return (mUseOwnProperty & (OverrideBackgroundColorRightPage | OverrideBackgroundColorFullPage)) != 0;
    default:
        return false;
    }
}

void Sheet::setBackgroundColorOwnFlags(DataTypes::BackgroundPosition position)
{
    switch (position) {
    case DataTypes::FullPage:
        setOwnProperty(OverrideBackgroundColorFullPage, true);
        setOwnProperty(OverrideBackgroundColorLeftPage, false);
        setOwnProperty(OverrideBackgroundColorRightPage, false);
        break;
    case DataTypes::LeftPage:
        setOwnProperty(OverrideBackgroundColorLeftPage, true);
        setOwnProperty(OverrideBackgroundColorFullPage, false);
        break;
    case DataTypes::RightPage:
        setOwnProperty(OverrideBackgroundColorRightPage, true);
        setOwnProperty(OverrideBackgroundColorFullPage, false);
        break;
    default:
        break;
    }
}

void Sheet::setBackgroundColorOwn(DataTypes::BackgroundPosition position, bool on)
{
    if (on) {
        setBackgroundColorOwnFlags(position);
        return;
    }
    switch (position) {
    case DataTypes::FullPage:
        setOwnProperty(OverrideBackgroundColorFullPage, false);
        setOwnProperty(OverrideBackgroundColorLeftPage, false);
        setOwnProperty(OverrideBackgroundColorRightPage, false);
        break;
    case DataTypes::LeftPage:
        setOwnProperty(OverrideBackgroundColorLeftPage, false);
        setOwnProperty(OverrideBackgroundColorFullPage, false);
        break;
    case DataTypes::RightPage:
        setOwnProperty(OverrideBackgroundColorRightPage, false);
        setOwnProperty(OverrideBackgroundColorFullPage, false);
        break;
    default:
        break;
    }
}

QColor Sheet::backgroundColorUnderItem(const Item *item, bool &hasBackgroundImage) const
{
    hasBackgroundImage = false;
    const QPointF position = item ? item->pos() : QPointF();
    const bool onLeft = pageRect(DataTypes::LeftPage).contains(position);
    const bool onRight = pageRect(DataTypes::RightPage).contains(position);

    BackgroundImageItem *background = nullptr;
    if (mMode != 0)
        background = backgroundImageItem(DataTypes::FullPage);
    else if (onLeft)
        background = backgroundImageItem(DataTypes::LeftPage);
    else if (onRight)
        background = backgroundImageItem(DataTypes::RightPage);

    QColor color(Qt::white);
    if (mBackgroundColorMode != 0)
        color = backgroundColor(DataTypes::FullPage);
    else if (onLeft)
        color = backgroundColor(DataTypes::LeftPage);
    else if (onRight)
        color = backgroundColor(DataTypes::RightPage);

    const bool backgroundHasImage = background && !background->imageHash().isEmpty();
    if (color.alpha() == 0) {
        if (backgroundHasImage) {
            hasBackgroundImage = true;
            return color;
        }
        color = QColor(Qt::white);
    }
    if (background)
        hasBackgroundImage = backgroundHasImage;
    return color;
}

void Sheet::setBackgroundModeFor(BackgroundImageItem *item)
{
    if (!item)
        return;
    if (item->backgroundPosition() != DataTypes::FullPage) {
        setMode(MultipleBackgroundMode);
        if (BackgroundImageItem *full = backgroundImageItem(DataTypes::FullPage))
            full->clearContent();
    } else {
        setMode(SingleBackgroundMode);
        for (DataTypes::BackgroundPosition side : {DataTypes::LeftPage, DataTypes::RightPage}) {
            if (BackgroundImageItem *sideItem = backgroundImageItem(side))
                sideItem->clearContent();
        }
    }
    updateBackgroundItemVisibility();
}

BackgroundImageItem *Sheet::setBackgroundImage(const BackgroundImageRequest &request)
{
    if (!project())
        return nullptr;
    DataTypes::BackgroundPosition position = request.position;
    const int kind = productType();
    if (kind != 4 && kind != 6) {
        if (position == DataTypes::RightPage && type() == FirstPage)
            position = DataTypes::FullPage;
        else if (position == DataTypes::LeftPage && type() == LastPage)
            position = DataTypes::FullPage;
    }
    BackgroundImageItem *item = backgroundImageItem(position);
    if (!item)
        return nullptr;
    const bool online = !request.url.isEmpty() || !request.photoId.isEmpty();
    if (!online && !request.sourceDocument)
        return nullptr;
    if (!online) {
        if (request.imageHash.isEmpty())
            return item;
        if (request.async)
            item->registerImageFromDocumentAsync(request.imageHash, request.sourceDocument, false,
                                                 request.targetDocument);
        else
            item->registerImageData(request.imageHash, request.sourceDocument, false, request.targetDocument);
    } else if (request.urlImageStored && request.photoId.isEmpty()) {
        item->assignStoredUrlImage(request.url, request.storedImageId, request.storedFaceInfo, false);
    } else if (request.async) {
        if (request.photoId.isEmpty())
            item->registerImageUrlAsync(request.url, false);
        else
            item->registerFlickrPhotoAsync(request.photoId);
    } else if (request.photoId.isEmpty()) {
        item->registerImageUrl(request.url, false);
    } else {
        item->registerFlickrPhoto(request.photoId, false);
    }
    return item;
}

void Sheet::copyBackgroundFrom(const Sheet *other)
{
    if (!other || other == this)
        return;
    setBackgroundColorMode(other->backgroundColorMode());
    setBackgroundColorMap(other->mBackgroundColor);
    setMode(other->mode());
    Project *otherProject = other->project();
    for (DataTypes::BackgroundPosition position :
         {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
        BackgroundImageItem *mine = backgroundImageItem(position);
        const BackgroundImageItem *theirs = other->backgroundImageItem(position);
        if (!mine || !theirs)
            continue;
        if (theirs->imageHash().isEmpty()) {
            mine->clearContent();
            continue;
        }
        mine->registerImageData(theirs->imageHash(), otherProject, false, project());
        auto *myStyle = qobject_cast<BackgroundColorItemStyle *>(mine->itemStyle());
        const auto *theirStyle = qobject_cast<const BackgroundColorItemStyle *>(theirs->itemStyle());
        if (myStyle && theirStyle)
            myStyle->setBackgroundAlpha(theirStyle->backgroundAlpha());
    }
}

void Sheet::updateBackgroundItemVisibility()
{
    for (DataTypes::BackgroundPosition side : {DataTypes::LeftPage, DataTypes::RightPage}) {
        if (BackgroundImageItem *sideItem = backgroundImageItem(side))
            sideItem->setIsVisible(mMode != SingleBackgroundMode);
    }
    if (BackgroundImageItem *full = backgroundImageItem(DataTypes::FullPage))
        full->setIsVisible(mMode == SingleBackgroundMode);
}

void Sheet::layoutBackgroundImageItems()
{
    for (auto it = mBackgroundImageItems.cbegin(); it != mBackgroundImageItems.cend(); ++it) {
        BackgroundImageItem *item = it.value();
        if (!item)
            continue;
        const QRectF area = pageRect(it.key());
        item->setPos(area.topLeft());
        item->setSize(area.size());
        QSizeF imageSize = item->imageSize();
        if (item->imageHash().isEmpty() || imageSize.isEmpty())
            continue;
        imageSize.scale(area.size(), Qt::KeepAspectRatioByExpanding);
        item->setImagePos(
            QPointF((area.width() - imageSize.width()) / 2, (area.height() - imageSize.height()) / 2));
        item->setImageSize(imageSize);
    }
}

void Sheet::applyProjectDesignStyle(const ProjectDesignStyle *style, bool applyToItems)
{
    if (!style)
        return;
    setBackgroundColorMode(style->backgroundColorMode());
    setBackgroundColorMap(style->backgroundColor());
    // A book's first and last pages are single pages on one side of the binding: a style of page
    // sides gives them the colour of their side as their whole page.
    if (style->backgroundColorMode() == ProjectDesignStyle::PageSidesMode &&
        (mType == FirstPage || mType == LastPage)) {
        const DataTypes::BackgroundPosition side =
            mType == FirstPage ? DataTypes::RightPage : DataTypes::LeftPage;
        setBackgroundColor(side, style->backgroundColorAt(side), true);
    }
    setUseOwnProperty(0);
    if (applyToItems) {
        const QList<Item *> all = itemsOfClass(QString());
        for (Item *item : all)
            item->resetStyleOwnProperties();
    }
}

QString Sheet::themepackSheetId(int elementType) const
{
    return mThemepackSheetIds.value(elementType);
}

void Sheet::setThemepackSheetId(int elementType, const QString &id)
{
    mThemepackSheetIds.insert(elementType, id);
    QString text;
    for (auto it = mThemepackSheetIds.cbegin(); it != mThemepackSheetIds.cend(); ++it)
        text += QString::number(it.key()) + QLatin1Char(';') + it.value() + QLatin1Char('|');
    setThemepackSheetHash(text, false);
}

void Sheet::setThemepackSheetHash(const QString &text, bool parse)
{
    if (text == mThemepackSheetHash)
        return;
    if (isUndoSuspended(this)) {
        const QString old = mThemepackSheetHash;
        mThemepackSheetHash = text;
        if (parse) {
            const QStringList parts = text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (const QString &part : parts) {
                const QStringList fields = part.split(QLatin1Char(';'));
                if (fields.size() < 2)
                    continue;
                bool ok = false;
                const int elementType = fields.at(0).toInt(&ok);
                mThemepackSheetIds.insert(ok ? elementType : 0, fields.at(1));
            }
        }
        notifyPropertyDidChange(this, this, PropertyKey::themepackSheetHash, old, text);
        return;
    }
    pushUndoCommand(this, new PropertyUndoCommand(this, PropertyKey::themepackSheetHash, mThemepackSheetHash,
                                                  text, QStringLiteral("Themepack has changed")));
}

bool Sheet::setLayoutName(const QString &name)
{
    ThemePack *themePack = Project::themePackOf(this);
    if (themePack && themePack->isLayoutThemePack()) {
        if (name == mThemePackElementId)
            return true;
        const QString old = mThemePackElementId;
        mThemePackElementId = name;
        if (themePack->save())
            return true;
        // The pack on disk keeps the old name; so does the sheet.
        mThemePackElementId = old;
        qWarning().noquote() << "could not save the layout name for sheet:" << debugDescription()
                             << " old:" << old << " new:" << name;
        return false;
    }
    qDebug().noquote() << "could not change layout name for sheet:" << debugDescription()
                       << " old:" << mThemePackElementId << " new:" << name;
    return false;
}

QString Sheet::typeName() const
{
    return typeName(mType);
}

QString Sheet::typeName(int type)
{
    static const char *const names[] = {
        "CoverSheet",   "FirstPage", "DoublePage", "LastPage", "CalenderCover",  "CalenderPage",
        "FirstAndLast", "Canvas",    "Poster",     "Acryl",    "BackCoverSheet", "SingleCoverSheet"};
    if (type < 0 || type >= int(std::size(names)))
        return QString();
    return QString::fromLatin1(names[type]);
}

Pagination *Sheet::pageNumbers(int &left, int &right) const
{
    left = -1;
    right = -1;
    const Project *owner = project();
    Pagination *pagination = owner ? owner->pagination() : nullptr;
    if (!pagination || !pagination->active())
        return nullptr;
    const QList<Sheet *> sheets = owner->sheets();
    const int index = int(sheets.indexOf(const_cast<Sheet *>(this)));
    if (index == 0)
        return nullptr;
    const int productKind = owner->productType();
    if ((productKind == 27 || productKind == 28) && (mType == Cover || mType == BackCover))
        return nullptr;

    const int start = pagination->startOffset();
    const int end = pagination->endOffset();
    int sum = 0;
    int computedLeft = -1;
    int computedRight = -1;
    for (int i = 1; i < sheets.size(); ++i) {
        sum += sheets.at(i)->pageCount();
        if (i == index) {
            computedRight = sum - start;
            computedLeft = pageCount() == 2 ? sum - start - 1 : -1;
        }
    }
    if (end > 0) {
        const int limit = sum - start - end;
        if (computedRight > limit)
            computedRight = -1;
        if (computedLeft > limit)
            computedLeft = -1;
    }
    // A last page is a single left-hand page: its one number is the left one, and so follows the
    // left switch (the one its panel offers).
    if (mType == LastPage) {
        computedLeft = computedRight;
        computedRight = -1;
    }
    if (!mRightPaginationVisible)
        computedRight = -1;
    if (!mLeftPaginationVisible)
        computedLeft = -1;
    if (computedLeft == computedRight)
        return nullptr;
    left = computedLeft;
    right = computedRight;
    return pagination;
}

QRectF Sheet::pageBarcodeRect() const
{
    return QRectF(mCropBox.left() + 7, mCropBox.bottom() - 15, 30, 11);
}

bool Sheet::showsFirstPageHint() const
{
    const Project *owner = project();
    if (!owner)
        return false;
    const int productKind = owner->productType();
    const bool kind =
        productKind == 7 || productKind == 10 || productKind == 18 || productKind == 19 || productKind == 27;
    if (!kind || sheetIndex() != 1)
        return false;
    // Asked at every paint of every sheet: the file's folder, which the file system resolves,
    // is looked at last, for the one sheet that may show the hint.
    const DbFile *file = owner->dbFile();
    return file && (file->isTempFile() || DbFile::isInTempDirectory(file->fileName()));
}

QString Sheet::debugDescription() const
{
    const Project *owner = project();
    return QStringLiteral("p(%1, %2) %3(%4)")
        .arg(debugFileName(owner), debugTitle(owner), className(), displayName());
}

void Sheet::dumpXml()
{
    qDebug().noquote()
        << QStringLiteral("%1 {\n%2\n}").arg(debugDescription(), QString::fromUtf8(toXmlData(File)));
}

void Sheet::dumpBackgroundColors() const
{
    qDebug().noquote() << debugDescription() << "BackgroundColorMode"
                       << (mBackgroundColorMode == 1 ? "Single" : "Full");
    for (auto it = mBackgroundColor.cbegin(); it != mBackgroundColor.cend(); ++it)
        qDebug().noquote() << backgroundPositionName(it.key()) << it.value();
}

void Sheet::connectToRoot()
{
    for (Layer *layer : std::as_const(mLayers))
        layer->connectToRoot();
}

void Sheet::onLongRunningProcessFinished()
{
    for (Layer *layer : std::as_const(mLayers)) {
        addChildGraphics(layer);
        layer->rebuildChildGraphics();
    }
}

void Sheet::setType(int type)
{
    mType = type;
}

QList<Layer *> Sheet::layers() const
{
    return mLayers;
}

QSizeF Sheet::size() const
{
    return mSize;
}

void Sheet::setSize(const QSizeF &size)
{
    setUndoable(this, mSize, size, PropertyKey::size, QT_TR_NOOP("Sheet size changed"));
}

void Sheet::setCropBox(const QRectF &cropBox)
{
    mCropBox = cropBox;
}

void Sheet::setSheetId(QString sheetId)
{
    mSheetId = std::move(sheetId);
}

bool Sheet::rightPaginationVisible() const
{
    return mRightPaginationVisible;
}

void Sheet::setRightPaginationVisible(bool visible)
{
    setUndoable(this, mRightPaginationVisible, visible, PropertyKey::rightPaginationVisible,
                QT_TR_NOOP("Right Pagination Visible Changed"));
}

bool Sheet::leftPaginationVisible() const
{
    return mLeftPaginationVisible;
}

void Sheet::setLeftPaginationVisible(bool visible)
{
    setUndoable(this, mLeftPaginationVisible, visible, PropertyKey::leftPaginationVisible,
                QT_TR_NOOP("Left Pagination Visible Changed"));
}

QColor Sheet::leftPaginationColor() const
{
    return mLeftPaginationColor;
}

void Sheet::setLeftPaginationColor(const QColor &color)
{
    setUndoable(this, mLeftPaginationColor, color, PropertyKey::leftPaginationColor,
                QT_TR_NOOP("Left Pagination Color Changed"));
}

QColor Sheet::rightPaginationColor() const
{
    return mRightPaginationColor;
}

void Sheet::setRightPaginationColor(const QColor &color)
{
    setUndoable(this, mRightPaginationColor, color, PropertyKey::rightPaginationColor,
                QT_TR_NOOP("Right Pagination Color Changed"));
}

void Sheet::setUsedThemePackPreset(QString preset)
{
    mUsedThemePackPreset = std::move(preset);
}

QString Sheet::themepackSheetHash() const
{
    return mThemepackSheetHash;
}

quint64 Sheet::useOwnProperty() const
{
    return mUseOwnProperty;
}

void Sheet::setUseOwnProperty(quint64 flags)
{
    setUndoable(this, mUseOwnProperty, flags, PropertyKey::useOwnProperty,
                QT_TR_NOOP("Own property changed"));
}

Project *Sheet::project() const
{
    return qobject_cast<Project *>(parent());
}

void Sheet::saveToNode(XmlElement &element, SaveMode mode)
{
    ThemePackElement::saveToNode(element, mode);
    saveSizeToElement(element, mSize, QStringLiteral("size"));
    element.setAttribute(QStringLiteral("type"), mType);
    // A pasted sheet never shares the id of its source.
    element.setAttribute(QStringLiteral("sheetId"), mode == Clipboard ? newSheetId() : mSheetId);
    element.setAttribute(QStringLiteral("themepackSheetHash"), mThemepackSheetHash);
    saveRectToElement(element, mCropBox, QStringLiteral("cropBox"));
    element.setAttribute(QStringLiteral("mode"), mMode);
    element.setAttribute(QStringLiteral("backgroundColorMode"), mBackgroundColorMode);
    element.setAttribute(QStringLiteral("rightPaginationVisible"), int(mRightPaginationVisible));
    element.setAttribute(QStringLiteral("leftPaginationVisible"), int(mLeftPaginationVisible));
    element.setAttribute(QStringLiteral("usedThemePackPreset"), mUsedThemePackPreset);
    saveColorToElement(element, mRightPaginationColor, QStringLiteral("rightPaginationColor"));
    saveColorToElement(element, mLeftPaginationColor, QStringLiteral("leftPaginationColor"));
    for (DataTypes::BackgroundPosition position : kAllPositions) {
        if (!hasPagePosition(position))
            continue;
        const QString name = backgroundPositionName(position);
        saveColorToElement(element, mBackgroundColor.value(position), name);
        saveColorToElement(element, mOriginalBackgroundColor.value(position), QStringLiteral("Org") + name);
    }
    for (Layer *layer : std::as_const(mLayers))
        saveToChildElement(layer, element, mode);
    for (auto it = mThemepackSheetIds.cbegin(); it != mThemepackSheetIds.cend(); ++it) {
        const XmlElement child = appendChildElement(element, QStringLiteral("themepackSheetId"));
        child.setAttribute(QStringLiteral("type"), it.key());
        child.setAttribute(QStringLiteral("sheetId"), it.value());
    }
    element.setAttribute(QStringLiteral("useOwnProperty"), QString::number(mUseOwnProperty));
}

void Sheet::initFromNode(const QDomElement &element, SaveMode mode)
{
    ThemePackElement::initFromNode(element, mode);
    setType(element.attribute(QStringLiteral("type"), QStringLiteral("0")).toInt());
    setSheetId(element.attribute(QStringLiteral("sheetId")));
    setThemepackSheetHash(element.attribute(QStringLiteral("themepackSheetHash")), true);
    setSize(loadSizeFromElement(element, QStringLiteral("size")));
    setCropBox(loadRectFromElement(element, QStringLiteral("cropBox")));
    setMode(element.attribute(QStringLiteral("mode"), QStringLiteral("0")).toInt());
    setBackgroundColorMode(
        element.attribute(QStringLiteral("backgroundColorMode"), QStringLiteral("0")).toInt());
    setRightPaginationVisible(
        element.attribute(QStringLiteral("rightPaginationVisible"), QStringLiteral("1")).toInt() != 0);
    setLeftPaginationVisible(
        element.attribute(QStringLiteral("leftPaginationVisible"), QStringLiteral("1")).toInt() != 0);
    setUsedThemePackPreset(element.attribute(QStringLiteral("usedThemePackPreset")));
    mRightPaginationColor =
        loadColorFromElement(element, QStringLiteral("rightPaginationColor"), QColor(Qt::black));
    mLeftPaginationColor =
        loadColorFromElement(element, QStringLiteral("leftPaginationColor"), QColor(Qt::black));
    for (DataTypes::BackgroundPosition position : kPagePositions) {
        if (!hasPagePosition(position))
            continue;
        const QString name = backgroundPositionName(position);
        mBackgroundColor.insert(position, loadColorFromElement(element, name, QColor(Qt::transparent)));
        mOriginalBackgroundColor.insert(
            position, loadColorFromElement(element, QStringLiteral("Org") + name, QColor(Qt::transparent)));
    }
    initChildrenFromNode(element, mode);
    bool ok = false;
    const quint64 flags =
        element.attribute(QStringLiteral("useOwnProperty"), QStringLiteral("7696581394432")).toULongLong(&ok);
    mUseOwnProperty = ok ? flags : 0;
}

bool Sheet::initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode)
{
    if (tagName != QLatin1String("themepackSheetId"))
        return false;
    mThemepackSheetIds.insert(child.attribute(QStringLiteral("type")).toInt(),
                              child.attribute(QStringLiteral("sheetId")));
    return true;
}

bool Sheet::appendInitFromNodeStorableChild(Storable *child)
{
    if (auto *layer = dynamic_cast<Layer *>(child)) {
        addLayer(layer);
        switch (layer->type()) {
        case Layer::TopLayer:
            mTopLayer = layer;
            break;
        case Layer::ContentLayer:
            mContentLayer = layer;
            break;
        case Layer::BackgroundLayer: {
            mBackgroundLayer = layer;
            const QList<Item *> items = layer->items();
            // A spine background is no page background, whatever position it claims: a cover
            // keeps one of them and deletes the others.
            for (Item *item : items) {
                auto *background = qobject_cast<BackgroundImageItem *>(item);
                if (background && !qobject_cast<SpineBackgroundImageItem *>(background) &&
                    background->backgroundPosition() != DataTypes::Spine)
                    mBackgroundImageItems.insert(background->backgroundPosition(), background);
            }
            break;
        }
        default:
            break;
        }
        return true;
    }
    if (dynamic_cast<ShapePath *>(child))
        return false;
    return ThemePackElement::appendInitFromNodeStorableChild(child);
}
