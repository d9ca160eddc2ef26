// The document page of an editor's side bar: the cart row above the tabs My Photos (the current
// document's album navigator), Details (the editor's details navigation) and Design (the current
// document's design navigator, when there is one). Everything else is the side-bar frame's.
#pragma once

#include "gui/ToolbarNavigationWidget.h"

class DocumentSideBarWidget : public ToolbarNavigationWidget
{
    Q_OBJECT

public:
    DocumentSideBarWidget(DrawingProjectWidget *editor, QWidget *parent = nullptr);

protected:
    NavigationWidget *createImagePage(int tab) override;
    NavigationWidget *createDetailPage() override;
    NavigationWidget *createBackgroundPage() override;
};
