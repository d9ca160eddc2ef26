// Drop actor of the editor scene: analysis of drag events, acceptance and dispatch of drops.
#include "graphics/DragDropActor.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "graphics/DragDropGraphicsPathItem.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/OverviewDisplayGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/StickerItemGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "model/BackgroundImageItem.h"
#include "model/ImageItem.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"
#include "util/Utilities.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPen>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

// The lower-cased suffixes of the image formats the reader knows, read once.
const QSet<QString> &imageSuffixes()
{
    // The lambda runs on the first call only, and later calls share the same set, so a drag that
    // moves over the scene does not ask for the format list again.
    static const QSet<QString> suffixes = [] {
        const QStringList filters = imageFileFilters(false);
        return QSet<QString>(filters.begin(), filters.end());
    }();
    return suffixes;
}

// A photo of a drag from outside: a local file of a known image format, or an address the image
// manager loads (https, http to this machine).
bool isDroppablePhotoUrl(const QUrl &url)
{
    if (url.isLocalFile()) {
        const QString name = url.fileName();
        // The last dot decides: "trip.old.JPG" is looked up as "jpg". A name without a dot gives
        // -1 and is refused. The set must therefore hold bare lower-case suffixes, with no dot or
        // wildcard.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        return dot >= 0 && imageSuffixes().contains(name.mid(dot + 1).toLower());
    }
    return isHttpsOrLoopbackAddress(url);
}

// Files from a file manager also answer as text (their addresses): they are dropped as files,
// never typed into a text box.
bool isLocalFileList(const QMimeData *data)
{
    if (!data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    // `all_of` answers true for an empty list, hence the emptiness test. One web address among the
    // files makes the answer false.
    return !urls.isEmpty() &&
           std::all_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
}

// Keeps photo drops on the covers of these three product types out of automatic layout. A missing
// sheet, project or product answers false, which leaves automatic layout possible.
bool isCoverWithoutAutoLayout(const Sheet *sheet, const Project *project)
{
    if (!sheet || sheet->type() != Sheet::Cover || !project || !project->product())
        return false;
    const Product::ProductType productType = project->product()->productType();
    return productType == Product::ProductType::MaterialCoverBook ||
           productType == Product::ProductType::RealPhotoPlus ||
           productType == Product::ProductType::FlatBookPlus;
}

// The central half of a rectangle: half its width and height, same centre.
QRectF centralHalf(const QRectF &rect)
{
    // A rectangle at 0,0 of 200 x 100 gives one at 50,25 of 100 x 50.
    return QRectF(rect.x() + rect.width() / 4, rect.y() + rect.height() / 4, rect.width() / 2,
                  rect.height() / 2);
}

// The page half whose layout holds the item, as the drop point's half is counted: the halves of a
// cover are halves too.
DataTypes::BackgroundPosition layoutHalfOf(const Sheet &sheet, const Item *item)
{
    // Must count halves the way `pagePosition(true)` does, since `analyseSheetDrop` compares the
    // two to tell whether a dragged photo has left its own half. An item of neither half counts as
    // the full page.
    switch (sheet.layoutElementTypeOfItem(item)) {
    case ThemePack::LeftPageElement:
    case ThemePack::LeftCoverElement:
        return DataTypes::LeftPage;
    case ThemePack::RightPageElement:
    case ThemePack::RightCoverElement:
        return DataTypes::RightPage;
    default:
        return DataTypes::FullPage;
    }
}

} // namespace

DragDropActor::DragDropActor(GraphicsScene *scene, int autoLayoutMode)
    : SceneActor(scene), mAutoLayoutMode(autoLayoutMode)
{
    mDropState.scene = scene;
    setAcceptDrops(true);
    // The string form of connect is matched at run time: renaming the signal or the slot still
    // compiles, but the indicators would then stay after a drag that ends without a drop or leave
    // event here.
    connect(DragManager::instance(), SIGNAL(dragFinished()), this, SLOT(onDragEnded()));
}

DragDropActor::~DragDropActor()
{
    disconnect(DragManager::instance(), SIGNAL(dragFinished()), this, SLOT(onDragEnded()));
}

// The actor draws nothing itself; what the user sees are its child items, made in
// `applyDropState`.
void DragDropActor::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) {}

