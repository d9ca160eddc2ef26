// Cover sheet: the spine width and its recomputation, the spine geometry and items, page areas,
// captions, the spine text carried between covers and the XML.
#include "model/CoverSheet.h"

#include "core/ApplicationConstants.h"
#include "graphics/CoverSheetGraphics.h"
#include "model/AttributeValue.h"
#include "model/BackgroundImageItem.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/Layer.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/SpineBackgroundColorStyle.h"
#include "model/SpineBackgroundImageItem.h"
#include "model/SpineTextItem.h"
#include "util/SnapContext.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QDomElement>
#include <QImage>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoCommand>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Builds a cover from its format without spine plus a spine width in the middle, and keeps size,
// crop box, front items and spine items in step with that width. A change of paper or of the sheet
// list leads to calculateAndSetSpineWidth(), which asks the product for the width and lays the
// sheet out again. The mRecomputingSpine flag tells this from an undo or redo, where
// onPropertyDidChange() brings the crop box along. Reading keeps the stored width, and
// adoptSpineItems() then settles which spine items the cover tracks.
const QString kSpineWidth = QStringLiteral("spineWidth");
const QString kSizeWithoutSpine = QStringLiteral("sizeWithoutSpine");
const QString kCropBoxWithoutSpine = QStringLiteral("cropBoxWithoutSpine");
const QString kSpineTextRotatedBy180 = QStringLiteral("spineTextRotatedBy180");

// The spine text runs along the spine 15 mm inside the crop box at either end.
constexpr double kSpineTextInset = 15.0;

// A spine is never negative: a negative width would make the sheet narrower than its format.
double usableSpineWidth(double width)
{
    // Infinity would pass the comparison alone, so it needs the finite test; NaN fails both.
    return std::isfinite(width) && width > 0 ? width : 0.0;
}

} // namespace

CoverSheet::CoverSheet() = default;

CoverSheet::~CoverSheet() = default;

void CoverSheet::initializeCover(const QSizeF &sizeWithoutSpine, const QRectF &cropBoxWithoutSpine,
                                 double spineWidth)
{
    mSizeWithoutSpine = sizeWithoutSpine;
    mCropBoxWithoutSpine = cropBoxWithoutSpine;
    mSpineWidth = usableSpineWidth(spineWidth);
    mSpineTextRotatedBy180 = false;
    // Needs the two formats and the spine width set above, from which both arguments are computed.
    initialize(Sheet::Cover, sizeWithSpine(), cropBoxWithSpine());

    SpineTextItem *text = newSpineTextItem();
    SpineBackgroundImageItem *background = newSpineBackgroundItem();
    text->setSpineBackgroundItem(background);
    mSpineTextItem = text;
    mSpineBackgroundItem = background;
    // Runs after initialize(), whose size and crop box it reads, and after both pointers are set,
    // since it finds the items through them.
    updateSpineItems();
    mTopLayer->addItem(text);
    mBackgroundLayer->addItem(background);
}

SpineTextItem *CoverSheet::newSpineTextItem()
{
    auto *text = new SpineTextItem;
    // Position and the invalid size are provisional; updateSpineItems() replaces both.
    text->initialize(QPointF(0, 0), QSizeF(-1, -1));
    return text;
}

SpineBackgroundImageItem *CoverSheet::newSpineBackgroundItem()
{
    auto *background = new SpineBackgroundImageItem;
    background->initialize(DataTypes::Spine, QPointF(0, 0), QSizeF(-1, -1));
    return background;
}

QSizeF CoverSheet::sizeWithSpine() const
{
    return QSizeF(mSizeWithoutSpine.width() + mSpineWidth, mSizeWithoutSpine.height());
}

QRectF CoverSheet::cropBoxWithSpine() const
{
    // The spine widens the box at its right edge: 408 x 294 at (3, 3) with a spine of 10 becomes
    // 418 x 294 at (3, 3).
    return mCropBoxWithoutSpine.adjusted(0, 0, mSpineWidth, 0);
}

SpineTextItem *CoverSheet::spineTextItem() const
{
    // May be null, for instance after reading a cover without a top layer, so callers test the
    // result.
    return mSpineTextItem.data();
}

