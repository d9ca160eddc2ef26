/*
 * Drives one album's photo grid as a request and answer loop on the GUI thread. Appearing, filter
 * or order changes, folder changes and the picker lead to `refresh`, which numbers a payload and
 * hands it to the refresh runner; the answer arrives in `onLinkInformationsRefreshed` and fills
 * `mLinks`. The grid then pulls its tiles from that list through `itemForIndex`, which also
 * records them in `mTiles` by photo key. `mTiles` must be emptied before a rebuild, and an anchor
 * must be chosen before the refresh it is meant to survive.
 */
#include "gui/AlbumContentGridNavigator.h"

#include "core/UserDefault.h"
#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridContainerGraphics.h"
#include "gui/AlbumAddNavigator.h"
#include "gui/AlbumContentGridTitleBar.h"
#include "gui/AlbumNavigator.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/DocumentManager.h"
#include "gui/GooglePhotosPickerWidget.h"
#include "gui/LinkPixmapGridItem.h"
#include "gui/MainWindow.h"
#include "gui/Menu.h"
#include "gui/NavigationWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "model/Document.h"
#include "model/ImageItem.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "services/AlbumRefreshManager.h"
#include "services/GooglePhotosPickerManager.h"
#include "util/DragManager.h"
#include "util/ImageManager.h"

#include <QAction>
#include <QFileSystemWatcher>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The leading 1 is what Qt's SLOT macro puts before a signature. The slot is found by this text at
// run time, so renaming `onLinkInformationsRefreshed` or changing its parameter type without
// changing the string still compiles, but answers no longer arrive.
const char kRefreshedSlot[] = "1onLinkInformationsRefreshed(LinkInformationsRefreshPayload)";

// Product types whose sheets are named without a page prefix in the usage menu (calendars, wall
// decor, folded cards, posters, galleries).
bool namesSheetsPlainly(int productType)
{
    static const int plain[] = {5, 8, 9, 11, 12, 13, 14, 20, 22, 26, 29, 30, 31, 32};
    return std::find(std::begin(plain), std::end(plain), productType) != std::end(plain);
}

// A default link stands for "no anchor photo". One filled field out of the three is enough to
// count as a photo.
bool isEmptyLink(const LinkInformation &link)
{
    return link.url.isEmpty() && link.sourceId.isEmpty() && link.name.isEmpty();
}

} // namespace

