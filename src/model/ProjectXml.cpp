// The project's XML element: its attributes and children in writing order, and the reader's
// dispatch, completion (calendar, pagination, design style), replaced options, current sheet,
// upgrade, clean-up of unused photos and undo stacks.
#include "model/Project.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/Clock.h"
#include "core/DbFile.h"
#include "core/XmlNames.h"
#include "model/BackgroundImageItem.h"
#include "model/Calendar.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/Pagination.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/ProjectDesignStyle.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Writes a project into its XML element and rebuilds one from it. Reading runs in three stages:
// beginReading takes the attributes and finds the product, readChild stores or collects each
// child, and endReading does what needs all children to be there. initFromNode runs the stages
// over a DOM in memory, initFromData over a document taken in parts, and a ReadState carries
// sheets, legacy albums and the replaced texture from stage to stage. The product has to be known
// before the first child, because grids and attribute values are looked up in it.
const QString kVersion = QStringLiteral("version");
const QString kLastModificationDate = QStringLiteral("lastModificationDate");
const QString kCreationDate = QStringLiteral("creationDate");
const QString kProductId = QStringLiteral("productId");
const QString kUsedThemePackProjectId = QStringLiteral("usedThemePackProjectId");
const QString kUsedThemePackPreset = QStringLiteral("usedThemePackPreset");
const QString kCurrentSheet = QStringLiteral("currentSheet");
const QString kIsFormatChange = QStringLiteral("isFormatChange");
const QString kWasRestored = QStringLiteral("wasRestored");
const QString kTabStopDistance = QStringLiteral("tabStopDistance");
const QString kAttributeChanged = QStringLiteral("attributeChanged");
const QString kAutoLayoutActive = QStringLiteral("autoLayoutActive");
const QString kCountWithAutoLayout = QStringLiteral("countImagesWithAutoLayout");
const QString kCountWithoutAutoLayout = QStringLiteral("countImagesWithoutAutoLayout");
const QString kAttribute = QStringLiteral("attribute");
const QString kId = QStringLiteral("id");
const QString kFavoriteImageIds = QStringLiteral("favoriteImageIds");
const QString kItem = QStringLiteral("item");
const QString kLegacyAlbum = QStringLiteral("Album");
const QString kReferenceLines = QStringLiteral("referenceLines");
const QString kType = QStringLiteral("type");

// A tab stop that is missing, not a number or not positive.
constexpr double kDefaultTabStopDistance = 80.0;
// The unique id that step "3.3.0" of earlier versions gave boxes without photo: MD5 of "".
const QString kMd5OfNothing = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");

// A missing attribute is read as empty text and gives an invalid date, which dateText writes as
// empty text again, so an absent date survives loading and saving.
QDateTime readDate(const QDomElement &element, const QString &name)
{
    return QDateTime::fromString(element.attribute(name), Qt::ISODate);
}

