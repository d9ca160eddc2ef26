/*
 * Lists the document's linked albums in a table under a fixed "Favorites" row and opens a grid
 * page for the one clicked. Row 0 is the favourites and row n is album n - 1, a rule that
 * numberOfRows, cellForRow and the click handler share. The table is rebuilt through refresh(),
 * which runs when the page appears, a token changes or the album count changes. Dialogs and
 * document changes can run other code that destroys the page, so the methods around them hold a
 * guarded pointer to it and test it before touching members again.
 */
#include "gui/AlbumNavigator.h"

#include "core/UserDefault.h"
#include "gui/AlbumCell.h"
#include "gui/AlbumContentGridNavigator.h"
#include "gui/AlbumNavigatorEmptyWidget.h"
#include "gui/GuiHelpers.h"
#include "gui/WebDialogRunner.h"
#include "gui/MainWindow.h"
#include "gui/NavigationWidget.h"
#include "gui/StyleableIconAndLabelCell.h"
#include "gui/TableView.h"
#include "model/Document.h"
#include "model/Project.h"
#include "services/AlbumRefreshManager.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QVBoxLayout>

namespace {

// The source groups whose stored albums a token change makes stale.
constexpr int kFacebookGroup = 1;
constexpr int kInstagramGroup = 4;
constexpr int kFlickrGroup = 6;

// The bright style of the start screen's image picker.
constexpr int kImagePickerStyleId = 3;

} // namespace

// Same page with online sources allowed.
AlbumNavigator::AlbumNavigator(Document *document, NavigationWidget *navigationWidget,
                               NavigationPage *contextPage, bool imagePickerMode)
    : AlbumNavigator(document, true, navigationWidget, contextPage, imagePickerMode)
{
}

AlbumNavigator::AlbumNavigator(Document *document, bool onlineSourcesAllowed,
                               NavigationWidget *navigationWidget, NavigationPage *contextPage,
                               bool imagePickerMode)
    : TableViewNavigationPage(this, navigationWidget, contextPage), mImagePickerMode(imagePickerMode),
      mDocument(document), mOnlineSourcesAllowed(onlineSourcesAllowed)
{
    setAcceptDrops(true);

    mEmptyWidget = new AlbumNavigatorEmptyWidget(this);
    // Index 0 places the hint above whatever the page layout already holds.
    pageLayout()->insertWidget(0, mEmptyWidget);

    // Must follow the creation of the hint widget, which refresh() dereferences.
    refresh();

    UserDefault *settings = UserDefault::instance();
    connect(settings, &UserDefault::facebookTokenChanged, this, &AlbumNavigator::onFacebookTokenChanged);
    connect(settings, &UserDefault::flickrTokenChanged, this, &AlbumNavigator::onFlickrTokenChanged);
    connect(settings, &UserDefault::instagramTokenChanged, this, &AlbumNavigator::onInstagramTokenChanged);

    // A document that is not a project sends no album signals here. Its changes show up when the
    // page appears again or when refresh() is called directly.
    if (Project *project = document ? document->asProject() : nullptr) {
        connect(project, &Project::albumsChanged, this, &AlbumNavigator::onAlbumCountChanged);
        connect(project, &Project::imageFillFinished, this, &AlbumNavigator::onImageFillFinished);
    }

    if (navigationWidget)
        navigationWidget->setBackButtonToolTip(tr("back to image folder selection"));

    // The baseline for onAlbumCountChanged. refresh() does not update it, so each place that
    // handles a new count has to store it.
    mAlbumCount = linkedAlbumCount();
}

AlbumNavigator::~AlbumNavigator() = default;

int AlbumNavigator::linkedAlbumCount() const
{
    // Without a document the count is 0, which leaves the favourites row and the hint.
    return mDocument ? int(mDocument->albums().size()) : 0;
}

// ---- page hooks

QString AlbumNavigator::title() const
{
    return tr("Choose Photolocation");
}

