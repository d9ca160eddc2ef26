// Theme-pack sheet applier: copying a template sheet onto a sheet (the frames, texts, stickers and
// lines of one side with their geometry, mirroring and styles; background colours and photos; the
// cover spine), capturing a side as a layout sheet, and the records of a sheet that have no undo
// step of their own.
#include "util/ThemePackSheetApplier.h"

#include "core/DbFile.h"
#include "core/Storable.h"
#include "model/AttributeValue.h"
#include "model/BackgroundColorItemStyle.h"
#include "model/BackgroundImageItem.h"
#include "model/BorderImageItemStyle.h"
#include "model/CoverSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/ItemCollectors.h"
#include "model/ItemGroup.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/Sheet.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/ApplicationClipboard.h"

#include <QDebug>
#include <QPointer>
#include <QUndoCommand>
#include <QtMath>

#include <cmath>

namespace {

const QString imageItemClass = QStringLiteral("ImageItem");
const QString textItemClass = QStringLiteral("TextItem");
const QString lineItemClass = QStringLiteral("LineItem");
const QString stickerItemClass = QStringLiteral("StickerItem");

constexpr DataTypes::BackgroundPosition pagePositions[] = {DataTypes::FullPage, DataTypes::LeftPage,
                                                           DataTypes::RightPage};

// The items of exactly that class on one side of the sheet.
template <typename T> QList<T *> itemsOnSide(const Sheet *sheet, int elementType, const QString &className)
{
    QList<T *> found;
    const QList<Item *> items = sheet->itemsOnSide(elementType, className);
    for (Item *item : items) {
        if (auto *match = qobject_cast<T *>(item))
            found.append(match);
    }
    return found;
}

bool isSideType(int elementType)
{
    return elementType == ThemePack::LeftPageElement || elementType == ThemePack::RightPageElement ||
           elementType == ThemePack::LeftCoverElement || elementType == ThemePack::RightCoverElement;
}

// The rotation in [0, 360): a stored -60 is 300.
double normalisedRotation(double rotation)
{
    double r = std::fmod(rotation, 360.0);
    if (r < 0)
        r += 360.0;
    return r;
}

// The top-left corner of an item turned by r about its top-left corner p, mirrored about the
// vertical centre line of a sheet of width `sheetWidth`: the mirrored top-right corner.
QPointF mirrorRotatedPosition(const QPointF &p, double width, double r, double sheetWidth)
{
    const double a = qDegreesToRadians(std::fmod(r, 90.0));
    const double s = std::abs(std::sin(a) * width);
    const double c = std::abs(std::cos(a) * width);
    if (r < 90)
        return QPointF(sheetWidth - (p.x() + c), p.y() + s);
    if (r < 180)
        return QPointF(sheetWidth - (p.x() - s), p.y() + c);
    if (r < 270)
        return QPointF(sheetWidth - (p.x() - c), p.y() - s);
    return QPointF(sheetWidth - (p.x() + s), p.y() - c);
}

// The items of the class that the template of `page` takes: those on that page, except, on the
// right page, the items that also lie on the left one (across the fold), which the left page's
// template takes first.
template <typename T>
QList<T *> itemsForPage(const Sheet *sheet, int page, int leftPage, const QString &className)
{
    QList<T *> items = itemsOnSide<T>(sheet, page, className);
    if (page != leftPage) {
        const QList<T *> onLeft = itemsOnSide<T>(sheet, leftPage, className);
        items.removeIf([&onLeft](T *item) { return onLeft.contains(item); });
    }
    return items;
}

// Moves the last items of the class on the page `full` beyond its template's `fullFrames` over to
// the page `other`, as far as that page's template has frames left (`otherFrames`), by mirroring
// their outlines about the sheet's centre line: applied page by page, a pair of templates would
// drop them although the spread has frames for them. Items on both pages count for the left page
// `leftPage` and stay, as do group members.
template <typename T>
void moveSurplusAcross(Sheet *sheet, int full, qsizetype fullFrames, int other, qsizetype otherFrames,
                       int leftPage, const QString &className)
{
    const QList<T *> from = itemsForPage<T>(sheet, full, leftPage, className);
    const QList<T *> onOther = itemsOnSide<T>(sheet, other, className);
    qsizetype surplus = from.size() - fullFrames;
    qsizetype room = otherFrames - itemsForPage<T>(sheet, other, leftPage, className).size();
    const double width = sheet->size().width();
    for (auto it = from.crbegin(); it != from.crend() && surplus > 0 && room > 0; ++it) {
        T *item = *it;
        if (onOther.contains(item) || qobject_cast<const ItemGroup *>(item->parentItem()))
            continue;
        const QRectF box = item->mappedRect();
        item->setPos(item->pos() + QPointF(width - box.right() - box.left(), 0));
        --surplus;
        --room;
    }
}

// Takes the item out of its parent. Without an undo step nobody else holds it: it is deleted.
void removeFromSheet(Item *item)
{
    Item *parent = item ? item->parentItem() : nullptr;
    if (!parent)
        return;
    const bool withoutStep = PropertyObserver::isUndoSuspended(parent);
    parent->removeItem(item);
    if (withoutStep && !item->parent())
        delete item;
}

// Adds the item at the end of the sheet's content layer; deletes it when there is none.
bool addToContent(Sheet *sheet, Item *item)
{
    Layer *content = sheet ? sheet->contentLayer() : nullptr;
    if (!content) {
        delete item;
        return false;
    }
    content->addItem(item);
    return true;
}

// Stores the image bytes of one project file in another (image type 0, no reference); nothing
// when the source file lacks them.
void copyStoredImage(const Project *from, const Project *to, const QString &imageId)
{
    DbFile *source = from ? from->dbFile() : nullptr;
    DbFile *target = to ? to->dbFile() : nullptr;
    if (imageId.isEmpty() || !source || !target || source == target)
        return;
    const QByteArray bytes = source->imageData(imageId);
    if (!bytes.isEmpty())
        target->addImage(bytes, 0, QString());
}

SpineBackgroundColorStyle *spineColorStyle(const Sheet *sheet)
{
    const auto *cover = qobject_cast<const CoverSheet *>(sheet);
    const SpineTextItem *spine = cover ? cover->spineTextItem() : nullptr;
    return spine ? spine->spineBackgroundColorStyle() : nullptr;
}

void clearBackgroundImage(Sheet *sheet, DataTypes::BackgroundPosition position)
{
    BackgroundImageItem *item = sheet->backgroundImageItem(position);
    if (item && !item->imageHash().isEmpty())
        item->clearContent();
}

// The colour of a page part with its original, through the undoable setter.
void takeBackgroundColor(Sheet *sheet, DataTypes::BackgroundPosition position, const QColor &color,
                         const QColor &original)
{
    sheet->setBackgroundColor(position, color, false);
    sheet->setOriginalBackgroundColor(position, original);
}

} // namespace