// Whole seconds in UTC with "Z"; empty for an invalid date.
QString dateText(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    // The conversion comes first because Qt::ISODate writes a local time without any offset, and a
    // reader in another zone would take it for its own time. 14:00 at UTC+2 becomes 12:00:00Z.
    return date.toUTC().toString(Qt::ISODate);
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

bool readFlag(const QDomElement &element, const QString &name)
{
    // Text that is no integer also counts as false, since toInt gives 0 for it: "1" is true,
    // "true" is false.
    return element.attribute(name, QStringLiteral("0")).toInt() != 0;
}

// A counter of more than four characters of decimal text is not a believable count.
int readCounter(const QDomElement &element, const QString &name)
{
    // The number is turned back into text so that its own digits are measured, not the characters
    // in the file: "0012" counts as "12" and is kept, 9999 is kept, 10000 becomes 0.
    const QString text = QString::number(element.attribute(name).toInt());
    return text.size() > 4 ? 0 : text.toInt();
}

// A length of a grid: 0 for text that is no finite number and for negative values.
double readLength(const QDomElement &element, const QString &name)
{
    return MagneticGridDefinition::boundedLength(
        Storable::numberFromText(element.attribute(name, QStringLiteral("0"))));
}

int readGridCount(const QDomElement &element, const QString &name)
{
    // Text that is no whole number, such as "2.5", is already 0 before the bounds are applied.
    return MagneticGridDefinition::boundedCount(element.attribute(name, QStringLiteral("0")).toInt());
}

void writeGrid(const XmlElement &parent, const QString &name, const MagneticGridDefinition &grid)
{
    // An empty grid leaves no element at all. Its branch in readChild then does not run, and the
    // project's grid member stays as it is.
    if (grid.isEmpty())
        return;
    const XmlElement element = Storable::appendChildElement(parent, name);
    element.setAttribute(QStringLiteral("top"), Storable::numberToText(grid.top));
    element.setAttribute(QStringLiteral("left"), Storable::numberToText(grid.left));
    element.setAttribute(QStringLiteral("right"), Storable::numberToText(grid.right));
    element.setAttribute(QStringLiteral("bottom"), Storable::numberToText(grid.bottom));
    element.setAttribute(QStringLiteral("gap"), Storable::numberToText(grid.gap));
    element.setAttribute(QStringLiteral("columns"), QString::number(grid.columns));
    element.setAttribute(QStringLiteral("rows"), QString::number(grid.rows));
    Storable::saveColorToElement(element, grid.color, QStringLiteral("color"));
}

// The margins come from the element when it has "top", else with the rest from the product's grid.
MagneticGridDefinition readGrid(const QDomElement &element, const MagneticGridDefinition &productGrid)
{
    MagneticGridDefinition grid = productGrid;
    // "top" alone decides for all four margins. An element with "top" but no "left" gets its left
    // margin from the default text "0", not from the product.
    if (element.hasAttribute(QStringLiteral("top"))) {
        grid.top = readLength(element, QStringLiteral("top"));
        grid.left = readLength(element, QStringLiteral("left"));
        grid.right = readLength(element, QStringLiteral("right"));
        grid.bottom = readLength(element, QStringLiteral("bottom"));
    }
    // Gap, columns and rows are taken from the element in either case: when the attribute is
    // missing, "0" is read and the product's number is overwritten.
    grid.gap = readLength(element, QStringLiteral("gap"));
    grid.columns = readGridCount(element, QStringLiteral("columns"));
    grid.rows = readGridCount(element, QStringLiteral("rows"));
    grid.color = Storable::loadColorFromElement(element, QStringLiteral("color"), grid.color);
    return grid;
}

} // namespace