// Builds the page but requests no photos: the loading view set here stays until the first answer,
// and the first request waits for `viewDidAppear`.
AlbumContentGridNavigator::AlbumContentGridNavigator(Document *document, const AlbumLink &album,
                                                     const QString &title, NavigationWidget *navigationWidget,
                                                     NavigationPage *contextPage, bool imagePickerMode)
    : GridGraphicsNavigationPage(navigationWidget, contextPage), mImagePickerMode(imagePickerMode),
      mDocument(document), mProject(document ? document->asProject() : nullptr), mAlbum(album), mTitle(title)
{
    AlbumDataTypes::registerMetaTypes();
    // Filter and order start from the stored values. A favourites album replaces the stored
    // filter, and since that filter is not `All`, `makePayload` also sends the favourite keys.
    mFilter = AlbumDataTypes::LinkFilter(UserDefault::lastSidebarFilter());
    mSorting = AlbumDataTypes::Sorting(UserDefault::lastSidebarSorting());
    if (mAlbum.type == AlbumLink::Favorites)
        mFilter = AlbumDataTypes::Favorites;

    if (navigationWidget)
        navigationWidget->setTitleBarVisible(false);

    mAppearanceTimer = new QTimer(this);
    mAppearanceTimer->setSingleShot(true);
    mAppearanceTimer->setTimerType(Qt::PreciseTimer);
    // Not forced, so an anchor photo and the next-page token outlive an appearance of the page.
    connect(mAppearanceTimer, &QTimer::timeout, this, [this] { refresh(false); });

    // Another kind of opening page, or none, gives null here; online sources then stay allowed and
    // the tiles show the use count.
    if (auto *albumList = qobject_cast<AlbumNavigator *>(contextPage)) {
        mOnlineSourcesAllowed = albumList->onlineSourcesAllowed();
        if (albumList->gridPickMode())
            mTileMode = kCheckTileMode;
    }

    mGridGraphics->setObjectName(QStringLiteral("AlbumContentGridNavigatorGrid"));
    mGridGraphics->setSpacing(QSizeF(5, 10));
    mGridGraphics->setSelectionMode(2);
    mGridGraphics->setLayoutParameters(50, 4, 1, 1.1, -1);
    mGridGraphics->setItemOptions(false, false, UserDefault::showSidebarTitles());
    mGridGraphics->setMargins(QSizeF(20, 10));
    mGraphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(mGraphicsView, &AutoScrollGraphicsView::scrollbarValueChanged, this,
            &AlbumContentGridNavigator::onScrollBarValueChanged);
    // This signal comes for each change of the scroll value; `schedulePreload` folds those that
    // arrive before the event loop runs again into one preload.
    connect(mGraphicsView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { schedulePreload(); });

    mTitleBar = new AlbumContentGridTitleBar(navigationWidget, this, mAlbum);
    pageLayout()->insertWidget(0, mTitleBar);
    // The two actions exclude each other: picker mode offers adding all images, the normal page
    // offers the image fill.
    mTitleBar->setImageFillAllowed(!imagePickerMode);
    mTitleBar->setAddAllAllowed(imagePickerMode);

    // Without a project there are no used photos to follow, so neither the tiles nor the list
    // react to usage.
    if (mProject) {
        connect(mProject, &Project::uniqueImageIdsChanged, this, &AlbumContentGridNavigator::onUniqueImageIdsChanged);
        connect(mProject, &PropertyObserver::propertyDidChange, this, &AlbumContentGridNavigator::onPropertyDidChange);
    }

    mWatcher = new QFileSystemWatcher(this);
    if (!mAlbum.fileWatcherPath.isEmpty())
        mWatcher->addPath(mAlbum.fileWatcherPath);
    connect(mWatcher, &QFileSystemWatcher::directoryChanged, this, &AlbumContentGridNavigator::onDirectoryChanged);
    connect(mWatcher, &QFileSystemWatcher::fileChanged, this, &AlbumContentGridNavigator::onFileChanged);

    setLoading(true);

    // Only online albums are read page by page. For other albums `onLoadNextItems` is never
    // connected, so their list has to come whole in one answer.
    if (mAlbum.isOnlineSource())
        connect(this, &GridGraphicsNavigationPage::loadNextItems, this, &AlbumContentGridNavigator::onLoadNextItems);

    // Takes the grid's place below the title bar while the album is empty: the filler and
    // `mStackedWidget` are shown in turn, and the stretch keeps the title bar at the top.
    mEmptyFiller = new TransparentWidget(this);
    mEmptyFiller->setObjectName(QStringLiteral("DummyGrid"));
    mEmptyFiller->hide();
    pageLayout()->insertWidget(1, mEmptyFiller, 1);

    if (mAlbum.type == AlbumLink::GooglePhotos) {
        // Must stay the last page of the stack, because `refresh` shows it by the index `count() -
        // 1`. With two pages in front it is index 2; a widget added after it would be shown
        // instead.
        mPickerWidget = new GooglePhotosPickerWidget(mStackedWidget);
        mStackedWidget->addWidget(mPickerWidget);
        GooglePhotosPickerManager *picker = GooglePhotosPickerManager::instance();
        connect(picker, &GooglePhotosPickerManager::mediaItemsReady, this, [this] { refresh(true); });
        // The picker manager is shared and outlives the page; with `this` as context the
        // connections end with the page. A lost sign-in or a timeout leaves the page, as there is
        // then nothing to pick from.
        connect(picker, &GooglePhotosPickerManager::authenticatedChanged, this, [this](bool authenticated) {
            if (!authenticated)
                returnToFirstPageInStack(true);
        });
        connect(picker, &GooglePhotosPickerManager::waitPickerUrlTimedOut, this,
                [this] { returnToFirstPageInStack(true); });
    }
}

AlbumContentGridNavigator::~AlbumContentGridNavigator()
{
    // The grid's tiles go with the grid in the base; nothing here may be reached through them.
    mTiles.clear();
}

Project *AlbumContentGridNavigator::project() const
{
    return mProject.data();
}

// ---- page hooks

QString AlbumContentGridNavigator::title() const
{
    return mTitle;
}

