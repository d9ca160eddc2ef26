// The head of an album photo grid, in place of its stack's own title bar: a 35-px row with the
// back button, the three grid sizes and the filter, sort and more buttons with their pop-up
// menus; below it the album's name and the action buttons "Image Fill", "add all images" and,
// for the picker album, "Choose new from Google Photos", shown as far as the grid allows them
// and only while the grid is scrolled to its top.
//
// The user's choices are stored in the settings, shared by every grid, and handed to the grid
// by direct calls. Buttons that show a state carry "active" ("true"/"false") for the style sheet
// and are polished again after each change. The menus are built by the functions that run them;
// each is a new `Menu`, deleted when it closes.
#pragma once

#include "graphics/GridGraphics.h"
#include "gui/AlbumDataTypes.h"
#include "gui/StyleAbleWidget.h"
#include "util/AlbumLink.h"

#include <QPointer>

class AlbumContentGridNavigator;
class Menu;
class NavigationWidget;
class QAction;
class QLabel;
class SvgImageButton;

class AlbumContentGridTitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The row's height.
    static constexpr int kRowHeight = 35;

    // `grid` is the widget parent.
    AlbumContentGridTitleBar(NavigationWidget *navigationWidget, AlbumContentGridNavigator *grid,
                             const AlbumLink &album);

    // Each stores its flag, then `updateActionButtons(true)`.
    void setImageFillAllowed(bool allowed);
    void setAddAllAllowed(bool allowed);
    void setGoogleRepickAllowed(bool allowed);
    // Shows the action buttons that the flags allow; `atTop` says whether the grid is scrolled to
    // (near) its top.
    void updateActionButtons(bool atTop);

    bool imageFillAllowed() const { return mImageFillAllowed; }
    bool addAllAllowed() const { return mAddAllAllowed; }
    bool googleRepickAllowed() const { return mGoogleRepickAllowed; }
    SvgImageButton *imageFillButton() const { return mImageFillButton; }
    SvgImageButton *addAllButton() const { return mAddAllButton; }
    // Null unless the album is the picker album.
    SvgImageButton *repickButton() const { return mRepickButton; }
    SvgImageButton *backButton() const { return mBackButton; }
    SvgImageButton *filterButton() const { return mFilterButton; }
    SvgImageButton *sortButton() const { return mSortButton; }
    SvgImageButton *moreButton() const { return mMoreButton; }
    // The size button of 0 (small), 1 (normal) or 2 (big); null for other values.
    SvgImageButton *sizeButton(int size) const;
    QLabel *titleLabel() const { return mTitleLabel; }

public slots:
    // Marks the button of the size active and the others inactive; with `sendSignal` a size
    // other than the stored one is stored and handed to the grid.
    void onChangeGridSize(GridGraphics::ZoomScale size, bool sendSignal);

private slots:
    void onBackButtonClicked();
    void onImageFillClicked();
    void onAddAllImagesClicked();
    void onShowTitlesChanged();
    void onShowFolderNameChanged();
    void onChangeSorting(AlbumDataTypes::Sorting sorting);
    void onChangeFilter(AlbumDataTypes::LinkFilter filter);

private:
    // The three menus, each filled and run at the bottom-left corner of its button.
    void showFilterMenu();
    void showSortMenu();
    void showMoreMenu();
    // A new menu, parented to the main window, deleted when it closes.
    Menu *newMenu() const;
    void runMenu(Menu *menu, SvgImageButton *button);
    void onRepickClicked();
    // Sets "active" on the button and polishes it again.
    static void setActive(SvgImageButton *button, bool active);

    QPointer<NavigationWidget> mNavigationWidget;
    SvgImageButton *mImageFillButton = nullptr;
    SvgImageButton *mAddAllButton = nullptr;
    SvgImageButton *mFilterButton = nullptr;
    SvgImageButton *mSortButton = nullptr;
    SvgImageButton *mSmallButton = nullptr;
    SvgImageButton *mNormalButton = nullptr;
    SvgImageButton *mBigButton = nullptr;
    SvgImageButton *mRepickButton = nullptr;
    bool mImageFillAllowed = true;
    bool mAddAllAllowed = false;
    bool mGoogleRepickAllowed = false;
    AlbumContentGridNavigator *mGrid = nullptr;
    // The entries of the most recent more menu; null once it is gone.
    QPointer<QAction> mShowFileNamesAction;
    QPointer<QAction> mShowFolderNameAction;
    QLabel *mTitleLabel = nullptr;
    AlbumLink mAlbum;
    SvgImageButton *mBackButton = nullptr;
    SvgImageButton *mMoreButton = nullptr;
    // Set while a menu or message box of the bar runs: a click that reaches the bar then (it
    // is modal for the user, not for calls) does nothing, so that no second one opens on top.
    bool mModalRunning = false;
};
