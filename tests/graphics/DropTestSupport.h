// The drop actor tests' page: a 400 x 300 sheet pinned at scale 1 in the single-sheet view (scene
// points are sheet millimetres), with a filled photo box and an empty box on the left page and a
// text box and a sticker on the right one, and helpers that make the drag records.
#pragma once

#include "EditorFixture.h"

#include "core/UserDefault.h"
#include "graphics/DragDropActor.h"
#include "graphics/GraphicsScene.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "gui/ItemClipboardEntry.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/ReferenceLine.h"
#include "model/StickerItem.h"
#include "model/TextItem.h"
#include "model/ThemePack.h"
#include "util/DragMimeData.h"

#include <QMimeData>
#include <QUrl>

#include <memory>

namespace velmora::test {

// Places on the page (scene points at scale 1).
inline QPointF photoCentre()
{
    // Middle of the photo box that `DropPage::open` places at (30, 30) with size 120 x 90: 30 + 60
    // and 30 + 45. The points below depend on those rectangles in the same way, so change both
    // together.
    return {90, 75};
}
// 5 units in from the box's top left corner on both axes: still inside the box, but close to its
// edge. The other rim points keep the same distance.
inline QPointF photoRim()
{
    return {35, 35};
}
inline QPointF emptyCentre()
{
    return {90, 195};
}
inline QPointF emptyRim()
{
    return {35, 155};
}
inline QPointF textCentre()
{
    return {290, 75};
}
inline QPointF textRim()
{
    return {235, 35};
}
inline QPointF stickerCentre()
{
    return {290, 195};
}
// Free page area: 25 units right of the left boxes, which end at x = 150, and in the gap between
// the rows, which runs from y = 120 to 150.
inline QPointF leftPage()
{
    return {175, 135};
}
// Below the sticker box, which ends at y = 240, and still above the sheet's lower edge at 300.
inline QPointF rightPage()
{
    return {330, 270};
}
inline QPointF offSheet()
{
    return {-10, -10};
}

inline EditorSetup dropSetup(int productKind = 1, int sheetType = Sheet::DoublePage, int sheetCount = 1)
{
    EditorSetup setup;
    setup.productKind = productKind;
    setup.sheetType = sheetType;
    setup.sheetCount = sheetCount;
    if (sheetType == Sheet::DoublePage) {
        // The size is copied into the lambda here, so changing `sheetSize` on the returned setup
        // does not reach the sheets it makes.
        setup.makeSheet = [size = setup.sheetSize] {
            auto *sheet = new DoublePageSheet;
            // The rectangle starts at the origin and covers the full sheet, so there is no inset.
            sheet->initialize(Sheet::DoublePage, size, QRectF(QPointF(0, 0), size));
            return sheet;
        };
    }
    return setup;
}

// A point of the overview whose insert index is `index` (a null point when none is found).
inline QPointF pointOfInsertIndex(OverviewDisplayGraphics *overview, int index)
{
    const QRectF bounds = overview->boundingRect();
    // Tries points row by row, starting 1 unit inside the bounds: y = top + 1, top + 6 and so on,
    // x in steps of 3. The first hit wins. A target smaller than these steps can fall between the
    // points.
    for (double y = bounds.top() + 1; y < bounds.bottom(); y += 5) {
        for (double x = bounds.left() + 1; x < bounds.right(); x += 3) {
            // The index is asked for in the overview's own coordinates, while drag events need
            // scene points, hence the mapping of the result.
            if (overview->dropIndexAt(QPointF(x, y)) == index)
                return overview->mapToScene(QPointF(x, y));
        }
    }
    return QPointF();
}

// Undo is suspended around the change so that preparing the page leaves no step in the history a
// test may examine. A box outside a project has no history to suspend and is set directly.
inline void setHasImage(ImageItem *box, const QString &hash = QStringLiteral("0123456789abcdef"))
{
    if (Project *project = box->project()) {
        project->suspendUndo();
        box->setImageHash(hash);
        project->resumeUndo();
    } else {
        box->setImageHash(hash);
    }
}

// Call `open` and check its result before sending drags. The box pointers stay null until then,
// and also after `open(false)`, so a test without boxes must not use them.
struct DropPage
{
    explicit DropPage(const EditorSetup &setup = dropSetup()) : editor(setup) {}

    // Adds the boxes, shows the window in single-sheet mode and pins the sheet.
    bool open(bool withBoxes = true)
    {
        if (!editor.isValid())
            return false;
        if (withBoxes) {
            photo = editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(30, 30, 120, 90));
            // Photo and empty box are of the same class and size; the image hash set here is what
            // makes them differ.
            setHasImage(photo);
            empty = editor.addBox<ImageItem>(QStringLiteral("empty"), QRectF(30, 150, 120, 90));
            text = editor.addBox<TextItem>(QStringLiteral("text"), QRectF(230, 30, 120, 90));
            sticker = editor.addBox<StickerItem>(QStringLiteral("sticker"), QRectF(230, 150, 120, 90));
        }
        if (!editor.show())
            return false;
        editor.setDisplayMode(GraphicsScene::SingleSheetMode);
        // Scale 1 is what lets the point helpers above be used as scene points unchanged.
        editor.pinCurrentSheet(1.0);
        return true;
    }

