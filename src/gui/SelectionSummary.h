// What is in focus in an editor scene: the selected sheets or items (or what stands in for them
// when nothing is selected), the graphics that show them, and bits that classify them. Built on
// demand by `update` and thrown away after use; objects are held weakly, so an object deleted
// since then drops out of every query. GUI thread only.
//
// Typed queries take a class-name filter: empty, or the exact class name an entry must have
// (subclasses do not match), so "TextItem" leaves out spine and embossing texts. The forms
// without argument filter by their own type's class name.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class CoverSheet;
class EmbossingTextItem;
class GraphicsScene;
class ImageItem;
class Item;
class ItemGraphics;
class ItemGroup;
class ItemStyle;
class LineItem;
class ReferenceLine;
class Sheet;
class SheetOrbit;
class SpineTextItem;
class StickerItem;
class TextItem;

class SelectionSummary
{
public:
    enum Flag : quint32
    {
        HasProject = 0x1,
        HasSheets = 0x2,
        HasPageObjects = 0x4,
        SingleObject = 0x8,
        MultipleObjects = 0x10,
        SameClass = 0x20,
        SameStyleClass = 0x40,
        SingleSheet = 0x80,
        CanAddSheet = 0x100,
        CanRemoveSheets = 0x200,
        SheetsRemovable = 0x400,
        FixedSheetSequence = 0x800,
        SheetAcceptsBoxes = 0x1000,
        OnMaterialCover = 0x2000,
        ImageBoxes = 0x4000,
        OnlyImagesOrStickers = 0x8000,
        TextBoxes = 0x10000,
        LineItems = 0x20000,
        Stickers = 0x40000,
        ItemGroups = 0x80000,
        EmbossingTexts = 0x100000,
        ReferenceLines = 0x200000,
        SingleWithContent = 0x400000,
        SingleImageBox = 0x800000,
        SingleTextBox = 0x1000000,
        ImageBoxWithImage = 0x2000000,
        ImageOrStickerWithImage = 0x4000000,
    };

    quint32 flags = 0;
    GraphicsScene *scene = nullptr;
    QList<QPointer<QObject>> objects;
    QList<QPointer<QObject>> graphics;

    SelectionSummary() = default;
    explicit SelectionSummary(GraphicsScene *forScene) : scene(forScene) {}

    bool has(quint32 bits) const { return (flags & bits) != 0; }

    // Flags 0 and both lists emptied; the scene stays.
    void reset();
    // Recomputes lists and bits from the scene.
    void update();

    // The entries that are alive, cast to T and pass the filter, in order; at most `limit` of
    // them (negative: all). Every typed query below is this one operation.
    template <typename T>
    static QList<T *> typed(const QList<QPointer<QObject>> &list, const QString &filter, qsizetype limit = -1)
    {
        QList<T *> found;
        for (const QPointer<QObject> &entry : list) {
            if (limit >= 0 && found.size() >= limit)
                break;
            if (auto *object = qobject_cast<T *>(entry.data())) {
                if (passes(object, filter))
                    found.append(object);
            }
        }
        return found;
    }
    template <typename T> QList<T *> objectsOf(const QString &filter) const
    {
        return typed<T>(objects, filter);
    }
    template <typename T> QList<T *> objectsOf() const { return typed<T>(objects, exactName<T>()); }

    // With a filter, and without one: entries of exactly the query's own class. `items` has only
    // the first form (no box is of class exactly `Item`); `sheets`, `sheetOrbits` and
    // `itemGraphics` without argument take every entry of their type.
    QList<Item *> items(const QString &filter) const;
    QList<ImageItem *> imageItems(const QString &filter) const;
    QList<ImageItem *> imageItems() const;
    QList<TextItem *> textItems(const QString &filter) const;
    QList<TextItem *> textItems() const;
    QList<LineItem *> lineItems(const QString &filter) const;
    QList<LineItem *> lineItems() const;
    QList<StickerItem *> stickerItems(const QString &filter) const;
    QList<StickerItem *> stickerItems() const;
    QList<ItemGroup *> itemGroups(const QString &filter) const;
    QList<ItemGroup *> itemGroups() const;
    QList<SpineTextItem *> spineTextItems(const QString &filter) const;
    QList<SpineTextItem *> spineTextItems() const;
    QList<EmbossingTextItem *> embossingTextItems(const QString &filter) const;
    QList<EmbossingTextItem *> embossingTextItems() const;
    QList<ReferenceLine *> referenceLines(const QString &filter) const;
    QList<ReferenceLine *> referenceLines() const;
    QList<Sheet *> sheets(const QString &filter = QString()) const;
    // The selected sheets of class exactly `CoverSheet` (material covers are left out).
    QList<CoverSheet *> coverSheets() const;
    QList<SheetOrbit *> sheetOrbits(const QString &filter = QString()) const;
    QList<ItemGraphics *> itemGraphics(const QString &filter = QString()) const;

    // The first entry of the exact class, or null.
    TextItem *firstTextItem() const;
    LineItem *firstLineItem() const;
    StickerItem *firstStickerItem() const;
    ItemGroup *firstItemGroup() const;
    SpineTextItem *firstSpineTextItem() const;
    EmbossingTextItem *firstEmbossingTextItem() const;
    ReferenceLine *firstReferenceLine() const;
    // The first image box of class exactly `ImageItem`, or null.
    ImageItem *firstPlainImageItem() const;

    // Only the first entry: returned when it is alive, casts to the type and passes the filter.
    Item *leadingItem(const QString &filter) const;
    ImageItem *leadingImageItem(const QString &filter) const;
    Sheet *firstAsSheet(const QString &filter) const;
    // With exactly one entry: that entry as an item (as a sheet); else null.
    Item *singleItem() const;
    Sheet *singleSheet() const;
    // The style of every selected item, one per item.
    QList<ItemStyle *> selectedItemStyles() const;

private:
    static bool passes(const QObject *object, const QString &filter);
    template <typename T> static QString exactName()
    {
        return QString::fromLatin1(T::staticMetaObject.className());
    }
    template <typename T> T *leading(const QString &filter) const
    {
        if (objects.isEmpty())
            return nullptr;
        auto *object = qobject_cast<T *>(objects.constFirst().data());
        return object && passes(object, filter) ? object : nullptr;
    }
    template <typename T> T *firstOf() const
    {
        const QList<T *> found = typed<T>(objects, exactName<T>(), 1);
        return found.isEmpty() ? nullptr : found.constFirst();
    }
    // Sets `focusedSheets` to the sheets it appends, in order.
    void updateOverview(QList<Sheet *> &focusedSheets);
    void updateSingleSheet();
    void updateEffects();
    void updateItemClassBits();
    void appendObject(QObject *object, QObject *graphicsObject);
};