// ---- records without undo steps of their own

struct ThemePackSheetApplier::RecordsStep::Records
{
    static std::unique_ptr<Records> of(Sheet *sheet)
    {
        auto records = std::make_unique<Records>();
        records->sheet = sheet;
        records->originalColors = sheet->originalBackgroundColorMap();
        records->templateIds = sheet->themepackSheetIds();
        const QList<Item *> backgrounds =
            sheet->backgroundLayer() ? sheet->backgroundLayer()->items() : QList<Item *>();
        for (Item *item : backgrounds) {
            if (auto *image = qobject_cast<ImageItem *>(item))
                records->originalImages.append({image, image->originalImageHash()});
        }
        records->spineStyle = spineColorStyle(sheet);
        if (records->spineStyle)
            records->spineOriginalColor = records->spineStyle->originalColor();
        return records;
    }

    bool operator==(const Records &other) const
    {
        return sheet == other.sheet && originalColors == other.originalColors &&
               templateIds == other.templateIds && originalImages == other.originalImages &&
               spineStyle == other.spineStyle && spineOriginalColor == other.spineOriginalColor;
    }

    void restore() const
    {
        if (!sheet)
            return;
        sheet->setOriginalBackgroundColorMap(originalColors);
        sheet->setThemepackSheetIds(templateIds);
        for (const auto &[image, hash] : originalImages) {
            if (image)
                image->setOriginalImageHash(hash);
        }
        if (spineStyle)
            spineStyle->setOriginalColor(spineOriginalColor);
    }

