// The project design panel: its section and the hand-over to the three panels inside.
#include "gui/ProjectDesignPropertyWidget.h"

#include "gui/BackgroundColorWidget.h"
#include "gui/BackgroundImageWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/ProjectDesignStyleWidget.h"
#include "gui/SideBarContainerWidget.h"
#include "model/ProjectDesignStyle.h"

#include <QVBoxLayout>

namespace {

ProjectDesignPropertyWidget::ForwardObserver &forwardObserver()
{
    static ProjectDesignPropertyWidget::ForwardObserver observer;
    return observer;
}

void notifyForward(const char *call, PropertyWidget *child)
{
    if (const auto &observer = forwardObserver())
        observer(call, child);
}

} // namespace

ProjectDesignPropertyWidget::ProjectDesignPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    // 1. the section, open; the panel's requests go to it.
    mSection = new SideBarContainerWidget(tr("Project Design"), this);
    mSection->setCollapsible(true);
    mSection->collapse(false);
    setContainer(mSection);

    // 2. the three panels in the section's content; their animation requests go to the section
    // as well, so that it re-measures itself when one of them changes.
    mColorPanel = new BackgroundColorWidget(mSection);
    mImagePanel = new BackgroundImageWidget(mSection);
    mStylePanel = new ProjectDesignStyleWidget(mSection);
    for (PropertyWidget *child : childPanels()) {
        child->setContainer(mSection);
        mSection->addWidget(child);
    }

    // 3. the panel's layout holds only the section.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

ProjectDesignPropertyWidget::~ProjectDesignPropertyWidget() = default;

QList<PropertyWidget *> ProjectDesignPropertyWidget::childPanels() const
{
    return {mColorPanel, mImagePanel, mStylePanel};
}

void ProjectDesignPropertyWidget::setSelectionState(const EditorSelectionState &state)
{
    PropertyWidget::setSelectionState(state);
    for (PropertyWidget *child : childPanels()) {
        notifyForward("setSelectionState", child);
        child->setSelectionState(state);
    }
}

void ProjectDesignPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    for (PropertyWidget *child : childPanels()) {
        notifyForward("updateFromSelection", child);
        child->updateFromSelection(state);
    }
}

void ProjectDesignPropertyWidget::setForwardObserverForTesting(ForwardObserver observer)
{
    forwardObserver() = std::move(observer);
}