void DragDropActor::clearDropState()
{
    // Goes through `applyDropState` instead of overwriting the member, so that the page overview's
    // insertion mark is switched off along with the outlines.
    DropState empty;
    empty.scene = graphicsScene();
    applyDropState(empty);
}

void DragDropActor::deleteIndicatorItems()
{
    // The member list is emptied before the items are deleted, so it never holds a dangling
    // pointer while their destructors run.
    const QList<QGraphicsItem *> items = mIndicatorItems;
    mIndicatorItems.clear();
    qDeleteAll(items);
}

void DragDropActor::resetIndicators()
{
    // The state has to be emptied too, not just the items deleted: `applyDropState` rebuilds only
    // when the outlines differ from the stored ones, so a next drag with the same outlines would
    // otherwise show nothing.
    clearDropState();
    deleteIndicatorItems();
}

void DragDropActor::onDragEnded()
{
    resetIndicators();
}

void DragDropActor::dragEnterEvent(QGraphicsSceneDragDropEvent *event)
{
    handleDragEvent(event);
}

void DragDropActor::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    handleDragEvent(event);
}

void DragDropActor::dragLeaveEvent(QGraphicsSceneDragDropEvent *event)
{
    clearDropState();
    event->accept();
    deleteIndicatorItems();
}

void DragDropActor::handleDragEvent(QGraphicsSceneDragDropEvent *event)
{
    const DropState state = analyseDrag(event);
    applyDropState(state);
    event->setAccepted(mDropState.hasAction());
    // Told last, so the event already carries its drop action and whether it was accepted.
    DragManager::instance()->dragMoved(event);
}

void DragDropActor::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // The drag manager's end of drag clears the indicators of both actors.
    DragManager::instance()->finishDrag();
    // The drag is analysed afresh, because ending it above has already emptied `mDropState`. This
    // also sets the event's drop action from the keys held at the moment of the drop, and the
    // handlers for sheets and photo contents read that action.
    const DropState state = analyseDrag(event);
    // A handler that asks a question runs an event loop, in which this actor may go.
    QPointer<DragDropActor> self(this);
    const bool handled = dispatchDrop(state, event);
    event->setAccepted(handled);
    if (self)
        resetIndicators();
}

// The order of the tests is the precedence, as one state can match several: photos over a page
// background carry both photos and a background target, and the background wins. The handler's
// name is stored before the handler runs, since the actor may be gone afterwards; it stays set
// when the handler returns false.
bool DragDropActor::dispatchDrop(const DropState &state, QGraphicsSceneDragDropEvent *event)
{
    if (state.autoLayout) {
        mLastDropHandler = QStringLiteral("dropPhotosWithAutoLayout");
        return dropPhotosWithAutoLayout(state);
    }
    if (state.referenceLineDrag) {
        mLastDropHandler = QStringLiteral("dropReferenceLine");
        return dropReferenceLine(state, event);
    }
    if (state.sheetDrag && state.insertIndex != -1) {
        mLastDropHandler = QStringLiteral("dropSheets");
        return dropSheets(state, event);
    }
    if (state.stickerDrag) {
        mLastDropHandler = QStringLiteral("dropStickers");
        return dropStickers(state, event);
    }
    if (state.targetText) {
        mLastDropHandler = QStringLiteral("dropText");
        return dropText(state, event);
    }
    if (state.backgroundDrag || state.backgroundTarget) {
        mLastDropHandler = QStringLiteral("dropBackground");
        return dropBackground(state, event);
    }
    if (state.isContentMove()) {
        mLastDropHandler = QStringLiteral("dropImageContent");
        return dropImageContent(state, event);
    }
    if (state.isPhotoDrop()) {
        mLastDropHandler = QStringLiteral("dropPhotosOnImageBoxes");
        return dropPhotosOnImageBoxes(state);
    }
    if (state.itemDrag) {
        mLastDropHandler = QStringLiteral("dropClipboardItems");
        return dropClipboardItems(state, event);
    }
    mLastDropHandler.clear();
    return false;
}

// ---- analysis