    QPointer<Sheet> sheet;
    BackgroundColorMap originalColors;
    QHash<int, QString> templateIds;
    QList<std::pair<QPointer<ImageItem>, QString>> originalImages;
    QPointer<SpineBackgroundColorStyle> spineStyle;
    QColor spineOriginalColor;
};

namespace {

using Records = ThemePackSheetApplier::RecordsStep::Records;

class RecordsUndoCommand : public QUndoCommand
{
public:
    RecordsUndoCommand(std::unique_ptr<Records> before, std::unique_ptr<Records> after)
        : mBefore(std::move(before)), mAfter(std::move(after))
    {
    }
    void undo() override { mBefore->restore(); }
    void redo() override { mAfter->restore(); }

private:
    std::unique_ptr<Records> mBefore;
    std::unique_ptr<Records> mAfter;
};

} // namespace

ThemePackSheetApplier::RecordsStep::RecordsStep(Sheet *sheet)
{
    if (sheet && !PropertyObserver::isUndoSuspended(sheet))
        mBefore = Records::of(sheet);
}

ThemePackSheetApplier::RecordsStep::~RecordsStep()
{
    if (!mBefore || !mBefore->sheet || PropertyObserver::isUndoSuspended(mBefore->sheet))
        return;
    std::unique_ptr<Records> after = Records::of(mBefore->sheet);
    if (*after == *mBefore)
        return;
    Sheet *sheet = mBefore->sheet;
    PropertyObserver::pushUndoCommand(sheet, new RecordsUndoCommand(std::move(mBefore), std::move(after)));
}

// ---- items

Item *ThemePackSheetApplier::cloneItem(const Sheet *sheet, bool mirror, Item *templateItem, Item *target)
{
    if (!sheet || !templateItem)
        return nullptr;
    // Read first: the target may be the template item itself. A group member's geometry is taken
    // where the group places it on the sheet, as ungrouping does: the copy stands on its own.
    double rotation = templateItem->rotation();
    QPointF pos = templateItem->pos();
    const QSizeF size = templateItem->size();
    QRectF mapped = templateItem->mappedRect();
    for (const auto *group = qobject_cast<const ItemGroup *>(templateItem->parentItem()); group;
         group = qobject_cast<const ItemGroup *>(group->parentItem())) {
        const QTransform placement = group->placement();
        pos = placement.map(pos);
        mapped = placement.mapRect(mapped);
        rotation += group->rotation();
    }
    const double sheetWidth = sheet->size().width();
    const double r = normalisedRotation(rotation);

    Item *result = target;
    if (!mirror || r == 0) {
        if (!result && !(result = ::cloneItem(templateItem)))
            return nullptr;
        result->setRotation(rotation);
        result->setPos(pos);
        result->setSize(size);
        if (mirror)
            result->setPos(QPointF(sheetWidth - mapped.right(), mapped.top()));
    } else {
        if (result)
            result->setSize(size);
        else if (!(result = ::cloneItem(templateItem)))
            return nullptr;
        result->setRotation(360.0 - r);
        result->setPos(mirrorRotatedPosition(pos, size.width(), r, sheetWidth));
    }

    const Project *owner = sheet->project();
    if (owner && owner->attribute(ProductAttribute::orientation).isRotatedOrientation()) {
        const QPointF placed = result->pos();
        result->setPos(QPointF(placed.y(), placed.x()));
        result->setSize(result->size().transposed());
    }
    return result;
}