SpineBackgroundImageItem *CoverSheet::spineBackgroundItem() const
{
    return mSpineBackgroundItem.data();
}

void CoverSheet::setSizeWithoutSpine(const QSizeF &size)
{
    mSizeWithoutSpine = size;
}

void CoverSheet::setCropBoxWithoutSpine(const QRectF &cropBox)
{
    mCropBoxWithoutSpine = cropBox;
}

double CoverSheet::spineWidth() const
{
    return mSpineWidth;
}

void CoverSheet::setSpineWidth(double width)
{
    // Changes the width alone; calculateAndSetSpineWidth() adds the matching size, crop box and
    // item positions.
    setUndoable(this, mSpineWidth, width, PropertyKey::spineWidth, QT_TR_NOOP("Spine width changed"));
}

bool CoverSheet::spineTextRotatedBy180() const
{
    return mSpineTextRotatedBy180;
}

void CoverSheet::setSpineTextRotatedBy180(bool rotated)
{
    // The text is turned by the notification of this change, which makes onPropertyDidChange()
    // call updateSpineItems().
    setUndoable(this, mSpineTextRotatedBy180, rotated, PropertyKey::spineTextRotatedBy180,
                QT_TR_NOOP("Spine text rotated by 180°"));
}

double CoverSheet::spineHingeWidth() const
{
    // Counted once on either side of the spine, so a 10 wide spine has a spineArea() 24 or 28
    // wide.
    return productType() == 2 ? 7.0 : 9.0;
}

QRectF CoverSheet::spineArea() const
{
    const double width = mSpineWidth + 2 * spineHingeWidth();
    // Centred on the sheet at full height: on a 424 wide sheet, a spine of 10 with hinges of 7
    // gives an area from 200 to 224.
    return QRectF((mSize.width() - width) / 2, 0, width, mSize.height());
}

void CoverSheet::updateSpineItems()
{
    const double sheetHeight = mSize.height();
    const double cropHeight = mCropBox.height();
    if (SpineTextItem *text = spineTextItem()) {
        // Turned about its own corner, the box covers the spine's width from 15 mm below the crop
        // box's top edge to 15 mm above its bottom edge.
        const double length = std::max(0.0, cropHeight - 2 * kSpineTextInset);
        // The text keeps to the bare spine, without the hinges that spineArea() includes.
        const double spineLeft = (mSize.width() - mSpineWidth) / 2;
        // The lower end of the text, taking the crop box as vertically centred. A 300 high sheet
        // with a 294 high crop box gives 300 - 3 - 15 = 282; with a length of 264 the text ends at
        // 18 at the top.
        const double textY = sheetHeight - (sheetHeight - cropHeight) / 2 - kSpineTextInset;
        // Both positions below hold for a turn about the box's top left corner, so the origin has
        // to be that corner.
        text->setRotationOrigin(QPointF(0, 0));
        text->setSize(QSizeF(length, mSpineWidth));
        if (mSpineTextRotatedBy180) {
            // A clockwise quarter turn swings the box down and to the left of its corner, so the
            // corner sits at the upper end of the spine's right edge.
            text->setPos(QPointF(spineLeft + mSpineWidth, textY - length));
            text->setRotation(90);
        } else {
            // At 270 degrees the box extends up and to the right of its corner, which therefore
            // sits at the lower end of the spine's left edge.
            text->setPos(QPointF(spineLeft, textY));
            text->setRotation(270);
        }
    }
    if (SpineBackgroundImageItem *background = spineBackgroundItem()) {
        // Unlike the text, the background covers the hinges too.
        const QRectF area = spineArea();
        background->setRotationOrigin(QPointF(0, 0));
        background->setPos(area.topLeft());
        background->setSize(area.size());
    }
}

