// Drag manager: one drag at a time.
#include "util/DragManager.h"

#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "gui/DocumentManager.h"
#include "model/ImageItem.h"
#include "util/EditorCursors.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QDrag>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>

namespace {

// The drag pixmap of the image-content drag fits into this box.
constexpr int kContentPixmapSide = 50;

// The step lives in a function's static, made on first use. While it is empty, `startDrag` runs
// the toolkit's own drag.
DragManager::ExecStep &execStep()
{
    static DragManager::ExecStep step;
    return step;
}

// The editor page of the active project, without creating the controller.
QObject *editorWidget()
{
    return DocumentManager::hasInstance() ? DocumentManager::instance()->activeProjectWidget() : nullptr;
}

// The pixmap of both guide drags: nothing to see, the guide itself follows the mouse.
QPixmap guidePixmap()
{
    QPixmap pixmap(2, 2);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The box's photo with its effects at its image size, fitted into the content box; null when
// the box has no image size or no picture comes.
QPixmap contentPixmap(const ImageItem *item)
{
    const QSizeF imageSize = item->imageSize();
    if (!imageSize.isValid() || imageSize.isEmpty())
        return QPixmap();
    // The longer side becomes 50 and the other follows: 400 x 200 gives 50 x 25. A smaller picture
    // is enlarged in the same way.
    const QSizeF fitted =
        imageSize.scaled(QSizeF(kContentPixmapSide, kContentPixmapSide), Qt::KeepAspectRatio);
    // Rounding could bring a very narrow side to 0: 1000 x 5 fits as 50 x 0.25, which rounds to 50
    // x 0. The lower bound of 1 keeps the requested size usable.
    const QSize pixelSize(qMax(1, qRound(fitted.width())), qMax(1, qRound(fitted.height())));
    QImage image = item->imageWithEffects(pixelSize, QRect(), 1.0);
    if (image.isNull())
        return QPixmap();
    // The picture may come in another size than asked for. The ratio is kept here, so one side can
    // end up shorter than `pixelSize`.
    if (image.size() != pixelSize)
        image = image.scaled(pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

} // namespace

DragManager *DragManager::instance()
{
    static DragManager *manager = new DragManager;
    return manager;
}

void DragManager::setExecStepForTesting(ExecStep step)
{
    execStep() = std::move(step);
}

QDrag *DragManager::prepareDrag(QObject *parent, QMimeData *record, const QPixmap &pixmap)
{
    auto *drag = new QDrag(parent);
    drag->setMimeData(record);
    setDragPixmap(drag, pixmap);
    return drag;
}

void DragManager::startImageDrag(const QList<ImageDragEntry> &entries, const QPixmap &pixmap, QObject *source)
{
    // Tested before the record is built, so an early return leaves nothing to delete. The other
    // starters that test `mDrag` do so at the same point.
    if (mDrag || entries.isEmpty())
        return;
    QDrag *drag = prepareDrag(source, new ImageDragMimeData(entries), pixmap);
    startDrag(drag, Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

void DragManager::startBackgroundDrag(const QString &imageHash, ThemePack *themePack, const QPixmap &pixmap,
                                      QObject *source)
{
    if (mDrag)
        return;
    QDrag *drag = prepareDrag(source, new BackgroundDragMimeData(imageHash, themePack), pixmap);
    startDrag(drag, Qt::CopyAction, Qt::CopyAction);
}

void DragManager::startStickerDrag(const QString &imageHash, ThemePack *themePack, const QPixmap &pixmap,
                                   QObject *source)
{
    if (mDrag)
        return;
    QDrag *drag = prepareDrag(source, new StickerDragMimeData(imageHash, themePack), pixmap);
    startDrag(drag, Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

void DragManager::startNewReferenceLineDrag(bool isHorizontal, QObject *source)
{
    if (mDrag)
        return;
    QDrag *drag = prepareDrag(source, new ReferenceLineMimeData(isHorizontal), guidePixmap());
    startDrag(drag, Qt::CopyAction, Qt::CopyAction);
}

void DragManager::startReferenceLineDrag(ReferenceLine *line, QObject *source)
{
    if (mDrag || !line)
        return;
    QDrag *drag = prepareDrag(source, new ReferenceLineMimeData(line), guidePixmap());
    startDrag(drag, Qt::MoveAction | Qt::LinkAction, Qt::MoveAction);
}

void DragManager::startGridSortDrag(const QList<int> &indexes, const QPixmap &pixmap, QObject *source)
{
    if (mDrag || indexes.isEmpty())
        return;
    QDrag *drag = prepareDrag(source, new GridSortMimeData(indexes), pixmap);
    startDrag(drag, Qt::MoveAction, Qt::MoveAction);
}

void DragManager::startImageItemContentDrag(ImageItemGraphics *graphics)
{
    ImageItem *item = graphics ? graphics->imageItem() : nullptr;
    if (mDrag || !item)
        return;
    QDrag *drag = prepareDrag(editorWidget(), new ImageItemContentDragMimeData(item), contentPixmap(item));
    const GraphicsScene *scene = graphics->graphicsScene();
    // Cursors are named before `startDrag`, which returns only after the drag and whose
    // `finishDrag` clears them. Outside the overview a move gets no cursor of its own, so
    // `dragMoved` finds none for it.
    if (scene && scene->displayMode() == GraphicsScene::OverviewMode)
        nameDropActionCursor(drag, Qt::MoveAction, overviewMoveImageCursor());
    nameDropActionCursor(drag, Qt::CopyAction, QCursor(Qt::DragCopyCursor));
    startDrag(drag, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void DragManager::startItemDrag(const QList<ItemClipboardEntry *> &entries, const QPixmap &pixmap)
{
    auto *record = new ItemDragMimeData(entries);
    // The record is asked, not the list passed in, because it leaves out null entries: a list of
    // nulls alone starts no drag. No drag has taken the record yet, so it must be deleted here.
    if (record->entries().isEmpty()) {
        delete record;
        return;
    }
    QDrag *drag = prepareDrag(editorWidget(), record, pixmap);
    nameDropActionCursor(drag, Qt::CopyAction, QCursor(Qt::DragCopyCursor));
    startDrag(drag, Qt::CopyAction, Qt::CopyAction);
}

void DragManager::startSheetDrag(const QList<Sheet *> &sheets, const QPixmap &pixmap)
{
    if (mDrag || sheets.isEmpty())
        return;
    auto *record = new SheetDragMimeData(sheets);
    // A list that is not empty can still hold only null sheets, which the record drops. As no drag
    // owns the record at this point, it is deleted by hand.
    if (record->sheets().isEmpty()) {
        delete record;
        return;
    }
    QDrag *drag = prepareDrag(editorWidget(), record, pixmap);
    nameDropActionCursor(drag, Qt::MoveAction, overviewMovePageCursor());
    nameDropActionCursor(drag, Qt::CopyAction, QCursor(Qt::DragCopyCursor));
    startDrag(drag, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
}

void DragManager::nameDropActionCursor(QDrag *drag, Qt::DropAction action, const QCursor &cursor)
{
    // Entered even when the cursor has no picture, because `dragMoved` goes by this map alone. A
    // second cursor for the same action replaces the first.
    mDropActionCursors.insert(action, cursor);
    // A shape cursor (the toolkit's copy cursor) is what the drag shows already.
    const QPixmap picture = cursor.pixmap();
    if (drag && !picture.isNull())
        drag->setDragCursor(picture, action);
}

void DragManager::setDragPixmap(QDrag *drag, const QPixmap &pixmap)
{
    if (!drag || pixmap.isNull())
        return;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Removes the colour space the picture may have brought along; the pixel values stay as they
    // are.
    image.setColorSpace(QColorSpace());
    // Without conversion: the toolkit would turn an opaque picture into its opaque format.
    drag->setPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
}

void DragManager::startDrag(QDrag *drag, Qt::DropActions supported, Qt::DropAction defaultAction)
{
    if (!drag)
        return;
    // Set before `dragStarted` is emitted, so receivers already see `isDragging` as true and can
    // reach the drag through `drag`.
    mDrag = drag;
    // A filter on the application object sees the events of the objects in its thread before they
    // do, so `eventFilter` notices a release over any widget.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    emit dragStarted();
    // The result is not used: the receivers act in their drop handling.
    if (execStep()) {
        const QPointer<QDrag> ran(drag);
        execStep()(drag, supported, defaultAction);
        // As the toolkit does after its own run of the drag (unless the drag went meanwhile).
        if (ran)
            ran->deleteLater();
    } else {
        drag->exec(supported, defaultAction);
    }
    // Needed even though `eventFilter` or the drop actor may have ended the drag already: a drag
    // can also return without either. A repeat changes no state, since removing an absent filter
    // and clearing an empty map do nothing, but it emits `dragFinished` again.
    finishDrag();
}

void DragManager::finishDrag()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    // Only the pointer is let go; the drag object itself is not deleted here. The state is reset
    // before the signal, so receivers of `dragFinished` find the manager idle.
    mDrag = nullptr;
    mDropActionCursors.clear();
    mCursorFound = false;
    emit dragFinished();
}

void DragManager::dragMoved(QGraphicsSceneDragDropEvent *event)
{
    if (!mDrag)
        return;
    // Reset on each move, so the answer describes the last move only. With a cursor named for copy
    // alone, an accepted copy gives true, while an accepted move or a refused event gives false.
    mCursorFound = false;
    if (event && event->isAccepted() && mDropActionCursors.contains(event->dropAction()))
        mCursorFound = true;
}

bool DragManager::eventFilter(QObject *watched, QEvent *event)
{
    // The release needs no test of `mDrag`, as the filter is installed only while a drag is being
    // tracked. A deferred delete counts only for the running drag; those of other objects pass by.
    const bool ending = event->type() == QEvent::MouseButtonRelease ||
                        (event->type() == QEvent::DeferredDelete && mDrag && watched == mDrag.data());
    if (ending)
        finishDrag();
    // The base class answers false, so the event still reaches its receiver: the manager watches
    // and swallows nothing.
    return QObject::eventFilter(watched, event);
}
