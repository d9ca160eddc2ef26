// Drop actor: the drop handlers. Photos laid out on a page side or put into image boxes, photos
// exchanged or copied between boxes, background images, items of the item clipboard, theme-pack
// stickers, text, guides and sheets. Each handler takes the state of the drop and returns whether
// it handled it; what it changes lives in the project.
#include "graphics/DragDropActor.h"

#include "core/DbFile.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "graphics/SheetGraphics.h"
#include "graphics/StickerItemGraphics.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/ItemClipboardEntry.h"
#include "gui/ItemClipboardWidget.h"
#include "gui/MainWindow.h"
#include "model/ImageItem.h"
#include "model/ImageItemContent.h"
#include "model/ImagePlacement.h"
#include "model/ImagePlacementList.h"
#include "model/Item.h"
#include "model/ItemCollectors.h"
#include "model/ItemStyle.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "model/Sheet.h"
#include "model/StickerItem.h"
#include "model/ThemePack.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ApplicationClipboard.h"
#include "util/DragMimeData.h"
#include "util/ImageManager.h"
#include "util/Link.h"
#include "util/LinkInformation.h"

#include <QCoreApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>

#include <algorithm>

namespace {

void sendEvent(AnalyticsCategory category, const QString &action, const QString &label = QString())
{
    GoogleAnalyticsManager::instance()->sendEvent(category, action, label, -1);
}

// Editor events go to Detailview in the single-sheet view and to Overview in the page overview;
// the effect view sends none.
void sendViewEvent(const GraphicsScene *scene, const QString &action, const QString &label = QString())
{
    if (!scene)
        return;
    if (scene->displayMode() == GraphicsScene::SingleSheetMode)
        sendEvent(AnalyticsCategory::Detailview, action, label);
    else if (scene->displayMode() == GraphicsScene::OverviewMode)
        sendEvent(AnalyticsCategory::Overview, action, label);
}

// Whether the theme pack's file holds the image.
bool packHoldsImage(ThemePack *pack, const QString &hash)
{
    DbFile *file = pack ? pack->dbFile() : nullptr;
    return file && !hash.isEmpty() && file->hasImage(hash);
}

// The project's own guide lists hold the line.
bool isGuideOfProject(const Project *project, ReferenceLine *line)
{
    const QMap<int, QList<ReferenceLine *>> lines = project->allReferenceLines();
    for (const QList<ReferenceLine *> &list : lines) {
        if (list.contains(line))
            return true;
    }
    return false;
}

// The photos of the copy's image boxes, the members of groups included, that the project lacks
// are stored from the panel's document first; a photo that document lacks too leaves its box
// empty.
void takeMissingImages(Item *copy, Project *project, DbFile *panelFile)
{
    QList<ImageItem *> boxes;
    collectImageBoxes(copy, boxes);
    DbFile *file = project->dbFile();
    QHash<QString, QString> stored;
    QList<ImageDataEntry> taken;
    QSet<QString> seen;
    for (const ImageItem *box : std::as_const(boxes)) {
        const QString hash = box->imageHash();
        if (hash.isEmpty() || seen.contains(hash) || file->hasImage(hash))
            continue;
        seen.insert(hash);
        const QByteArray bytes = panelFile ? panelFile->imageData(hash) : QByteArray();
        if (bytes.isEmpty())
            stored.insert(hash, QString());
        else
            taken.append(ImageDataEntry{hash, QString(), bytes});
    }
    if (!taken.isEmpty())
        stored.insert(project->registerImages(taken));
    if (!stored.isEmpty())
        repointImages(copy, stored);
}

// Whether an image box of the side still loads its photo: it takes the photo when the load
// ends, over whatever a layout has given it meanwhile.
bool sideLoadsAPhoto(const Sheet &sheet, int elementType)
{
    const QList<Item *> boxes = sheet.itemsOnSide(elementType, QStringLiteral("ImageItem"));
    return std::any_of(boxes.cbegin(), boxes.cend(), [](const Item *item) {
        const auto *box = qobject_cast<const ImageItem *>(item);
        return box && box->isChangingImage();
    });
}

} // namespace

