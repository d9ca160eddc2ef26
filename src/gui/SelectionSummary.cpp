// The focus of an editor scene and its classification bits.
#include "gui/SelectionSummary.h"

#include "graphics/DrawingView.h"
#include "graphics/EffectDisplayGraphics.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/ItemGraphics.h"
#include "graphics/ReferenceLineGraphics.h"
#include "graphics/SheetOrbit.h"
#include "gui/SceneFlags.h"
#include "model/CoverSheet.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemGroup.h"
#include "model/ItemStyle.h"
#include "model/LineItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"

#include <QCursor>

#include <algorithm>

namespace {

// Takes a snapshot of what an editor scene has in focus and turns it into bits. `update` runs one
// collector according to the display mode; the collector fills `objects` and `graphics` and sets
// the first bits, and `update` then derives counts, sheet permissions, item classes and properties
// of the focused sheet. The order of these steps matters, because later ones test bits set by
// earlier ones. The typed queries read the same two lists afterwards and pass over entries deleted
// in the meantime.
bool hasClassName(const QObject *object, const char *name)
{
    return object && qstrcmp(object->metaObject()->className(), name) == 0;
}

// Class identity of an item's style; null for an item without style. One meta-object per class,
// so equal meta-objects mean equal class names.
const QMetaObject *styleClassOf(const Item *item)
{
    const ItemStyle *style = item ? item->itemStyle() : nullptr;
    return style ? style->metaObject() : nullptr;
}

} // namespace

// Compares the runtime class, so a subclass object that the cast to T accepted is still refused
// under its base's name. The object must not be null; the templates test the cast before calling
// this.
bool SelectionSummary::passes(const QObject *object, const QString &filter)
{
    return filter.isEmpty() || filter == QLatin1String(object->metaObject()->className());
}

void SelectionSummary::reset()
{
    flags = 0;
    objects.clear();
    graphics.clear();
}

void SelectionSummary::appendObject(QObject *object, QObject *graphicsObject)
{
    objects.emplaceBack(object);
    graphics.emplaceBack(graphicsObject);
}

void SelectionSummary::update()
{
    // Done before the scene check, so a null or render scene leaves an empty summary instead of
    // the previous one.
    reset();
    if (!SceneFlags::isInteractiveScene(scene))
        return;
    SceneFlags mode(scene);
    mode.updateDisplayModeFlags();
    // The overview's sheets as appended, so that the sheet questions need not query them again.
    QList<Sheet *> overviewSheets;
    // Mode three is collected like the overview, but the focus sheet further down is looked up for
    // OverviewShown only.
    const bool overview = mode.has(SceneFlags::OverviewShown | SceneFlags::ModeThreeShown);
    if (overview)
        updateOverview(overviewSheets);
    else if (mode.has(SceneFlags::SheetShown))
        updateSingleSheet();
    else if (mode.has(SceneFlags::EffectShown))
        updateEffects();

    // Counts entries of any kind, including the box under the pointer: one selected sheet with a
    // photo under the pointer is two entries, so MultipleObjects is set and SingleSheet is not.
    if (objects.size() == 1)
        flags |= SingleObject;
    else if (objects.size() > 1)
        flags |= MultipleObjects;
    // `updateEffects` sets no class bits, so a lone entry gets them here. SameStyleClass is meant
    // for page objects only; a lone sheet ends with SameClass alone.
    if (has(SingleObject)) {
        flags |= SameClass;
        if (has(HasPageObjects))
            flags |= SameStyleClass;
        else
            flags &= ~quint32(SameStyleClass);
    }
    Project *project = scene->project();
    const Product *product = project ? project->product() : nullptr;
    if ((project && project->hasFixedSheetSequence()) ||
        (product && product->productType() == Product::ProductType::CubeFlat))
        flags |= FixedSheetSequence;
    if (project && project->canInsertSheets(QList<Sheet *>(), -1, false))
        flags |= CanAddSheet;
    if (has(HasSheets)) {
        if (has(SingleObject))
            flags |= SingleSheet;
        const QList<Sheet *> focused = overview ? overviewSheets : sheets();
        if (project && project->canRemoveSheets(focused))
            flags |= CanRemoveSheets;
        if (project && project->areSheetsRemovable(focused))
            flags |= SheetsRemovable;
    }
    // The class bits describe a selection of one class. An image box selected together with a text
    // box gets neither ImageBoxes nor TextBoxes.
    if (has(SameClass) && has(HasPageObjects))
        updateItemClassBits();

    // Worked out apart from the class bits, because a mix of image boxes and stickers counts here
    // although SameClass is off for it.
    if (mode.has(SceneFlags::SheetShown)) {
        const QList<Item *> selected = items(QString());
        bool only = !selected.isEmpty();
        bool withImage = false;
        for (const Item *item : selected) {
            if (!hasClassName(item, "ImageItem") && !hasClassName(item, "StickerItem")) {
                only = false;
                break;
            }
            withImage = withImage || item->hasContent();
        }
        if (only)
            flags |= OnlyImagesOrStickers;
        // The loop stops at the first other item, perhaps after `withImage` became true, so `only`
        // has to be tested as well.
        if (only && withImage)
            flags |= ImageOrStickerWithImage;
    }

    // In single-sheet mode the current sheet is the focus even while items on it are selected. In
    // the overview exactly one entry, a sheet, is required. The other modes leave the focus null
    // and set neither bit below.
    Sheet *focus = nullptr;
    if (mode.has(SceneFlags::SheetShown))
        focus = project ? project->currentSheet() : nullptr;
    else if (mode.has(SceneFlags::OverviewShown) && has(SingleSheet))
        focus = overviewSheets.value(0);
    if (focus) {
        if (focus->acceptsContent())
            flags |= SheetAcceptsBoxes;
        if (qobject_cast<MaterialCoverSheet *>(focus))
            flags |= OnMaterialCover;
    }
}

