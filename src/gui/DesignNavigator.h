// The "Design" page of a document's side bar, one per open document, made by the controller (for
// a theme pack without project): the design chooser, a column of the published designs whose
// tiles open the design's web page. It changes nothing in the project.
#pragma once

#include "gui/NavigationPage.h"

#include <QPointer>

class DesignGrid;
class NavigationWidget;
class Project;

class DesignNavigator : public NavigationPage
{
    Q_OBJECT

public:
    DesignNavigator(Project *project, NavigationWidget *navigationWidget);

    // The project whose designs the page offers; null for a theme pack.
    Project *project() const;
    DesignGrid *designGrid() const { return mGrid; }

    // "Design".
    QString title() const override;

private:
    QPointer<Project> mProject;
    DesignGrid *mGrid = nullptr;
};