void CoverSheet::moveFrontCoverItems(double dx)
{
    if (dx == 0 || !std::isfinite(dx))
        return;
    // This has to be the middle of the sheet before it is resized, so the caller moves the items
    // first and sets the size afterwards.
    const double middle = mSize.width() / 2;
    for (Layer *layer : std::as_const(mLayers)) {
        const QList<Item *> children = layer->items();
        for (Item *item : children) {
            // Background items (the spine's too) are laid out with the sheet; group members move
            // with their group.
            if (qobject_cast<BackgroundImageItem *>(item) || item->x() < middle)
                continue;
            // The left edge decides: on a 424 wide sheet an item at x 212 moves, while one at 211
            // stays even if it reaches onto the front.
            item->setPos(QPointF(item->x() + dx, item->y()));
        }
    }
}

void CoverSheet::paintCoating(QImage &thumbnail, int sceneContext) const
{
    // Not in the editor (0), the order PDF (1) or a thumbnail without the paper look (6).
    if (thumbnail.isNull() || sceneContext <= 1 || sceneContext == 6)
        return;
    const Project *owner = project();
    if (!owner)
        return;
    const AttributeValue coating = owner->attribute(ProductAttribute::coating);
    if (coating.id().isEmpty())
        return;
    const QString path = coating.texturePath();
    if (path.isEmpty())
        return;
    // Thumbnails are also made on worker threads: an image, never a pixmap.
    const QImage texture = loadImage(path);
    if (texture.isNull())
        return;
    QPainter painter(&thumbnail);
    painter.save();
    // Multiplying can only darken: white parts of the texture leave the thumbnail as it is, darker
    // parts show through as structure.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // In the thumbnail's device-independent units: at a pixel ratio r the texture is drawn r
    // times larger and its top-left part covers the thumbnail.
    painter.drawImage(QRectF(0, 0, texture.width(), texture.height()), texture);
    painter.restore();
}

void CoverSheet::calculateAndSetSpineWidth()
{
    // The value -1 stands for no theme pack width, so the shift is measured from the sheet's
    // current spine.
    calculateAndSetSpineWidth(-1);
}

void CoverSheet::calculateAndSetSpineWidth(double themePackSpineWidth)
{
    // In this mode the spine keeps the width it has, whatever the pages and paper would give.
    if (themePackDesignerMode())
        return;
    const Project *owner = project();
    // A sheet without a project, or a project without a product, has nothing to compute a width
    // from and stays unchanged.
    const Product *product = owner ? owner->product() : nullptr;
    if (!product)
        return;
    const int pages = Project::pageCount(owner->sheets());
    const double paperWidth = numberFromText(
        owner->attribute(ProductAttribute::contentPaper).value(AttributeValueKeys::paperwidth).toString());
    // The width for which the front items were placed. With items from a theme pack made for a
    // spine of 8 and a new width of 12 they move by 4, even if the sheet's own spine was 10.
    double reference = themePackSpineWidth == -1 ? mSpineWidth : themePackSpineWidth;
    // A stored width that is not finite cannot say how far the front items lie from the edge.
    if (!std::isfinite(reference))
        reference = 0.0;
    const double width = usableSpineWidth(product->spineWidth(pages, paperWidth));

    // Until it is cleared below, the spine width's notification skips the undo and redo branch, as
    // the crop box is set here.
    mRecomputingSpine = true;
    setSpineWidth(width);
    if (width != reference) {
        // Has to precede setSize(), since it tells front from back by the middle of the current
        // size.
        moveFrontCoverItems(width - reference);
        setCropBox(cropBoxWithSpine());
        setSize(sizeWithSpine());
        // Follows the crop box and the size, because the spine items are placed from both.
        updateSpineItems();
        invalidateMagneticGrid();
        layoutBackgroundImageItems();
    }
    mRecomputingSpine = false;
}

