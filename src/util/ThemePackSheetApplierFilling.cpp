// Theme-pack sheet applier: filling sheets with photos (the automatic fill, the default layout of
// new sheets, the automatic layout of a side, a layout the user picked) and changing the layout
// of a sheet that keeps its photos and texts.
#include "util/ThemePackSheetApplier.h"

#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageItem.h"
#include "model/ImagePlacementList.h"
#include "model/ItemCollectors.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/ApplicationClipboard.h"

#include <memory>

namespace {

const QString imageItemClass = QStringLiteral("ImageItem");
const QString textItemClass = QStringLiteral("TextItem");

// The whole sheet, for placing and laying out.
constexpr int WholeSheet = 255;

// The pointers are gathered before a placement list goes to placeImages, which takes entries out
// of it; afterwards the list alone could no longer tell which styles it had brought along.
QList<ItemStyle *> stylesOf(const ImagePlacementList &placements)
{
    QList<ItemStyle *> styles;
    for (const ImagePlacement &placement : placements)
        styles.append(placement.itemStyle());
    return styles;
}

// The photos in one orientation band, in their order.
template <typename T, typename Ratio>
QList<T> ofOrientation(const QList<T> &list, FrameOrientation orientation, Ratio ratio)
{
    QList<T> found;
    for (const T &entry : list) {
        // Filtering keeps the incoming order, so a list sorted widest first yields a band that is
        // sorted widest first too. The pairing in placeImages relies on this.
        if (bandOrientation(ratio(entry)) == orientation)
            found.append(entry);
    }
    return found;
}

} // namespace

void ThemePackSheetApplier::fillSheet(Sheet *sheet, ImagePlacementList &queue, const FillOptions &options)
{
    // The layout is chosen before anything is touched, so a sheet for which none is found keeps
    // its groups and its content.
    const LayoutDescriptor *layout = chooseLayout(sheet, queue, options);
    if (!layout)
        return;
    // The template's frames are placed in the sheet's coordinates, which a group member's
    // position is not: the layout dissolves the groups first, as the sheet's own layouts do,
    // each dissolve a step of the caller's macro (before the records, which then hold the boxes
    // as they stand alone).
    sheet->ungroupItemsOnSide(WholeSheet);
    RecordsStep records(sheet);
    applyPageContent(sheet, layout, false);
    applyLayoutItems(sheet, layout, WholeSheet, false, false);
    // Covers get no photos from the automatic fill.
    if (!queue.isEmpty() && !layout->cover)
        placeImages(sheet, queue, WholeSheet);
}

// Product types not named here get the options as FillOptions constructs them. A folded card sets
// the cycling alone, while the four types in the second condition set both the cycling and a
// wanted frame count of one.
FillOptions ThemePackSheetApplier::defaultFillOptions(int productType)
{
    FillOptions options;
    if (productType == int(Product::ProductType::CardFolded))
        options.cycleBySheetIndex = true;
    if (productType == int(Product::ProductType::PhotoCard) ||
        productType == int(Product::ProductType::PhotoPrint) ||
        productType == int(Product::ProductType::PhotoPrintWood) ||
        productType == int(Product::ProductType::PhotoStrip)) {
        options.wantedFrameCount = 1.0;
        options.cycleBySheetIndex = true;
    }
    return options;
}

void ThemePackSheetApplier::applyDefaultLayout(Sheet *sheet)
{
    // The empty queue takes part in the choice of the layout and makes fillSheet skip the photo
    // step, so a new sheet gets its page content and items but nothing is placed in its frames.
    ImagePlacementList none;
    fillSheet(sheet, none, defaultFillOptions(productType()));
}

bool ThemePackSheetApplier::autoLayoutSide(Sheet *sheet, int elementType, ImagePlacementList &placements)
{
    const LayoutDescriptor *layout = chooseLayoutForSide(placements, elementType);
    if (!sheet || !layout)
        return false;
    RecordsStep records(sheet);
    // Unlike fillSheet, this asks for the item styles to be kept, and it leaves page content and
    // groups alone.
    applyLayoutItems(sheet, layout, elementType, true, false);
    // The result tells whether a layout was applied, not whether photos were placed: with an empty
    // list or a cover layout the placing is skipped and the method still returns true.
    if (!placements.isEmpty() && !layout->cover)
        placeImages(sheet, placements, elementType);
    return true;
}