DropState DragDropActor::analyseDrag(QGraphicsSceneDragDropEvent *event)
{
    DropState state;
    GraphicsScene *scene = graphicsScene();
    state.scene = scene;
    if (!event || !scene || !isFinite(event->scenePos()))
        return state;
    // Taken before the point and sheet are filled in: refused drags return this copy, which knows
    // the scene and nothing else.
    const DropState empty = state;
    state.scenePos = event->scenePos();
    // The sheet is null between or beside the sheets, and also when the mapped point is not
    // finite. Item and sheet drags go on without one; guides fall back to the current sheet.
    state.sheetGraphics = scene->sheetGraphicsAt(state.scenePos, &state.sheetPos);
    if (!isFinite(state.sheetPos))
        state.sheetGraphics = nullptr;

    // In preview drawing the kind of drag is not looked at: the state gets its indicators but no
    // drag record, photos or target.
    if (UserDefault::instance()->previewDrawingMode()) {
        state.buildIndicators(this);
        return state;
    }
    const QMimeData *mimeData = event->mimeData();
    if (!mimeData)
        return state;
    Project *project = scene->project();
    const bool controlHeld = event->modifiers().testFlag(Qt::ControlModifier);

    if (const auto *items = qobject_cast<const ItemDragMimeData *>(mimeData)) {
        // Entries are accepted without a sheet under the point, and the lock is asked only when
        // there is a project.
        if (mAutoLayoutMode == 1 || (project && project->isEditingLocked()) || items->entries().isEmpty())
            return empty;
        state.itemDrag = items;
        return state;
    }

    if (const auto *sheets = qobject_cast<const SheetDragMimeData *>(mimeData)) {
        const QList<Sheet *> dragged = sheets->sheets();
        if (dragged.isEmpty())
            return empty;
        state.sheetDrag = sheets;
        OverviewDisplayGraphics *overview = scene->overviewDisplay();
        const int index = overview ? overview->dropIndexAt(overview->mapFromScene(state.scenePos)) : -1;
        if (index != -1 && project) {
            // With Control held the sheets are copied, otherwise moved, and each has its own rule
            // for where it may go. A place that is not allowed leaves `insertIndex` at -1, so
            // `dispatchDrop` passes the drag by.
            const bool allowed = controlHeld ? project->canInsertSheets(dragged, index, false)
                                             : project->canMoveSheets(dragged, index);
            if (allowed)
                state.insertIndex = index;
        }
        if (state.insertIndex != -1)
            event->setDropAction(controlHeld ? Qt::CopyAction : Qt::MoveAction);
        return state;
    }

    if (const auto *guide = qobject_cast<const ReferenceLineMimeData *>(mimeData)) {
        if (scene->displayMode() != GraphicsScene::SingleSheetMode)
            return empty;
        state.referenceLineDrag = guide;
        // A guide pulled off the sheet is still measured against the current one. Without this it
        // would have no target outside, and dropping it there could not remove it.
        if (!state.sheetGraphics) {
            state.sheetGraphics = scene->currentSheetGraphics();
            if (state.sheetGraphics)
                state.sheetPos = state.sheetGraphics->mapFromScene(state.scenePos);
        }
        if (state.referenceLineTarget(&state.referenceLineInside, &state.referenceLinePos)) {
            // Snapping shifts the position, so whether the guide lies inside has to be worked out
            // again; `dropReferenceLine` moves or removes the line by that flag.
            if (state.snapReferenceLine(this))
                state.referenceLineInside = state.isGuideInside(state.referenceLinePos);
            // Only a guide that already exists gets an action of its own: move inside the sheet,
            // link outside it, where the drop removes it. A new guide keeps the event's action.
            if (guide->line())
                event->setDropAction(state.referenceLineInside ? Qt::MoveAction : Qt::LinkAction);
        }
        state.buildIndicators(this);
        return state;
    }

    analyseSheetDrop(state, event);
    return state;
}

