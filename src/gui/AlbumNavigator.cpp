#include "gui/AlbumNavigator.h"

#include "gui/NavigationWidget.h"

AlbumNavigator::AlbumNavigator(Document *document, bool onlineSourcesAllowed,
                               NavigationWidget *navigationWidget, NavigationPage *openerPage,
                               bool imagePickerMode)
    : NavigationPage(navigationWidget, openerPage), mDocument(document),
      mOnlineSourcesAllowed(onlineSourcesAllowed), mImagePickerMode(imagePickerMode)
{
}
