// The title bar of an album photo grid. So far its action buttons: "Image Fill", "add all
// images" and, for the picker album, "Choose new from Google Photos", shown as far as the
// grid allows them and only while the grid is scrolled to its top.
#pragma once

#include "gui/StyleAbleWidget.h"
#include "util/AlbumLink.h"

#include <QPointer>

class AlbumContentGridNavigator;
class NavigationWidget;
class SvgImageButton;

class AlbumContentGridTitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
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

private slots:
    void onAddAllImagesClicked();
    void onRepickClicked();

private:
    QPointer<NavigationWidget> mNavigationWidget;
    SvgImageButton *mImageFillButton = nullptr;
    SvgImageButton *mAddAllButton = nullptr;
    SvgImageButton *mRepickButton = nullptr;
    bool mImageFillAllowed = true;
    bool mAddAllAllowed = false;
    bool mGoogleRepickAllowed = false;
    AlbumContentGridNavigator *mGrid = nullptr;
    AlbumLink mAlbum;
};