void DragDropActor::analyseSheetDrop(DropState &state, QGraphicsSceneDragDropEvent *event)
{
    Sheet *sheet = state.sheet();
    // The name comparison matches exactly this class, so a subclass would go on, unlike with
    // `qobject_cast`.
    if (!sheet || qstrcmp(sheet->metaObject()->className(), "MaterialCoverSheet") == 0)
        return;
    GraphicsScene *scene = state.scene;
    Project *project = scene->project();
    const QMimeData *mimeData = event->mimeData();
    const bool controlHeld = event->modifiers().testFlag(Qt::ControlModifier);
    const bool upper = mAutoLayoutMode == 1;

    // The theme-pack records whose pack is gone, and a content drag whose box is gone, are
    // empty drags.
    const auto *stickerDrag = qobject_cast<const StickerDragMimeData *>(mimeData);
    const auto *backgroundDrag = qobject_cast<const BackgroundDragMimeData *>(mimeData);
    const auto *contentDrag = qobject_cast<const ImageItemContentDragMimeData *>(mimeData);
    if ((stickerDrag && !stickerDrag->themePack()) || (backgroundDrag && !backgroundDrag->themePack()) ||
        (contentDrag && !contentDrag->item()))
        return;

    // Photos.
    if (const auto *images = qobject_cast<const ImageDragMimeData *>(mimeData)) {
        const QList<ImageDragEntry> entries = images->entries();
        // An entry counts once, and its address goes before its name: one with both adds to `urls`
        // only, and one with neither is skipped.
        for (const ImageDragEntry &entry : entries) {
            if (!entry.url.isEmpty())
                state.urls.append(entry.url);
            else if (!entry.name.isEmpty())
                state.imageRefs.append(entry.name);
        }
    } else if (mimeData->hasUrls()) {
        const QList<QUrl> urls = mimeData->urls();
        for (const QUrl &url : urls) {
            // Addresses that do not qualify are left out one by one, so a text file dragged along
            // with a photo does not stop the photo.
            if (isDroppablePhotoUrl(url))
                state.urls.append(url);
        }
    }
    // Automatic layout set here is provisional: a sticker, a text box, an image box or a
    // background drag found further down withdraws it.
    const bool hasPhotos = state.photoCount() > 0;
    if (upper && hasPhotos && !isCoverWithoutAutoLayout(sheet, project))
        state.autoLayout = true;

    // The item under the point, even while another box is edited; the upper actor counts it
    // only near its middle.
    ItemGraphics *itemGraphics = scene->itemGraphicsUnder(state.scenePos);
    Item *item = itemGraphics ? itemGraphics->item() : nullptr;
    if (!item) {
        itemGraphics = nullptr;
    } else if (upper && !qobject_cast<BackgroundImageItem *>(item)) {
        // For a content rectangle at 0,0 of 200 x 100, a point at 40,50 misses and one at 60,50
        // hits. On a miss both pointers are cleared, so the casts below give null and the drop
        // counts as one on the page.
        if (!centralHalf(item->contentRect()).contains(itemGraphics->mapFromScene(state.scenePos))) {
            itemGraphics = nullptr;
            item = nullptr;
        }
    }

    if (stickerDrag) {
        state.stickerDrag = stickerDrag;
        state.autoLayout = false;
        state.targetSticker = qobject_cast<StickerItemGraphics *>(itemGraphics);
        // Link stands for giving the sticker under the point a new picture, copy for adding a new
        // sticker. The handler itself goes by `targetSticker`, not by the action.
        event->setDropAction(state.targetSticker ? Qt::LinkAction : Qt::CopyAction);
        state.buildIndicators(this);
        return;
    }

    auto *textTarget = qobject_cast<TextItemGraphics *>(itemGraphics);
    // A web address that also comes as text lands here and is dropped as text. Its photo may
    // already be in `urls`, which does no harm, as `dispatchDrop` asks for the text target before
    // the photo targets.
    if (textTarget && (mimeData->hasText() || mimeData->hasHtml()) && !isLocalFileList(mimeData)) {
        state.targetText = textTarget;
        state.autoLayout = false;
        return;
    }

    if (auto *imageGraphics = qobject_cast<ImageItemGraphics *>(itemGraphics)) {
        // An exact match of the class, so boxes of derived classes do not become the target image.
        // `item` cannot be null here, because graphics without an item were cleared above.
        if (qstrcmp(item->metaObject()->className(), "ImageItem") == 0) {
            state.targetImage = imageGraphics;
            state.autoLayout = false;
            event->setDropAction(Qt::CopyAction);
        } else if (qobject_cast<BackgroundImageItem *>(item)) {
            // Only photos become a page background: any other drag over the background would be
            // accepted and then set nothing.
            const Project *owner = item->project();
            state.backgroundTarget = hasPhotos && owner && !owner->isEditingLocked();
        }
    }

    if (backgroundDrag) {
        state.backgroundDrag = backgroundDrag;
        state.autoLayout = false;
        // A dragged background needs no background item under the point: it may be dropped
        // anywhere on the sheet, over other boxes too.
        state.backgroundTarget = true;
    } else if (upper) {
        state.backgroundTarget = false;
    }

    if (contentDrag) {
        ImageItem *source = contentDrag->item();
        state.contentDrag = contentDrag;
        state.contentSourceItem = source;
        // Over another box the photos are exchanged, or copied with Control held. Over its own box
        // or the bare page, the lower actor stops here without indicators.
        if (state.targetImage && state.targetImage->item() != source) {
            event->setDropAction(controlHeld ? Qt::CopyAction : Qt::MoveAction);
            state.autoLayout = false;
        } else if (!upper) {
            return;
        } else {
            const Sheet *sourceSheet = source->sheet();
            if (sourceSheet && sheet) {
                // The upper actor lays the photo out again only if it changes sheet or half: a box
                // of the left page's layout dropped on the right half qualifies, while dropped on
                // the left half it does nothing.
                if (sourceSheet != sheet)
                    state.autoLayout = true;
                else if (state.pagePosition(true) != layoutHalfOf(*sheet, source))
                    state.autoLayout = true;
            }
            if (state.autoLayout)
                event->setDropAction(Qt::CopyAction);
        }
    } else if (state.autoLayout) {
        event->setDropAction(Qt::CopyAction);
    }

    // The fill targets serve a photo drop on a box only.
    if (state.targetImage && !state.autoLayout && !state.isBackgroundDrop())
        state.collectFillTargets();
    // Comes last, so that the outlines are built from the settled targets and flags.
    state.buildIndicators(this);
}