QWidget *AlbumContentGridNavigator::titleBarWidget()
{
    // Each call makes a new button without a parent; the page keeps no pointer to it.
    auto *button = new SvgImageButton();
    button->setObjectName(QStringLiteral("imageRefreshButton"));
    connect(button, &SvgImageButton::clicked, this, &AlbumContentGridNavigator::onBtnRefreshClicked);
    return button;
}

void AlbumContentGridNavigator::viewDidAppear()
{
    GridGraphicsNavigationPage::viewDidAppear();
    // The timer is the page's own: a page gone before it fires requests nothing, and appearances
    // that follow each other closely (a push without slide announces itself twice) refresh once.
    mAppearanceTimer->start(kFirstRefreshDelayMs);
}

bool AlbumContentGridNavigator::hasEmptyIndication() const
{
    // Asks the grid and not `mLinks`: a new list reaches the grid only in `softRefresh`, so the
    // two can differ for a moment.
    return mGridGraphics && mGridGraphics->containers().isEmpty();
}

void AlbumContentGridNavigator::paintEmptyIndication(QPainter *painter, const QString &text)
{
    if (!painter)
        return;
    painter->save();
    // Moves only the base class's drawing; the save and restore around it keep the offset from
    // shifting what is painted afterwards.
    painter->translate(0, kEmptyIndicationOffset);
    GridGraphicsNavigationPage::paintEmptyIndication(painter, text);
    painter->restore();
}

QString AlbumContentGridNavigator::emptyIndicationText() const
{
    // The order of the tests matters. A failed read comes first, since the list may be empty only
    // because of it. The favourites album comes before the filter test, because its own filter is
    // not `All` and it would otherwise get the general filter text.
    if (mLoadFailed)
        return tr("The photos could not be loaded.");
    if (mAlbum.type == AlbumLink::Favorites)
        return tr("You have not defined any favorite images.");
    if (mFilter == AlbumDataTypes::All)
        return tr("There are no images in the selected folder");
    return tr("There are no images for the selected filter");
}

ApplicationStyle AlbumContentGridNavigator::pageStyle() const
{
    if (mImagePickerMode)
        return ApplicationStyleLoader::instance()->style(3);
    return GridGraphicsNavigationPage::pageStyle();
}

// ---- grid delegate

int AlbumContentGridNavigator::numberOfItems()
{
    return int(mLinks.size());
}

GridDelegateItem *AlbumContentGridNavigator::itemForIndex(int index, bool *)
{
    if (index < 0 || index >= mLinks.size())
        return nullptr;
    const LinkInformation &link = mLinks.at(index);
    auto *tile = new LinkPixmapGridItem(index, mGridGraphics, mDocument, true, mTileMode, link);
    tile->setButtonsVisible(true);
    // The lookups use `LinkInformation::key()` and the project's unique ids, so `imageId()` has to
    // give the same string. Two photos with the same key share one entry, and the tile made last
    // holds it.
    mTiles.insert(tile->imageId(), tile);
    return tile;
}

QString AlbumContentGridNavigator::captionForIndex(int index)
{
    // `value` gives a default link for an index outside the list, where `at` would assert or read
    // beyond the end.
    const LinkInformation link = mLinks.value(index);
    switch (mSorting) {
    case AlbumDataTypes::CreationDateAscending:
    case AlbumDataTypes::CreationDateDescending:
        // A file's birth time comes in UTC, a photo's own date in local time: both show local.
        return link.creationDate.toLocalTime().toString(QStringLiteral("dd.MM.yy hh:mm:ss"));
    case AlbumDataTypes::NameAscending:
    case AlbumDataTypes::NameDescending:
    case AlbumDataTypes::SourceOrder:
        return link.name;
    }
    // `mSorting` is cast from a stored value; one that no case names gives an empty caption.
    return QString();
}

QList<ImageItem *> AlbumContentGridNavigator::imageItemsForIndex(int index) const
{
    Project *owner = project();
    if (!owner || index < 0 || index >= mLinks.size())
        return {};
    const LinkInformation &link = mLinks.at(index);
    // A photo without a key is looked up by its source id.
    QString key = link.key();
    if (key.isEmpty())
        key = link.sourceId;
    return owner->imageItemsForUniqueId(key);
}