void CoverSheet::onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key,
                                     const QVariant &oldValue, const QVariant &newValue)
{
    Project *owner = project();
    if (owner && observer == owner && key == PropertyKey::attribute) {
        const ProductAttributeKey changed = newValue.value<AttributeValue>().attributeKey();
        // Other attributes leave the spine alone; the coating, for example, matters when a
        // thumbnail is painted.
        if (changed == ProductAttribute::coverPaper || changed == ProductAttribute::contentPaper)
            calculateAndSetSpineWidth(-1);
    } else if (observer == this && key == PropertyKey::spineTextRotatedBy180) {
        // The setter does no layout of its own; position and rotation of the text are renewed
        // here.
        updateSpineItems();
    } else if (observer == this && key == PropertyKey::spineWidth && !mRecomputingSpine) {
        // Undo and redo of a recomputation restore the width, the size and the item positions;
        // the crop box, stored plainly, follows the width here.
        setCropBox(cropBoxWithSpine());
        // The magnetic areas contain the spine, so a grid built for the former width no longer
        // fits.
        invalidateMagneticGrid();
    }
    Sheet::onPropertyDidChange(observer, key, oldValue, newValue);
}

void CoverSheet::connectToRoot()
{
    Sheet::connectToRoot();
    // The unique connection keeps a repeated call from recomputing the spine twice for one change.
    // The empty overload is chosen because it stands for the call without a theme pack width.
    if (Project *owner = project())
        connect(owner, &Project::didModifySheetList, this,
                qOverload<>(&CoverSheet::calculateAndSetSpineWidth), Qt::UniqueConnection);
}

int CoverSheet::pageCount() const
{
    return 0;
}

QString CoverSheet::displayName() const
{
    return CoverSheet::tr("Cover");
}

QMap<int, QString> CoverSheet::pageLabels() const
{
    // Keys 0 and 1 match those of pageCropRects(), which has no entry for the spine.
    return {
        {0, CoverSheet::tr("Cover back")}, {1, CoverSheet::tr("Cover front")}, {2, CoverSheet::tr("Spine")}};
}

QRectF CoverSheet::pageRect(DataTypes::BackgroundPosition position) const
{
    // The hinges belong to the spine here, so the three rectangles join without a gap: a 424 wide
    // sheet with a spine area from 200 to 224 has two pages of 200. Any other position gets the
    // whole sheet.
    const QRectF spine = spineArea();
    switch (position) {
    case DataTypes::Spine:
        return spine;
    case DataTypes::LeftPage:
        return QRectF(0, 0, spine.left(), mSize.height());
    case DataTypes::RightPage:
        return QRectF(spine.right(), 0, mSize.width() - spine.right(), mSize.height());
    default:
        return rect();
    }
}

bool CoverSheet::hidesCornerPageNumbers() const
{
    return true;
}

bool CoverSheet::acceptsThemePackElementType(int elementType) const
{
    return elementType == 1;
}

QMap<int, QRectF> CoverSheet::pageCropRects() const
{
    const QRectF spine = spineArea();
    QRectF back = mCropBox;
    back.setRight(spine.left());
    QRectF front = back;
    // The front is the back's crop rectangle moved beyond the spine. With a crop box from 3 to 421
    // and a spine area from 200 to 224, the back runs from 3 to 200 and the front from 224 to 421.
    front.moveLeft(spine.right());
    return {{0, back}, {1, front}};
}

QList<QRectF> CoverSheet::magneticPageAreas() const
{
    const QRectF spine = spineArea();
    const double hinge = spineHingeWidth();
    const double height = mSize.height();
    // Back, hinge, spine, hinge and front from left to right, without gaps: widths of 200, 7, 10,
    // 7 and 200 fill a 424 wide sheet.
    return {QRectF(0, 0, spine.left(), height), QRectF(spine.left(), 0, hinge, height),
            QRectF(spine.left() + hinge, 0, mSpineWidth, height),
            QRectF(spine.right() - hinge, 0, hinge, height),
            QRectF(spine.right(), 0, mSize.width() - spine.right(), height)};
}

void CoverSheet::addSheetSnapLines(SnapContext &context) const
{
    Sheet::addSheetSnapLines(context);
    // Adds to the base class's lines instead of replacing them: on a 424 wide sheet at 106 and
    // 318, over the full height.
    const double quarter = mSize.width() * 0.25;
    context.addLine(quarter, 0, mSize.height(), SnapContext::VerticalLine);
    context.addLine(3 * quarter, 0, mSize.height(), SnapContext::VerticalLine);
}

