/*
 * Builds a side bar page around one design grid and hands out its project through a guarded
 * pointer, so project() returns null once the project has been deleted.
 */
#include "gui/DesignNavigator.h"

#include "gui/DesignGrid.h"
#include "gui/NavigationWidget.h"
#include "model/Project.h"

#include <QVBoxLayout>

DesignNavigator::DesignNavigator(Project *project, NavigationWidget *navigationWidget)
    : NavigationPage(navigationWidget), mProject(project)
{
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(0, 0, 5, 0);
    inner->setSpacing(0);
    mGrid = new DesignGrid(this);
    inner->addWidget(mGrid);
    pageLayout()->addLayout(inner);
}

Project *DesignNavigator::project() const
{
    return mProject.data();
}

QString DesignNavigator::title() const
{
    return tr("Design");
}
