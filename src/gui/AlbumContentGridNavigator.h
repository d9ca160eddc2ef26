// The photo grid page of the photo browser: the photos of one album (a linked folder, the Dropbox
// folder, the picker selection or the favourites over all albums) as thumbnails. Photos are
// dragged from it onto pages; a double click or the context menu finds the image boxes that show
// a photo; Space toggles the large preview of the first selected photo.
//
// The photo list comes from the album refresh service, filtered and ordered there: a refresh
// sends the album, filter and order and shows the loading view; the answer replaces the list and
// the grid is rebuilt in two queued steps (`refreshGrid`, then `softRefresh`, which restores the
// anchor photo). Online albums load further pages near the scroll end; a linked folder is
// watched, and a burst of changes gives one forced refresh a second after its first change.
// The first refresh runs 300 ms after the page has appeared.
//
// One busy flag (taken only when free, never waited for) covers the folder-change delay and a
// running next-page request. GUI thread only.
#pragma once

#include "graphics/GridGraphics.h"
#include "gui/AlbumDataTypes.h"
#include "gui/GridGraphicsNavigationPage.h"
#include "model/PropertyKeyType.h"
#include "services/AlbumRefreshPayloads.h"
#include "util/AlbumLink.h"
#include "util/LinkInformation.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>

class AlbumContentGridTitleBar;
class Document;
class GooglePhotosPickerWidget;
class ImageItem;
class LinkPixmapGridItem;
class Project;
class PropertyObserver;
class QFileSystemWatcher;
class QTimer;

class AlbumContentGridNavigator : public GridGraphicsNavigationPage
{
    Q_OBJECT

public:
    // The tile badge modes: the use count, or a check mark while used (grid pick mode).
    static constexpr int kCountTileMode = 1;
    static constexpr int kCheckTileMode = 2;
    // The scroll position below which the title bar shows its action buttons.
    static constexpr int kTopScrollLimit = 36;
    // The folder-change delay and the wait before the first refresh.
    static constexpr int kFolderChangeDelayMs = 1000;
    static constexpr int kFirstRefreshDelayMs = 300;
    // How far below the base position the empty indication is drawn.
    static constexpr int kEmptyIndicationOffset = 150;

    // `contextPage` is the page that opened this one; `document` is not owned.
    AlbumContentGridNavigator(Document *document, const AlbumLink &album, const QString &title,
                              NavigationWidget *navigationWidget, NavigationPage *contextPage,
                              bool imagePickerMode);
    ~AlbumContentGridNavigator() override;

    // ---- page hooks
    QString title() const override;
    QWidget *titleBarWidget() override;
    void viewDidAppear() override;
    bool hasEmptyIndication() const override;
    void paintEmptyIndication(QPainter *painter, const QString &text) override;
    QString emptyIndicationText() const override;
    ApplicationStyle pageStyle() const override;

    // ---- grid delegate
    int numberOfItems() override;
    GridDelegateItem *itemForIndex(int index, bool *selected) override;
    QString captionForIndex(int index) override;
    void gridDidDoubleClickOnIndex(int index) override;
    void gridDidStartDragOnIndex(int index) override;
    void gridKeyPressEvent(QKeyEvent *event) override;
    void gridContextMenuOnIndex(int index, QPoint screenPos) override;

    // The shown photos without those whose tile failed to load.
    QList<LinkInformation> validLinkInformations() const;
    // Enables the title bar's "add all images" button and allows it or not.
    void setAddAllImagesState(bool enabled, bool allowed);