void AlbumContentGridNavigator::gridDidDoubleClickOnIndex(int index)
{
    // The number of boxes decides: one is shown at once, several open the menu to choose a sheet,
    // and with none the signal leaves the double click to whoever listens.
    const QList<ImageItem *> boxes = imageItemsForIndex(index);
    if (boxes.size() == 1) {
        DocumentManager::instance()->showSheetAndSelect(boxes.first()->sheet(), {boxes.first()});
        return;
    }
    if (boxes.size() > 1) {
        showUsageMenu(index, QCursor::pos());
        return;
    }
    emit indexDoubleClicked(index);
}

void AlbumContentGridNavigator::gridContextMenuOnIndex(int index, QPoint screenPos)
{
    showUsageMenu(index, screenPos);
}

void AlbumContentGridNavigator::showUsageMenu(int index, const QPoint &screenPos)
{
    const QList<ImageItem *> boxes = imageItemsForIndex(index);
    if (boxes.isEmpty())
        return;
    // Grouped by sheet in the order of the lookup: a new group at every change of sheet.
    QList<QList<ImageItem *>> groups;
    Sheet *previous = nullptr;
    for (ImageItem *box : boxes) {
        Sheet *sheet = box->sheet();
        // Boxes on sheets A, A, B, A give three groups, so A gets two menu entries. The test for
        // an empty list is needed for a first box without a sheet: its null equals the initial
        // `previous`, and `last()` would then be called on an empty list.
        if (groups.isEmpty() || sheet != previous)
            groups.append(QList<ImageItem *>());
        groups.last().append(box);
        previous = sheet;
    }

    // `project()` is not null here: `imageItemsForIndex` finds boxes only when there is a project.
    const bool plainNames = namesSheetsPlainly(project()->productType());
    auto *menu = new Menu(nullptr);
    for (const QList<ImageItem *> &group : groups) {
        const Sheet *sheet = group.first()->sheet();
        QString text = sheet ? sheet->displayName() : QString();
        // A display name of 5 becomes "Page 5" on a first or last sheet and "Pages 5" on a double
        // page; other sheet types, and the product types tested above, keep the bare name.
        if (sheet && !plainNames) {
            if (sheet->type() == Sheet::DoublePage)
                text = QObject::tr("Pages %1").arg(text);
            else if (sheet->type() == Sheet::FirstPage || sheet->type() == Sheet::LastPage)
                text = QObject::tr("Page %1").arg(text);
        }
        QAction *action = menu->addAction(text);
        // Guarded: a box may go while the menu is open.
        QList<QPointer<ImageItem>> guarded;
        for (ImageItem *box : group)
            guarded.append(box);
        action->setData(QVariant::fromValue(guarded));
        connect(action, &QAction::triggered, this, &AlbumContentGridNavigator::onShowImageOnSheet);
    }
    // Runs its own event loop until the menu closes. The chosen action's slot runs inside it,
    // while the action and its data still exist, so the menu may be deleted only afterwards.
    // Nothing of the page is used after the call.
    menu->exec(screenPos);
    delete menu;
}

void AlbumContentGridNavigator::onShowImageOnSheet()
{
    // `sender()` gives the action only while its signal is being delivered directly; called in
    // another way, the slot does nothing.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    QList<QObject *> objects;
    ImageItem *first = nullptr;
    for (const QPointer<ImageItem> &box : action->data().value<QList<QPointer<ImageItem>>>()) {
        if (!box)
            continue;
        // The first box that still exists gives the sheet. If the first of three boxes was deleted
        // while the menu was open, the second one's sheet is shown and the two remaining boxes are
        // selected.
        if (!first)
            first = box;
        objects.append(box.data());
    }
    if (!first)
        return;
    DocumentManager::instance()->showSheetAndSelect(first->sheet(), objects);
}

