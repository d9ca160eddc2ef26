/*
 * Keeps what the page was opened with and hides the title bar of its own stack.
 */
#include "gui/AlbumOverviewNavigator.h"

#include "gui/NavigationWidget.h"

// The null check covers only the title bar; the base class gets `navigationWidget` either way.
AlbumOverviewNavigator::AlbumOverviewNavigator(Document *document, NavigationWidget *navigationWidget,
                                               NavigationWidget *parentNavigationWidget, bool imagePickerMode)
    : NavigationPage(navigationWidget), mDocument(document), mParentNavigationWidget(parentNavigationWidget),
      mImagePickerMode(imagePickerMode)
{
    // The page brings stacks with title bars of their own.
    if (navigationWidget)
        navigationWidget->setTitleBarVisible(false);
}