void AlbumNavigator::viewWillAppear()
{
    // Picks up changes made while another page was in front.
    refresh();
}

QWidget *AlbumNavigator::titleBarWidget()
{
    return nullptr;
}

void AlbumNavigator::viewDidAppear()
{
    TableViewNavigationPage::viewDidAppear();
    if (NavigationWidget *stack = navigationWidget())
        stack->refresh();
}

ApplicationStyle AlbumNavigator::pageStyle() const
{
    if (mImagePickerMode)
        return ApplicationStyleLoader::instance()->style(kImagePickerStyleId);
    return TableViewNavigationPage::pageStyle();
}

// ---- the list

void AlbumNavigator::refresh()
{
    const int rows = numberOfRows();
    mTableView->setVisible(rows > 0);
    mTableView->reloadData();
    // The "Favorites" row is always there: the hint stands for an empty album list.
    mEmptyWidget->setVisible(linkedAlbumCount() == 0);
    // A null grid means that the list itself changed; the other emits of this signal pass the grid
    // concerned.
    emit albumContentCountChanged(nullptr);
}

int AlbumNavigator::numberOfRows()
{
    // The extra row is "Favorites": three albums give four rows, and row 3 shows albums.at(2).
    return linkedAlbumCount() + 1;
}

TableViewCell *AlbumNavigator::cellForRow(int row)
{
    // This row has a plain label cell and not an AlbumCell, so the click handler has to treat it
    // apart as well.
    if (row == 0) {
        auto *cell = new StyleableIconAndLabelCell(tr("Favorites"), mTableView);
        cell->setObjectName(QStringLiteral("groupFavorites"));
        return cell;
    }
    const QList<AlbumLink> albums = mDocument ? mDocument->albums() : QList<AlbumLink>();
    // The list can be shorter than the table expects if albums went away since the rows were
    // counted; such a row gets no cell.
    if (row < 1 || row > albums.size())
        return nullptr;
    auto *cell = new AlbumCell(mDocument, albums.at(row - 1), mTableView);
    cell->setFlag(AlbumCell::RemovesOwnRow);
    return cell;
}

void AlbumNavigator::tableViewDidRemoveRows(QList<int>)
{
    // The row numbers are not needed, because the whole table is rebuilt. This also brings back
    // the hint when the last album went.
    refresh();
}

void AlbumNavigator::onAlbumCountChanged()
{
    // A drop adds its folders first and rebuilds once.
    if (mAddingDroppedAlbums)
        return;
    const int count = linkedAlbumCount();
    // The signal alone does not cause a rebuild, only a different count does. Going from 3 to 4
    // refreshes and stores 4; a further signal at 4 changes nothing.
    if (count != mAlbumCount)
        refresh();
    mAlbumCount = count;
}

void AlbumNavigator::onImageFillFinished()
{
    returnToFirstPageInStack(true);
}

void AlbumNavigator::clearSourceAndRefresh(int groupType)
{
    // Cleared before the refresh, so that the new cells are not built from the group's stale
    // albums. The token itself is not needed here.
    AlbumRefreshManager::instance()->clearAlbumGroupType(groupType);
    refresh();
}

void AlbumNavigator::onFacebookTokenChanged(const QString &)
{
    clearSourceAndRefresh(kFacebookGroup);
}

void AlbumNavigator::onInstagramTokenChanged(const QString &)
{
    clearSourceAndRefresh(kInstagramGroup);
}

void AlbumNavigator::onFlickrTokenChanged(const QString &)
{
    clearSourceAndRefresh(kFlickrGroup);
}

// ---- the grids