void AlbumContentGridNavigator::gridDidStartDragOnIndex(int index)
{
    // A drag carries the whole selection, but only when it starts on a selected tile.
    const QList<int> selected = mGridGraphics->selectedIndexes();
    if (!selected.contains(index))
        return;
    QList<ImageDragEntry> entries;
    for (int selectedIndex : selected) {
        auto *tile = qobject_cast<LinkPixmapGridItem *>(mGridGraphics->itemAt(selectedIndex));
        if (!tile)
            continue;
        // One selected photo that failed to load cancels the whole drag, while an index without a
        // link tile is merely skipped.
        if (tile->hasPixmapError())
            return;
        const LinkInformation link = mLinks.value(tile->index());
        ImageDragEntry entry;
        entry.url = link.url;
        entry.secondUrl = link.thumbnailUrl;
        entry.aspectRatio = tile->aspectRatio();
        // The entry's name carries the source id, not the photo's display name.
        entry.name = link.sourceId;
        entries.append(entry);
    }
    if (entries.isEmpty())
        return;
    GridDelegateItem *pressed = mGridGraphics->itemAt(index);
    // The picture under the cursor comes from the pressed tile alone, however many photos are
    // dragged.
    const QPixmap pixmap = pressed ? pressed->dragPixmap(50) : QPixmap();
    DragManager::instance()->startImageDrag(entries, pixmap, this);
}

void AlbumContentGridNavigator::gridKeyPressEvent(QKeyEvent *event)
{
    // Other keys, and Space without a selection, leave the event as it came; it is accepted only
    // once a selected photo is found.
    if (!event || event->key() != Qt::Key_Space)
        return;
    const QList<int> selected = mGridGraphics->selectedIndexes();
    if (selected.isEmpty())
        return;
    if (MainWindow *window = DocumentManager::instance()->mainWindow()) {
        window->toggleImageDetail(QPointer<Project>(project()), QPointer<GridGraphics>(mGridGraphics),
                                  mLinks.value(selected.first()));
    }
    event->accept();
}

QList<LinkInformation> AlbumContentGridNavigator::validLinkInformations() const
{
    QList<LinkInformation> valid;
    valid.reserve(mLinks.size());
    for (const LinkInformation &link : mLinks) {
        // A photo whose tile the grid has not made yet counts as valid, as no error is known for
        // it. With 100 photos, 30 tiles and 2 failed tiles the result has 98 links.
        const LinkPixmapGridItem *tile = mTiles.value(link.key());
        if (tile && tile->hasPixmapError())
            continue;
        valid.append(link);
    }
    return valid;
}

void AlbumContentGridNavigator::setAddAllImagesState(bool enabled, bool allowed)
{
    if (mTitleBar->addAllButton())
        mTitleBar->addAllButton()->setEnabled(enabled);
    mTitleBar->setAddAllAllowed(allowed);
}

// ---- slots

void AlbumContentGridNavigator::onBtnAddClicked()
{
    pushNewWidgetToNavigationStack(
        new AlbumAddNavigator(mDocument, mOnlineSourcesAllowed, navigationWidget(), this, mImagePickerMode), true);
}

void AlbumContentGridNavigator::onBtnRefreshClicked()
{
    refresh(true);
}

// The filters whose result depends on the used or favourite photos. Under them a change of usage
// can add or remove photos, so a new list is requested instead of only updating tiles.
bool AlbumContentGridNavigator::isUsageFilter() const
{
    return mFilter == AlbumDataTypes::Used || mFilter == AlbumDataTypes::Unused ||
           mFilter == AlbumDataTypes::Favorites;
}

void AlbumContentGridNavigator::chooseAnchorForFilterChange()
{
    const QList<int> selected = mGridGraphics->selectedIndexes();
    const int n = int(selected.size());
    if (n == 0)
        return;
    const int tiles = int(mLinks.size());
    // For an unbroken ascending selection this is its first tile: 3, 4, 5 gives 5 - 3 + 1 = 3. A
    // scattered one can yield a tile that is not selected: 2 and 9 gives 8.
    const int candidate = selected.last() - n + 1;
    // At most the first tile of the last n: a selection that ends at the last tile keeps its
    // own first photo as the anchor.
    int index = std::min(tiles - n, candidate);
    if (index < 0)
        index = 0;
    mAnchorLink = mLinks.value(index);
}

void AlbumContentGridNavigator::chooseAnchorForUsageChange()
{
    const QList<int> selected = mGridGraphics->selectedIndexes();
    if (selected.isEmpty())
        return;
    const int last = selected.last();
    // Under `Unused` a photo that was just placed leaves the list, so the one after the selection
    // becomes the anchor: last selected 4 gives 5. The next line caps it at the last photo. An
    // empty list gives -1, which becomes 0, and `value` then returns an empty link, meaning no
    // anchor.
    const int candidate = mFilter == AlbumDataTypes::Unused ? last + 1 : last;
    int index = std::min(int(mLinks.size()) - 1, candidate);
    if (index < 1)
        index = 0;
    mAnchorLink = mLinks.value(index);
}

