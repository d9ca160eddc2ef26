// Item clipboard panel: its document, entries, grid, width and drags.
#include "gui/ItemClipboardWidget.h"

#include "core/ApplicationFolders.h"
#include "graphics/DrawingView.h"
#include "graphics/GridGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/ItemClipBoardGraphicsView.h"
#include "gui/ItemClipboardEntry.h"
#include "gui/ItemClipboardPixmapGridItem.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Sheet.h"
#include "util/AnimationTiming.h"
#include "util/DragManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

// Null when no project page is active or the active one is not a drawing page, so callers must
// check the result.
DrawingView *activeDrawingView()
{
    auto *page = qobject_cast<DrawingProjectWidget *>(DocumentManager::instance()->activeProjectWidget());
    return page ? page->drawingView() : nullptr;
}

// Undo recording is off while the panel changes its document: it keeps no history, so that
// pruning its photos is never held back.
class UndoSuspension
{
public:
    // Resuming in the destructor pairs each suspension with one resume on every way out of the
    // scope. The guarded pointer skips the resume if the project is deleted meanwhile.
    explicit UndoSuspension(Project *project) : mProject(project)
    {
        if (mProject)
            mProject->suspendUndo();
    }
    ~UndoSuspension()
    {
        if (mProject)
            mProject->resumeUndo();
    }

private:
    QPointer<Project> mProject;
};

} // namespace

ItemClipboardWidget::ItemClipboardWidget(QWidget *parent) : StyleAbleWidget(parent)
{
    mTitleBar = new TransparentWidget(this);
    mTitleBar->setObjectName(QStringLiteral("ItemClipboardTitleBar"));
    mTitleBar->setToolTip(tr("Clipboard"));
    mTitleBar->setFixedHeight(35);
    auto *titleLayout = new QHBoxLayout(mTitleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    mIconButton = new SvgImageButton(mTitleBar);
    mIconButton->setObjectName(QStringLiteral("ItemClipboardIcon"));
    // Disabled, so it takes no clicks and serves as a plain icon in the title bar.
    mIconButton->setEnabled(false);
    titleLayout->addWidget(mIconButton, 0, Qt::AlignLeft);
    mTitleLabel = new QLabel(tr("Clipboard"), mTitleBar);
    mTitleLabel->setAlignment(Qt::AlignCenter);
    mTitleLabel->hide();
    titleLayout->addWidget(mTitleLabel, 1, Qt::AlignCenter);
    mTrashButton = new SvgImageButton(mTitleBar);
    mTrashButton->setObjectName(QStringLiteral("toolbarTrashButton"));
    mTrashButton->setToolTip(tr("Delete"));
    mTrashButton->hide();
    mTrashButton->setEnabled(false);
    titleLayout->addWidget(mTrashButton, 0, Qt::AlignRight);
    connect(mTrashButton, &SvgImageButton::clicked, this, &ItemClipboardWidget::onDeleteItem);

    mGridWidget = new TransparentWidget(this);
    mGridWidget->setObjectName(QStringLiteral("ItemClipboardGridWidget"));
    auto *gridLayout = new QHBoxLayout(mGridWidget);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(0);
    mView = new ItemClipBoardGraphicsView(this);
    mView->setParent(mGridWidget);
    mView->setObjectName(QStringLiteral("ItemClipboardView"));
    mScene = new QGraphicsScene(this);
    mView->setScene(mScene);
    mView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mGrid = new GridGraphics(mView, this);
    mScene->addItem(mGrid);
    gridLayout->addWidget(mView);

    mGrid->setItemOptions(true, false, false);
    mGrid->setSelectionMode(2);
    mGrid->setLayoutParameters(120, 1, 2, 1.0, -1);
    connect(mGrid, &GridGraphics::gridSelectionChanged, this, &ItemClipboardWidget::onSelectionChanged);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTitleBar, 0, 0, Qt::AlignTop);
    layout->addWidget(mGridWidget, 1, 0);

    // Comes last because it shows or hides the title label and the trash button, which must exist
    // by then. The stored items are not read here; loadClipboard() does that.
    setCustomWidth(kEmptyWidth);
}

ItemClipboardWidget::~ItemClipboardWidget()
{
    // The grid asks its delegate while it goes: it leaves before the entries it reads.
    delete mGrid;
    mGrid = nullptr;
    clearEntries();
    // Additions still waiting for the grid belong to no layer yet, so nothing else would delete
    // their items.
    for (const PendingAddition &addition : std::as_const(mPendingAdditions))
        qDeleteAll(addition.items);
    mPendingAdditions.clear();
    // The document is stored after every change; its file is released with it.
    if (mOwnsProject)
        delete mClipboardProject.data();
}