int DragDropActor::autoLayoutElementType(const Sheet *sheet, DataTypes::BackgroundPosition position)
{
    if (!sheet)
        return ThemePack::SheetElement;
    const Project *project = sheet->project();
    const Product *product = project ? project->product() : nullptr;
    const bool poster = sheet->inherits("PosterSheet");
    const bool calendarCover = sheet->inherits("CalendarCoverSheet") && product && product->isCalendar();
    if (sheet->type() == Sheet::BackCover)
        return ThemePack::BackCoverElement;
    if (sheet->type() == Sheet::Cover) {
        if (poster)
            return ThemePack::CoverElement;
        if (position == DataTypes::LeftPage)
            return ThemePack::LeftCoverElement;
        if (position == DataTypes::RightPage)
            return ThemePack::RightCoverElement;
        return calendarCover ? ThemePack::CoverElement : ThemePack::SheetElement;
    }
    if (position == DataTypes::LeftPage)
        return ThemePack::LeftPageElement;
    if (position == DataTypes::RightPage)
        return ThemePack::RightPageElement;
    return calendarCover ? ThemePack::CoverElement : ThemePack::SheetElement;
}

bool DragDropActor::dropPhotosWithAutoLayout(const DropState &state)
{
    if (!state.sheetGraphics)
        return true;
    Sheet *sheet = state.sheet();
    Project *project = sheet ? sheet->project() : nullptr;
    if (!project)
        return false;
    // A content drag whose box is gone has nothing to move.
    ImageItem *source = state.contentDrag ? state.contentDrag->item() : nullptr;
    if (state.contentDrag && !source)
        return false;
    const int elementType = autoLayoutElementType(sheet, state.pagePosition(false));
    // The drop waits until the boxes it would lay out again have their photos.
    const Sheet *origin = source ? source->sheet() : nullptr;
    if (sideLoadsAPhoto(*sheet, elementType) ||
        (origin && sideLoadsAPhoto(*origin, origin->layoutElementTypeOfItem(source))))
        return false;

    // The styles handed to the placements; those that no frame takes are deleted afterwards.
    QList<ItemStyle *> styles;
    ImagePlacementList placements;
    ApplicationClipboard *clipboard = ApplicationClipboard::instance();
    clipboard->updateFromSystemClipboard();
    for (const QUrl &url : state.urls) {
        // A local file that gives no picture (gone, unreadable, no photo) gets no frame: laid out,
        // it would stay an empty box.
        if (url.isLocalFile() && project->imageManager() &&
            project->imageManager()->ensureLink(url).size.isEmpty())
            continue;
        LinkInformation link;
        link.url = url;
        ImagePlacement placement(link, project->imageManager());
        // A fresh copy of the held image style for every placement.
        if (ItemStyle *style = clipboard->imageStyle()) {
            placement.setItemStyle(style);
            styles.append(style);
        }
        placements.append(placement);
    }
    if (placements.isEmpty() && !source)
        return false;

    project->beginMacro(QStringLiteral("Auto Layout"));
    if (source) {
        ImagePlacement placement = ImagePlacement::fromImageItem(source);
        styles.append(placement.itemStyle());
        placements.append(placement);
    }
    const bool laidOut = sheet->applyAutoLayout(elementType, placements);
    if (laidOut && source) {
        // The photo moves: its box leaves its own sheet, whose side is laid out again.
        if (Sheet *origin = source->sheet())
            origin->removeItemsWithAutoLayout({source});
    }
    if (!laidOut)
        DocumentManager::instance()->showNoLayoutFoundHint();
    project->endMacro();
    ImagePlacementList::releaseUnclaimedStyles(styles);
    return laidOut;
}

bool DragDropActor::dropPhotosOnImageBoxes(const DropState &state)
{
    const int count = int(state.imageRefs.isEmpty() ? state.urls.size() : state.imageRefs.size());
    qsizetype nextUrl = 0;
    qsizetype nextReference = 0;
    for (ImageItem *box : state.fillTargets) {
        if (!box)
            continue;
        if (nextUrl < state.urls.size())
            box->registerImageUrlAsync(state.urls.at(nextUrl++), false);
        else if (nextReference < state.imageRefs.size())
            box->registerFlickrPhotoAsync(state.imageRefs.at(nextReference++));
        else
            break;
    }
    sendViewEvent(state.scene, QStringLiteral("ImageChanged"), QString::number(count));
    return true;
}

bool DragDropActor::dropImageContent(const DropState &state, QGraphicsSceneDragDropEvent *event)
{
    ImageItem *source = state.contentDrag ? state.contentDrag->item() : nullptr;
    auto *target = state.targetImage ? qobject_cast<ImageItem *>(state.targetImage->item()) : nullptr;
    if (!source || !target || source == target)
        return false;
    sendViewEvent(state.scene, QStringLiteral("ImageContentMove"));
    switch (event ? event->dropAction() : Qt::IgnoreAction) {
    case Qt::MoveAction:
        target->exchangeImages(source);
        break;
    case Qt::CopyAction:
        target->assignImage(ImageItemContent(source));
        break;
    default:
        break;
    }
    return true;
}

