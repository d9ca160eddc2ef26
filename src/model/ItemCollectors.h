// The items of one class on a sheet: every layer, through groups and other child items, in item
// order (each item before its children). A non-empty class filter keeps only items whose class
// name is exactly the filter, so "ImageItem" gives no stickers and no background images, and
// "TextItem" no embossing or spine texts; an empty filter keeps every item of the kind.
#pragma once

#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/LineItem.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"

#include <QList>
#include <QString>

// Appends the sheet's items of the kind to `found`.
template <typename T>
void appendItemsOfKind(const Sheet *sheet, const QString &classNameFilter, QList<T *> &found)
{
    if (!sheet)
        return;
    sheet->forEachItem([&](Item *item) {
        if (!classNameFilter.isEmpty() && item->className() != classNameFilter)
            return;
        if (auto *match = qobject_cast<T *>(item))
            found.append(match);
    });
}

template <typename T> QList<T *> collectItemsOfKind(const Sheet *sheet, const QString &classNameFilter)
{
    QList<T *> found;
    appendItemsOfKind<T>(sheet, classNameFilter, found);
    return found;
}

inline QList<ImageItem *> collectImageItems(const Sheet *sheet, const QString &classNameFilter)
{
    return collectItemsOfKind<ImageItem>(sheet, classNameFilter);
}

inline QList<TextItem *> collectTextItems(const Sheet *sheet, const QString &classNameFilter)
{
    return collectItemsOfKind<TextItem>(sheet, classNameFilter);
}

inline QList<EmbossingTextItem *> collectEmbossingTextItems(const Sheet *sheet,
                                                            const QString &classNameFilter)
{
    return collectItemsOfKind<EmbossingTextItem>(sheet, classNameFilter);
}

inline QList<LineItem *> collectLineItems(const Sheet *sheet, const QString &classNameFilter)
{
    return collectItemsOfKind<LineItem>(sheet, classNameFilter);
}

inline QList<StickerItem *> collectStickerItems(const Sheet *sheet, const QString &classNameFilter)
{
    return collectItemsOfKind<StickerItem>(sheet, classNameFilter);
}

// The image boxes among the item and its descendants (members of groups) that show a stored photo,
// appended to `boxes` in item order.
inline void collectImageBoxes(Item *item, QList<ImageItem *> &boxes)
{
    if (!item)
        return;
    if (auto *box = qobject_cast<ImageItem *>(item)) {
        if (box->hasImage())
            boxes.append(box);
    }
    const QList<Item *> children = item->items();
    for (Item *child : children)
        collectImageBoxes(child, boxes);
}
