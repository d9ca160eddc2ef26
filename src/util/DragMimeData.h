// The drag records: in-process QMimeData subclasses that carry the application's own objects
// instead of bytes. A receiver recognises a record by casting the drag's data to its class
// (qobject_cast); each record answers `formats` with its one drag name of util/MimeTypes.h, so
// that `hasFormat` is true for it, and holds no bytes under it.
//
// A record does not own what it carries. The nested event loop of a running drag keeps timers
// and queued work going (automatic save, image registrations, layout steps), so the objects are
// held through guarded pointers: one that is gone reads as null, and the lists leave it out.
#pragma once

#include <QList>
#include <QMimeData>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class ImageItem;
class ItemClipboardEntry;
class ReferenceLine;
class Sheet;
class ThemePack;

// One dragged photo of an album grid.
struct ImageDragEntry
{
    // The photo's first URL (a local file or an online source) and its second URL.
    QUrl url;
    QUrl secondUrl;
    // Width / height of the tile's loaded thumbnail; 1.0 while it is not loaded.
    double aspectRatio = 1.0;
    // The photo's reference text, which receivers use when `url` is empty.
    QString name;
};

// Shared part of the background and sticker records: an image of a theme pack. Receivers cast
// to one of the two subclasses, never to this one.
class ThemePackImageMimeData : public QMimeData
{
    Q_OBJECT

public:
    QString imageHash() const { return mImageHash; }
    ThemePack *themePack() const;

protected:
    ThemePackImageMimeData(const QString &imageHash, ThemePack *themePack);

private:
    QString mImageHash;
    QPointer<ThemePack> mThemePack;
};

class BackgroundDragMimeData : public ThemePackImageMimeData
{
    Q_OBJECT

public:
    BackgroundDragMimeData(const QString &imageHash, ThemePack *themePack);
    QStringList formats() const override;
};

class StickerDragMimeData : public ThemePackImageMimeData
{
    Q_OBJECT

public:
    StickerDragMimeData(const QString &imageHash, ThemePack *themePack);
    QStringList formats() const override;
};

// Photos dragged out of an album grid, in grid order.
class ImageDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit ImageDragMimeData(const QList<ImageDragEntry> &entries);
    QStringList formats() const override;
    QList<ImageDragEntry> entries() const { return mEntries; }

private:
    QList<ImageDragEntry> mEntries;
};

// The photo of an image box dragged out of its box.
class ImageItemContentDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    // The page position is that of the box on its sheet at the start of the drag (FullPage for a
    // box without sheet).
    explicit ImageItemContentDragMimeData(ImageItem *item);
    QStringList formats() const override;
    ImageItem *item() const;
    int pagePosition() const { return mPagePosition; }

private:
    QPointer<ImageItem> mItem;
    int mPagePosition = 0;
};

// Entries of the item clipboard panel, in the order of its grid.
class ItemDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    // Null entries are left out.
    explicit ItemDragMimeData(const QList<ItemClipboardEntry *> &entries);
    QStringList formats() const override;
    // The entries still alive, in order.
    QList<ItemClipboardEntry *> entries() const;

private:
    QList<QPointer<ItemClipboardEntry>> mEntries;
};

// A guide: a new one pulled out of a ruler, or an existing line of the project.
class ReferenceLineMimeData : public QMimeData
{
    Q_OBJECT

public:
    // A new line of that orientation; `line` is null.
    explicit ReferenceLineMimeData(bool isHorizontal);
    // An existing line and its orientation.
    explicit ReferenceLineMimeData(ReferenceLine *line);
    QStringList formats() const override;
    bool isHorizontal() const { return mIsHorizontal; }
    ReferenceLine *line() const;
    // Made for an existing line, which `line` reads as null once it is gone.
    bool carriesLine() const { return mCarriesLine; }

private:
    bool mIsHorizontal = false;
    bool mCarriesLine = false;
    QPointer<ReferenceLine> mLine;
};

// Sheets dragged in the page overview.
class SheetDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit SheetDragMimeData(const QList<Sheet *> &sheets);
    QStringList formats() const override;
    // The dragged sheets still alive, in order.
    QList<Sheet *> sheets() const;
    // New, independent copies of the living sheets, in order, owned by the caller: each made
    // through the sheet's clipboard XML (so with a new sheet id), on the GUI thread. A sheet whose
    // class the model factory cannot make gives no copy and a warning.
    QList<Sheet *> copiedSheets() const;

private:
    QList<QPointer<Sheet>> mSheets;
};

// Tiles of a thumbnail grid that reorders its own tiles.
class GridSortMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit GridSortMimeData(const QList<int> &indexes);
    QStringList formats() const override;
    QList<int> indexes() const { return mIndexes; }

private:
    QList<int> mIndexes;
};