void ThemePackSheetApplier::copyTemplateItems(Sheet *sheet, Sheet *templateSheet, int elementType,
                                              bool keepStyles, bool keepTemplateDesign)
{
    if (!sheet || !templateSheet)
        return;
    RecordsStep records(sheet);
    sheet->setThemepackSheetId(elementType, templateSheet->sheetId());

    Project *owner = projectOf(sheet);
    const ProjectDesignStyle *design = owner ? owner->designStyle() : nullptr;
    const bool takeDesign = design && !keepTemplateDesign;
    QList<ImageItem *> images = itemsOnSide<ImageItem>(sheet, elementType, imageItemClass);
    QList<TextItem *> texts = itemsOnSide<TextItem>(sheet, elementType, textItemClass);
    const QList<LineItem *> lines = itemsOnSide<LineItem>(sheet, elementType, lineItemClass);
    const QList<ImageItem *> templateImages = collectImageItems(templateSheet, imageItemClass);
    const QList<TextItem *> templateTexts = collectTextItems(templateSheet, textItemClass);
    QList<QPointer<TextItem>> formerTexts;
    for (TextItem *text : std::as_const(texts))
        formerTexts.append(text);

    while (images.size() > templateImages.size())
        removeFromSheet(images.takeLast());
    while (texts.size() > templateTexts.size())
        removeFromSheet(texts.takeLast());
    for (LineItem *line : lines)
        removeFromSheet(line);

    const bool mirror = elementType == ThemePack::RightPageElement ||
                        elementType == ThemePack::RightCoverElement || sheet->type() == Sheet::FirstPage;
    // The side's box i keeps its content and takes template box i; missing boxes are copies.
    const auto takeTemplate = [&](Item *existing, Item *templateItem) -> Item * {
        if (existing) {
            if (!keepStyles) {
                if (ItemStyle *style = cloneItemStyle(templateItem->itemStyle()))
                    existing->setItemStyle(style);
            }
            return cloneItem(sheet, mirror, templateItem, existing);
        }
        Item *clone = cloneItem(sheet, mirror, templateItem, nullptr);
        if (!clone) {
            qDebug().noquote() << Q_FUNC_INFO << "could not create a cloned item"
                               << templateItem->className();
            return nullptr;
        }
        return addToContent(sheet, clone) ? clone : nullptr;
    };

    for (qsizetype i = 0; i < templateImages.size(); ++i) {
        Item *result = takeTemplate(i < images.size() ? images.at(i) : nullptr, templateImages.at(i));
        if (result && takeDesign)
            result->resetStyleOwnProperties();
    }

    if (owner && owner->product() && owner->product()->isPhotoStrip())
        numberPhotoStripFrames(sheet, elementType);

    const Project *templateOwner = templateSheet->project() ? templateSheet->project() : mTemplateProject;
    if (!keepStyles) {
        const QList<StickerItem *> stickers = itemsOnSide<StickerItem>(sheet, elementType, stickerItemClass);
        for (StickerItem *sticker : stickers)
            removeFromSheet(sticker);
        const QList<StickerItem *> templateStickers = collectStickerItems(templateSheet, stickerItemClass);
        for (StickerItem *sticker : templateStickers) {
            copyStoredImage(templateOwner, owner, sticker->imageHash());
            takeTemplate(nullptr, sticker);
        }
    }

    const QList<LineItem *> templateLines = collectLineItems(templateSheet, lineItemClass);
    for (LineItem *line : templateLines)
        takeTemplate(nullptr, line);

    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    const bool clipboardHasTextStyle = clipboard->contentFlags().testFlag(ApplicationClipboard::HasTextStyle);
    for (qsizetype i = 0; i < templateTexts.size(); ++i) {
        const bool added = i >= texts.size();
        Item *result = takeTemplate(added ? nullptr : texts.at(i), templateTexts.at(i));
        if (!result)
            continue;
        if (added && !keepTemplateDesign && !qobject_cast<EmbossingTextItem *>(result) &&
            clipboardHasTextStyle) {
            if (ItemStyle *style = clipboard->textStyle())
                result->setItemStyle(style);
        }
        if (takeDesign)
            result->resetStyleOwnProperties();
    }

    for (const QPointer<TextItem> &text : std::as_const(formerTexts)) {
        Item *parent = text ? text->parentItem() : nullptr;
        if (parent)
            text->setZValue(int(parent->items().size()) - 1);
    }

    if (elementType == ThemePack::CoverElement)
        copyCoverSpine(templateSheet, sheet);
}