// The order of the children matters to the reader, which handles them as they come. Attributes
// written here with a fixed name are read back in beginReading, apart from the current sheet,
// which waits for endReading.
void Project::saveToNode(XmlElement &element, SaveMode mode)
{
    element.setAttribute(kVersion, mVersion.toString());
    // The moment of writing is stored, not mLastModificationDate. That member is left alone here
    // and takes the new time only when the document is read again.
    element.setAttribute(kLastModificationDate, dateText(Clock::currentDateTime()));
    element.setAttribute(kCreationDate, dateText(mCreationDate));
    element.setAttribute(kProductId, mProduct ? mProduct->productId() : QString());
    element.setAttribute(kUsedThemePackProjectId, mUsedThemePackProjectId);
    element.setAttribute(kUsedThemePackPreset, mUsedThemePackPreset);
    // The sheet is stored as its position. Without a current sheet this is -1, which endReading
    // raises to 0, so such a project opens on its first sheet.
    element.setAttribute(kCurrentSheet, QString::number(mCurrentSheet ? mSheets.indexOf(mCurrentSheet) : -1));
    element.setAttribute(kIsFormatChange, flagText(mIsFormatChange));
    element.setAttribute(kWasRestored, flagText(mWasRestored));
    element.setAttribute(kTabStopDistance, numberToText(mTabStopDistance));
    element.setAttribute(kAttributeChanged, flagText(mAttributeChanged));
    element.setAttribute(kAutoLayoutActive, flagText(mAutoLayoutActive));
    element.setAttribute(kCountWithAutoLayout, QString::number(mCountImagesWithAutoLayout));
    element.setAttribute(kCountWithoutAutoLayout, QString::number(mCountImagesWithoutAutoLayout));

    // Sorted by key, so that equal projects write equal documents.
    XmlElement attributes = appendChildElement(element, kAttribute);
    QList<ProductAttributeKey> keys = mAttributes.keys();
    // qstrcmp compares the characters of the names and accepts a null name, which sorts before the
    // others.
    std::sort(keys.begin(), keys.end(),
              [](ProductAttributeKey a, ProductAttributeKey b) { return qstrcmp(a.name(), b.name()) < 0; });
    for (ProductAttributeKey key : std::as_const(keys)) {
        // A key that is no XML name is refused (with a warning): the document stays readable.
        XmlElement entry = appendChildElement(attributes, key.text());
        // Nothing is written for a refused key, so its attribute is simply absent when the
        // document is read, like one that was never set.
        if (!entry.isNull())
            entry.setAttribute(kId, mAttributes.value(key).id());
    }

    XmlElement favourites = appendChildElement(element, kFavoriteImageIds);
    for (const QString &id : std::as_const(mFavoriteImageIds))
        appendChildElement(favourites, kItem).setAttribute(kId, id);

    // Calendar, pagination and design style go before the sheets, so that readChild has already
    // attached them to the project when the first sheet reads itself.
    if (mCalendar)
        saveToChildElement(mCalendar, element, mode);
    if (mPagination)
        saveToChildElement(mPagination, element, mode);
    if (mDesignStyle)
        saveToChildElement(mDesignStyle, element, mode);
    // Leaves out the sheets alone. The currentSheet attribute above still holds the position in
    // the full list.
    if (!mWritingWithoutSheets) {
        for (Sheet *sheet : std::as_const(mSheets))
            saveToChildElement(sheet, element, mode);
    }
    writeGrid(element, projectKeyMagnetDefinition, mMagnetDefinition);
    writeGrid(element, projectKeyCoverMagnetDefinition, mCoverMagnetDefinition);

    const bool inThemePack = owningThemePack() != nullptr;
    // A project inside a theme pack ends here: it carries no album keys, auto-fill images, ratings
    // or reference lines.
    if (inThemePack)
        return;
    AlbumLink::writeAlbumKeys(element, albums(), false);
    LinkInformation::writeAutoFillImages(element, mAutoFillImages, false);
    if (!mImageRatings.isEmpty()) {
        XmlElement ratings = appendChildElement(element, projectKeyImageRatings);
        for (const ImageRating &rating : std::as_const(mImageRatings)) {
            // A rating of 0 is the same as none, since the reader also gets 0 from a missing
            // number. Ratings 3, 0 and 5 write two entries; a list of zeros alone leaves an empty
            // parent element.
            if (rating.rating == 0)
                continue;
            XmlElement entry = appendChildElement(ratings, projectKeyImageRating);
            entry.setAttribute(projectKeyMarked, QString::number(rating.rating));
            entry.setAttribute(projectKeyImageUniqueId, rating.imageId);
        }
    }
    if (!mReferenceLines.isEmpty()) {
        XmlElement lines = appendChildElement(element, kReferenceLines);
        for (auto it = mReferenceLines.cbegin(); it != mReferenceLines.cend(); ++it) {
            for (ReferenceLine *line : it.value()) {
                XmlElement entry = appendStorableElement(lines, line);
                if (entry.isNull())
                    continue;
                // The map's key is repeated on each line, because the lines of all keys are
                // written into one flat list and readChild groups them again by this number.
                entry.setAttribute(kType, QString::number(it.key()));
                line->saveToNode(entry, mode);
            }
        }
    }
}

// When beginReading refuses, neither the children nor the completion are touched: both would use
// the product without a check. readRefusal then has the text for the user.
void Project::initFromNode(const QDomElement &element, SaveMode mode)
{
    ReadState state;
    if (!beginReading(element, mode, state))
        return;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        readChild(child, mode, state);
    endReading(element, mode, state);
}

// Project files are read one child element at a time: the sheets' DOM is never held at once.
bool Project::initFromData(const QByteArray &data, SaveMode mode)
{
    ReadState state;
    QString message;
    int line = 0;
    int column = 0;
    // The three callbacks do the same work as initFromNode and share the one state by reference,
    // so what readChild collects is there for endReading.
    const bool parsed = readDocumentInParts(
        data, [&](const QDomElement &element) { return beginReading(element, mode, state); },
        [&](const QDomElement &child) { readChild(child, mode, state); },
        [&](const QDomElement &element) { endReading(element, mode, state); }, &message, &line, &column);
    if (!parsed)
        logReadError(message, line, column);
    return parsed;
}

