// Document page of the editor's side bar: the three tab pages.
#include "gui/DocumentSideBarWidget.h"

#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"

// Supplies the side bar's three tab pages without creating any itself: album and design navigators
// come from the controller, the details navigation from the owning editor, or null if owner()
// returns no editor.
DocumentSideBarWidget::DocumentSideBarWidget(DrawingProjectWidget *editor, QWidget *parent)
    : ToolbarNavigationWidget(editor, true, parent)
{
}

NavigationWidget *DocumentSideBarWidget::createImagePage(int)
{
    return DocumentManager::instance()->currentAlbumNavigator();
}

NavigationWidget *DocumentSideBarWidget::createDetailPage()
{
    DrawingProjectWidget *editor = owner();
    return editor ? editor->detailNavigation() : nullptr;
}

NavigationWidget *DocumentSideBarWidget::createBackgroundPage()
{
    return DocumentManager::instance()->currentDesignNavigator();
}
