// Item clipboard panel: its animated width and its document.
#include "gui/ItemClipboardWidget.h"

#include "model/Project.h"

#include <algorithm>
#include <cmath>

ItemClipboardWidget::ItemClipboardWidget(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(0);
}

void ItemClipboardWidget::setCustomWidth(double width)
{
    mCustomWidth = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    setFixedWidth(int(std::lround(mCustomWidth)));
}

void ItemClipboardWidget::loadStoredItems()
{
    mStoredItemsLoaded = true;
}

Project *ItemClipboardWidget::clipboardProject() const
{
    return mClipboardProject;
}

void ItemClipboardWidget::setClipboardProjectForTesting(Project *project)
{
    mClipboardProject = project;
}

void ItemClipboardWidget::prepareForDocking() {}