int DragDropActor::askBackgroundTarget()
{
    QMessageBox box(DocumentManager::instance()->mainWindow());
    box.setText(tr("Apply Background Image"));
    box.setInformativeText(tr("Where do you want to apply the background image?"));
    box.setStandardButtons(QMessageBox::Cancel);
    box.addButton(tr("This page"), QMessageBox::NoRole);
    QPushButton *wholeProject = box.addButton(tr("Whole project"), QMessageBox::YesRole);
    box.setDefaultButton(wholeProject);
    box.exec();
    // Closed by the window manager, no button was clicked.
    QAbstractButton *clicked = box.clickedButton();
    const QMessageBox::ButtonRole role = clicked ? box.buttonRole(clicked) : QMessageBox::InvalidRole;
    if (role == QMessageBox::YesRole)
        return 1;
    if (role == QMessageBox::NoRole)
        return 0;
    return -1;
}

bool DragDropActor::dropBackground(const DropState &state, QGraphicsSceneDragDropEvent *)
{
    QPointer<GraphicsScene> scene = state.scene;
    QPointer<Project> project = scene ? scene->project() : nullptr;
    QPointer<Sheet> sheet = state.sheet();
    if (!project || !sheet)
        return false;
    BackgroundImageRequest request;
    request.position = state.pagePosition(false);
    QPointer<ThemePack> pack;
    if (state.backgroundDrag) {
        pack = state.backgroundDrag->themePack();
        if (!pack)
            return false;
        request.imageHash = state.backgroundDrag->imageHash();
        request.sourceDocument = pack;
    } else if (!state.urls.isEmpty()) {
        request.url = state.urls.constFirst();
    } else if (!state.imageRefs.isEmpty()) {
        request.photoId = state.imageRefs.constFirst();
    }
    const bool fromThemePack = state.backgroundDrag != nullptr;
    sendViewEvent(scene, QStringLiteral("BackgroundImageChanged"),
                  fromThemePack ? QStringLiteral("Themepack") : QStringLiteral("Image"));

    bool wholeProject = false;
    if (scene->displayMode() == GraphicsScene::OverviewMode) {
        // The question runs an event loop of its own: the project, its sheets, the pack and this
        // actor may be gone when it ends, and the drop state's pointers are no longer read.
        QPointer<DragDropActor> self(this);
        const int answer = askBackgroundTarget();
        if (!self || !scene || !project || !sheet || (fromThemePack && !pack) || answer < 0)
            return false;
        wholeProject = answer == 1;
    }
    if (fromThemePack) {
        sendEvent(AnalyticsCategory::Project, QStringLiteral("AddThemepackBackground"));
        // An image the pack does not hold would leave every page as it was.
        if (!packHoldsImage(pack, request.imageHash))
            return false;
    }

    if (!wholeProject) {
        request.async = true;
        sheet->setBackgroundImage(request);
        return true;
    }
    request.async = false;
    if (!request.url.isEmpty()) {
        // The photo is read and stored once; every sheet takes the stored image.
        request.storedImageId = ImageItem::storeUrlImage(project->imageManager(), request.url, true, false,
                                                         &request.storedFaceInfo);
        request.urlImageStored = true;
        if (request.storedImageId.isEmpty())
            return false;
    }
    project->beginMacro(tr("Background Images applied"));
    const QList<Sheet *> sheets = project->sheets();
    for (Sheet *each : sheets) {
        if (!qobject_cast<MaterialCoverSheet *>(each))
            each->setBackgroundImage(request);
    }
    project->endMacro();
    return true;
}

bool DragDropActor::dropClipboardItems(const DropState &state, QGraphicsSceneDragDropEvent *event)
{
    if (!state.itemDrag || !event)
        return false;
    const QList<ItemClipboardEntry *> entries = state.itemDrag->entries();
    DocumentManager *controller = DocumentManager::instance();
    ActionHandler *handler = controller->actionHandler();
    if (entries.isEmpty() || !handler)
        return false;
    sendViewEvent(state.scene, QStringLiteral("ItemFromClipboard"));

    Project *active = controller->activeProject();
    DbFile *activeFile = active ? active->dbFile() : nullptr;
    const ItemClipboardWidget *panel = controller->itemClipboardWidget();
    const Project *panelDocument = panel ? panel->clipboardProject() : nullptr;
    DbFile *panelFile = panelDocument ? panelDocument->dbFile() : nullptr;
    // Several entries dropped at once are one step.
    bool inserted = false;
    bool grouped = false;
    for (ItemClipboardEntry *entry : entries) {
        Item *copy = entry->item() ? cloneItem(entry->item()) : nullptr;
        if (!copy)
            continue;
        if (activeFile)
            takeMissingImages(copy, active, panelFile);
        if (!inserted && active && entries.size() > 1) {
            active->beginMacro(
                QCoreApplication::translate("ActionHandler", "%1 items added").arg(entries.size()));
            grouped = true;
        }
        handler->addItemAtScenePos(copy, event->scenePos());
        inserted = true;
    }
    if (grouped)
        active->endMacro();
    return inserted;
}