// The project element's attributes; false when its product is unknown, which ends the reading.
bool Project::beginReading(const QDomElement &element, SaveMode, ReadState &state)
{
    // Elements this version does not know, anywhere in the project (a newer version's items).
    state.unknownBefore = Storable::unknownClassNameCount();

    mCreationDate = readDate(element, kCreationDate);
    mLastModificationDate = readDate(element, kLastModificationDate);
    // Must be set before the test for legacy albums further down, which compares it.
    mVersion = Version(element.attribute(kVersion));
    // A snapshot keeps its source's product.
    if (!mIsSnapshot)
        mProduct = ProductManager::instance()->product(element.attribute(kProductId));
    setCountImagesWithAutoLayout(readCounter(element, kCountWithAutoLayout));
    setCountImagesWithoutAutoLayout(readCounter(element, kCountWithoutAutoLayout));
    mWasRestored = readFlag(element, kWasRestored);
    const DbFile *file = dbFile();
    // The restored mark of the database file is taken over into the project. The project then
    // differs from what its XML says, so it is marked as modified; a project that already carries
    // the mark is not.
    if (!mWasRestored && file && file->wasRestored()) {
        mWasRestored = true;
        setModified(true);
    }
    const double tabStop = numberFromText(element.attribute(kTabStopDistance, QStringLiteral("80.0")));
    // The comparison is written so that NaN fails it as well: "12.5" stays 12.5, while "-3" or
    // text without a number gives 80.
    mTabStopDistance = tabStop > 0 ? tabStop : kDefaultTabStopDistance;
    // Dates, version, counters, restored mark and tab stop are already set at this point; the
    // theme pack names and flags below keep their former values.
    if (!mProduct)
        return false;

    mUsedThemePackProjectId = element.attribute(kUsedThemePackProjectId);
    mUsedThemePackPreset = element.attribute(kUsedThemePackPreset);
    mIsFormatChange = readFlag(element, kIsFormatChange);
    mAttributeChanged = readFlag(element, kAttributeChanged);
    mAutoLayoutActive = readFlag(element, kAutoLayoutActive);

    // Found once and kept in the state, as readChild and endReading both depend on it.
    state.inThemePack = owningThemePack() != nullptr;
    // The limit itself is excluded: a project of version 0.0.12 has its old albums collected, one
    // of 0.0.13 does not.
    state.collectsLegacyAlbums =
        !state.inThemePack && isVersionLower(mVersion, Version(QStringLiteral("0.0.13")));
    return true;
}