void AlbumContentGridNavigator::onSortingChanged(AlbumDataTypes::Sorting sorting)
{
    if (sorting == mSorting)
        return;
    // Set before `refresh`, which copies the order into the request. The anchor is taken while
    // `mLinks` still holds the list the selection refers to, and the refresh must not be forced,
    // as a forced one drops the anchor.
    mSorting = sorting;
    chooseAnchorForFilterChange();
    refresh(false);
}

void AlbumContentGridNavigator::onFilterChanged(AlbumDataTypes::LinkFilter filter)
{
    if (filter == mFilter)
        return;
    mFilter = filter;
    chooseAnchorForFilterChange();
    refresh(false);
}

void AlbumContentGridNavigator::onGridSizeChanged(GridGraphics::ZoomScale size)
{
    mGridGraphics->setZoomScale(size);
    // Emptied before the reload, because `itemForIndex` enters the new tiles as the grid asks for
    // them; clearing afterwards could drop them.
    mTiles.clear();
    mGridGraphics->reloadData(true);
    emit gridSizeChanged();
}

void AlbumContentGridNavigator::onShowCaptionChanged(bool on)
{
    UserDefault::setShowSidebarTitles(on);
    mGridGraphics->setItemOptions(false, false, on);
    mGridGraphics->updateLayout(true);
}

void AlbumContentGridNavigator::onResetFavorites()
{
    Project *owner = project();
    if (!owner)
        return;
    owner->setFavoriteImageIds(QStringList());
    refresh(true);
}

void AlbumContentGridNavigator::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                    QVariant, QVariant)
{
    if (propertyKey == PropertyKey::autoLayoutActive && qobject_cast<Project *>(property))
        onScrollBarValueChanged();
}

void AlbumContentGridNavigator::onScrollBarValueChanged()
{
    // At 35 the action buttons are asked for, at 36 no longer.
    mTitleBar->updateActionButtons(mGraphicsView->verticalScrollBar()->value() < kTopScrollLimit);
}

void AlbumContentGridNavigator::onUniqueImageIdsChanged(const QSet<QString> &imageUniqueIds)
{
    // Under a usage filter the list itself is out of date. Otherwise the same photos stay and only
    // the tiles of the changed ids update; ids without a tile are skipped.
    if (isUsageFilter()) {
        chooseAnchorForUsageChange();
        refresh(false);
        return;
    }
    for (const QString &id : imageUniqueIds) {
        if (LinkPixmapGridItem *tile = mTiles.value(id))
            tile->triggerRatingUpdate();
    }
    emit contentCountChanged();
}

void AlbumContentGridNavigator::schedulePreload()
{
    if (mPreloadPosted)
        return;
    mPreloadPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the preload, so a scroll during it can post the next run. With `this`
            // as context the posted call is dropped when the page is deleted.
            mPreloadPosted = false;
            preloadTilesBelowView();
        },
        Qt::QueuedConnection);
}

void AlbumContentGridNavigator::preloadTilesBelowView()
{
    const QList<GridContainerGraphics *> containers = mGridGraphics->containers();
    QList<QPointer<LinkPixmapGridItem>> preloaded;
    // With no tiles or a hidden view nothing is preloaded and the new list stays empty, so the
    // loop below cancels the earlier preloads that are not visible.
    if (!containers.isEmpty() && mGraphicsView->isVisible()) {
        const QRectF visible = mGraphicsView->mapToScene(mGraphicsView->viewport()->rect()).boundingRect();
        // A view showing 1000 to 1600 gives the band 1600 to 2800. The binary search below relies
        // on the containers being in row order; a tile that crosses 1600 belongs to the band.
        const QRectF below(visible.left(), visible.bottom(), visible.width(), 2 * visible.height());
        // The tiles follow each other row by row: the first one reaching into the band is searched.
        const auto first = std::partition_point(
            containers.cbegin(), containers.cend(), [&below](const GridContainerGraphics *container) {
                return container->sceneBoundingRect().bottom() <= below.top();
            });
        for (auto it = first; it != containers.cend() && (*it)->sceneBoundingRect().top() < below.bottom();
             ++it) {
            if (auto *tile = qobject_cast<LinkPixmapGridItem *>((*it)->item())) {
                tile->preloadPixmap();
                preloaded.append(tile);
            }
        }
    }
    ImageManager *images = mDocument ? mDocument->imageManager() : nullptr;
    for (const QPointer<LinkPixmapGridItem> &tile : std::as_const(mPreloaded)) {
        // Tiles deleted by a rebuild have become null and are skipped. A tile that has scrolled
        // into view keeps its load, since it needs the picture now.
        if (tile && images && !preloaded.contains(tile) && !tile->isVisibleInView())
            images->cancelLinkPixmapLoad(tile);
    }
    mPreloaded = preloaded;
}

