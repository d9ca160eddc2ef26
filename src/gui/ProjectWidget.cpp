/*
 * Holds the project without owning it; deletion elsewhere turns the pointer null.
 */
#include "gui/ProjectWidget.h"

#include "model/Project.h"

ProjectWidget::ProjectWidget(Project *project, QWidget *parent) : QWidget(parent), mProject(project) {}

Project *ProjectWidget::project() const
{
    return mProject.data();
}