void ThemePackSheetApplier::applyLayoutItems(Sheet *sheet, const LayoutDescriptor *layout, int elementType,
                                             bool keepStyles, bool keepTemplateDesign)
{
    if (!sheet || !layout)
        return;
    if (!layout->paired) {
        copyTemplateItems(sheet, layout->sheet, elementType, keepStyles, keepTemplateDesign);
        return;
    }
    // The left sheet of a pair fills the left page: on the whole sheet it would take the right
    // page's boxes as well (and drop their photos) before the right sheet comes.
    const int left = isSideType(elementType)
                         ? elementType
                         : (layout->cover ? ThemePack::LeftCoverElement : ThemePack::LeftPageElement);
    const int right = layout->cover ? ThemePack::RightCoverElement : ThemePack::RightPageElement;
    if (!isSideType(elementType) && layout->secondSheet) {
        const qsizetype leftImages = collectImageItems(layout->sheet, imageItemClass).size();
        const qsizetype rightImages = collectImageItems(layout->secondSheet, imageItemClass).size();
        const qsizetype leftTexts = collectTextItems(layout->sheet, textItemClass).size();
        const qsizetype rightTexts = collectTextItems(layout->secondSheet, textItemClass).size();
        moveSurplusAcross<ImageItem>(sheet, left, leftImages, right, rightImages, left, imageItemClass);
        moveSurplusAcross<ImageItem>(sheet, right, rightImages, left, leftImages, left, imageItemClass);
        moveSurplusAcross<TextItem>(sheet, left, leftTexts, right, rightTexts, left, textItemClass);
        moveSurplusAcross<TextItem>(sheet, right, rightTexts, left, leftTexts, left, textItemClass);
    }
    copyTemplateItems(sheet, layout->sheet, left, keepStyles, keepTemplateDesign);
    copyTemplateItems(sheet, layout->secondSheet, right, keepStyles, keepTemplateDesign);
}

void ThemePackSheetApplier::copyCoverSpine(const Sheet *source, Sheet *destination)
{
    const auto *from = qobject_cast<const CoverSheet *>(source);
    auto *to = qobject_cast<CoverSheet *>(destination);
    SpineTextItem *fromSpine = from ? from->spineTextItem() : nullptr;
    SpineTextItem *toSpine = to ? to->spineTextItem() : nullptr;
    if (!fromSpine || !toSpine)
        return;
    RecordsStep records(destination);
    const SpineBackgroundColorStyle *fromColor = spineColorStyle(source);
    if (SpineBackgroundColorStyle *toColor = spineColorStyle(destination); toColor && fromColor) {
        toColor->setColor(fromColor->color());
        toColor->setOriginalColor(fromColor->color());
    }
    if (ItemStyle *style = cloneItemStyle(fromSpine->itemStyle()))
        toSpine->setItemStyle(style);
    to->setSpineTextRotatedBy180(from->spineTextRotatedBy180());
}

void ThemePackSheetApplier::numberPhotoStripFrames(Sheet *sheet, int elementType)
{
    if (!sheet)
        return;
    QList<ImageItem *> frames;
    const QList<ImageItem *> images = itemsOnSide<ImageItem>(sheet, elementType, imageItemClass);
    for (ImageItem *image : images) {
        if (image->isPhotoStripBorder())
            frames.append(image);
    }
    // Top first: the highest key is the smallest y on the sheet.
    sortDescendingStable(frames, [](const ImageItem *frame) { return -frame->sheetPos().y(); });
    for (qsizetype i = 0; i < frames.size(); ++i) {
        auto *border = qobject_cast<BorderImageItemStyle *>(frames.at(i)->itemStyle());
        const QString name = QStringLiteral("photostrip%1.png").arg(i + 1, 2, 10, QLatin1Char('0'));
        if (border && border->borderId() != name)
            border->setBorderId(name);
    }
}

// ---- backgrounds

DataTypes::BackgroundPosition oppositePagePosition(DataTypes::BackgroundPosition position)
{
    if (position == DataTypes::LeftPage)
        return DataTypes::RightPage;
    if (position == DataTypes::RightPage)
        return DataTypes::LeftPage;
    return position;
}

BackgroundImageRecord readBackgroundImageRecord(const Sheet *sheet, DataTypes::BackgroundPosition position,
                                                bool firstStoredBackground)
{
    BackgroundImageRecord record;
    const BackgroundImageItem *item = sheet ? sheet->backgroundImageItem(position) : nullptr;
    if (!item)
        return record;
    record.imageId = item->imageHash();
    if (firstStoredBackground && !record.imageId.isEmpty()) {
        const Project *owner = sheet->project();
        DbFile *file = owner ? owner->dbFile() : nullptr;
        const QStringList stored = file ? file->imageIds(2) : QStringList();
        if (!stored.isEmpty())
            record.imageId = stored.first();
    }
    if (record.imageId.isEmpty())
        return record;
    record.imagePos = item->imagePos();
    record.imageSize = item->imageSize();
    record.imageScale = item->imageScale();
    if (const auto *style = qobject_cast<const BackgroundColorItemStyle *>(item->itemStyle()))
        record.alpha = style->backgroundAlpha();
    return record;
}