void ThemePackSheetApplier::applyLayoutToSheet(Sheet *sheet, Sheet *templateSheet, int elementType,
                                               bool keepItemStyles, bool useTemplateColors)
{
    if (!sheet || !templateSheet)
        return;
    RecordsStep records(sheet);
    applyLayoutPageContent(elementType, templateSheet, sheet, useTemplateColors);
    // The picked sheet gets a descriptor of its own, so the user's choice runs through the same
    // applyLayoutItems as the layouts chosen automatically.
    const LayoutDescriptor *layout = ownDescriptor(new LayoutDescriptor(templateSheet, false));
    applyLayoutItems(sheet, layout, elementType, keepItemStyles, useTemplateColors);
    // Read after applyLayoutItems, so that the list describes the side as the new layout left it.
    ImagePlacementList placements = sheet->imagePlacements(elementType);
    const QList<ItemStyle *> madeStyles = stylesOf(placements);
    if (!placements.isEmpty())
        placeImages(sheet, placements, elementType);
    // This has to follow the placing, because until then no placement has been handed to a frame
    // and the styles in use cannot be told from the left-over ones.
    ImagePlacementList::releaseUnclaimedStyles(madeStyles);
    // The project's design style goes on last, over the finished layout, and is left out when the
    // caller asked for the template's colours or when a different element of the sheet was laid
    // out.
    if (!useTemplateColors &&
        (elementType == ThemePack::SheetElement || elementType == ThemePack::CoverElement)) {
        Project *owner = projectOf(sheet);
        if (owner && owner->designStyle())
            sheet->applyProjectDesignStyle(owner->designStyle(), true);
    }
}

void ThemePackSheetApplier::placeImages(Sheet *sheet, ImagePlacementList &queue, int elementType)
{
    if (!sheet)
        return;
    QList<ImageItem *> frames;
    const QList<Item *> onSide = sheet->itemsOnSide(elementType, imageItemClass);
    for (Item *item : onSide) {
        if (auto *frame = qobject_cast<ImageItem *>(item))
            frames.append(frame);
    }
    QList<ImagePlacement> taken;
    // At most one entry is taken per frame: with five queued and three frames, three are taken and
    // two stay for the caller. Taken entries are not put back, whatever becomes of them below.
    while (taken.size() < frames.size() && !queue.isEmpty())
        taken.append(queue.takeFirst());

    // Both lists run from widest to narrowest, so ratios 1.5, 0.7 and 1.8 become 1.8, 1.5 and 0.7.
    // The sort is stable: frames of equal ratio keep their order on the sheet, and photos theirs
    // in the queue.
    sortDescendingStable(frames, [](const ImageItem *frame) { return frameWidthRatio(frame->size()); });
    sortDescendingStable(taken, [](const ImagePlacement &placement) { return placement.aspectRatio(); });

    const auto frameRatio = [](const ImageItem *frame) { return frameWidthRatio(frame->size()); };
    QList<ImageItem *> squareFrames = ofOrientation(frames, FrameOrientation::Square, frameRatio);
    QList<ImageItem *> landscapeFrames = ofOrientation(frames, FrameOrientation::Landscape, frameRatio);
    QList<ImageItem *> portraitFrames = ofOrientation(frames, FrameOrientation::Portrait, frameRatio);

    // Text placeholders hold no photo: they only take a frame's turn in the queue.
    QList<ImagePlacement> photos;
    // For example, with two frames and a queue of text, photo A and photo B, the text and A are
    // taken: A gets a frame, the other frame gets no photo, and B stays queued for later.
    for (const ImagePlacement &placement : std::as_const(taken)) {
        if (placement.kind() != ImagePlacement::TextKind)
            photos.append(placement);
    }
    const auto photoRatio = [](const ImagePlacement &placement) { return placement.aspectRatio(); };
    const auto band = [&](FrameOrientation orientation) {
        ImagePlacementList list;
        for (const ImagePlacement &placement : ofOrientation(photos, orientation, photoRatio))
            list.append(placement);
        return list;
    };
    ImagePlacementList squarePhotos = band(FrameOrientation::Square);
    ImagePlacementList landscapePhotos = band(FrameOrientation::Landscape);
    ImagePlacementList portraitPhotos = band(FrameOrientation::Portrait);

    // From the front the widest photo meets the widest frame, from the back the narrowest the
    // narrowest.
    landscapePhotos.placeInto(landscapeFrames, false);
    squarePhotos.placeInto(squareFrames, false);
    portraitPhotos.placeInto(portraitFrames, true);
    landscapePhotos.placeInto(squareFrames, false);
    portraitPhotos.placeInto(squareFrames, true);
    squarePhotos.placeInto(landscapeFrames, false);
    squarePhotos.placeInto(portraitFrames, true);
    // With two landscape photos, one landscape and one portrait frame, the wider photo goes into
    // the landscape frame in the first call and the other one ends up here. Together the nine
    // calls cover each pairing of the three photo bands with the three frame bands, so no
    // combination is left out.
    landscapePhotos.placeInto(portraitFrames, false);
    portraitPhotos.placeInto(landscapeFrames, true);

    Project *owner = projectOf(sheet);
    // Numbering comes after the placing, when the frames already hold their photos.
    if (owner && owner->product() && owner->product()->isPhotoStrip())
        numberPhotoStripFrames(sheet, elementType);
}

// ---- changing the layout of a sheet