// ---- refresh, paging and folder watching

LinkInformationsRefreshPayload AlbumContentGridNavigator::makePayload(bool force) const
{
    // The payload takes a non-const receiver, which this const method casts itself to; the answer
    // is delivered to that object through the named slot.
    LinkInformationsRefreshPayload payload(const_cast<AlbumContentGridNavigator *>(this), kRefreshedSlot);
    payload.force = force;
    payload.nextPage = false;
    payload.albums = {mAlbum};
    payload.filter = mFilter;
    payload.sorting = mSorting;
    // Only a filter needs the keys of the used and favourite photos, so `All` spares collecting
    // them. Outside a project both sets stay empty.
    if (mFilter != AlbumDataTypes::All) {
        if (Project *owner = project()) {
            payload.usedKeys = owner->uniqueImageIds();
            const QStringList favorites = owner->favoriteImageIds();
            payload.favoriteKeys = QSet<QString>(favorites.cbegin(), favorites.cend());
        }
    }
    return payload;
}

void AlbumContentGridNavigator::refresh(bool force)
{
    if (mAlbum.type == AlbumLink::GooglePhotos) {
        GooglePhotosPickerManager *picker = GooglePhotosPickerManager::instance();
        // Without picked photos there is nothing to request: the picker page is shown instead, and
        // its `mediaItemsReady` signal calls `refresh` again.
        if (!picker->mediaItemsSet()) {
            mEmptyFiller->hide();
            mStackedWidget->show();
            mStackedWidget->setCurrentIndex(mStackedWidget->count() - 1);
            mTitleBar->setGoogleRepickAllowed(false);
            // Renewing the sign-in waits for its answer in a local event loop, in which the user
            // may leave or close this page: nothing of the page is touched after it.
            picker->startPicking();
            return;
        }
    }
    if (force) {
        // A forced refresh starts over: without an anchor `softRefresh` selects and scrolls to
        // nothing, and the old page token no longer fits a list that is read anew.
        mAnchorLink = LinkInformation();
        mNextPageToken.clear();
    }
    LinkInformationsRefreshPayload payload = makePayload(force);
    // Raising the number outdates requests still under way. If request 4 is running and the filter
    // changes, request 5 is sent and the answer to 4 is not shown, even when it arrives last.
    payload.request = ++mLatestRequest;
    AlbumRefreshManager::startLinkInformationsRefreshRunner(mDocument, payload);
    // An empty album hid the grid's place; the loading view takes it while the read runs.
    mEmptyFiller->hide();
    mStackedWidget->show();
    setLoading(true);
}

void AlbumContentGridNavigator::onLinkInformationsRefreshed(LinkInformationsRefreshPayload payload)
{
    if (payload.request != mLatestRequest) {
        // A later request (another filter or order, a refresh) is on its way and its answer
        // shows; this one only gives back what a next-page request held.
        if (payload.nextPage)
            endNextPageWait();
        return;
    }
    mLoadFailed = !payload.isValid();
    if (payload.isValid()) {
        mNextPageToken = payload.pageToken;
        mLinks.clear();
        // The answer replaces the list for a next page too, so it has to contain the photos of the
        // earlier pages as well as the new ones.
        mLinks = payload.links;
        if (payload.nextPage)
            endNextPageWait();
        QMetaObject::invokeMethod(this, &AlbumContentGridNavigator::refreshGrid, Qt::QueuedConnection);
    } else {
        // The list and the tiles stay; what the request held is given back.
        qWarning().noquote() << QStringLiteral("AlbumContentGridNavigator::onLinkInformationsRefreshed - "
                                               "the photos of the album could not be read");
        if (payload.nextPage)
            endNextPageWait();
        // After a failure the earlier photos come back into view if there are some; an empty list
        // shows the filler, and `emptyIndicationText` names the failed load.
        const bool empty = mLinks.isEmpty();
        mEmptyFiller->setVisible(empty);
        mStackedWidget->setVisible(!empty);
        setLoading(false);
        update();
    }
    if (mAlbum.type == AlbumLink::GooglePhotos && GooglePhotosPickerManager::instance()->mediaItemsSet())
        mTitleBar->setGoogleRepickAllowed(true);
}