void SelectionSummary::updateOverview(QList<Sheet *> &focusedSheets)
{
    // One meta-object per class: sheets of the first sheet's meta-object need no class name.
    QString firstClass;
    const QMetaObject *firstMeta = nullptr;
    // Returns the orbits and fills `focusedSheets` in the same call. The loop reads both with one
    // index, so the two lists must agree in length and order.
    const QList<SheetOrbit *> orbits = scene->selectedOverviewOrbits(&focusedSheets);
    // Each sheet and orbit, and perhaps the box under the pointer.
    objects.reserve(orbits.size() + 1);
    graphics.reserve(orbits.size() + 1);
    for (qsizetype i = 0; i < orbits.size(); ++i) {
        Sheet *sheet = focusedSheets.at(i);
        const QMetaObject *meta = sheet->metaObject();
        if (i == 0) {
            firstClass = sheet->className();
            firstMeta = meta;
            // The names are compared only when the meta-objects differ. Once cleared, the bit
            // stays off: for sheets of classes A, B, A it falls at the second and the third is not
            // compared.
            flags |= SameClass;
        } else if (has(SameClass) && meta != firstMeta && sheet->className() != firstClass) {
            flags &= ~quint32(SameClass);
        }
        appendObject(sheet, orbits.at(i));
    }
    // Decided before the pointer's box is added, so a box under the pointer with no sheet selected
    // still leaves HasProject set, with the project as the first entry.
    if (!objects.isEmpty()) {
        flags |= HasSheets;
    } else {
        flags |= HasProject;
        objects.append(QPointer<QObject>(scene->project()));
    }
    // A context menu opened over a photo or text box of a tile counts that box (it takes no part
    // in the class bits).
    if (DrawingView *view = scene->view()) {
        // Only a pointer over the shown part of the scene points at a box: from the menu bar or a
        // panel beside the view it would name a box scrolled out of sight. The box being edited
        // counts wherever the pointer is, as the scene's own lookup gives it for any point.
        const QWidget *viewport = view->viewport();
        const QPoint local = viewport->mapFromGlobal(QCursor::pos());
        ItemGraphics *under = viewport->isVisible() && viewport->rect().contains(local)
                                  ? scene->itemGraphicsAt(view->mapToScene(local))
                                  : scene->editingItemGraphics();
        if (under) {
            // `hasClassName` accepts a null item. The exact names keep out stickers, spine texts
            // and embossing texts.
            Item *item = under->item();
            if (hasClassName(item, "TextItem") || hasClassName(item, "ImageItem"))
                appendObject(item, under);
        }
    }
}

