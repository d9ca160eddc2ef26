#include "gui/DesignNavigator.h"

#include "gui/NavigationWidget.h"
#include "model/Project.h"

DesignNavigator::DesignNavigator(Project *project, NavigationWidget *navigationWidget)
    : NavigationPage(navigationWidget), mProject(project)
{
}

Project *DesignNavigator::project() const
{
    return mProject.data();
}
