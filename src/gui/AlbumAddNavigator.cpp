/*
 * Constructs a navigation page: the navigation widget and opener page go to the base class, while
 * the document and both flags are stored for the accessors.
 */
#include "gui/AlbumAddNavigator.h"

#include "gui/NavigationWidget.h"

AlbumAddNavigator::AlbumAddNavigator(Document *document, bool onlineSourcesAllowed,
                                     NavigationWidget *navigationWidget, NavigationPage *openerPage,
                                     bool imagePickerMode)
    : NavigationPage(navigationWidget, openerPage), mDocument(document),
      mOnlineSourcesAllowed(onlineSourcesAllowed), mImagePickerMode(imagePickerMode)
{
}