AlbumContentGridNavigator *AlbumNavigator::openAlbum(const AlbumLink &album, const QString &title)
{
    auto *grid =
        new AlbumContentGridNavigator(mDocument, album, title, navigationWidget(), this, mImagePickerMode);
    pushNewWidgetToNavigationStack(grid, true);
    // Connected after the push, so a count signalled during the push is not relayed. The emit
    // below reports the new grid in any case.
    connect(grid, &AlbumContentGridNavigator::contentCountChanged, this,
            &AlbumNavigator::onContentCountChanged);
    connect(grid, &AlbumContentGridNavigator::indexDoubleClicked, this,
            &AlbumNavigator::onIndexDoubleClicked);
    emit albumContentCountChanged(grid);
    return grid;
}

void AlbumNavigator::onContentCountChanged()
{
    // sender() is set only while a signal invokes the slot; on a direct call the cast gives null
    // and nothing is emitted.
    if (auto *grid = qobject_cast<AlbumContentGridNavigator *>(sender()))
        emit albumContentCountChanged(grid);
}

void AlbumNavigator::onIndexDoubleClicked(int index)
{
    auto *grid = qobject_cast<AlbumContentGridNavigator *>(sender());
    if (!grid)
        return;
    const QList<LinkInformation> links = grid->links();
    // The index comes from the grid's signal and is checked against the list as it is now, which
    // also covers an empty list.
    if (index < 0 || index >= links.size())
        return;
    const LinkInformation &entry = links.at(index);
    // A fresh object with just these three values is passed on, so the receiver gets defaults for
    // all the other fields.
    LinkInformation info;
    info.url = entry.url;
    info.thumbnailUrl = entry.thumbnailUrl;
    info.sourceId = entry.sourceId;
    emit indexDoubleClicked(info);
}

// ---- clicks

void AlbumNavigator::tableViewDidDoubleClickOnIndex(int row)
{
    tableViewDidClickOnIndex(row);
}

void AlbumNavigator::tableViewDidClickOnIndex(int row)
{
    if (row == 0) {
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::Project,
                                                      QStringLiteral("NavigateToFavorites"), QString(), -1);
        // The favourites are not among the document's albums, so the link is made up here for the
        // grid.
        AlbumLink favorites;
        favorites.type = AlbumLink::Favorites;
        favorites.lastKnownSize = 0;
        auto *grid = new AlbumContentGridNavigator(mDocument, favorites, tr("Favorites"), navigationWidget(),
                                                   this, mImagePickerMode);
        pushNewWidgetToNavigationStack(grid, true);
        emit albumContentCountChanged(grid);
        return;
    }
    // Null when the row has no cell or a cell of another type; the click is dropped then.
    auto *cell = qobject_cast<AlbumCell *>(mTableView->cellAt(row));
    if (!cell)
        return;
    // Copies: the dialogs below run event loops in which the table may rebuild its cells.
    const int state = cell->state();
    const AlbumLink album = cell->albumLink();
    QPointer<AlbumNavigator> self(this);

    if (state == FacebookFailed) {
        // An accepted sign-in stores the token, whose change rebuilds the list.
        runWebDialog(WebDialogKind::FacebookLogin, mainWindow());
        return;
    }
    if (state == GooglePhotosFailed) {
        // && evaluates the guard after the dialog has returned, which is the moment when the page
        // may be gone. Unlike the branch above, an accepted sign-in opens the album directly.
        if (runWebDialog(WebDialogKind::GooglePhotosLogin, mainWindow()) == QDialog::Accepted && self)
            openAlbum(album, album.lastUsedName);
        return;
    }
    // The type alone is enough for the message, so an Instagram album is not opened even when its
    // state is Available. The Flickr branch below works the same way.
    if (state == InstagramFailed || album.type == AlbumLink::Instagram) {
        QMessageBox::warning(nullptr, tr("Instagram disabled"), tr("Instagram is disabled"), QMessageBox::Ok);
        return;
    }
    if (state == FlickrFailed || album.type == AlbumLink::Flickr) {
        QMessageBox::warning(nullptr, tr("Flickr disabled"), tr("Flickr is disabled"), QMessageBox::Ok);
        return;
    }
    // Only a local album can be pointed at another folder. Clicking any other unavailable album
    // does nothing.
    if (state == Unavailable && album.type == AlbumLink::Local) {
        relinkAlbum(album);
        return;
    }
    if (state == Available)
        openAlbum(album, album.lastUsedName);
}