bool applyBackgroundImageRecord(Sheet *sheet, DataTypes::BackgroundPosition position,
                                const BackgroundImageRecord &record, Document *source, Document *target)
{
    if (!sheet)
        return false;
    if (record.imageId.isEmpty()) {
        BackgroundImageItem *item = sheet->backgroundImageItem(position);
        if (item && !item->imageHash().isEmpty())
            item->clearContent();
        return item != nullptr;
    }
    BackgroundImageRequest request;
    request.position = position;
    request.imageHash = record.imageId;
    request.sourceDocument = source;
    request.targetDocument = target;
    BackgroundImageItem *item = sheet->setBackgroundImage(request);
    if (!item)
        return false;
    item->setOriginalImageHash(item->imageHash());
    if (record.imageSize.isValid()) {
        item->setImageScaleDirect(record.imageScale);
        item->setImageSize(record.imageSize);
        item->setImagePos(record.imagePos);
    }
    if (auto *style = qobject_cast<BackgroundColorItemStyle *>(item->itemStyle()))
        style->setBackgroundAlpha(record.alpha);
    return true;
}

bool copyBackgroundImage(const Sheet *from, DataTypes::BackgroundPosition fromPosition, Sheet *to,
                         DataTypes::BackgroundPosition toPosition)
{
    if (!from || !to)
        return false;
    const BackgroundImageRecord record = readBackgroundImageRecord(from, fromPosition, false);
    if (record.imageId.isEmpty())
        return false;
    return applyBackgroundImageRecord(to, toPosition, record, from->project(), to->project());
}

bool ThemePackSheetApplier::setBackgroundFromTemplate(Sheet *sheet, DataTypes::BackgroundPosition position,
                                                      const BackgroundImageRecord &record)
{
    return applyBackgroundImageRecord(sheet, position, record, mTemplateProject, projectOf(sheet));
}

void ThemePackSheetApplier::applyPageContent(Sheet *sheet, const LayoutDescriptor *layout,
                                             bool firstStoredBackground)
{
    if (!sheet || !layout || !layout->sheet)
        return;
    RecordsStep records(sheet);
    const Sheet *first = layout->sheet;
    const Sheet *second = layout->paired ? layout->secondSheet : nullptr;
    const auto pageColor = [](const Sheet *from) {
        const QColor full = from->backgroundColor(DataTypes::FullPage);
        return full == QColor(Qt::white) ? from->backgroundColor(DataTypes::LeftPage) : full;
    };
    const auto read = [&](const Sheet *from, DataTypes::BackgroundPosition position) {
        return readBackgroundImageRecord(from, position, firstStoredBackground);
    };

    if (second) {
        const QColor left = pageColor(first);
        const QColor right = pageColor(second);
        takeBackgroundColor(sheet, DataTypes::LeftPage, left, left);
        takeBackgroundColor(sheet, DataTypes::RightPage, right, right);
        sheet->setBackgroundColorMode(Sheet::MultipleBackgroundMode);
    } else {
        // All three colours at once: one by one, the whole page's would clear the sides.
        BackgroundColorMap colors = sheet->backgroundColorMap();
        for (DataTypes::BackgroundPosition position :
             {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage}) {
            if (sheet->hasPagePosition(position))
                colors.insert(position, first->backgroundColor(position));
        }
        sheet->setBackgroundColorMap(colors);
        for (DataTypes::BackgroundPosition position :
             {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::FullPage})
            sheet->setOriginalBackgroundColor(position, first->backgroundColor(position));
        sheet->setBackgroundColorMode(first->backgroundColorMode());
    }

    for (DataTypes::BackgroundPosition position : pagePositions)
        clearBackgroundImage(sheet, position);

    if (second) {
        BackgroundImageRecord left = read(first, DataTypes::FullPage);
        if (left.imageId.isEmpty())
            left = read(first, DataTypes::LeftPage);
        setBackgroundFromTemplate(sheet, DataTypes::LeftPage, left);
        BackgroundImageRecord right = read(second, DataTypes::FullPage);
        if (right.imageId.isEmpty())
            right = read(second, DataTypes::LeftPage);
        setBackgroundFromTemplate(sheet, DataTypes::RightPage, right);
    } else if (first->mode() != 0) {
        setBackgroundFromTemplate(sheet, DataTypes::FullPage, read(first, DataTypes::FullPage));
    } else if (sheet->type() == Sheet::FirstPage || sheet->type() == Sheet::LastPage) {
        BackgroundImageRecord full = read(first, DataTypes::LeftPage);
        if (full.imageId.isEmpty())
            full = read(first, DataTypes::RightPage);
        setBackgroundFromTemplate(sheet, DataTypes::FullPage, full);
    } else {
        setBackgroundFromTemplate(sheet, DataTypes::LeftPage, read(first, DataTypes::LeftPage));
        setBackgroundFromTemplate(sheet, DataTypes::RightPage, read(first, DataTypes::RightPage));
    }

    if (layout->cover) {
        const SpineBackgroundColorStyle *from = spineColorStyle(first);
        SpineBackgroundColorStyle *to = spineColorStyle(sheet);
        if (from && to) {
            to->setColor(from->color());
            to->setOriginalColor(from->color());
        }
    }
}

