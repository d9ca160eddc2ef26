// One stored item of the item clipboard panel: the item, the hash of its photo and its picture.
// The item belongs to the clipboard's own document, never to the entry; the entry keeps it
// through a guarded pointer and reads null once it is gone.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class Item;

class ItemClipboardEntry : public QObject
{
    Q_OBJECT

public:
    // The hash is the item's "imageHash" for an image box, empty for any other item.
    explicit ItemClipboardEntry(Item *item, const QPixmap &pixmap = QPixmap(), QObject *parent = nullptr);

    Item *item() const { return mItem; }
    QString imageHash() const { return mImageHash; }
    QPixmap pixmap() const { return mPixmap; }

private:
    QPointer<Item> mItem;
    QString mImageHash;
    QPixmap mPixmap;
};