// Takes a reference that must not point into the document's own list, since the album is removed
// there before the function ends; the caller passes a local copy.
void AlbumNavigator::relinkAlbum(const AlbumLink &album)
{
    QPointer<AlbumNavigator> self(this);
    const QString folder =
        chooseExistingDirectory(nullptr, tr("Choose album"), UserDefault::lastLocalImageFolder());
    // The chooser is modal, so the page may be gone when it returns. The guard is tested first,
    // because reading mDocument needs a living page. An empty path means that the user cancelled.
    if (!self || !mDocument || folder.isEmpty())
        return;
    // Only a folder: a path that names nothing (or lies below a file) has no images to compare.
    if (!QFileInfo(folder).isDir())
        return;
    const AlbumLink moved = AlbumLink::fromFolder(folder);
    // The size is the only thing compared. For an album last known with 120, a folder with 118
    // leaves the document as it was, without a message.
    if (moved.lastKnownSize != album.lastKnownSize)
        return;
    mDocument->removeAlbum(album);
    mDocument->addAlbum(moved);
    // Changing the document may have run code that destroyed the page. The refresh is explicit
    // because the count ends where it began and a plain document sends no signal here.
    if (self)
        refresh();
}

// ---- folders dropped from the file manager

bool AlbumNavigator::acceptsDraggedUrls(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return false;
    // The first URL stands for the whole drag, so only one folder is listed while the user is
    // still dragging. The others are looked at when they are dropped.
    const QString path = urls.first().toLocalFile();
    return !imageFilesInDirectory(path).isEmpty();
}

void AlbumNavigator::dragEnterEvent(QDragEnterEvent *event)
{
    mDragAccepted = acceptsDraggedUrls(event->mimeData());
    if (mDragAccepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void AlbumNavigator::dragMoveEvent(QDragMoveEvent *event)
{
    // The first URL was examined when the drag entered; a move only repeats the answer.
    if (mDragAccepted)
        event->acceptProposedAction();
    else
        event->ignore();
}

void AlbumNavigator::dropEvent(QDropEvent *event)
{
    mDragAccepted = false;
    const QMimeData *data = event->mimeData();
    if (!mDocument || !data || !data->hasUrls()) {
        event->ignore();
        return;
    }
    QPointer<AlbumNavigator> self(this);
    const int before = linkedAlbumCount();
    // Holds back onAlbumCountChanged, which would otherwise rebuild the table for each added
    // folder.
    mAddingDroppedAlbums = true;
    for (const QUrl &url : data->urls()) {
        // Empty for a URL that is not a local file; such an entry is skipped and the rest of the
        // drop goes on.
        const QString path = url.toLocalFile();
        if (path.isEmpty())
            continue;
        const AlbumLink album = AlbumLink::fromFolder(path);
        // Folders with nothing to show are left out without a message.
        if (album.lastKnownSize > 0 && mDocument)
            mDocument->addAlbum(album);
    }
    // Adding an album may have destroyed the page, so the guard is tested before the members are
    // written again.
    if (!self)
        return;
    mAddingDroppedAlbums = false;
    // Does what the held-back slot would have done, once for the whole drop. With 2 albums before
    // and three dropped folders, one of them empty, the count becomes 4 and the list is rebuilt
    // once.
    const int after = linkedAlbumCount();
    if (after != mAlbumCount)
        refresh();
    mAlbumCount = after;
    // Compared with the count at the start of this drop: a drop that added nothing is reported as
    // ignored to its source.
    if (after > before)
        event->acceptProposedAction();
    else
        event->ignore();
}