void SelectionSummary::updateSingleSheet()
{
    const QMetaObject *firstClass = nullptr;
    const QMetaObject *firstStyleClass = nullptr;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *entry : selected) {
        Item *item = nullptr;
        QObject *entryObject = nullptr;
        QObject *entryGraphics = nullptr;
        // QGraphicsItem is not a QObject, so `qobject_cast` cannot be used on the entries of the
        // scene's selection.
        if (auto *itemGraphics = dynamic_cast<ItemGraphics *>(entry)) {
            item = itemGraphics->item();
            entryObject = item;
            entryGraphics = itemGraphics;
        } else if (auto *lineGraphics = dynamic_cast<ReferenceLineGraphics *>(entry)) {
            entryObject = lineGraphics->referenceLine();
        }
        // Graphics that are neither an item nor a reference line, or that have no model object,
        // are left out of the summary.
        if (!entryObject)
            continue;
        const QMetaObject *entryClass = entryObject->metaObject();
        // Tests the list, not the loop position, because entries before the first usable one may
        // have been skipped.
        if (objects.isEmpty()) {
            firstClass = entryClass;
            // The style class is null for a reference line and for an item without style. Two
            // items without style therefore keep SameStyleClass, while a styled item after a
            // reference line clears it.
            firstStyleClass = styleClassOf(item);
            flags |= SameClass | SameStyleClass;
        } else {
            if (entryClass != firstClass)
                flags &= ~quint32(SameClass);
            // Only items have a style; a later reference line is checked for its class alone.
            if (item && has(SameStyleClass) && styleClassOf(item) != firstStyleClass)
                flags &= ~quint32(SameStyleClass);
        }
        // A reference line has no graphics of its own in the list: an empty entry.
        appendObject(entryObject, entryGraphics);
    }
    if (!objects.isEmpty()) {
        flags |= HasPageObjects;
        return;
    }
    flags |= HasSheets;
    Project *project = scene->project();
    Sheet *current = project ? project->currentSheet() : nullptr;
    // Appended even when there is no current sheet. `objects` then holds one null entry, which the
    // size counts but the typed queries skip, so `sheets()` is empty although HasSheets is set.
    appendObject(current, scene->findSheetOrbit(current));
}

void SelectionSummary::updateEffects()
{
    flags |= HasPageObjects;
    EffectDisplayGraphics *layer = scene->effectDisplay();
    if (ImageItem *box = layer ? layer->imageItem() : nullptr) {
        appendObject(box, dynamic_cast<ImageItemGraphics *>(box->graphics(scene)));
        return;
    }
    // Until an image box is shown, the project stands in for it.
    flags |= HasProject;
    objects.append(QPointer<QObject>(scene->project()));
}

void SelectionSummary::updateItemClassBits()
{
    // Runs only when the entries share one class, so the first entry speaks for the rest. A null
    // lead means that it is not an item: a reference line, or the project in effect mode.
    Item *lead = leadingItem(QString());
    if (!lead) {
        if (firstReferenceLine())
            flags |= ReferenceLines;
        return;
    }
    // Entries of exactly `ImageItem`, as with the other class bits. A sticker sets Stickers alone,
    // an embossing text does not set TextBoxes, and a spine text sets none of these bits; callers
    // ask `firstSpineTextItem` for it.
    const QList<ImageItem *> boxes = imageItems();
    const auto set = [this](quint32 bit, bool on) {
        if (on)
            flags |= bit;
    };
    set(ImageBoxes, !boxes.isEmpty());
    set(TextBoxes, firstTextItem() != nullptr);
    set(LineItems, firstLineItem() != nullptr);
    set(Stickers, firstStickerItem() != nullptr);
    set(ItemGroups, firstItemGroup() != nullptr);
    set(EmbossingTexts, firstEmbossingTextItem() != nullptr);
    // SingleWithContent has to be set first, because ImageBoxWithImage is derived from it.
    if (has(SingleObject)) {
        set(SingleWithContent, lead->hasContent());
        set(SingleImageBox, has(ImageBoxes));
        set(SingleTextBox, has(TextBoxes));
        set(ImageBoxWithImage, has(SingleWithContent) && has(ImageBoxes));
    }
    // For several boxes one filled box is enough: of three boxes with one photo between them, the
    // bit is set.
    if (!has(ImageBoxWithImage) && has(ImageBoxes)) {
        set(ImageBoxWithImage, std::any_of(boxes.cbegin(), boxes.cend(),
                                           [](const ImageItem *box) { return box->hasContent(); }));
    }
}

QList<Item *> SelectionSummary::items(const QString &filter) const
{
    return objectsOf<Item>(filter);
}

QList<ImageItem *> SelectionSummary::imageItems(const QString &filter) const
{
    return objectsOf<ImageItem>(filter);
}

// Filters by the exact name, so unlike the form with an empty filter it leaves out subclasses of
// ImageItem.
QList<ImageItem *> SelectionSummary::imageItems() const
{
    return objectsOf<ImageItem>();
}

QList<TextItem *> SelectionSummary::textItems(const QString &filter) const
{
    return objectsOf<TextItem>(filter);
}

QList<TextItem *> SelectionSummary::textItems() const
{
    return objectsOf<TextItem>();
}

