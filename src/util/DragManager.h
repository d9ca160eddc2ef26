// The one starter of every drag inside the application (one drag at a time, on the GUI thread).
// Each starter builds a QDrag with its drag record (util/DragMimeData.h) and drag pixmap and runs
// it through `startDrag`, which tells the application when a drag starts and ends. While a drag
// runs the manager watches the whole application: a mouse release anywhere, or the deferred
// delete of the drag object, ends its bookkeeping even before the toolkit's drag returns.
// `finishDrag` may therefore run more than once for one drag, and `dragFinished` come more than
// once; its receivers do idempotent work.
#pragma once

#include "util/DragMimeData.h"

#include <QCursor>
#include <QDrag>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <functional>

class ImageItemGraphics;
class QGraphicsSceneDragDropEvent;

class DragManager : public QObject
{
    Q_OBJECT

public:
    // Made on first use, never deleted.
    static DragManager *instance();

    // The starters. All but `startItemDrag` do nothing while a drag runs. The drags of the
    // editor (image content, items, sheets) are parented to the active project's editor page.
    void startImageDrag(const QList<ImageDragEntry> &entries, const QPixmap &pixmap, QObject *source);
    void startBackgroundDrag(const QString &imageHash, ThemePack *themePack, const QPixmap &pixmap,
                             QObject *source);
    void startStickerDrag(const QString &imageHash, ThemePack *themePack, const QPixmap &pixmap,
                          QObject *source);
    void startNewReferenceLineDrag(bool isHorizontal, QObject *source);
    void startReferenceLineDrag(ReferenceLine *line, QObject *source);
    void startGridSortDrag(const QList<int> &indexes, const QPixmap &pixmap, QObject *source);
    // The box's photo with its effects, fitted into 50 x 50, is the drag pixmap; a box without
    // image size gives a drag without pixmap.
    void startImageItemContentDrag(ImageItemGraphics *graphics);
    void startItemDrag(const QList<ItemClipboardEntry *> &entries, const QPixmap &pixmap);
    void startSheetDrag(const QList<Sheet *> &sheets, const QPixmap &pixmap);

    // Runs a prepared drag: watches the application, emits `dragStarted`, runs the toolkit's drag
    // (which returns when it ends), then `finishDrag`.
    void startDrag(QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction);
    // Ends the bookkeeping of the running drag; the drop actor calls it when its drop begins.
    void finishDrag();
    bool isDragging() const { return mDrag != nullptr; }
    // Called by the drop actor on every drag move: notes whether the accepted action has a cursor
    // of its own. Nothing without a running drag.
    void dragMoved(QGraphicsSceneDragDropEvent *event);
    // Sets the pixmap as premultiplied 32-bit ARGB without colour space (so it is shown without
    // conversion), same size, no hot spot; a null pixmap leaves the drag without one.
    void setDragPixmap(QDrag *drag, const QPixmap &pixmap);

    // The running drag (null when idle), the cursors named for its drop actions, and whether the
    // last move's accepted action has one.
    QDrag *drag() const { return mDrag; }
    QMap<Qt::DropAction, QCursor> dropActionCursors() const { return mDropActionCursors; }
    bool cursorFound() const { return mCursorFound; }

    // The step that runs the toolkit's drag (`QDrag::exec`, a nested event loop that the
    // offscreen platform does not drive); tests put in one that delivers the drop themselves. An
    // empty function restores the toolkit's.
    using ExecStep =
        std::function<Qt::DropAction(QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction)>;
    static void setExecStepForTesting(ExecStep step);

signals:
    void dragFinished();
    void dragStarted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DragManager() = default;
    // A new drag that owns the record, with the pixmap set.
    QDrag *prepareDrag(QObject *parent, QMimeData *record, const QPixmap &pixmap);
    // Names the cursor of a drop action and lets the drag show it when it is a picture.
    void nameDropActionCursor(QDrag *drag, Qt::DropAction action, const QCursor &cursor);

    // Not owned: the toolkit deletes the drag (and its record) after the drag.
    QPointer<QDrag> mDrag;
    QMap<Qt::DropAction, QCursor> mDropActionCursors;
    bool mCursorFound = false;
};
