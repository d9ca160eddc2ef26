// The album list of a document's photo browser: the favourites row and the albums linked to the
// document, each opening its photo grid. So far the page with the two flags that the grids it
// opens read: whether the online sources may be added, and the grid pick mode, in which the
// grids mark used photos with a check mark instead of their count.
#pragma once

#include "gui/NavigationPage.h"

class Document;

class AlbumNavigator : public NavigationPage
{
    Q_OBJECT

public:
    AlbumNavigator(Document *document, bool onlineSourcesAllowed, NavigationWidget *navigationWidget,
                   NavigationPage *openerPage, bool imagePickerMode);

    Document *document() const { return mDocument; }
    bool onlineSourcesAllowed() const { return mOnlineSourcesAllowed; }
    bool gridPickMode() const { return mGridPickMode; }
    void setGridPickMode(bool on) { mGridPickMode = on; }
    bool imagePickerMode() const { return mImagePickerMode; }

private:
    Document *mDocument = nullptr;
    bool mOnlineSourcesAllowed = true;
    bool mGridPickMode = false;
    bool mImagePickerMode = false;
};