    Document *document() const { return mDocument; }
    AlbumLink album() const { return mAlbum; }
    AlbumDataTypes::LinkFilter filter() const { return mFilter; }
    AlbumDataTypes::Sorting sorting() const { return mSorting; }
    bool onlineSourcesAllowed() const { return mOnlineSourcesAllowed; }
    int tileMode() const { return mTileMode; }
    QList<LinkInformation> links() const { return mLinks; }
    LinkInformation anchorLink() const { return mAnchorLink; }
    QString nextPageToken() const { return mNextPageToken; }
    bool isBusy() const { return mRefreshBusy; }
    bool imagePickerMode() const { return mImagePickerMode; }
    AlbumContentGridTitleBar *titleBar() const { return mTitleBar; }
    QWidget *emptyFiller() const { return mEmptyFiller; }
    QFileSystemWatcher *watcher() const { return mWatcher; }
    GooglePhotosPickerWidget *pickerWidget() const { return mPickerWidget; }
    // The tile of a shown photo by its key; null when the grid has not made it.
    LinkPixmapGridItem *tileForKey(const QString &key) const { return mTiles.value(key); }

signals:
    void contentCountChanged();
    void addAllImages();
    void indexDoubleClicked(int index);
    void gridSizeChanged();

public slots:
    void onBtnRefreshClicked();
    void onSortingChanged(AlbumDataTypes::Sorting sorting);
    void onFilterChanged(AlbumDataTypes::LinkFilter filter);
    void onGridSizeChanged(GridGraphics::ZoomScale size);
    void onResetFavorites();
    // Stores the caption switch and lays the tiles out again with or without captions, keeping
    // the selection.
    void onShowCaptionChanged(bool on);

protected slots:
    virtual void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                     QVariant oldValue, QVariant newValue);

private slots:
    void onBtnAddClicked();
    void onScrollBarValueChanged();
    void onUniqueImageIdsChanged(const QSet<QString> &imageUniqueIds);
    void onLinkInformationsRefreshed(LinkInformationsRefreshPayload payload);
    void onShowImageOnSheet();
    void onDirectoryChanged(const QString &path);
    void onFileChanged(const QString &path);
    void refresh(bool force);
    void softRefresh();
    void unlockMutex();
    void onLoadNextItems();
    void refreshGrid();

private:
    Project *project() const;
    // The image boxes of the project that show the photo at `index`; none outside a project or
    // for an index beyond the list.
    QList<ImageItem *> imageItemsForIndex(int index) const;
    // The usage menu for the photo at `index` at a screen position; nothing without boxes.
    void showUsageMenu(int index, const QPoint &screenPos);
    // A request for the grid's album with its filter and order.
    LinkInformationsRefreshPayload makePayload(bool force) const;
    // A next-page request has its answer: the busy state, the suppressed loading and the
    // placeholders end.
    void endNextPageWait();
    // The anchor for a filter or order change, and for a change of the used photos.
    void chooseAnchorForFilterChange();
    void chooseAnchorForUsageChange();
    bool isUsageFilter() const;
    // After a scroll, once the event loop has painted the tiles now shown (which ask for their
    // pictures first), the tiles within two view heights below them start their loads; the
    // loads of earlier such tiles that are outside that band and not shown are cancelled.
    void schedulePreload();
    void preloadTilesBelowView();

    bool mImagePickerMode = false;
    // Held from a folder change until its delayed refresh starts, and while a next page loads.
    bool mRefreshBusy = false;
    // The number of the latest request; only its answer shows (answers can overtake each other).
    quint64 mLatestRequest = 0;
    // The latest read of the album failed (network, sign-in); an empty grid says so.
    bool mLoadFailed = false;
    Document *mDocument = nullptr;
    // The document's project, when it is one.
    QPointer<Project> mProject;
    AlbumLink mAlbum;
    QString mTitle;
    AlbumDataTypes::LinkFilter mFilter = AlbumDataTypes::All;
    AlbumDataTypes::Sorting mSorting = AlbumDataTypes::CreationDateAscending;
    bool mOnlineSourcesAllowed = true;
    int mTileMode = kCountTileMode;
    QList<LinkInformation> mLinks;
    // Not owned (the grid owns the tiles); emptied whenever the grid is rebuilt.
    QHash<QString, LinkPixmapGridItem *> mTiles;
    LinkInformation mAnchorLink;
    QFileSystemWatcher *mWatcher = nullptr;
    QString mNextPageToken;
    AlbumContentGridTitleBar *mTitleBar = nullptr;
    QWidget *mEmptyFiller = nullptr;
    GooglePhotosPickerWidget *mPickerWidget = nullptr;
    // The wait between an appearance and the refresh it starts.
    QTimer *mAppearanceTimer = nullptr;
    bool mPreloadPosted = false;
    // The tiles the last preload asked for.
    QList<QPointer<LinkPixmapGridItem>> mPreloaded;
};