QImage CoverSheet::createThumbnail(const QSizeF &aspectSize, int sceneContext)
{
    // The sheet is drawn first, so that the coating lies over its finished picture.
    QImage thumbnail = Sheet::createThumbnail(aspectSize, sceneContext);
    paintCoating(thumbnail, sceneContext);
    return thumbnail;
}

void CoverSheet::setSpineText(const QString &text, const DefaultTextItemStyle *source)
{
    SpineTextItem *spine = spineTextItem();
    if (!spine)
        return;
    DefaultTextItemStyle *style = spine->textItemStyle();
    // Without a source the spine keeps its own format, and the unset alignment tells
    // replacedText() to leave the paragraphs as they are.
    QTextCharFormat format = style ? style->format() : QTextCharFormat();
    std::optional<Qt::Alignment> alignment;
    if (source) {
        format = source->format();
        alignment = source->alignment();
        if (style) {
            // The horizontal alignment goes into the style as well as the HTML; the vertical one
            // goes into the style alone.
            style->setAlignment(source->alignment());
            style->setVAlignment(source->vAlignment());
        }
    }
    spine->setHtmlString(replacedText(spine->htmlString(), text, format, alignment));
}

QString CoverSheet::replacedText(const QString &html, const QString &text, const QTextCharFormat &format,
                                 std::optional<Qt::Alignment> alignment)
{
    QTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    // With the whole document selected, the merges below reach all of the old text and
    // insertText() replaces it.
    cursor.select(QTextCursor::Document);
    if (alignment) {
        QTextBlockFormat block;
        block.setAlignment(*alignment);
        // Only the alignment is set in this format, so merging leaves the other paragraph
        // properties alone.
        cursor.mergeBlockFormat(block);
    }
    cursor.mergeCharFormat(format);
    // Starts from the format at the cursor, so character properties that the given format does not
    // set carry over to the new text.
    QTextCharFormat inserted = cursor.charFormat();
    inserted.merge(format);
    cursor.insertText(text, inserted);
    return document.toHtml();
}

void CoverSheet::adoptSpineItems()
{
    Layer *top = topLayer();
    Layer *background = backgroundLayer();

    // Reading may find other items than those tracked before, so the pointer is cleared before the
    // search.
    mSpineTextItem.clear();
    if (top) {
        // Direct children of the top layer alone are searched, and the first spine text found is
        // taken.
        const QList<Item *> children = top->items();
        for (Item *child : children) {
            if (auto *text = qobject_cast<SpineTextItem *>(child)) {
                mSpineTextItem = text;
                break;
            }
        }
    }

    QList<SpineBackgroundImageItem *> spineBackgrounds;
    const QList<Item *> found = itemsOfClass(QStringLiteral("SpineBackgroundImageItem"));
    for (Item *item : found) {
        if (auto *spine = qobject_cast<SpineBackgroundImageItem *>(item))
            spineBackgrounds.append(spine);
    }
    mSpineBackgroundItem.clear();
    if (spineBackgrounds.size() == 1) {
        // A single background is taken as read, with the geometry it was stored with; the other
        // cases lay the spine items out again.
        mSpineBackgroundItem = spineBackgrounds.first();
    } else if (spineBackgrounds.isEmpty()) {
        // Without a background layer there is no place for a new item, and the pointer stays null.
        if (background) {
            SpineBackgroundImageItem *created = newSpineBackgroundItem();
            background->addItem(created);
            mSpineBackgroundItem = created;
            updateSpineItems();
        }
    } else {
        // The first one is the fallback, and the first with a visible fill wins over it: of two
        // backgrounds where just the second has a fill, the second stays and the first is removed.
        SpineBackgroundImageItem *kept = spineBackgrounds.first();
        for (SpineBackgroundImageItem *candidate : std::as_const(spineBackgrounds)) {
            const auto *style = qobject_cast<const SpineBackgroundColorStyle *>(candidate->itemStyle());
            if (style && style->hasVisibleFill()) {
                kept = candidate;
                break;
            }
        }
        for (SpineBackgroundImageItem *other : std::as_const(spineBackgrounds)) {
            if (other == kept)
                continue;
            Item *parent = other->parentItem();
            if (!parent)
                continue;
            // Read before the sheet joins a root, the removal is direct and nobody owns the item.
            const bool direct = isUndoSuspended(this);
            // Asked before the removal. With undo active the removed item still has an owner, so
            // deleting it here would leave that owner with a dangling pointer.
            parent->removeItem(other);
            if (direct)
                delete other;
        }
        mSpineBackgroundItem = kept;
        updateSpineItems();
    }

    if (!mSpineTextItem && top) {
        SpineTextItem *created = newSpineTextItem();
        mSpineTextItem = created;
        // Gives the new text its geometry before it joins the layer; the pointer has to be set by
        // then, as the item is reached through it.
        updateSpineItems();
        top->addItem(created);
    }
    // A warning and no abort: the cover stays loaded, and a spine item with no layer to go into is
    // simply absent.
    if (!top || !background)
        qWarning().noquote() << "CoverSheet::initFromNode - a cover without its standard layers";

    // Linked at the very end, since either item may have been found, replaced or created above.
    if (SpineTextItem *text = spineTextItem())
        text->setSpineBackgroundItem(spineBackgroundItem());
}

