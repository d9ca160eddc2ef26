// The drag records.
#include "util/DragMimeData.h"

#include "gui/ItemClipboardEntry.h"
#include "model/ImageItem.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/MimeTypes.h"

#include <QDebug>

namespace {

// The objects of a guarded list that are still alive, in order.
template <class T> QList<T *> livingObjects(const QList<QPointer<T>> &guarded)
{
    // Evaluated anew on each call: of three carried objects whose second was deleted meanwhile,
    // the first and third are returned. The guarded list itself stays unchanged.
    QList<T *> living;
    living.reserve(guarded.size());
    for (const QPointer<T> &object : guarded) {
        if (object)
            living.append(object.data());
    }
    return living;
}

// Null pointers are dropped at the start, so a record made from nulls alone is empty, which the
// starters in DragManager test for. Later losses are left to `livingObjects`.
template <class T> QList<QPointer<T>> guardedObjects(const QList<T *> &objects)
{
    QList<QPointer<T>> guarded;
    guarded.reserve(objects.size());
    for (T *object : objects) {
        if (object)
            guarded.append(object);
    }
    return guarded;
}

} // namespace

ThemePackImageMimeData::ThemePackImageMimeData(const QString &imageHash, ThemePack *themePack)
    : mImageHash(imageHash), mThemePack(themePack)
{
}

ThemePack *ThemePackImageMimeData::themePack() const
{
    return mThemePack;
}

BackgroundDragMimeData::BackgroundDragMimeData(const QString &imageHash, ThemePack *themePack)
    : ThemePackImageMimeData(imageHash, themePack)
{
}

// The toolkit's own `formats` lists only data that was stored in the record. Nothing is stored
// here, so without the override `hasFormat` would be false. The same holds for the other records.
QStringList BackgroundDragMimeData::formats() const
{
    return {mimeTypeDragBackground()};
}

StickerDragMimeData::StickerDragMimeData(const QString &imageHash, ThemePack *themePack)
    : ThemePackImageMimeData(imageHash, themePack)
{
}

QStringList StickerDragMimeData::formats() const
{
    return {mimeTypeDragSticker()};
}

// The entries are plain values copied into the record, so they need no guard and stay readable
// however the album changes during the drag.
ImageDragMimeData::ImageDragMimeData(const QList<ImageDragEntry> &entries) : mEntries(entries) {}

QStringList ImageDragMimeData::formats() const
{
    return {mimeTypeDragImageData()};
}

ImageItemContentDragMimeData::ImageItemContentDragMimeData(ImageItem *item) : mItem(item)
{
    // Read once, at the start: the box may be moved or deleted while the drag runs. Without a box
    // or sheet the position stays at its initial 0.
    if (const Sheet *sheet = item ? item->sheet() : nullptr)
        mPagePosition = sheet->pagePositionOfItem(item);
}

QStringList ImageItemContentDragMimeData::formats() const
{
    return {mimeTypeDragImageItemContent()};
}

ImageItem *ImageItemContentDragMimeData::item() const
{
    return mItem;
}

ItemDragMimeData::ItemDragMimeData(const QList<ItemClipboardEntry *> &entries)
    : mEntries(guardedObjects(entries))
{
}

QStringList ItemDragMimeData::formats() const
{
    return {mimeTypeDragItem()};
}

QList<ItemClipboardEntry *> ItemDragMimeData::entries() const
{
    return livingObjects(mEntries);
}

ReferenceLineMimeData::ReferenceLineMimeData(bool isHorizontal) : mIsHorizontal(isHorizontal) {}

// The orientation is copied while the line exists, so it can still be read after the line is gone.
// `mCarriesLine` then tells a vanished line from a new guide, as `line` is null for both.
ReferenceLineMimeData::ReferenceLineMimeData(ReferenceLine *line)
    : mIsHorizontal(line && line->isHorizontal()), mCarriesLine(line != nullptr), mLine(line)
{
}

QStringList ReferenceLineMimeData::formats() const
{
    return {mimeTypeDragReferenceLine()};
}

ReferenceLine *ReferenceLineMimeData::line() const
{
    return mLine;
}

SheetDragMimeData::SheetDragMimeData(const QList<Sheet *> &sheets) : mSheets(guardedObjects(sheets)) {}

QStringList SheetDragMimeData::formats() const
{
    return {mimeTypeDragSheet()};
}

QList<Sheet *> SheetDragMimeData::sheets() const
{
    return livingObjects(mSheets);
}

QList<Sheet *> SheetDragMimeData::copiedSheets() const
{
    QList<Sheet *> copies;
    const QList<Sheet *> dragged = sheets();
    for (const Sheet *sheet : dragged) {
        // A sheet that cannot be copied is skipped, so the result may be shorter than `sheets` and
        // positions in the two lists need not match.
        if (Sheet *copy = Storable::createCopy(sheet))
            copies.append(copy);
        else
            qWarning().noquote() << "SheetDragMimeData::copiedSheets - no copy of a sheet of class"
                                 << sheet->className();
    }
    // The record keeps no hold on the copies: each call makes a new set, which the caller has to
    // delete or hand on.
    return copies;
}

// Holds tile numbers instead of objects, so there is nothing to guard.
GridSortMimeData::GridSortMimeData(const QList<int> &indexes) : mIndexes(indexes) {}

QStringList GridSortMimeData::formats() const
{
    return {mimeTypeGridSort()};
}
