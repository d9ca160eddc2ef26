// The "Design" page of a document's side bar, one per open document, made by the controller (for
// a theme pack without project). So far the empty page; the design chooser comes with its issue.
#pragma once

#include "gui/NavigationPage.h"

#include <QPointer>

class NavigationWidget;
class Project;

class DesignNavigator : public NavigationPage
{
    Q_OBJECT

public:
    DesignNavigator(Project *project, NavigationWidget *navigationWidget);

    // The project whose designs the page offers; null for a theme pack.
    Project *project() const;

private:
    QPointer<Project> mProject;
};