void CoverSheet::initFromNode(const QDomElement &element, SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    // A single cover keeps its type; any other stored type becomes Cover.
    if (mType != Cover && mType != SingleCover)
        setType(Cover);
    // Stored directly; reading never recomputes the spine.
    mSpineWidth = usableSpineWidth(numberFromText(element.attribute(kSpineWidth, QStringLiteral("0"))));
    setSizeWithoutSpine(loadSizeFromElement(element, kSizeWithoutSpine));
    setCropBoxWithoutSpine(loadRectFromElement(element, kCropBoxWithoutSpine));
    // A missing attribute counts as not rotated. The member is set directly, without an undo step.
    mSpineTextRotatedBy180 =
        booleanFromText(element.attribute(kSpineTextRotatedBy180, QStringLiteral("false")));
    // Has to come last: placing the spine items needs the size and crop box read by the base class
    // as well as the spine width and rotation read here.
    adoptSpineItems();
}

void CoverSheet::saveToNode(XmlElement &element, SaveMode mode)
{
    Sheet::saveToNode(element, mode);
    element.setAttribute(kSpineWidth, numberToText(mSpineWidth));
    saveSizeToElement(element, mSizeWithoutSpine, kSizeWithoutSpine);
    saveRectToElement(element, mCropBoxWithoutSpine, kCropBoxWithoutSpine);
    // Written as 1 or 0, while reading falls back on the word false, so booleanFromText() has to
    // accept both forms.
    element.setAttribute(kSpineTextRotatedBy180, mSpineTextRotatedBy180 ? 1 : 0);
}

// Fetches the spine's plain text and its style, the pair that setSpineText() takes. When the cover
// is null or has no spine text, the result is null and the caller's text stays as it was.
DefaultTextItemStyle *spineTextAndStyle(const CoverSheet *cover, QString &text)
{
    if (!cover)
        return nullptr;
    if (qobject_cast<const MaterialCoverSheet *>(cover)) {
        // A material cover carries its spine text as an embossing item, so the content layers are
        // searched instead of asking for the spine text item.
        DefaultTextItemStyle *style = nullptr;
        const QList<Layer *> layers = cover->layers();
        for (const Layer *layer : layers) {
            if (layer->type() != Layer::ContentLayer)
                continue;
            const QList<Item *> children = layer->items();
            for (Item *child : children) {
                auto *embossing = qobject_cast<EmbossingTextItem *>(child);
                if (!embossing || !embossing->isOnSpine())
                    continue;
                // The search goes on after a match, so with several embossings on the spine the
                // last one supplies both text and style.
                text = embossing->plainText();
                style = embossing->textItemStyle();
            }
        }
        return style;
    }
    const SpineTextItem *spine = cover->spineTextItem();
    if (!spine)
        return nullptr;
    text = spine->plainText();
    return spine->textItemStyle();
}

QGraphicsItem *CoverSheet::createSheetGraphics(GraphicsScene *scene)
{
    return makeSheetGraphics<CoverSheetGraphics>(scene);
}