// Fixed element names are matched first. Any other name is tried as a class name, and the object
// made from it goes to the project, waits in the state as a sheet, or is deleted. A name that
// yields no object is passed over.
void Project::readChild(const QDomElement &child, SaveMode mode, ReadState &state)
{
    const QString name = child.tagName();
    // The albums are gathered while each child is at hand, because upgrade runs after the last
    // child and by then a document read in parts no longer offers them. Every child is searched,
    // whatever its name, in addition to its normal handling below.
    if (state.collectsLegacyAlbums) {
        if (name == kLegacyAlbum)
            state.legacyAlbums.append(AlbumLink::readLegacyAlbum(child));
        state.legacyAlbums.append(AlbumLink::readLegacyAlbums(child));
    }
    if (name == kFavoriteImageIds) {
        for (QDomElement entry = child.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement())
            mFavoriteImageIds.append(entry.attribute(kId));
    } else if (name == kAttribute) {
        readAttributes(child, state.replacedMaterialTexture);
    } else if (name == projectKeyAlbumKeys) {
        if (!state.inThemePack)
            setAlbumList(AlbumLink::readAlbumKeys(child, false));
    } else if (name == kLegacyAlbum) {
        // Converted by the upgrade of projects before 0.0.13.
    } else if (name == projectKeyAutoFillImages) {
        // Data only: nothing is fetched for these addresses here.
        mAutoFillImages = LinkInformation::readAutoFillImages(child);
    } else if (name == projectKeyImageRatings) {
        // Starts afresh, so that the element replaces earlier ratings instead of adding to them. A
        // rating that is no number becomes 0 and is dropped at the next save.
        mImageRatings.clear();
        for (QDomElement entry = child.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement())
            mImageRatings.append(ImageRating{entry.attribute(projectKeyImageUniqueId),
                                             entry.attribute(projectKeyMarked).toInt()});
    } else if (name == projectKeyMagnetDefinition) {
        // mProduct can be used without a check in this method, since beginReading ends the reading
        // when there is none.
        mMagnetDefinition = readGrid(child, mProduct->pageMagneticGrid());
    } else if (name == projectKeyCoverMagnetDefinition) {
        mCoverMagnetDefinition = readGrid(child, mProduct->coverMagneticGrid());
    } else if (name == kReferenceLines) {
        for (QDomElement entry = child.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement()) {
            auto *line = new ReferenceLine;
            // Reading may run in a worker thread. The line is handed over while it has no parent,
            // because Qt refuses to move an object that has one.
            moveToApplicationThread(line);
            line->initFromNode(entry, mode);
            // A missing or unreadable type is 0, so such lines gather under key 0.
            mReferenceLines[entry.attribute(kType).toInt()].append(line);
            connect(line, &ReferenceLine::moved, this, &Project::onReferenceLineMoved, Qt::UniqueConnection);
        }
    } else if (Storable *object = Storable::createFromClassName(name)) {
        // Not every Storable need be a QObject; the cast gives null for one that is not, and there
        // is no thread to change. The move comes before the setters below, which may give the
        // object a parent.
        auto *qobject = dynamic_cast<QObject *>(object);
        if (qobject)
            moveToApplicationThread(qobject);
        if (auto *calendar = dynamic_cast<Calendar *>(object)) {
            // Calendar, pagination and design style are attached first and filled afterwards,
            // unlike sheets.
            setCalendar(calendar);
            calendar->initFromNode(child, mode);
        } else if (auto *pagination = dynamic_cast<Pagination *>(object)) {
            setPagination(pagination);
            pagination->initFromNode(child, mode);
        } else if (auto *style = dynamic_cast<ProjectDesignStyle *>(object)) {
            setDesignStyle(style);
            style->initFromNode(child, mode);
        } else {
            // A sheet reads itself while it is not yet part of the project. It joins in
            // endReading, together with all the others.
            object->initFromNode(child, mode);
            if (auto *sheet = dynamic_cast<Sheet *>(object)) {
                state.sheets.append(sheet);
            } else {
                qDebug() << "Project::initFromNode - element not kept:" << name;
                // Nobody has taken over the object at this point, so it would leak without the
                // delete.
                delete object;
            }
        }
    }
}

// What follows the children: sheets, current sheet, completion, upgrade, pruning.
void Project::endReading(const QDomElement &element, SaveMode, ReadState &state)
{
    // Joins the sheets in document order. This has to come before the current sheet is looked up,
    // as the stored position refers to this list.
    appendSheets(state.sheets);
    // With three sheets, "2" selects the last one, "-1" and unreadable text the first, and "5"
    // none. A project without sheets has no current sheet.
    const int current = std::max(0, element.attribute(kCurrentSheet, QStringLiteral("0")).toInt());
    setCurrentSheet(current < mSheets.size() ? mSheets.at(current) : nullptr);

    // Boxes without photo that earlier versions gave the MD5 of the empty text hold no photo.
    const QList<ImageItem *> boxes = imageItems();
    for (ImageItem *box : boxes) {
        if (box->imageUniqueId() == kMd5OfNothing)
            box->setImageUniqueId(QString());
    }

    // The texture is set only when readAttributes had to replace the cover material. The follow-up
    // waits until here because it needs the first sheet and the final attribute values.
    if (!state.replacedMaterialTexture.isEmpty() && !mIsSnapshot && !isInspection()) {
        const QStringList allowed = attribute(ProductAttribute::coverMaterial).embossingColors();
        const QList<AttributeValue> colours = mProduct->attributeValues(ProductAttribute::embossingColor);
        // An embossing colour the new material does not list gives way to the first colour of the
        // product; if the product has no colours, the old one stays.
        if (!allowed.contains(attribute(ProductAttribute::embossingColor).id()) && !colours.isEmpty())
            setAttribute(ProductAttribute::embossingColor, colours.constFirst());
        // Null for a project without sheets. Then neither branch below runs and nothing is logged.
        BackgroundImageItem *background =
            mSheets.isEmpty() ? nullptr : mSheets.constFirst()->backgroundImageItem(DataTypes::FullPage);
        if (background && isOwnTexturePath(state.replacedMaterialTexture))
            background->registerImageUrl(QUrl::fromLocalFile(state.replacedMaterialTexture), false);
        else if (background)
            qWarning() << "Project::initFromNode - texture outside the application's folders not shown:"
                       << state.replacedMaterialTexture;
    }

    // Parts the product calls for are created only after all children are read, so that one from
    // the document always wins over the defaults.
    if (mProduct->isCalendar() && !mCalendar)
        createPart(&Project::setCalendar)->initDefaults();
    // Only the yes or no of the answer is needed here, hence the two null arguments.
    if (mProduct->doublePageHalves(nullptr, nullptr) && !mPagination)
        createPart(&Project::setPagination)->initDefaults();
    if (mProduct->supportsDesignStyle() && !mDesignStyle)
        createPart(&Project::setDesignStyle)->initForProduct(mProduct);

    // A snapshot never joins a root, where embossings find their font: they find it here, so
    // that print files drawn from it show the chosen font.
    if (mIsSnapshot) {
        QList<EmbossingTextItem *> embossings;
        for (const Sheet *sheet : std::as_const(mSheets))
            appendItemsOfKind<EmbossingTextItem>(sheet, QString(), embossings);
        for (EmbossingTextItem *embossing : std::as_const(embossings))
            embossing->resolveEmbossingFont();
    }
    // A snapshot is the project as it stands, and a project read to be looked at leaves its
    // file alone: nothing to upgrade, prune or record.
    if (mIsSnapshot || isInspection())
        return;

    // Comes before the pruning, so that unused photos are judged by the upgraded project and not
    // by the old one.
    upgrade(element, state.legacyAlbums);

    // Photos of elements this version skipped are still in use by the file's newer writer.
    const bool skippedElements = Storable::unknownClassNameCount() != state.unknownBefore;
    // The counter runs on across projects, so only its growth since beginReading counts: 5 before
    // and 7 now means two elements were skipped here. Photos of a theme pack's project are not
    // pruned either.
    if (skippedElements)
        qInfo() << "Project::initFromNode - elements skipped; unused photos are kept";
    else if (!state.inThemePack)
        removeUnusedImages();
    connectToRoot();
    // Exactly the maximum is still fine: with a limit of 120 pages, 124 pages set the mark and 120
    // do not. The mark is only ever raised here, never cleared.
    if (!mProduct->hasFixedSheetCount() && pageCount(mSheets) > mProduct->pageCountMax())
        mAttributeChanged = true;
}