// Undoes what `onLoadNextItems` set. Each answer to a next-page request has to come through here,
// also a failed or outdated one, or no further page or folder change would be handled.
void AlbumContentGridNavigator::endNextPageWait()
{
    mRefreshBusy = false;
    mGraphicsView->setLoadNextSuppressed(false);
    mGridGraphics->setLoadingPlaceholdersVisible(false);
}

void AlbumContentGridNavigator::refreshGrid()
{
    mTiles.clear();
    const int count = numberOfItems();
    // Exactly one of the filler and the stack is shown from here on; `refresh` reverses this to
    // make room for the loading view.
    mEmptyFiller->setVisible(count == 0);
    mStackedWidget->setVisible(count > 0);
    setLoading(false);
    update();
    emit contentCountChanged();
    QMetaObject::invokeMethod(this, &AlbumContentGridNavigator::softRefresh, Qt::QueuedConnection);
}

void AlbumContentGridNavigator::softRefresh()
{
    mGraphicsView->onScrollBarValueChanged(-1);
    mGraphicsScene->update();
    update();
    // Emptied again, since the grid may have asked for tiles between the two queued steps.
    mTiles.clear();
    // The zoom is read from the stored size each time, so a size that is not stored lasts only
    // until the next refresh.
    mGridGraphics->setZoomScale(GridGraphics::ZoomScale(UserDefault::lastSidebarGridSize()));
    mGridGraphics->reloadData(false);
    if (mLinks.isEmpty() || isEmptyLink(mAnchorLink))
        return;
    const int index = int(mLinks.indexOf(mAnchorLink));
    // An anchor missing from the new list is kept. When a later filter brings the photo back and
    // no other anchor was chosen, it is selected and scrolled to then.
    if (index < 0)
        return;
    mGridGraphics->selectIndexes({index});
    mGridGraphics->scrollTo(index);
    // Used once; otherwise each later refresh would jump back to this photo.
    mAnchorLink = LinkInformation();
}

void AlbumContentGridNavigator::onLoadNextItems()
{
    // An empty token means the last answer named no further page. The busy test keeps repeated
    // signals near the scroll end from requesting the same page twice.
    if (mLinks.isEmpty() || mNextPageToken.isEmpty() || mRefreshBusy)
        return;
    mRefreshBusy = true;
    mGridGraphics->setLoadingPlaceholdersVisible(true);
    mGraphicsView->setLoadNextSuppressed(true);
    LinkInformationsRefreshPayload payload = makePayload(false);
    payload.nextPage = true;
    payload.pageToken = mNextPageToken;
    // Pages share the counter with refreshes, so a filter change during the load outdates the page
    // and its photos do not get into the new list.
    payload.request = ++mLatestRequest;
    AlbumRefreshManager::startLinkInformationsRefreshRunner(mDocument, payload);
}

void AlbumContentGridNavigator::onDirectoryChanged(const QString &)
{
    // Changes at 0, 0.4 and 0.9 seconds give one refresh at 1 second: the first takes the flag and
    // the others return here. A change at 1.2 seconds starts a new delay.
    if (mRefreshBusy)
        return;
    mRefreshBusy = true;
    mEmptyFiller->hide();
    mStackedWidget->show();
    setLoading(true);
    QTimer::singleShot(kFolderChangeDelayMs, this, &AlbumContentGridNavigator::unlockMutex);
}

void AlbumContentGridNavigator::onFileChanged(const QString &path)
{
    onDirectoryChanged(path);
}

void AlbumContentGridNavigator::unlockMutex()
{
    // Freed before the refresh, so that a folder change arriving while the album is read starts a
    // delay of its own. `refresh` itself does not look at the flag.
    mRefreshBusy = false;
    refresh(true);
}