    DragDropActor *upper() const { return editor.scene->autoLayoutDragDropActor(); }
    DragDropActor *lower() const { return editor.scene->dragDropActor(); }

    // The actor whose state has an action after an enter: "upper", "lower" or "none".
    QString taker() const
    {
        // The upper actor is asked first, so "upper" is also the answer if both hold an action.
        if (upper()->dropState().hasAction())
            return QStringLiteral("upper");
        if (lower()->dropState().hasAction())
            return QStringLiteral("lower");
        return QStringLiteral("none");
    }

    // `enter`, `move` and `drop` share the same defaults, no modifier keys and a proposed move,
    // and differ only in the event they send.
    EditorFixture::DropAnswer enter(const QPointF &point, const QMimeData *data,
                                    Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                    Qt::DropAction proposed = Qt::MoveAction)
    {
        return editor.dragEnter(point, input(data, modifiers, proposed));
    }
    EditorFixture::DropAnswer move(const QPointF &point, const QMimeData *data,
                                   Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                   Qt::DropAction proposed = Qt::MoveAction)
    {
        return editor.dragMove(point, input(data, modifiers, proposed));
    }
    EditorFixture::DropAnswer drop(const QPointF &point, const QMimeData *data,
                                   Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                   Qt::DropAction proposed = Qt::MoveAction)
    {
        return editor.drop(point, input(data, modifiers, proposed));
    }
    static EditorFixture::DragInput input(const QMimeData *data, Qt::KeyboardModifiers modifiers,
                                          Qt::DropAction proposed)
    {
        EditorFixture::DragInput in;
        // Only the pointer is stored; the caller keeps the record and must hold it alive while the
        // event is handled.
        in.mimeData = data;
        in.modifiers = modifiers;
        in.proposedAction = proposed;
        return in;
    }

    EditorFixture editor;
    ImageItem *photo = nullptr;
    ImageItem *empty = nullptr;
    TextItem *text = nullptr;
    StickerItem *sticker = nullptr;
};

// Photos of an album grid: `count` entries with local file addresses.
inline std::unique_ptr<QMimeData> albumPhotos(int count = 1)
{
    QList<ImageDragEntry> entries;
    for (int i = 0; i < count; ++i) {
        ImageDragEntry entry;
        // Numbering starts at 0: a count of 2 gives photo0.jpg and photo1.jpg, and a count of 0
        // gives a record with no entries. Only addresses are built, so no file is opened here.
        entry.url = QUrl::fromLocalFile(QStringLiteral("/photos/photo%1.jpg").arg(i));
        entries.append(entry);
    }
    return std::make_unique<ImageDragMimeData>(entries);
}

// The records that need objects of their own keep them here.
struct DragObjects
{
    ThemePack themePack;
    TextItem clipboardItem;
    std::unique_ptr<ItemClipboardEntry> clipboardEntry;
    ReferenceLine line;

    // Several records are built from pointers to this object's members, so keep it alive for as
    // long as a record made here is in use.
    std::unique_ptr<QMimeData> make(const QString &kind, ImageItem *contentBox = nullptr)
    {
        if (kind == QLatin1String("photos"))
            return albumPhotos();
        if (kind == QLatin1String("items")) {
            // Replaces, and so destroys, the entry of an earlier "items" call. A record from that
            // call would point to a deleted entry, so finish with it first.
            clipboardEntry = std::make_unique<ItemClipboardEntry>(&clipboardItem);
            return std::make_unique<ItemDragMimeData>(QList<ItemClipboardEntry *>{clipboardEntry.get()});
        }
        if (kind == QLatin1String("new guide"))
            return std::make_unique<ReferenceLineMimeData>(true);
        if (kind == QLatin1String("guide")) {
            // The same line serves each "guide" record, so it is put back to this position
            // whenever one is made.
            line.setLine(50, true);
            return std::make_unique<ReferenceLineMimeData>(&line);
        }
        if (kind == QLatin1String("sticker"))
            return std::make_unique<StickerDragMimeData>(QStringLiteral("abc"), &themePack);
        if (kind == QLatin1String("background"))
            return std::make_unique<BackgroundDragMimeData>(QStringLiteral("abc"), &themePack);
        // The only kind that uses `contentBox`; without the argument a null box is passed on.
        if (kind == QLatin1String("content"))
            return std::make_unique<ImageItemContentDragMimeData>(contentBox);
        if (kind == QLatin1String("text")) {
            auto data = std::make_unique<QMimeData>();
            data->setText(QStringLiteral("Hello"));
            return data;
        }
        // Any other name gives a record without data, not a null pointer. A misspelt kind
        // therefore ends up here too, and looks like a drag with nothing usable in it.
        return std::make_unique<QMimeData>();
    }
};

} // namespace velmora::test