QList<LineItem *> SelectionSummary::lineItems(const QString &filter) const
{
    return objectsOf<LineItem>(filter);
}

QList<LineItem *> SelectionSummary::lineItems() const
{
    return objectsOf<LineItem>();
}

QList<StickerItem *> SelectionSummary::stickerItems(const QString &filter) const
{
    return objectsOf<StickerItem>(filter);
}

QList<StickerItem *> SelectionSummary::stickerItems() const
{
    return objectsOf<StickerItem>();
}

QList<ItemGroup *> SelectionSummary::itemGroups(const QString &filter) const
{
    return objectsOf<ItemGroup>(filter);
}

QList<ItemGroup *> SelectionSummary::itemGroups() const
{
    return objectsOf<ItemGroup>();
}

QList<SpineTextItem *> SelectionSummary::spineTextItems(const QString &filter) const
{
    return objectsOf<SpineTextItem>(filter);
}

QList<SpineTextItem *> SelectionSummary::spineTextItems() const
{
    return objectsOf<SpineTextItem>();
}

QList<EmbossingTextItem *> SelectionSummary::embossingTextItems(const QString &filter) const
{
    return objectsOf<EmbossingTextItem>(filter);
}

QList<EmbossingTextItem *> SelectionSummary::embossingTextItems() const
{
    return objectsOf<EmbossingTextItem>();
}

QList<ReferenceLine *> SelectionSummary::referenceLines(const QString &filter) const
{
    return objectsOf<ReferenceLine>(filter);
}

QList<ReferenceLine *> SelectionSummary::referenceLines() const
{
    return objectsOf<ReferenceLine>();
}

// The default filter is empty, so covers and other Sheet subclasses are included.
QList<Sheet *> SelectionSummary::sheets(const QString &filter) const
{
    return objectsOf<Sheet>(filter);
}

QList<CoverSheet *> SelectionSummary::coverSheets() const
{
    return objectsOf<CoverSheet>();
}

// Searches `graphics`, not `objects`; slots left null by `appendObject` fail the cast and drop
// out.
QList<SheetOrbit *> SelectionSummary::sheetOrbits(const QString &filter) const
{
    return typed<SheetOrbit>(graphics, filter);
}

QList<ItemGraphics *> SelectionSummary::itemGraphics(const QString &filter) const
{
    return typed<ItemGraphics>(graphics, filter);
}

// Searches past entries that do not match and stops at the first hit. With an image box followed
// by a text box it returns the text box, where `leadingItem` would look at the image box only.
TextItem *SelectionSummary::firstTextItem() const
{
    return firstOf<TextItem>();
}

LineItem *SelectionSummary::firstLineItem() const
{
    return firstOf<LineItem>();
}

StickerItem *SelectionSummary::firstStickerItem() const
{
    return firstOf<StickerItem>();
}

ItemGroup *SelectionSummary::firstItemGroup() const
{
    return firstOf<ItemGroup>();
}

SpineTextItem *SelectionSummary::firstSpineTextItem() const
{
    return firstOf<SpineTextItem>();
}

EmbossingTextItem *SelectionSummary::firstEmbossingTextItem() const
{
    return firstOf<EmbossingTextItem>();
}

ReferenceLine *SelectionSummary::firstReferenceLine() const
{
    return firstOf<ReferenceLine>();
}

ImageItem *SelectionSummary::firstPlainImageItem() const
{
    return firstOf<ImageItem>();
}

Item *SelectionSummary::leadingItem(const QString &filter) const
{
    return leading<Item>(filter);
}

ImageItem *SelectionSummary::leadingImageItem(const QString &filter) const
{
    return leading<ImageItem>(filter);
}

Sheet *SelectionSummary::firstAsSheet(const QString &filter) const
{
    return leading<Sheet>(filter);
}

// The size includes entries whose object has been deleted. If one of two selected items is gone,
// this still returns null and not the survivor.
Item *SelectionSummary::singleItem() const
{
    return objects.size() == 1 ? leadingItem(QString()) : nullptr;
}

Sheet *SelectionSummary::singleSheet() const
{
    return objects.size() == 1 ? qobject_cast<Sheet *>(objects.constFirst().data()) : nullptr;
}

// An item without style contributes a null pointer, so callers must check each entry. Deleted
// items contribute nothing.
QList<ItemStyle *> SelectionSummary::selectedItemStyles() const
{
    QList<ItemStyle *> styles;
    const QList<Item *> selected = items(QString());
    for (const Item *item : selected)
        styles.append(item->itemStyle());
    return styles;
}
