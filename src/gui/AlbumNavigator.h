// The album list of a document's photo browser: a fixed "Favorites" row over the albums linked
// to the document, each row an album cell that refreshes itself when first shown. A click opens
// the album's photo grid on the album stack; an album whose source needs a sign-in runs the
// sign-in first, and a local album whose folder has gone lets the user choose its new place
// (taken only when it holds as many images). Folders dropped from the file manager are linked.
//
// The list is rebuilt (every cell anew) when the page is about to appear, when the number of
// linked albums changes, when a photo-source token changes and after a relink. The grids it
// opens read its two flags: whether online sources may be added, and the grid pick mode, in
// which they mark used photos with a check mark instead of their count.
#pragma once

#include "gui/TableViewDelegate.h"
#include "gui/TableViewNavigationPage.h"
#include "util/AlbumLink.h"
#include "util/LinkInformation.h"

#include <QPointer>

class QMimeData;

class AlbumContentGridNavigator;
class AlbumNavigatorEmptyWidget;
class Document;

class AlbumNavigator : public TableViewNavigationPage, public TableViewDelegate
{
    Q_OBJECT

public:
    // `contextPage` is the page that opened this one (null in the photo browser's root).
    AlbumNavigator(Document *document, NavigationWidget *navigationWidget, NavigationPage *contextPage,
                   bool imagePickerMode);
    // The same with a choice of whether the grids it opens may add online sources.
    AlbumNavigator(Document *document, bool onlineSourcesAllowed, NavigationWidget *navigationWidget,
                   NavigationPage *contextPage, bool imagePickerMode);
    ~AlbumNavigator() override;

    Document *document() const { return mDocument; }
    bool onlineSourcesAllowed() const { return mOnlineSourcesAllowed; }
    bool gridPickMode() const { return mGridPickMode; }
    void setGridPickMode(bool on) { mGridPickMode = on; }
    bool imagePickerMode() const { return mImagePickerMode; }
    AlbumNavigatorEmptyWidget *emptyWidget() const { return mEmptyWidget; }
    int albumCount() const { return mAlbumCount; }

    // Pushes the photo grid of the album, titled `title`, and follows its two signals.
    AlbumContentGridNavigator *openAlbum(const AlbumLink &album, const QString &title);

    // ---- page hooks
    QString title() const override;
    void viewWillAppear() override;
    QWidget *titleBarWidget() override;
    void viewDidAppear() override;
    ApplicationStyle pageStyle() const override;

    // ---- table delegate
    int numberOfRows() override;
    TableViewCell *cellForRow(int row) override;
    void tableViewDidClickOnIndex(int row) override;
    void tableViewDidDoubleClickOnIndex(int row) override;
    void tableViewDidRemoveRows(QList<int> rows) override;

signals:
    // A photo grid was opened (with it), the list was refreshed (null), or the content count of
    // a grid it opened changed (with that grid).
    void albumContentCountChanged(AlbumContentGridNavigator *contentGrid);
    // A photo of a grid it opened was double-clicked: the photo's URL, preview URL and source id.
    void indexDoubleClicked(const LinkInformation &info);

private slots:
    void onFacebookTokenChanged(const QString &token);
    void onInstagramTokenChanged(const QString &token);
    void onFlickrTokenChanged(const QString &token);
    void refresh();
    void onAlbumCountChanged();
    void onImageFillFinished();
    void onContentCountChanged();
    void onIndexDoubleClicked(int index);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Forgets the stored albums of a source (1 Facebook, 4 Instagram, 6 Flickr) and rebuilds.
    void clearSourceAndRefresh(int groupType);
    // Lets the user point an unavailable local album at its folder's new place.
    void relinkAlbum(const AlbumLink &album);
    int linkedAlbumCount() const;
    // Whether the first URL of the data names a folder holding an image.
    static bool acceptsDraggedUrls(const QMimeData *data);

    bool mImagePickerMode = false;
    Document *mDocument = nullptr;
    bool mOnlineSourcesAllowed = true;
    bool mGridPickMode = false;
    int mAlbumCount = 0;
    AlbumNavigatorEmptyWidget *mEmptyWidget = nullptr;
    // The decision of the drag's enter, kept for its moves.
    bool mDragAccepted = false;
    // Set while a drop adds its folders: the list is rebuilt once afterwards.
    bool mAddingDroppedAlbums = false;
};