void ThemePackSheetApplier::applyLayoutPageContent(int elementType, Sheet *templateSheet, Sheet *sheet,
                                                   bool keepTemplateDesign)
{
    if (!sheet || !templateSheet)
        return;
    RecordsStep records(sheet);
    if (elementType == ThemePack::LeftPageElement || elementType == ThemePack::RightPageElement) {
        const DataTypes::BackgroundPosition position =
            elementType == ThemePack::LeftPageElement ? DataTypes::LeftPage : DataTypes::RightPage;
        const DataTypes::BackgroundPosition opposite = oppositePagePosition(position);
        clearBackgroundImage(sheet, DataTypes::FullPage);
        clearBackgroundImage(sheet, position);
        if (!copyBackgroundImage(templateSheet, DataTypes::FullPage, sheet, position) &&
            !copyBackgroundImage(templateSheet, position, sheet, position))
            copyBackgroundImage(templateSheet, opposite, sheet, position);
        if (keepTemplateDesign) {
            QColor color = templateSheet->backgroundColor(DataTypes::FullPage);
            if (color == QColor(Qt::white))
                color = templateSheet->backgroundColor(position);
            if (color.alpha() == 0) {
                color = sheet->backgroundColor(DataTypes::FullPage);
                // The other page keeps the colour the whole sheet had.
                if (color.alpha() != 0)
                    sheet->setBackgroundColor(opposite, color, false);
            }
            takeBackgroundColor(sheet, position, color, color);
            sheet->setBackgroundColorOwnFlags(position);
        } else {
            Project *owner = projectOf(sheet);
            if (const ProjectDesignStyle *design = owner ? owner->designStyle() : nullptr)
                sheet->setBackgroundColor(position, design->backgroundColorAt(position), false);
            sheet->setBackgroundColorOwn(position, false);
        }
        return;
    }
    if ((elementType == ThemePack::SheetElement || elementType == ThemePack::CoverElement) &&
        keepTemplateDesign) {
        for (DataTypes::BackgroundPosition position : pagePositions)
            clearBackgroundImage(sheet, position);
        if (templateSheet->mode() == Sheet::SingleBackgroundMode) {
            templateSheet->copyBackgroundImageTo(DataTypes::FullPage, sheet);
        } else {
            templateSheet->copyBackgroundImageTo(DataTypes::LeftPage, sheet);
            templateSheet->copyBackgroundImageTo(DataTypes::RightPage, sheet);
        }
        const auto takeOwnColor = [&](DataTypes::BackgroundPosition position) {
            const QColor color = templateSheet->backgroundColor(position);
            takeBackgroundColor(sheet, position, color, color);
            sheet->setBackgroundColorOwnFlags(position);
        };
        if (templateSheet->backgroundColorMode() == Sheet::SingleBackgroundMode) {
            takeOwnColor(DataTypes::FullPage);
        } else {
            takeOwnColor(DataTypes::LeftPage);
            takeOwnColor(DataTypes::RightPage);
        }
        if (elementType == ThemePack::CoverElement) {
            const SpineBackgroundColorStyle *from = spineColorStyle(templateSheet);
            SpineBackgroundColorStyle *to = spineColorStyle(sheet);
            if (from && to)
                to->setColor(from->color());
        }
    }
}