// Goes through the attributes of the product, not those of the element, so each key of the product
// ends up with a value and entries the product does not know are ignored.
void Project::readAttributes(const QDomElement &element, QString &replacedMaterialTexture)
{
    // The style of a photo strip or photo print is built directly from its id, without asking the
    // product whether it offers it. Without an id the present style stays.
    if (mProduct->isPhotoStrip()) {
        const QString id = element.firstChildElement(ProductAttribute::photoStripStyle.text()).attribute(kId);
        if (!id.isEmpty())
            setAttribute(ProductAttribute::photoStripStyle, AttributeValue::photoStripStyle(id));
    } else if (mProduct->isPhotoPrintProduct()) {
        const QString id = element.firstChildElement(ProductAttribute::photoPrintStyle.text()).attribute(kId);
        if (!id.isEmpty())
            setAttribute(ProductAttribute::photoPrintStyle, AttributeValue::photoPrintStyle(id));
    }
    const QList<ProductAttributeKey> keys = mProduct->attributeKeys();
    for (ProductAttributeKey key : keys) {
        const QString id = element.firstChildElement(key.text()).attribute(kId);
        AttributeValue value;
        // This id stands for a state and not for a value of the product, so it is taken before the
        // lookup, which could replace it by the default.
        if (id == AttributeValueIds::notChecked) {
            value = AttributeValue(key);
        } else if (!mProduct->findAttributeValue(key, id, value)) {
            value = mProduct->defaultAttributeValue(key);
            // An absent attribute takes the default silently. Only an id that was stored and is
            // not found counts as replaced: it is recorded under its key and marks the project as
            // changed.
            if (!id.isEmpty()) {
                mReplacedAttributes.insert(key, AttributeValue());
                mAttributeChanged = true;
                if (key == ProductAttribute::coverMaterial)
                    replacedMaterialTexture = value.texturePath();
            }
        }
        setAttribute(key, value);
    }
}

QString Project::readRefusal() const
{
    // The missing product is the one reason given here; empty text means that there is no refusal.
    if (mProduct)
        return QString();
    return tr("This project was made for a product that is no longer offered. It cannot be opened.");
}