void ThemePackSheetApplier::changeSheetLayout(Sheet *sheet, bool styleOnly)
{
    if (!sheet)
        return;
    const SheetContent content(sheet);
    const LayoutDescriptor *layout = nullptr;
    if (styleOnly) {
        const QList<LayoutDescriptor *> descriptors = layoutDescriptors(sheet->type());
        if (descriptors.isEmpty())
            return;
        for (const LayoutDescriptor *descriptor : descriptors) {
            // Restyling takes its text style from the template, so a layout with text frames is
            // preferred; on a double page it must also be a paired one. If none qualifies, the
            // first descriptor serves, and the texts may then keep their styles.
            if (descriptor->textFrames > 0 && (sheet->type() != Sheet::DoublePage || descriptor->paired)) {
                layout = descriptor;
                break;
            }
        }
        if (!layout)
            layout = descriptors.first();
    } else {
        layout = chooseForContent(&content);
        if (!layout)
            return;
    }
    applyLayoutKeepingContent(&content, layout, styleOnly);
}

// There are two separate paths. A new layout replaces the items and places the sheet's photos
// again, while a style-only change leaves the boxes where they are and gives images and texts
// copies of the template's styles.
void ThemePackSheetApplier::applyLayoutKeepingContent(const SheetContent *content,
                                                      const LayoutDescriptor *layout, bool styleOnly)
{
    Sheet *sheet = content ? content->sheet : nullptr;
    if (!sheet || !layout || !layout->sheet)
        return;
    // As in `fillSheet`: a new layout places the boxes themselves, out of their groups.
    if (!styleOnly)
        sheet->ungroupItemsOnSide(WholeSheet);
    RecordsStep records(sheet);
    applyPageContent(sheet, layout, styleOnly);

    if (!styleOnly) {
        applyLayoutItems(sheet, layout, WholeSheet, false, false);
        ImagePlacementList placements = sheet->imagePlacements(WholeSheet);
        const QList<ItemStyle *> madeStyles = stylesOf(placements);
        if (!placements.isEmpty() && !layout->cover)
            placeImages(sheet, placements, WholeSheet);
        ImagePlacementList::releaseUnclaimedStyles(madeStyles);
        return;
    }

    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    // No path returns between here and the commit at the end, and an added one would leave the
    // clipboard step open.
    clipboard->begin();
    const QList<ImageItem *> templateImages = collectImageItems(layout->sheet, imageItemClass);
    // The first image frame of the template sets the style for all images of the sheet; the first
    // text does the same for the texts.
    const ItemStyle *imageStyle = templateImages.isEmpty() ? nullptr : templateImages.first()->itemStyle();
    QList<TextItem *> templateTexts = collectTextItems(layout->sheet, textItemClass);
    // A paired layout may have its texts on the second sheet alone, so that sheet is searched when
    // the first has none.
    if (templateTexts.isEmpty() && layout->paired)
        templateTexts = collectTextItems(layout->secondSheet, textItemClass);
    const ItemStyle *textStyle = templateTexts.isEmpty() ? nullptr : templateTexts.first()->itemStyle();

    // The staged copies are read by the commit and deleted after it.
    std::unique_ptr<ItemStyle> stagedImageStyle(cloneItemStyle(imageStyle));
    std::unique_ptr<ItemStyle> stagedTextStyle(cloneItemStyle(textStyle));
    if (stagedImageStyle) {
        clipboard->setImageStyle(stagedImageStyle.get());
        const QList<ImageItem *> images = collectImageItems(sheet, imageItemClass);
        for (ImageItem *image : images) {
            // Images get clones of their own rather than the staged style, which is deleted when
            // this method ends and would leave them with a dangling pointer.
            if (ItemStyle *copy = cloneItemStyle(imageStyle))
                image->setItemStyle(copy);
        }
    }
    if (stagedTextStyle) {
        clipboard->setTextStyle(stagedTextStyle.get());
        const QList<TextItem *> texts = collectTextItems(sheet, textItemClass);
        for (TextItem *text : texts) {
            auto *copy = qobject_cast<DefaultTextItemStyle *>(cloneItemStyle(textStyle));
            if (!copy)
                continue;
            // A text keeps its fonts.
            const DefaultTextItemStyle *current = text->textItemStyle();
            // Just the font families are carried over; size, weight and colour come from the
            // template. A text without content has no fonts worth keeping and takes the template's
            // style whole.
            if (text->hasContent() && current) {
                QTextCharFormat format = copy->format();
                format.setFontFamilies(current->format().fontFamilies().toStringList());
                copy->setFormatDirect(format);
            }
            text->setItemStyle(copy);
        }
        const auto *cover = qobject_cast<CoverSheet *>(sheet);
        SpineTextItem *spine = cover ? cover->spineTextItem() : nullptr;
        const auto *templateTextStyle = qobject_cast<const DefaultTextItemStyle *>(textStyle);
        // The spine text takes just the colour from the template. Its own style is cloned,
        // recoloured and set again, so font and size stay as they were. This needs a cover on both
        // sides, the sheet and the layout.
        if (layout->cover && spine && templateTextStyle) {
            if (auto *own = qobject_cast<DefaultTextItemStyle *>(cloneItemStyle(spine->itemStyle()))) {
                QTextCharFormat format = own->format();
                format.setForeground(templateTextStyle->format().foreground());
                own->setFormatDirect(format);
                spine->setItemStyle(own);
            }
        }
    }
    clipboard->commit();
}