// ---- indicators

void DragDropActor::applyDropState(const DropState &state)
{
    // Move events come in quick succession, so the items are remade only when an outline changes.
    // Text and colours are renewed only along with the outlines.
    if (state.outlinePaths != mDropState.outlinePaths) {
        deleteIndicatorItems();
        QPen pen(QBrush(accentColor()), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        if (state.autoLayout)
            pen.setBrush(QBrush(Qt::blue));
        if (state.referenceLineDrag) {
            pen.setBrush(QBrush(Qt::blue));
            pen.setWidthF(1.0);
        }
        const bool previewMode = UserDefault::instance()->previewDrawingMode();
        for (const QPainterPath &path : state.outlinePaths) {
            auto *item = new DragDropGraphicsPathItem(path, this);
            bool highlighted = false;
            // The settings below build on each other and the later ones win: an automatic layout
            // first gets the accent fill, then ends with no fill, the blue pen of width 2 and no
            // highlight.
            if (state.backgroundTarget) {
                item->setPen(pen);
            } else {
                item->setBrush(QBrush(accentColor()));
                item->setPen(Qt::NoPen);
                highlighted = true;
            }
            if (state.referenceLineDrag) {
                item->setPen(pen);
                item->setBrush(pen.brush());
                highlighted = false;
            }
            if (previewMode) {
                item->setBrush(QColor::fromRgbF(0.5, 0.5, 0.5, 0.5));
                highlighted = false;
            }
            if (state.autoLayout) {
                item->setBrush(Qt::NoBrush);
                item->setPen(pen);
                highlighted = false;
            }
            item->setHighlighted(highlighted);
            mIndicatorItems.append(item);
        }
        // Added after the outlines, since Qt paints siblings of equal z value in the order they
        // were added, which keeps the text on top.
        for (const QPainterPath &path : state.textPaths) {
            auto *item = new QGraphicsPathItem(path, this);
            item->setCacheMode(QGraphicsItem::ItemCoordinateCache);
            item->setPen(Qt::NoPen);
            item->setBrush(state.referenceLineDrag ? Qt::white : Qt::red);
            mIndicatorItems.append(item);
        }
    }
    // Compared apart from the outlines, as a sheet drag is shown by the page overview and not by
    // child items. Going back to the empty state changes the index as well and so hides the mark.
    if (state.insertIndex != mDropState.insertIndex) {
        GraphicsScene *scene = graphicsScene();
        if (OverviewDisplayGraphics *overview = scene ? scene->overviewDisplay() : nullptr)
            overview->updateDragIndicator(state.sheetDrag && state.insertIndex != -1);
    }
    // Stored last, because both comparisons above need the previous state.
    mDropState = state;
}