// ---- capturing a side as a layout

void ThemePackSheetApplier::copySheetBackgrounds(const Sheet *source, Sheet *destination, int elementType)
{
    if (!source || !destination)
        return;
    const auto takeOwnColor = [&](DataTypes::BackgroundPosition to, const QColor &color,
                                  DataTypes::BackgroundPosition originalFrom) {
        destination->setBackgroundColor(to, color, false);
        destination->setBackgroundColorOwnFlags(to);
        destination->setOriginalBackgroundColor(to, source->originalBackgroundColor(originalFrom));
    };
    if (elementType == ThemePack::CoverElement || elementType == ThemePack::SheetElement) {
        if (source->backgroundColorMode() == Sheet::SingleBackgroundMode) {
            takeOwnColor(DataTypes::FullPage, source->backgroundColor(DataTypes::FullPage),
                         DataTypes::FullPage);
        } else {
            takeOwnColor(DataTypes::LeftPage, source->backgroundColor(DataTypes::LeftPage),
                         DataTypes::LeftPage);
            takeOwnColor(DataTypes::RightPage, source->backgroundColor(DataTypes::RightPage),
                         DataTypes::RightPage);
        }
        if (source->mode() == Sheet::SingleBackgroundMode) {
            source->copyBackgroundImageTo(DataTypes::FullPage, destination);
        } else {
            source->copyBackgroundImageTo(DataTypes::LeftPage, destination);
            source->copyBackgroundImageTo(DataTypes::RightPage, destination);
        }
        return;
    }
    if (elementType == ThemePack::LeftPageElement || elementType == ThemePack::RightPageElement) {
        const DataTypes::BackgroundPosition side =
            elementType == ThemePack::LeftPageElement ? DataTypes::LeftPage : DataTypes::RightPage;
        QColor color = source->backgroundColor(DataTypes::FullPage);
        if (source->type() == Sheet::DoublePage &&
            source->backgroundColorMode() != Sheet::SingleBackgroundMode)
            color = source->backgroundColor(side);
        takeOwnColor(DataTypes::FullPage, color, DataTypes::FullPage);
        if (!copyBackgroundImage(source, DataTypes::FullPage, destination, DataTypes::LeftPage))
            copyBackgroundImage(source, side, destination, DataTypes::LeftPage);
    }
}

bool ThemePackSheetApplier::applyTemplateSheet(int elementType, Sheet *source, Sheet *destination)
{
    if (!source || !destination) {
        qDebug().noquote() << Q_FUNC_INFO << "either src or dest sheet is null";
        return false;
    }
    RecordsStep records(destination);
    copySheetBackgrounds(source, destination, elementType);
    if (elementType == ThemePack::CoverElement)
        copyCoverSpine(source, destination);
    const bool mirror =
        elementType == ThemePack::RightPageElement || elementType == ThemePack::RightCoverElement;

    QList<Item *> items;
    for (const QString &className : {imageItemClass, textItemClass, stickerItemClass, lineItemClass})
        items += source->itemsOnSide(elementType, className);
    for (Item *item : std::as_const(items)) {
        Item *clone = cloneItem(source, mirror, item, nullptr);
        if (!clone) {
            qDebug().noquote() << Q_FUNC_INFO << "could not create a cloned item" << item->className();
            continue;
        }
        const bool sticker = qobject_cast<StickerItem *>(clone) != nullptr;
        if (sticker)
            copyStoredImage(source->project(), destination->project(),
                            static_cast<StickerItem *>(clone)->imageHash());
        if (!addToContent(destination, clone))
            continue;
        // The layout keeps the frames, not what the user put into them.
        if (!sticker && (qobject_cast<ImageItem *>(clone) || qobject_cast<TextItem *>(clone)))
            clone->clearContent();
    }
    return true;
}
