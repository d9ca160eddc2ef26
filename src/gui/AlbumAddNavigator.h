// The image source chooser of a document's photo browser: a local folder, the picker selection
// and the Dropbox folder are added from it. So far the page that a photo grid's add button
// pushes, with what it was made for.
#pragma once

#include "gui/NavigationPage.h"

class Document;

class AlbumAddNavigator : public NavigationPage
{
    Q_OBJECT

public:
    AlbumAddNavigator(Document *document, bool onlineSourcesAllowed, NavigationWidget *navigationWidget,
                      NavigationPage *openerPage, bool imagePickerMode);

    Document *document() const { return mDocument; }
    bool onlineSourcesAllowed() const { return mOnlineSourcesAllowed; }
    bool imagePickerMode() const { return mImagePickerMode; }

private:
    Document *mDocument = nullptr;
    bool mOnlineSourcesAllowed = true;
    bool mImagePickerMode = false;
};