// ---- width

void ItemClipboardWidget::setCustomWidth(double width)
{
    // NaN and infinity become 0, as does a negative width; the conversion to int below would be
    // undefined for the first two.
    mCustomWidth = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    const int whole = int(mCustomWidth);
    setFixedWidth(whole);
    if (QWidget *slot = parentWidget())
        slot->setFixedWidth(whole);
    // Compared exactly: while an animation passes through the widths between narrow and wide, the
    // title stays hidden. The trash button, in contrast, is visible at every width but the empty
    // one.
    if (mCustomWidth == kWideWidth) {
        mTitleLabel->show();
        mTrashButton->show();
    } else {
        mTitleLabel->hide();
        mTrashButton->setVisible(mCustomWidth != kEmptyWidth);
    }
}

void ItemClipboardWidget::setCustomHeight(double height)
{
    mCustomHeight = std::isfinite(height) ? std::max(0.0, height) : 0.0;
    setFixedHeight(int(mCustomHeight));
}

void ItemClipboardWidget::animateWidth(double target)
{
    // A width change still running gives way to this one; a toggle goes from where it was heading.
    double heading = mCustomWidth;
    if (mWidthAnimation) {
        // A second press while the panel is still widening finds the wide width here and turns
        // back, although the current width is somewhere in between.
        heading = mWidthAnimation->endValue().toDouble();
        // Stopping early emits no finished signal, so onAnimationFinished() does not run for the
        // replaced animation. The object deletes itself, as it was started with DeleteWhenStopped.
        mWidthAnimation->stop();
    }
    auto *animation = new QPropertyAnimation(this, "mCustomWidth", this);
    mWidthAnimation = animation;
    DrawingView *view = activeDrawingView();
    // If the user has switched pages since the replaced animation began, the former view would
    // otherwise stay marked as animating.
    if (DrawingView *marked = mAnimatedView.data(); marked && marked != view)
        marked->setAnimationRunning(false);
    mAnimatedView = view;
    if (view)
        view->setAnimationRunning(true);
    // The value -1 asks for a toggle. A panel that is wide, or on its way there, goes back to
    // narrow, or to the empty width when it has no entries; from any other width it goes to wide.
    if (target == -1) {
        if (heading != kWideWidth)
            target = kWideWidth;
        else
            target = mEntries.isEmpty() ? kEmptyWidth : kNarrowWidth;
    }
    // Starts from the width now shown, so an interrupted change continues without a jump.
    animation->setStartValue(mCustomWidth);
    animation->setEndValue(target);
    animation->setDuration(animationDuration(kWidthAnimationMs));
    connect(animation, &QPropertyAnimation::finished, this, &ItemClipboardWidget::onAnimationFinished);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ItemClipboardWidget::onAnimationFinished()
{
    // The view marked at the start is the one released, even if another page is active by now. The
    // recentring below concerns the page active at the end, whose room has changed with the panel.
    if (DrawingView *marked = mAnimatedView.data()) {
        mAnimatedView.clear();
        marked->setAnimationRunning(false);
    }
    if (DrawingView *view = activeDrawingView())
        view->centerOnCurrentSheet(false);
    if (mGrid)
        mGrid->updateLayout(true);
}

void ItemClipboardWidget::prepareForDisplay()
{
    // An empty clipboard keeps the width it has; the narrow width is meant for stored items.
    if (!mEntries.isEmpty())
        setCustomWidth(kNarrowWidth);
    mGrid->updateLayout(true);
}

// ---- the document

QString ItemClipboardWidget::clipboardFilePath()
{
    return clipboardDirectory() + QDir::separator() + QStringLiteral("applicationclipboard.bin");
}

Project *ItemClipboardWidget::clipboardProject() const
{
    return mClipboardProject;
}

void ItemClipboardWidget::setClipboardProjectForTesting(Project *project)
{
    setClipboardDocument(project, false);
}

void ItemClipboardWidget::setClipboardDocument(Project *project, bool owned)
{
    // An owned document is deleted when another one, or null, takes its place; setting the same
    // project again must not destroy it. Deleting it takes the stored items along, so callers drop
    // the entries first or rebuild them afterwards.
    if (mOwnsProject && mClipboardProject && mClipboardProject != project)
        delete mClipboardProject.data();
    mClipboardProject = project;
    // Without a project there is nothing to own, so the flag stays false for null whatever the
    // caller passes.
    mOwnsProject = owned && project;
}

Layer *ItemClipboardWidget::clipboardLayer() const
{
    Project *project = mClipboardProject;
    // The clipboard keeps its items on the content layer of the first sheet. Null means there is
    // no place to store anything, and callers have to handle that.
    if (!project || project->sheets().isEmpty())
        return nullptr;
    return project->sheets().constFirst()->contentLayer();
}

void ItemClipboardWidget::loadClipboard()
{
    mStoredItemsLoaded = true;
    // The entries go before the document whose items they point to, and the old document is
    // released before the file is opened again.
    clearEntries();
    setClipboardDocument(nullptr, false);

    const QString path = clipboardFilePath();
    QString error;
    if (QFileInfo(path).isFile()) {
        std::unique_ptr<Document> document(Document::createFromFile(path, error));
        if (error.isEmpty() && !document)
            error = QStringLiteral("No document");
        if (error.isEmpty()) {
            // Ownership leaves the unique_ptr only for a project. Any other kind of document is
            // deleted at the end of the block while the error stays empty, so its file is neither
            // renamed nor replaced and the clipboard is left without a document.
            if (Project *project = document->asProject()) {
                document.release();
                setClipboardDocument(project, true);
            } else {
                qWarning() << "ItemClipboardWidget::loadClipboard - the clipboard file holds another kind of "
                              "document";
            }
        }
    } else {
        // A missing file takes the error path too, but skips the renaming and goes straight to a
        // new document.
        error = QStringLiteral("No file");
    }

    if (!error.isEmpty()) {
        if (QFileInfo(path).isFile()) {
            // Kept for the user rather than overwritten: the stored items may still be recovered.
            const QString damaged = path + QStringLiteral(".damaged");
            // QFile::rename does not overwrite an existing file, so an earlier damaged copy has to
            // go first; at most the latest one is kept.
            QFile::remove(damaged);
            if (QFile::rename(path, damaged))
                qWarning().noquote()
                    << "ItemClipboardWidget::loadClipboard - the clipboard could not be opened (" + error +
                           "); kept as " + damaged;
            else
                qWarning().noquote()
                    << "ItemClipboardWidget::loadClipboard - the clipboard could not be opened (" + error +
                           ") nor be kept aside";
        }
        createClipboardDocument();
    }

    // Runs whatever happened above: without a document the list ends up empty, and the reload
    // brings the grid in line with it.
    buildEntries();
    mGrid->reloadData(true);
}

void ItemClipboardWidget::createClipboardDocument()
{
    const QList<Product *> products = ProductManager::instance()->products();
    if (products.isEmpty()) {
        qWarning() << "ItemClipboardWidget::loadClipboard - no products, the clipboard has no document";
        return;
    }
    // The last product of the list whose pages hold items: products without sheets (vouchers)
    // would leave the clipboard without a layer for good. They are passed over before a project
    // file is made for them.
    QString error;
    Project *project = nullptr;
    // Walks from the end and stops at the first usable project. With products A, B and C, where C
    // creates no sheets, C is passed over, B is tried, and A only if B yields no content layer.
    for (auto it = products.crbegin(); it != products.crend() && !project; ++it) {
        if (!(*it)->createsSheets())
            continue;
        QString attempt;
        Project *made = Project::createEmpty(*it, false, attempt);
        if (!made) {
            // Keeps the message of the latest failed creation for the warning below.
            error = attempt;
            continue;
        }
        if (!made->sheets().isEmpty() && made->sheets().constFirst()->contentLayer())
            project = made;
        else
            delete made;
    }
    if (!project) {
        qWarning().noquote() << "can not create dummy document for itemclipboard()" << error;
        return;
    }
    setClipboardDocument(project, true);
    const QString path = clipboardFilePath();
    QString saveError;
    // A failed save only warns: the project is already set and serves as the clipboard in memory.
    if (!project->saveAs(path, saveError))
        qWarning().noquote() << "itemclipboard() cannot be stored at" << path << "-" << saveError;
}

void ItemClipboardWidget::buildEntries()
{
    clearEntries();
    Layer *layer = clipboardLayer();
    if (!layer)
        return;
    // Entries follow the order of the layer's items. The position in mEntries is also the grid's
    // index, which the delegate methods and the deletion rely on.
    const QList<Item *> items = layer->items();
    for (Item *item : items) {
        if (item)
            mEntries.append(new ItemClipboardEntry(item, item->renderToPixmap(true), this));
    }
}

void ItemClipboardWidget::clearEntries()
{
    qDeleteAll(mEntries);
    mEntries.clear();
}

void ItemClipboardWidget::saveClipboard()
{
    Project *project = mClipboardProject;
    if (!project)
        return;
    // Photos no item uses any more are dropped before the save, so that the stored document is
    // written without them; the file is compacted last.
    project->removeUnusedImages();
    // The document alone: the clipboard needs no page thumbnail, and rendering its photos would
    // hold the interface.
    project->Document::save();
    if (DbFile *file = project->dbFile())
        file->vacuum();
}

// ---- adding

void ItemClipboardWidget::addItem(const QList<Item *> &items, const QList<QPixmap> &pixmaps,
                                  const QList<ImageDataEntry> &images)
{
    PendingAddition addition{items, pixmaps, images};
    // A waiting addition holds back later ones even if the grid is idle at this moment, otherwise
    // the newer items would overtake it.
    if (!mPendingAdditions.isEmpty() || mGrid->isAnimating()) {
        // Stored in order once the tiles are in place (see onGridAnimationFinished).
        mPendingAdditions.append(addition);
        // Only the first addition in the queue starts a wait; those that join later are stored by
        // the same pass.
        if (mPendingAdditions.size() == 1)
            waitForGridAnimation();
        return;
    }
    storeItems(addition);
}

void ItemClipboardWidget::waitForGridAnimation()
{
    // Queued: the grid has finished its own handling of the end first. A slide that is stopped
    // without finishing is caught by the timer.
    if (QAbstractAnimation *slide = mGrid->animationGroup())
        connect(slide, &QAbstractAnimation::finished, this, &ItemClipboardWidget::onGridAnimationFinished,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    // The signal and the timer may both arrive for one slide. The second call does no harm, since
    // the handler checks the queue and the grid anew.
    QTimer::singleShot(animationDuration(kPendingCheckMs), this,
                       &ItemClipboardWidget::onGridAnimationFinished);
}

void ItemClipboardWidget::onGridAnimationFinished()
{
    while (!mPendingAdditions.isEmpty()) {
        // Checked before each addition, because storing one may start the next slide. The rest
        // then stays queued, in order, until that slide ends.
        if (mGrid->isAnimating()) {
            waitForGridAnimation();
            return;
        }
        const PendingAddition next = mPendingAdditions.takeFirst();
        storeItems(next);
    }
}

void ItemClipboardWidget::storeItems(const PendingAddition &addition)
{
    Layer *layer = clipboardLayer();
    Project *project = mClipboardProject;
    if (!layer || !project) {
        qWarning() << "ItemClipboardWidget::addItem() - the clipboard has no layer to store the items in";
        // The caller has handed the items over, so those that cannot be stored are deleted here.
        qDeleteAll(addition.items);
        return;
    }
    QList<int> added;
    {
        UndoSuspension noUndo(project);
        // The store may give a record another id (its bytes hash differently): the boxes follow.
        const QHash<QString, QString> replaced =
            addition.images.isEmpty() ? QHash<QString, QString>() : project->registerImages(addition.images);
        // The index advances over null items too, which keeps items and pictures paired: for A,
        // null, B the third picture goes to B. An item without a picture gets a null pixmap.
        for (int i = 0; i < addition.items.size(); ++i) {
            Item *item = addition.items.at(i);
            if (!item)
                continue;
            // Must precede the creation of the entry, which copies the photo's hash in its
            // constructor and would otherwise keep the replaced id.
            if (!replaced.isEmpty())
                repointImages(item, replaced);
            layer->addItem(item);
            const QPixmap pixmap = i < addition.pixmaps.size() ? addition.pixmaps.at(i) : QPixmap();
            mEntries.append(new ItemClipboardEntry(item, pixmap, this));
            // With three entries present and two items added, the list becomes 3 and 4.
            added.append(int(mEntries.size()) - 1);
        }
    }
    // Only a collapsed panel opens by itself; one that is already narrow or wide keeps its width.
    if (mCustomWidth == kEmptyWidth && !mEntries.isEmpty())
        animateWidth(kNarrowWidth);
    mGrid->animateIndexes(added);
    mGrid->reloadData(true);
    saveClipboard();
}

// ---- deleting

void ItemClipboardWidget::gridDeleteIndexes(QList<int> indexes)
{
    QList<ItemClipboardEntry *> removed;
    QList<ItemClipboardEntry *> kept;
    // Sorting all entries in one pass uses the indexes as they were before the deletion, so none
    // shifts: deleting 1 and 3 of five keeps 0, 2 and 4. Indexes out of range match nothing.
    for (int i = 0; i < mEntries.size(); ++i)
        (indexes.contains(i) ? removed : kept).append(mEntries.at(i));
    if (removed.isEmpty())
        return;
    // Replaced before anything is deleted, so a delegate call from the grid meanwhile reads only
    // living entries.
    mEntries = kept;
    Layer *layer = clipboardLayer();
    {
        UndoSuspension noUndo(mClipboardProject);
        for (ItemClipboardEntry *entry : std::as_const(removed)) {
            Item *item = entry->item();
            // The guarded pointer is null if the item is already gone. An item is deleted only
            // while the layer still holds it, after being taken out.
            if (layer && item && layer->items().contains(item)) {
                layer->removeItem(item);
                delete item;
            }
            delete entry;
        }
    }
    saveClipboard();
    mGrid->reloadData(true);
    if (mEntries.isEmpty())
        animateWidth(kEmptyWidth);
}

void ItemClipboardWidget::onDeleteItem()
{
    gridDeleteIndexes(mGrid->selectedIndexes());
    // Read again after the deletion, since the reload can change the selection.
    mTrashButton->setEnabled(!mGrid->selectedIndexes().isEmpty());
}

void ItemClipboardWidget::onSelectionChanged()
{
    mTrashButton->setEnabled(!mGrid->selectedIndexes().isEmpty());
}

// ---- grid delegate

int ItemClipboardWidget::numberOfItems()
{
    return int(mEntries.size());
}

GridDelegateItem *ItemClipboardWidget::itemForIndex(int index, bool *)
{
    // An index out of range yields a tile with a null picture instead of reading past the list.
    const QPixmap pixmap = index >= 0 && index < mEntries.size() ? mEntries.at(index)->pixmap() : QPixmap();
    return new ItemClipboardPixmapGridItem(index, mGrid, pixmap);
}

QList<ItemClipboardPixmapGridItem *> ItemClipboardWidget::selectedClipboardTiles() const
{
    QList<ItemClipboardPixmapGridItem *> tiles;
    const QList<int> indexes = mGrid->selectedIndexes();
    for (int index : indexes) {
        // Indexes whose grid item is absent or of another type are left out, so the result may be
        // shorter than the selection.
        if (auto *tile = qobject_cast<ItemClipboardPixmapGridItem *>(mGrid->itemAt(index)))
            tiles.append(tile);
    }
    return tiles;
}

void ItemClipboardWidget::gridDidStartDragOnIndex(int)
{
    // The index the drag began on is not used: the whole selection is dragged, and the picture
    // shows its first tile.
    const QList<ItemClipboardPixmapGridItem *> tiles = selectedClipboardTiles();
    if (tiles.isEmpty())
        return;
    const QScreen *shown = screen();
    const double ratio = shown ? shown->devicePixelRatio() : devicePixelRatioF();
    // The picture is 50 logical pixels wide and high. At a ratio of 1.5 that makes 75 device
    // pixels; a 300 x 200 photo is fitted to 75 x 50 and drawn at (0, 12).
    const int edge = int(std::lround(50 * ratio));
    QPixmap picture(edge, edge);
    picture.fill(Qt::transparent);
    const QPixmap source = tiles.constFirst()->pixmap();
    if (!source.isNull()) {
        const QPixmap fitted = source.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&picture);
        painter.drawPixmap((edge - fitted.width()) / 2, (edge - fitted.height()) / 2, fitted);
    }
    // Set only after painting, so that the positions above count in device pixels.
    picture.setDevicePixelRatio(ratio);

    QList<ItemClipboardEntry *> dragged;
    // Grid indexes are mapped to entries here, with a range check. The drag receives pointers to
    // entries the panel still owns.
    const QList<int> indexes = mGrid->selectedIndexes();
    for (int index : indexes) {
        if (index >= 0 && index < mEntries.size())
            dragged.append(mEntries.at(index));
    }
    DragManager::instance()->startItemDrag(dragged, picture);
}