bool DragDropActor::dropStickers(const DropState &state, QGraphicsSceneDragDropEvent *event)
{
    const StickerDragMimeData *drag = state.stickerDrag;
    ThemePack *pack = drag ? drag->themePack() : nullptr;
    ActionHandler *handler = DocumentManager::instance()->actionHandler();
    if (!pack || !event || !handler)
        return false;
    sendEvent(AnalyticsCategory::Project, QStringLiteral("AddThemepackSticker"));
    sendViewEvent(state.scene, QStringLiteral("AddSticker"));
    const QString hash = drag->imageHash();
    // A picture the pack does not hold would leave an empty sticker.
    if (!packHoldsImage(pack, hash))
        return false;
    if (state.targetSticker) {
        auto *sticker = qobject_cast<StickerItem *>(state.targetSticker->item());
        if (!sticker)
            return false;
        sticker->registerImageData(hash, pack, true, sticker->project());
    } else {
        handler->onAddSticker(hash, pack, event->scenePos());
    }
    return true;
}

bool DragDropActor::dropText(const DropState &state, QGraphicsSceneDragDropEvent *event)
{
    if (!state.targetText || !event)
        return false;
    state.targetText->handleDrop(event);
    return true;
}

bool DragDropActor::dropReferenceLine(const DropState &state, QGraphicsSceneDragDropEvent *)
{
    const ReferenceLineMimeData *drag = state.referenceLineDrag;
    Project *project = state.scene ? state.scene->project() : nullptr;
    const Sheet *sheet = state.sheet();
    if (!drag || !project || !sheet)
        return false;
    if (ReferenceLine *line = drag->line()) {
        // Only the project's own guides move or leave.
        if (!isGuideOfProject(project, line))
            return false;
        if (state.referenceLineInside) {
            line->setPos(state.referenceLinePos);
        } else {
            // The project hands the line back; the drag record and the hidden guide graphics
            // point at it until the drag has ended.
            project->removeReferenceLine(line);
            line->deleteLater();
        }
        return true;
    }
    // The dragged guide is gone; and a new guide goes nowhere but onto the sheet.
    if (drag->carriesLine() || !state.referenceLineInside)
        return false;
    auto *line = new ReferenceLine;
    line->setLine(state.referenceLinePos, drag->isHorizontal());
    project->addReferenceLine(sheet->type(), line);
    sendEvent(AnalyticsCategory::Detailview, QStringLiteral("AddReferenceLine"));
    return true;
}

bool DragDropActor::dropSheets(const DropState &state, QGraphicsSceneDragDropEvent *event)
{
    sendEvent(AnalyticsCategory::Overview, QStringLiteral("SheetMove"));
    const SheetDragMimeData *drag = state.sheetDrag;
    Project *project = state.scene ? state.scene->project() : nullptr;
    if (!drag || !project || !event || state.insertIndex < 0)
        return false;
    const QList<Sheet *> sheets = drag->sheets();
    if (sheets.isEmpty())
        return false;
    // Sheets of another project are not in this one to move, and their photos are not in this
    // project's file to copy.
    for (const Sheet *sheet : sheets) {
        if (sheet->project() != project)
            return false;
    }
    switch (event->dropAction()) {
    case Qt::MoveAction: {
        bool moved = false;
        project->moveSheetsTo(state.insertIndex, sheets, &moved);
        return moved;
    }
    case Qt::CopyAction: {
        QList<Sheet *> copies = drag->copiedSheets();
        if (copies.size() != sheets.size()) {
            qDeleteAll(copies);
            return false;
        }
        project->insertSheets(state.insertIndex, copies);
        // Copies the project did not take are still ours.
        const QList<Sheet *> present = project->sheets();
        for (Sheet *copy : std::as_const(copies)) {
            if (!present.contains(copy))
                delete copy;
        }
        return true;
    }
    default:
        return false;
    }
}
